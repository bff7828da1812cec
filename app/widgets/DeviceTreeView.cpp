/*
 * Turns mouse events into item signals. The base class handles a press first, which settles the
 * current item, and the press is reported afterwards. A release is tried on the check strip, then
 * on empty space, and reaches the base class if neither took it. Moves are measured from the last
 * left press.
 */
#include "DeviceTreeView.h"

#include <QApplication>
#include <QMouseEvent>

CDeviceTreeView::CDeviceTreeView(QWidget* parent)
    : QTreeView(parent)
{
}

void CDeviceTreeView::selectIndex(const QModelIndex& index)
{
  setCurrentIndex(index);
  emit leftClicked(index);
}

void CDeviceTreeView::mousePressEvent(QMouseEvent* event)
{
  QTreeView::mousePressEvent(event);
  const QPoint position = event->position().toPoint();
  if (event->button() == Qt::LeftButton)
    m_pressPosition = position;
  // A press on empty space can leave an earlier item current, so its rectangle must contain the
  // point.
  const QModelIndex current = currentIndex();
  if (!current.isValid() || !visualRect(current).contains(position))
    return;
  if (event->buttons() == Qt::RightButton)
    emit rightClicked(current);
  else if (event->buttons() == Qt::LeftButton)
    emit leftClicked(current);
}

void CDeviceTreeView::mouseReleaseEvent(QMouseEvent* event)
{
  const QPoint position = event->position().toPoint();
  if (toggleCheckAt(position))
    return;
  if (!indexAt(position).isValid() && event->button() == Qt::RightButton) {
    emit triggerBackContext();
    return;
  }
  QTreeView::mouseReleaseEvent(event);
}

// Any button released in the strip toggles: the press before it has already
// made the row current.
bool CDeviceTreeView::toggleCheckAt(const QPoint& position)
{
  const QModelIndex index = indexAt(position);
  if (!index.isValid())
    return false;
  const QVariant state = index.data(Qt::CheckStateRole);
  const QRect rect = visualRect(index);
  // With the item's left edge at 40, x from 40 to 65 toggles.
  if (!state.isValid() || position.x() < rect.left() || position.x() > rect.left() + kCheckStrip)
    return false;
  // A partly checked item becomes unchecked, like a checked one.
  const bool unchecked = state.toInt() == Qt::Unchecked;
  model()->setData(index, int(unchecked ? Qt::Checked : Qt::Unchecked), Qt::CheckStateRole);
  emit checkChanged(index);
  return true;
}

// The view makes no drag itself; whoever listens decides what a drag carries.
void CDeviceTreeView::mouseMoveEvent(QMouseEvent* event)
{
  if ((event->buttons() & Qt::LeftButton) &&
      (event->position().toPoint() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance())
    emit dragStart();
  QTreeView::mouseMoveEvent(event);
}
