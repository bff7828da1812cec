// The item models over the real core and the device emulator: the device
// trees through connects, drops, live video and channel names; check
// propagation in the checkable tree; the device tables; the alarm list.
#include "GatewayTestSupport.h"

#include "DevEmuWorld.h"
#include "gateway/AppSettings.h"
#include "gateway/GlobalData.h"
#include "widgets/ModelManager.h"
#include "widgets/Skin.h"

#include <QImage>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <cstring>

namespace {

constexpr int kDecoder = 3;           // emulated decoder, 0 analog + 16 digital, 127.0.0.33
// world() writes this number into the JSON in decimal, as 8223, because JSON has no hexadecimal
// numbers.
constexpr int kChannelNameCommand = 0x201F;

// Slot 0 "Door", slot 1 blank, slot 2 "Yard", slot 3 a full 64-byte name
// (the device ends it at byte 63), the rest blank.
QByteArray recorderChannelNames()
{
  // The block holds 32 slots of 64 bytes, so slot n starts at 64 * n: "Yard" at 128 is slot 2 and
  // the run of x at 192 is slot 3. The zero fill ends the short names, which are copied without a
  // terminator, and makes the other slots blank.
  QByteArray block(2048, '\0');
  std::memcpy(block.data(), "Door", 4);
  std::memcpy(block.data() + 128, "Yard", 4);
  std::memset(block.data() + 192, 'x', 64);
  return block;
}

// The tests rely on these channel counts: one for the camera, 4 analog and 4 digital for the
// recorder, 16 digital for the decoder. The camera alone has a serial, and the recorder alone has
// a stored channel name block, so its channels can be renamed while the others keep their texts.
QByteArray world()
{
  const QByteArray users = R"("users": [{"name": "admin", "password": "admin"}])";
  return R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Cam", "address": "127.0.0.31", "port": 9000, "deviceType": 2,
   "analogChannels": 1, "digitalChannels": 0, "serial": "SN-CAM-1", )" + users + R"(},
  {"id": 2, "vendor": "maker", "name": "Rec", "address": "127.0.0.32", "port": 9000, "deviceType": 0,
   "analogChannels": 4, "digitalChannels": 4, )" + users + R"(,
   "configs": [{"command": )" + QByteArray::number(kChannelNameCommand) + R"(, "channel": -1, "hex": ")" +
         recorderChannelNames().toHex() + R"("}]},
  {"id": 3, "vendor": "maker", "name": "Dec", "address": "127.0.0.33", "port": 9000, "deviceType": 3,
   "analogChannels": 0, "digitalChannels": 16, )" + users + R"(}
]})";
}

// Compares pixels, since two icons can't be compared by value. Both sides are brought to one image
// format first, and the expected picture is used at its own size, so it must be one the icon
// returns unscaled for 16 by 16. A skin file that can't be loaded gives false, so a missing
// picture never passes as a match.
bool iconIs(const QStandardItem* item, const QString& relative)
{
  if (!item)
    return false;
  const QImage shown = item->icon().pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage expected = skinPixmap(relative).toImage().convertToFormat(QImage::Format_ARGB32);
  return !expected.isNull() && shown == expected;
}

// A null item gives an empty list, so a device that is missing from a tree shows up as a failed
// comparison and not as a crash.
QStringList childTexts(const QStandardItem* item)
{
  QStringList texts;
  for (int row = 0; item && row < item->rowCount(); ++row)
    texts << item->child(row, 0)->text();
  return texts;
}

// The default channel texts count from 1 while channel numbers count from 0, so channel 0 is
// "Channel1" and numbered(8) ends with "Channel8".
QStringList numbered(int count)
{
  QStringList texts;
  for (int n = 1; n <= count; ++n)
    texts << QStringLiteral("Channel%1").arg(n);
  return texts;
}

// The record starts zeroed and each copy stops one byte short of its field, so the texts stay
// terminated at any length. The results share one MAC, mask and port; a test that needs them
// different changes the record afterwards.
Tarsk_LanDeviceInfo searchResult(const char* address, const char* serial, int vendor)
{
  Tarsk_LanDeviceInfo info{};
  std::strncpy(info.IP, address, sizeof info.IP - 1);
  std::strncpy(info.SerialNo, serial, sizeof info.SerialNo - 1);
  std::strncpy(info.MAC, "00:12:34:56:78:9a", sizeof info.MAC - 1);
  std::strncpy(info.Mask, "255.0.0.0", sizeof info.Mask - 1);
  info.Port = 34567;
  info.Vendor = vendor;
  return info;
}

// The channel is counted from 0, and -1 stands for none. Month, day and time are fixed, with
// one-digit hour, minute and second, so that the list's text also proves the zero padding:
// 09:05:07.
Tarsk_LogInfo alarm(int kind, int status, int device, int channel)
{
  Tarsk_LogInfo record{};
  record.LogType = 1;
  record.SubType = kind;
  record.Status = status;
  record.DeviceId = device;
  record.Channel = channel;
  record.Year = 2026;
  record.Month = 12;
  record.Day = 17;
  record.Hour = 9;
  record.Minute = 5;
  record.Second = 7;
  return record;
}

}  // namespace

class CModelManagerTest : public CGatewayTest {
protected:
  void SetUp() override
  {
    // The order matters: the base brings up the gateway, the emulated devices must exist before a
    // test adds them, and the skin is loaded before the manager that takes icons from it. The
    // manager is created before loadDevices(), so that it is there to receive what the loading
    // announces.
    CGatewayTest::SetUp();
    QString error;
    ASSERT_TRUE(CDevEmuWorld::Instance().LoadJson(world(), &error)) << error.toStdString();
    linkBuildSkins();
    loadSkin();
    m_manager = CModelManager::instance();
    // The start-up loading announces group 0 before anything else.
    gateway()->loadDevices();
  }
  void TearDown() override
  {
    // The core stops first: buffers it never answered are freed after it.
    CGatewayTest::TearDown();
    CModelManager::release();
  }

  QStandardItemModel* model(int id) const { return m_manager->getModel(id); }
  QStandardItem* device(int id, int deviceId) const { return m_manager->findItem(id, deviceId); }
  // Looks the item up again at each poll, because it may not exist yet or may be replaced. The
  // flag alone is not enough: the live tree gets its channel rows by the connect, and callers go
  // on to use those rows.
  bool waitConnected(int deviceId, int channels)
  {
    return waitFor([=] {
      const QStandardItem* item = device(LiveTreeModel, deviceId);
      return item && item->data(ItemRole::Connected).toInt() == 1 && item->rowCount() == channels;
    });
  }
  // How often the gateway sent the signal for the device (its first argument).
  int reportsFor(const QByteArray& signature, int deviceId) const
  {
    // Each comparison adds 1 or 0. The device id is compared as a number because the signals carry
    // it as a long, while the tests hold an int.
    int reports = 0;
    for (const QVariantList& arguments : m_recorder->arguments(signature))
      reports += arguments.at(0).toLongLong() == deviceId;
    return reports;
  }
  int channelNameAnswers(int deviceId) const { return reportsFor("updateChannelNames(long,char*,int)", deviceId); }
  // The manager again, as start-up builds it: every record loaded, nothing connected yet.
  void reloadManager()
  {
    // The new manager has missed all earlier signals. It knows the stored records but no
    // connection, so a test that needs connected items must cause a fresh connect.
    CModelManager::release();
    m_manager = CModelManager::instance();
    gateway()->loadDevices();
  }
  void setOffline(int emulated, bool offline)
  {
    // Going offline does not by itself end a connection that is up. The tests set the fault first
    // and then drop the device, so the core's next login attempt finds it offline.
    SDevEmuFaults faults;
    faults.offline = offline;
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(CDevEmuWorld::Instance().SetFaults(emulated, faults));
  }

  CModelManager* m_manager = nullptr;
};

TEST_F(CModelManagerTest, TreesFollowLoadConnectLiveVideoAndDisconnect)
{
  // The previews below play into windows 0 and 1, so both are created before any video starts.
  Tarsk_Client_CreatePlayWindow(0, 0, 0);
  Tarsk_Client_CreatePlayWindow(1, 0, 0);
  const int hall = gateway()->addGroup(QStringLiteral("Hall"));
  ASSERT_GT(hall, 0);
  const int camera = addEmulatedDevice(kCamera, 0);
  const int recorder = addEmulatedDevice(kRecorder, hall);
  // Both logins must be complete before the reload, because the login is what tells the records
  // their channel counts. A reload before that would leave the check tree without the recorder's 8
  // channels.
  ASSERT_TRUE(waitConnected(recorder, 8));
  ASSERT_TRUE(waitLoggedIn(camera));

  // Loaded after the first login the records know their channels.
  reloadManager();
  // Walks the five trees by number, so their ids must stay consecutive from LiveTreeModel to
  // GroupTreeModel. The two rows are the default group and "Hall".
  for (int id = LiveTreeModel; id <= GroupTreeModel; ++id)
    ASSERT_EQ(model(id)->rowCount(), 2) << "model " << id;
  EXPECT_EQ(model(LiveTreeModel)->item(0)->text(), QStringLiteral("Default Group"));
  EXPECT_TRUE(iconIs(model(LiveTreeModel)->item(0), QStringLiteral("/icons/Group.png")));
  EXPECT_EQ(model(CheckTreeModel)->item(1)->text(), QStringLiteral("Hall"));
  for (int id : {LiveTreeModel, CheckTreeModel, GroupTreeModel}) {
    EXPECT_TRUE(iconIs(device(id, recorder), QStringLiteral("/icons/DVR_Disconnected.png"))) << id;
    EXPECT_TRUE(iconIs(device(id, camera), QStringLiteral("/icons/IPC_Disconnected.png"))) << id;
    EXPECT_EQ(device(id, recorder)->data(ItemRole::Connected).toInt(), 0);
    EXPECT_EQ(device(id, camera)->data(ItemRole::SingleChannel).toInt(), 1);
    EXPECT_EQ(device(id, recorder)->parent(), m_manager->findGroupItem(id, hall));
  }
  // The check tree builds the channels from the stored record, while the live tree waits for the
  // connect and the group tree stays at device level. The camera and decoder trees don't hold the
  // recorder at all until it connects.
  EXPECT_EQ(childTexts(device(CheckTreeModel, recorder)), numbered(8));
  EXPECT_TRUE(iconIs(device(CheckTreeModel, recorder)->child(7), QStringLiteral("/icons/Channel_Disconnected.png")));
  EXPECT_EQ(device(LiveTreeModel, recorder)->rowCount(), 0);
  EXPECT_EQ(device(GroupTreeModel, recorder)->rowCount(), 0);
  EXPECT_EQ(device(CheckTreeModel, camera)->rowCount(), 0);
  EXPECT_EQ(device(CameraTreeModel, recorder), nullptr);
  EXPECT_EQ(device(DecoderTreeModel, recorder), nullptr);
  // Not connected in model 0: no channel item stands for the recorder's channels.
  EXPECT_EQ(m_manager->findChannelItem(LiveTreeModel, recorder, 0, ChannelItemKind), nullptr);
  // A single-channel device has no channel row. Its own item stands for channel 0, and it is found
  // even while the device is not connected.
  EXPECT_EQ(m_manager->findChannelItem(LiveTreeModel, camera, 0, ChannelItemKind), device(LiveTreeModel, camera));

  // A drop and the core's reconnect: the connect the new manager sees.
  ASSERT_TRUE(CDevEmuWorld::Instance().DropDevice(kRecorder));
  // The items of the reloaded manager start with Connected at 0, so this wait can't be met by the
  // login made before the reload.
  ASSERT_TRUE(waitConnected(recorder, 8));
  ASSERT_TRUE(CDevEmuWorld::Instance().DropDevice(kCamera));
  ASSERT_TRUE(waitFor([&] { return device(LiveTreeModel, camera)->data(ItemRole::Connected).toInt() == 1; }));
  for (int id : {LiveTreeModel, CheckTreeModel, CameraTreeModel})
    EXPECT_TRUE(iconIs(device(id, recorder), QStringLiteral("/icons/DVR_Connected.png"))) << id;
  EXPECT_EQ(device(CheckTreeModel, recorder)->rowCount(), 8);
  // The camera tree lists the 4 analog channels and leaves out the 4 digital ones, so its count
  // differs from the 8 of the two trees above.
  EXPECT_EQ(device(CameraTreeModel, recorder)->rowCount(), 4);
  EXPECT_EQ(device(GroupTreeModel, recorder)->rowCount(), 0);
  EXPECT_EQ(device(CameraTreeModel, recorder)->data(ItemRole::DeviceType).toInt(), 0);
  EXPECT_TRUE(iconIs(device(LiveTreeModel, camera), QStringLiteral("/icons/IPC_Connected.png")));
  EXPECT_TRUE(iconIs(device(CameraTreeModel, camera), QStringLiteral("/icons/IPC_Connected.png")));
  // This pointer is good only while the live tree keeps the recorder's channel rows. The offline
  // step at the end removes them, so it must not be used from there on.
  const QStandardItem* second = device(LiveTreeModel, recorder)->child(1);
  EXPECT_EQ(m_manager->findChannelItem(LiveTreeModel, recorder, 1, ChannelItemKind), second);
  EXPECT_EQ(m_manager->findChannelItem(LiveTreeModel, recorder, 8, ChannelItemKind), nullptr);
  EXPECT_EQ(m_manager->findChannelItem(LiveTreeModel, recorder, 1, DeviceItemKind), nullptr);
  EXPECT_EQ(second->data(ItemRole::Stream).toInt(), NoStreamShown);
  EXPECT_EQ(second->data(ItemRole::ChannelDeviceId).toInt(), recorder);

  // Channel 2 on its sub stream, then closed; the camera on its main stream.
  gateway()->startPreview(recorder, 1, 0, 1);
  ASSERT_TRUE(waitFor([&] { return second->data(ItemRole::Playing).toInt() == 1; }));
  for (int id : {LiveTreeModel, CheckTreeModel}) {
    const QStandardItem* channel = device(id, recorder)->child(1);
    EXPECT_EQ(channel->data(ItemRole::Stream).toInt(), SubStreamShown) << id;
    EXPECT_TRUE(iconIs(channel, QStringLiteral("/icons/Channel_Connected.png"))) << id;
  }
  // The camera tree does not follow live video, so its item for the same channel stays at 0 while
  // the live and check trees show the stream.
  EXPECT_EQ(device(CameraTreeModel, recorder)->child(1)->data(ItemRole::Playing).toInt(), 0);
  gateway()->startPreview(camera, 0, 1, 0);
  ASSERT_TRUE(waitFor([&] { return device(LiveTreeModel, camera)->data(ItemRole::Playing).toInt() == 1; }));
  // For the camera the playing state sits on the device item, again because it has no channel row,
  // and so its icon has a third picture next to connected and disconnected.
  EXPECT_TRUE(iconIs(device(CheckTreeModel, camera), QStringLiteral("/icons/IPC_RealPlayed.png")));
  EXPECT_EQ(device(LiveTreeModel, camera)->data(ItemRole::Stream).toInt(), MainStreamShown);
  gateway()->stopPreview(recorder, 1);
  ASSERT_TRUE(waitFor([&] { return second->data(ItemRole::Playing).toInt() == 0; }));
  EXPECT_EQ(second->data(ItemRole::Stream).toInt(), NoStreamShown);
  EXPECT_TRUE(iconIs(second, QStringLiteral("/icons/Channel_Disconnected.png")));
  gateway()->stopPreview(camera, 0);
  ASSERT_TRUE(waitFor([&] { return device(LiveTreeModel, camera)->data(ItemRole::Playing).toInt() == 0; }));
  EXPECT_TRUE(iconIs(device(LiveTreeModel, camera), QStringLiteral("/icons/IPC_Connected.png")));

  // Offline: model 0 drops the channels, model 1 and 3 keep theirs.
  setOffline(kRecorder, true);
  ASSERT_TRUE(CDevEmuWorld::Instance().DropDevice(kRecorder));
  ASSERT_TRUE(waitFor([&] { return device(LiveTreeModel, recorder)->data(ItemRole::Connected).toInt() == 0; }));
  EXPECT_EQ(device(LiveTreeModel, recorder)->rowCount(), 0);
  EXPECT_EQ(device(CheckTreeModel, recorder)->rowCount(), 8);
  EXPECT_EQ(device(CameraTreeModel, recorder)->rowCount(), 4);
  for (int id : {LiveTreeModel, CheckTreeModel, CameraTreeModel, GroupTreeModel})
    EXPECT_TRUE(iconIs(device(id, recorder), QStringLiteral("/icons/DVR_Disconnected.png"))) << id;
}

TEST_F(CModelManagerTest, DecoderEntersOnlyTheDecoderTreeByItsConnect)
{
  const int decoder = addEmulatedDevice(kDecoder, 0);
  ASSERT_GT(decoder, 0);
  // These two checks come before any wait, while the connect has not been handled yet. The group
  // tree takes the decoder from its record at once; the decoder tree takes it only when it
  // connects and its type is known.
  EXPECT_EQ(device(DecoderTreeModel, decoder), nullptr);
  EXPECT_NE(device(GroupTreeModel, decoder), nullptr);
  ASSERT_TRUE(waitFor([&] { return device(DecoderTreeModel, decoder) != nullptr; }));
  const QStandardItem* item = device(DecoderTreeModel, decoder);
  EXPECT_EQ(item->rowCount(), 0);
  EXPECT_EQ(item->data(ItemRole::DeviceType).toInt(), 3);
  EXPECT_TRUE(iconIs(item, QStringLiteral("/icons/DVR_Connected.png")));
  EXPECT_EQ(device(CameraTreeModel, decoder), nullptr);
  // The same connect gives the decoder 16 channel rows in the live tree, while its item in the
  // decoder tree stays without children.
  ASSERT_TRUE(waitConnected(decoder, 16));
  // A second connect adds no second decoder item. The drop is waited for by
  // its report, not by the item's state: the core logs in again at once, and
  // a busy test may take both reports in one pass of the event loop.
  const auto disconnects = [&] { return reportsFor("deviceDisconected(long)", decoder); };
  // The count is taken before the drop, so that only a disconnect reported after it can end the
  // wait.
  const int before = disconnects();
  ASSERT_TRUE(CDevEmuWorld::Instance().DropDevice(kDecoder));
  ASSERT_TRUE(waitFor([&] { return disconnects() > before; }));
  ASSERT_TRUE(waitConnected(decoder, 16));
  // A second item made by the reconnect would sit beside the first under the default group, so the
  // group's row count shows it.
  EXPECT_EQ(m_manager->findGroupItem(DecoderTreeModel, 0)->rowCount(), 1);
}

TEST_F(CModelManagerTest, GroupsMoveAndRemoveInEveryTree)
{
  // Group 0 keeps its fixed name whatever name the record brings. The slot is called directly,
  // which adds a second item for group 0.
  m_manager->onGroupAdded(Tarsk_DeviceGroupInfo{0, "Stored name"});
  EXPECT_EQ(model(GroupTreeModel)->item(1)->text(), QStringLiteral("Default Group"));
  EXPECT_EQ(model(GroupTreeModel)->item(1)->data(ItemRole::Name).toString(), QStringLiteral("Default Group"));
  // The extra item must go before any device is added. Otherwise there would be two items with
  // group id 0 and the lookups below could meet the wrong one.
  model(GroupTreeModel)->removeRow(1);

  const int hall = gateway()->addGroup(QStringLiteral("Hall"));
  const int camera = addEmulatedDevice(kCamera, 0);
  const int recorder = addEmulatedDevice(kRecorder, 0);
  // A device enters the camera tree when it connects, so finding both there means that both logins
  // have been handled.
  ASSERT_TRUE(waitFor([&] { return device(CameraTreeModel, camera) && device(CameraTreeModel, recorder); }));
  Tarsk_DeviceInfo record{};
  ASSERT_EQ(gateway()->getDeviceInfo(camera, &record), 1);
  // One edit changes group and name together. The camera must leave the default group in all four
  // trees, which keeps just the recorder there (row count 1), and its own group id must change
  // with its parent.
  record.GroupID = hall;
  std::strcpy(record.Name, "Lobby cam");
  ASSERT_GE(gateway()->editDevice(camera, record), 0);
  ASSERT_TRUE(waitFor([&] { return device(GroupTreeModel, camera)->text() == QStringLiteral("Lobby cam"); }));
  for (int id : {LiveTreeModel, CheckTreeModel, CameraTreeModel, GroupTreeModel}) {
    const QStandardItem* item = device(id, camera);
    EXPECT_EQ(item->parent(), m_manager->findGroupItem(id, hall)) << id;
    EXPECT_EQ(item->data(ItemRole::GroupId).toInt(), hall) << id;
    EXPECT_EQ(item->data(ItemRole::Name).toString(), QStringLiteral("Lobby cam")) << id;
    EXPECT_EQ(m_manager->findGroupItem(id, 0)->rowCount(), 1) << id;
  }
  EXPECT_EQ(model(AddedDeviceModel)->item(0, 4)->text(), QStringLiteral("Hall"));

  // Removing a group takes its devices with it: the camera goes from the trees, from both device
  // tables and from the global state. The recorder, in the default group, must keep its state.
  ASSERT_GT(gateway()->removeGroup(hall), 0);
  for (int id = LiveTreeModel; id <= GroupTreeModel; ++id) {
    EXPECT_EQ(m_manager->findGroupItem(id, hall), nullptr) << id;
    EXPECT_EQ(device(id, camera), nullptr) << id;
  }
  EXPECT_EQ(device(AddedDeviceModel, camera), nullptr);
  EXPECT_EQ(device(UpgradeListModel, camera), nullptr);
  EXPECT_EQ(CGlobalData::instance()->deviceState(camera), nullptr);
  ASSERT_NE(CGlobalData::instance()->deviceState(recorder), nullptr);
  EXPECT_EQ(CGlobalData::instance()->deviceState(recorder)->vendor, 0);

  EXPECT_EQ(m_manager->getModel(12), nullptr);
  EXPECT_EQ(m_manager->getModel(-1), nullptr);
  // findItem() must not look for devices in these models. The planted row carries the recorder's
  // id and still isn't found, while the lookup in the added device table after the loop succeeds.
  for (int id : {LanSearchModel, ViewProjectModel, AlarmListModel}) {
    model(id)->appendRow(new QStandardItem(QStringLiteral("x")));
    model(id)->item(0)->setData(recorder, ItemRole::Id);
    EXPECT_EQ(device(id, recorder), nullptr) << id;
  }
  EXPECT_NE(device(AddedDeviceModel, recorder), nullptr);

  // Fish-eye: the flag needs a fourth value above 0; channels carry it too.
  ASSERT_TRUE(waitConnected(recorder, 8));
  for (int mode : {1, 0}) {
    emit gateway()->updateFishEyeEnable(recorder, true, 5, mode);
    // The value is 5 in both rounds, so this wait is meaningful only because the end of each round
    // clears it from the device items. Without the clearing, the second round would pass on the
    // value left by the first and then read the old flag.
    ASSERT_TRUE(waitFor([&] { return device(CameraTreeModel, recorder)->data(ItemRole::FishEyeValue).toInt() == 5; }));
    for (int id : {LiveTreeModel, CheckTreeModel, CameraTreeModel}) {
      const QStandardItem* item = device(id, recorder);
      EXPECT_EQ(item->data(ItemRole::FishEyeFlag).toBool(), mode > 0) << id;
      EXPECT_EQ(item->child(1)->data(ItemRole::FishEyeFlag).toBool(), mode > 0) << id;
      EXPECT_EQ(item->child(1)->data(ItemRole::FishEyeValue).toInt(), 5) << id;
    }
    EXPECT_FALSE(device(GroupTreeModel, recorder)->data(ItemRole::FishEyeValue).isValid());
    for (int id : {LiveTreeModel, CheckTreeModel, CameraTreeModel})
      device(id, recorder)->setData(QVariant(), ItemRole::FishEyeValue);
  }
  // A device whose group a tree lacks is not in that tree.
  m_manager->onGroupRemoved(0);
  EXPECT_EQ(device(LiveTreeModel, recorder), nullptr);
}

TEST_F(CModelManagerTest, CheckPropagationInTheCheckableTree)
{
  const int camera = addEmulatedDevice(kCamera, 0);
  const int recorder = addEmulatedDevice(kRecorder, 0);
  // A connect rebuilds the channel rows, so both devices must be connected before the item
  // pointers below are taken and kept.
  ASSERT_TRUE(waitConnected(recorder, 8));
  ASSERT_TRUE(waitFor([&] { return device(CheckTreeModel, camera)->data(ItemRole::Connected).toInt() == 1; }));
  QStandardItem* group = m_manager->findGroupItem(CheckTreeModel, 0);
  QStandardItem* rec = device(CheckTreeModel, recorder);
  QStandardItem* cam = device(CheckTreeModel, camera);
  EXPECT_TRUE(rec->isCheckable() && cam->isCheckable() && group->isCheckable() && rec->child(0)->isCheckable());
  EXPECT_FALSE(device(LiveTreeModel, recorder)->child(0)->isCheckable());

  // Each step's expectation: group, recorder, camera, then the 8 channels ("x" checked).
  using Step = std::function<void()>;
  // The steps are stored now and run later in the loop, so the inner lambdas copy the pointer,
  // number and state they need.
  auto channel = [&](int n, Qt::CheckState state) { return Step([=] { rec->child(n)->setCheckState(state); }); };
  auto item = [](QStandardItem* target, Qt::CheckState state) { return Step([=] { target->setCheckState(state); }); };
  // An expected text reads group, recorder, camera, channels. "-,x,-,xxx-xxxx" means the group is
  // off, the recorder on, the camera off, and channel 3 (counted from 0) alone is off. Checks go
  // down from an item to its children; upwards, a device turns on with its last channel, but
  // neither turns off with one channel nor changes its group.
  const struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* expected;
  } cases[] = {
      {"one channel", {channel(2, Qt::Checked)}, "-,-,-,--x-----"},
      {"seven of eight channels", {channel(0, Qt::Checked), channel(1, Qt::Checked), channel(2, Qt::Checked),
                                   channel(3, Qt::Checked), channel(4, Qt::Checked), channel(5, Qt::Checked),
                                   channel(6, Qt::Checked)}, "-,-,-,xxxxxxx-"},
      {"the last channel checks the device", {item(rec, Qt::Checked), item(rec, Qt::Unchecked),
                                              channel(0, Qt::Checked), channel(1, Qt::Checked),
                                              channel(2, Qt::Checked), channel(3, Qt::Checked),
                                              channel(4, Qt::Checked), channel(5, Qt::Checked),
                                              channel(6, Qt::Checked), channel(7, Qt::Checked)}, "-,x,-,xxxxxxxx"},
      {"one channel off leaves the device checked", {item(rec, Qt::Checked), channel(3, Qt::Unchecked)},
       "-,x,-,xxx-xxxx"},
      {"device off clears its channels", {item(rec, Qt::Checked), item(rec, Qt::Unchecked)}, "-,-,-,--------"},
      {"partial device reads as off", {item(rec, Qt::PartiallyChecked)}, "-,-,-,--------"},
      {"single-channel device alone", {item(cam, Qt::Checked)}, "-,-,x,--------"},
      {"group checks everything", {item(group, Qt::Checked)}, "x,x,x,xxxxxxxx"},
      {"device does not feed its group", {item(group, Qt::Checked), item(rec, Qt::Unchecked)}, "x,-,x,--------"},
  };
  // A partial check counts as off here, in line with the case that sets the recorder to
  // PartiallyChecked.
  auto mark = [](const QStandardItem* target) { return target->checkState() == Qt::Checked ? 'x' : '-'; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the same items, so each starts from a tree cleared from the group down. The
    // assert stops the test if the clearing failed, since later results would mean nothing.
    CModelManager::setCheckRecursive(group, false);
    ASSERT_EQ(rec->checkState(), Qt::Unchecked);
    for (const Step& step : c.steps)
      step();
    QString shown = QStringLiteral("%1,%2,%3,").arg(mark(group)).arg(mark(rec)).arg(mark(cam));
    for (int n = 0; n < rec->rowCount(); ++n)
      shown += QLatin1Char(mark(rec->child(n)));
    EXPECT_EQ(shown.toStdString(), c.expected);
  }

  // The walk over the siblings: a mix, all on, all off, no children.
  CModelManager::setCheckRecursive(group, false);
  // The argument is the parent whose children are examined, not one of the siblings. With channel
  // 0 checked out of 8 the result is partial.
  EXPECT_EQ(CModelManager::siblingCheckState(rec), Qt::Unchecked);
  rec->child(0)->setCheckState(Qt::Checked);
  EXPECT_EQ(CModelManager::siblingCheckState(rec), Qt::PartiallyChecked);
  // An item without children reads as checked, whatever its own box says: the camera itself is
  // unchecked here. Callers that may pass a single-channel device must allow for this.
  EXPECT_EQ(CModelManager::siblingCheckState(cam), Qt::Checked);

  // A new connect rebuilds the channels unchecked.
  CModelManager::setCheckRecursive(rec, true);
  ASSERT_TRUE(CDevEmuWorld::Instance().DropDevice(kRecorder));
  // The first connects of the camera and the recorder make two reports, so the third is the
  // recorder's reconnect.
  ASSERT_TRUE(waitFor([&] { return m_recorder->count("deviceConnected(long)") >= 3; }));
  ASSERT_TRUE(waitFor([&] {
    // The item is looked up again, and the row count is tested before child(0), because the rows
    // may be missing while they are being rebuilt.
    QStandardItem* again = device(CheckTreeModel, recorder);
    return again->rowCount() == 8 && again->child(0)->checkState() == Qt::Unchecked;
  }));
}

TEST_F(CModelManagerTest, ARecordChangeLeavesTheChecksOfItsChannels)
{
  const int recorder = addEmulatedDevice(kRecorder, 0);
  ASSERT_TRUE(waitConnected(recorder, 8));
  QStandardItem* rec = device(CheckTreeModel, recorder);
  // One channel is on while its device stays off. An update that copied the device's state down to
  // its channels would wipe exactly this check.
  rec->child(2)->setCheckState(Qt::Checked);
  ASSERT_EQ(rec->checkState(), Qt::Unchecked) << "a device with some channels checked reads as off";

  Tarsk_DeviceInfo record{};
  ASSERT_EQ(gateway()->getDeviceInfo(recorder, &record), 1);
  std::strcpy(record.Name, "Back office");
  ASSERT_GE(gateway()->editDevice(recorder, record), 0);
  ASSERT_TRUE(waitFor([&] { return device(CheckTreeModel, recorder)->text() == QStringLiteral("Back office"); }));
  // A standard item model reports any change of an item in the same way, be it name, type, icon or
  // check. The manager must tell a change of the check from the others, or this line would clear
  // channel 2.
  rec->setData(int(record.DeviceType) + 1, ItemRole::DeviceType);  // as a late record brings the real type
  rec->setIcon(QIcon());
  // Gives handlers that run through the event loop time to act, so that a late clearing of the
  // check would still be caught below.
  settle(100);
  EXPECT_EQ(rec->child(2)->checkState(), Qt::Checked);
  EXPECT_EQ(CModelManager::siblingCheckState(rec), Qt::PartiallyChecked);

  // A check of the device itself still reaches every channel.
  rec->setCheckState(Qt::Checked);
  // Shows that the guard against other changes does not block real ones: the recorder's own check
  // goes down to all 8 channels, and so does its uncheck.
  EXPECT_EQ(CModelManager::siblingCheckState(rec), Qt::Checked);
  rec->setCheckState(Qt::Unchecked);
  EXPECT_EQ(CModelManager::siblingCheckState(rec), Qt::Unchecked);
}

TEST_F(CModelManagerTest, ChannelNamesRenameChannelsButNeverBlankThem)
{
  const int camera = addEmulatedDevice(kCamera, 0);
  const int recorder = addEmulatedDevice(kRecorder, 0);
  // Both devices must have answered. The camera's answer matters as well, because it must not
  // blank or replace the camera's own text.
  ASSERT_TRUE(waitFor([&] { return channelNameAnswers(recorder) >= 1 && channelNameAnswers(camera) >= 1; }));
  settle(100);
  // Starts from the default texts and replaces three of them. Slot 1 and slots 4 to 7 are blank
  // and leave "Channel2" and "Channel5" to "Channel8". Slot 3 gives 63 characters, since the last
  // byte of the 64 goes to the terminator.
  QStringList expected = numbered(8);
  expected[0] = QStringLiteral("Door");
  expected[2] = QStringLiteral("Yard");
  expected[3] = QString(63, QLatin1Char('x'));
  for (int id : {LiveTreeModel, CheckTreeModel})
    EXPECT_EQ(childTexts(device(id, recorder)), expected) << id;
  // This tree has rows for the first 4 channels only, so the names of the other slots have no
  // place in it.
  EXPECT_EQ(childTexts(device(CameraTreeModel, recorder)), expected.mid(0, 4));
  for (int id : {LiveTreeModel, CheckTreeModel, CameraTreeModel, GroupTreeModel})
    EXPECT_EQ(device(id, camera)->text(), QStringLiteral("dev1")) << id;
  EXPECT_EQ(device(CameraTreeModel, camera)->rowCount(), 0);

  // An answer for a buffer the models did not lend is another page's: untouched.
  char foreign[2048] = "Foreign";
  // The manager knows its answers by the buffer's address. This one names the right device and
  // still must not be taken, or "Door" would become "Foreign".
  m_manager->onUpdateChannelName(recorder, foreign, 1);
  EXPECT_EQ(device(LiveTreeModel, recorder)->child(0)->text(), QStringLiteral("Door"));
}

TEST_F(CModelManagerTest, OneChannelNameRequestPerDeviceInFlight)
{
  const int recorder = addEmulatedDevice(kRecorder, 0);
  // The connect's request is answered once the names show.
  ASSERT_TRUE(waitFor([&] {
    const QStandardItem* item = device(LiveTreeModel, recorder);
    return item && item->rowCount() == 8 && item->child(0)->text() == QStringLiteral("Door");
  }));
  // The spy starts after the names are shown, so the request made by the connect is not counted.
  // The recorder is cleared for the same reason.
  QSignalSpy requests(m_manager, &CModelManager::getChannelName);
  m_recorder->clear();
  // Three changes in a row give two requests: the first goes out at once, the second is remembered
  // until the answer comes, and the third adds nothing to the one already waiting.
  for (int n = 0; n < 3; ++n)
    m_manager->onOutputModeConfigChanged(recorder, 0);
  EXPECT_EQ(requests.count(), 1);
  ASSERT_TRUE(waitFor([&] { return requests.count() == 2; }));
  ASSERT_TRUE(waitFor([&] { return channelNameAnswers(recorder) >= 2; }));
  // Waits on after the second answer to show that no third request follows; the count is checked
  // again afterwards.
  settle(300);
  EXPECT_EQ(requests.count(), 2);
  EXPECT_EQ(channelNameAnswers(recorder), 2);
  // The waiting request goes out with a fresh buffer of its own.
  EXPECT_NE(requests.at(0).at(1).value<char*>(), nullptr);
  // Left in flight: the release after the core stopped frees it (LeakSanitizer).
  m_manager->onOutputModeConfigChanged(recorder, 0);
  EXPECT_EQ(requests.count(), 3);
}

TEST_F(CModelManagerTest, ManagerReleasedBeforeTheCoreLeavesItsLentBufferToTheCore)
{
  const int recorder = addEmulatedDevice(kRecorder, 0);
  ASSERT_TRUE(waitFor([&] {
    const QStandardItem* item = device(LiveTreeModel, recorder);
    return item && item->rowCount() == 8 && item->child(0)->text() == QStringLiteral("Door");
  }));
  QSignalSpy requests(m_manager, &CModelManager::getChannelName);
  // Cleared first: the core may answer before the request call returns.
  m_recorder->clear();
  m_manager->onOutputModeConfigChanged(recorder, 0);
  // Exactly one request is in flight when the manager goes, which is the state this test is about.
  ASSERT_EQ(requests.count(), 1);
  CModelManager::release();
  // The pointer is cleared because the object is gone. TearDown() calls release() once more, so
  // releasing with no manager present must do no harm.
  m_manager = nullptr;
  // The core answers into the buffer after the manager went (AddressSanitizer
  // would see a write into freed memory); the gateway's release frees it.
  ASSERT_TRUE(waitFor([&] { return channelNameAnswers(recorder) >= 1; }));
  settle(100);
}

TEST_F(CModelManagerTest, DeviceTablesRowsDuplicatesAndStatus)
{
  EXPECT_EQ(model(LanSearchModel)->columnCount(), 6);
  EXPECT_EQ(model(LanSearchModel)->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Vendor"));
  EXPECT_EQ(model(AddedDeviceModel)->columnCount(), 7);
  EXPECT_EQ(model(UpgradeListModel)->columnCount(), 7);
  EXPECT_EQ(model(AlarmListModel)->columnCount(), 6);
  EXPECT_EQ(model(PlanListModel)->columnCount(), 3);

  // The tables list devices in the order they were added: row 0 is the camera, row 1 the recorder,
  // row 2 the absent device. The checks below address the rows by these numbers.
  const int camera = addEmulatedDevice(kCamera, 0);
  const int recorder = addEmulatedDevice(kRecorder, 0);
  // Nothing answers at this address: its cloud id stays empty.
  const int absent = gateway()->addDevice(0, 0, QStringLiteral("127.0.0.90"), 9000, QString(),
                                          QStringLiteral("admin"), QStringLiteral("admin"), QStringLiteral("gone"), 0);
  ASSERT_GT(absent, 0);
  QStandardItemModel* list = model(AddedDeviceModel);
  QStandardItemModel* upgrades = model(UpgradeListModel);
  ASSERT_EQ(list->rowCount(), 3);
  // Before the first login attempt has been handled the cloud id cell is empty. "Not Available"
  // appears later, with the record update after the attempt, so this check has to come before any
  // wait.
  EXPECT_EQ(list->item(2, 2)->text(), QString());
  EXPECT_EQ(list->item(2, 5)->text(), QStringLiteral("Not Connnected"));
  EXPECT_EQ(upgrades->item(2, 2)->text(), QStringLiteral("Not Connected"));
  EXPECT_EQ(list->item(0, 3)->text(), QStringLiteral("127.0.0.31:9000"));
  EXPECT_EQ(list->item(0, 4)->text(), QStringLiteral("Default Group"));
  EXPECT_EQ(list->item(0, 0)->data(ItemRole::Unset).toInt(), -1);
  EXPECT_EQ(list->item(0, 0)->checkState(), Qt::Unchecked);
  // This cell has no item at all at first, so code that reads it must test for null before it asks
  // for the text.
  EXPECT_EQ(upgrades->item(0, 5), nullptr);
  EXPECT_EQ(upgrades->item(1, 1)->text(), QStringLiteral("dev2"));

  ASSERT_TRUE(waitFor([&] { return device(AddedDeviceModel, camera)->data(ItemRole::Status).toInt() == 1; }));
  ASSERT_TRUE(waitFor([&] { return device(UpgradeListModel, recorder)->data(ItemRole::Status).toInt() == 1; }));
  EXPECT_EQ(list->item(0, 5)->text(), QStringLiteral("Connected"));
  EXPECT_EQ(upgrades->item(0, 2)->text(), QStringLiteral("Connected"));
  EXPECT_EQ(upgrades->item(0, 3)->text(), QStringLiteral("IPC"));
  // A new record reads as a camera until the login's record update brings the
  // recorder's own type; the connect event may come before that update.
  ASSERT_TRUE(waitFor([&] { return upgrades->item(1, 3)->text() == QStringLiteral("DVR"); }));
  // The login's record update shows the camera's serial as its cloud id.
  ASSERT_TRUE(waitFor([&] { return list->item(0, 2)->text() == QStringLiteral("SN-CAM-1"); }));
  // The failed login's record update: an empty cloud id now reads as not available.
  ASSERT_TRUE(waitFor([&] { return list->item(2, 2)->text() == QStringLiteral("Not Available"); }));
  EXPECT_NE(list->item(2, 5)->text(), QStringLiteral("Not Connnected"));

  setOffline(kRecorder, true);
  ASSERT_TRUE(CDevEmuWorld::Instance().DropDevice(kRecorder));
  ASSERT_TRUE(waitFor([&] { return list->item(1, 5)->text() == QStringLiteral("Offline"); }));
  EXPECT_EQ(upgrades->item(1, 2)->text(), QStringLiteral("Offline"));
  EXPECT_EQ(device(UpgradeListModel, recorder)->data(ItemRole::Status).toInt(), 0);
  // The slot is called directly with a negative status. Both tables then show the core's error
  // text for that number, and the number itself stays in the Status role.
  m_manager->onDeviceStatusChanged(recorder, -3);
  EXPECT_EQ(list->item(1, 5)->text(), CGlobalLogic::errorString(-3));
  EXPECT_EQ(upgrades->item(1, 2)->text(), CGlobalLogic::errorString(-3));
  EXPECT_EQ(device(AddedDeviceModel, recorder)->data(ItemRole::Status).toInt(), -3);

  // Search results: listed addresses and cloud ids are left out, an empty serial never matches.
  const struct {
    Tarsk_LanDeviceInfo result;
    bool listed;
  } results[] = {
      {searchResult("127.0.0.32", "OTHER", 0), false},
      {searchResult("127.0.0.77", "SN-CAM-1", 0), false},
      {searchResult("127.0.0.78", "", 1), true},
      {searchResult("127.0.0.79", "HK-1", 2), true},
      {searchResult("127.0.0.80", "SN-80", 0), true},
  };
  // A new search starts with an empty table. The same call below clears the rows, so that each
  // group of results is counted from 0.
  m_manager->onStartSearchDevice();
  for (const auto& r : results)
    m_manager->onDeviceSearched(r.result);
  QStandardItemModel* search = model(LanSearchModel);
  ASSERT_EQ(search->rowCount(), 3);
  EXPECT_EQ(search->item(0, 1)->text(), QStringLiteral("127.0.0.78"));
  EXPECT_EQ(search->item(0, 4)->text(), QStringLiteral("Onvif"));
  EXPECT_EQ(search->item(0, 0)->data(ItemRole::Identity).toString(), QString()) << "no serial: no identity";
  // Row 1 did come with a serial, "HK-1", but for its vendor number 2 the serial is used neither
  // as a cloud id nor for the identity.
  EXPECT_EQ(search->item(1, 2)->text(), QStringLiteral("Not Available"));
  EXPECT_EQ(search->item(1, 4)->text(), QString());
  EXPECT_EQ(search->item(1, 4)->data(ItemRole::Vendor).toInt(), 2);
  EXPECT_EQ(search->item(1, 0)->data(ItemRole::Identity).toString(), QString());
  EXPECT_FALSE(search->item(1, 3)->isEditable());
  EXPECT_EQ(search->item(2, 2)->text(), QStringLiteral("SN-80"));
  EXPECT_EQ(search->item(2, 3)->text(), QStringLiteral("127.0.0.80:34567"));
  EXPECT_TRUE(search->item(2, 3)->isEditable());
  // The identity joins serial and MAC with an underscore. Row 2 has both and vendor 0, and its
  // address cell can be edited, unlike that of row 1.
  EXPECT_EQ(search->item(2, 0)->data(ItemRole::Identity).toString(), QStringLiteral("SN-80_00:12:34:56:78:9a"));
  EXPECT_EQ(search->item(2, 0)->data(ItemRole::UserName).toString(), QStringLiteral("admin"));
  EXPECT_EQ(search->item(2, 5)->text(), QStringLiteral("Default Group"));
  EXPECT_EQ(search->item(2, 5)->data(ItemRole::GroupId).toInt(), 0);
  m_manager->onStartSearchDevice();
  EXPECT_EQ(search->rowCount(), 0);

  // Devices without serial and MAC are told apart by address and port.
  auto anonymous = [](const char* address, int port, int vendor) {
    Tarsk_LanDeviceInfo info = searchResult(address, "", vendor);
    std::memset(info.MAC, 0, sizeof info.MAC);
    info.Port = port;
    return info;
  };
  const struct {
    const char* name;
    Tarsk_LanDeviceInfo result;
    bool listed;
  } anonymousResults[] = {
      {"a first device without serial and MAC", anonymous("127.0.0.81", 34567, 0), true},
      {"a second one at another address", anonymous("127.0.0.82", 34567, 0), true},
      {"the first one again", anonymous("127.0.0.81", 34567, 0), false},
      {"a third one behind the first one's address", anonymous("127.0.0.81", 34568, 0), true},
      {"an ONVIF camera without serial", anonymous("127.0.0.83", 80, 1), true},
      {"another one", anonymous("127.0.0.84", 80, 1), true},
  };
  int expectedRows = 0;
  for (const auto& r : anonymousResults) {
    SCOPED_TRACE(r.name);
    m_manager->onDeviceSearched(r.result);
    expectedRows += r.listed ? 1 : 0;
    EXPECT_EQ(search->rowCount(), expectedRows);
  }
  m_manager->onStartSearchDevice();

  // One removal clears both tables. The core gives up the dropped login on a
  // thread of its own after the drop's report; a removal before that answers
  // the logout the connector refuses for the gone connection (-1).
  ASSERT_TRUE(waitFor([&] {
    Tarsk_DeviceInfo record{};
    return gateway()->getDeviceInfo(recorder, &record) == 1 && record.LoginHandle <= 0;
  }));
  ASSERT_GE(gateway()->removeDevice(recorder), 0);
  EXPECT_EQ(device(AddedDeviceModel, recorder), nullptr);
  EXPECT_EQ(device(UpgradeListModel, recorder), nullptr);
  // The absent device moves up from row 2 to row 1, and the checks below read it there.
  EXPECT_EQ(list->rowCount(), 2);
  EXPECT_EQ(upgrades->rowCount(), 2);
  // A status for a device that has no row changes nothing.
  const QString absentStatus = list->item(1, 5)->text();
  // The recorder's id no longer has a row. The status must not land on the device that took over
  // row 1, which would show as a changed text.
  m_manager->onDeviceStatusChanged(recorder, 1);
  EXPECT_EQ(list->item(1, 5)->text(), absentStatus);
  EXPECT_EQ(upgrades->item(1, 2)->text(), absentStatus);
}

TEST_F(CModelManagerTest, AlarmListCountsTextsAndTheOverflowingAlarm)
{
  const int camera = addEmulatedDevice(kCamera, 0);
  QList<QPair<int, int>> counts;
  // Declared after counts and so destroyed before it. The connections made with it as context end
  // with it, and no signal can reach the list once that is gone.
  QObject context;
  QObject::connect(m_manager, &CModelManager::updateUnprocessedAlarmNum, &context,
                   [&](int total, int unprocessed) { counts.append({total, unprocessed}); });
  // Status 0 means the alarm begins and 1 that it ends, except for kind 1, the external input,
  // where 1 means begin. So the second alarm reads as "Happen" and the third as "Stop".
  m_manager->onAlarmInfo(alarm(2, 0, camera, 0));
  m_manager->onAlarmInfo(alarm(1, 1, 0, -1));
  m_manager->onAlarmInfo(alarm(5, 1, 0, 3));
  // Row -1 stands for all rows, here setting the 3 alarms to processed. Row 1 is then set back,
  // which leaves 1 unprocessed. Row 7 does not exist: nothing changes, but the counts are still
  // sent, as the last {3, 1} shows.
  m_manager->onProcessSatusChanged(-1, true);
  m_manager->onProcessSatusChanged(-1, true);
  m_manager->onProcessSatusChanged(1, false);
  m_manager->onProcessSatusChanged(7, true);
  const QList<QPair<int, int>> expected{{1, 1}, {2, 2}, {3, 3}, {3, 0}, {3, 0}, {3, 1}, {3, 1}};
  EXPECT_EQ(counts, expected);

  QStandardItemModel* alarms = model(AlarmListModel);
  EXPECT_EQ(alarms->item(0, 0)->text(), QStringLiteral("1"));
  EXPECT_EQ(alarms->item(0, 2)->text(), QStringLiteral("Motion Detect Happen "));
  EXPECT_EQ(alarms->item(0, 3)->text(), QStringLiteral("2026-12-17 09:05:07"));
  EXPECT_EQ(alarms->item(0, 4)->text(), QStringLiteral("dev1"));
  EXPECT_EQ(alarms->item(0, 5)->text(), QStringLiteral("1"));
  EXPECT_EQ(alarms->item(1, 2)->text(), QStringLiteral("Exteranl Happen"));
  // Device 0 and channel -1 leave their cells without an item instead of with an empty text. The
  // third alarm has channel 3, shown as "4" because the list counts channels from 1.
  EXPECT_EQ(alarms->item(1, 4), nullptr);
  EXPECT_EQ(alarms->item(1, 5), nullptr);
  EXPECT_EQ(alarms->item(2, 2)->text(), QStringLiteral("Disk  Full Stop"));
  EXPECT_EQ(alarms->item(2, 5)->text(), QStringLiteral("4"));
  const QStandardItem* processed = alarms->item(0, 1);
  EXPECT_EQ(processed->text(), QStringLiteral("Processed"));
  EXPECT_TRUE(processed->data(ItemRole::Processed).toBool());
  EXPECT_EQ(processed->background().color(), QColor(219, 221, 225));
  EXPECT_EQ(processed->foreground().color(), QColor(0, 0, 0));
  const QStandardItem* unprocessed = alarms->item(1, 1);
  EXPECT_EQ(unprocessed->text(), QStringLiteral("Unprocess"));
  EXPECT_EQ(unprocessed->background().color(), QColor(255, 0, 0));
  EXPECT_EQ(unprocessed->foreground().color(), QColor(255, 255, 255));
  EXPECT_EQ(alarms->item(0, 0)->textAlignment(), Qt::AlignCenter);

  // The alarm page's limit of 2: the third alarm clears the list and is its first row.
  m_manager->onClearList();
  EXPECT_EQ(alarms->rowCount(), 0);
  counts.clear();
  // Slots run in the order they were connected, so the recording lambda notes a count before this
  // one clears the list. The clear runs inside the manager's own signal, in the middle of adding
  // an alarm.
  QObject::connect(m_manager, &CModelManager::updateUnprocessedAlarmNum, &context, [&](int total, int) {
    if (total > 2)
      m_manager->onClearList();
  });
  for (int n = 0; n < 4; ++n)
    m_manager->onAlarmInfo(alarm(0, 0, 0, n));
  // The third alarm announces {3, 3}, the clear inside that signal announces {0, 0}, and the alarm
  // is then added as the first row with {1, 1}. The fourth makes {2, 2}. The rows left are the
  // alarms of channels 2 and 3, shown as "3" and "4", and the row numbers start again at 1.
  const QList<QPair<int, int>> overflow{{1, 1}, {2, 2}, {3, 3}, {0, 0}, {1, 1}, {2, 2}};
  EXPECT_EQ(counts, overflow);
  ASSERT_EQ(alarms->rowCount(), 2);
  EXPECT_EQ(alarms->item(0, 0)->text(), QStringLiteral("1"));
  EXPECT_EQ(alarms->item(0, 5)->text(), QStringLiteral("3"));
  EXPECT_EQ(alarms->item(1, 0)->text(), QStringLiteral("2"));
  EXPECT_EQ(alarms->item(1, 5)->text(), QStringLiteral("4"));
}

// The maker's devices send an alarm input's state the other way round from
// every other kind's; the list reads each as the device meant it.
TEST_F(CModelManagerTest, AlarmsOfTheEmulatorBeginAndEndInTheAlarmListAsTheDeviceRaisedThem)
{
  setSettingAlarmMotionDetect(true);
  setSettingAlarmIOAlarm(true);
  setSettingAlarmVideoLoss(true);
  const int camera = addEmulatedDevice(kCamera, 0);
  ASSERT_TRUE(waitLoggedIn(camera));
  // The core subscribes to the camera's alarms after its login.
  ASSERT_TRUE(waitFor([] {
    // Asks the emulator and not the core, because the emulator knows when the subscription has
    // arrived. An alarm raised before that has no subscribed login to go to.
    for (const SDevEmuOpenLogin& login : CDevEmuWorld::Instance().OpenLogins())
      if (login.deviceId == kCamera && login.alarmSubscribed)
        return true;
    return false;
  }));
  // These are not the kinds that alarm() takes: motion is 4 here and 2 there, and 5 is video loss
  // here but the full disk there. The core translates between the two.
  constexpr int kMakerInput = 1, kMakerMotion = 4, kMakerVideoLoss = 5;  // the maker's event numbers
  const struct {
    SDevEmuAlarm raised;
    const char* listed;
  } alarms[] = {
      {{kMakerMotion, 0, true}, "Motion Detect Happen "},
      {{kMakerMotion, 0, false}, "Motion Detect Stop"},
      {{kMakerInput, 0, true}, "Exteranl Happen"},
      {{kMakerInput, 0, false}, "Exteranl Stop"},
      {{kMakerVideoLoss, 0, true}, "Video Loss Happen "},
      {{kMakerVideoLoss, 0, false}, "Video Loss Stop"},
  };
  QStandardItemModel* list = model(AlarmListModel);
  int row = 0;
  for (const auto& alarm : alarms) {
    ASSERT_TRUE(CDevEmuWorld::Instance().RaiseAlarm(kCamera, alarm.raised)) << alarm.listed;
    // Waits for each alarm's row before the next is raised, so that row n belongs to entry n of
    // the table. A doubled alarm would push the count past the expected one and fail a wait.
    ASSERT_TRUE(waitFor([&] { return list->rowCount() == row + 1; })) << alarm.listed;
    EXPECT_EQ(list->item(row, 2)->text().toStdString(), alarm.listed);
    EXPECT_EQ(list->item(row, 4)->text(), QStringLiteral("dev1"));
    ++row;
  }
}

TEST_F(CModelManagerTest, SavedViewsAppendOnEveryLoadAndReleaseStartsEmpty)
{
  // The same view is added twice on purpose. The model does not look for an id it already holds,
  // so whoever loads the views again must expect a second row.
  m_manager->onViewProjectAdded(4, QStringLiteral("Night"));
  m_manager->onViewProjectAdded(4, QStringLiteral("Night"));
  QStandardItemModel* views = model(ViewProjectModel);
  ASSERT_EQ(views->rowCount(), 2);
  EXPECT_EQ(views->item(1)->text(), QStringLiteral("Night"));
  EXPECT_EQ(views->item(1)->data(ItemRole::ViewProjectId).toInt(), 4);
  EXPECT_FALSE(views->item(1)->isEditable());
  EXPECT_TRUE(iconIs(views->item(1), QStringLiteral("/icons/View.png")));

  // No loadDevices() follows here, unlike in reloadManager(), so the new manager has nothing to
  // show. The loop needs the model ids to run from 0 to ModelCount without a gap. The table
  // columns are there from the start, before any row is.
  CModelManager::release();
  m_manager = CModelManager::instance();
  for (int id = 0; id < ModelCount; ++id)
    EXPECT_EQ(model(id)->rowCount(), 0) << id;
  EXPECT_EQ(model(AddedDeviceModel)->columnCount(), 7);
}
