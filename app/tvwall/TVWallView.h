// The view of the TV wall: the whole wall always fits the view, so that every
// box can be seen and reached without scroll bars; the space beside the wall
// is set off from it.
#pragma once

#include <QGraphicsView>

class CTVWallView : public QGraphicsView {
  Q_OBJECT

public:
  explicit CTVWallView(QWidget* parent = nullptr);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
  void fitWall();
};
