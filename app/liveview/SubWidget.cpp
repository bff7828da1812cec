/*
 * Lays out the picture frame below a title bar and turns mouse input into signals. The ratio
 * settings are only stored; layoutVideoFrame derives the frame's geometry from them and runs again
 * on a resize. In zoom selection a left press stores the start point and starts a timer, moves
 * update the end point, the timer reports the growing rectangle, and the release reports the final
 * region. These handlers share the start and end coordinates, the pressed flag and the timer id.
 */
#include "SubWidget.h"

#include "VideoFrame.h"
#include "VideoWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const int kSubTitleBarHeight = 20;
const int kDragTickMs = 10;
const int kSmallestSelection = 5;  // pixels in x or in y
}  // namespace

QSubWidget::QSubWidget(QWidget* parentCell, int cellNumber)
    : QFrame(parentCell), m_videoFrame(nullptr), m_cellNumber(cellNumber), m_titleBar(nullptr)
{
  setObjectName(QStringLiteral("CSubWidget"));
  m_videoFrame = new CVideoFrame(this);
  m_videoFrame->setMouseTracking(true);
  // The one native window of the cell; the core library draws into it.
  m_windowHandle = reinterpret_cast<void*>(m_videoFrame->winId());
  setCursor(Qt::PointingHandCursor);
  if (auto* cell = qobject_cast<CVideoWidget*>(parentCell))
    connect(this, &QSubWidget::DoubleClickVideoWidget, cell, &CVideoWidget::slot_dbVideoWidget);

  m_titleBar = new QWidget(this);
  m_titleBar->setStyleSheet(QStringLiteral("QToolButton{background:transparent;}"));
  m_titleBar->hide();
  m_titleBar->setFixedHeight(kSubTitleBarHeight);
  // The hints only; the bar stays a child widget (no window type).
  m_titleBar->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  m_titleBar->setCursor(Qt::ArrowCursor);
}

void QSubWidget::setActive(bool active, bool)
{
  m_active = active;
  // Visibility follows playing and not activation: activating an idle cell leaves the bar hidden,
  // and deactivating a playing one leaves it shown.
  m_titleBar->setVisible(m_playing);
  if (active)
    m_titleBar->raise();
}

void QSubWidget::setPlaying(bool playing)
{
  m_playing = playing;
  m_titleBar->setVisible(playing);
  // The frame paints itself (and so wipes the last picture) whenever the
  // player holds none for it.
  m_videoFrame->setPlaying(playing);
}

void QSubWidget::setZoomMode(int mode)
{
  // Modes other than 0 and 2 leave the selection state as it was.
  if (mode == 0)
    m_zoomSelecting = false;
  else if (mode == 2)
    m_zoomSelecting = true;
}

void QSubWidget::resetMode()
{
  m_zoomSelecting = false;
  repaint();
}

void QSubWidget::setZoomRegion(int left, int top, int right, int bottom)
{
  m_zoomLeft = left;
  m_zoomTop = top;
  m_zoomRight = right;
  m_zoomBottom = bottom;
}

QRect QSubWidget::zoomRegion() const
{
  // Both corners belong to the rectangle: 0, 0, 9, 9 is 10 pixels wide. The initial right and
  // bottom of -1 give an empty one.
  return QRect(QPoint(m_zoomLeft, m_zoomTop), QPoint(m_zoomRight, m_zoomBottom));
}

void QSubWidget::setZoomRectangle(const QPoint& start, const QPoint& end)
{
  // The span accepts its corners in either order, so a drag up or to the left gives a proper
  // rectangle too.
  const QRect rectangle = start == end ? QRect() : QRect::span(start, end);
  m_videoFrame->setZoomRectangle(rectangle);
}

void QSubWidget::setOverlayText(const QString& text)
{
  m_overlayText = text;
  m_videoFrame->setOverlayText(text);
  update();
}

void QSubWidget::setVideoRatio(double ratio)
{
  m_videoRatio = ratio;
  layoutVideoFrame();
}

void QSubWidget::setRealRatio(double ratio)
{
  // Remembered even while it isn't applied, so that setKeepPictureRatio can take it over later.
  m_pictureRatio = ratio;
  if (m_keepPictureRatio) {
    m_videoRatio = ratio;
    layoutVideoFrame();
  }
}

void QSubWidget::setKeepPictureRatio(bool keep)
{
  m_keepPictureRatio = keep;
  // Switching off changes no geometry: the last ratio stays until setVideoRatio replaces it.
  if (keep) {
    m_videoRatio = m_pictureRatio;
    layoutVideoFrame();
  }
}

void QSubWidget::setKeepProportion(bool keep)
{
  if (keep == m_keepProportion)
    return;
  m_keepProportion = keep;
  layoutVideoFrame();
}

// The frame always starts below the title bar's rows; with a ratio the box
// is centred, and in the too-wide case its top rows are left to the bar.
void QSubWidget::layoutVideoFrame()
{
  const int W = width();
  const int H = height();
  const int T = m_titleBar->height();
  const double r = m_videoRatio;
  QSize size(W, H - T);
  QPoint at(0, T);
  // A ratio of 0 means none is set: the frame then fills the area, and the division below is never
  // reached with 0.
  if (m_keepProportion && r != 0.0) {
    // With W 400, H 220, T 20 and ratio 1.5, w is 300: the frame is 300 x 200 at (50, 20).
    const int w = int((H - T) * r);
    if (w <= W) {
      size = QSize(w, H - T);
      at = QPoint((W - w) / 2, T);
    } else {
      // With W 300, H 420, T 20 and ratio 1.5, w would be 600, so h becomes 200. That box starts
      // at row 110; less its top 20 rows the frame is 300 x 180 at (0, 130).
      const int h = int(W / r);
      size = QSize(W, h - T);
      at = QPoint(0, (H - h) / 2 + T);
    }
  }
  // A cell lower than the title bar gives a negative height, which is raised to 0 here.
  m_videoFrame->setFixedSize(size.expandedTo(QSize(0, 0)));
  m_videoFrame->move(at);
}

int QSubWidget::heightForWidth(int width) const
{
  return width * 3 / 4;
}

void QSubWidget::paintEvent(QPaintEvent* event)
{
  QFrame::paintEvent(event);
  QPainter painter(this);
  if (!m_overlayText.isEmpty()) {
    painter.setFont(CVideoFrame::overlayFont(painter.font(), width(), m_overlayText));
    painter.setPen(QColor(255, 255, 255, 255));
    painter.drawText(rect(), Qt::AlignCenter, m_overlayText);
  }
  if (!m_playing) {
    const QPixmap picture = CVideoFrame::idlePicture();
    if (!picture.isNull())
      painter.drawPixmap(QRect(2, 2, width() - 4, height() - 4), picture);
  }
}

void QSubWidget::resizeEvent(QResizeEvent* event)
{
  // The drag limits in mouseMoveEvent are twice these halves, so an odd width loses a pixel: 101
  // gives 50 and a limit of 100.
  m_halfWidth = event->size().width() / 2;
  m_halfHeight = event->size().height() / 2;
  layoutVideoFrame();
  QFrame::resizeEvent(event);
}

void QSubWidget::moveEvent(QMoveEvent* event)
{
  QFrame::moveEvent(event);
  if (m_active && m_playing)
    m_titleBar->show();
}

void QSubWidget::mousePressEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton) {
    m_pressed = true;
    emit action(this);
    if (m_zoomSelecting) {
      const QPoint at = event->position().toPoint();
      m_startX = at.x();
      m_startY = at.y();
      // An end of (0, 0) stands for "not moved yet"; the timer and the release both test for it,
      // so a plain click selects nothing.
      m_endX = 0;
      m_endY = 0;
      // A timer left from an earlier press is ended first, since its id is about to be
      // overwritten.
      stopDragTimer();
      m_dragTimerId = startTimer(kDragTickMs);
    }
  } else if (event->button() == Qt::RightButton) {
    emit sig_rightBtnClick();
  }
  QFrame::mousePressEvent(event);
}

void QSubWidget::mouseMoveEvent(QMouseEvent* event)
{
  if (m_zoomSelecting && m_pressed) {
    const QPoint at = event->position().toPoint();
    // Qt keeps sending moves to the pressed widget when the mouse leaves it, so the end point is
    // held within the cell.
    m_endX = qBound(0, at.x(), 2 * m_halfWidth);
    m_endY = qBound(0, at.y(), 2 * m_halfHeight);
  }
  QFrame::mouseMoveEvent(event);
}

void QSubWidget::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() != Qt::LeftButton) {
    QFrame::mouseReleaseEvent(event);
    return;
  }
  // Cleared before the mode is tested, so a drag whose selection mode was ended midway still stops
  // its timer.
  m_pressed = false;
  stopDragTimer();
  if (!m_zoomSelecting) {
    QFrame::mouseReleaseEvent(event);
    return;
  }
  if ((m_endX == 0 && m_endY == 0) || selectionTooSmall())
    return;
  const QPoint start(m_startX, m_startY);
  const QPoint end(m_endX, m_endY);
  emit sig_selectRegion(m_windowHandle, start, end, width(), height());
  // Reset only after the region was sent; the two equal points that follow are the form
  // setZoomRectangle takes as no rectangle.
  m_startX = m_startY = m_endX = m_endY = 0;
  emit sig_RectanglePoint(m_windowHandle, QPoint(0, 0), QPoint(0, 0));
}

bool QSubWidget::selectionTooSmall() const
{
  // Too small only when both directions are: a drag of 40 by 2 pixels counts, one of 4 by 4
  // doesn't.
  return qAbs(m_endX - m_startX) < kSmallestSelection && qAbs(m_endY - m_startY) < kSmallestSelection;
}

void QSubWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton)
    emit DoubleClickVideoWidget(m_cellNumber);
  QFrame::mouseDoubleClickEvent(event);
}

void QSubWidget::timerEvent(QTimerEvent* event)
{
  if (event->timerId() != m_dragTimerId) {
    QFrame::timerEvent(event);
    return;
  }
  if (m_pressed && m_endX > 0 && m_endY > 0)
    emit sig_RectanglePoint(m_windowHandle, QPoint(m_startX, m_startY), QPoint(m_endX, m_endY));
}

void QSubWidget::stopDragTimer()
{
  // Id 0 means no timer runs, so this may be called at any time.
  if (m_dragTimerId != 0) {
    killTimer(m_dragTimerId);
    m_dragTimerId = 0;
  }
}
