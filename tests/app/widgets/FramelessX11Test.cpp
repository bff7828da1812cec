// Frameless windows on a real X server: the rounded mask, moving a dialog by an
// empty point, and the title bar's maximise, restore and drag.
#include "widgets/DialogTitle.h"
#include "widgets/FramelessDialogChrome.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Delivers a mouse event at a screen position, as the X server would.
void sendMouseAt(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons)
{
  // The local point is worked out from where the widget is now. If an earlier step has moved the
  // window, the same screen position gives a different local point.
  const QPointF local = target->mapFromGlobal(QPointF(global));
  // In Qt a move event names no button as its cause, and the buttons held down are passed
  // separately. Press and release name the left button.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, local, QPointF(global), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// Presses the left button at `from` (in target's coordinates), moves the mouse by `by`
// in two steps and lets go; the mouse's screen positions do not follow the window.
void dragBy(QWidget* target, const QPoint& from, const QPoint& by)
{
  // The start is fixed once, before anything moves. The last move and the release both use start +
  // by, so rounding in the halfway step cannot change the total distance.
  const QPoint start = target->mapToGlobal(from);
  sendMouseAt(target, QEvent::MouseButtonPress, start, Qt::LeftButton);
  sendMouseAt(target, QEvent::MouseMove, start + by / 2, Qt::LeftButton);
  sendMouseAt(target, QEvent::MouseMove, start + by, Qt::LeftButton);
  sendMouseAt(target, QEvent::MouseButtonRelease, start + by, Qt::NoButton);
  // Lets the event loop run for 50 ms, so that window changes on the X server are reported back
  // before the caller reads the position.
  QTest::qWait(50);
}

// The chrome is attached before the title, button and size are set, so it has to follow the later
// resize to 300 by 200. The button covers x 200 to 279 and y 150 to 179; the drag tests press
// outside that area to hit the dialog itself.
class ChromeDialog : public QDialog {
public:
  explicit ChromeDialog(CFramelessDialogChrome::Band band = CFramelessDialogChrome::GreyBand158,
                        bool dragging = true)
      : chrome(this, band, dragging)
  {
    setWindowTitle("Edit device");
    button = new QPushButton("OK", this);
    button->setGeometry(200, 150, 80, 30);
    resize(300, 200);
  }
  CFramelessDialogChrome chrome;
  QPushButton* button;
};

// Returns false if the window is not exposed in time. Callers assert on the result, since mask,
// pixels and positions mean little before the window is really on screen.
bool showAt(QWidget* window, const QPoint& pos)
{
  window->move(pos);
  window->show();
  return QTest::qWaitForWindowExposed(window);
}

}  // namespace

TEST(FramelessX11, TheMaskRoundsTheCornersOfA300By200Dialog)
{
  ChromeDialog dialog;
  ASSERT_TRUE(showAt(&dialog, {50, 50}));
  const QRegion mask = dialog.mask();
  // Coordinates start at 0, so x = 299 is the last column and x = 300 lies outside. The middles of
  // the sides belong to the mask while the corners are cut: (2, 2) is out, but (15, 1) is already
  // in.
  const struct {
    QPoint point;
    bool inside;
  } cases[] = {{{150, 100}, true}, {{150, 0}, true},    {{0, 100}, true},    {{299, 100}, true},
               {{15, 1}, true},    {{0, 0}, false},     {{2, 2}, false},     {{299, 0}, false},
               {{0, 199}, false},  {{297, 197}, false}, {{300, 100}, false}, {{150, 200}, false}};
  for (const auto& c : cases)
    EXPECT_EQ(mask.contains(c.point), c.inside) << c.point.x() << "," << c.point.y();
}

TEST(FramelessX11, NoPixelOfTheDialogShowsOutsideItsRoundedCorners)
{
  ChromeDialog dialog;
  // A plain red body makes the dialog's own pixels easy to tell from what lies behind it.
  dialog.setStyleSheet("QDialog { background: rgb(255, 0, 0); }");
  ASSERT_TRUE(showAt(&dialog, {100, 100}));
  QTest::qWait(100);
  // Window 0 stands for the whole screen, so points inside the dialog need its screen position
  // added. Grabbing the screen shows what is really visible, including the background at the cut
  // corners.
  const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  const QPoint origin = dialog.geometry().topLeft();
  EXPECT_EQ(shot.pixelColor(origin + QPoint(150, 150)), QColor(255, 0, 0)) << "the body is painted";
  // The background colour is unknown, so the corners are just checked for not being the dialog's
  // red.
  for (const QPoint corner : {QPoint(1, 1), QPoint(298, 1), QPoint(1, 198), QPoint(298, 198)})
    EXPECT_NE(shot.pixelColor(origin + corner), QColor(255, 0, 0)) << corner.x() << "," << corner.y();
}

TEST(FramelessX11, DraggingAnEmptyPointMovesTheDialogAndAChildPressDoesNot)
{
  ChromeDialog dialog;
  ASSERT_TRUE(showAt(&dialog, {100, 100}));
  const QPoint start = dialog.pos();
  dragBy(&dialog, {150, 20}, {40, 30});
  // The dialog must move by exactly the mouse distance, without a jump at the first move.
  EXPECT_EQ(dialog.pos(), start + QPoint(40, 30)) << "a press on the band drags";

  const QPoint afterFirst = dialog.pos();
  dragBy(&dialog, {20, 120}, {-25, 10});
  EXPECT_EQ(dialog.pos(), afterFirst + QPoint(-25, 10)) << "a press on the empty body drags too";

  const QPoint beforeChild = dialog.pos();
  // The events go directly to the button, as they would for a real press there. The dialog must
  // not take them for a drag even though the mouse travels 30 pixels each way.
  const QPoint onButton = dialog.button->mapToGlobal(dialog.button->rect().center());
  sendMouseAt(dialog.button, QEvent::MouseButtonPress, onButton, Qt::LeftButton);
  sendMouseAt(dialog.button, QEvent::MouseMove, onButton + QPoint(30, 30), Qt::LeftButton);
  sendMouseAt(dialog.button, QEvent::MouseButtonRelease, onButton + QPoint(30, 30), Qt::NoButton);
  QTest::qWait(50);
  EXPECT_EQ(dialog.pos(), beforeChild) << "a press on a child is not a drag";
}

TEST(FramelessX11, ADialogWithDraggingOffStaysWhereItIs)
{
  ChromeDialog dialog(CFramelessDialogChrome::GreyBand158, false);
  ASSERT_TRUE(showAt(&dialog, {100, 100}));
  const QPoint start = dialog.pos();
  dragBy(&dialog, {150, 20}, {40, 30});
  EXPECT_EQ(dialog.pos(), start);
}

namespace {

// A frameless panel as live view and the TV wall build them.
class TitledPanel : public QWidget {
public:
  // The bar is created as a child of the panel, which owns it. It spans the full 320 pixel width
  // and the top 30 pixels, so (60, 10) in the tests below lies on it.
  TitledPanel() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), bar(new CDialogTitle(this))
  {
    bar->setSkin(QString());
    bar->setGeometry(0, 0, 320, 30);
    setGeometry(120, 110, 320, 240);
  }
  CDialogTitle* bar;
};

}  // namespace

TEST(FramelessX11, TwoMaximiseClicksRestoreTheExactGeometry)
{
  TitledPanel panel;
  ASSERT_TRUE(showAt(&panel, {120, 110}));
  // The geometry is read once the window is exposed, so it is the real one that the second click
  // has to bring back.
  const QRect before = panel.geometry();
  panel.bar->maximizeButton()->click();
  QTest::qWait(50);
  // The maximised panel fills the available area, which leaves out space reserved by the desktop.
  // As the panel has no frame, its geometry can be compared directly.
  EXPECT_EQ(panel.geometry(), panel.screen()->availableGeometry());
  EXPECT_TRUE(panel.bar->maximizeButton()->isChecked());
  // The tooltip names what the next click will do, not the current state.
  EXPECT_EQ(panel.bar->maximizeButton()->toolTip(), "Normal");
  panel.bar->maximizeButton()->click();
  QTest::qWait(50);
  EXPECT_EQ(panel.geometry(), before);
  EXPECT_FALSE(panel.bar->maximizeButton()->isChecked());
  EXPECT_EQ(panel.bar->maximizeButton()->toolTip(), "Max");
}

TEST(FramelessX11, DraggingAMaximisedBarRestoresFirstThenMoves)
{
  TitledPanel panel;
  ASSERT_TRUE(showAt(&panel, {120, 110}));
  const QSize normalSize = panel.size();
  panel.bar->maximizeButton()->click();
  QTest::qWait(50);
  const QPoint maximisedPos = panel.pos();
  dragBy(panel.bar, {60, 10}, {30, 20});
  EXPECT_FALSE(panel.bar->isMaximized());
  EXPECT_EQ(panel.size(), normalSize);
  // The drag counts from the maximised position and not from the old place at (120, 110). The
  // panel shrinks to its normal size at the maximised top left corner and then moves by (30, 20).
  EXPECT_EQ(panel.pos(), maximisedPos + QPoint(30, 20));
}

TEST(FramelessX11, DoubleClickTogglesUnlessMinimiseIsHidden)
{
  TitledPanel panel;
  ASSERT_TRUE(showAt(&panel, {120, 110}));
  const QRect before = panel.geometry();
  QTest::mouseDClick(panel.bar, Qt::LeftButton, Qt::NoModifier, {60, 10});
  QTest::qWait(50);
  EXPECT_TRUE(panel.bar->isMaximized()) << "a double click maximises";
  QTest::mouseDClick(panel.bar, Qt::LeftButton, Qt::NoModifier, {60, 10});
  QTest::qWait(50);
  EXPECT_EQ(panel.geometry(), before);

  // Hiding the minimise button also switches off the double click. The panel is back at its normal
  // geometry by now, so any change would show.
  panel.bar->setMinimizeHidden(true);
  QTest::mouseDClick(panel.bar, Qt::LeftButton, Qt::NoModifier, {60, 10});
  QTest::qWait(50);
  EXPECT_FALSE(panel.bar->isMaximized());
  EXPECT_EQ(panel.geometry(), before) << "with minimise hidden a double click changes nothing";
}
