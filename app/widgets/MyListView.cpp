/*
 * Lets the base view handle the press first, because that sets the current index which the signal
 * then carries.
 */
#include "MyListView.h"

#include <QMouseEvent>

CMyListView::CMyListView(QWidget* parent) : QListView(parent)
{
}

void CMyListView::mousePressEvent(QMouseEvent* event)
{
  QListView::mousePressEvent(event);
  if (event->buttons() != Qt::RightButton)
    return;
  const QModelIndex index = currentIndex();
  if (index.isValid() && index.row() >= 0 && index.column() >= 0 && index.model())
    emit rightClicked(index);
}
