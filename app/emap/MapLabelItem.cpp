/*
 * Paints one placed element as plate, icon and label, and turns mouse events on it into signals
 * that connectToScene passes to the CMapScene. The label's width sets the geometry, so a new text
 * goes through setLabel. In edit mode a left press stores the starting positions, moves shift the
 * item from them, and the release writes the result into the element. A press on the close button
 * only emits a signal; the scene then removes the item. The blink timer changes just the text
 * colour.
 */
#include "emap/MapLabelItem.h"

#include "emap/MapDocument.h"
#include "emap/MapScene.h"
#include "gateway/FixedText.h"
#include "gateway/GlobalLogic.h"
#include "widgets/Skin.h"

#include "TarskRecords.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTimerEvent>

#include <tinyxml2.h>

namespace MapLabelItemFile {

// The geometry around the label of width w, in item coordinates.
constexpr qreal kLeft = -10;     // bounding rectangle: (-10, -21, w + 40, 26)
constexpr qreal kTop = -21;
constexpr qreal kExtraWidth = 40;
constexpr qreal kHeight = 26;
constexpr qreal kTextLeft = 12;  // text rectangle: (12, -20, w, 21)
constexpr qreal kTextTop = -20;
constexpr qreal kTextHeight = 21;
constexpr qreal kIconSize = 16;
constexpr qreal kPressShift = 2;
// The plate is dark enough, and the blink's green and red light enough,
// that the label reads at 4.5:1 over a light floor plan too.
constexpr qreal kPlateOpacity = 0.8;

// Translates only while painting, so m_textColor stays a plain Qt::GlobalColor that timerEvent can
// compare.
QColor shownColor(Qt::GlobalColor color)
{
  switch (color) {
  case Qt::green: return QColor(0x5B, 0xE3, 0x7D);
  case Qt::red: return QColor(0xFF, 0x6B, 0x6B);
  default: return QColor(color);
  }
}

bool named(const tinyxml2::XMLElement* element, const char* name)
{
  return element && qstrcmp(element->Name(), name) == 0;
}

}  // namespace MapLabelItemFile

using namespace MapLabelItemFile;

CMapLabelItem::CMapLabelItem(tinyxml2::XMLElement* element, bool editable, QGraphicsItem* parent)
    : QGraphicsWidget(parent), m_element(element), m_metrics(font()), m_label(tr("new item")), m_editable(editable)
{
  setAcceptHoverEvents(true);
  setCacheMode(DeviceCoordinateCache);
  setFlags(ItemIgnoresTransformations);
  m_closeIcon = skinIcon(QStringLiteral("/buttons/tab_close.png"));
  // Runs before the icon is chosen because it sets m_kind. The call is qualified since an override
  // in a derived class is not reached from this constructor.
  CMapLabelItem::updateLabel();
  m_icon = skinIcon(m_kind ? QStringLiteral(":/images/map_camera.png") : QStringLiteral(":/images/map_Alarm.png"));
}

QString CMapLabelItem::deviceName(long device)
{
  Tarsk_DeviceInfo info;
  initDeviceInfo(&info);
  if (CGlobalLogic::instance()->getDeviceInfo(int(device), &info) != 1)
    return QString();
  return fixedText(info.Name, sizeof info.Name);
}

// A camera with id "7_0" is labelled with the name of device 7 and channel 1, as ids count
// channels from 0. An element of another name, or none, keeps the label it has.
void CMapLabelItem::updateLabel()
{
  if (named(m_element, "AlarmDev")) {
    m_kind = 0;
  } else if (named(m_element, "Camera")) {
    m_kind = 1;
    long device = 0;
    int channel = 0;
    CMapDocument::splitCameraId(CMapDocument::idOf(m_element), &device, &channel);
    setLabel(QStringLiteral("%1:%2%3").arg(deviceName(device), tr("Channel")).arg(channel + 1));
  } else if (named(m_element, "Device")) {
    m_kind = 1;
  }
}

void CMapLabelItem::setLabel(const QString& label)
{
  // Must come before the text changes: boundingRect() is computed from the label, and the scene
  // needs the old rectangle to update its index.
  prepareGeometryChange();
  m_label = label;
  update();
}

void CMapLabelItem::setEditable(bool editable)
{
  prepareGeometryChange();
  m_editable = editable;
  update();
}

// ---- Geometry --------------------------------------------------------------------

qreal CMapLabelItem::labelWidth() const
{
  return m_metrics.horizontalAdvance(m_label);
}

QRectF CMapLabelItem::boundingRect() const
{
  return QRectF(kLeft, kTop, labelWidth() + kExtraWidth, kHeight);
}

// The plate is round enough that its corners are no part of it.
QPainterPath CMapLabelItem::shape() const
{
  // Qt tests presses and hovering against this ellipse, not against the bounding rectangle.
  QPainterPath path;
  path.addEllipse(boundingRect());
  return path;
}

QPointF CMapLabelItem::iconPos() const
{
  return QPointF(-8, -18);
}

QRectF CMapLabelItem::textRect() const
{
  return QRectF(kTextLeft, kTextTop, labelWidth(), kTextHeight);
}

QRectF CMapLabelItem::closeRect() const
{
  // An empty rectangle contains no point, so outside edit mode a left press is always a click.
  if (!m_editable)
    return QRectF();
  // With a label 50 wide the button spans x 60 to 76, ending where the painted plate ends; the
  // bounding rectangle reaches 80.
  return QRectF(labelWidth() + 10, -20, 16, 16);
}

// ---- Painting --------------------------------------------------------------------

bool CMapLabelItem::isPressed() const
{
  // Asks the scene rather than m_pressed, which is set only in edit mode; the pressed look is
  // wanted in both modes.
  return scene() && scene()->mouseGrabberItem() == this;
}

void CMapLabelItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
  const bool hovered = option->state & QStyle::State_MouseOver;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::black);
  painter->setBrush(Qt::black);
  painter->setOpacity(kPlateOpacity);
  // The shift stays on the painter, so plate, icon, text and close button move together.
  if (isPressed())
    painter->translate(kPressShift, kPressShift);
  else if (hovered)
    painter->translate(-kPressShift, -kPressShift);
  const QRectF bounds = boundingRect();
  painter->drawRoundedRect(bounds.adjusted(1, 1, -4, -4), 3, 3);
  painter->setOpacity(1);
  drawIcon(painter);
  painter->setPen(shownColor(m_textColor));
  painter->drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, m_label);
  if (m_editable && hovered)
    m_closeIcon.paint(painter, closeRect().toRect());
}

QRect CMapLabelItem::iconRect() const
{
  return QRectF(iconPos(), QSizeF(kIconSize, kIconSize)).toRect();
}

void CMapLabelItem::drawIcon(QPainter* painter)
{
  m_icon.paint(painter, iconRect());
}

// ---- Mouse -----------------------------------------------------------------------

void CMapLabelItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
  if (event->button() == Qt::LeftButton) {
    if (closeRect().contains(event->pos())) {
      // Stays set: the release that follows must not write a position, as the element may already
      // be deleted by then.
      m_closing = true;
      emit itemRmoved(m_id);
      return;
    }
    m_pressed = m_editable;
    m_pressPos = pos();
    m_pressScenePos = event->scenePos();
    emit Clicked();
    emit Clicked(m_id);
    // The pointer is a CMapLabelItem*; a receiver must cast the void* back to exactly that type,
    // because a base class may lie at another address.
    emit Clicked(static_cast<void*>(this));
  } else if (event->button() == Qt::RightButton) {
    emit RClicked();
    emit RClicked(m_id);
    emit RClicked(static_cast<void*>(this));
  } else {
    // Lets the press go on to whatever lies beneath the item.
    event->ignore();
  }
}

void CMapLabelItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
  // Works from the values at the press, so steps do not add up errors: an item at (100, 50)
  // pressed at (105, 45) is at (120, 60) once the mouse reaches (125, 55).
  if (m_editable && m_pressed)
    setPos(m_pressPos + event->scenePos() - m_pressScenePos);
}

// A release in edit mode writes the position even when nothing moved.
void CMapLabelItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
  m_pressed = false;
  if (m_closing)
    return;
  if (m_editable && event->button() == Qt::LeftButton) {
    // Only the element gets the rounded position; the item keeps its fractions until the scene is
    // built again.
    if (m_element)
      CMapDocument::setPosition(m_element, CMapDocument::toPosition(pos()));
    emit itemMoved();
  }
  update();
}

// Qt sends the second press of a double click here instead of to mousePressEvent, so it neither
// starts a drag nor emits Clicked again.
void CMapLabelItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
  if (event->button() != Qt::LeftButton)
    return;
  emit DoubleClicked();
  emit DoubleClicked(m_id);
  emit DoubleClicked(static_cast<void*>(this));
  update();
}

void CMapLabelItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
  QGraphicsWidget::hoverLeaveEvent(event);
  // The item is drawn from a cached pixmap, so the hover shift and the close button would stay
  // visible without a repaint.
  update();
}

// ---- Blinking --------------------------------------------------------------------

void CMapLabelItem::start(int)
{
  start();
}

void CMapLabelItem::start()
{
  // A second start must not replace the id of a running timer, or stop() could no longer end the
  // first one.
  if (m_blinkTimer == 0)
    m_blinkTimer = startTimer(kBlinkMs);
}

void CMapLabelItem::stop(int)
{
  stop();
}

void CMapLabelItem::stop()
{
  if (m_blinkTimer != 0)
    killTimer(m_blinkTimer);
  m_blinkTimer = 0;
  m_textColor = Qt::white;
  update();
}

void CMapLabelItem::timerEvent(QTimerEvent* event)
{
  if (event->timerId() != m_blinkTimer) {
    QGraphicsWidget::timerEvent(event);
    return;
  }
  // The first tick turns white to green, the next one green to red.
  m_textColor = m_textColor == Qt::green ? Qt::red : Qt::green;
  update();
}

// ---- Wiring ----------------------------------------------------------------------

void CMapLabelItem::connectToScene()
{
  // Works only once the item is in a scene, and must run once per item: a second call would
  // deliver each signal twice.
  auto* mapScene = qobject_cast<CMapScene*>(scene());
  if (!mapScene)
    return;
  connect(this, qOverload<>(&CMapLabelItem::Clicked), mapScene, qOverload<>(&CMapScene::itemClicked));
  connect(this, qOverload<const QString&>(&CMapLabelItem::Clicked), mapScene,
          qOverload<const QString&>(&CMapScene::itemClicked));
  connect(this, qOverload<void*>(&CMapLabelItem::Clicked), mapScene, qOverload<void*>(&CMapScene::itemClicked));
  connect(this, qOverload<>(&CMapLabelItem::DoubleClicked), mapScene, qOverload<>(&CMapScene::itemDoubleClicked));
  connect(this, qOverload<const QString&>(&CMapLabelItem::DoubleClicked), mapScene,
          qOverload<const QString&>(&CMapScene::itemDoubleClicked));
  connect(this, qOverload<void*>(&CMapLabelItem::DoubleClicked), mapScene,
          qOverload<void*>(&CMapScene::itemDoubleClicked));
  connect(this, qOverload<>(&CMapLabelItem::RClicked), mapScene, qOverload<>(&CMapScene::itemRClicked));
  connect(this, qOverload<const QString&>(&CMapLabelItem::RClicked), mapScene,
          qOverload<const QString&>(&CMapScene::itemRClicked));
  connect(this, qOverload<void*>(&CMapLabelItem::RClicked), mapScene, qOverload<void*>(&CMapScene::itemRClicked));
  // Queued: the item is removed after its press handling has ended, never
  // inside it.
  connect(this, &CMapLabelItem::itemRmoved, mapScene, qOverload<const QString&>(&CMapScene::removeItem),
          Qt::QueuedConnection);
  connect(this, &CMapLabelItem::itemMoved, mapScene, &CMapScene::itemChanged);
}
