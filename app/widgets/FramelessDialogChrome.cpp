/*
 * Gives a dialog its title band, rounded outline and mouse dragging from outside, through an event
 * filter installed on it. Paint events draw the band and then go on to the dialog, and resize
 * events rebuild the mask. A left press on an empty point starts a move, which the window system
 * takes over if it can; otherwise m_followingMouse is set, and later move events shift the window
 * until the left button is released.
 */
#include "FramelessDialogChrome.h"

#include "Skin.h"

#include <QApplication>
#include <QDialog>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

namespace {
const QColor kBandStart(233, 233, 233);
const QColor kGreyLine(160, 160, 164);

QFont titleFont()
{
  QFont font = QApplication::font();
  font.setPointSize(11);
  font.setBold(true);
  return font;
}
}  // namespace

CFramelessDialogChrome::CFramelessDialogChrome(QDialog* dialog, Band band, bool dragging)
    : QObject(dialog), m_dialog(dialog), m_band(band), m_dragging(dragging)
{
  dialog->setWindowFlags(dialog->windowFlags() | Qt::Dialog | Qt::FramelessWindowHint);
  dialog->installEventFilter(this);
}

QColor CFramelessDialogChrome::greyBandEnd() const
{
  return m_band == GreyBand151 ? QColor(151, 151, 151) : QColor(158, 158, 158);
}

void CFramelessDialogChrome::paintBand(QPainter& painter) const
{
  const int w = m_dialog->width();
  // The gradient spans 65 pixels, more than either band, so the end colour is not reached: at row
  // 35 the 158 band is about 54% along, near grey 193.
  QLinearGradient gradient(0, 0, 0, 65);
  QRect bandRect;
  if (m_band == LoginBand) {
    gradient.setColorAt(0, skinColor(SkinLoginTitleBackBegin));
    gradient.setColorAt(1, skinColor(SkinLoginTitleBackEnd));
    // A QRect built from two points includes both, so this band covers rows 0 to 54 and the strip
    // below starts at 55.
    bandRect = QRect(QPoint(0, 0), QPoint(w - 1, 54));
    painter.fillRect(bandRect, gradient);
    painter.fillRect(QRect(QPoint(0, 55), QPoint(w - 1, 57)), skinColor(SkinLoginTitlePartBack));
  } else {
    gradient.setColorAt(0, kBandStart);
    gradient.setColorAt(1, greyBandEnd());
    bandRect = QRect(QPoint(1, 1), QPoint(w - 2, 35));
    painter.fillRect(bandRect, gradient);
    painter.setOpacity(0.6);
    painter.fillRect(QRect(QPoint(1, 35), QPoint(w - 2, 37)), kGreyLine);
    // Back to full opacity, or the title would be drawn faded as well.
    painter.setOpacity(1.0);
  }
  painter.setFont(titleFont());
  painter.setPen(Qt::black);
  painter.drawText(bandRect, Qt::AlignCenter, m_dialog->windowTitle());
}

QBitmap CFramelessDialogChrome::roundedMask(const QSize& size, int radius)
{
  QBitmap mask(size);
  // Cleared bits lie outside the window's shape; the filled rounded rectangle marks what stays
  // visible.
  mask.clear();
  QPainter painter(&mask);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::color1);
  painter.setBrush(Qt::color1);
  painter.drawRoundedRect(QRect(QPoint(0, 0), size), radius, radius);
  return mask;
}

void CFramelessDialogChrome::updateMask()
{
  m_dialog->setMask(roundedMask(m_dialog->size(), kMaskRadius));
}

// A press on an empty point hands the move to the window manager; without one
// (bare X server) the window follows the mouse itself.
bool CFramelessDialogChrome::startDrag(const QPoint& localPos, const QPoint& globalPos)
{
  // A press that a child ignores is passed up to the dialog, so it can arrive here from over a
  // child; false leaves it to the dialog.
  if (m_dialog->childAt(localPos))
    return false;
  QWindow* window = m_dialog->windowHandle();
  if (window && window->startSystemMove())
    return true;
  m_followingMouse = true;
  // With the window at (100, 50), a press at (130, 60) stores (30, 10); a mouse at (200, 100) then
  // puts the window at (170, 90).
  m_pressOffset = globalPos - m_dialog->frameGeometry().topLeft();
  return true;
}

void CFramelessDialogChrome::followMouse(const QPoint& globalPos)
{
  m_dialog->move(globalPos - m_pressOffset);
}

bool CFramelessDialogChrome::eventFilter(QObject* watched, QEvent* event)
{
  if (watched != m_dialog)
    return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Paint: {
      // The braces end this painter before the dialog's own painting begins, as a widget takes one
      // active painter at a time.
      QPainter painter(m_dialog);
      paintBand(painter);
      break;
    }
    case QEvent::Resize:
      updateMask();
      break;
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (m_dragging && mouse->button() == Qt::LeftButton)
        return startDrag(mouse->position().toPoint(), mouse->globalPosition().toPoint());
      break;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // The button is checked too, so a move without the left button held does not drag the
      // window.
      if (m_followingMouse && (mouse->buttons() & Qt::LeftButton)) {
        followMouse(mouse->globalPosition().toPoint());
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      if (m_followingMouse && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        m_followingMouse = false;
        return true;
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
