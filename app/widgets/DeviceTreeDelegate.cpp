/*
 * Fixes the row height whatever an item holds, keeps the base class's width, and changes the
 * view's own font at construction.
 */
#include "DeviceTreeDelegate.h"

#include <QTreeView>

CDeviceTreeDelegate::CDeviceTreeDelegate(QTreeView* view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
  QFont font = m_view->font();
  font.setPointSize(kPointSize);
  m_view->setFont(font);
}

QSize CDeviceTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  size.setHeight(kRowHeight);
  return size;
}
