#include "PTZButtons.h"

#include "CommandButton.h"
#include "PtzUiCommand.h"
#include "widgets/Skin.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <cmath>

namespace {

// The wedges clockwise from straight up: index of the centre point on the
// rings, direction code, tool tip.
const struct {
  int centreIndex;
  int code;
  const char* tip;
} kWedges[] = {
    {0, PtzUiCommand::Up, QT_TRANSLATE_NOOP("CPTZButtons", "Up")},
    {2, PtzUiCommand::UpRight, QT_TRANSLATE_NOOP("CPTZButtons", "Up right")},
    {4, PtzUiCommand::Right, QT_TRANSLATE_NOOP("CPTZButtons", "Right")},
    {6, PtzUiCommand::DownRight, QT_TRANSLATE_NOOP("CPTZButtons", "Down right")},
    {8, PtzUiCommand::Down, QT_TRANSLATE_NOOP("CPTZButtons", "Down")},
    {10, PtzUiCommand::DownLeft, QT_TRANSLATE_NOOP("CPTZButtons", "Down left")},
    {12, PtzUiCommand::Left, QT_TRANSLATE_NOOP("CPTZButtons", "Left")},
    {14, PtzUiCommand::UpLeft, QT_TRANSLATE_NOOP("CPTZButtons", "Up left")},
};

QColor skinColourOr(const char* name, const QColor& fallback)
{
  QColor colour;
  parseSkinColor(skinEntry(QLatin1String(name)), colour);
  return colour.isValid() ? colour : fallback;
}

}  // namespace

CPTZButtons::CPTZButtons(QWidget* parent)
    : QFrame(parent), m_outer(ringPoints(kOuterRadius)), m_inner(ringPoints(kInnerRadius))
{
  setObjectName(QStringLiteral("PtzButtons"));
  setFixedSize(kWidth, kHeight);
  for (const auto& w : kWedges) {
    const QPolygon outline = wedge(w.centreIndex);
    CCommandButton* button = addButton(outline, w.code);
    paintWedgeFace(button, outline, w.centreIndex);
    m_wedges << button;
  }
  CCommandButton* disc = addButton(QPolygon(m_inner), 0);
  disc->setEnabled(false);
  retranslate();
}

void CPTZButtons::retranslate()
{
  for (int i = 0; i < m_wedges.size(); ++i) {
    m_wedges[i]->setToolTip(tr(kWedges[i].tip));
    m_wedges[i]->setAccessibleName(tr(kWedges[i].tip));
  }
}

void CPTZButtons::changeEvent(QEvent* event)
{
  if (event->type() == QEvent::LanguageChange)
    retranslate();
  QFrame::changeEvent(event);
}

// The step is added up angle by angle, and halves round away from zero, so
// that the rings come out symmetric to the pixel about both axes.
QVector<QPoint> CPTZButtons::ringPoints(int radius)
{
  const double step = 3.1415927 / 8;
  const int c = kCentre;
  QVector<QPoint> points(16);
  points[0] = QPoint(c, c - radius);
  points[4] = QPoint(c + radius, c);
  points[8] = QPoint(c, c + radius);
  points[12] = QPoint(c - radius, c);
  double angle = 0;
  for (int i = 1; i <= 3; ++i) {
    angle += step;
    const int dx = int(std::lround(radius * std::sin(angle)));
    const int dy = int(std::lround(radius * std::cos(angle)));
    points[i] = QPoint(c + dx, c - dy);
    points[8 - i] = QPoint(c + dx, c + dy);
    points[8 + i] = QPoint(c - dx, c + dy);
    points[16 - i] = QPoint(c - dx, c - dy);
  }
  return points;
}

QPolygon CPTZButtons::wedge(int centreIndex) const
{
  const int before = (centreIndex + 15) % 16;
  const int after = (centreIndex + 1) % 16;
  return QPolygon({m_outer[before], m_outer[centreIndex], m_outer[after], m_inner[after], m_inner[centreIndex],
                   m_inner[before]});
}

CCommandButton* CPTZButtons::addButton(const QPolygon& outline, int code)
{
  auto* button = new CCommandButton(this);
  button->setObjectName(QStringLiteral("PtzButtons"));
  button->setFixedSize(kWidth, kHeight);
  button->move(0, 0);
  button->setFocusPolicy(Qt::NoFocus);
  button->setMask(QRegion(outline, Qt::OddEvenFill));
  button->setCommandId(code);
  connect(button, &CCommandButton::clicked, this, &CPTZButtons::clicked);
  return button;
}

// Each wedge covers the whole control, so its icon is a picture of the whole
// control: an arrow at the wedge's middle and the wedge's edge, both of
// which show only through the wedge's mask.
void CPTZButtons::paintWedgeFace(CCommandButton* button, const QPolygon& outline, int centreIndex) const
{
  const qreal ratio = 2;
  QPixmap face(QSize(kWidth, kHeight) * ratio);
  face.setDevicePixelRatio(ratio);
  face.fill(Qt::transparent);
  QPainter painter(&face);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half of the 2-pixel stroke lies inside the mask: a 1-pixel edge, and
  // 2 pixels between neighbouring wedges.
  painter.setPen(QPen(skinColourOr("#Border", QColor(0x2E, 0x36, 0x42)), 2));
  painter.drawPolygon(outline);
  const qreal middle = (kOuterRadius + kInnerRadius) / 2.0 + 0.5;
  painter.translate(kCentre + 0.5, kCentre + 0.5);
  painter.rotate(22.5 * centreIndex);
  painter.translate(0, -middle);
  QPainterPath arrow;
  arrow.moveTo(0, -3.5);
  arrow.lineTo(4.5, 2.5);
  arrow.lineTo(-4.5, 2.5);
  arrow.closeSubpath();
  const QColor glyph = skinColourOr("#TextColor", QColor(0xE6, 0xEA, 0xF0));
  painter.setPen(QPen(glyph, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(glyph);
  painter.drawPath(arrow);
  painter.end();
  button->setIcon(QIcon(face));
  button->setIconSize(QSize(kWidth, kHeight));
}
