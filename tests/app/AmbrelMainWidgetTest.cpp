// The main window over the real core and the device emulator: its function
// table and home buttons per user, opening functions with and without the
// right, pages moving between windows (by the slots a drag ends in), the
// "Logout" record per close, the tray, the device configuration shortcut,
// the LAN search and the monitor pages kept for the preview file.
#include "GatewayTestSupport.h"

#include "AmbrelMainWidget.h"
#include "AmbrelStartup.h"
#include "DevEmuWorld.h"
#include "FuncWidgetManager.h"
#include "HomeWidget.h"
#include "MainTab.h"
#include "MainTabBar.h"
#include "common/UserFolder.h"
#include "deviceconfig/DeviceConfigWidget.h"
#include "gateway/AppSettings.h"
#include "gateway/AppVersionInfo.h"
#include "gateway/GlobalData.h"
#include "gateway/SqlLogManager.h"
#include "liveview/RealPlayWidget.h"
#include "management/SearchDeviceThread.h"
#include "widgets/ButtonPanel.h"
#include "widgets/DeviceTreeView.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ModelManager.h"
#include "widgets/Skin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QStackedLayout>
#include <QStandardItem>
#include <QTest>

#include <memory>

namespace AmbrelMainWidgetTestFile {

// The ids of a home panel's buttons, in the order they were added.
QList<int> buttonIds(CHomeWidget* home, int group)
{
  QList<int> ids;
  // A group without a panel gives an empty list instead of a crash.
  CButtonPanel* panel = home->panel(group);
  if (!panel)
    return ids;
  for (QAbstractButton* button : panel->buttonGroup()->buttons())
    ids << panel->buttonGroup()->id(button);
  return ids;
}

// Unlike buttonIds this needs the group's panel to exist; an unknown button id gives an empty
// text, which fails the comparison in the test.
QString buttonText(CHomeWidget* home, int group, int id)
{
  QAbstractButton* button = home->panel(group)->buttonGroup()->button(id);
  return button ? button->text() : QString();
}

// The function ids of the tab bar's tabs, Home first.
QList<int> tabIds(CAmbrelMainWidget* window)
{
  QList<int> ids;
  for (CMainTab* tab : window->tabBar()->shownTabs())
    ids << tab->tabInfo().functionId;
  // Tabs that did not fit on the bar are counted too, so the result does not depend on the
  // window's width. A newly opened function stands right after Home: opening 7 and then 9 gives
  // {0, 9, 7}.
  for (CMainTab* tab : window->tabBar()->overflowTabs())
    ids << tab->tabInfo().functionId;
  return ids;
}

// Owns the main windows a test makes and takes them down in a fixed order with the singletons they
// use. Page widgets belong to no single window: CFuncWidgetManager keeps one per function, and a
// window that opens a function takes its page over from the window that had it.
class CAmbrelMainWidgetTest : public CGatewayTest {
protected:
  void SetUp() override
  {
    CGatewayTest::SetUp();
    linkBuildSkins();
    loadSkin();
    CModelManager::instance();
    // The message box is shared by all tests, so a toast left by an earlier one is cleared before
    // a test reads the text.
    FancyMessageBox::instance()->setText(QString());
  }

  void TearDown() override
  {
    // The windows go before the page manager whose pages they show. No event loop runs in between,
    // so the deleteLater() calls left behind are delivered by hand before the manager is released.
    m_windows.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CFuncWidgetManager::release();
    CAppVersionInfo::release();
    CGatewayTest::TearDown();
    // Released last, so the models are still there while the gateway fixture shuts down.
    CModelManager::release();
  }

  // The fixture keeps ownership; the pointer is good until m_windows is cleared. The fixed size
  // gives each test the same room for tabs.
  CAmbrelMainWidget* makeWindow()
  {
    m_windows.push_back(std::make_unique<CAmbrelMainWidget>(nullptr, CAmbrelMainWidget::mainWindowFlags()));
    CAmbrelMainWidget* window = m_windows.back().get();
    window->resize(1400, 800);
    window->show();
    return window;
  }

  // Logs a user of the given rights in (a user of type 1, added by the
  // administrator).
  void loginRestrictedUser(int rights)
  {
    // The rights are a bit mask, one bit per right, as in 1 << RightPlayback. A failed ASSERT
    // leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as
    // well.
    ASSERT_GE(gateway()->addUser(QStringLiteral("watcher"), QStringLiteral("pw"), rights), 1);
    ASSERT_EQ(gateway()->userLogin(QStringLiteral("watcher"), QStringLiteral("pw"), 0, QString()), 1);
  }

  // The "Logout" records of the client log, as its query reads them back.
  static int logoutRecords()
  {
    CSqlLogManager* log = CSqlLogManager::instance();
    int rows = 0;
    // The connection ends with this local object, so the lambda cannot touch rows after the
    // function has returned.
    QObject receiver;
    QObject::connect(log, &CSqlLogManager::queryLogInfoResult, &receiver, [&rows](const Tarsk_LogInfo& record) {
      // A logout belongs to no device or channel, which the record shows by -1 in both.
      if (record.LogType == 0 && record.SubType == CAmbrelMainWidget::kLogoutSubType && record.DeviceId == -1 &&
          record.Channel == -1)
        ++rows;
    });
    // A day on either side keeps records written just now well inside the range.
    const QDateTime now = QDateTime::currentDateTime();
    log->queryLogInfo(100, now.addDays(-1), now.addDays(1), 0, CAmbrelMainWidget::kLogoutSubType,
                      CSqlLogManager::QueryNew);
    // Read straight after the query, so this counts on the records being delivered during the
    // call.
    return rows;
  }

  // Waits for the exact number. A count that has already gone past it never matches, and the wait
  // fails.
  static bool waitLogoutRecords(int expected)
  {
    // The writer thread stores what the close queued.
    return waitFor([expected] { return logoutRecords() == expected; });
  }

  // Held by pointer so that a window keeps its address when the vector grows; tests use the first
  // window after making the second.
  std::vector<std::unique_ptr<CAmbrelMainWidget>> m_windows;
};

TEST_F(CAmbrelMainWidgetTest, TheAdministratorsWindowHasEveryFunctionInItsOrder)
{
  // The setting has to be in place before makeWindow, as the new window's licence label is checked
  // against it.
  writeHomeFile(QStringLiteral("config.ini"), "[GUI]\nmainlicence=Licensed to the control room\n");
  resetSettingsForTest();
  CAmbrelMainWidget* window = makeWindow();
  EXPECT_EQ(window->objectName(), "MainWindow");
  ASSERT_NE(window->findChild<QFrame*>(QStringLiteral("MainTop")), nullptr);
  EXPECT_EQ(window->tabBar()->parentWidget(), window->findChild<QFrame*>(QStringLiteral("MainTop")));
  EXPECT_EQ(window->tabBar()->height(), CAmbrelMainWidget::kTabBarHeight);
  QLabel* licence = window->findChild<QLabel*>(QStringLiteral("Licence"));
  ASSERT_NE(licence, nullptr);
  // The three trailing spaces keep the right-aligned text off the window's edge.
  EXPECT_EQ(licence->text(), "Licensed to the control room   ");
  EXPECT_TRUE(licence->alignment() & Qt::AlignRight);

  // Id 1, the home panel's Monitor button, has no entry of its own. It stands for the monitor
  // pages, whose ids begin at 2, so id 3 is the second page, "Monitor(2)".
  EXPECT_EQ(window->functionIds(), QList<int>({0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 36, 37, 38}));
  EXPECT_EQ(window->functionInfo(3).name, "Monitor(2)");
  EXPECT_FALSE(window->functionInfo(0).closable);
  EXPECT_TRUE(window->functionInfo(38).closable);
  EXPECT_EQ(window->functionInfo(0).page, window->homeWidget());
  EXPECT_EQ(window->functionInfo(7).page, nullptr) << "pages are made when first opened";

  CHomeWidget* home = window->homeWidget();
  // The lists follow the order in which the buttons were added, which is not the order of their
  // numbers.
  EXPECT_EQ(buttonIds(home, CHomeWidget::GeneralFunctions), QList<int>({1, 6, 7, 8, 9, 12}));
  EXPECT_EQ(buttonIds(home, CHomeWidget::ConfigManager), QList<int>({13, 14, 10, 15, 11}));
  EXPECT_EQ(buttonIds(home, CHomeWidget::Extensions), QList<int>({16, 37, 36, 38}));
  EXPECT_EQ(buttonText(home, CHomeWidget::GeneralFunctions, 6), "Device Manager");
  EXPECT_EQ(buttonText(home, CHomeWidget::ConfigManager, 15), "User Manager");

  EXPECT_EQ(tabIds(window), QList<int>({0}));
  EXPECT_EQ(window->pageStack()->count(), 1);
  EXPECT_EQ(window->pageStack()->currentWidget(), home);
  EXPECT_EQ(window->currentFunction(), 0);
}

// At the smallest window, the size the program first opens with, each home
// group still holds its buttons above its tip line.
TEST_F(CAmbrelMainWidgetTest, TheHomeGroupsFitTheirButtonsAtTheSmallestWindow)
{
  CAmbrelMainWidget* window = makeWindow();
  // As the start-up sets it: the window may be as small as this, whatever
  // its pages' layouts would ask.
  window->setMinimumSize(settingMinimumSize());
  window->resize(settingMinimumSize());
  // Geometry is only worth reading once the window is exposed and the posted layout requests have
  // been handled.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  // Stops here if something forced another size, as the checks below would then say nothing about
  // the smallest window.
  ASSERT_EQ(window->size(), settingMinimumSize());
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  CHomeWidget* home = window->homeWidget();
  for (int group : {CHomeWidget::GeneralFunctions, CHomeWidget::ConfigManager, CHomeWidget::Extensions}) {
    SCOPED_TRACE(group);
    CButtonPanel* panel = home->panel(group);
    const QRect tip = panel->tipLine()->geometry();
    for (QAbstractButton* button : panel->buttonGroup()->buttons()) {
      // A hidden button takes no part in the layout, so its rectangle tells nothing.
      if (!button->isVisible())
        continue;
      // QRect::bottom() is top + height - 1: a button at 0 with a height of 40 has its bottom at
      // 39.
      EXPECT_LE(button->geometry().bottom(), tip.top())
          << button->accessibleName().toStdString() << " reaches into the tip line";
      EXPECT_GE(button->geometry().top(), 0) << button->accessibleName().toStdString();
    }
  }
}

TEST_F(CAmbrelMainWidgetTest, OpeningAnOpenFunctionOnlyMakesItCurrent)
{
  CAmbrelMainWidget* window = makeWindow();
  window->onSelectedFuction(FuncPlayback);
  QWidget* playback = window->pageStack()->currentWidget();
  ASSERT_NE(playback, nullptr);
  // existingWidget only looks a page up and does not make one, so this shows that the stack holds
  // the manager's own page.
  EXPECT_EQ(playback, CFuncWidgetManager::instance()->existingWidget(FuncPlayback));
  window->onSelectedFuction(FuncLog);
  EXPECT_EQ(window->currentFunction(), FuncLog);
  const int pages = window->pageStack()->count();

  window->onSelectedFuction(FuncPlayback);
  // Log was opened last and so stands nearest to Home; going back to Playback does not move its
  // tab.
  EXPECT_EQ(tabIds(window), QList<int>({0, 9, 7}));
  EXPECT_EQ(window->pageStack()->count(), pages);
  EXPECT_EQ(window->pageStack()->currentWidget(), playback);
  EXPECT_EQ(window->tabBar()->buttonGroup()->checkedId(), FuncPlayback);
  EXPECT_EQ(FancyMessageBox::instance()->text(), QString());
}

TEST_F(CAmbrelMainWidgetTest, IdsWithoutAnEntryOrAPageChangeOnlyWhatTheyMay)
{
  CAmbrelMainWidget* window = makeWindow();
  // FuncMonitor is the home button's id, not a page's, and 18, -1 and 99 are not in the function
  // table. None of the ids may open a tab or leave Home.
  for (int id : {int(FuncMonitor), int(FuncMyCloud), int(FuncDesktopTip), 18, -1, 99}) {
    SCOPED_TRACE(id);
    window->onSelectedFuction(id);
    EXPECT_EQ(tabIds(window), QList<int>({0}));
    EXPECT_EQ(window->currentFunction(), 0);
  }
}

TEST_F(CAmbrelMainWidgetTest, ARestrictedUserIsRefusedWhatTheRightsDoNotHold)
{
  // Only these two rights are set, so Playback and Device Manager are refused below.
  ASSERT_NO_FATAL_FAILURE(loginRestrictedUser(1 << RightMonitorProj | 1 << RightClientLog));
  CAmbrelMainWidget* window = makeWindow();
  EXPECT_FALSE(window->hasFunction(FuncUserManager));
  // Id 15, User Manager, is missing from the panel as well as from the function table.
  EXPECT_EQ(buttonIds(window->homeWidget(), CHomeWidget::ConfigManager), QList<int>({13, 14, 10, 11}));
  EXPECT_TRUE(window->hasFunction(FuncBackup)) << "a local account";

  // There are two kinds of refusal: a function in the table whose right is missing shows the
  // toast, while one without an entry does nothing at all. The cases run in order on one window,
  // so each list of tabs builds on the one before: {0, 9}, then {0, 11, 9}, then {0, 2, 11, 9}.
  const struct {
    int function;
    const char* toast;
    QList<int> tabs;
  } cases[] = {
      {FuncPlayback, "No Power!", {0}},
      {FuncDeviceManager, "No Power!", {0}},
      {FuncUserManager, "", {0}},
      {FuncLog, "", {0, 9}},
      {FuncSystemConfig, "", {0, 11, 9}},
      {FuncMonitorPage1, "", {0, 2, 11, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function);
    // Cleared for each case, or the toast of the case before would be read again.
    FancyMessageBox::instance()->setText(QString());
    const int current = window->currentFunction();
    window->onSelectedFuction(c.function);
    EXPECT_EQ(FancyMessageBox::instance()->text(), QString::fromLatin1(c.toast));
    EXPECT_EQ(tabIds(window), c.tabs);
    // The two refused kinds must leave the current function alone; the others must have become
    // current.
    if (*c.toast || c.function == FuncUserManager)
      EXPECT_EQ(window->currentFunction(), current) << "nothing else changes";
    else
      EXPECT_EQ(window->currentFunction(), c.function);
  }
}

TEST_F(CAmbrelMainWidgetTest, ACloudAccountHasNoBackup)
{
  // The third argument selects the kind of account: 1 here for a cloud account, 0 in
  // loginRestrictedUser for a local one.
  ASSERT_EQ(gateway()->userLogin(QStringLiteral("demo"), QStringLiteral("demo"), 1, QStringLiteral("127.0.0.1")), 1);
  CAmbrelMainWidget* window = makeWindow();
  EXPECT_FALSE(window->hasFunction(FuncBackup));
  EXPECT_EQ(buttonIds(window->homeWidget(), CHomeWidget::Extensions), QList<int>({16, 37, 38}));
  EXPECT_FALSE(window->hasFunction(FuncUserManager)) << "cloud accounts are not the built-in administrator";
  // Backup has no entry for this user, so asking for it changes nothing, just as with an unknown
  // id.
  window->onSelectedFuction(FuncBackup);
  EXPECT_EQ(tabIds(window), QList<int>({0}));
  window->onSelectedFuction(FuncPlayback);
  EXPECT_EQ(window->currentFunction(), FuncPlayback) << "cloud accounts hold every right";
}

// What a tab let go outside every tab bar does: it closes on its bar, then
// the window opens the function in a window of its own at the mouse.
TEST_F(CAmbrelMainWidgetTest, ATabDraggedOutOpensASecondWindowThatGivesThePageBack)
{
  // Both sizes differ from makeWindow's 1400 x 800, so the second window's geometry can only match
  // if it was taken from the settings.
  setSettingWindowSize(QSize(1100, 700));
  setSettingMinimumSize(QSize(900, 600));
  CAmbrelMainWidget* first = makeWindow();
  first->onSelectedFuction(FuncPlayback);
  QWidget* playback = CFuncWidgetManager::instance()->existingWidget(FuncPlayback);
  ASSERT_NE(playback, nullptr);
  QCursor::setPos(QPoint(240, 130));
  // Read back rather than assumed, since the platform decides where the cursor really ends up.
  const QPoint mouse = QCursor::pos();

  CMainTab* tab = first->tabBar()->tab(FuncPlayback);
  ASSERT_NE(tab, nullptr);
  // A copy, taken while the tab is still on its bar; the drop needs it after the close.
  const sTabInfo info = tab->tabInfo();
  emit tab->closed(tab->tabButton());
  emit tab->dropWidget(info, 0);

  ASSERT_EQ(first->secondaryWindows().size(), 1);
  CAmbrelMainWidget* second = first->secondaryWindows().first();
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(second->geometry(), QRect(mouse, QSize(1100, 700)));
  EXPECT_EQ(second->minimumSize(), QSize(900, 600));
  EXPECT_EQ(second->windowTitle(), QCoreApplication::applicationName());
  EXPECT_EQ(second->pageStack()->currentWidget(), playback);
  EXPECT_EQ(second->currentFunction(), FuncPlayback);
  // The new window has a Home tab of its own beside the page it was opened for.
  EXPECT_EQ(tabIds(second), QList<int>({0, 7}));
  EXPECT_EQ(tabIds(first), QList<int>({0}));
  EXPECT_EQ(first->currentFunction(), 0);
  // The page has moved, not been copied: it is gone from the first window's stack.
  EXPECT_EQ(first->pageStack()->indexOf(playback), -1);

  // Opening the function where it came from fetches the same page back, and the second window
  // loses the tab.
  first->onSelectedFuction(FuncPlayback);
  EXPECT_EQ(first->pageStack()->currentWidget(), playback);
  EXPECT_EQ(tabIds(first), QList<int>({0, 7}));
  EXPECT_EQ(tabIds(second), QList<int>({0}));
  EXPECT_EQ(second->currentFunction(), 0) << "the second window shows its home page again";
}

TEST_F(CAmbrelMainWidgetTest, ThePagesThatLeaveAreFoundAfterTheStackRenumbers)
{
  CAmbrelMainWidget* first = makeWindow();
  CAmbrelMainWidget* second = makeWindow();
  for (int id : {FuncPlayback, FuncLog, FuncDeviceManager, FuncAlarmInfo})
    first->onSelectedFuction(id);
  // The reverse of the opening order, as each new tab goes in right after Home.
  ASSERT_EQ(tabIds(first), QList<int>({0, 12, 6, 9, 7}));
  // Each page taken leaves a gap that moves the pages after it up by one.
  const struct {
    int taken;
    QList<int> firstTabs;
  } steps[] = {
      {FuncPlayback, {0, 12, 6, 9}},
      {FuncAlarmInfo, {0, 6, 9}},
      {FuncLog, {0, 6}},
  };
  // The steps build on each other and take pages from different places, so a window that
  // remembered old stack positions would drop the wrong tab.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.taken);
    second->onSelectedFuction(step.taken);
    EXPECT_EQ(tabIds(first), step.firstTabs);
    EXPECT_EQ(second->currentFunction(), step.taken);
  }
  // Alarm Info was opened last and so was the current page; when the second step took it, the
  // first window fell back to Home.
  EXPECT_EQ(first->currentFunction(), 0);
  first->onSelectedFuction(FuncDeviceManager);
  EXPECT_EQ(first->currentFunction(), FuncDeviceManager) << "the page that stayed is still known";
}

TEST_F(CAmbrelMainWidgetTest, AMonitorPageAsksOnlyTheWindowThatShowsIt)
{
  CAmbrelMainWidget* first = makeWindow();
  CAmbrelMainWidget* second = makeWindow();
  first->onSelectedFuction(FuncMonitorPage1);
  // Opened twice on purpose: the page's request below must be served the same as after a single
  // opening.
  first->onSelectedFuction(FuncMonitorPage1);
  auto* monitor = qobject_cast<CRealPlayWidget*>(first->pageStack()->currentWidget());
  ASSERT_NE(monitor, nullptr);
  // The page does not open functions itself; it emits this signal and the window showing it does
  // the work.
  emit monitor->emitGotoFunctionWidget(FuncLog);
  EXPECT_EQ(tabIds(first), QList<int>({0, 9, 2}));
  EXPECT_EQ(first->currentFunction(), FuncLog);

  // This moves the page to the second window, which must now be the one to answer.
  second->onSelectedFuction(FuncMonitorPage1);
  ASSERT_EQ(second->currentFunction(), FuncMonitorPage1);
  emit monitor->emitGotoFunctionWidget(FuncRecordSettings);
  EXPECT_EQ(tabIds(second), QList<int>({0, 8, 2}));
  // Without 2, whose page has moved, and without 8, which a first window still listening would
  // have opened.
  EXPECT_EQ(tabIds(first), QList<int>({0, 9}));
}

TEST_F(CAmbrelMainWidgetTest, EveryCloseWritesOneLogoutRecord)
{
  // The log may already hold records, so the test counts from here.
  const int before = logoutRecords();
  CAmbrelMainWidget* first = makeWindow();
  first->onSelectedFuction(FuncPlayback);
  CMainTab* tab = first->tabBar()->tab(FuncPlayback);
  const sTabInfo info = tab->tabInfo();
  emit tab->closed(tab->tabButton());
  // The slot is called directly here, where the drag test emits the tab's signal.
  first->onDropWidget(info, 0);
  ASSERT_EQ(first->secondaryWindows().size(), 1);
  CAmbrelMainWidget* second = first->secondaryWindows().first();

  // One window closes through its tab bar and the other through close(); each way must write
  // exactly one record.
  second->tabBar()->onClose();
  EXPECT_FALSE(second->isVisible());
  EXPECT_TRUE(waitLogoutRecords(before + 1));
  first->close();
  EXPECT_TRUE(waitLogoutRecords(before + 2));
  // waitLogoutRecords returns at the first match, so a surplus record could still be on its way.
  // The pause gives it time to show in the last count.
  settle(300);
  EXPECT_EQ(logoutRecords(), before + 2);
}

TEST_F(CAmbrelMainWidgetTest, ATrayClickBringsTheWindowBack)
{
  CAmbrelMainWidget* window = makeWindow();
  const struct {
    QSystemTrayIcon::ActivationReason reason;
    bool restores;
  } cases[] = {
      {QSystemTrayIcon::Trigger, true},
      {QSystemTrayIcon::DoubleClick, true},
      {QSystemTrayIcon::Context, false},
      {QSystemTrayIcon::MiddleClick, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    // Minimised afresh for each case, because the reasons that restore the window undo it.
    window->showMinimized();
    ASSERT_TRUE(window->isMinimized());
    window->OnSystemTrayClicked(c.reason);
    EXPECT_EQ(!window->isMinimized(), c.restores);
  }
}

// A close through the tray's Quit reaches the windows without their tab
// bars; the monitor pages open at that moment still reach the preview file.
TEST_F(CAmbrelMainWidgetTest, TheOpenMonitorPagesReachThePreviewFileHoweverTheWindowCloses)
{
  const struct {
    const char* how;
    std::function<void(CAmbrelMainWidget*)> close;
  } cases[] = {
      {"the tray's Quit", [](CAmbrelMainWidget* window) { window->onCommand(0); }},
      {"the close button", [](CAmbrelMainWidget* window) { window->tabBar()->onClose(); }},
  };
  const QString folder = CUserFolder::Path(QStringLiteral("admin"), CUserFolder::LocalAccount);
  ASSERT_FALSE(folder.isEmpty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // The same order as in TearDown: windows first, then the pages, so that the second case starts
    // with new ones.
    m_windows.clear();
    CFuncWidgetManager::release();
    // These flags live in a singleton and outlast the windows; left set, the first case's result
    // would pass for the second's.
    for (int index = 0; index < CGlobalData::kMonitorPages; ++index)
      CGlobalData::instance()->setMonitorPageOpen(index, false);
    CAmbrelMainWidget* window = makeWindow();
    // Each press of the Monitor button opens one more page: the first press page 1, the second
    // page 2.
    window->homeWidget()->onFuctionSelected(FuncMonitor);
    window->homeWidget()->onFuctionSelected(FuncMonitor);
    // Puts another page in front, so that the close has to record the open monitor pages and not
    // just the current one.
    window->onSelectedFuction(FuncPlayback);
    auto* second = qobject_cast<CRealPlayWidget*>(CFuncWidgetManager::instance()->existingWidget(FuncMonitorPage2));
    ASSERT_NE(second, nullptr);
    second->setWindowMode(9);

    c.close(window);
    EXPECT_FALSE(window->isVisible());
    // Counted from 0 here: indexes 0 and 1 are the two opened pages, and index 2 was never opened.
    EXPECT_TRUE(CGlobalData::instance()->monitorPageOpen(0));
    EXPECT_TRUE(CGlobalData::instance()->monitorPageOpen(1));
    EXPECT_FALSE(CGlobalData::instance()->monitorPageOpen(2));
    EXPECT_EQ(CGlobalData::instance()->monitorPageWndCount(1), 9);

    ASSERT_EQ(CGlobalData::writePreviewXml(folder), XmlFileOk);
    QFile file(folder + QStringLiteral("/preview.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    EXPECT_TRUE(xml.contains("PageNo=\"0\"")) << xml.constData();
    // Index 1 is the second page, saved with the 9 windows it was given above.
    EXPECT_TRUE(xml.contains("PageNo=\"1\" WndCount=\"9\"")) << xml.constData();
    EXPECT_FALSE(xml.contains("PageNo=\"2\"")) << xml.constData();
  }
}

TEST_F(CAmbrelMainWidgetTest, TheGatewaysConfigOpensTheDeviceWithItsConfiguration)
{
  const int camera = addEmulatedDevice(kCamera);
  ASSERT_GT(camera, 0);
  gateway()->loadDevices();
  // The device reaches the tree model some time after the load, and the configuration page can
  // only select an item that is there.
  ASSERT_TRUE(waitFor([camera] { return CModelManager::instance()->findItem(0, camera) != nullptr; }));
  CAmbrelMainWidget* window = makeWindow();
  emit gateway()->config(camera);
  ASSERT_EQ(window->currentFunction(), FuncDeviceConfig);
  auto* page = qobject_cast<CDeviceConfigWidget*>(window->pageStack()->currentWidget());
  ASSERT_NE(page, nullptr);
  CDeviceTreeView* tree = page->findChild<CDeviceTreeView*>();
  ASSERT_NE(tree, nullptr);
  // The page must come up with this camera chosen in its tree, not merely open.
  EXPECT_EQ(tree->currentIndex(), CModelManager::instance()->findItem(0, camera)->index());
}

// The core gives the maker's own search half of the time.
int makerSearches()
{
  int searches = 0;
  // The list keeps growing over the test, so callers compare the count with an earlier one. Calls
  // for other vendors are passed over, and the wait of each counted call is checked on the way.
  for (const SDevEmuLanSearchCall& call : CDevEmuWorld::Instance().LanSearches()) {
    if (call.vendor != QLatin1String("maker"))
      continue;
    ++searches;
    EXPECT_EQ(call.waitMs, CAmbrelMainWidget::kLanSearchMs / 2);
  }
  return searches;
}

TEST_F(CAmbrelMainWidgetTest, AWindowSearchesTheNetworkForFourSecondsUnlessASearchRuns)
{
  CAmbrelMainWidget* first = makeWindow();
  ASSERT_NE(first->lanSearch(), nullptr);
  EXPECT_EQ(first->lanSearch()->timeout(), CAmbrelMainWidget::kLanSearchMs);
  // The search may be over by the time it is looked at, so either state proves that it was
  // started.
  ASSERT_TRUE(first->lanSearch()->isRunning() || first->lanSearch()->isFinished());
  // Whether the first search still runs depends on timing. The test notes it and expects the
  // matching outcome instead of forcing one.
  const bool firstStillRuns = first->lanSearch()->isRunning();
  CAmbrelMainWidget* early = makeWindow();
  if (firstStillRuns) {
    EXPECT_FALSE(early->lanSearch()->isRunning());
    // A QThread that was never started is neither running nor finished.
    EXPECT_FALSE(early->lanSearch()->isFinished()) << "not started beside the running search";
  }
  // The second window's search is asked only not to be running, which holds for one that ended and
  // for one that never began.
  ASSERT_TRUE(waitFor([&] { return first->lanSearch()->isFinished() && !early->lanSearch()->isRunning(); }));
  const int searches = makerSearches();
  // One search if the second window held back, two if the first had already ended and both made
  // their own.
  EXPECT_EQ(searches, firstStillRuns ? 1 : 2);

  // No search runs any more, so this window has to start one itself.
  CAmbrelMainWidget* later = makeWindow();
  ASSERT_TRUE(waitFor([&] { return later->lanSearch()->isFinished(); }));
  EXPECT_EQ(makerSearches(), searches + 1);
}

TEST_F(CAmbrelMainWidgetTest, TheTourAtStartUpRunsOnTheFirstMonitorPageWhenItOpens)
{
  CAmbrelMainWidget* window = makeWindow();
  startTourOnMonitor(window);
  EXPECT_EQ(window->currentFunction(), FuncMonitorPage1);
  // The test has set up no tours, so this toast is the sign that the toggle was reached.
  EXPECT_EQ(FancyMessageBox::instance()->text(), "No tour projects") << "the tour toggle ran";

  // The first user's window and pages are dropped before the login, so that the next ones are made
  // under the new user's rights.
  m_windows.clear();
  CFuncWidgetManager::release();
  // Playback is the only right given, so the monitor page is refused.
  ASSERT_NO_FATAL_FAILURE(loginRestrictedUser(1 << RightPlayback));
  FancyMessageBox::instance()->setText(QString());
  window = makeWindow();
  startTourOnMonitor(window);
  EXPECT_EQ(FancyMessageBox::instance()->text(), "No Power!");
  EXPECT_EQ(window->currentFunction(), 0);
  // The refusal comes before the page is made, so the manager holds none.
  EXPECT_EQ(CFuncWidgetManager::instance()->existingWidget(FuncMonitorPage1), nullptr);
}

}  // namespace AmbrelMainWidgetTestFile
