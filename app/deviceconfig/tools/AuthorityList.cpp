/*
 * Fills a two-column table model and reads it back by row. Column 0 holds the running number and
 * the tick, column 1 the display text with the device name stored beside it under a user role, so
 * callers get the name back without translating the text in reverse. The ticks live only in the
 * model's items.
 */
#include "AuthorityList.h"

#include "AuthorityNames.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace authority_list {

constexpr int kNumberWidth = 70;
constexpr int kAuthorityWidth = 300;
constexpr int kDeviceNameRole = Qt::UserRole;

}  // namespace authority_list

// The list owns the model, not the view, so the table shows rows only while this object lives.
CAuthorityList::CAuthorityList(QTableView* view) : QObject(view), m_model(new QStandardItemModel(0, 2, this))
{
  using namespace authority_list;
  m_model->setHorizontalHeaderLabels({tr("No."), tr("Authority")});
  view->setModel(m_model);
  view->setColumnWidth(0, kNumberWidth);
  view->setColumnWidth(1, kAuthorityWidth);
  view->horizontalHeader()->setStretchLastSection(true);
  view->horizontalHeader()->setSortIndicatorShown(true);
  view->verticalHeader()->hide();
  // This stops text editing only; the operator can still switch the tick boxes.
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
}

int CAuthorityList::rowCount() const
{
  return m_model->rowCount();
}

void CAuthorityList::clear()
{
  // Removes the rows only: the model's own clear() would drop the column headings as well.
  m_model->removeRows(0, m_model->rowCount());
}

void CAuthorityList::addRow(const QString& deviceName, const AuthorityNameLists& names, bool ticked)
{
  using namespace authority_list;
  // Counted before the row is appended, so the first row gets 1.
  auto* number = new QStandardItem(QStringLiteral("%1").arg(m_model->rowCount() + 1));
  number->setTextAlignment(Qt::AlignCenter);
  number->setCheckable(true);
  number->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  auto* text = new QStandardItem(names.displayText(deviceName));
  text->setTextAlignment(Qt::AlignCenter);
  text->setData(deviceName, kDeviceNameRole);
  m_model->appendRow({number, text});
}

bool CAuthorityList::isTicked(int row) const
{
  // item() gives null for a row that does not exist, which reads as not ticked.
  const QStandardItem* item = m_model->item(row, 0);
  return item && item->checkState() == Qt::Checked;
}

void CAuthorityList::setTicked(int row, bool ticked)
{
  if (QStandardItem* item = m_model->item(row, 0))
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void CAuthorityList::setAllTicked(bool ticked)
{
  for (int row = 0; row < m_model->rowCount(); ++row)
    setTicked(row, ticked);
}

QString CAuthorityList::deviceName(int row) const
{
  const QStandardItem* item = m_model->item(row, 1);
  return item ? item->data(authority_list::kDeviceNameRole).toString() : QString();
}
