// The demo floor plans of the e-map: a shop's ground floor and its office
// floor upstairs, drawn as an architect's plan (walls, doors, windows,
// furniture, a scale bar) without any words, so that they read the same in
// every language.
#pragma once

#include <QImage>
#include <QString>

class QPainter;

class CFloorPlan {
public:
  // style "shop" or "office"; a null image for any other.
  static QImage draw(const QString& style, const QSize& size);

private:
  static void drawShop(QPainter& p);
  static void drawOffice(QPainter& p);
  static void paper(QPainter& p, const QSize& size);
  static void room(QPainter& p, const QRectF& area, const QColor& floor);
  static void wall(QPainter& p, const QPointF& from, const QPointF& to, double thickness);
  static void door(QPainter& p, const QPointF& hinge, double width, int quarter);
  static void window(QPainter& p, const QPointF& from, const QPointF& to);
  static void furniture(QPainter& p, const QRectF& area, double radius = 2);
  static void chair(QPainter& p, const QPointF& centre);
  static void plant(QPainter& p, const QPointF& centre, double radius);
  static void stairs(QPainter& p, const QRectF& area, int steps);
  static void scaleBar(QPainter& p, const QPointF& at);
  static void northArrow(QPainter& p, const QPointF& centre);
};
