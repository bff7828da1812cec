// The main window's tab bar offscreen: which tabs fit a bar of 1,000 pixels
// and which wait in the overflow menu as functions open and close and the
// bar is resized, the drag rules of the tabs, the skin menu and closing the
// window with monitor pages open.
#include "MainTabBar.h"

#include "AboutDialog.h"
#include "AppTestSupport.h"
#include "FuncWidgetManager.h"
#include "MainTab.h"
#include "gateway/AppSettings.h"
#include "gateway/AppVersionInfo.h"
#include "gateway/GlobalData.h"
#include "gateway/GlobalLogic.h"
#include "liveview/RealPlayWidget.h"
#include "widgets/MessageBox.h"
#include "widgets/Skin.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace MainTabBarTestFile {

// The bar sits in a host window of 1,000 by 70 pixels that is shown, so isVisible() on tabs and
// buttons means something. A test opens functions with open(), acts on the bar and compares the
// shown tabs, the hidden tabs and the checked id; m_selected records each selectedFunction signal.
// The table of steps takes the fixture itself as argument, which is why its members are public.
class MainTabBarTest : public CAppTest {
public:
  void SetUp() override
  {
    CAppTest::SetUp();
    linkBuildSkins();
    loadSkin();
    m_host = std::make_unique<QWidget>();
    // The host owns the bar. m_bar is a plain pointer that is valid until TearDown resets m_host.
    m_bar = new CMainTabBar(m_host.get());
    m_host->resize(1000, 70);
    // The host has no layout, so the bar is sized by hand. Tests that resize the host have to
    // resize the bar as well.
    m_bar->setGeometry(0, 0, 1000, 70);
    m_host->show();
    m_selected = std::make_unique<QSignalSpy>(m_bar, &CMainTabBar::selectedFunction);
  }

  void TearDown() override
  {
    // The spy goes before the bar it watches, and the host takes the bar with it.
    m_selected.reset();
    m_host.reset();
    // Removed tabs wait for a deferred delete, which does not run by itself without an event loop.
    // It is carried out here, before the singletons are released.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CFuncWidgetManager::release();
    CGlobalData::release();
    CAppVersionInfo::release();
    CGlobalLogic::release();
    CAppTest::TearDown();
  }

  // Id 0 is Home and the only one opened without a close button. No page is passed, so these tabs
  // do not touch the monitor pages.
  void open(int id, const QString& name)
  {
    m_bar->addTab(name, skinIcon(QStringLiteral("/buttons/Log.png")), id != 0, nullptr, id);
  }

  static QStringList names(const QList<CMainTab*>& tabs)
  {
    QStringList out;
    for (const CMainTab* tab : tabs)
      out << tab->tabInfo().name;
    return out;
  }

  // QButtonGroup gives -1 when no tab is checked.
  int currentId() const { return m_bar->buttonGroup()->checkedId(); }

  // Builds the menu afresh from the tabs hidden at this moment, so an entry should be used at
  // once. Null means that no hidden tab has this name.
  QAction* overflowEntry(const QString& name)
  {
    QMenu* menu = m_bar->buildOverflowMenu();
    for (QAction* action : menu->actions()) {
      if (action->text() == name)
        return action;
    }
    return nullptr;
  }

  std::unique_ptr<QWidget> m_host;
  CMainTabBar* m_bar = nullptr;
  std::unique_ptr<QSignalSpy> m_selected;
};

// One action and the whole state expected after it. The steps share one bar, so each starts from
// the state the one before left, and their order cannot be changed.
struct BarStep {
  const char* what;
  std::function<void(MainTabBarTest&)> act;
  QStringList shown;
  QStringList overflow;
  int current;
};

TEST_F(MainTabBarTest, TabsFillTheRoomAndTheRestWaitInTheOverflowMenu)
{
  // New tabs go in right of Home, and when room runs out the rightmost moves to the end of the
  // overflow list. Log pushes out Device Manager, then Alarm Info pushes out Playback. Calling
  // Device Manager back pushes out Record Settings, leaving Playback and Record Settings. At 1,200
  // pixels the last hidden returns first: Record Settings, then Playback. Going back to 1,000
  // hides them from the right, so the list has the same order as before.
  const BarStep steps[] = {
      {"Home alone", [](MainTabBarTest& t) { t.open(0, "Home"); }, {"Home"}, {}, 0},
      {"first function right of Home", [](MainTabBarTest& t) { t.open(6, "Device Manager"); },
       {"Home", "Device Manager"}, {}, 6},
      {"each new one lands right of Home", [](MainTabBarTest& t) { t.open(7, "Playback"); },
       {"Home", "Playback", "Device Manager"}, {}, 7},
      {"four tabs fit 1000 pixels", [](MainTabBarTest& t) { t.open(8, "Record Settings"); },
       {"Home", "Record Settings", "Playback", "Device Manager"}, {}, 8},
      {"a fifth hides the oldest", [](MainTabBarTest& t) { t.open(9, "Log"); },
       {"Home", "Log", "Record Settings", "Playback"}, {"Device Manager"}, 9},
      {"a resize at the same width changes nothing", [](MainTabBarTest& t) { t.m_bar->resize(1000, 71); },
       {"Home", "Log", "Record Settings", "Playback"}, {"Device Manager"}, 9},
      {"opening an open function only selects it", [](MainTabBarTest& t) { t.open(8, "Record Settings"); },
       {"Home", "Log", "Record Settings", "Playback"}, {"Device Manager"}, 8},
      {"the fifth function", [](MainTabBarTest& t) { t.open(12, "Alarm Info"); },
       {"Home", "Alarm Info", "Log", "Record Settings"}, {"Device Manager", "Playback"}, 12},
      {"an overflow entry comes back right of Home",
       [](MainTabBarTest& t) { t.overflowEntry("Device Manager")->trigger(); },
       {"Home", "Device Manager", "Alarm Info", "Log"}, {"Playback", "Record Settings"}, 6},
      {"widening brings the most recently hidden back first", [](MainTabBarTest& t) { t.m_bar->resize(1200, 70); },
       {"Home", "Device Manager", "Alarm Info", "Log", "Record Settings", "Playback"}, {}, 6},
      {"narrowing hides from the right", [](MainTabBarTest& t) { t.m_bar->resize(1000, 70); },
       {"Home", "Device Manager", "Alarm Info", "Log"}, {"Playback", "Record Settings"}, 6},
      {"closing a tab shows the last hidden one and selects Home",
       [](MainTabBarTest& t) { t.m_bar->tab(12)->closeButton()->click(); },
       {"Home", "Device Manager", "Log", "Record Settings"}, {"Playback"}, 0},
      {"closing the current tab too", [](MainTabBarTest& t) {
         // The step before ended on Home, so Device Manager is made current first. Closing it
         // brings Playback back and leaves the overflow empty.
         t.m_bar->setCurrentIndex(6);
         t.m_bar->tab(6)->closeButton()->click();
       },
       {"Home", "Log", "Record Settings", "Playback"}, {}, 0},
      {"with room to spare a closed tab gives its width back",
       [](MainTabBarTest& t) { t.m_bar->tab(9)->closeButton()->click(); }, {"Home", "Record Settings", "Playback"}, {},
       0},
  };
  for (const BarStep& step : steps) {
    SCOPED_TRACE(step.what);
    m_selected->clear();
    step.act(*this);
    EXPECT_EQ(names(m_bar->shownTabs()), step.shown);
    EXPECT_EQ(names(m_bar->overflowTabs()), step.overflow);
    EXPECT_EQ(currentId(), step.current);
    EXPECT_EQ(m_bar->overflowButton()->isVisible(), !step.overflow.isEmpty());
    // Only shown tabs take up width. Hiding or closing a tab must give back exactly one kTabWidth,
    // or later steps would miscount the room.
    EXPECT_EQ(m_bar->usedWidth(), int(step.shown.size()) * CMainTabBar::kTabWidth);
    // The lists alone are not enough: the widgets must really be shown or hidden to match them.
    for (CMainTab* tab : m_bar->shownTabs())
      EXPECT_TRUE(tab->isVisible()) << tab->tabInfo().name.toStdString();
    for (CMainTab* tab : m_bar->overflowTabs())
      EXPECT_FALSE(tab->isVisible()) << tab->tabInfo().name.toStdString();
  }
}

TEST_F(MainTabBarTest, ClosingAnyTabSelectsHomeAsTheOperatorWould)
{
  open(0, "Home");
  open(7, "Playback");
  open(9, "Log");
  // Opening a tab selects it and emits too, so those signals are dropped before the one that
  // counts.
  m_selected->clear();
  // Log was opened last and is current, so this closes a tab in the background. Home is selected
  // all the same, with a single signal.
  m_bar->tab(7)->closeButton()->click();
  ASSERT_EQ(m_selected->count(), 1);
  EXPECT_EQ(m_selected->at(0).at(0).toInt(), 0);
  EXPECT_FALSE(m_bar->hasTab(7));
  EXPECT_EQ(currentId(), 0);
}

TEST_F(MainTabBarTest, ARemovedTabIsDeletedOnlyAfterItsOwnHandlingReturned)
{
  open(0, "Home");
  open(7, "Playback");
  // QPointer turns null when the tab is deleted, which makes the moment of deletion visible.
  QPointer<CMainTab> tab = m_bar->tab(7);
  m_bar->removeTab(7, false);
  EXPECT_FALSE(m_bar->hasTab(7));
  ASSERT_FALSE(tab.isNull()) << "still alive for the signal it emits next";
  EXPECT_FALSE(tab->isVisible());
  // The tab leaves the button group at once, although the object lives on, so its id can no longer
  // be the checked one.
  EXPECT_FALSE(m_bar->buttonGroup()->buttons().contains(tab->tabButton()));
  // Stands in for the return to the event loop, where Qt carries out deferred deletes.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(tab.isNull());
}

TEST_F(MainTabBarTest, TheLastTabGoneSaysTheBarIsEmpty)
{
  // Needs a bar without Home, since Home would remain as a last tab.
  QSignalSpy empty(m_bar, &CMainTabBar::tabIsEmpty);
  open(7, "Playback");
  m_bar->removeTab(7, false);
  EXPECT_EQ(empty.count(), 1);
}

TEST_F(MainTabBarTest, TabsWithoutAnIdAreNumberedFromZero)
{
  EXPECT_EQ(m_bar->addTab("first"), 0);
  EXPECT_EQ(m_bar->addTab("second", QIcon(), true), 1);
  // A given id is used as it is and does not move the numbering: the next tab without one gets 2,
  // neither 3 nor 21.
  EXPECT_EQ(m_bar->addTab("named", QIcon(), true, nullptr, 20), 20);
  EXPECT_EQ(m_bar->addTab("third", QIcon(), true, nullptr), 2);
}

TEST_F(MainTabBarTest, HomeAndTabsThatAreNotCurrentCannotBeDragged)
{
  open(0, "Home");
  open(7, "Playback");
  open(9, "Log");
  CMainTab* home = m_bar->tab(0);
  EXPECT_FALSE(home->canDrag());
  EXPECT_TRUE(home->toolTip().isEmpty());
  // No mouse moves offscreen, so the enter and leave events are sent by hand to make the close
  // button come and go.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(home, &enter);
  EXPECT_FALSE(home->closeButton()->isVisible()) << "Home has no close button";

  // Log was opened last and is therefore current. Playback may be closed but not dragged until it
  // is selected.
  EXPECT_FALSE(m_bar->tab(7)->canDrag()) << "not the current tab";
  EXPECT_TRUE(m_bar->tab(9)->canDrag());
  EXPECT_EQ(m_bar->tab(9)->toolTip(), "Drag Out of the window");
  QApplication::sendEvent(m_bar->tab(9), &enter);
  EXPECT_TRUE(m_bar->tab(9)->closeButton()->isVisible());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(m_bar->tab(9), &leave);
  EXPECT_FALSE(m_bar->tab(9)->closeButton()->isVisible());
}

TEST_F(MainTabBarTest, TheTabCarriesItsFunctionAndNames)
{
  open(7, "Playback");
  CMainTab* tab = m_bar->tab(7);
  EXPECT_EQ(tab->objectName(), "MainTab");
  EXPECT_EQ(tab->tabButton()->objectName(), "MainTapButton");
  EXPECT_EQ(tab->closeButton()->objectName(), "TabCloseButton");
  EXPECT_EQ(tab->tabButton()->iconSize(), QSize(40, 40));
  EXPECT_EQ(tab->tabButton()->text(), "Playback");
  EXPECT_EQ(tab->tabInfo().functionId, 7);
  EXPECT_TRUE(tab->tabInfo().closable);
  tab->resize(110, 66);
  // The close button keeps to the right edge: 110 - 20 gives x = 90, and it sits one pixel above
  // the top.
  EXPECT_EQ(tab->closeButton()->pos(), QPoint(90, -1));
  EXPECT_EQ(tab->dragPicture().size(), QSize(50, 50)) << "without a page the icon stands for it";
}

TEST_F(MainTabBarTest, TheBarHoldsItsButtons)
{
  EXPECT_EQ(m_bar->objectName(), "MainTabBar");
  EXPECT_TRUE(m_bar->acceptDrops());
  EXPECT_EQ(m_bar->overflowButton()->objectName(), "BtnHidenTabs");
  EXPECT_EQ(m_bar->overflowButton()->size(), QSize(20, 40));
  EXPECT_EQ(m_bar->updateButton()->objectName(), "BtnUpdate");
  EXPECT_FALSE(m_bar->updateButton()->isVisible());
  EXPECT_EQ(m_bar->skinButton()->objectName(), "BtnSkin");
  EXPECT_TRUE(m_bar->skinButton()->isVisible()) << "Gui/showtheme is on unless the file says otherwise";
  EXPECT_EQ(m_bar->aboutButton(), nullptr) << "no version file in this program directory";
  // These buttons are told apart by tooltip for the eye and by accessible name for a screen
  // reader, so neither may be empty.
  for (QToolButton* button : {m_bar->overflowButton(), m_bar->updateButton(), m_bar->skinButton(),
                              m_bar->minimizeButton(), m_bar->maximizeButton(), m_bar->closeButton()}) {
    EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
    EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
  }
  EXPECT_EQ(m_bar->updateButton()->toolTip(), "Application of a new version is released, click to download");
  EXPECT_EQ(m_bar->skinButton()->toolTip(), "Change skin");
}

class MainTabBarSettingsTest : public CAppTest {
public:
  void TearDown() override
  {
    CAppVersionInfo::release();
    CAppTest::TearDown();
  }
};

TEST_F(MainTabBarSettingsTest, TheSkinButtonFollowsTheSettingAndAboutTheVersionFile)
{
  writeHomeFile("config.ini", "[Gui]\nshowtheme=false\n");
  writeHomeFile("version.txt", "[info]\nappname=Ambrel\nversion=V1.0.0.0.0\n");
  QWidget host;
  // Declared after the host and so destroyed before it. The bar takes itself off the host's list
  // of children, and the host does not delete an object on the stack.
  CMainTabBar bar(&host);
  host.show();
  EXPECT_FALSE(bar.skinButton()->isVisible());
  ASSERT_NE(bar.aboutButton(), nullptr);
  EXPECT_EQ(bar.aboutButton()->objectName(), "BtnAbout");
  EXPECT_EQ(bar.aboutButton()->text(), "About");

  QString shown;
  // Queued before the click, because the click does not return while the modal dialog runs. The
  // timer fires in the dialog's own event loop, notes the class and closes it. If another window
  // or none is active, shown stays empty and the test fails.
  QTimer::singleShot(0, [&shown] {
    if (auto* about = qobject_cast<CAboutDialog*>(QApplication::activeModalWidget())) {
      shown = about->metaObject()->className();
      about->reject();
    }
  });
  bar.aboutButton()->click();
  EXPECT_EQ(shown, "CAboutDialog") << "the about dialog runs modally";
}

TEST_F(MainTabBarTest, TheSkinMenuListsTheSkinFoldersWithTheCurrentOneChecked)
{
  // The caller owns the menu that buildSkinMenu returns.
  std::unique_ptr<QMenu> menu(m_bar->buildSkinMenu());
  QStringList entries;
  for (QAction* action : menu->actions()) {
    entries << action->text();
    // Compared for every entry, so it also fails when a second skin is checked.
    EXPECT_EQ(action->isChecked(), action->text() == "default") << action->text().toStdString();
  }
  EXPECT_EQ(entries, QStringList({"default", "light"}));
}

TEST_F(MainTabBarTest, ChoosingTheCurrentSkinAsksNothing)
{
  bool asked = false;
  // Looks every 10 ms for a box and closes it, so that a question asked by mistake fails the test
  // and does not leave it waiting for an answer.
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&asked] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      asked = true;
      box->close();
    }
  });
  probe.start(10);
  std::unique_ptr<QMenu> menu(m_bar->buildSkinMenu());
  // Entry 0 is "default", the skin in use, as the test of the skin menu shows.
  menu->actions().at(0)->trigger();
  EXPECT_FALSE(asked);
  EXPECT_EQ(settingTheme(), "default");
}

TEST_F(MainTabBarTest, ClosingTheWindowRecordsAndFreesItsMonitorPages)
{
  CFuncWidgetManager* pages = CFuncWidgetManager::instance();
  open(0, "Home");
  // Ids 2 and 3 stand for monitor pages 0 and 1. getWidget() marks a page as used, which the two
  // assertions below rely on.
  for (int id : {2, 3}) {
    QWidget* page = pages->getWidget(id);
    ASSERT_NE(page, nullptr);
    m_bar->addTab(QStringLiteral("Monitor(%1)").arg(id - 1), QIcon(), true, page, id);
  }
  open(7, "Playback");
  ASSERT_TRUE(pages->isMonitorPageUsed(0));
  ASSERT_TRUE(pages->isMonitorPageUsed(1));
  // Read before the window closes, because closing gives the pages free and the count is then only
  // found in CGlobalData.
  const int cells = qobject_cast<CRealPlayWidget*>(pages->getWidget(3))->getWindowMode();

  m_bar->closeButton()->click();
  for (int index : {0, 1}) {
    // Two records are kept apart: the page manager's flag says whether a page can be handed out,
    // CGlobalData remembers what was open. Closing clears the first and sets the second.
    EXPECT_FALSE(pages->isMonitorPageUsed(index)) << index << ": the home page can hand it out again";
    EXPECT_TRUE(CGlobalData::instance()->monitorPageOpen(index)) << index << ": kept for the preview file";
  }
  EXPECT_EQ(CGlobalData::instance()->monitorPageWndCount(1), cells);
  // Page 2 was never opened, so closing must record only the pages in use.
  EXPECT_FALSE(CGlobalData::instance()->monitorPageOpen(2));
  EXPECT_FALSE(m_host->isVisible());
}

TEST_F(MainTabBarTest, ClosingAMonitorTabFreesItsPage)
{
  CFuncWidgetManager* pages = CFuncWidgetManager::instance();
  open(0, "Home");
  m_bar->addTab("Monitor(1)", QIcon(), true, pages->getWidget(2), 2);
  ASSERT_TRUE(pages->isMonitorPageUsed(0));
  // Closing by the operator gives the page free, so getWidget(2) can hand it out again just below.
  m_bar->tab(2)->closeButton()->click();
  EXPECT_FALSE(pages->isMonitorPageUsed(0));
  // A page that left for another window keeps its flag.
  m_bar->addTab("Monitor(1)", QIcon(), true, pages->getWidget(2), 2);
  // With false the tab goes but the page counts as still in use, since it lives on elsewhere.
  // Clearing the flag here would let the same page be opened twice.
  m_bar->removeTab(2, false);
  EXPECT_TRUE(pages->isMonitorPageUsed(0));
}

TEST_F(MainTabBarTest, TheMaximiseButtonTogglesTheHost)
{
  m_bar->maximizeButton()->click();
  EXPECT_TRUE(m_bar->isMaximized());
  EXPECT_TRUE(m_bar->maximizeButton()->isChecked());
  // The bar's own state, the checked button and the host's window state have to agree after each
  // click.
  EXPECT_TRUE(m_host->windowState() & Qt::WindowMaximized);
  m_bar->maximizeButton()->click();
  EXPECT_FALSE(m_bar->isMaximized());
  EXPECT_FALSE(m_bar->maximizeButton()->isChecked());
  EXPECT_FALSE(m_host->windowState() & Qt::WindowMaximized);
  m_bar->minimizeButton()->click();
  EXPECT_TRUE(m_host->windowState() & Qt::WindowMinimized);
}

// A screen reader works the tabs and Maximise through their accessible
// actions: each does what a click does.
TEST_F(MainTabBarTest, AScreenReadersToggleOnATabOrMaximiseDoesWhatAClickDoes)
{
  open(0, "Home");
  open(7, "Playback");
  open(9, "Log");
  m_selected->clear();
  // Asks for the interface a screen reader would get and works through it alone, without calling
  // the button.
  QAccessibleInterface* playback = QAccessible::queryAccessibleInterface(m_bar->tab(7)->tabButton());
  ASSERT_NE(playback, nullptr);
  EXPECT_EQ(playback->text(QAccessible::Name), QStringLiteral("Playback"));
  ASSERT_NE(playback->actionInterface(), nullptr);
  playback->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  // wait() only notices signals sent after it starts. The second half accepts one that was already
  // sent during doAction().
  ASSERT_TRUE(m_selected->wait(5000) || !m_selected->isEmpty());
  ASSERT_EQ(m_selected->size(), 1);
  EXPECT_EQ(m_selected->first().first().toInt(), 7);
  EXPECT_TRUE(m_bar->tab(7)->tabButton()->isChecked());
  EXPECT_FALSE(m_bar->tab(9)->tabButton()->isChecked());

  QAccessibleInterface* maximise = QAccessible::queryAccessibleInterface(m_bar->maximizeButton());
  ASSERT_NE(maximise, nullptr);
  // The spy is set up before the action so that a click delivered at once is not missed.
  QSignalSpy clicks(m_bar->maximizeButton(), &QToolButton::clicked);
  maximise->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_TRUE(clicks.wait(5000) || !clicks.isEmpty());
  EXPECT_TRUE(m_bar->isMaximized());
  EXPECT_TRUE(maximise->state().checked);
}

// Runs pick on the menu the bar opens, once it is open.
void whenMenuOpens(std::function<void(QMenu*)> pick)
{
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, pick] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
      return;
    poll->stop();
    poll->deleteLater();
    pick(menu);
  });
  poll->start(10);
}

// Matches the whole text and gives the first such entry, or null when there is none.
QAction* entryNamed(QMenu* menu, const QString& text)
{
  for (QAction* action : menu->actions()) {
    if (action->text() == text)
      return action;
  }
  return nullptr;
}

TEST_F(MainTabBarTest, TheOverflowButtonOpensTheMenuOfHiddenTabsUnderItself)
{
  // Narrow enough for the menu to open where the bar asks on the offscreen screen.
  m_host->resize(760, 70);
  m_bar->resize(760, 70);
  open(0, "Home");
  // At this width only Home and the newest function fit, so the other four are hidden, the oldest
  // first in the menu.
  for (int id : {6, 7, 8, 9, 12})
    open(id, QStringLiteral("Function %1").arg(id));
  ASSERT_TRUE(m_bar->overflowButton()->isVisible());
  QStringList entries;
  QPoint openedAt;
  whenMenuOpens([&](QMenu* menu) {
    for (QAction* action : menu->actions())
      entries << action->text();
    // The position is read while the menu is still open.
    openedAt = menu->pos();
    entryNamed(menu, "Function 7")->trigger();
    // Triggering an action from code does not close the menu as a mouse click would. Without this
    // the click on the overflow button would not return.
    menu->close();
  });
  // Opening the functions has already sent signals; only the choice from the menu may count.
  m_selected->clear();
  m_bar->overflowButton()->click();
  EXPECT_EQ(entries, QStringList({"Function 6", "Function 7", "Function 8", "Function 9"}));
  const QToolButton* button = m_bar->overflowButton();
  // The menu opens 40 pixels to the left of the button's lower left corner.
  EXPECT_EQ(openedAt, button->mapToGlobal(button->rect().bottomLeft()) - QPoint(40, 0));
  EXPECT_EQ(currentId(), 7);
  ASSERT_EQ(m_selected->count(), 1);
  EXPECT_EQ(m_selected->at(0).at(0).toInt(), 7);
}

TEST_F(MainTabBarTest, AnotherSkinFromTheMenuIsStoredAndNoKeepsTheOldOneRunning)
{
  QString question;
  whenMenuOpens([&question](QMenu* menu) {
    // Made inside the callback because the box appears only when the entry is triggered. Answer 1
    // is No.
    CMessageBoxAnswerer answer(1, CMessageBoxAnswerer::AlreadyOpenBox);
    entryNamed(menu, "light")->trigger();
    question = answer.text();
  });
  m_bar->skinButton()->click();
  EXPECT_EQ(question, "Do you want to restart this application immediately?");
  // The choice is stored in spite of the No, which only refuses the restart: the window stays open
  // with the skin it has.
  EXPECT_EQ(settingTheme(), "light");
  EXPECT_TRUE(m_host->isVisible());
}

TEST_F(MainTabBarTest, TheUpdateButtonShowsWhileAnUpdateIsOffered)
{
  // The signal is sent from the shared instance the bar listens to, so the button is tested
  // without a real search for updates.
  emit CAppVersionInfo::instance()->appUpdated(true);
  EXPECT_TRUE(m_bar->updateButton()->isVisible());
  emit CAppVersionInfo::instance()->appUpdated(false);
  EXPECT_FALSE(m_bar->updateButton()->isVisible());
}

}  // namespace MainTabBarTestFile
