#include "FloorPlan.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace FloorPlanFile {

const QColor kPaper(0xF4, 0xF2, 0xED);
const QColor kGrid(0xE6, 0xE3, 0xDB);
const QColor kWall(0x3B, 0x41, 0x4A);
const QColor kLine(0x6B, 0x72, 0x7C);
const QColor kFurniture(0xD3, 0xD7, 0xDD);
const QColor kWood(0xDC, 0xCB, 0xB0);
const QColor kGlass(0x8F, 0xB8, 0xE0);
const QColor kGreen(0x9C, 0xC4, 0x8E);
const QColor kSalesFloor(0xFB, 0xF9, 0xF4);
const QColor kStockFloor(0xEC, 0xEA, 0xE3);
const QColor kOfficeFloor(0xEE, 0xF1, 0xF4);
const QColor kWetFloor(0xE7, 0xF0, 0xF2);
const QColor kStaffFloor(0xF3, 0xEE, 0xE6);
const QColor kStreet(0xDF, 0xDC, 0xD4);

constexpr double kOuterWall = 10;
constexpr double kInnerWall = 6;

}  // namespace FloorPlanFile

using namespace FloorPlanFile;

QImage CFloorPlan::draw(const QString& style, const QSize& size)
{
  if (style != QLatin1String("shop") && style != QLatin1String("office"))
    return QImage();
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  paper(p, size);
  // Both plans are laid out for 1000 x 700 and drawn at the size asked for.
  p.scale(size.width() / 1000.0, size.height() / 700.0);
  if (style == QLatin1String("shop"))
    drawShop(p);
  else
    drawOffice(p);
  return image;
}

void CFloorPlan::paper(QPainter& p, const QSize& size)
{
  p.fillRect(QRect(QPoint(), size), kPaper);
  p.setPen(QPen(kGrid, 1));
  for (int x = 0; x < size.width(); x += 20)
    p.drawLine(x, 0, x, size.height());
  for (int y = 0; y < size.height(); y += 20)
    p.drawLine(0, y, size.width(), y);
}

void CFloorPlan::room(QPainter& p, const QRectF& area, const QColor& floor)
{
  p.fillRect(area, floor);
}

void CFloorPlan::wall(QPainter& p, const QPointF& from, const QPointF& to, double thickness)
{
  p.setPen(QPen(kWall, thickness, Qt::SolidLine, Qt::SquareCap));
  p.drawLine(from, to);
}

// A door leaf and its swing; quarter 0..3 turns the swing by 90 degrees each.
void CFloorPlan::door(QPainter& p, const QPointF& hinge, double width, int quarter)
{
  p.save();
  p.translate(hinge);
  p.rotate(90.0 * quarter);
  p.setPen(QPen(kPaper, kInnerWall + 2, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(0, 0), QPointF(width, 0));
  p.setPen(QPen(kLine, 1.2));
  p.drawLine(QPointF(0, 0), QPointF(0, -width));
  p.setPen(QPen(kLine, 0.9, Qt::DashLine));
  p.drawArc(QRectF(-width, -width, 2 * width, 2 * width), 0, 90 * 16);
  p.restore();
}

void CFloorPlan::window(QPainter& p, const QPointF& from, const QPointF& to)
{
  p.setPen(QPen(kPaper, kOuterWall - 2, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(from, to);
  p.setPen(QPen(kGlass, 2));
  const QPointF along = to - from;
  const double length = std::hypot(along.x(), along.y());
  const QPointF normal(-along.y() / length * 2.5, along.x() / length * 2.5);
  p.drawLine(from + normal, to + normal);
  p.drawLine(from - normal, to - normal);
}

void CFloorPlan::furniture(QPainter& p, const QRectF& area, double radius)
{
  p.setPen(QPen(kLine, 1.2));
  p.setBrush(kFurniture);
  p.drawRoundedRect(area, radius, radius);
}

void CFloorPlan::chair(QPainter& p, const QPointF& centre)
{
  p.setPen(QPen(kLine, 1));
  p.setBrush(kWood);
  p.drawRoundedRect(QRectF(centre - QPointF(7, 7), QSizeF(14, 14)), 3, 3);
}

void CFloorPlan::plant(QPainter& p, const QPointF& centre, double radius)
{
  p.setPen(QPen(kGreen.darker(140), 1));
  p.setBrush(kGreen);
  p.drawEllipse(centre, radius, radius);
  p.drawEllipse(centre, radius * 0.45, radius * 0.45);
}

void CFloorPlan::stairs(QPainter& p, const QRectF& area, int steps)
{
  p.setPen(QPen(kLine, 1));
  p.setBrush(kStockFloor);
  p.drawRect(area);
  const double step = area.height() / steps;
  for (int i = 1; i < steps; ++i)
    p.drawLine(QPointF(area.left(), area.top() + i * step), QPointF(area.right(), area.top() + i * step));
  // The walking line with its arrow, upwards.
  const double x = area.center().x();
  p.setPen(QPen(kWall, 1.5));
  p.drawLine(QPointF(x, area.bottom() - 6), QPointF(x, area.top() + 8));
  p.setBrush(kWall);
  p.drawPolygon(QPolygonF({QPointF(x, area.top() + 3), QPointF(x - 5, area.top() + 12), QPointF(x + 5, area.top() + 12)}));
}

// Five blocks, black and white in turn: the plan's scale without numbers.
void CFloorPlan::scaleBar(QPainter& p, const QPointF& at)
{
  p.setPen(QPen(kWall, 1));
  for (int i = 0; i < 5; ++i) {
    p.setBrush(i % 2 ? kPaper : kWall);
    p.drawRect(QRectF(at + QPointF(i * 24, 0), QSizeF(24, 6)));
  }
}

void CFloorPlan::northArrow(QPainter& p, const QPointF& centre)
{
  p.setPen(QPen(kWall, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, 18, 18);
  p.setBrush(kWall);
  p.drawPolygon(QPolygonF({centre + QPointF(0, -15), centre + QPointF(7, 8), centre + QPointF(0, 3), centre + QPointF(-7, 8)}));
}

// The ground floor: the sales floor with its shelves and the checkout by
// the entrance, a stock room with racks and a loading door, a small office,
// washrooms, a staff room and the stairs up to the office floor.
void CFloorPlan::drawShop(QPainter& p)
{
  // The street in front, and the entrance mat.
  p.fillRect(QRectF(0, 650, 1000, 50), kStreet);
  p.setPen(QPen(kGrid.darker(115), 2, Qt::DashLine));
  p.drawLine(QPointF(0, 682), QPointF(1000, 682));
  room(p, QRectF(60, 60, 560, 580), kSalesFloor);
  room(p, QRectF(620, 60, 320, 270), kStockFloor);
  room(p, QRectF(620, 330, 170, 170), kOfficeFloor);
  room(p, QRectF(790, 330, 150, 120), kWetFloor);
  room(p, QRectF(790, 450, 150, 190), kStaffFloor);
  room(p, QRectF(620, 500, 170, 140), kStockFloor);

  // Shelves in four aisles, a wall shelf and a promotion table.
  for (int row = 0; row < 4; ++row)
    furniture(p, QRectF(120 + row * 100, 120, 34, 300));
  furniture(p, QRectF(72, 80, 28, 380));
  furniture(p, QRectF(120, 80, 420, 22));
  p.setPen(QPen(kLine, 1.2));
  p.setBrush(kWood);
  p.drawEllipse(QPointF(300, 500), 42, 42);
  // The checkout by the entrance: an L-shaped counter, a till on it.
  p.setBrush(kWood);
  QPainterPath counter;
  counter.addRect(QRectF(440, 470, 140, 30));
  counter.addRect(QRectF(550, 470, 30, 110));
  p.drawPath(counter.simplified());
  furniture(p, QRectF(556, 520, 18, 24));
  plant(p, QPointF(96, 600), 16);
  plant(p, QPointF(590, 92), 14);

  // Racks and pallets in the stock room, with the loading door.
  for (int i = 0; i < 3; ++i)
    furniture(p, QRectF(650, 90 + i * 70, 200, 30), 0);
  p.setPen(QPen(kLine, 1, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(870, 90, 50, 50));
  p.drawRect(QRectF(870, 160, 50, 50));
  // The office: a desk with a chair and a cabinet.
  p.setBrush(kWood);
  p.setPen(QPen(kLine, 1.2));
  p.drawRoundedRect(QRectF(640, 360, 90, 44), 3, 3);
  chair(p, QPointF(685, 420));
  furniture(p, QRectF(750, 350, 26, 70));
  // Washrooms: two basins and two toilets.
  for (int i = 0; i < 2; ++i) {
    p.setPen(QPen(kLine, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(822 + i * 70, 356), 10, 8);
    p.drawRoundedRect(QRectF(812 + i * 70, 400, 22, 32), 10, 10);
  }
  wall(p, QPointF(865, 380), QPointF(865, 450), 3);
  // The staff room: a table with four chairs and a kitchen row.
  p.setBrush(kWood);
  p.setPen(QPen(kLine, 1.2));
  p.drawRoundedRect(QRectF(830, 520, 70, 50), 4, 4);
  for (const QPointF& at : {QPointF(845, 508), QPointF(885, 508), QPointF(845, 582), QPointF(885, 582)})
    chair(p, at);
  furniture(p, QRectF(800, 610, 130, 22), 0);
  // The stairs up to the office floor.
  stairs(p, QRectF(640, 520, 60, 100), 10);

  // Inner walls, then the outer walls with their openings.
  wall(p, QPointF(620, 60), QPointF(620, 640), kInnerWall);
  wall(p, QPointF(620, 330), QPointF(940, 330), kInnerWall);
  wall(p, QPointF(790, 330), QPointF(790, 640), kInnerWall);
  wall(p, QPointF(790, 450), QPointF(940, 450), kInnerWall);
  wall(p, QPointF(620, 500), QPointF(790, 500), kInnerWall);
  wall(p, QPointF(60, 60), QPointF(940, 60), kOuterWall);
  wall(p, QPointF(60, 60), QPointF(60, 640), kOuterWall);
  wall(p, QPointF(940, 60), QPointF(940, 640), kOuterWall);
  wall(p, QPointF(60, 640), QPointF(940, 640), kOuterWall);
  // Doors: stock room, office, washroom, staff room, stair hall, loading
  // door, and the double entrance.
  door(p, QPointF(620, 250), 40, 1);
  door(p, QPointF(620, 450), 36, 1);
  door(p, QPointF(800, 450), 34, 0);
  door(p, QPointF(790, 540), 36, 3);
  door(p, QPointF(720, 500), 40, 0);
  door(p, QPointF(940, 230), 60, 1);
  door(p, QPointF(300, 640), 45, 0);
  door(p, QPointF(390, 640), 45, 3);
  // Shop windows to the street and windows at the sides.
  window(p, QPointF(90, 640), QPointF(270, 640));
  window(p, QPointF(420, 640), QPointF(600, 640));
  window(p, QPointF(60, 180), QPointF(60, 300));
  window(p, QPointF(60, 380), QPointF(60, 500));
  window(p, QPointF(940, 360), QPointF(940, 420));
  window(p, QPointF(940, 490), QPointF(940, 610));
  p.setPen(QPen(kLine, 1));
  p.setBrush(kStreet.darker(108));
  p.drawRect(QRectF(305, 648, 80, 14));
  scaleBar(p, QPointF(64, 30));
  northArrow(p, QPointF(960, 30));
}

// The office floor: a corridor from the stairs, four offices with desks, a
// meeting room, a server room with racks and a small kitchen.
void CFloorPlan::drawOffice(QPainter& p)
{
  room(p, QRectF(60, 60, 880, 580), kOfficeFloor);
  room(p, QRectF(60, 300, 880, 90), kStockFloor);
  room(p, QRectF(660, 390, 280, 250), kStaffFloor);
  room(p, QRectF(60, 390, 180, 250), kStockFloor);

  // Four offices along the north side, two desks each.
  for (int i = 0; i < 4; ++i) {
    const double left = 60 + i * 220;
    for (int d = 0; d < 2; ++d) {
      p.setPen(QPen(kLine, 1.2));
      p.setBrush(kWood);
      p.drawRoundedRect(QRectF(left + 30 + d * 90, 110, 70, 40), 3, 3);
      chair(p, QPointF(left + 65 + d * 90, 168));
    }
    furniture(p, QRectF(left + 30, 240, 160, 24), 0);
    plant(p, QPointF(left + 196, 84), 12);
  }
  // The meeting room: one long table with chairs around it.
  p.setPen(QPen(kLine, 1.2));
  p.setBrush(kWood);
  p.drawRoundedRect(QRectF(320, 450, 240, 90), 40, 40);
  for (int i = 0; i < 4; ++i) {
    chair(p, QPointF(360 + i * 54, 432));
    chair(p, QPointF(360 + i * 54, 558));
  }
  chair(p, QPointF(300, 495));
  chair(p, QPointF(580, 495));
  furniture(p, QRectF(300, 610, 280, 14), 0);
  // The server room: racks in a row.
  for (int i = 0; i < 4; ++i)
    furniture(p, QRectF(80 + i * 38, 420, 30, 60), 1);
  p.setPen(QPen(kLine, 1, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(80, 500, 140, 40));
  // The kitchen: a counter, a table and chairs.
  furniture(p, QRectF(680, 600, 240, 24), 0);
  p.setPen(QPen(kLine, 1.2));
  p.setBrush(kWood);
  p.drawEllipse(QPointF(800, 490), 36, 36);
  for (const QPointF& at : {QPointF(800, 438), QPointF(800, 542), QPointF(748, 490), QPointF(852, 490)})
    chair(p, at);
  // The stairs down to the shop, at the corridor's east end.
  stairs(p, QRectF(860, 310, 60, 70), 8);

  wall(p, QPointF(60, 300), QPointF(940, 300), kInnerWall);
  wall(p, QPointF(60, 390), QPointF(940, 390), kInnerWall);
  for (int i = 1; i < 4; ++i)
    wall(p, QPointF(60 + i * 220, 60), QPointF(60 + i * 220, 300), kInnerWall);
  wall(p, QPointF(240, 390), QPointF(240, 640), kInnerWall);
  wall(p, QPointF(660, 390), QPointF(660, 640), kInnerWall);
  wall(p, QPointF(60, 60), QPointF(940, 60), kOuterWall);
  wall(p, QPointF(60, 60), QPointF(60, 640), kOuterWall);
  wall(p, QPointF(940, 60), QPointF(940, 640), kOuterWall);
  wall(p, QPointF(60, 640), QPointF(940, 640), kOuterWall);
  for (int i = 0; i < 4; ++i)
    door(p, QPointF(110 + i * 220, 300), 36, 0);
  door(p, QPointF(160, 390), 36, 3);
  door(p, QPointF(420, 390), 40, 2);
  door(p, QPointF(520, 390), 40, 3);
  door(p, QPointF(700, 390), 36, 3);
  for (int i = 0; i < 4; ++i)
    window(p, QPointF(100 + i * 220, 60), QPointF(220 + i * 220, 60));
  window(p, QPointF(340, 640), QPointF(560, 640));
  window(p, QPointF(700, 640), QPointF(900, 640));
  window(p, QPointF(940, 420), QPointF(940, 600));
  scaleBar(p, QPointF(64, 30));
  northArrow(p, QPointF(960, 30));
}
