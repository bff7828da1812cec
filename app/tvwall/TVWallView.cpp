/*
 * Keeps the scene's rectangle scaled to fit the view, proportions kept, by refitting after each
 * resize and show.
 */
#include "TVWallView.h"

#include <QPainter>

namespace {

const QColor kBesideWall(0x30, 0x30, 0x30);

}  // namespace

CTVWallView::CTVWallView(QWidget* parent) : QGraphicsView(parent)
{
  // With scroll bars shown as needed, a fit made during a resize could change the viewport's size
  // and so set off another resize.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setRenderHint(QPainter::Antialiasing, false);
  setRenderHint(QPainter::TextAntialiasing, true);
  setAcceptDrops(true);
}

void CTVWallView::fitWall()
{
  if (scene())
    fitInView(sceneRect(), Qt::KeepAspectRatio);
}

void CTVWallView::resizeEvent(QResizeEvent* event)
{
  QGraphicsView::resizeEvent(event);
  fitWall();
}

void CTVWallView::showEvent(QShowEvent* event)
{
  QGraphicsView::showEvent(event);
  fitWall();
}

void CTVWallView::drawBackground(QPainter* painter, const QRectF& rect)
{
  painter->fillRect(rect, kBesideWall);
  // The scene's brush covers only the exposed area inside the wall.
  if (scene())
    painter->fillRect(rect.intersected(sceneRect()), scene()->backgroundBrush());
}
