/*
 * Answers drag events by comparing their source with this widget.
 */
#include "DropWidget.h"

#include <QDragEnterEvent>
#include <QDropEvent>

CDropWidget::CDropWidget(QWidget* parent) : QWidget(parent)
{
  setAcceptDrops(true);
}

bool CDropWidget::fromElsewhere(const QDropEvent* event) const
{
  // A drag from another program has a null source, so it counts as elsewhere too.
  return event->source() != this;
}

void CDropWidget::dragEnterEvent(QDragEnterEvent* event)
{
  if (fromElsewhere(event))
    event->accept();
}

void CDropWidget::dragMoveEvent(QDragMoveEvent* event)
{
  if (fromElsewhere(event))
    event->accept();
}

void CDropWidget::dropEvent(QDropEvent* event)
{
  if (!fromElsewhere(event))
    return;
  // Set before accept(), which keeps this action instead of the proposed one.
  event->setDropAction(Qt::MoveAction);
  event->accept();
}
