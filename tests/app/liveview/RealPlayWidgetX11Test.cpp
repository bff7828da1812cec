// Monitor pages on an X server over the real core and the device emulator:
// a channel opened from the tree shows its emulated picture in the cell it
// was opened in (read back from the screen), consecutive opens fill
// consecutive cells, the stream follows the automatic choice, "Close All
// Video" brings every cell back to idle, windows register once, and the
// page's PTZ, reboot and time commands reach the emulated devices.
#include "RealPlayWidgetX11Fixture.h"

#include "liveview/MonitorWidget.h"
#include "liveview/PtzUiCommand.h"

#include "TarskClient.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace RealPlayWidgetX11TestFile {

TEST_F(CRealPlayWidgetX11Test, OpenedChannelsShowTheirPicturesInConsecutiveCellsAndCloseAllVideoIdlesThem)
{
  const int recorder = addLoggedIn(kRecorderEmu);
  CRealPlayWidget* page = showPage(0);
  ASSERT_EQ(page->displayArea()->registeredCount(), 4);

  page->onRealPlay(recorder, 2, 0, TriggeredByDoubleClick);
  ASSERT_TRUE(waitFor([&] { return cell(page, 0)->isPlaying(); }));
  EXPECT_EQ(page->displayArea()->cellKey(0), recorder | (2 << 24));
  SPictureMarker first;
  ASSERT_TRUE(waitMarker(cell(page, 0), first));
  EXPECT_EQ(first.device, uint32_t(kRecorderEmu));
  EXPECT_EQ(first.channel, 2u);
  EXPECT_EQ(first.stream, 0u);
  SPictureMarker later;
  EXPECT_TRUE(waitFor([&] { return markerOf(cell(page, 0), later) && later.frame != first.frame; }, 5000));

  // The next open fills the next cell, on the sub stream the menu asked for.
  page->onRealPlay(recorder, 3, 1, TriggeredByMenu);
  ASSERT_TRUE(waitFor([&] { return cell(page, 1)->isPlaying(); }));
  SPictureMarker second;
  ASSERT_TRUE(waitMarker(cell(page, 1), second));
  EXPECT_EQ(second.channel, 3u);
  EXPECT_EQ(second.stream, 1u);

  // A close answer followed by an open of the same window leaves it playing.
  CDisplayWidget* area = page->displayArea();
  const int key = area->cellKey(1);
  area->onCloseVideo(1);
  area->onOpenVideo(1, key);
  settle(50);
  EXPECT_TRUE(cell(page, 1)->isPlaying());
  EXPECT_EQ(area->cellKey(1), key);

  // Sound follows the active cell: only a cell whose sound is wanted sounds.
  CVideoWnd* grid = area->grid();
  grid->SetActiveWnd(cell(page, 0)->videoHandle(), true);
  grid->slot_OnWndBtnClicked(cell(page, 0)->videoHandle(), Btn_Audio);
  EXPECT_EQ(Tarsk_Client_isSounding(0), 1);
  grid->SetActiveWnd(cell(page, 1)->videoHandle(), true);
  EXPECT_EQ(Tarsk_Client_isSounding(0), 0);
  EXPECT_EQ(Tarsk_Client_isSounding(1), 0);
  grid->SetActiveWnd(cell(page, 0)->videoHandle(), true);
  EXPECT_EQ(Tarsk_Client_isSounding(0), 1);

  // "Close All Video": every cell idle again, no picture left on the screen.
  std::unique_ptr<QMenu> menu(page->displayArea()->createContextMenu(cell(page, 0)->videoHandle(), page));
  ASSERT_FALSE(menu->actions().isEmpty());
  EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Close All Video"));
  menu->actions().first()->trigger();
  ASSERT_TRUE(waitFor([&] { return !cell(page, 0)->isPlaying() && !cell(page, 1)->isPlaying(); }));
  EXPECT_EQ(page->displayArea()->cellKey(0), 0);
  EXPECT_EQ(page->displayArea()->cellKey(1), 0);
  SPictureMarker none;
  EXPECT_TRUE(waitFor([&] { return !markerOf(cell(page, 0), none) && !markerOf(cell(page, 1), none); }, 5000));
}

// A recorder as the demo world has it: its channels are named after it and
// differ only at their ends.
const char kDemoNamesWorld[] = R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Demo 4-channel recorder", "address": "127.0.0.31", "port": 9000,
   "analogChannels": 4, "digitalChannels": 0, "alarmInputs": 1, "alarmOutputs": 1,
   "users": [{"name": "admin", "password": "admin"}]}
]})";

class CRealPlayWidgetTitleX11Test : public CRealPlayWidgetX11Test {
protected:
  QByteArray emulatedWorld() const override { return kDemoNamesWorld; }
};

// In the small cells of 16 windows on a 1440 pixel wide screen the title
// still says which channel a cell shows: the proportion box and the buttons
// the tool bar repeats give way, the cell's own PTZ, colour and close stay;
// in larger cells they are all back.
TEST_F(CRealPlayWidgetTitleX11Test, AtSixteenWindowsOnA1440PixelScreenEachCellShowsItsChannelsName)
{
  const int recorder = gateway()->addDevice(0, 0, QStringLiteral("127.0.0.31"), 9000, QString(), QStringLiteral("admin"),
                                            QStringLiteral("admin"), QStringLiteral("Shop Recorder"), 0);
  ASSERT_GT(recorder, 0);
  ASSERT_TRUE(waitLoggedIn(recorder));
  CRealPlayWidget* page = showPage(0);
  page->resize(1440, 860);
  page->setWindowMode(16);
  const int channels = 4;
  for (int channel = 0; channel < channels; ++channel) {
    page->onRealPlay(recorder, channel, 0, TriggeredByDoubleClick);
    ASSERT_TRUE(waitFor([&] { return cell(page, channel)->isPlaying(); })) << channel;
  }
  for (int channel = 0; channel < channels; ++channel) {
    SCOPED_TRACE(channel);
    auto* monitor = qobject_cast<CMonitorWidget*>(cell(page, channel));
    ASSERT_NE(monitor, nullptr);
    CCellTitleLabel* label = monitor->titleLabel();
    const QString name = QStringLiteral("Demo 4-channel recorder %1").arg(channel + 1);
    ASSERT_TRUE(waitFor([&] { return label->isVisible() && label->text() == QStringLiteral("Shop Recorder - ") + name; }))
        << qPrintable(label->text());
    EXPECT_LT(monitor->width(), 400) << "a small cell";
    EXPECT_TRUE(waitFor([&] { return label->shownText().endsWith(name); }, 5000))
        << "shown: " << qPrintable(label->shownText());
    EXPECT_TRUE(monitor->proportionBox()->isHidden());
    for (QToolButton* stays : {monitor->ptzButton(), monitor->colorButton(), monitor->closeButton()})
      EXPECT_TRUE(stays->isVisible()) << qPrintable(stays->toolTip());
  }

  page->setWindowMode(4);
  auto* first = qobject_cast<CMonitorWidget*>(cell(page, 0));
  EXPECT_TRUE(waitFor([&] {
    return first->proportionBox()->isVisible() && first->recordButton()->isVisible() &&
           first->titleLabel()->shownText() == first->titleLabel()->text();
  }, 5000)) << "shown: " << qPrintable(first->titleLabel()->shownText());
}

TEST_F(CRealPlayWidgetX11Test, TheAutomaticStreamFollowsTheSplitAndThePageWindowsRegisterOnce)
{
  const int recorder = addLoggedIn(kRecorderEmu);
  ASSERT_TRUE(setUserSettingValue(QStringLiteral("admin"), QStringLiteral("Monitor/AutoStream"), true));
  CRealPlayWidget* page = showPage(0);

  // Registration grows only, and only up to the grid's placed cells.
  page->setWindowMode(9);
  page->setWindowMode(4);
  page->setWindowMode(9);
  EXPECT_EQ(page->displayArea()->registeredCount(), 9);
  page->setWindowMode(70);
  EXPECT_EQ(page->getWindowMode(), 9);
  EXPECT_EQ(page->displayArea()->registeredCount(), 9);

  struct Case {
    int split;
    int cell;
    uint32_t stream;
  };
  // Up to 4 windows main; 5 to 8 main only in the first (large) cell; 9 and more sub.
  const Case cases[] = {{9, 0, 1}, {8, 0, 0}, {8, 4, 1}, {6, 0, 0}, {6, 1, 1}, {5, 0, 0}, {5, 3, 1}, {4, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "split " << c.split << " cell " << c.cell);
    page->setWindowMode(c.split);
    page->displayArea()->grid()->SetActiveWnd(c.cell);
    page->onActiveWnd(c.cell);
    page->onRealPlay(recorder, 0, 0, TriggeredByDoubleClick);
    ASSERT_TRUE(waitFor([&] { return cell(page, c.cell)->isPlaying(); }));
    SPictureMarker marker;
    ASSERT_TRUE(waitMarker(cell(page, c.cell), marker));
    EXPECT_EQ(marker.stream, c.stream);
    // A double click of the same channel moves it: it stops where it played.
    page->onStopRealPlay(recorder, 0);
    ASSERT_TRUE(waitFor([&] { return !cell(page, c.cell)->isPlaying(); }));
  }

  // The second page's first open goes to its own first window, 64.
  CRealPlayWidget* second = showPage(64);
  second->onRealPlay(recorder, 1, 0, TriggeredByDoubleClick);
  ASSERT_TRUE(waitFor([&] { return cell(second, 0)->isPlaying(); }));
  int32_t device = 0, channel = 0;
  EXPECT_EQ(Tarsk_Client_GetWndChannelInfo(64, &device, &channel), 1);
  EXPECT_EQ(channel, 1);

  // A page made again over playing windows comes up with them playing.
  m_pages.pop_back();
  CRealPlayWidget* again = showPage(64);
  EXPECT_TRUE(cell(again, 0)->isPlaying());
  EXPECT_EQ(again->displayArea()->cellKey(0), recorder | (1 << 24));
}

TEST_F(CRealPlayWidgetX11Test, PtzCommandsRebootAndTimeSyncReachTheEmulatedDevices)
{
  const int north = gateway()->addGroup(QStringLiteral("North"));
  const int south = gateway()->addGroup(QStringLiteral("South"));
  ASSERT_GT(north, 0);
  ASSERT_GT(south, 0);
  const int recorder = addLoggedIn(kRecorderEmu, north);
  const int camera = addLoggedIn(kCameraEmu, south);
  CRealPlayWidget* page = showPage(0);
  page->onRealPlay(camera, 0, 0, TriggeredByDoubleClick);
  ASSERT_TRUE(waitFor([&] { return cell(page, 0)->isPlaying(); }));
  page->onActiveWnd(0);

  CDevEmuWorld& world = CDevEmuWorld::Instance();
  const size_t before = world.PtzLog().size();
  page->onPTZControl(24, 7);                 // speed only: nothing is sent
  page->onPTZControl(2, 1);                  // a press starts the move
  page->onPTZControl(2, 0);                  // the release stops it
  page->onPTZControl(15, 3);                 // set preset 3
  page->onCruiseControl(19, 1, 12, 5);       // add preset 12 to cruise 1, stay 5
  page->onPTZControl(99, 1);                 // unknown: ignored
  ASSERT_TRUE(waitFor([&] { return world.PtzLog().size() >= before + 4; }));
  settle(200);
  const std::vector<SDevEmuPtzCall> log = world.PtzLog();
  ASSERT_EQ(log.size(), before + 4);
  EXPECT_FALSE(log[before].stop);
  EXPECT_TRUE(log[before + 1].stop);
  for (size_t i = before; i < log.size(); ++i)
    EXPECT_EQ(log[i].deviceId, kCameraEmu);
  // The direction carries the speed set before it.
  EXPECT_EQ(log[before].command, 2);
  EXPECT_EQ(log[before].p1, 7);
  EXPECT_EQ(log[before + 2].command, 17);
  EXPECT_EQ(log[before + 2].p1, 3);
  // The cruise value travels packed (1 | 12 << 8 | 5 << 16 = 330753).
  EXPECT_EQ(log[before + 3].command, 26);
  EXPECT_EQ(log[before + 3].p1, 1);
  EXPECT_EQ(log[before + 3].p2, 12);
  EXPECT_EQ(log[before + 3].p3, 5);
  EXPECT_EQ(PtzUiCommand::coreCommand(15), 17);
  EXPECT_EQ(PtzUiCommand::coreCommand(21), 30);
  EXPECT_EQ(page->ptzSpeed(), 7);

  // A time sync of one group sets only that group's clocks.
  const size_t clocks = world.ClockSets().size();
  page->onSyncDeviceTimeByGroup(north);
  ASSERT_TRUE(waitFor([&] { return world.ClockSets().size() > clocks; }));
  settle(300);
  const std::vector<SDevEmuEvent> sets = world.ClockSets();
  ASSERT_EQ(sets.size(), clocks + 1);
  EXPECT_EQ(sets.back().deviceId, kRecorderEmu);

  // Reboot asks first; "Yes" reboots.
  CMessageBoxAnswerer reboot(0);
  const size_t reboots = world.Reboots().size();
  page->onRebootDevice(recorder);
  EXPECT_EQ(reboot.asked(), 1);
  ASSERT_TRUE(waitFor([&] { return world.Reboots().size() > reboots; }));
  EXPECT_EQ(world.Reboots().back().deviceId, kRecorderEmu);
}

TEST_F(CRealPlayWidgetX11Test, DigitalZoomFullScreenRecordingViewsAndToursWorkOnAPlayingCell)
{
  const int recorder = addLoggedIn(kRecorderEmu);
  CRealPlayWidget* page = showPage(0);
  CDisplayWidget* area = page->displayArea();
  page->onRealPlay(recorder, 1, 0, TriggeredByDoubleClick);
  ASSERT_TRUE(waitFor([&] { return cell(page, 0)->isPlaying(); }));
  SPictureMarker marker;
  ASSERT_TRUE(waitMarker(cell(page, 0), marker));
  CVideoWidget* zoomed = cell(page, 0);
  void* handle = zoomed->videoHandle();
  const int width = zoomed->subWidget()->width();
  const int height = zoomed->subWidget()->height() - CDisplayWidget::kLiveTitleHeight;
  const int title = CDisplayWidget::kLiveTitleHeight;
  auto region = [&] { return zoomed->subWidget()->zoomRegion(); };

  // Zoom table: the upper left quarter, reversed corners alike, a selection
  // nested in the region shown, a zero-size selection shows the whole picture.
  area->slot_SelectRegion(handle, QPoint(width / 2, title + height / 2), QPoint(0, title), width, height);
  EXPECT_EQ(region(), QRect(QPoint(0, 0), QPoint(width / 2 * 8192 / width, height / 2 * 8192 / height)));
  const QRect quarter = region();
  area->slot_SelectRegion(handle, QPoint(width / 2, title + height / 2), QPoint(width - 1, title + height - 1), width,
                          height);
  EXPECT_GT(region().left(), quarter.left());
  EXPECT_LE(region().right(), quarter.right() + 1);
  EXPECT_GE(region().top(), quarter.height() / 2 - 1);
  EXPECT_LT(region().width(), quarter.width());
  zoomed->setZoomRegion(0, 0, -1, -1);
  area->slot_SelectRegion(handle, QPoint(5, title + 5), QPoint(5, title + 5), width, height);
  EXPECT_EQ(region(), QRect(QPoint(0, 0), QPoint(8192, 8192)));
  // A cell no higher than its title bar has nothing to zoom: the region stays.
  const QSize before = zoomed->subWidget()->size();
  zoomed->subWidget()->resize(before.width(), title);
  area->slot_SelectRegion(handle, QPoint(0, 0), QPoint(10, 10), width, 0);
  EXPECT_EQ(region(), QRect(QPoint(0, 0), QPoint(8192, 8192)));
  zoomed->subWidget()->resize(before);
  // Leaving digital zoom through the menu (of the active cell) shows the
  // whole picture again.
  area->grid()->SetActiveWnd(0);
  area->grid()->setWndZoomMode(handle, 2);
  std::unique_ptr<QMenu> menu(area->createContextMenu(handle, page));
  ASSERT_EQ(menu->actions().size(), 2);
  QAction* zoomEntry = menu->actions().at(1);
  EXPECT_TRUE(zoomEntry->isChecked());
  zoomEntry->setChecked(false);
  area->onMenuTriggered(zoomEntry);
  EXPECT_EQ(region(), QRect(QPoint(0, 0), QPoint(-1, -1)));

  // Full screen: the picture still decodes there, Escape brings the split back.
  page->setWindowMode(9);
  QSignalSpy left(area, &CDisplayWidget::setWndModeNum);
  emit page->emitMaximizeWindow(true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(area->grid()));
  EXPECT_TRUE(area->grid()->isFullScreen());
  SPictureMarker full;
  EXPECT_TRUE(waitFor([&] { return markerOf(cell(page, 0), full) && full.channel == 1u; }, 10000));
  QTest::keyClick(area->grid(), Qt::Key_Escape);
  EXPECT_EQ(left.count(), 1);
  EXPECT_FALSE(area->grid()->isWindow());
  EXPECT_EQ(page->getWindowMode(), 9);
  EXPECT_TRUE(waitMarker(cell(page, 0), full));

  // Recording: with no record disk the question comes, and "No" keeps to the
  // page; with a disk the window records into it.
  CMessageBoxAnswerer noDisk(1);
  area->onVideoOpration(handle, Btn_Record);
  EXPECT_EQ(noDisk.asked(), 1);
  if (Tarsk_Client_isRecording(0) == 1)
    area->onVideoOpration(handle, Btn_Record);
  ASSERT_TRUE(waitFor([] { return Tarsk_Client_isRecording(0) == 0; }));
  const QString disk = homePath(QStringLiteral("records"));
  ASSERT_TRUE(QDir().mkpath(disk));
  Tarsk_RecordSettings settings;
  settings.LeaveSpace = 1;  // a megabyte: the test holds on a nearly full disk too
  settings.Disks.push_back(QFile::encodeName(disk).toStdString());
  ASSERT_EQ(Tarsk_Client_SetRecordSettings(&settings), 1);
  area->onVideoOpration(handle, Btn_Record);
  auto recorded = [&] {
    QDirIterator files(disk, {QStringLiteral("*.h264")}, QDir::Files, QDirIterator::Subdirectories);
    return files.hasNext();
  };
  EXPECT_TRUE(waitFor(recorded, 10000));
  area->onVideoOpration(handle, Btn_Record);
  EXPECT_TRUE(waitFor([] { return Tarsk_Client_isRecording(0) == 0; }));

  // A view saved from the playing page plays again after a close.
  page->onViewSaved(QStringLiteral("Entrance"));
  ASSERT_TRUE(waitFor([&] { return recorderSignals("viewProjectAdded(int,QString)") > 0; }));
  const int view = m_recorder->arguments("viewProjectAdded(int,QString)").last().at(0).toInt();
  page->onStopVideo(0);
  ASSERT_TRUE(waitFor([&] { return !cell(page, 0)->isPlaying(); }));
  page->setWindowMode(4);
  page->onPlayView(view);
  EXPECT_EQ(page->getWindowMode(), 9);
  ASSERT_TRUE(waitFor([&] { return cell(page, 0)->isPlaying(); }));
  EXPECT_EQ(area->cellKey(0), recorder | (1 << 24));

  // A tour started here sets this page's split; the second page stops it,
  // and both tour buttons show it stopped.
  Tarsk_ProjectInfo tour{};
  qstrncpy(tour.Tour.Name, "Round", sizeof tour.Tour.Name);
  tour.Tour.StayTime = 30;
  tour.Tour.WindowMode = 16;
  tour.Tour.Windows[0] = {1, {0, 0, 0}, recorder, 2, 0};
  ASSERT_GT(gateway()->appendTourProject(tour), 0);
  CRealPlayWidget* second = showPage(64);
  QSignalSpy firstButton(page, &CRealPlayWidget::emitUpdateTourStatus);
  page->onTriggerFunction(2);
  ASSERT_EQ(firstButton.count(), 1);
  EXPECT_TRUE(firstButton.last().at(0).toBool());
  EXPECT_TRUE(waitFor([&] { return page->getWindowMode() == 16; }));
  EXPECT_EQ(second->getWindowMode(), 4);
  second->onTriggerFunction(2);
  EXPECT_EQ(Tarsk_Client_IsTouring(), 0);
  ASSERT_EQ(firstButton.count(), 2);
  EXPECT_FALSE(firstButton.last().at(0).toBool());
}

}  // namespace RealPlayWidgetX11TestFile
