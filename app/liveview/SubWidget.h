#pragma once

#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QString>

class CVideoFrame;

// The inner part of a video cell: it owns the picture area (a native window
// the player draws into), lays it out below the cell's title bar with or
// without a picture ratio, owns that title bar, paints the idle look and the
// overlay text, and turns the mouse into activation, context-menu, double
// click and digital-zoom selection signals. The cell and the grid drive it.
class QSubWidget : public QFrame {
  Q_OBJECT

public:
  QSubWidget(QWidget* parentCell, int cellNumber);

  CVideoFrame* videoFrame() const { return m_videoFrame; }
  QWidget* titleBar() const { return m_titleBar; }
  void* videoHandle() const { return m_windowHandle; }
  int cellNumber() const { return m_cellNumber; }

  void setPlaying(bool playing);
  bool isPlaying() const { return m_playing; }
  bool isActive() const { return m_active; }
  // 0 plain mouse handling, 2 digital-zoom selection.
  void setZoomMode(int mode);
  bool isZoomSelecting() const { return m_zoomSelecting; }
  // Ends a zoom selection and repaints; the stored zoom region stays.
  void resetMode();
  void setZoomRegion(int left, int top, int right, int bottom);
  QRect zoomRegion() const;
  // The rectangle being dragged for digital zoom, drawn over the picture;
  // two equal points draw none.
  void setZoomRectangle(const QPoint& start, const QPoint& end);
  void setOverlayText(const QString& text);
  QString overlayText() const { return m_overlayText; }
  void setVideoRatio(double ratio);
  double videoRatio() const { return m_videoRatio; }
  void setRealRatio(double ratio);
  double realRatio() const { return m_pictureRatio; }
  void setKeepPictureRatio(bool keep);
  bool keepsPictureRatio() const { return m_keepPictureRatio; }
  void setKeepProportion(bool keep);
  bool keepsProportion() const { return m_keepProportion; }
  void layoutVideoFrame();

  int heightForWidth(int width) const override;

signals:
  void action(QSubWidget* subWidget);
  void sig_rightBtnClick();
  void DoubleClickVideoWidget(int cellNumber);
  void sig_RectanglePoint(void* handle, QPoint start, QPoint end);
  void sig_selectRegion(void* handle, QPoint start, QPoint end, int width, int height);

public slots:
  void setActive(bool active, bool unused = false);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

private:
  void stopDragTimer();
  bool selectionTooSmall() const;

  QString m_overlayText;
  CVideoFrame* m_videoFrame;
  bool m_keepProportion = false;
  int m_dragTimerId = 0;
  int m_cellNumber;
  void* m_windowHandle = nullptr;
  bool m_zoomSelecting = false;
  int m_zoomLeft = 0, m_zoomTop = 0, m_zoomRight = -1, m_zoomBottom = -1;
  bool m_pressed = false;
  int m_halfWidth = 0, m_halfHeight = 0;
  bool m_active = false;
  bool m_playing = false;
  double m_videoRatio = 0.0;
  double m_pictureRatio = 4.0 / 3.0;
  bool m_keepPictureRatio = false;
  int m_endX = 0, m_endY = 0, m_startX = 0, m_startY = 0;
  QWidget* m_titleBar;
};
