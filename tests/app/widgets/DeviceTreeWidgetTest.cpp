// The device tree over the real core and the device emulator: the menus per
// usage and item, what each gesture emits, the check strip, the walks over
// the checkable tree, the rights its commands need and the view list.
#include "GatewayTestSupport.h"

#include "gateway/GlobalData.h"
#include "gateway/UserRights.h"
#include "widgets/DeviceTree.h"
#include "widgets/DeviceTreeView.h"
#include "widgets/DeviceTreeWidget.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FilterWidget.h"
#include "widgets/ModelManager.h"
#include "widgets/MyListView.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// A camera, a four-channel recorder of the maker, a two-channel recorder of
// another maker; the offline camera's address answers nothing.
const char kTreeWorld[] = R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Cam", "address": "127.0.0.31", "port": 9000, "deviceType": 2,
   "analogChannels": 1, "digitalChannels": 0, "alarmInputs": 1, "alarmOutputs": 1,
   "users": [{"name": "admin", "password": "admin"}]},
  {"id": 2, "vendor": "maker", "name": "Rec", "address": "127.0.0.32", "port": 9000, "deviceType": 0,
   "analogChannels": 4, "digitalChannels": 0, "alarmInputs": 2, "alarmOutputs": 1,
   "users": [{"name": "admin", "password": "admin"}]},
  {"id": 3, "vendor": "hikvision", "name": "Hik", "address": "127.0.0.33", "port": 8000, "deviceType": 0,
   "analogChannels": 2, "digitalChannels": 0, "alarmInputs": 1, "alarmOutputs": 1,
   "users": [{"name": "admin", "password": "admin"}]}
]})";

constexpr int kHikvision = 2;

// The entries of a menu, checkable ones marked "[x] " or "[ ] ".
QString describeMenu(const QMenu& menu)
{
  // Joins the entries with a bar, for example "[x] Main Stream|[ ] Extra Stream|Close". An action
  // without text, such as a separator, would show up as an empty entry, and an empty menu gives an
  // empty string.
  QStringList entries;
  for (const QAction* action : menu.actions()) {
    const QString mark = action->isCheckable() ? (action->isChecked() ? "[x] " : "[ ] ") : "";
    entries << mark + action->text();
  }
  return entries.join(QLatin1Char('|'));
}

// Runs open() (which shows a modal menu, or none) and answers the menu by
// choosing the entry named choice, or by closing it; returns its entries.
QString answerMenu(const std::function<void()>& open, const QString& choice = QString())
{
  QString seen;
  // A modal menu keeps open() from returning, so the answer has to come from a timer that fires
  // inside the menu's own event loop. If open() shows no menu, the timer ends with this function
  // and the result stays empty.
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    // There is no active popup until the menu is up; until then the timer simply tries again 5 ms
    // later.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
      return;
    // Stopped before an entry is triggered, because a handler may run an event loop of its own, in
    // which another tick would answer a menu a second time.
    timer.stop();
    // Read before the trigger, which may flip the check mark of a checkable entry.
    seen = describeMenu(*menu);
    for (QAction* action : menu->actions())
      if (action->text() == choice)
        action->trigger();
    // Triggering an action from code does not close the menu. Without this the modal loop would go
    // on and open() would never return.
    menu->close();
  });
  timer.start();
  open();
  return seen;
}

// A double click as the window system delivers it: press, release, then
// the double-click event and its release.
void doubleClick(QWidget* widget, const QPoint& position)
{
  // The first press and release also act as an ordinary click, so signals for a single press are
  // seen as well as those for the double click.
  QTest::mousePress(widget, Qt::LeftButton, {}, position);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, position);
  QTest::mouseDClick(widget, Qt::LeftButton, {}, position);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, position);
}

}  // namespace

// Sets up one group with two recorders, and a camera and an unreachable device outside it, with
// two previews running. The tests take their items by short keys and send mouse events to widgets
// made per usage, which stay alive until TearDown and share the model manager's models.
class CDeviceTreeWidgetTest : public CGatewayTest {
protected:
  QByteArray emulatedWorld() const override { return kTreeWorld; }

  void SetUp() override
  {
    // The base set-up has to come first, since the steps below already use the gateway.
    CGatewayTest::SetUp();
    // The model manager is asked for before devices are loaded and added, so that it is there when
    // their channels and states arrive.
    CModelManager::instance();
    gateway()->loadDevices();
    // The recorder and the Hik device go into this group; the camera and the offline device go
    // into group 0.
    m_hall = gateway()->addGroup(QStringLiteral("Hall"));
    ASSERT_GT(m_hall, 0);
    m_camera = addEmulatedDevice(1, 0);
    m_recorderId = addEmulatedDevice(2, m_hall);
    m_hik = gateway()->addDevice(m_hall, 0, QStringLiteral("127.0.0.33"), 8000, QString(), QStringLiteral("admin"),
                                 QStringLiteral("admin"), QStringLiteral("Hik"), kHikvision);
    // Adding succeeds although nothing answers at this address, which gives the tree a device that
    // stays disconnected.
    m_offline = gateway()->addDevice(0, 0, QStringLiteral("127.0.0.39"), 9000, QString(), QStringLiteral("admin"),
                                     QStringLiteral("admin"), QStringLiteral("Gone"), 0);
    ASSERT_GT(m_camera, 0);
    ASSERT_GT(m_recorderId, 0);
    ASSERT_GT(m_hik, 0);
    ASSERT_GT(m_offline, 0);
    // A device's menu follows its connected state, which the tree learns
    // after the channels: each of the three is waited for.
    ASSERT_TRUE(waitFor([this] {
      // Channel 3 is the last of the recorder's four and channel 1 the last of the other one's
      // two, so finding them means that the rows have been filled in.
      return liveItem(m_recorderId, 3) && liveItem(m_hik, 1) && connected(m_camera) && connected(m_recorderId) &&
             connected(m_hik);
    })) << "the devices did not connect";
    // Creates windows 0 to 3 before the previews start; the camera then plays in window 1 and the
    // recorder's channel 2 in window 2.
    for (int window = 0; window < 4; ++window)
      Tarsk_Client_CreatePlayWindow(window, 0, 0);
    // The last argument is the stream: 0, the main stream, for the camera and 1, the extra stream,
    // for the recorder. The check marks expected in the menu tests rest on these two values.
    ASSERT_GE(gateway()->startPreview(m_camera, 0, 1, 0), 0);
    ASSERT_TRUE(waitFor([this] { return liveItem(m_camera, 0)->data(ItemRole::Playing).toInt() == 1; }));
    ASSERT_GE(gateway()->startPreview(m_recorderId, 2, 2, 1), 0);
    // Looks at both items again, so a second preview that ended the first would be noticed here
    // and not in some later test.
    ASSERT_TRUE(waitFor([this] {
      return liveItem(m_recorderId, 2)->data(ItemRole::Playing).toInt() == 1 &&
             liveItem(m_camera, 0)->data(ItemRole::Playing).toInt() == 1;
    })) << "the previews did not start: " << started().toStdString();
  }

  // Text for the failure message of SetUp: the realPlayStarted signals recorded so far, then the
  // camera's single-channel flag, playing state and number of child rows.
  QString started() const
  {
    QStringList out;
    for (const QVariantList& arguments : m_recorder->arguments("realPlayStarted(long,int,int)"))
      out << describe(arguments);
    const QStandardItem* camera = CModelManager::instance()->findItem(LiveTreeModel, m_camera);
    out << QStringLiteral("camera single %1 playing %2 children %3")
               .arg(camera->data(ItemRole::SingleChannel).toInt())
               .arg(camera->data(ItemRole::Playing).toInt())
               .arg(camera->rowCount());
    return out.join(QStringLiteral("; "));
  }

  // The order matters: the widgets go first because they show the manager's models, then the
  // gateway is taken down, and the model manager is released last.
  void TearDown() override
  {
    m_widgets.clear();
    CGatewayTest::TearDown();
    CModelManager::release();
  }

  // The fixture owns the widget and returns a plain pointer that is valid until TearDown. Widgets
  // made earlier in a test stay shown and look at the same models.
  CDeviceTreeWidget* makeWidget(int usage)
  {
    m_widgets.push_back(std::make_unique<CDeviceTreeWidget>(nullptr, usage));
    CDeviceTreeWidget* widget = m_widgets.back().get();
    // Tall enough for the small tree to fit without scrolling, which the clicks at item positions
    // rely on.
    widget->resize(300, 700);
    widget->show();
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget));
    return widget;
  }

  // Looks in the live model only, whichever model a widget shows. Callers that use the result
  // directly rely on SetUp having waited for the row.
  static QStandardItem* liveItem(long device, int channel)
  {
    return CModelManager::instance()->findChannelItem(LiveTreeModel, device, channel, ChannelItemKind);
  }
  // A device without an item counts as not connected, so the function can be polled while the tree
  // is still being filled.
  static bool connected(long device)
  {
    const QStandardItem* item = CModelManager::instance()->findItem(LiveTreeModel, device);
    return item && item->data(ItemRole::Connected).toInt() == 1;
  }

  // The item named by a short key in the model a tree shows: "group0",
  // "hall", "cam", "gone", "rec", "hik", "rec:N".
  QModelIndex indexOf(const CDeviceTreeWidget& widget, const QString& key) const
  {
    // An index belongs to one model, and a view can do nothing with an index of another. The model
    // is therefore taken from what the view shows, and the key is looked up there.
    const int model = widget.deviceTree()->treeView()->model() ==
                              CModelManager::instance()->getModel(LiveTreeModel)
                          ? LiveTreeModel
                          : CheckTreeModel;
    CModelManager* manager = CModelManager::instance();
    const QStandardItem* item = nullptr;
    // A channel key carries its number after four characters: "rec:2" gives channel 2. The
    // remaining keys name devices and go through deviceOf().
    if (key == "group0")
      item = manager->findGroupItem(model, 0);
    else if (key == "hall")
      item = manager->findGroupItem(model, m_hall);
    else if (key.startsWith("rec:"))
      item = manager->findChannelItem(model, m_recorderId, key.mid(4).toInt(), ChannelItemKind);
    else
      item = manager->findItem(model, deviceOf(key));
    // A key without an item gives an invalid index, which the menu test asserts against before
    // using it.
    return item ? item->index() : QModelIndex();
  }
  // Answers the recorder for "rec" and for any other key it does not know, so a mistyped key acts
  // on the recorder instead of failing.
  long deviceOf(const QString& key) const
  {
    if (key == "cam")
      return m_camera;
    if (key == "gone")
      return m_offline;
    if (key == "hik")
      return m_hik;
    return m_recorderId;
  }
  // visualRect() answers in viewport coordinates, so the point suits events sent to viewport() and
  // not to the tree view itself.
  static QPoint centreOf(const CDeviceTreeWidget& widget, const QModelIndex& index)
  {
    return widget.deviceTree()->treeView()->visualRect(index).center();
  }
  static QWidget* viewport(const CDeviceTreeWidget& widget)
  {
    return widget.deviceTree()->treeView()->viewport();
  }

  // The id of the group, not of a device; the four below are device ids. SetUp asserts each of
  // them to be above zero.
  int m_hall = 0;
  int m_camera = 0;
  int m_recorderId = 0;
  int m_hik = 0;
  int m_offline = 0;
  std::vector<std::unique_ptr<CDeviceTreeWidget>> m_widgets;
};

// Usages 0, 6 and 7 show the live tree, 1 to 5 the checkable one. The two tab buttons are missing
// for 1, 2 and 7, so the choice of model and the presence of tabs are independent of each other.
TEST_F(CDeviceTreeWidgetTest, ThePanelShowsTheUsagesModelAndTabs)
{
  for (int usage = 0; usage <= 7; ++usage) {
    SCOPED_TRACE(usage);
    CDeviceTreeWidget* widget = makeWidget(usage);
    CDeviceTree* tree = widget->deviceTree();
    CDeviceTreeView* view = tree->treeView();
    const bool live = usage == 0 || usage == 6 || usage == 7;
    const bool tabs = usage != 1 && usage != 2 && usage != 7;
    EXPECT_EQ(widget->objectName(), "DeviceTreeWidget");
    EXPECT_EQ(tree->objectName(), "DeviceTreeFrame");
    EXPECT_EQ(widget->viewList()->objectName(), "ViewProjectTable");
    EXPECT_EQ(widget->devicesButton()->objectName(), "DeviceTreeTitleButton");
    EXPECT_EQ(view->model(), CModelManager::instance()->getModel(live ? LiveTreeModel : CheckTreeModel));
    EXPECT_EQ(widget->devicesButton()->isVisible(), tabs);
    EXPECT_EQ(widget->viewButton()->isVisible(), tabs);
    // The tree is in front at first, even where there are tabs for switching to the view list.
    EXPECT_FALSE(widget->viewList()->isVisible());
    EXPECT_FALSE(tree->filterWidget()->isVisible());
    EXPECT_EQ(view->font().pointSize(), 10);
    EXPECT_EQ(view->visualRect(indexOf(*widget, "rec:1")).height(), 20);
    EXPECT_EQ(view->indentation(), 15);
  }
}

TEST_F(CDeviceTreeWidgetTest, ALeftDragOfAtLeastTheStartDistanceReportsEveryMove)
{
  CDeviceTreeWidget* widget = makeWidget(0);
  CDeviceTreeView* view = widget->deviceTree()->treeView();
  CSignalRecorder spy(view);
  const QPoint start = centreOf(*widget, indexOf(*widget, "rec:1"));
  const int distance = QApplication::startDragDistance();
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, start);
  // One pixel short of the start distance must not count as a drag; the next move reaches it
  // exactly and does.
  QTest::mouseMove(view->viewport(), start + QPoint(distance - 1, 0));
  EXPECT_EQ(spy.count("dragStart()"), 0);
  QTest::mouseMove(view->viewport(), start + QPoint(distance, 0));
  QTest::mouseMove(view->viewport(), start + QPoint(distance, 2));
  // Both moves from the start distance on report, so the signal is not limited to one for each
  // drag.
  EXPECT_EQ(spy.count("dragStart()"), 2);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, start + QPoint(distance, 2));
  // Much farther away but after the release, so the count has to stay at two.
  QTest::mouseMove(view->viewport(), start + QPoint(3 * distance, 0));
  EXPECT_EQ(spy.count("dragStart()"), 2);
}

// Expects the check marks that follow from the previews of SetUp: the camera on the main stream,
// the recorder's channel 2 on the extra stream. With usage 6 the same two playing items show no
// mark and no Close entry.
TEST_F(CDeviceTreeWidgetTest, MenusFollowTheUsageAndTheItem)
{
  // The start shared by both recorders' menus. It ends with the separator so that the differing
  // rest can be appended; only the recorder of the maker continues with Talk.
  const QString recorderMenu = "OpenAll By Main Stream|OpenAll By Sub Stream|CloseAll Channels|Reboot Device|"
                               "Sync The System Time|";
  const struct {
    int usage;
    const char* item;
    QString entries;
  } cases[] = {
      {0, "group0", "Sync all device System Time"},
      {0, "hall", "Remove|Sync all device System Time"},
      {0, "rec:2", "[ ] Main Stream|[x] Extra Stream|Close"},
      {0, "rec:0", "[ ] Main Stream|[ ] Extra Stream"},
      {0, "rec", recorderMenu + "[ ] Talk|Config"},
      {0, "hik", recorderMenu + "Config"},
      {0, "cam", "[x] Main Stream|[ ] Extra Stream|Close|Reboot Device|Sync The System Time|[ ] Talk|Config"},
      {0, "gone", ""},
      {6, "rec:2", "[ ] Main Stream|[ ] Extra Stream"},
      {6, "cam", "[ ] Main Stream|[ ] Extra Stream"},
      {6, "rec", ""},
      {6, "hall", "Remove|Sync all device System Time"},
      {7, "hall", ""},
      {7, "rec:2", ""},
      {1, "rec:2", ""},
      {2, "cam", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "usage " << c.usage << " item " << c.item);
    CDeviceTreeWidget* widget = makeWidget(c.usage);
    const QModelIndex index = indexOf(*widget, c.item);
    ASSERT_TRUE(index.isValid());
    QMenu menu;
    // Fills a menu without showing it, so no modal loop runs and the entries can be read straight
    // away.
    widget->deviceTree()->fillMenu(&menu, index);
    EXPECT_EQ(describeMenu(menu), c.entries);
  }
}

// Changes the vendor and talking fields of the stored device state while the devices stay as they
// are, which shows that the menu is built from that state each time it is filled.
TEST_F(CDeviceTreeWidgetTest, DeviceEntriesFollowTheVendorAndTheTalkOfTheApplicationData)
{
  CDeviceTreeWidget* widget = makeWidget(0);
  DeviceState* camera = CGlobalData::instance()->deviceState(m_camera);
  DeviceState* recorder = CGlobalData::instance()->deviceState(m_recorderId);
  ASSERT_TRUE(camera);
  ASSERT_TRUE(recorder);
  // Vendors 1 and 2 leave the camera just its stream entries. Vendor 3 gives the camera a Talk
  // entry but the recorder none, so the vendor alone does not decide. The talking field sets the
  // mark in front of Talk.
  const struct {
    const char* item;
    int vendor;
    int talking;
    QString entries;
  } cases[] = {
      {"cam", 1, 0, "[x] Main Stream|[ ] Extra Stream|Close"},
      {"cam", 3, 1, "[x] Main Stream|[ ] Extra Stream|Close|Reboot Device|Sync The System Time|[x] Talk|Config"},
      {"cam", 2, 0, "[x] Main Stream|[ ] Extra Stream|Close"},
      {"rec", 0, 1, "OpenAll By Main Stream|OpenAll By Sub Stream|CloseAll Channels|Reboot Device|"
                    "Sync The System Time|[x] Talk|Config"},
      {"rec", 3, 0, "OpenAll By Main Stream|OpenAll By Sub Stream|CloseAll Channels|Reboot Device|"
                    "Sync The System Time|Config"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << " vendor " << c.vendor << " talking " << c.talking);
    DeviceState* state = QString(c.item) == "cam" ? camera : recorder;
    // The pointer leads to the state shared by the whole application, so the row works on it
    // directly and puts this copy back at the end. Without that, the next row would begin with
    // altered values.
    const DeviceState saved = *state;
    state->vendor = c.vendor;
    state->talking = c.talking;
    QMenu menu;
    widget->deviceTree()->fillMenu(&menu, indexOf(*widget, c.item));
    EXPECT_EQ(describeMenu(menu), c.entries);
    *state = saved;
  }
}

TEST_F(CDeviceTreeWidgetTest, ARightPressOpensTheMenuAndItsEntryEmitsWithSourceOne)
{
  CDeviceTreeWidget* widget = makeWidget(6);
  CSignalRecorder spy(widget);
  const QModelIndex channel = indexOf(*widget, "rec:2");
  // The press does not return while the menu is open, so it has to run inside answerMenu().
  const QString seen = answerMenu([&] { QTest::mousePress(viewport(*widget), Qt::RightButton, {}, centreOf(*widget, channel)); },
                                  "Extra Stream");
  EXPECT_EQ(seen, "[ ] Main Stream|[ ] Extra Stream");
  ASSERT_EQ(spy.count("realPlay(long,int,int,int)"), 1);
  const QVariantList arguments = spy.arguments("realPlay(long,int,int,int)").first();
  // Device, channel 2, stream 1 for the extra stream, and source 1 for the menu. A double click
  // sends 0 as its source.
  EXPECT_EQ(describe(arguments), QStringLiteral("%1, 2, 1, 1").arg(m_recorderId));

  const QModelIndex hall = indexOf(*widget, "hall");
  answerMenu([&] { QTest::mousePress(viewport(*widget), Qt::RightButton, {}, centreOf(*widget, hall)); },
             "Sync all device System Time");
  // The group entry reports the id of the group that was pressed, and leaves it to the receiver to
  // reach the devices in it.
  ASSERT_EQ(spy.count("syncDeviceTimeByGroup(long)"), 1);
  EXPECT_EQ(spy.arguments("syncDeviceTimeByGroup(long)").first().first().toInt(), m_hall);
}

TEST_F(CDeviceTreeWidgetTest, DoubleClicksOpenOrCloseInTheMonitorAndAlwaysPlayInTheTour)
{
  // With usage 0 a double click depends on the playing state: channel 0 is idle and opens, while
  // channel 2 and the camera play and are closed. With usage 6 the same playing items open again,
  // and a group sends a play signal with four zeros.
  const struct {
    int usage;
    const char* item;
    const char* signal;  // null: nothing
    QString arguments;   // "%R" the recorder, "%C" the camera
  } cases[] = {
      {0, "rec:0", "realPlay(long,int,int,int)", "%R, 0, 0, 0"},
      {0, "rec:2", "stopRealPlay(long,int)", "%R, 2"},
      {0, "cam", "stopRealPlay(long,int)", "%C, 0"},
      {0, "rec", nullptr, ""},
      {0, "hall", nullptr, ""},
      {0, "gone", nullptr, ""},
      {6, "rec:2", "realPlay(long,int,int,int)", "%R, 2, 0, 0"},
      {6, "cam", "realPlay(long,int,int,int)", "%C, 0, 0, 0"},
      {6, "hall", "realPlay(long,int,int,int)", "0, 0, 0, 0"},
      {6, "rec", nullptr, ""},
      {7, "rec:2", nullptr, ""},
      {1, "rec:2", nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "usage " << c.usage << " item " << c.item);
    CDeviceTreeWidget* widget = makeWidget(c.usage);
    CSignalRecorder spy(widget);
    doubleClick(viewport(*widget), centreOf(*widget, indexOf(*widget, c.item)));
    // Counts play and stop signals together, so a wrong one sent beside the right one is noticed.
    // The signals of the single press that is part of a double click are left out.
    int playSignals = 0;
    for (const SeenSignal& seen : spy.seen())
      playSignals += seen.signature.startsWith("realPlay") || seen.signature.startsWith("stopRealPlay");
    if (!c.signal) {
      EXPECT_EQ(playSignals, 0);
      continue;
    }
    EXPECT_EQ(playSignals, 1);
    ASSERT_EQ(spy.count(c.signal), 1);
    QString expected = c.arguments;
    // The ids are known only once SetUp has run, so the table holds placeholders that are filled
    // in here.
    expected.replace("%R", QString::number(m_recorderId)).replace("%C", QString::number(m_camera));
    EXPECT_EQ(describe(spy.arguments(c.signal).first()), expected);
  }
}

TEST_F(CDeviceTreeWidgetTest, AClosedChannelOpensAgainOnTheNextDoubleClick)
{
  CDeviceTreeWidget* widget = makeWidget(0);
  CSignalRecorder spy(widget);
  // The widget only asks for the stop. The test does the receiver's part and passes the request on
  // to the gateway, which then changes the playing state.
  QObject::connect(widget, &CDeviceTreeWidget::stopRealPlay, gateway(), [this](long device, int channel) {
    gateway()->stopPreview(static_cast<int>(device), channel);
  });
  doubleClick(viewport(*widget), centreOf(*widget, indexOf(*widget, "rec:2")));
  ASSERT_EQ(spy.count("stopRealPlay(long,int)"), 1);
  // The double click decides by the playing state in the model. Sent before that state has
  // changed, the second one would ask for another stop instead of a play.
  ASSERT_TRUE(waitFor([this] { return liveItem(m_recorderId, 2)->data(ItemRole::Playing).toInt() == 0; }));
  doubleClick(viewport(*widget), centreOf(*widget, indexOf(*widget, "rec:2")));
  ASSERT_EQ(spy.count("realPlay(long,int,int,int)"), 1);
  EXPECT_EQ(describe(spy.arguments("realPlay(long,int,int,int)").first()),
            QStringLiteral("%1, 2, 0, 0").arg(m_recorderId));
}

// A channel of -1 marks a row that stands for no single channel: a group, with device 0, or a
// recorder. The camera row reports channel 0, and the offline device gives 0, 0 instead of its own
// id.
TEST_F(CDeviceTreeWidgetTest, ALeftPressNamesTheDeviceAndChannelOfEachKind)
{
  const struct {
    int usage;
    const char* item;
    const char* signal;
    QString arguments;
  } cases[] = {
      {7, "hall", "channelClicked(long,int)", "0, -1"},
      {7, "group0", "channelClicked(long,int)", "0, -1"},
      {7, "rec", "channelClicked(long,int)", "%R, -1"},
      {7, "rec:3", "channelClicked(long,int)", "%R, 3"},
      {7, "cam", "channelClicked(long,int)", "%C, 0"},
      {7, "gone", "channelClicked(long,int)", "0, 0"},
      {0, "rec:1", "channelClicked(long,int)", "%R, 1"},
      {6, "rec", "channelClicked(long,int)", "%R, -1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "usage " << c.usage << " item " << c.item);
    CDeviceTreeWidget* widget = makeWidget(c.usage);
    CSignalRecorder spy(widget);
    QTest::mousePress(viewport(*widget), Qt::LeftButton, {}, centreOf(*widget, indexOf(*widget, c.item)));
    QTest::mouseRelease(viewport(*widget), Qt::LeftButton, {}, centreOf(*widget, indexOf(*widget, c.item)));
    // A press and a release are sent but one signal is expected, so the release must not report
    // again.
    ASSERT_EQ(spy.count(c.signal), 1);
    QString expected = c.arguments;
    expected.replace("%R", QString::number(m_recorderId)).replace("%C", QString::number(m_camera));
    EXPECT_EQ(describe(spy.arguments(c.signal).first()), expected);
  }
}

TEST_F(CDeviceTreeWidgetTest, TheSearchTreesAskForRecordsOfThePressedChannel)
{
  for (int usage : {1, 2}) {
    SCOPED_TRACE(usage);
    CDeviceTreeWidget* widget = makeWidget(usage);
    // Listens to the tree and not to the widget around it, since the tree is what sends the record
    // signals.
    CSignalRecorder spy(widget->deviceTree());
    const QModelIndex channel = indexOf(*widget, "rec:3");
    QTest::mousePress(viewport(*widget), Qt::LeftButton, {}, centreOf(*widget, channel));
    // Usage 1 asks for records on the device and usage 2 for local ones; device and channel are
    // passed in the same way.
    const char* signal = usage == 1 ? "GetRecordDevice(long,int)" : "GetRecordLocal(long,int)";
    ASSERT_EQ(spy.count(signal), 1);
    EXPECT_EQ(describe(spy.arguments(signal).first()), QStringLiteral("%1, 3").arg(m_recorderId));
    // In these two usages the record signal takes the place of the ordinary click signal.
    EXPECT_EQ(spy.count("channelClicked(long,int)"), 0);
    EXPECT_TRUE(widget->devicesButton()->isHidden());
    EXPECT_TRUE(widget->viewButton()->isHidden());
  }
}

TEST_F(CDeviceTreeWidgetTest, TheCheckStripEndsTwentyFivePixelsRightOfTheItemsEdge)
{
  CDeviceTreeWidget* widget = makeWidget(3);
  CDeviceTreeView* view = widget->deviceTree()->treeView();
  // Offsets count from the left edge of the item's rectangle, and 25 itself still belongs to the
  // strip. The right button follows the same limit as the left one.
  const struct {
    int offset;
    Qt::MouseButton button;
    bool toggles;
  } cases[] = {
      {0, Qt::LeftButton, true},
      {25, Qt::LeftButton, true},
      {26, Qt::LeftButton, false},
      {60, Qt::LeftButton, false},
      {25, Qt::RightButton, true},
      {26, Qt::RightButton, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "x = left + " << c.offset << " button " << c.button);
    const QModelIndex channel = indexOf(*widget, "rec:1");
    const QRect rect = view->visualRect(channel);
    // The rows work on the same item and the earlier ones leave it changed, so the state is read
    // anew and the expected result is the opposite of it.
    const int before = channel.data(Qt::CheckStateRole).toInt();
    CSignalRecorder spy(view);
    // Sends only the release, without a press before it: the toggle hangs on the release alone.
    QTest::mouseRelease(view->viewport(), c.button, {}, QPoint(rect.left() + c.offset, rect.center().y()));
    const int after = channel.data(Qt::CheckStateRole).toInt();
    EXPECT_EQ(spy.count("checkChanged(QModelIndex)"), c.toggles ? 1 : 0);
    // A click outside the strip must leave the state as it was, not only keep the signal back.
    if (c.toggles)
      EXPECT_EQ(after, before == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
    else
      EXPECT_EQ(after, before);
  }
}

TEST_F(CDeviceTreeWidgetTest, RightButtonOnEmptySpaceReportsOnlyItsRelease)
{
  CDeviceTreeWidget* widget = makeWidget(0);
  CDeviceTreeView* view = widget->deviceTree()->treeView();
  CSignalRecorder spy(view);
  const QPoint empty(40, view->viewport()->height() - 5);
  // The test needs a spot below the last row. If the tree grew down to this point, the assertion
  // would stop the test instead of letting it press an item.
  ASSERT_FALSE(view->indexAt(empty).isValid());
  // With a current item set, a handler that used the current index in place of the one under the
  // mouse would be found out.
  view->setCurrentIndex(indexOf(*widget, "rec:1"));
  QTest::mousePress(view->viewport(), Qt::RightButton, {}, empty);
  EXPECT_EQ(spy.count("rightClicked(QModelIndex)"), 0);
  EXPECT_EQ(spy.count("triggerBackContext()"), 0);
  QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, empty);
  EXPECT_EQ(spy.count("triggerBackContext()"), 1);
  // The left button released on the same spot must not add to the count.
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, empty);
  EXPECT_EQ(spy.count("triggerBackContext()"), 1);
}

// Two ways to make an item current: selecting by device and channel sends no leftClicked signal,
// while selectIndex() also reports the channel as a click would.
TEST_F(CDeviceTreeWidgetTest, SelectIndexAndSelectDeviceChannelMakeTheItemCurrent)
{
  CDeviceTreeWidget* widget = makeWidget(0);
  CDeviceTreeView* view = widget->deviceTree()->treeView();
  CSignalRecorder viewSignals(view);
  widget->onSelectDeviceChannel(m_recorderId, 3);
  EXPECT_EQ(view->currentIndex(), indexOf(*widget, "rec:3"));
  widget->onSelectDeviceChannel(m_camera, 0);
  EXPECT_EQ(view->currentIndex(), indexOf(*widget, "cam"));
  // The recorder's channels run from 0 to 3, so 9 finds nothing and the camera chosen before stays
  // current.
  widget->onSelectDeviceChannel(m_recorderId, 9);
  EXPECT_EQ(view->currentIndex(), indexOf(*widget, "cam"));
  EXPECT_EQ(viewSignals.count("leftClicked(QModelIndex)"), 0);

  // Created only now, so that whatever the earlier selections caused is not counted.
  CSignalRecorder spy(widget);
  view->selectIndex(indexOf(*widget, "rec"));
  EXPECT_EQ(view->currentIndex(), indexOf(*widget, "rec"));
  ASSERT_EQ(spy.count("channelClicked(long,int)"), 1);
  EXPECT_EQ(describe(spy.arguments("channelClicked(long,int)").first()), QStringLiteral("%1, -1").arg(m_recorderId));
}

// Adds helpers that put the checkable model into an exact state and turn channel lists into short
// strings. The set-up with its devices and previews is inherited unchanged.
class CCheckedChannelsTest : public CDeviceTreeWidgetTest {
protected:
  // Sets check states as they stand, without the model's propagation.
  static void setStates(const QList<QPair<QStandardItem*, Qt::CheckState>>& states)
  {
    QStandardItemModel* model = CModelManager::instance()->getModel(CheckTreeModel);
    // With signals blocked, no slot hears of the change, so a checked parent can stand over
    // unchecked children. Views are not told either, which does no harm as the walks are called
    // directly.
    const bool blocked = model->blockSignals(true);
    for (const auto& [item, state] : states)
      item->setData(int(state), Qt::CheckStateRole);
    // Puts back the former setting rather than false, so a block that was already in force would
    // stay.
    model->blockSignals(blocked);
  }
  static void clearAll()
  {
    QStandardItemModel* model = CModelManager::instance()->getModel(CheckTreeModel);
    QList<QPair<QStandardItem*, Qt::CheckState>> states;
    // A std::function, because the lambda has to call itself by name to go down through the rows.
    // It only collects; the states are then set in one go with signals blocked.
    std::function<void(QStandardItem*)> visit = [&](QStandardItem* item) {
      states.append({item, Qt::Unchecked});
      for (int row = 0; row < item->rowCount(); ++row)
        visit(item->child(row));
    };
    for (int row = 0; row < model->rowCount(); ++row)
      visit(model->item(row));
    setStates(states);
  }
  // Looks in the checkable model whatever a widget shows, and gives the item itself because
  // setStates() writes to it.
  QStandardItem* checkItem(const QString& key) const
  {
    CModelManager* manager = CModelManager::instance();
    if (key == "hall")
      return manager->findGroupItem(CheckTreeModel, m_hall);
    if (key.startsWith("rec:"))
      return manager->findChannelItem(CheckTreeModel, m_recorderId, key.mid(4).toInt(), ChannelItemKind);
    return manager->findItem(CheckTreeModel, deviceOf(key));
  }
  // Gives for example "rec:1 rec:3", so that lists can be compared and read in a failure. A device
  // that is none of the three shows as "?".
  QString pairs(const QList<SelectedChannel>& channels) const
  {
    QStringList out;
    for (const SelectedChannel& c : channels)
      out << QStringLiteral("%1:%2").arg(c.deviceId == m_recorderId ? "rec" : c.deviceId == m_camera ? "cam"
                                                                          : c.deviceId == m_hik    ? "hik"
                                                                                                   : "?")
                 .arg(c.channel);
    return out.join(' ');
  }
  // Turns the recorded signals back into channels in the order they arrived, so they can be
  // compared with the same expected string as the direct call.
  QString emitted(const CSignalRecorder& spy, const QByteArray& signature) const
  {
    QList<SelectedChannel> channels;
    for (const QVariantList& arguments : spy.arguments(signature))
      channels.append({static_cast<long>(arguments.at(0).toLongLong()), arguments.at(1).toInt()});
    return pairs(channels);
  }
};

// A checked device stands for all its channels, even with an unchecked row below it; a partly
// checked one gives only its checked rows. A checked group over unchecked devices counts for
// onChangedCheck() alone, which then reports the channels of both recorders in it.
TEST_F(CCheckedChannelsTest, TheThreeWalksReadDevicesChannelsAndGroups)
{
  CDeviceTreeWidget* widget = makeWidget(1);
  const struct {
    const char* name;
    QList<QPair<const char*, Qt::CheckState>> states;
    QString checked;        // checkedChannels and onGetSelectedChannels
    QString changedCheck;   // onChangedCheck
  } cases[] = {
      {"nothing", {}, "", ""},
      {"checked recorder with an unchecked row", {{"rec", Qt::Checked}, {"rec:1", Qt::Unchecked}},
       "rec:0 rec:1 rec:2 rec:3", "rec:0 rec:1 rec:2 rec:3"},
      {"checked camera", {{"cam", Qt::Checked}}, "cam:0", "cam:0"},
      {"two channel rows", {{"rec", Qt::PartiallyChecked}, {"rec:1", Qt::Checked}, {"rec:3", Qt::Checked}},
       "rec:1 rec:3", "rec:1 rec:3"},
      {"checked group over unchecked devices", {{"hall", Qt::Checked}}, "",
       "rec:0 rec:1 rec:2 rec:3 hik:0 hik:1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one model, so the states left by the row before are cleared first.
    clearAll();
    QList<QPair<QStandardItem*, Qt::CheckState>> states;
    for (const auto& [key, state] : c.states)
      states.append({checkItem(key), state});
    setStates(states);
    EXPECT_EQ(pairs(widget->checkedChannels()), c.checked);

    CSignalRecorder spy(widget);
    // The message box is a single shared object that keeps its last text. Emptied here, it shows
    // whether this very call set a message.
    FancyMessageBox::instance()->setText(QString());
    widget->onGetSelectedChannels();
    EXPECT_EQ(emitted(spy, "channelSelected(long,int)"), c.checked);
    // The notice comes once for a whole selection, however many channels are in it, and not at all
    // when there are none; then the message appears instead.
    EXPECT_EQ(spy.count("noticeHasSelectedChannels(bool)"), c.checked.isEmpty() ? 0 : 1);
    EXPECT_EQ(FancyMessageBox::instance()->text(), c.checked.isEmpty() ? "Select Some Channels Please!" : "");

    // The second walk also sends the notice, so the signals of the first one are dropped before
    // counting again.
    spy.clear();
    FancyMessageBox::instance()->setText(QString());
    // An invalid index will do, since the expected result comes from the whole tree and not from
    // the item that changed.
    widget->onChangedCheck(QModelIndex());
    EXPECT_EQ(emitted(spy, "changedChannelCheck(long,int)"), c.changedCheck);
    EXPECT_EQ(spy.count("noticeHasSelectedChannels(bool)"), c.changedCheck.isEmpty() ? 0 : 1);
    EXPECT_EQ(FancyMessageBox::instance()->text(), c.changedCheck.isEmpty() ? "Select Some Channels Please!" : "");
  }
}

TEST_F(CDeviceTreeWidgetTest, ACheckChangeInTheAlarmTreeReportsTheCheckedChannels)
{
  CDeviceTreeWidget* widget = makeWidget(3);
  CSignalRecorder spy(widget);
  CDeviceTreeView* view = widget->deviceTree()->treeView();
  const QModelIndex camera = indexOf(*widget, "cam");
  // Five pixels from the left edge lies inside the check strip, so the release checks the camera.
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, view->visualRect(camera).topLeft() + QPoint(5, 5));
  // The clearing signal comes once, and the camera is then the only channel reported because
  // nothing else is checked.
  EXPECT_EQ(spy.count("clearSourcetable()"), 1);
  ASSERT_EQ(spy.count("changedChannelCheck(long,int)"), 1);
  EXPECT_EQ(describe(spy.arguments("changedChannelCheck(long,int)").first()), QStringLiteral("%1, 0").arg(m_camera));
}

// The entries are still offered to a user without the right. Choosing one must bring up the
// message and send no signal.
TEST_F(CDeviceTreeWidgetTest, DeviceCommandsNeedTheirRights)
{
  ASSERT_GE(gateway()->addUser(QStringLiteral("watcher"), QStringLiteral("pw"), 0x7), 1);  // bits 0..2
  // Logged in while the set-up's two previews still play.
  ASSERT_EQ(gateway()->userLogin(QStringLiteral("watcher"), QStringLiteral("pw"), 0, QString()), 1);
  // Both sides are checked first: this user lacks the right for the device commands but does hold
  // another one, so a refusal is not due to having no rights at all.
  ASSERT_FALSE(CUserRights::hasRight(RightDeviceManger));
  ASSERT_TRUE(CUserRights::hasRight(RightPTZ));
  // A disconnected device has an empty menu, so after the login the recorder has to be connected
  // before its entries can be chosen.
  ASSERT_TRUE(waitFor([this] { return connected(m_recorderId) && liveItem(m_recorderId, 3); }));
  CDeviceTreeWidget* widget = makeWidget(0);
  CSignalRecorder spy(widget);
  const struct {
    const char* item;
    const char* choice;
    const char* signal;
  } cases[] = {
      {"hall", "Remove", "removeGroup(long)"},
      {"hall", "Sync all device System Time", "syncDeviceTimeByGroup(long)"},
      {"rec", "Reboot Device", "rebootDevice(long)"},
      {"rec", "Sync The System Time", "synDeviceTime(long)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    // Cleared for each command, otherwise the text left by the one before would pass for this one.
    FancyMessageBox::instance()->setText(QString());
    const QModelIndex index = indexOf(*widget, c.item);
    answerMenu([&] { QTest::mousePress(viewport(*widget), Qt::RightButton, {}, centreOf(*widget, index)); }, c.choice);
    EXPECT_EQ(spy.count(c.signal), 0);
    EXPECT_EQ(FancyMessageBox::instance()->text(), "No Power!");
  }
  // What needs no right still runs.
  answerMenu([&] { QTest::mousePress(viewport(*widget), Qt::RightButton, {}, centreOf(*widget, indexOf(*widget, "rec"))); },
             "CloseAll Channels");
  EXPECT_EQ(spy.count("stopDevice(long)"), 1);
}

TEST_F(CDeviceTreeWidgetTest, AViewNameLongerThanItsRecordIsStoredAndListedCutBeforeTheCharacterThatDoesNotFit)
{
  // 32 characters of three bytes each: 21 whole ones fit the 63 bytes.
  const QString typed(32, QChar(0x76D1));
  const QString stored(21, QChar(0x76D1));
  // The widget exists before the view is created, so its list must pick up the new row while
  // running.
  CDeviceTreeWidget* widget = makeWidget(0);
  const int id = gateway()->createViewProject(typed, 0, 4);
  ASSERT_GT(id, 0);
  Tarsk_ProjectInfo project{};
  ASSERT_GE(gateway()->getViewProject(id, &project), 1);
  // The saved record and the list are compared with the same string, so the two cannot differ in
  // where they cut the name.
  EXPECT_EQ(QString::fromLocal8Bit(project.View.Name), stored);
  QAbstractItemModel* views = widget->viewList()->model();
  ASSERT_EQ(views->rowCount(), 1);
  EXPECT_EQ(views->index(0, 0).data().toString(), stored);
}

TEST_F(CDeviceTreeWidgetTest, RemoveOnAViewRowRemovesTheSavedViewAndItsRow)
{
  // Both views are saved before the widget is made, so its list has to be filled with what already
  // exists.
  const int first = gateway()->createViewProject(QStringLiteral("Lobby"), 0, 4);
  const int second = gateway()->createViewProject(QStringLiteral("Gate"), 1, 1);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  CDeviceTreeWidget* widget = makeWidget(0);
  // The view button swaps the tree for the list; the devices button at the end of the test swaps
  // them back.
  QTest::mouseClick(widget->viewButton(), Qt::LeftButton);
  EXPECT_TRUE(widget->viewList()->isVisible());
  EXPECT_FALSE(widget->deviceTree()->isVisible());
  QAbstractItemModel* views = widget->viewList()->model();
  ASSERT_EQ(views->rowCount(), 2);

  CSignalRecorder spy(widget);
  widget->onViewRowDoubleClicked(views->index(1, 0));
  ASSERT_EQ(spy.count("doubleClickedView(int)"), 1);
  // The second row belongs to the view created second, and the signal carries that view's id and
  // not the row number.
  EXPECT_EQ(spy.arguments("doubleClickedView(int)").first().first().toInt(), second);

  // The slot is called directly but still opens a modal menu, so it has to run inside
  // answerMenu().
  const QString seen = answerMenu([&] { widget->onViewRightClicked(views->index(0, 0)); }, "Remove");
  EXPECT_EQ(seen, "Remove");
  ASSERT_EQ(views->rowCount(), 1);
  // With "Lobby" gone, "Gate" has moved up to row 0, which shows that the right row was removed.
  EXPECT_EQ(views->index(0, 0).data(ItemRole::ViewProjectId).toInt(), second);
  Tarsk_ProjectInfo project{};
  // 0 means that no such view is stored any more; a view that is found gives at least 1. The
  // removal has therefore reached the saved data and not only the list.
  EXPECT_EQ(gateway()->getViewProject(first, &project), 0);
  // A kept row that is gone makes Remove do nothing.
  widget->onViewCommand(0);
  // The remaining view sits in row 0 again, so a command that kept the old row number would
  // wrongly delete it.
  EXPECT_EQ(views->rowCount(), 1);

  QTest::mouseClick(widget->devicesButton(), Qt::LeftButton);
  EXPECT_FALSE(widget->viewList()->isVisible());
  EXPECT_TRUE(widget->deviceTree()->isVisible());
}
