// The e-map page as a real window on an X server, over the real core and
// the device emulator: a channel dragged with the mouse from the channel
// list onto the map is placed there, and an alarm that ends while the drag
// runs stops the blinking once the drop is over.
#include "EMapPageTest.h"
#include "EMapTestSupport.h"

#include "DevEmuWorld.h"
#include "emap/EMapView.h"
#include "emap/EMapWidget.h"
#include "emap/MapLabelItem.h"
#include "emap/MapScene.h"
#include "widgets/DeviceTreeView.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ModelManager.h"

#include "TarskEvents.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDrag>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace EMapWidgetX11TestFile {

class CEMapWidgetX11Test : public CEMapPageTest {
protected:
  // Drags a row of the channel list with the mouse onto a scene point of
  // the map and lets go there. The drag runs its own event loop: a timer
  // asks ready() at each turn until it holds (or a minute has passed), then
  // moves the mouse over the map and lets go. False when no drag ran.
  bool dragRowTo(const QModelIndex& row, const QPointF& scenePoint, const std::function<bool()>& ready)
  {
    CDeviceTreeView* channels = m_page->channelList();
    channels->scrollTo(row);
    QCoreApplication::processEvents();
    const QPoint start = channels->visualRect(row).center();
    const QPoint target = view()->viewport()->mapToGlobal(view()->mapFromScene(scenePoint));
    bool dragRan = false;
    int step = 0;
    QDeadlineTimer deadline(kDeadlineMs);
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
      if (!m_page->findChild<QDrag*>())
        return;
      dragRan = true;
      if (step == 0 && !ready() && !deadline.hasExpired())
        return;
      // The drag watches every mouse event of the program; their screen
      // positions are what count.
      QWidget* any = QApplication::topLevelWidgets().first();
      const QPoint local = any->mapFromGlobal(target);
      if (step < 3)
        QTest::mouseMove(any, local + QPoint(2 - step, 0));
      else
        QTest::mouseRelease(any, Qt::LeftButton, {}, local);
      ++step;
    });
    driver.start(50);
    QTest::mousePress(channels->viewport(), Qt::LeftButton, {}, start);
    QTest::mouseMove(channels->viewport(), start + QPoint(3 * QApplication::startDragDistance(), 0));
    driver.stop();
    return dragRan;
  }
};

TEST_F(CEMapWidgetX11Test, ChannelsDraggedOntoTheMapArePlacedAndAnEndDuringADragCountsAfterTheDrop)
{
  makePage();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
  m_page->onMapAdded(plan("shop.png"), QStringLiteral("Shop"));
  view()->setEditMode(true);
  const QString cameraKey = cameraId(m_camera);
  ASSERT_TRUE(EMapTest::dropCamera(view(), cameraKey, QPoint(400, 300)));
  const CMapLabelItem* camera = item(cameraKey);
  ASSERT_TRUE(camera);
  const QPair<QString, int> motion(cameraKey, TARSK_EVENT_ALARM_MOTION);
  ASSERT_TRUE(raiseUntil(kEmulatedCamera, {kMakerMotion, 0, true}, [&] { return camera->isBlinking(); }));
  m_page->tabs()->setCurrentIndex(1);

  // The alarm ends while the first drag runs: the gateway reports it, and
  // the camera goes on blinking until the drop is over.
  bool blinkedDuringDrag = false;
  m_recorder->clear();
  CModelManager* models = CModelManager::instance();
  const QModelIndex channel = models->findChannelItem(LiveTreeModel, m_recorderId, 1, ChannelItemKind)->index();
  ASSERT_TRUE(dragRowTo(channel, QPointF(650, 420), [&] {
    CDevEmuWorld::Instance().RaiseAlarm(kEmulatedCamera, {kMakerMotion, 0, false});
    for (const QVariantList& arguments : m_recorder->arguments("alarmInfo(Tarsk_LogInfo)")) {
      if (arguments.at(0).value<Tarsk_LogInfo>().Status != 0) {
        blinkedDuringDrag = camera->isBlinking() && m_page->activeAlarms().contains(motion);
        return true;
      }
    }
    return false;
  })) << "the move started no drag";
  EXPECT_TRUE(blinkedDuringDrag) << "an end during the drag waits for the drop";
  EXPECT_FALSE(m_page->isDragging());
  const CMapLabelItem* placed = item(cameraId(m_recorderId, 1));
  ASSERT_TRUE(placed);
  EXPECT_NEAR(placed->pos().x(), 650, 3);
  EXPECT_NEAR(placed->pos().y(), 420, 3);
  EXPECT_FALSE(camera->isBlinking()) << "the end counts after the drop";
  EXPECT_FALSE(m_page->activeAlarms().contains(motion));

  // The next drag carries the row it starts on: an IP camera's device row
  // stands for its channel 0.
  const QModelIndex second = models->findItem(LiveTreeModel, m_secondCamera)->index();
  ASSERT_TRUE(dragRowTo(second, QPointF(200, 500), [] { return true; }));
  const CMapLabelItem* secondPlaced = item(cameraId(m_secondCamera));
  ASSERT_TRUE(secondPlaced) << FancyMessageBox::instance()->text().toStdString();
  EXPECT_NEAR(secondPlaced->pos().x(), 200, 3);
  EXPECT_EQ(view()->currentScene()->mapItems().size(), 3);
}

}  // namespace EMapWidgetX11TestFile
