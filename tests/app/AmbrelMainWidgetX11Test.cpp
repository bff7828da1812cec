// Main windows on an X server over the real core: a tab dragged out of its
// window opens a second window at the mouse, a tab dropped on its own bar
// stays, one dropped on another window's bar moves its page there, and a
// tray click brings a minimised window back to the front.
#include "AmbrelMainWidget.h"

#include "AppTestSupport.h"
#include "FuncWidgetManager.h"
#include "MainTab.h"
#include "MainTabBar.h"
#include "gateway/AlarmRecordHandle.h"
#include "gateway/AlarmSoundPlayer.h"
#include "gateway/AppSettings.h"
#include "gateway/AppVersionInfo.h"
#include "gateway/AutoCapture.h"
#include "gateway/GlobalData.h"
#include "gateway/GlobalLogic.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ModelManager.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDrag>
#include <QPointer>
#include <QStackedLayout>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace AmbrelMainWidgetX11TestFile {

// A window manager answers requests such as activating or minimising later, as events, so these
// states are waited for and not read straight after the call. The time is an upper limit.
bool waitFor(const std::function<bool()>& condition, int ms = 20000)
{
  return CAppTest::runEventsUntil(condition, ms);
}

class CAmbrelMainWidgetX11Test : public CAppTest {
protected:
  void SetUp() override
  {
    CAppTest::SetUp();
    linkBuildSkins();
    loadSkin();
    // The drag test expects its second window at exactly this size. makeWindow gives its own
    // windows 1200 by 500, so the two can't be mistaken for each other.
    setSettingWindowSize(QSize(900, 500));
    setSettingMinimumSize(QSize(800, 400));
    FancyMessageBox::instance();
    CModelManager::instance();
    // A refused login fails here, and then the test body is skipped while TearDown still runs.
    ASSERT_EQ(CGlobalLogic::instance()->userLogin(QStringLiteral("admin"), QStringLiteral("admin"), 0, QString()), 1);
  }

  void TearDown() override
  {
    // The windows go first, while the singletons released below still exist. Deferred deletes are
    // then sent by hand, because no event loop runs here to deliver them.
    m_windows.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CFuncWidgetManager::release();
    CAutoCapture::release();
    CGlobalLogic::release();
    CAlarmRecordHandle::release();
    CAlarmSoundPlayer::release();
    CGlobalData::release();
    CAppVersionInfo::release();
    CModelManager::release();
    CAppTest::TearDown();
  }

  // The fixture keeps ownership, so the returned pointer holds until TearDown. A window placed at
  // y 0 covers the rows 0 to 499, which the tests rely on when they pick drop points.
  CAmbrelMainWidget* makeWindow(const QPoint& at)
  {
    m_windows.push_back(std::make_unique<CAmbrelMainWidget>(nullptr, Qt::FramelessWindowHint));
    CAmbrelMainWidget* window = m_windows.back().get();
    window->setGeometry(QRect(at, QSize(1200, 500)));
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    return window;
  }

  // Presses the tab, moves past the start distance and lets go at a screen
  // position. The drag runs its own event loop; a timer moves the mouse on
  // once the drag has begun.
  bool dragTo(CMainTab* tab, const QPoint& screenPos)
  {
    QToolButton* button = tab->tabButton();
    const QPoint start = button->rect().center();
    QTest::mousePress(button, Qt::LeftButton, {}, start);
    // A drop can delete the tab, so it is looked at through a guard that turns null by itself.
    QPointer<CMainTab> guard(tab);
    bool ran = false;
    int step = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
      // Ticks before the drag exists are skipped without counting as steps.
      if (!guard || !guard->findChild<QDrag*>())
        return;
      ran = true;
      // The drag follows the program's mouse events by their screen positions.
      QWidget* any = m_windows.front().get();
      // Events are sent to the first window whatever lies under the mouse. The local position is
      // chosen so that it maps back to screenPos, and it may well lie outside that window.
      const QPoint local = any->mapFromGlobal(screenPos);
      // Steps 0, 1 and 2 move to 2, 1 and 0 pixels right of the target, so each move differs from
      // the last. Step 3 lets go.
      if (step < 3) {
        QTest::mouseMove(any, local + QPoint(2 - step, 0));
      } else {
        // The window that opens for a tab let go here asks the pointer.
        QCursor::setPos(screenPos);
        QTest::mouseRelease(any, Qt::LeftButton, {}, local);
      }
      ++step;
    });
    // The timer must run before the move below, which does not return until the drag it starts has
    // ended.
    driver.start(50);
    QTest::mouseMove(button, start + QPoint(3 * QApplication::startDragDistance(), 0));
    driver.stop();
    // Without a drag the button is still held down, so it is let go here and the caller sees
    // false.
    if (guard && guard->tabButton()->isDown())
      QTest::mouseRelease(guard->tabButton(), Qt::LeftButton, {}, start);
    QCoreApplication::processEvents();
    return ran;
  }

  // Gives a screen position, as dragTo wants it, counted from the bar's right end: a bar 1200 wide
  // gives x 800.
  static QPoint onBar(CAmbrelMainWidget* window)
  {
    return window->tabBar()->mapToGlobal(QPoint(window->tabBar()->width() - 400, 35));
  }

  // The ids are compared as lists, so the order of the tabs counts as well as their presence.
  static QList<int> tabIds(CAmbrelMainWidget* window)
  {
    QList<int> ids;
    for (CMainTab* tab : window->tabBar()->shownTabs())
      ids << tab->tabInfo().functionId;
    return ids;
  }

  // dragTo sends its events through the front entry, so a window must have been made before it is
  // called.
  std::vector<std::unique_ptr<CAmbrelMainWidget>> m_windows;
};

TEST_F(CAmbrelMainWidgetX11Test, PlaybackDraggedOutOpensInASecondWindowAtTheMouseAndComesBack)
{
  CAmbrelMainWidget* first = makeWindow(QPoint(0, 0));
  first->onSelectedFuction(FuncPlayback);
  // Kept to show that the same page widget travels between windows and is not built anew.
  QWidget* playback = first->pageStack()->currentWidget();
  ASSERT_EQ(first->currentFunction(), FuncPlayback);
  // Row 650 lies below the first window, which ends at 499, so the tab is let go over no window of
  // the program.
  const QPoint desktop(1000, 650);
  ASSERT_TRUE(dragTo(first->tabBar()->tab(FuncPlayback), desktop)) << "the move did not start a drag";

  ASSERT_EQ(first->secondaryWindows().size(), 1);
  CAmbrelMainWidget* second = first->secondaryWindows().first();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
  EXPECT_EQ(second->geometry().topLeft(), desktop);
  EXPECT_EQ(second->size(), QSize(900, 500));
  EXPECT_EQ(second->currentFunction(), FuncPlayback);
  EXPECT_EQ(second->pageStack()->currentWidget(), playback);
  EXPECT_TRUE(playback->isVisible());
  EXPECT_EQ(tabIds(second), QList<int>({0, 7}));
  EXPECT_EQ(tabIds(first), QList<int>({0}));

  // Choosing the function in the first window fetches the page back from the second one.
  first->onSelectedFuction(FuncPlayback);
  EXPECT_EQ(first->pageStack()->currentWidget(), playback);
  EXPECT_EQ(tabIds(first), QList<int>({0, 7}));
  EXPECT_EQ(tabIds(second), QList<int>({0}));
}

TEST_F(CAmbrelMainWidgetX11Test, ADropOnItsOwnBarChangesNothingAndOnAnotherBarMovesThePage)
{
  CAmbrelMainWidget* first = makeWindow(QPoint(0, 0));
  // Starts at row 600, clear of the first window, so each bar can be hit without the other in the
  // way.
  CAmbrelMainWidget* other = makeWindow(QPoint(0, 600));
  first->onSelectedFuction(FuncLog);
  first->onSelectedFuction(FuncPlayback);
  QWidget* playback = first->pageStack()->currentWidget();

  ASSERT_TRUE(dragTo(first->tabBar()->tab(FuncPlayback), onBar(first)));
  // The log, 9, was opened before playback, 7, yet stands after it: the tabs do not follow the
  // order of opening.
  EXPECT_EQ(tabIds(first), QList<int>({0, 7, 9}));
  EXPECT_EQ(first->currentFunction(), FuncPlayback);
  EXPECT_TRUE(first->secondaryWindows().isEmpty());
  EXPECT_EQ(tabIds(other), QList<int>({0}));

  QPointer<CMainTab> tab = first->tabBar()->tab(FuncPlayback);
  ASSERT_TRUE(dragTo(tab, onBar(other)));
  EXPECT_EQ(tabIds(other), QList<int>({0, 7}));
  EXPECT_EQ(other->currentFunction(), FuncPlayback);
  EXPECT_EQ(other->pageStack()->currentWidget(), playback);
  EXPECT_EQ(other->tabBar()->buttonGroup()->checkedId(), FuncPlayback);
  EXPECT_EQ(tabIds(first), QList<int>({0, 9}));
  // With its current page gone the first window falls back to function 0, although the log tab is
  // still there.
  EXPECT_EQ(first->currentFunction(), 0);
  EXPECT_TRUE(first->secondaryWindows().isEmpty());
  EXPECT_TRUE(other->secondaryWindows().isEmpty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(tab.isNull()) << "the tab that left is deleted once its drag is over";
}

TEST_F(CAmbrelMainWidgetX11Test, ATrayClickRestoresAndActivatesTheWindow)
{
  CAmbrelMainWidget* window = makeWindow(QPoint(100, 100));
  CAmbrelMainWidget* other = makeWindow(QPoint(300, 300));
  // Another window is made active first, so the activation seen at the end must come from the tray
  // click.
  other->activateWindow();
  ASSERT_TRUE(waitFor([other] { return other->isActiveWindow(); }));
  window->showMinimized();
  ASSERT_TRUE(waitFor([window] { return window->isMinimized(); }));
  window->OnSystemTrayClicked(QSystemTrayIcon::Trigger);
  // Both states are awaited together, since they may arrive in separate events.
  EXPECT_TRUE(waitFor([window] { return !window->isMinimized() && window->isActiveWindow(); }));
}

}  // namespace AmbrelMainWidgetX11TestFile
