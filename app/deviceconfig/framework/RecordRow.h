#pragma once

#include "RecordField.h"
#include "RecordView.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QVariant>

#include <functional>

class CByteLimitValidator;
class CRecordBytes;
class CRecordForm;
class QAbstractButton;
class QWidget;

// One row of a record form: where a field lies (offset and width, from a
// base that may be fixed at run time), how it is stored (CRecordField), which
// widget shows it (CRecordView), an optional converter between the two, and
// the gates that enable or show it. The builder calls of CRecordRows make
// rows; the calls below refine them and return the row, so that a page's
// table reads as one line per field:
//
//   form.int32(8732, ui->lineEditStandbyTime).range(0, 60);
//
// The keep rule lives here: after a load the form notes what the widget
// shows; a save writes the loaded bytes back while the widget still shows
// that, converts and writes the widget's value only once it shows something
// else, and writes nothing while a gate is closed or the row is read only.
class CRecordRow {
public:
  using Converter = std::function<QVariant(const QVariant&)>;
  using Predicate = std::function<bool(const CRecordBytes& record)>;
  using Base = std::function<int()>;

  // A row offset bytes from base (from 0 without one); with a stride, the
  // row must lie within one entry of that many bytes.
  CRecordRow(CRecordForm* form, int scope, const Base& base, int stride, int offset, const CRecordField& field,
             const CRecordView& view);
  ~CRecordRow();
  CRecordRow(const CRecordRow&) = delete;
  CRecordRow& operator=(const CRecordRow&) = delete;

  // -- Refining the row ------------------------------------------------
  // Numbers: the range a spin box or slider takes, or a line edit's
  // validator refuses to leave while the operator types.
  CRecordRow& range(qint64 minimum, qint64 maximum);
  // Combo boxes: the record value of the first item (data bits 5 ... 8: bias 5).
  CRecordRow& bias(int bias);
  // Combo boxes: the item whose data equals the value, instead of its position.
  CRecordRow& byData();
  // Combo boxes: the item whose text spells the value (a baud rate of 9600
  // selects the item "9600"), instead of its position.
  CRecordRow& byText();
  // Texts: the text may take every byte of the field, without a terminating
  // zero when it does.
  CRecordRow& filling();
  // Texts: the loaded text is read from this many bytes, more than the row
  // writes; the bytes beyond the written width keep what was loaded.
  CRecordRow& readWidth(int width);
  // Texts: read as Latin-1 (still written in the local 8-bit code page).
  CRecordRow& readLatin1();
  // Texts: read and written as Latin-1.
  CRecordRow& latin1();
  // Times: hour and minute only; the seconds field is neither read nor written.
  CRecordRow& hourMinute();
  // Converts a field's value before it is shown (toWidget) and the widget's
  // value before it is stored (toRecord). A toRecord that returns no valid
  // value keeps the loaded bytes.
  CRecordRow& convert(const Converter& toWidget, const Converter& toRecord);
  // Names: only names of the table are listed, as the table shows them.
  CRecordRow& table(const QList<CRecordView::NameEntry>& entries);
  // Names: the item text of a stored name (by default the name read in the
  // local 8-bit code page); the item's data is its position in the record.
  CRecordRow& shownAs(const CRecordView::NameText& text);
  // The row is loaded and shown but never written.
  CRecordRow& readOnly();

  // -- Gates -------------------------------------------------------------
  // Enabled while the box is checked; re-evaluated whenever it toggles.
  CRecordRow& enabledBy(QAbstractButton* box);
  // Enabled while the predicate holds (evaluated after a load, when an
  // Enable box toggles, before a save, and on CRecordForm::applyGates).
  CRecordRow& enabledIf(const Predicate& predicate);
  // Shown while the predicate holds: record bytes, abilities, device type,
  // counts, whatever the page knows.
  CRecordRow& shownIf(const Predicate& predicate);
  // A widget that follows the row's gates: its label, a unit after it.
  CRecordRow& label(QWidget* widget);

  // -- What a page asks of a row -----------------------------------------
  // Loaded inside the record at the last load, with a live widget.
  bool isOn() const { return m_on; }
  // Whether the widget shows something else than it did after the load.
  bool isChanged() const;
  // Whether the gates were open when they were last evaluated.
  bool isOpen() const { return m_open; }
  // Where the last load found the row; -1 when it was off.
  int offset() const { return m_on ? m_offset : -1; }
  QByteArray loadedBytes() const { return m_loaded; }
  const CRecordField& field() const { return m_field; }
  const CRecordView& view() const { return m_view; }
  // Raw blocks: the block as the page's dialog last left it, and the
  // dialog's answer.
  QByteArray rawBytes() const { return m_view.rawBytes(); }
  void setRawBytes(const QByteArray& bytes) { m_view.setRawBytes(bytes); }

private:
  friend class CRecordForm;

  // Where the row lies now, from its base; -1 when the base is off.
  int resolveOffset() const;
  bool fillsItems() const { return m_view.kind() == CRecordView::Kind::ComboItems; }
  void load(const CRecordBytes& record);
  void note();
  void applyGates(const CRecordBytes& record);
  void save(CRecordBytes& record) const;
  void limitText();

  struct Gate {
    bool shows;           // true: shows or hides; false: enables or disables
    Predicate predicate;
  };

  CRecordForm* m_form;                   // owns the row
  int m_scope;                           // the CRecordRows the row was made by
  Base m_base;                           // run-time base; none: offsets from 0
  int m_stride;                          // entry length of an array row; 0: none
  int m_relative;                        // offset from the base
  CRecordField m_field;
  CRecordView m_view;
  Converter m_toWidget;
  Converter m_toRecord;
  QList<Gate> m_gates;
  QList<QPointer<QWidget>> m_labels;     // follow the gates with the widget
  QPointer<CByteLimitValidator> m_limit; // text rows in a line edit
  bool m_readOnly = false;

  // Keep state of the last load.
  bool m_on = false;        // inside the record, widget alive
  bool m_inRecord = false;  // inside the record (what fits() asks)
  bool m_open = true;       // gates open
  int m_offset = -1;        // where it was loaded
  QByteArray m_loaded;      // the width bytes as loaded
  QVariant m_noted;         // what the widget showed after the load and its hooks
};
