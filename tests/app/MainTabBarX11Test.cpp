// Dragging tabs between real windows on an X server: dropped on its own bar a
// tab stays, dropped on another window's bar it is offered there, dropped on
// a page or on the desktop it leaves its bar for a window of its own; the
// drag shows the page's window as it is on the screen.
#include "MainTabBar.h"

#include "AppTestSupport.h"
#include "FuncWidgetManager.h"
#include "MainTab.h"
#include "gateway/AppVersionInfo.h"
#include "gateway/GlobalData.h"
#include "gateway/GlobalLogic.h"
#include "widgets/DropWidget.h"
#include "widgets/Skin.h"

#include <QApplication>
#include <QDrag>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace MainTabBarX11TestFile {

// A main window as far as the bar needs one: the bar on top, a page below.
struct BarWindow {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  CMainTabBar* bar = new CMainTabBar(window.get());
  CDropWidget* page = new CDropWidget(window.get());

  BarWindow(const QPoint& at, const QColor& pageColour)
  {
    window->setWindowFlags(Qt::FramelessWindowHint);
    window->setGeometry(QRect(at, QSize(1000, 400)));
    bar->setGeometry(0, 0, 1000, 70);
    page->setGeometry(0, 70, 1000, 330);
    // A native child, as the video cells are, covers the page.
    auto* cell = new QWidget(page);
    cell->setAttribute(Qt::WA_NativeWindow);
    cell->setGeometry(page->rect());
    QPalette palette = cell->palette();
    palette.setColor(QPalette::Window, pageColour);
    cell->setPalette(palette);
    cell->setAutoFillBackground(true);
  }
};

class MainTabBarX11Test : public CAppTest {
public:
  void SetUp() override
  {
    CAppTest::SetUp();
    linkBuildSkins();
    loadSkin();
    m_first = std::make_unique<BarWindow>(QPoint(0, 0), Qt::red);
    m_second = std::make_unique<BarWindow>(QPoint(0, 500), Qt::blue);
    for (BarWindow* w : {m_first.get(), m_second.get()}) {
      w->window->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window.get()));
      w->bar->addTab("Home", QIcon(), false, nullptr, 0);
    }
    m_first->bar->addTab("Log", skinIcon("/buttons/Log.png"), true, nullptr, 9);
    m_first->bar->addTab("Playback", skinIcon("/buttons/PlayBack.png"), true, m_first->page, 7);
  }

  void TearDown() override
  {
    m_first.reset();
    m_second.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CFuncWidgetManager::release();
    CGlobalData::release();
    CAppVersionInfo::release();
    CGlobalLogic::release();
    CAppTest::TearDown();
  }

  // Drags the tab to a screen position and lets go there. The drag runs its
  // own event loop; a timer moves the mouse once the drag has begun.
  void dragTo(CMainTab* tab, const QPoint& screenPos)
  {
    QToolButton* button = tab->tabButton();
    const QPoint start = button->rect().center();
    QTest::mousePress(button, Qt::LeftButton, {}, start);
    QPointer<CMainTab> guard(tab);
    int step = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
      QDrag* drag = guard ? guard->findChild<QDrag*>() : nullptr;
      if (!drag)
        return;
      if (step == 0) {
        m_picture = drag->pixmap();
        m_dragRan = true;
      }
      // The drag watches every mouse event of the program; their screen
      // positions are what count.
      QWidget* any = QApplication::topLevelWidgets().first();
      const QPoint local = any->mapFromGlobal(screenPos);
      if (step < 3)
        QTest::mouseMove(any, local + QPoint(2 - step, 0));
      else
        QTest::mouseRelease(any, Qt::LeftButton, {}, local);
      ++step;
    });
    driver.start(50);
    m_dragRan = false;
    QTest::mouseMove(button, start + QPoint(3 * QApplication::startDragDistance(), 0));
    driver.stop();
    EXPECT_TRUE(m_dragRan) << "the move did not start a drag";
    if (guard && guard->tabButton()->isDown())
      QTest::mouseRelease(button, Qt::LeftButton, {}, start);
    QCoreApplication::processEvents();
  }

  static QPoint onBar(const BarWindow& w) { return w.bar->mapToGlobal(QPoint(700, 35)); }

  std::unique_ptr<BarWindow> m_first;
  std::unique_ptr<BarWindow> m_second;
  QPixmap m_picture;
  bool m_dragRan = false;
};

TEST_F(MainTabBarX11Test, DroppedOnItsOwnBarTheTabStays)
{
  QSignalSpy drops(m_first->bar, &CMainTabBar::dropWidget);
  CMainTab* tab = m_first->bar->tab(7);
  dragTo(tab, onBar(*m_first));
  EXPECT_TRUE(m_first->bar->hasTab(7));
  EXPECT_EQ(drops.count(), 0);
  EXPECT_FALSE(m_first->bar->dropTaken());
  EXPECT_EQ(m_first->bar->buttonGroup()->checkedId(), 7);
}

TEST_F(MainTabBarX11Test, DroppedOnAnotherBarTheTabIsOfferedThere)
{
  QSignalSpy sourceDrops(m_first->bar, &CMainTabBar::dropWidget);
  QSignalSpy targetDrops(m_second->bar, &CMainTabBar::dropWidget);
  // The window that takes the page takes it off the first window's stack,
  // which then removes its tab while the drag is still running.
  QObject::connect(m_second->bar, &CMainTabBar::dropWidget, [this] { m_first->bar->removeTab(7, false); });
  QPointer<CMainTab> tab = m_first->bar->tab(7);
  dragTo(tab, onBar(*m_second));
  ASSERT_EQ(targetDrops.count(), 1);
  const sTabInfo info = targetDrops.at(0).at(0).value<sTabInfo>();
  EXPECT_EQ(info.functionId, 7);
  EXPECT_EQ(info.name, "Playback");
  EXPECT_EQ(info.page, m_first->page);
  EXPECT_EQ(targetDrops.at(0).at(1).toInt(), 1);
  EXPECT_TRUE(m_second->bar->dropTaken());
  EXPECT_EQ(sourceDrops.count(), 0) << "the source neither closes the tab nor opens a window";
  EXPECT_FALSE(m_first->bar->hasTab(7));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(tab.isNull());
}

TEST_F(MainTabBarX11Test, DroppedOnAPageOrTheDesktopTheTabLeavesForAWindowOfItsOwn)
{
  const struct {
    const char* where;
    std::function<QPoint(MainTabBarX11Test&)> at;
  } cases[] = {
      {"on a page", [](MainTabBarX11Test& t) { return t.m_second->page->mapToGlobal(QPoint(500, 150)); }},
      {"on the desktop", [](MainTabBarX11Test&) { return QPoint(1500, 1000); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    if (!m_first->bar->hasTab(7))
      m_first->bar->addTab("Playback", QIcon(), true, m_first->page, 7);
    QStringList seen;
    QPointer<CMainTab> tab = m_first->bar->tab(7);
    QObject::connect(tab, &CMainTab::closed, [&seen] { seen << "closed"; });
    QObject::connect(tab, &CMainTab::dropWidget, [&seen, tab](const sTabInfo& info, int kind) {
      seen << QStringLiteral("drop %1 kind %2 from a live tab %3").arg(info.functionId).arg(kind).arg(!tab.isNull());
    });
    QSignalSpy drops(m_first->bar, &CMainTabBar::dropWidget);
    dragTo(tab, c.at(*this));
    EXPECT_EQ(seen, QStringList({"closed", "drop 7 kind 0 from a live tab 1"}));
    ASSERT_EQ(drops.count(), 1);
    EXPECT_EQ(drops.at(0).at(1).toInt(), 0);
    EXPECT_FALSE(m_first->bar->hasTab(7));
    EXPECT_EQ(m_first->bar->buttonGroup()->checkedId(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tab.isNull()) << "deleted once its drag handling returned";
  }
}

TEST_F(MainTabBarX11Test, TheDragShowsThePagesWindowFromTheScreen)
{
  dragTo(m_first->bar->tab(7), onBar(*m_first));
  ASSERT_EQ(m_picture.size(), QSize(400, 250));
  const QImage picture = m_picture.toImage();
  // The window's lower part is the page with its native cell.
  EXPECT_EQ(QColor(picture.pixel(200, 200)), QColor(Qt::red));
  EXPECT_NE(QColor(picture.pixel(200, 10)), QColor(Qt::red)) << "the bar is in the picture too";

  m_first->bar->setCurrentIndex(9);
  dragTo(m_first->bar->tab(9), onBar(*m_first));
  EXPECT_EQ(m_picture.size(), QSize(50, 50)) << "a tab without a page shows its icon";
}

}  // namespace MainTabBarX11TestFile
