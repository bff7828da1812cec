// The e-map page as a real window on an X server, over the real core and
// the device emulator: a channel dragged with the mouse from the channel
// list onto the map is placed there, and an alarm that ends while the drag
// runs stops the blinking once the drop is over.
#include "EMapTestSupport.h"
#include "GatewayTestSupport.h"

#include "DevEmuWorld.h"
#include "emap/EMapView.h"
#include "emap/EMapWidget.h"
#include "emap/MapLabelItem.h"
#include "emap/MapScene.h"
#include "gateway/AppSettings.h"
#include "widgets/DeviceTreeView.h"
#include "widgets/ModelManager.h"
#include "widgets/Skin.h"

#include "TarskEvents.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDrag>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace EMapWidgetX11TestFile {

constexpr int kDeadlineMs = 60000;
constexpr int kMakerMotion = 4;

const char kWorld[] = R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Cam", "address": "127.0.0.31", "port": 9000, "deviceType": 2,
   "analogChannels": 1, "digitalChannels": 0, "alarmInputs": 1, "alarmOutputs": 0,
   "users": [{"name": "admin", "password": "admin"}]},
  {"id": 2, "vendor": "maker", "name": "Rec", "address": "127.0.0.32", "port": 9000, "deviceType": 0,
   "analogChannels": 2, "digitalChannels": 0, "alarmInputs": 2, "alarmOutputs": 1,
   "users": [{"name": "admin", "password": "admin"}]}
]})";

class CEMapWidgetX11Test : public CGatewayTest {
protected:
  QByteArray emulatedWorld() const override { return kWorld; }

  void SetUp() override
  {
    CGatewayTest::SetUp();
    QString error;
    ASSERT_TRUE(CDevEmuWorld::Instance().LoadJson(kWorld, &error)) << error.toStdString();
    setSettingAlarmMotionDetect(true);
    linkBuildSkins();
    loadSkin();
    CModelManager::instance();
    gateway()->loadDevices();
    m_camera = addEmulatedDevice(1);
    m_recorderId = addEmulatedDevice(2);
    ASSERT_TRUE(waitFor(
        [this] {
          const QStandardItem* camera = CModelManager::instance()->findItem(LiveTreeModel, m_camera);
          return camera && camera->data(ItemRole::Connected).toInt() == 1 &&
                 CModelManager::instance()->findChannelItem(LiveTreeModel, m_recorderId, 1, ChannelItemKind);
        },
        kDeadlineMs));
    ASSERT_TRUE(EMapTest::writePicture(homePath(QStringLiteral("plans/shop.png")), QSize(1000, 700)));
  }

  void TearDown() override
  {
    m_page.reset();
    CGatewayTest::TearDown();
    CModelManager::release();
  }

  int m_camera = 0;
  int m_recorderId = 0;
  std::unique_ptr<CEMapWidget> m_page;
};

TEST_F(CEMapWidgetX11Test, AChannelDraggedOntoTheMapIsPlacedAndAnEndDuringTheDragCountsAfterTheDrop)
{
  m_page = std::make_unique<CEMapWidget>();
  m_page->setGeometry(0, 0, 1100, 700);
  m_page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
  m_page->onMapAdded(homePath(QStringLiteral("plans/shop.png")), QStringLiteral("Shop"));
  CEMapView* view = m_page->mapView();
  const QString cameraId = QStringLiteral("%1_0").arg(m_camera);
  const QString channelId = QStringLiteral("%1_1").arg(m_recorderId);
  view->setEditMode(true);
  ASSERT_TRUE(EMapTest::dropCamera(view, cameraId, QPoint(400, 300)));
  const CMapLabelItem* camera = view->currentScene()->item(cameraId);
  ASSERT_TRUE(camera);
  // The core subscribes to the camera's alarms after its login: raised
  // until the page has heard it.
  const QPair<QString, int> motion(cameraId, TARSK_EVENT_ALARM_MOTION);
  QDeadlineTimer started(kDeadlineMs);
  while (!camera->isBlinking() && !started.hasExpired()) {
    CDevEmuWorld::Instance().RaiseAlarm(1, {kMakerMotion, 0, true});
    waitFor([&] { return camera->isBlinking(); }, 500);
  }
  ASSERT_TRUE(camera->isBlinking());

  m_page->tabs()->setCurrentIndex(1);
  CDeviceTreeView* channels = m_page->channelList();
  const QModelIndex channel = CModelManager::instance()->findChannelItem(LiveTreeModel, m_recorderId, 1, ChannelItemKind)->index();
  channels->scrollTo(channel);
  QCoreApplication::processEvents();
  const QPoint start = channels->visualRect(channel).center();
  const QPoint target = view->viewport()->mapToGlobal(view->mapFromScene(QPointF(650, 420)));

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
      CDevEmuWorld::Instance().RaiseAlarm(1, {kMakerMotion, 0, false});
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
  const CMapLabelItem* placed = view->currentScene()->item(channelId);
  ASSERT_TRUE(placed);
  EXPECT_NEAR(placed->pos().x(), 650, 3);
  EXPECT_NEAR(placed->pos().y(), 420, 3);
  EXPECT_FALSE(camera->isBlinking()) << "the end counts after the drop";
  EXPECT_FALSE(m_page->activeAlarms().contains(motion));
}

}  // namespace EMapWidgetX11TestFile
