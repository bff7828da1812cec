// The e-map page over the real core and the device emulator (motion and
// video loss switched on): maps added from the tree, channels and IP
// cameras dropped onto them, removals that reload the file, and cameras
// that blink while the emulated devices report alarms.
#include "EMapPageTest.h"
#include "EMapTestSupport.h"

#include "DevEmuWorld.h"
#include "emap/EMapView.h"
#include "emap/EMapWidget.h"
#include "emap/MapLabelItem.h"
#include "emap/MapScene.h"
#include "gateway/AppSettings.h"
#include "widgets/DeviceTreeView.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ModelManager.h"
#include "widgets/Skin.h"

#include "TarskEvents.h"

#include <QAction>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>

#include <cmath>

namespace EMapWidgetTestFile {

// Each test starts without maps, so the first map added gets id 1 and the second id 2; the literal
// ids in the tests rest on that order.
class CEMapWidgetTest : public CEMapPageTest {
protected:
  // The shop (map 1) with the office floor (map 2) on it; the shop shown in
  // edit mode.
  void makeShopWithOffice()
  {
    makePage();
    m_page->onMapAdded(plan("shop.png"), QStringLiteral("Shop"));
    m_page->onMapAdded(QStringLiteral("1"), plan("office.png"), QStringLiteral("Office"), QPoint(800, 600));
    // Adding the office has put it in front, so the shop must be chosen again.
    showMap(QStringLiteral("1"));
    view()->setEditMode(true);
  }

  // The drop goes to the map shown at this moment; the result is false when the view refuses it.
  bool place(const QString& id, const QPoint& at) { return EMapTest::dropCamera(view(), id, at); }
  // Shows the map in edit mode and drops the camera there.
  void placeOn(const char* map, const QString& id, const QPoint& at)
  {
    showMap(QLatin1String(map));
    view()->setEditMode(true);
    // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test goes
    // on with its next line.
    ASSERT_TRUE(place(id, at));
    ASSERT_TRUE(item(id)) << id.toStdString();
  }

  bool centredOn(const QString& id) const
  {
    // Compares the scene point under the middle of the viewport with the item's position. Two
    // scene units of difference are allowed, since the view scrolls and maps in whole pixels. The
    // item must exist, as it is used without a check.
    const QPointF centre = view()->mapToScene(view()->viewport()->rect().center());
    const QPointF at = item(id)->pos();
    return std::abs(centre.x() - at.x()) <= 2 && std::abs(centre.y() - at.y()) <= 2;
  }
};

TEST_F(CEMapWidgetTest, TheTreesAndAMapAddedFromTheTreeAsTheOperatorSeesThem)
{
  makePage();
  QTabWidget* tabs = m_page->tabs();
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), "Maps");
  EXPECT_EQ(tabs->tabText(1), "All Channels");
  EXPECT_EQ(tabs->width(), 240);
  // The page's list shows the live tree's own model, not a copy, so rows found through the model
  // manager can be used on it directly.
  EXPECT_EQ(m_page->channelList()->model(), CModelManager::instance()->getModel(LiveTreeModel));
  EXPECT_TRUE(m_page->channelList()->isExpanded(
      CModelManager::instance()->findItem(LiveTreeModel, m_recorderId)->index()))
      << "the channels show";
  EXPECT_TRUE(QFileInfo::exists(mapFile()));

  m_page->onMapAdded(plan("shop.png"), QStringLiteral("Shop"));
  ASSERT_EQ(tree()->rowCount(), 1);
  const QStandardItem* shop = tree()->item(0);
  EXPECT_EQ(shop->text(), "Shop");
  EXPECT_EQ(shop->data(ItemRole::MapItemId).toString(), "1");
  EXPECT_EQ(shop->data(ItemRole::MapItemType).toString(), "Map");
  // A map at the top level lies on no other map, so its row carries no position; the office
  // further down has one.
  EXPECT_FALSE(shop->data(ItemRole::MapPosX).isValid());
  EXPECT_EQ(m_page->mapTree()->currentIndex(), shop->index());
  EXPECT_EQ(shownMap(), "1");
  EXPECT_TRUE(EMapTest::readFile(mapFile()).contains("name=\"Shop\""));
  // The same name and picture once more would need the same file name for the copy, so the page
  // refuses it with a message and adds no row.
  m_page->onMapAdded(plan("shop.png"), QStringLiteral("Shop"));
  EXPECT_EQ(FancyMessageBox::instance()->text(), "FileName Error or File is Exist!");
  EXPECT_EQ(tree()->rowCount(), 1);

  m_page->onMapAdded(QStringLiteral("1"), plan("office.png"), QStringLiteral("Office"), QPoint(800, 600));
  const QStandardItem* office = row(QStringLiteral("2"));
  ASSERT_TRUE(office);
  // The shop's row taken before the second map was added is still the parent: adding a map keeps
  // the rows that are there.
  EXPECT_EQ(office->parent(), shop);
  EXPECT_EQ(office->data(ItemRole::MapPosX).toInt(), 800);
  EXPECT_EQ(office->data(ItemRole::MapPosY).toInt(), 600);
  EXPECT_EQ(shownMap(), "2");
  ASSERT_TRUE(scene("1")->item(QStringLiteral("2"))) << "the shop shows its link";
  EXPECT_EQ(scene("1")->item(QStringLiteral("2"))->label(), "Map:Office");
}

TEST_F(CEMapWidgetTest, AChannelAndAnIpCamerasDeviceRowArePlacedARecordersDeviceRowIsNot)
{
  CModelManager* models = CModelManager::instance();
  const QModelIndex recorderRow = models->findItem(LiveTreeModel, m_recorderId)->index();
  const QModelIndex channelRow = models->findChannelItem(LiveTreeModel, m_recorderId, 1, ChannelItemKind)->index();
  const QModelIndex cameraRow = models->findItem(LiveTreeModel, m_camera)->index();
  // A recorder's device row stands for several channels and so gives no camera id, while an IP
  // camera's row gives that of its channel 0.
  EXPECT_EQ(CEMapWidget::dragCameraId(recorderRow), QString());
  EXPECT_EQ(CEMapWidget::dragCameraId(channelRow), cameraId(m_recorderId, 1));
  EXPECT_EQ(CEMapWidget::dragCameraId(cameraRow), cameraId(m_camera, 0));

  makeShopWithOffice();
  // The press on the recorder's row is remembered as the start of a drag. As that row has no
  // camera id, the call that would run the drag comes back with none under way.
  m_page->onChannelItemLClicked(recorderRow);
  m_page->onChannelDraged();
  EXPECT_FALSE(m_page->isDragging());
  ASSERT_TRUE(place(cameraId(m_recorderId, 1), QPoint(200, 300)));
  // The negative x lies left of the picture: the margin around the plan takes cameras too.
  ASSERT_TRUE(place(cameraId(m_camera), QPoint(-60, 120)));
  const CMapLabelItem* placed = scene("1")->item(cameraId(m_recorderId, 1));
  ASSERT_TRUE(placed);
  // The label on the map names the channel, while the tree row below shows its number counted from
  // 1: index 1 becomes "dev2:Channel2" here and "dev2:2" there.
  EXPECT_EQ(placed->label(), "dev2:Channel2");
  EXPECT_EQ(placed->pos(), QPointF(200, 300));
  const QStandardItem* channel = row(cameraId(m_recorderId, 1));
  ASSERT_TRUE(channel);
  EXPECT_EQ(channel->text(), "dev2:2");
  EXPECT_EQ(channel->parent(), row(QStringLiteral("1")));
  EXPECT_EQ(channel->data(ItemRole::MapItemType).toString(), "Camera");
  EXPECT_EQ(row(cameraId(m_camera))->data(ItemRole::MapPosX).toInt(), -60);
  const QByteArray saved = EMapTest::readFile(mapFile());
  EXPECT_TRUE(saved.contains(("<Camera id=\"" + cameraId(m_camera) + "\" type=\"1\" direction=\"0\" pos=\"-60:120\"/>")
                                 .toUtf8()))
      << saved.constData();

  showMap(QStringLiteral("2"));
  view()->setEditMode(true);
  // Emptied first, so that the text checked below can only come from the refused drop.
  FancyMessageBox::instance()->clear();
  // The camera already stands on map 1, and a channel may be on one map only, so map 2 refuses it
  // and neither its scene nor its row gains a child.
  EXPECT_FALSE(place(cameraId(m_camera), QPoint(10, 10)));
  EXPECT_EQ(FancyMessageBox::instance()->text(), "Channel has been placed!");
  EXPECT_TRUE(scene("2")->mapItems().isEmpty());
  EXPECT_EQ(row(QStringLiteral("2"))->rowCount(), 0);
  EXPECT_FALSE(place(QStringLiteral("2"), QPoint(10, 10))) << "a map's id is no camera";
  EXPECT_TRUE(scene("2")->mapItems().isEmpty());
}

TEST_F(CEMapWidgetTest, RemovingACameraReloadsTheTreeCollapsedAndTheViewStaysOnItsMap)
{
  makeShopWithOffice();
  placeOn("2", cameraId(m_camera), QPoint(100, 100));
  placeOn("2", cameraId(m_recorderId, 0), QPoint(300, 100));
  m_page->mapTree()->expandAll();
  // The click chooses the row that the remove action works on.
  m_page->onViewItemLClicked(row(cameraId(m_camera))->index());
  EXPECT_EQ(shownMap(), "2");
  m_page->removeAction()->trigger();
  EXPECT_FALSE(row(cameraId(m_camera)));
  EXPECT_FALSE(item(cameraId(m_camera)));
  ASSERT_TRUE(row(cameraId(m_recorderId, 0)));
  // The closing quote ends the id, so a longer id that begins with the same characters does not
  // count as a match.
  EXPECT_FALSE(EMapTest::readFile(mapFile()).contains(cameraId(m_camera).toUtf8() + "\""));
  EXPECT_EQ(shownMap(), "2");
  EXPECT_FALSE(m_page->mapTree()->isExpanded(row(QStringLiteral("1"))->index())) << "rows come back collapsed";
  // Nothing has been chosen since the reload, so a second trigger must remove nothing, not even
  // the row that now stands where the removed one was.
  m_page->removeAction()->trigger();
  EXPECT_TRUE(row(cameraId(m_recorderId, 0))) << "the rows chosen before the reload are gone with it";
}

TEST_F(CEMapWidgetTest, AMotionAlarmOnAnotherMapShowsThatMapBlinksTheCameraAndCentresOnItTillItEnds)
{
  makeShopWithOffice();
  placeOn("2", cameraId(m_camera), QPoint(700, 500));
  showMap(QStringLiteral("1"));
  ASSERT_TRUE(raiseUntil(kEmulatedCamera, {kMakerMotion, 0, true}, [&] { return blinking(cameraId(m_camera)); }));
  // No alarm was on at the shop, so the start brings the camera's own map to the front.
  EXPECT_EQ(shownMap(), "2");
  EXPECT_TRUE(centredOn(cameraId(m_camera)));
  ASSERT_TRUE(raiseUntil(kEmulatedCamera, {kMakerMotion, 0, false}, [&] { return !blinking(cameraId(m_camera)); }));
  // The end stops the blinking and restores the white text, but does not lead back to the map
  // shown before the alarm.
  EXPECT_EQ(shownMap(), "2");
  EXPECT_EQ(item(cameraId(m_camera))->textColor(), Qt::white);
}

TEST_F(CEMapWidgetTest, ACameraWithMotionAndVideoLossBlinksUntilBothHaveEnded)
{
  makeShopWithOffice();
  placeOn("1", cameraId(m_camera), QPoint(400, 300));
  const QString id = cameraId(m_camera);
  // An active alarm is kept as a pair of camera id and event, so two kinds of alarm on one camera
  // are counted apart.
  const QPair<QString, int> motion(id, TARSK_EVENT_ALARM_MOTION);
  const QPair<QString, int> videoLoss(id, TARSK_EVENT_ALARM_VIDEO_LOSS);
  ASSERT_TRUE(raiseUntil(kEmulatedCamera, {kMakerMotion, 0, true}, [&] { return blinking(id); }));
  // From here on the camera blinks whichever of the two alarms is on, so the waits look at the
  // page's set of alarms; blinking would not tell them apart.
  ASSERT_TRUE(raiseUntil(kEmulatedCamera, {kMakerVideoLoss, 0, true},
                         [&] { return m_page->activeAlarms().contains(videoLoss); }));
  ASSERT_TRUE(raiseUntil(kEmulatedCamera, {kMakerMotion, 0, false},
                         [&] { return !m_page->activeAlarms().contains(motion); }));
  EXPECT_TRUE(blinking(id)) << "the video loss is still on";
  ASSERT_TRUE(raiseUntil(kEmulatedCamera, {kMakerVideoLoss, 0, false}, [&] { return !blinking(id); }));
  EXPECT_TRUE(m_page->activeAlarms().isEmpty());
}

TEST_F(CEMapWidgetTest, AStartElsewhereWhileTheShownMapHasAnAlarmOnBlinksThereWithoutShowingIt)
{
  makeShopWithOffice();
  placeOn("1", cameraId(m_camera), QPoint(400, 300));
  placeOn("2", cameraId(m_secondCamera), QPoint(100, 100));
  showMap(QStringLiteral("1"));
  // The shop's alarm has to be on before the office's starts; otherwise the second start would
  // bring map 2 to the front.
  ASSERT_TRUE(raiseUntil(kEmulatedCamera, {kMakerMotion, 0, true}, [&] { return blinking(cameraId(m_camera)); }));
  ASSERT_TRUE(raiseUntil(kEmulatedSecondCamera, {kMakerMotion, 0, true},
                         [&] { return blinking(cameraId(m_secondCamera)); }));
  EXPECT_EQ(shownMap(), "1") << "the shown map's own alarm keeps it in front";
  ASSERT_TRUE(raiseUntil(kEmulatedCamera, {kMakerMotion, 0, false}, [&] { return !blinking(cameraId(m_camera)); }));

  // A camera placed now goes under the map it was dropped on, which the
  // alarm made another than the one chosen in the tree.
  ASSERT_TRUE(raiseUntil(kEmulatedSecondCamera, {kMakerMotion, 0, false},
                         [&] { return !blinking(cameraId(m_secondCamera)); }));
  // With both alarms over, the shown shop has none left to keep it in front, so the same start
  // that only blinked before now switches to map 2.
  ASSERT_TRUE(raiseUntil(kEmulatedSecondCamera, {kMakerMotion, 0, true}, [&] { return shownMap() == "2"; }));
  view()->setEditMode(true);
  ASSERT_TRUE(place(cameraId(m_recorderId, 1), QPoint(500, 500)));
  ASSERT_TRUE(row(cameraId(m_recorderId, 1)));
  EXPECT_EQ(row(cameraId(m_recorderId, 1))->parent(), row(QStringLiteral("2")));
}

TEST_F(CEMapWidgetTest, ABlinkGoesOnAfterRemoveOfAnotherCameraReloadsTheMaps)
{
  makeShopWithOffice();
  placeOn("1", cameraId(m_camera), QPoint(400, 300));
  placeOn("1", cameraId(m_secondCamera), QPoint(600, 300));
  ASSERT_TRUE(raiseUntil(kEmulatedCamera, {kMakerMotion, 0, true}, [&] { return blinking(cameraId(m_camera)); }));
  // Removing the second camera reloads the maps from the file while the first one's alarm is on.
  // Its item is looked up anew by id afterwards, because one taken before the reload may be gone.
  m_page->onViewItemLClicked(row(cameraId(m_secondCamera))->index());
  m_page->removeAction()->trigger();
  EXPECT_FALSE(item(cameraId(m_secondCamera)));
  ASSERT_TRUE(item(cameraId(m_camera)));
  EXPECT_TRUE(blinking(cameraId(m_camera)));
}

TEST_F(CEMapWidgetTest, ASubMapClosedByItsLinksButtonLeavesNothingBehindForAnAlarmOfItsCamera)
{
  makeShopWithOffice();
  placeOn("2", cameraId(m_camera), QPoint(100, 100));
  showMap(QStringLiteral("1"));
  view()->setEditMode(true);
  // The office appears on the shop as an item under its own map id. The button's rectangle is in
  // the item's coordinates, so its centre is mapped to the scene and then to the viewport for the
  // click.
  const CMapLabelItem* link = scene("1")->item(QStringLiteral("2"));
  ASSERT_TRUE(link);
  QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                    EMapTest::viewportPoint(view(), link->mapToScene(link->closeRect().center())));
  // The removal may follow after the click has returned, so the test waits for the row to go
  // before it looks at the scene, the picture and the file.
  ASSERT_TRUE(waitFor([&] { return !row(QStringLiteral("2")); }, kDeadlineMs));
  EXPECT_FALSE(scene("2"));
  EXPECT_FALSE(QFileInfo::exists(homePath(QStringLiteral("data/users/admin/maps/Office.png"))));
  EXPECT_FALSE(EMapTest::readFile(mapFile()).contains("Office"));
  // The camera went with its map and no item is left to blink, so the wait asks the page's list of
  // alarmed cameras instead.
  ASSERT_TRUE(raiseUntil(kEmulatedCamera, {kMakerMotion, 0, true},
                         [&] { return m_page->alarmedCameras().contains(cameraId(m_camera)); }));
  EXPECT_EQ(shownMap(), "1");
  // Edit mode is left while the alarm is still on for a camera that no map holds.
  view()->setEditMode(false);
  ASSERT_TRUE(raiseUntil(kEmulatedCamera, {kMakerMotion, 0, false},
                         [&] { return m_page->alarmedCameras().isEmpty(); }));
}

TEST_F(CEMapWidgetTest, AnUnreadableMapFileIsKeptAndTheToastNamesTheCopy)
{
  // The broken file must be there before the page is made, because the page loads it then.
  ASSERT_TRUE(EMapTest::writeFile(mapFile(), "<MapInfo><Maps>"));
  makePage();
  EXPECT_EQ(FancyMessageBox::instance()->text(),
            QStringLiteral("The map file could not be read and was kept as %1.bak; the maps begin anew.").arg(mapFile()));
  EXPECT_EQ(tree()->rowCount(), 0);
  // Loading only makes the copy; the original bytes stay until the first change, here the added
  // map, writes a new document over them.
  EXPECT_EQ(EMapTest::readFile(mapFile()), "<MapInfo><Maps>");
  m_page->onMapAdded(plan("shop.png"), QStringLiteral("Shop"));
  EXPECT_TRUE(EMapTest::readFile(mapFile()).contains("Shop"));
  EXPECT_EQ(EMapTest::readFile(mapFile() + QStringLiteral(".bak")), "<MapInfo><Maps>");
}

}  // namespace EMapWidgetTestFile
