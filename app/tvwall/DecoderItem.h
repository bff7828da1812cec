// A decoder's box on the TV wall: its name on a fill in the decoder's
// connection colour. In edit status a drag moves the box and its eight
// handles resize it; only a dotted outline follows the mouse, and the box
// takes the outline's place on release, where its window record (the
// scheme's, not owned) is written. A box never overlaps another box.
#pragma once

#include <QGraphicsWidget>
#include <QList>
#include <QPointF>
#include <QRgb>

class EResizeFocus;
class QGraphicsRectItem;
struct PreProgramWnd;

class CDecoderItem : public QGraphicsWidget {
  Q_OBJECT

public:
  enum { Type = QGraphicsItem::UserType + 100 };
  static constexpr qreal kHandleSize = 6;
  static constexpr qreal kDefaultWidth = 100;
  static constexpr qreal kDefaultHeight = 80;
  // The inner area (the fill) never shrinks below 20 units; with the margin
  // a box is at least 32 × 32, and no larger than the wall.
  static constexpr qreal kMinInner = 20;
  static constexpr qreal kMinSize = kMinInner + 2 * kHandleSize;
  static constexpr qreal kMaxWidth = 2000;
  static constexpr qreal kMaxHeight = 1000;
  static constexpr QRgb kOnlineColor = 0xff3187c2;   // 49, 135, 194
  static constexpr QRgb kOfflineColor = 0xff7f7f7f;  // 127, 127, 127

  explicit CDecoderItem(QGraphicsItem* parent = nullptr);
  explicit CDecoderItem(const QString& name, QGraphicsItem* parent = nullptr);
  ~CDecoderItem() override;

  // Takes name, size and place from the record (sizes held within
  // 32..2000 × 32..1000; the record keeps its values until the box moves).
  void setPreProgramWnd(PreProgramWnd* wnd);
  PreProgramWnd* preProgramWnd() const { return m_wnd; }
  void setEditable(bool editable);
  bool isEditable() const { return m_editable; }
  void setFillColor(QRgb color);
  QRgb fillColor() const { return m_fillColor; }
  QString name() const { return m_name; }
  qreal boxWidth() const { return m_width; }
  qreal boxHeight() const { return m_height; }
  // The outline while a press in edit status lasts; null otherwise.
  QGraphicsRectItem* band() const { return m_band; }
  QList<EResizeFocus*> handles() const { return m_handles; }

  QRectF boundingRect() const override;
  QPainterPath shape() const override;
  int type() const override { return Type; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  // A scene coordinate as a window record keeps it: truncated toward zero,
  // held within 32 bits.
  static qint32 recordValue(qreal value);

  // Whether the outline would overlap another decoder's box.
  bool collidesWithDecoder(const QGraphicsRectItem* band) const;

signals:
  void doubleClicked(long device);
  void rightClicked(long device);

protected:
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
  void dropEvent(QGraphicsSceneDragDropEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
  void createHandles();
  void updateHandles();
  QRectF innerRect() const;
  void drawName(QPainter* painter, const QRectF& area) const;
  void resizeBand(const QPointF& scenePos);
  void moveBand(const QPointF& scenePos);
  void finishBand();
  void writeRecord();

  qreal m_width = kDefaultWidth;
  qreal m_height = kDefaultHeight;
  qreal m_handleSize = kHandleSize;
  int m_dragMode = 0;                       // 1 resizing, 0 moving; set at each press
  QList<EResizeFocus*> m_handles;           // children, created 0, 1, 7, 4, 3, 5, 2, 6
  EResizeFocus* m_activeHandle = nullptr;   // the handle the press hit
  QPointF m_pressPos;                       // scene; while moving the last position
  QGraphicsRectItem* m_band = nullptr;      // child, from press to release
  QString m_name;
  bool m_editable = false;
  PreProgramWnd* m_wnd = nullptr;           // the scheme's record, not owned
  QRgb m_fillColor = kOnlineColor;
};
