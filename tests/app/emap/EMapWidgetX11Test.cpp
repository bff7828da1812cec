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

class CEMapWidgetX11Test : public CEMapPageTest {};

TEST_F(CEMapWidgetX11Test, AChannelDraggedOntoTheMapIsPlacedAndAnEndDuringTheDragCountsAfterTheDrop)
{
  makePage();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
  m_page->onMapAdded(plan("shop.png"), QStringLiteral("Shop"));
  CEMapView* mapView = view();
  const QString cameraKey = cameraId(m_camera);
  const QString channelKey = cameraId(m_recorderId, 1);
  mapView->setEditMode(true);
  ASSERT_TRUE(EMapTest::dropCamera(mapView, cameraKey, QPoint(400, 300)));
  const CMapLabelItem* camera = mapView->currentScene()->item(cameraKey);
  ASSERT_TRUE(camera);
  const QPair<QString, int> motion(cameraKey, TARSK_EVENT_ALARM_MOTION);
  ASSERT_TRUE(raiseUntil(kEmulatedCamera, {kMakerMotion, 0, true}, [&] { return camera->isBlinking(); }));

  m_page->tabs()->setCurrentIndex(1);
  CDeviceTreeView* channels = m_page->channelList();
  const QModelIndex channel = CModelManager::instance()->findChannelItem(LiveTreeModel, m_recorderId, 1, ChannelItemKind)->index();
  channels->scrollTo(channel);
  QCoreApplication::processEvents();
  const QPoint start = channels->visualRect(channel).center();
  const QPoint target = mapView->viewport()->mapToGlobal(mapView->mapFromScene(QPointF(650, 420)));

  // The drag runs its own event loop: a timer ends the alarm while it runs,
  // waits until the gateway has reported the end, and then moves the mouse
  // over the map and lets go.
  bool endHeard = false;
  bool blinkedDuringDrag = false;
  bool dragRan = false;
  int step = 0;
  QDeadlineTimer ended(kDeadlineMs);
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    if (!m_page->findChild<QDrag*>())
      return;
    dragRan = true;
    if (!endHeard) {
      CDevEmuWorld::Instance().RaiseAlarm(kEmulatedCamera, {kMakerMotion, 0, false});
      for (const QVariantList& arguments : m_recorder->arguments("alarmInfo(Tarsk_LogInfo)"))
        endHeard = endHeard || arguments.at(0).value<Tarsk_LogInfo>().Status != 0;
      if (!endHeard && !ended.hasExpired())
        return;
      blinkedDuringDrag = camera->isBlinking() && m_page->activeAlarms().contains(motion);
    }
    QWidget* any = QApplication::topLevelWidgets().first();
    const QPoint local = any->mapFromGlobal(target);
    if (step < 3)
      QTest::mouseMove(any, local + QPoint(2 - step, 0));
    else
      QTest::mouseRelease(any, Qt::LeftButton, {}, local);
    ++step;
  });
  m_recorder->clear();
  driver.start(50);
  QTest::mousePress(channels->viewport(), Qt::LeftButton, {}, start);
  QTest::mouseMove(channels->viewport(), start + QPoint(3 * QApplication::startDragDistance(), 0));
  driver.stop();
  ASSERT_TRUE(dragRan) << "the move started no drag";
  EXPECT_TRUE(endHeard);
  EXPECT_TRUE(blinkedDuringDrag) << "an end during the drag waits for the drop";
  EXPECT_FALSE(m_page->isDragging());
  const CMapLabelItem* placed = mapView->currentScene()->item(channelKey);
  ASSERT_TRUE(placed);
  EXPECT_NEAR(placed->pos().x(), 650, 3);
  EXPECT_NEAR(placed->pos().y(), 420, 3);
  EXPECT_FALSE(camera->isBlinking()) << "the end counts after the drop";
  EXPECT_FALSE(m_page->activeAlarms().contains(motion));
}

}  // namespace EMapWidgetX11TestFile
