// A camera (or another device) placed on a map: an icon and a label on a
// dark rounded plate that keeps its size at every zoom. In edit mode it
// follows the mouse and shows a close button while hovered; while an alarm
// of it is on, its label blinks green and red.
#pragma once

#include <QFontMetrics>
#include <QGraphicsWidget>
#include <QIcon>
#include <QPointF>
#include <QString>

namespace tinyxml2 {
class XMLElement;
}

class CMapLabelItem : public QGraphicsWidget {
  Q_OBJECT

public:
  static constexpr int kBlinkMs = 400;

  // element: the item's element in the map document (not owned).
  CMapLabelItem(tinyxml2::XMLElement* element, bool editable, QGraphicsItem* parent = nullptr);

  QString id() const { return m_id; }
  void setId(const QString& id) { m_id = id; }
  // 1 for a camera or a device, 0 for an alarm device.
  int kind() const { return m_kind; }
  QString label() const { return m_label; }
  bool isEditable() const { return m_editable; }
  void setEditable(bool editable);
  bool isBlinking() const { return m_blinkTimer != 0; }
  // The id of the blink's timer; 0 while it does not blink.
  int blinkTimer() const { return m_blinkTimer; }
  // The label's colour now: white at rest, green and red in turn while blinking.
  Qt::GlobalColor textColor() const { return m_textColor; }

  virtual tinyxml2::XMLElement* element() const { return m_element; }
  virtual void updateLabel();
  virtual QPointF iconPos() const;
  virtual QRectF textRect() const;
  virtual QRectF closeRect() const;
  virtual void drawIcon(QPainter* painter);

  // Wires the item's signals to the scene it was added to.
  void connectToScene();

  QRectF boundingRect() const override;
  QPainterPath shape() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  // The name of a device of the device list; empty for one not in it.
  static QString deviceName(long device);

public slots:
  // Both forms do the same: the kind of alarm does not change the blinking.
  void start(int kind);
  void start();
  void stop(int kind);
  void stop();

signals:
  void Clicked();
  void RClicked();
  void DoubleClicked();
  void Clicked(const QString& id);
  void RClicked(const QString& id);
  void DoubleClicked(const QString& id);
  void Clicked(void* item);
  void RClicked(void* item);
  void DoubleClicked(void* item);
  // The close button was pressed.
  void itemRmoved(const QString& id);
  // A left release in edit mode wrote the position.
  void itemMoved();

protected:
  void setLabel(const QString& label);
  // Where drawIcon draws: a 16-unit square at iconPos().
  QRect iconRect() const;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

private:
  qreal labelWidth() const;
  bool isPressed() const;

  QString m_id;
  int m_kind = 1;
  tinyxml2::XMLElement* m_element;
  QFontMetrics m_metrics;
  QString m_label;
  bool m_pressed = false;
  bool m_closing = false;    // the close button was pressed: the item is on its way out
  bool m_editable;
  QPointF m_pressPos;        // the item's position at the press
  QPointF m_pressScenePos;   // the mouse's scene position at the press
  Qt::GlobalColor m_textColor = Qt::white;
  int m_blinkTimer = 0;
  QIcon m_icon;              // camera or alarm device
  QIcon m_closeIcon;
};
