// The list of the alarm-centre and ARSP forms: their records hold five
// entries, each beginning with a switch byte and a 64-byte name, and the
// list offers one item per named entry (the item's data, under Qt's user
// role, is the entry's index). The form's controls show one entry at a
// time; choosing another item first stores the controls into the entry
// shown until then, then shows the chosen one.
#pragma once

#include "deviceconfig/framework/RecordRows.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class CRecordForm;
class QComboBox;

class CNetEntryList : public QObject {
  Q_OBJECT

public:
  static constexpr int kEntries = 5;
  static constexpr int kNameOffset = 1;
  static constexpr int kNameWidth = 64;

  using ItemText = std::function<QString(const QByteArray& name)>;

  // entryBytes: the length of one entry; emptyName: the name of an entry
  // that holds nothing; itemText: the item an entry's name shows as.
  CNetEntryList(CRecordForm& form, QComboBox* list, int entryBytes, const QByteArray& emptyName,
                const ItemText& itemText, QObject* parent);

  // The rows of the entry shown; the page adds its fields to them.
  CRecordRows& rows() { return *m_rows; }
  // The entry the controls show; -1 while no entry is named.
  int shownEntry() const { return m_shownEntry; }

signals:
  // The controls show another entry now (the page sets what its switch enables).
  void entryShown();

private slots:
  void onChosen(int position);

private:
  void fill(const class CRecordBytes& record);

  CRecordForm& m_form;
  QComboBox* m_list;
  int m_entryBytes;
  QByteArray m_emptyName;
  ItemText m_itemText;
  std::optional<CRecordRows> m_rows;
  int m_shownEntry = -1;
  int m_shownPosition = -1;
  bool m_filling = false;  // the load fills the list: it shows the first entry itself
};
