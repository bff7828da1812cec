#pragma once

#include <QWidget>

// What is drawn over a playing picture: the overlay text and the digital-zoom
// rectangle. A transparent child of the picture area, because a sibling
// stacked above a native window is hidden under it; mouse events pass
// through it to the picture area.
class CVideoOverlay : public QWidget {
  Q_OBJECT

public:
  explicit CVideoOverlay(QWidget* parent);

  // origin: where the sub window's top left corner lies in this widget, so
  // that text and rectangle stay where the sub window would draw them.
  void setArea(const QPoint& origin, const QSize& areaSize);
  void setText(const QString& text);
  QString text() const { return m_text; }
  void setZoomRectangle(const QRect& rectangle);
  QRect zoomRectangle() const { return m_zoom; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPoint m_origin;
  QSize m_areaSize;
  QString m_text;
  QRect m_zoom;
};
