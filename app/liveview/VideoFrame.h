#pragma once

#include <QFrame>

class CVideoOverlay;

// The picture area of a video cell: a native child window whose handle the
// player draws into. While the player's render bridge holds a picture for it,
// the bridge paints that picture and this widget's own paint does not run; at
// every other time the widget draws the cell's idle look itself, because an
// opaque native window that paints nothing keeps its last picture.
class CVideoFrame : public QFrame {
  Q_OBJECT

public:
  // parent: the cell's sub window, whose area the idle look is laid out in.
  explicit CVideoFrame(QWidget* parent);

  // Video plays: the idle picture gives way to the video background, and the
  // overlay child carries the text over the picture.
  void setPlaying(bool playing);
  bool isPlaying() const { return m_playing; }
  void setOverlayText(const QString& text);
  // The digital-zoom rectangle drawn over the picture, in the sub window's
  // coordinates; an empty rectangle draws none.
  void setZoomRectangle(const QRect& rectangle);
  CVideoOverlay* overlay() const { return m_overlay; }

  // The overlay text's font for an area width wide; with the text, no
  // larger than lets the whole text fit the width.
  static QFont overlayFont(const QFont& base, int width, const QString& text = QString());
  // The skin's idle picture of a cell, null when the skin has none.
  static QPixmap idlePicture();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

private:
  void placeOverlay();

  CVideoOverlay* m_overlay;
  bool m_playing = false;
  QString m_overlayText;
};
