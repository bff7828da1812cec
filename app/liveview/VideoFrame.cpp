#include "VideoFrame.h"

#include "VideoOverlay.h"
#include "widgets/Skin.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmapCache>

namespace {

QColor videoBackground()
{
  QColor colour(Qt::black);
  parseSkinColor(skinEntry(QStringLiteral("#VideoBack")), colour);
  return colour;
}

}  // namespace

CVideoFrame::CVideoFrame(QWidget* parent) : QFrame(parent), m_overlay(new CVideoOverlay(this))
{
  // Only the picture area becomes a native window: without the second
  // attribute Qt would make the sub window, the cell, the page and the grid
  // native too. The widget paints every pixel of its area itself.
  setAttribute(Qt::WA_NativeWindow);
  setAttribute(Qt::WA_DontCreateNativeAncestors);
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_overlay->hide();
}

void CVideoFrame::setPlaying(bool playing)
{
  m_playing = playing;
  m_overlay->setVisible(playing);
  update();
}

void CVideoFrame::setOverlayText(const QString& text)
{
  m_overlayText = text;
  m_overlay->setText(text);
  update();
}

void CVideoFrame::setZoomRectangle(const QRect& rectangle)
{
  m_overlay->setZoomRectangle(rectangle);
}

QFont CVideoFrame::overlayFont(const QFont& base, int width, const QString& text)
{
  constexpr int kSmallestPoints = 6;
  constexpr int kSideRoom = 8;
  QFont font(base);
  font.setPointSize(qMax(1, width / 15));
  font.setWeight(QFont::DemiBold);
  // Long texts (a device name with channel and stream) would lose both ends.
  while (!text.isEmpty() && font.pointSize() > kSmallestPoints &&
         QFontMetrics(font).horizontalAdvance(text) > width - kSideRoom)
    font.setPointSize(font.pointSize() - 1);
  return font;
}

QPixmap CVideoFrame::idlePicture()
{
  const QString path = skinPath() + QStringLiteral("/icons/wnd_backgroud.png");
  QPixmap picture;
  if (!QPixmapCache::find(path, &picture) && picture.load(path))
    QPixmapCache::insert(path, picture);
  return picture;
}

// Runs only while the render bridge holds no picture for this window: the
// video background, and while nothing plays the sub window's idle picture
// and text, laid out in the sub window's area as the sub window draws them.
void CVideoFrame::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.fillRect(rect(), videoBackground());
  if (m_playing)
    return;
  const QSize area = parentWidget() ? parentWidget()->size() : size();
  painter.translate(-pos());
  const QPixmap picture = idlePicture();
  if (!picture.isNull())
    painter.drawPixmap(QRect(2, 2, area.width() - 4, area.height() - 4), picture);
  if (!m_overlayText.isEmpty()) {
    painter.setFont(overlayFont(painter.font(), area.width(), m_overlayText));
    painter.setPen(QColor(255, 255, 255, 255));
    painter.drawText(QRect(QPoint(0, 0), area), Qt::AlignCenter, m_overlayText);
  }
}

void CVideoFrame::resizeEvent(QResizeEvent* event)
{
  QFrame::resizeEvent(event);
  placeOverlay();
}

void CVideoFrame::moveEvent(QMoveEvent* event)
{
  QFrame::moveEvent(event);
  placeOverlay();
}

void CVideoFrame::placeOverlay()
{
  m_overlay->setGeometry(rect());
  m_overlay->setArea(-pos(), parentWidget() ? parentWidget()->size() : size());
}
