/*
 * Fills the list from a record before the form's fields load, then moves one shared set of
 * controls from entry to entry. m_shownEntry links the two: the rows ask for it through a lambda,
 * so changing it redirects them.
 */
#include "NetEntryList.h"

#include "deviceconfig/framework/RecordBytes.h"
#include "deviceconfig/framework/RecordForm.h"

#include <QComboBox>

CNetEntryList::CNetEntryList(CRecordForm& form, QComboBox* list, int entryBytes, const QByteArray& emptyName,
                             const ItemText& itemText, QObject* parent)
    : QObject(parent), m_form(form), m_list(list), m_entryBytes(entryBytes), m_emptyName(emptyName),
      m_itemText(itemText)
{
  m_rows = form.array(0, entryBytes, kEntries, [this] { return m_shownEntry; });
  form.beforeLoad([this](CRecordBytes& record) { fill(record); });
  // Once, here: a connection made at every load would run the slot once per load so far.
  connect(list, qOverload<int>(&QComboBox::currentIndexChanged), this, &CNetEntryList::onChosen);
}

void CNetEntryList::fill(const CRecordBytes& record)
{
  m_filling = true;
  m_list->clear();
  for (int entry = 0; entry < kEntries; ++entry) {
    const int at = entry * m_entryBytes + kNameOffset;
    if (!record.contains(at, kNameWidth))
      break;
    const QByteArray name = record.text(at, kNameWidth);
    // Unnamed entries get no item, so position and entry can differ: with only entries 0 and 3
    // named, position 1 carries entry 3.
    if (name != m_emptyName)
      m_list->addItem(m_itemText(name), entry);
  }
  m_list->setCurrentIndex(m_list->count() > 0 ? 0 : -1);
  m_shownPosition = m_list->currentIndex();
  m_shownEntry = m_shownPosition >= 0 ? m_list->itemData(m_shownPosition).toInt() : -1;
  m_filling = false;
}

void CNetEntryList::onChosen(int position)
{
  if (m_filling || position < 0 || position == m_shownPosition || !m_form.isLoaded())
    return;
  // The save must run while m_shownEntry still names the old entry; after the change the controls
  // would overwrite the chosen one.
  m_form.save(*m_rows);
  m_shownPosition = position;
  m_shownEntry = m_list->itemData(position).toInt();
  m_form.load(*m_rows);
  emit entryShown();
}
