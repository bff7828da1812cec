/*
 * Builds the setting for the map page tests: an emulator with two cameras and a recorder, a
 * gateway connected to them, and two plan pictures on disk. SetUp returns only once the devices
 * have reached the live tree, so a test can use their ids at once. The page is not part of that; a
 * test calls makePage() first, and the helpers that go through the view or the page's tree need
 * it. The other helpers look up items by map id, in the scenes or in the tree model, and raise
 * alarms until their effect is seen.
 */
#include "EMapPageTest.h"

#include "DevEmuWorld.h"
#include "EMapTestSupport.h"
#include "emap/EMapView.h"
#include "emap/EMapWidget.h"
#include "emap/MapLabelItem.h"
#include "emap/MapScene.h"
#include "gateway/AppSettings.h"
#include "widgets/DeviceTreeView.h"
#include "widgets/ModelManager.h"
#include "widgets/Skin.h"

#include <QDeadlineTimer>
#include <QStandardItemModel>

namespace EMapPageTestFile {

const char kWorld[] = R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Cam", "address": "127.0.0.31", "port": 9000, "deviceType": 2,
   "analogChannels": 1, "digitalChannels": 0, "alarmInputs": 1, "alarmOutputs": 0,
   "users": [{"name": "admin", "password": "admin"}]},
  {"id": 2, "vendor": "maker", "name": "Rec", "address": "127.0.0.32", "port": 9000, "deviceType": 0,
   "analogChannels": 2, "digitalChannels": 0, "alarmInputs": 2, "alarmOutputs": 1,
   "users": [{"name": "admin", "password": "admin"}]},
  {"id": 3, "vendor": "maker", "name": "Cam2", "address": "127.0.0.33", "port": 9000, "deviceType": 2,
   "analogChannels": 1, "digitalChannels": 0, "alarmInputs": 1, "alarmOutputs": 0,
   "users": [{"name": "admin", "password": "admin"}]}
]})";

// False also while the device has no item in the live tree yet, so it can be polled from the
// start.
bool connected(long device)
{
  const QStandardItem* item = CModelManager::instance()->findItem(LiveTreeModel, device);
  return item && item->data(ItemRole::Connected).toInt() == 1;
}

}  // namespace EMapPageTestFile

using namespace EMapPageTestFile;

QByteArray CEMapPageTest::emulatedWorld() const
{
  return kWorld;
}

void CEMapPageTest::SetUp()
{
  CGatewayTest::SetUp();
  QString error;
  ASSERT_TRUE(CDevEmuWorld::Instance().LoadJson(kWorld, &error)) << error.toStdString();
  setSettingAlarmMotionDetect(true);
  setSettingAlarmVideoLoss(true);
  linkBuildSkins();
  loadSkin();
  CModelManager::instance();
  gateway()->loadDevices();
  m_camera = addEmulatedDevice(kEmulatedCamera);
  m_recorderId = addEmulatedDevice(kEmulatedRecorder);
  m_secondCamera = addEmulatedDevice(kEmulatedSecondCamera);
  // The cameras count as ready by their connected flag, the recorder once its channel 1 has an
  // item in the tree. Going on earlier would let a test meet a tree that is still filling.
  ASSERT_TRUE(waitFor(
      [this] {
        return connected(m_camera) && connected(m_secondCamera) &&
               CModelManager::instance()->findChannelItem(LiveTreeModel, m_recorderId, 1, ChannelItemKind);
      },
      kDeadlineMs));
  for (const char* name : {"shop.png", "office.png"})
    ASSERT_TRUE(EMapTest::writePicture(plan(name), QSize(1000, 700)));
}

void CEMapPageTest::TearDown()
{
  // The page goes first because its tree works on a model that the release at the end takes away.
  m_page.reset();
  CGatewayTest::TearDown();
  CModelManager::release();
}

QString CEMapPageTest::plan(const char* name) const
{
  return homePath(QStringLiteral("plans/")) + QLatin1String(name);
}

QString CEMapPageTest::mapFile() const
{
  return homePath(QStringLiteral("data/users/admin/map.xml"));
}

QStandardItemModel* CEMapPageTest::tree()
{
  return CModelManager::instance()->getModel(EmapTreeModel);
}

QString CEMapPageTest::cameraId(int device, int channel)
{
  // Device 3 with channel 0 gives "3_0".
  return QStringLiteral("%1_%2").arg(device).arg(channel);
}

void CEMapPageTest::makePage()
{
  // On a second call the new page is built before the old one is destroyed, so both exist for a
  // moment.
  m_page = std::make_unique<CEMapWidget>();
  m_page->setGeometry(0, 0, 1100, 700);
  m_page->show();
}

CEMapView* CEMapPageTest::view() const
{
  return m_page->mapView();
}

CMapScene* CEMapPageTest::scene(const char* id) const
{
  return view()->sceneOf(QLatin1String(id));
}

QString CEMapPageTest::shownMap() const
{
  // Empty when no map is shown.
  return view()->currentScene() ? view()->currentScene()->mapId() : QString();
}

CMapLabelItem* CEMapPageTest::item(const QString& id) const
{
  // Looks through every scene, not just the shown one, and returns the first match.
  for (const CMapScene* s : view()->scenes()) {
    if (CMapLabelItem* found = s->item(id))
      return found;
  }
  return nullptr;
}

bool CEMapPageTest::blinking(const QString& id) const
{
  const CMapLabelItem* found = item(id);
  // A missing item reads as not blinking, so a false result alone does not prove that the item
  // exists.
  return found && found->isBlinking();
}

QStandardItem* CEMapPageTest::row(const QString& id) const
{
  // Walks the tree level by level: children join the end of the queue, so a match nearer the root
  // wins.
  QList<QStandardItem*> pending{tree()->invisibleRootItem()};
  while (!pending.isEmpty()) {
    QStandardItem* parent = pending.takeFirst();
    for (int r = 0; r < parent->rowCount(); ++r) {
      // An item without the role reads as an empty string, so an empty id would match the first
      // such item.
      if (parent->child(r)->data(ItemRole::MapItemId).toString() == id)
        return parent->child(r);
      pending.append(parent->child(r));
    }
  }
  return nullptr;
}

void CEMapPageTest::showMap(const QString& id)
{
  // The id must be in the tree, as row() returns null otherwise.
  m_page->mapTree()->selectIndex(row(id)->index());
}

bool CEMapPageTest::raiseUntil(int emulated, const SDevEmuAlarm& alarm, const std::function<bool()>& heard)
{
  QDeadlineTimer deadline(kDeadlineMs);
  while (!deadline.hasExpired()) {
    // The alarm is raised anew about every 500 ms until it is heard, so the condition must hold up
    // when several arrive. The last wait may run past the deadline by that much.
    CDevEmuWorld::Instance().RaiseAlarm(emulated, alarm);
    if (waitFor(heard, 500))
      return true;
  }
  return false;
}
