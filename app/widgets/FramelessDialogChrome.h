#pragma once

#include <QBitmap>
#include <QColor>
#include <QObject>
#include <QPoint>

class QDialog;
class QPainter;

// The look and feel every frameless dialog shares: a painted title band with the
// window title, corners rounded by a mask, and moving by any point no child covers.
// The dialog keeps it as a member; it watches the dialog's paint, resize and mouse events.
class CFramelessDialogChrome : public QObject {
  Q_OBJECT

public:
  enum Band {
    GreyBand158,  // grey band ending in RGB 158
    GreyBand151,  // grey band ending in RGB 151
    LoginBand     // the login dialog's band in the skin's colours
  };

  CFramelessDialogChrome(QDialog* dialog, Band band, bool dragging);

  Band band() const { return m_band; }
  bool draggingEnabled() const { return m_dragging; }
  void setDraggingEnabled(bool on) { m_dragging = on; }

  // Paints the band, its line and the title; the dialog's own painting follows.
  void paintBand(QPainter& painter) const;
  void updateMask();

  // A one-bit mask of the size with corners rounded to the radius.
  static QBitmap roundedMask(const QSize& size, int radius);
  static constexpr int kMaskRadius = 15;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool startDrag(const QPoint& localPos, const QPoint& globalPos);
  void followMouse(const QPoint& globalPos);
  QColor greyBandEnd() const;

  QDialog* m_dialog;
  Band m_band;
  bool m_dragging;
  bool m_followingMouse = false;  // moving by hand: no window manager took the move
  QPoint m_pressOffset;           // mouse position inside the window at the press
};
