#pragma once

#include "RecordBytes.h"
#include "RecordRows.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;

// The record-form engine of the remote-configuration pages. A page
// describes the fixed-size device record it edits as a table of rows, and
// the form loads the record into the widgets and saves the widgets back:
//
//   m_form.setRecord(buffer, 8812);
//   m_form.flag(0, ui->checkBoxEnable);
//   m_form.int32(8732, ui->lineEditStandbyTime).range(0, 60).enabledBy(ui->checkBoxEnable);
//   m_form.int32(8744, ui->comboBoxDateFormat);
//   m_form.names(ui->comboBoxLanguage, 228, 128, 232, 64).table(languages);
//   m_form.int32(8740, ui->comboBoxLanguage).byData();
//   CRecordRows entry = m_form.array(1548, 60, 32, [this] { return m_channel; });
//   entry.text(0, 32, ui->comboBoxProtocol).filling();
//   ...
//   m_form.load();               // when the record has arrived
//   if (m_form.save()) send();   // OK or Apply
//
// What the form guarantees (the keep rule): after a load and its hooks it
// notes what each widget shows. A save writes the loaded bytes back for
// every row whose widget still shows that, so nothing is rounded,
// re-sorted or re-rendered on the way, and a value the widget cannot show
// (an index beyond the items, a text not in the list, a date that is no
// date) goes back as it came; only rows whose widgets now show something
// else are converted and written. Rows whose gates are closed, read-only
// rows and bytes that no row names are never written. No row reads or writes
// outside the record: a row that would is off, and fits() says so.
class CRecordForm : public QObject, public CRecordRows {
  Q_OBJECT

public:
  using Hook = std::function<void(CRecordBytes& record)>;

  explicit CRecordForm(QObject* parent = nullptr);
  ~CRecordForm() override;

  // The record the rows read and write; the form does not own it.
  void setRecord(char* data, int size);
  CRecordBytes record() const { return m_record; }

  // Rows of entry index() of an array of count entries, each stride bytes,
  // the first at first: channel c's entry of a PTZ record is
  // array(1548, 60, 32, channel). index() is asked at every load; while it
  // lies outside 0 ... count - 1 the array's rows are off.
  CRecordRows array(int first, int stride, int count, const std::function<int()>& index);
  // Rows from a base that base() gives at every load; -1: the rows are off.
  CRecordRows at(const std::function<int()>& base);

  // Hooks, run in the order added. beforeLoad: before any row loads (build
  // lists whose length the record gives). afterLoad: after the rows loaded
  // and the gates were applied, before the form notes what the widgets show.
  // beforeSave: before the rows are written. afterSave: after they were,
  // for bytes that follow from several rows.
  void beforeLoad(const Hook& hook) { m_beforeLoad.append(hook); }
  void afterLoad(const Hook& hook) { m_afterLoad.append(hook); }
  void beforeSave(const Hook& hook) { m_beforeSave.append(hook); }
  void afterSave(const Hook& hook) { m_afterSave.append(hook); }

  // Shows the record: the hooks, every row (name lists first), the gates,
  // and the note of what each widget shows.
  void load();
  // Loads the rows of one array again, at the entry index() gives now (a
  // list that picks the entry the page shows), without the hooks.
  void load(const CRecordRows& rows);
  // Writes the widgets into the record by the keep rule. False, and nothing
  // written, before the first load or while a row lies outside the record:
  // the page then has nothing it may send.
  bool save();
  // Writes the rows of one array into the entry they were loaded from,
  // without the hooks.
  bool save(const CRecordRows& rows);

  // A load happened and every row lay inside the record.
  bool fits() const;
  bool isLoaded() const { return m_loaded; }
  // Some row's widget shows something else than after the load.
  bool isChanged() const;

public slots:
  // Evaluates every row's gates: enables and shows the widgets and their
  // labels, and decides which rows a save writes.
  void applyGates();

private:
  friend class CRecordRows;
  friend class CRecordRow;

  static constexpr int kAllRows = -1;

  CRecordRow& addRow(std::unique_ptr<CRecordRow> row);
  void watch(QAbstractButton* box);
  CRecordRows scopedRows(const CRecordRow::Base& base, int stride);
  void loadRows(int scope);
  bool saveRows(int scope);
  bool fitsScope(int scope) const;
  void runHooks(const QList<Hook>& hooks);

  CRecordBytes m_record;
  std::vector<std::unique_ptr<CRecordRow>> m_rows;  // in the order the page added them
  QList<Hook> m_beforeLoad;
  QList<Hook> m_afterLoad;
  QList<Hook> m_beforeSave;
  QList<Hook> m_afterSave;
  int m_scopes = 0;      // the last scope given to an array
  bool m_loaded = false;
};
