// The map view's overview in its bottom-right corner: the whole map picture
// at a width of 200, a green outline of the part the view shows and a red
// dot per item. A left click or drag in it asks the view to centre there; a
// toggle in its corner folds it to a 15 x 15 square and opens it again.
#pragma once

#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <array>

class QGraphicsWidget;
class QToolButton;

class CThumbnail : public QWidget {
  Q_OBJECT

public:
  static constexpr int kWidth = 200;
  static constexpr int kDefaultHeight = 150;
  static constexpr int kFoldedSize = 15;

  explicit CThumbnail(QWidget* parent = nullptr);

  // Folded, no picture, no markers, the outline over the whole overview.
  void reset();
  // The picture shrunk to the overview; a null one resets the overview.
  void setPixmap(const QPixmap& picture);
  // The overview's height as r times its width (the view's proportions).
  void setAspect(double r);
  // A red dot for each item, at its position scaled to the overview.
  void setItems(const QMap<QString, QGraphicsWidget*>& items);
  // Moves the overview into the bottom-right corner of its view's viewport.
  void placeInCorner();

  int overviewHeight() const { return m_height; }
  double scale() const { return m_scale; }
  double ratioX() const { return m_ratioX; }
  double ratioY() const { return m_ratioY; }
  QPoint rectanglePosition() const { return m_rectanglePosition; }
  // Corners top-left, top-right, bottom-right, bottom-left, relative to rectanglePosition().
  std::array<QPoint, 4> outline() const { return m_outline; }
  QList<QPoint> markers() const { return m_markers; }
  bool hasPicture() const { return !m_picture.isNull(); }
  QToolButton* toggle() const { return m_toggle; }

  // Double to int as the overview counts: toward zero, held within int.
  static int truncated(double value);

public slots:
  void updateItems(const QMap<QString, QGraphicsWidget*>& items);
  // s: the shown picture width over the view's width.
  void scaled(double s);
  // The view's centre in scene coordinates.
  void translate(int x, int y);
  void translate(const QPoint& centre);
  void showHide(bool open);

signals:
  // A picture point for the view to centre on.
  void translateto(const QPoint& point);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void setOutline(int width, int height);
  void shrinkPicture();
  void emitPointAt(const QPoint& position);

  int m_width = kWidth;
  int m_height = kDefaultHeight;
  QPixmap m_source;              // the map picture as given
  QPixmap m_picture;             // m_source at m_width x m_height
  double m_scale = 1.0;
  double m_ratioX = 1.0;         // m_width / picture width
  double m_ratioY = 1.0;         // m_height / picture height
  QPoint m_rectanglePosition;
  std::array<QPoint, 4> m_outline;
  QList<QPoint> m_markers;
  QToolButton* m_toggle = nullptr;
};
