// The monitor page's own commands over the real core and the device
// emulator, under an X server: playing cells carry their channel's title,
// a whole device opens into the shown windows, two-way talk runs with one
// device at a time, a group goes with its devices after a question, and
// every command that needs a right of the operator is refused without it.
#include "RealPlayWidgetX11Fixture.h"

#include "liveview/MonitorWidget.h"
#include "liveview/PtzCtrlPanel.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ModelManager.h"

#include "TarskClient.h"
#include "TarskRecords.h"
#include "gateway/UserRights.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QStandardItem>
#include <QToolButton>

#include <functional>

namespace RealPlayWidgetX11TestFile {

class CRealPlayWidgetCommandsX11Test : public CRealPlayWidgetX11Test {
protected:
  static QString titleOf(CRealPlayWidget* page, int index) { return cell(page, index)->titleLabel()->text(); }

  static QString toast() { return FancyMessageBox::instance()->text(); }

  // Sets the record disk of the logged-in user; returns its folder.
  QString setRecordDisk()
  {
    const QString disk = homePath(QStringLiteral("records"));
    EXPECT_TRUE(QDir().mkpath(disk));
    Tarsk_RecordSettings settings;
    settings.LeaveSpace = 1;  // a megabyte: the test holds on a nearly full disk too
    settings.Disks.push_back(QFile::encodeName(disk).toStdString());
    EXPECT_EQ(Tarsk_Client_SetRecordSettings(&settings), 1);
    return disk;
  }

  static bool hasRecording(const QString& disk)
  {
    QDirIterator files(disk, {QStringLiteral("*.h264")}, QDir::Files, QDirIterator::Subdirectories);
    return files.hasNext();
  }

  static bool groupExists(int group)
  {
    Tarsk_DeviceGroupInfo info{};
    return CGlobalLogic::instance()->getGroupInfo(group, &info) == 1;
  }

  static bool logsIn(int emulated)
  {
    for (const SDevEmuOpenLogin& login : CDevEmuWorld::Instance().OpenLogins())
      if (login.deviceId == emulated)
        return true;
    return false;
  }
};

TEST_F(CRealPlayWidgetCommandsX11Test, PlayingCellsCarryTheirChannelsTitleAndLongTitlesEndInAnEllipsis)
{
  const int recorder = addLoggedIn(kRecorderEmu);
  const int hikvision = addHikvisionCamera(QStringLiteral("Gate"));
  CRealPlayWidget* page = showPage(0);
  page->onRealPlay(recorder, 2, 0, TriggeredByDoubleClick);
  page->onRealPlay(hikvision, 0, 0, TriggeredByDoubleClick);
  ASSERT_TRUE(waitFor([&] { return cell(page, 0)->isPlaying() && cell(page, 1)->isPlaying(); }));

  // A channel of a recorder: the device's name and the channel's, as the
  // live tree shows them (the device's own channel names may come later).
  CModelManager* models = CModelManager::instance();
  QStandardItem* channelItem = models->findChannelItem(LiveTreeModel, recorder, 2, ChannelItemKind);
  ASSERT_TRUE(channelItem);
  EXPECT_TRUE(waitFor([&] { return titleOf(page, 0) == QStringLiteral("dev1 - ") + channelItem->text(); }, 5000))
      << titleOf(page, 0).toStdString();
  // A camera of one channel: its name alone; its own protocol's picture shows.
  EXPECT_EQ(titleOf(page, 1), QStringLiteral("Gate"));
  SPictureMarker marker;
  ASSERT_TRUE(waitMarker(cell(page, 1), marker));
  EXPECT_EQ(marker.device, uint32_t(kHikvisionEmu));

  // A name that arrives while the channel plays renames its cell.
  channelItem->setText(QStringLiteral("Loading bay"));
  EXPECT_EQ(titleOf(page, 0), QStringLiteral("dev1 - Loading bay"));

  // In the small cells of 13 windows on a wide screen a long name is shown
  // shortened with an ellipsis, and the cell's buttons keep their room beside it.
  const QString longName = QStringLiteral("Gate of the north yard beside the loading bay of hall seven");
  models->findItem(LiveTreeModel, hikvision)->setText(longName);
  page->resize(1600, 900);
  page->setWindowMode(13);
  auto* small = qobject_cast<CMonitorWidget*>(cell(page, 1));
  ASSERT_TRUE(small);
  // The title is cut once the cell has its small size.
  ASSERT_TRUE(waitFor([&] { return small->titleLabel()->shownText().endsWith(QChar(0x2026)); }));
  CCellTitleLabel* label = small->titleLabel();
  EXPECT_EQ(label->text(), longName);
  EXPECT_GT(label->width(), 0);
  EXPECT_LT(label->width(), label->fontMetrics().horizontalAdvance(longName));
  EXPECT_TRUE(label->shownText().endsWith(QChar(0x2026)))
      << label->shownText().toStdString() << " in " << label->width() << " of " << small->width();
  // The proportion box gives way first in a small cell; what stays shown
  // beside the title keeps its room.
  for (QWidget* other : label->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (other != label && other->isVisible() && other->x() > label->x()) {
      EXPECT_LE(label->geometry().right(), other->geometry().left()) << qPrintable(other->objectName());
    }
  }
  // The large centre cell has room for the whole title.
  EXPECT_EQ(cell(page, 0)->titleLabel()->shownText(), QStringLiteral("dev1 - Loading bay"));

  // A closed cell has no title.
  page->onStopVideo(1);
  ASSERT_TRUE(waitFor([&] { return !cell(page, 1)->isPlaying(); }));
  EXPECT_TRUE(titleOf(page, 1).isEmpty());
}

TEST_F(CRealPlayWidgetCommandsX11Test, ADeviceOpensIntoTheShownWindowsFromTheCurrentOne)
{
  const int recorder = addLoggedIn(kRecorderEmu);
  CRealPlayWidget* page = showPage(0);
  CVideoWnd* grid = page->displayArea()->grid();
  auto keysAre = [&](const std::vector<int>& keys) {
    for (size_t index = 0; index < keys.size(); ++index)
      if (page->displayArea()->cellKey(int(index)) != keys[index])
        return false;
    return true;
  };
  auto key = [&](int channel) { return recorder | (channel << 24); };

  // From cell 2 of four only two windows are left: channels 0 and 1.
  grid->SetActiveWnd(2);
  page->onActiveWnd(2);
  page->onPlayDevice(recorder, 1);
  ASSERT_TRUE(waitFor([&] { return keysAre({0, 0, key(0), key(1)}); }));
  SPictureMarker marker;
  ASSERT_TRUE(waitMarker(cell(page, 3), marker));
  EXPECT_EQ(marker.channel, 1u);
  EXPECT_EQ(marker.stream, 1u);
  EXPECT_FALSE(cell(page, 0)->isPlaying());

  // Opened again from the first cell, the device first stops where it plays.
  grid->SetActiveWnd(0);
  page->onActiveWnd(0);
  page->onPlayDevice(recorder, 0);
  ASSERT_TRUE(waitFor([&] { return keysAre({key(0), key(1), key(2), key(3)}); }));
  settle(200);
  EXPECT_TRUE(keysAre({key(0), key(1), key(2), key(3)}));
  for (int index = 0; index < 4; ++index)
    EXPECT_TRUE(cell(page, index)->isPlaying()) << index;
  ASSERT_TRUE(waitMarker(cell(page, 2), marker));
  EXPECT_EQ(marker.channel, 2u);
  EXPECT_EQ(marker.stream, 0u);
}

TEST_F(CRealPlayWidgetCommandsX11Test, TalkRunsWithOneDeviceAtATime)
{
  const int recorder = addLoggedIn(kRecorderEmu);
  const int camera = addLoggedIn(kCameraEmu);
  CRealPlayWidget* page = showPage(0);
  CGlobalData* data = CGlobalData::instance();
  CDevEmuWorld& world = CDevEmuWorld::Instance();
  ASSERT_TRUE(data->deviceState(recorder));
  ASSERT_TRUE(data->deviceState(camera));

  page->onTalk(recorder);
  EXPECT_EQ(data->talkDevice(), recorder);
  EXPECT_EQ(data->deviceState(recorder)->talking, 1);
  ASSERT_TRUE(waitFor([&] { return world.OpenTalks() == 1 && world.TalkFramesReceived(kRecorderEmu) > 0; }));

  // Another device takes the talk over.
  page->onTalk(camera);
  EXPECT_EQ(data->talkDevice(), camera);
  EXPECT_EQ(data->deviceState(recorder)->talking, 0);
  EXPECT_EQ(data->deviceState(camera)->talking, 1);
  ASSERT_TRUE(waitFor([&] { return world.OpenTalks() == 1 && world.TalkFramesReceived(kCameraEmu) > 0; }));

  // Asking the talking device again ends the talk.
  page->onTalk(camera);
  EXPECT_EQ(data->talkDevice(), -1);
  EXPECT_EQ(data->deviceState(camera)->talking, 0);
  ASSERT_TRUE(waitFor([&] { return world.OpenTalks() == 0; }));

  // A device without a state record starts nothing.
  page->onTalk(4711);
  EXPECT_EQ(data->talkDevice(), -1);
  settle(200);
  EXPECT_EQ(world.OpenTalks(), 0);
}

TEST_F(CRealPlayWidgetCommandsX11Test, AGroupIsRemovedWithItsDevicesOnlyWhenTheOperatorAgrees)
{
  const int north = gateway()->addGroup(QStringLiteral("North"));
  ASSERT_GT(north, 0);
  const int recorder = addLoggedIn(kRecorderEmu, north);
  const int camera = addLoggedIn(kCameraEmu);
  CRealPlayWidget* page = showPage(0);

  {
    CMessageBoxAnswerer no(1, CMessageBoxAnswerer::EveryBox);
    page->onRemoveGroup(north);
    EXPECT_EQ(no.asked(), 1);
  }
  settle(100);
  EXPECT_TRUE(groupExists(north));
  EXPECT_TRUE(logsIn(kRecorderEmu));

  {
    CMessageBoxAnswerer yes(0, CMessageBoxAnswerer::EveryBox);
    page->onRemoveGroup(north);
    EXPECT_EQ(yes.asked(), 1);
  }
  EXPECT_TRUE(waitFor([&] { return recorderSignals("groupRemoved(long)") == 1; }));
  EXPECT_FALSE(groupExists(north));
  Tarsk_DeviceInfo info{};
  EXPECT_NE(gateway()->getDeviceInfo(recorder, &info), 1);
  EXPECT_TRUE(waitFor([&] { return !logsIn(kRecorderEmu); }));
  // A device of another group stays.
  EXPECT_EQ(gateway()->getDeviceInfo(camera, &info), 1);
  EXPECT_TRUE(logsIn(kCameraEmu));
}

TEST_F(CRealPlayWidgetCommandsX11Test, CommandsThatNeedARightAreRefusedWithoutIt)
{
  // An operator with the rights 0 and 1 only: no PTZ (2), device
  // configuration (3), device management (4) or manual recording (9).
  ASSERT_GE(gateway()->addUser(QStringLiteral("watcher"), QStringLiteral("pw"), 0x3), 1);
  ASSERT_EQ(gateway()->userLogin(QStringLiteral("watcher"), QStringLiteral("pw"), 0, QString()), 1);
  ASSERT_FALSE(CUserRights::hasRight(RightPTZ));
  ASSERT_TRUE(CUserRights::hasRight(RightPlayback));
  const int north = gateway()->addGroup(QStringLiteral("North"));
  ASSERT_GT(north, 0);
  const int recorder = addLoggedIn(kRecorderEmu, north);
  CRealPlayWidget* page = showPage(0);
  CDisplayWidget* area = page->displayArea();
  page->onRealPlay(recorder, 0, 0, TriggeredByDoubleClick);
  ASSERT_TRUE(waitFor([&] { return cell(page, 0)->isPlaying(); }));
  auto* playing = qobject_cast<CMonitorWidget*>(cell(page, 0));
  ASSERT_TRUE(playing);
  const QString disk = setRecordDisk();

  CDevEmuWorld& world = CDevEmuWorld::Instance();
  const size_t reboots = world.Reboots().size();
  const size_t clocks = world.ClockSets().size();
  const struct {
    const char* command;
    std::function<void()> run;
  } cases[] = {
      {"manual record", [&] { area->onVideoOpration(playing->videoHandle(), Btn_Record); }},
      {"PTZ panel", [&] { area->slot_PtzClicked(); }},
      {"reboot", [&] { page->onRebootDevice(recorder); }},
      {"time sync", [&] { page->onSynDeviceTime(recorder); }},
      {"group time sync", [&] { page->onSyncDeviceTimeByGroup(north); }},
      {"group removal", [&] { page->onRemoveGroup(north); }},
  };
  CMessageBoxAnswerer questions(1, CMessageBoxAnswerer::EveryBox);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    FancyMessageBox::instance()->setText(QString());
    c.run();
    EXPECT_EQ(toast(), QStringLiteral("No Power!"));
  }
  settle(1000);
  EXPECT_EQ(questions.asked(), 0);
  EXPECT_EQ(Tarsk_Client_isRecording(0), 0);
  EXPECT_FALSE(playing->recordButton()->isChecked());
  EXPECT_FALSE(hasRecording(disk));
  EXPECT_FALSE(area->grid()->ptzPanel()->isVisible());
  EXPECT_EQ(world.Reboots().size(), reboots);
  EXPECT_EQ(world.ClockSets().size(), clocks);
  EXPECT_TRUE(groupExists(north));
  EXPECT_TRUE(logsIn(kRecorderEmu));
}

}  // namespace RealPlayWidgetX11TestFile
