/*
 * Stacks headers and their pages in one vertical layout and, in single-open mode, swaps the shown
 * page when another header is chosen. A header's pressed signal reaches setCurrentItem and from
 * there openSingle, which closes the old pair, finds the new page by position and signals before
 * and after. The page map is keyed by positions in the header list, so a change to the list must
 * be followed in the map.
 */
#include "DrawerBox.h"

#include "DrawerBoxItem.h"

#include <QVBoxLayout>

CDrawerBox::CDrawerBox(QWidget* parent) : QFrame(parent), m_layout(new QVBoxLayout(this))
{
  m_layout->setAlignment(Qt::AlignTop);
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(0);
}

QSize CDrawerBox::sizeHint() const
{
  return QSize(200, 200);
}

CDrawerBoxItem* CDrawerBox::addItem(const QString& title, QWidget* page)
{
  auto* item = new CDrawerBoxItem(title, page);
  addItem(item);
  return item;
}

void CDrawerBox::addItem(CDrawerBoxItem* item)
{
  QWidget* page = item->page();
  item->setTextAlignment(m_itemAlignment);
  item->setPage(page);
  m_layout->addWidget(item);
  m_items.append(item);
  if (page) {
    // The header is already appended, so the size is its 1-based position: the first one gets key
    // 1.
    m_pages.insert(int(m_items.size()), page);
    m_layout->addWidget(page);
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    page->hide();
  }
  connect(item, &CDrawerBoxItem::pressed, this, qOverload<CDrawerBoxItem*>(&CDrawerBox::setCurrentItem));
}

void CDrawerBox::removeItem(CDrawerBoxItem* item)
{
  if (!item)
    return;
  m_layout->removeWidget(item);
  m_items.removeAll(item);
  if (QWidget* page = item->page())
    m_layout->removeWidget(page);
  rekeyPages();
  // Both pointers are dropped so that the next openSingle does not touch the deleted header.
  if (m_currentItem == item) {
    m_currentItem = nullptr;
    m_currentPage = nullptr;
  }
  delete item;
}

// Pages are found by their header's position, so the headers after a removed
// one take their pages along to their new positions.
void CDrawerBox::rekeyPages()
{
  // With three headers that all have pages, removing the first turns keys 2 and 3 into 1 and 2.
  QMap<int, QWidget*> pages;
  for (int i = 0; i < int(m_items.size()); ++i) {
    if (QWidget* page = m_items.at(i)->page())
      pages.insert(i + 1, page);
  }
  m_pages = pages;
}

void CDrawerBox::setSizeConstraint(QLayout::SizeConstraint constraint)
{
  m_layout->setSizeConstraint(constraint);
}

void CDrawerBox::setLayoutAlignment(Qt::Alignment alignment)
{
  m_layout->setAlignment(alignment);
}

// Pressing the open header closes and reopens it in one call, so it stays open.
void CDrawerBox::openSingle(CDrawerBoxItem* item)
{
  emit currentItemChanging(m_currentItem);
  emit currentItemChanging(m_currentItem ? int(m_items.indexOf(m_currentItem)) : -1);
  if (m_currentItem)
    m_currentItem->setChecked(false);
  if (m_currentPage)
    m_currentPage->hide();
  m_currentItem = item;
  const int position = int(m_items.indexOf(item));
  // A null item gives position -1 and so key 0, which no page uses; the open drawer then closes
  // and nothing replaces it.
  m_currentPage = m_pages.value(position + 1, nullptr);
  if (m_currentItem)
    m_currentItem->setChecked(true);
  if (m_currentPage)
    m_currentPage->show();
  emit currentItemChanged(item);
  emit currentItemChanged(position);
}

void CDrawerBox::setCurrentItem(CDrawerBoxItem* item)
{
  if (!m_multiOpen) {
    openSingle(item);
    return;
  }
  if (item)
    item->setChecked(!item->isChecked());
}

void CDrawerBox::setCurrentItem(int index)
{
  if (index >= int(m_items.size()))
    return;
  if (index >= 0) {
    setCurrentItem(m_items.at(index));
    return;
  }
  if (!m_multiOpen && m_currentItem)
    m_currentItem->setChecked(false);
}
