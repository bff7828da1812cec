// The desktop alarm tip: its form, the idle and alarm states, the mouse
// (drag, double clicks, the context menu's Hide) and the rounded mask.
#include "DesktopInfoTipWidget.h"

#include "AppTestSupport.h"
#include "FuncWidgetManager.h"
#include "gateway/AppSettings.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QBitmap>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QMovie>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace DesktopInfoTipWidgetTest {

// Sends one mouse event straight to the widget, with the button that changed and the buttons held
// given separately: a move has no changed button but may have a held one. The handler has run when
// this returns, so its effect can be checked at once.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
               Qt::MouseButtons held)
{
  const QPointF local = widget->mapFromGlobal(QPointF(global));
  QMouseEvent event(type, local, QPointF(global), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

// Runs open() (which runs a menu) and answers the menu with the entry named
// choice; returns the entries it had.
QStringList answerMenu(const std::function<void()>& open, const QString& choice)
{
  QStringList entries;
  QTimer timer;
  timer.setInterval(5);
  // open() does not return while the menu runs, so the answer has to come from a timer in the
  // menu's own event loop. It looks every 5 ms until a popup is there, then stops so that the menu
  // is answered once.
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
      return;
    timer.stop();
    for (QAction* action : menu->actions())
      entries << action->text();
    // A choice that matches no entry, such as an empty string, triggers nothing and the menu is
    // just closed.
    for (QAction* action : menu->actions())
      if (action->text() == choice)
        action->trigger();
    menu->close();
  });
  timer.start();
  open();
  return entries;
}

class CDesktopInfoTipWidgetTest : public CAppTest {
protected:
  void SetUp() override
  {
    // The order matters: the base class makes the program directory, the skins are linked into it,
    // and only then is the skin loaded.
    CAppTest::SetUp();
    linkBuildSkins();
    loadSkin();
  }

  static QColor numberColor(const CDesktopInfoTipWidget& tip)
  {
    return tip.infoLabel()->palette().color(QPalette::Active, QPalette::WindowText);
  }
};

TEST_F(CDesktopInfoTipWidgetTest, TheFormIsASmallToolWindowWithTheSkinsAnimation)
{
  CDesktopInfoTipWidget tip;
  EXPECT_EQ(tip.objectName(), QStringLiteral("DesktopInfoTipWidget"));
  EXPECT_TRUE(tip.windowTitle().isEmpty());
  EXPECT_EQ(tip.toolTip(), QStringLiteral("Double click to see the messages"));
  // Compared under the type mask because Qt::Tool is made of several bits, some shared with other
  // window types; a plain bit test would also be true for an ordinary window.
  EXPECT_EQ(tip.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_TRUE(tip.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(tip.windowFlags() & Qt::WindowStaysOnTopHint);
  // With 255 steps, 0.85 becomes 216 or 217, which is about 0.847 or 0.851; both lie within the
  // tolerance.
  EXPECT_NEAR(tip.windowOpacity(), 0.85, 0.01);  // kept in 8 bits
  EXPECT_EQ(tip.width(), 141);
  EXPECT_EQ(tip.movieLabel()->objectName(), QStringLiteral("DesktopInfoForwordMovie"));
  EXPECT_EQ(tip.infoLabel()->objectName(), QStringLiteral("DesktopInfoLabel"));
  EXPECT_EQ(tip.infoLabel()->text(), QStringLiteral("0"));
  EXPECT_EQ(tip.infoLabel()->font().family(), QStringLiteral("Arial"));
  EXPECT_EQ(tip.infoLabel()->font().pointSize(), 28);
  EXPECT_TRUE(tip.infoLabel()->font().bold());
  ASSERT_TRUE(tip.movie()->isValid());
  EXPECT_EQ(tip.movieLabel()->movie(), tip.movie());
  EXPECT_EQ(tip.movie()->state(), QMovie::NotRunning);
  const QSize frame = tip.movie()->frameRect().size();
  EXPECT_FALSE(frame.isEmpty());
  // Equal minimum and maximum fix the height to that of the animation's frame.
  EXPECT_EQ(tip.minimumHeight(), frame.height());
  EXPECT_EQ(tip.maximumHeight(), frame.height());
  EXPECT_EQ(skinPixmapMisses(), 0);
}

// The steps run on one tip in this order, so each starts from the state the last one left. The
// unprocessed number alone decides: a total of 3 with 0 unprocessed is idle, and -2 is shown as
// "0".
TEST_F(CDesktopInfoTipWidgetTest, TheCountSwitchesBetweenIdleAndAlarm)
{
  CDesktopInfoTipWidget tip;
  const struct {
    const char* name;
    int total;
    int unprocessed;
    const char* text;
    QColor color;
    bool running;
  } steps[] = {
      {"a first alarm", 1, 1, "1", Qt::red, true},
      {"more alarms keep it running", 3, 3, "3", Qt::red, true},
      {"all processed while the list keeps them", 3, 0, "0", Qt::black, false},
      {"a new alarm after that", 4, 1, "1", Qt::red, true},
      {"the list cleared", 0, 0, "0", Qt::black, false},
      {"a count below zero is idle", 0, -2, "0", Qt::black, false},
      {"a large count", 1200, 1200, "1200", Qt::red, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    tip.onUpdateUnprocessedInfoNum(step.total, step.unprocessed);
    EXPECT_EQ(tip.infoLabel()->text(), QString(step.text));
    // All three colour groups are checked, as the label must keep its colour when the tip is not
    // the active window.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      EXPECT_EQ(tip.infoLabel()->palette().color(group, QPalette::WindowText), step.color);
    EXPECT_EQ(tip.movie()->state() == QMovie::Running, step.running);
  }
}

TEST_F(CDesktopInfoTipWidgetTest, OnlyALeftDoubleClickOpensTheAlarmPage)
{
  CDesktopInfoTipWidget tip;
  tip.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tip));
  QSignalSpy spy(&tip, &CDesktopInfoTipWidget::showFunction);
  QTest::mouseDClick(&tip, Qt::RightButton, {}, QPoint(20, 20));
  QTest::mouseDClick(&tip, Qt::MiddleButton, {}, QPoint(20, 20));
  EXPECT_EQ(spy.count(), 0);
  // The count is still 0, so the double click that follows must open the page without any alarm
  // waiting.
  ASSERT_EQ(tip.infoLabel()->text(), QStringLiteral("0"));
  QTest::mouseDClick(&tip, Qt::LeftButton, {}, QPoint(20, 20));
  ASSERT_EQ(spy.count(), 1);
  // The signal's first argument is the number of the page to show.
  EXPECT_EQ(spy.first().first().toInt(), int(FuncAlarmInfo));
}

TEST_F(CDesktopInfoTipWidgetTest, ALeftDragMovesTheTipWithTheMouse)
{
  CDesktopInfoTipWidget tip;
  tip.move(300, 200);
  tip.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tip));
  // Read after the window is exposed, since a window manager may have placed it elsewhere than
  // move() asked.
  const QPoint start = tip.frameGeometry().topLeft();
  const QPoint grip = start + QPoint(10, 12);
  sendMouse(&tip, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
  sendMouse(&tip, QEvent::MouseMove, grip + QPoint(40, 25), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(tip.pos(), start + QPoint(40, 25));
  // The offset counts from the first grip and not from the last position: the tip must end at
  // start plus (-100, 60). Adding the two moves together would give (-60, 85).
  sendMouse(&tip, QEvent::MouseMove, grip + QPoint(-100, 60), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(tip.pos(), start + QPoint(-100, 60));
  sendMouse(&tip, QEvent::MouseButtonRelease, grip + QPoint(-100, 60), Qt::LeftButton, Qt::NoButton);
  // Without the button held the mouse only passes over it.
  sendMouse(&tip, QEvent::MouseMove, grip + QPoint(5, 5), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(tip.pos(), start + QPoint(-100, 60));
}

// Hiding by hand must last: a later alarm updates the number to 2 but does not bring the tip back.
TEST_F(CDesktopInfoTipWidgetTest, HideFromTheContextMenuHidesTheTipWhileAlarmsAreStillCounted)
{
  CDesktopInfoTipWidget tip;
  tip.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tip));
  // The press itself opens the menu and returns only after the menu has been answered, so it is
  // passed in as the action to run.
  const QStringList entries = answerMenu(
      [&] { QTest::mousePress(&tip, Qt::RightButton, {}, QPoint(20, 20)); }, QStringLiteral("Hide"));
  EXPECT_EQ(entries, QStringList{"Hide"});
  EXPECT_FALSE(tip.isVisible());
  EXPECT_TRUE(tip.hiddenByOperator());
  // The tip must no longer hold a menu once it has been answered.
  EXPECT_EQ(tip.contextMenu(), nullptr);
  tip.onUpdateUnprocessedInfoNum(2, 2);
  EXPECT_FALSE(tip.isVisible());
  EXPECT_EQ(tip.infoLabel()->text(), QStringLiteral("2"));
}

TEST_F(CDesktopInfoTipWidgetTest, ClosingTheContextMenuKeepsTheTip)
{
  CDesktopInfoTipWidget tip;
  tip.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tip));
  // The empty choice closes the menu without triggering Hide, so the tip stays visible and is not
  // marked as hidden by the operator.
  answerMenu([&] { QTest::mousePress(&tip, Qt::RightButton, {}, QPoint(20, 20)); }, QString());
  EXPECT_TRUE(tip.isVisible());
  EXPECT_FALSE(tip.hiddenByOperator());
}

TEST_F(CDesktopInfoTipWidgetTest, TheMaskRoundsTheCornersWithARadiusOfTwentySeven)
{
  CDesktopInfoTipWidget tip;
  tip.resize(141, tip.height());
  tip.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tip));
  const QRegion mask = tip.mask();
  ASSERT_FALSE(mask.isEmpty());
  // With radius 27 the corner's circle has its centre near (27, 27). The point (1, 1) is about 37
  // pixels from it and (5, 5) about 31, so both are cut off. The second is the stricter check:
  // with a radius of 17 or less it would lie inside the mask.
  EXPECT_FALSE(mask.contains(QPoint(1, 1)));
  EXPECT_FALSE(mask.contains(QPoint(tip.width() - 2, tip.height() - 2)));
  EXPECT_TRUE(mask.contains(QPoint(tip.width() / 2, tip.height() / 2)));
  // The middle of the top edge lies on the straight part between two corners, so the mask must
  // reach the first row there.
  EXPECT_TRUE(mask.contains(QPoint(tip.width() / 2, 0)));
  // A point 5 pixels in on both axes lies outside a corner curve of radius 27.
  EXPECT_FALSE(mask.contains(QPoint(5, 5)));
}

TEST_F(CDesktopInfoTipWidgetTest, WithoutTheSkinsAnimationTheNumberStillWorks)
{
  setSettingTheme(QStringLiteral("nosuchskin"));
  // SetUp has already loaded a working skin, so the skin is loaded again under the unknown theme,
  // before the tip is made.
  loadSkin();
  CDesktopInfoTipWidget tip;
  EXPECT_FALSE(tip.movie()->isValid());
  EXPECT_FALSE(tip.movieLabel()->pixmap().isNull()) << "a still picture stands in";
  // With no frame to measure, the height is the class's start height.
  EXPECT_EQ(tip.height(), CDesktopInfoTipWidget::kStartHeight);
  tip.onUpdateUnprocessedInfoNum(5, 5);
  EXPECT_EQ(tip.infoLabel()->text(), QStringLiteral("5"));
  EXPECT_EQ(numberColor(tip), QColor(Qt::red));
  // Going back to idle must work as well when there is no valid animation to stop.
  tip.onUpdateUnprocessedInfoNum(5, 0);
  EXPECT_EQ(tip.infoLabel()->text(), QStringLiteral("0"));
}

}  // namespace DesktopInfoTipWidgetTest
