// The video-window grid: cells made on demand and kept, activation and its
// signals, the next cell, the requests of the cells and the per-cell
// operations by handle.
#include "liveview/ColorControlWidget.h"
#include "liveview/MonitorWidget.h"
#include "liveview/PtzCtrlPanel.h"
#include "liveview/SubWidget.h"
#include "liveview/VideoFrame.h"
#include "liveview/VideoOverlay.h"
#include "liveview/VideoWindow.h"
#include "liveview/VideoWnd.h"
#include "widgets/DialogTitle.h"

#include "AppTestSupport.h"

#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

// Drives a real CVideoWnd grid directly and checks its answers and signals. The fixture grid is
// initialised as a live grid of up to 64 cells and is mostly never shown, so visibility is asked
// relative to the grid. Tests split it first, because a cell has a handle only once it has been
// made. They then act through handles, cell buttons or signals emitted in the owner's place.
// Handlers that look at the grid while a signal is being delivered check the order inside an
// operation. Tests needing another limit, an owner box or a page stack build their own grid.
class CVideoWndTest : public CAppTest {
protected:
  void SetUp() override
  {
    CAppTest::SetUp();
    grid.resize(800, 600);
    // The 64 is the cell limit: the playback grid below, given 16, refuses a split of 20. The grid
    // is a member and so exists before SetUp, but it has no cells until this call.
    grid.initWnd(DisplayLive, 64, 6);
  }
  void split(int count) { grid.SetShowWndNum(count); }
  // Goes from index to handle to widget. An index past the cells made so far gives a null handle,
  // so split to the needed size first.
  CVideoWidget* cell(int index) const { return grid.wndWidget(grid.wndHandle(index)); }
  // Handles in index order, so comparing two of these lists checks both that the cells are the
  // same and that they stand in the same places.
  QList<void*> handles(int count) const
  {
    QList<void*> all;
    for (int i = 0; i < count; ++i)
      all << grid.wndHandle(i);
    return all;
  }

  CVideoWnd grid;
};

TEST_F(CVideoWndTest, InitShowsOneLiveCellAndMakesBothPanels)
{
  EXPECT_EQ(grid.objectName(), QStringLiteral("CVideoWnd"));
  EXPECT_EQ(grid.cellsCreated(), 1);
  EXPECT_EQ(grid.split(), 1);
  EXPECT_EQ(grid.shownWndCount(0), 1);
  EXPECT_EQ(grid.shownWndCount(1), 0);
  EXPECT_NE(qobject_cast<CMonitorWidget*>(cell(0)), nullptr);
  EXPECT_EQ(grid.activeIndex(), -1) << "no cell is active until the owner activates one";
  ASSERT_NE(grid.colorPanel(), nullptr);
  ASSERT_NE(grid.ptzPanel(), nullptr);
  // Both panels are top-level windows although the grid makes them, so they can float outside its
  // area.
  EXPECT_TRUE(grid.colorPanel()->isWindow());
  EXPECT_TRUE(grid.ptzPanel()->isWindow());
  // The indexes on either side of the only cell, 0, both give null: an index is not clamped to the
  // nearest cell.
  EXPECT_EQ(grid.wndHandle(-1), nullptr);
  EXPECT_EQ(grid.wndHandle(1), nullptr);
}

TEST_F(CVideoWndTest, SixtyFourOnAFreshGridMakes64CellsAnd65ChangesNothing)
{
  split(64);
  EXPECT_EQ(grid.cellsCreated(), 64);
  EXPECT_EQ(grid.allWnds().size(), 64);
  EXPECT_EQ(grid.shownWndCount(0), 64);
  // Cell numbers count from 0 and match the index, here 0 to 63, and each handle leads back to its
  // own cell.
  for (int i = 0; i < 64; ++i)
    EXPECT_EQ(grid.wndWidget(grid.wndHandle(i))->cellNumber(), i);
  split(65);
  split(-1);
  EXPECT_EQ(grid.split(), 64);
  EXPECT_EQ(grid.cellsCreated(), 64);
}

TEST_F(CVideoWndTest, NineThenFourThenNineShowsTheSameNineCells)
{
  split(9);
  // Taken before the grid shrinks, so that the list can still reach cells 4 to 8 while they are
  // hidden and can be compared after the second split.
  const QList<void*> nine = handles(9);
  split(4);
  EXPECT_EQ(grid.shownWndCount(0), 4);
  EXPECT_EQ(grid.cellsCreated(), 9);
  // The grid itself is not shown, so isVisible would be false for all nine. isVisibleTo tells
  // whether a cell would appear if the grid did: true for 0 to 3, false for 4 to 8.
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(grid.wndWidget(nine[i])->isVisibleTo(&grid), i < 4) << i;
  split(9);
  EXPECT_EQ(handles(9), nine);
  EXPECT_EQ(grid.cellsCreated(), 9);
}

TEST(CVideoWnd, ASplitBeyondTheMaximumCellsChangesNothing)
{
  CVideoWnd grid;
  grid.initWnd(DisplayPlayback, 16, 5);
  grid.SetShowWndNum(9);
  // 20 is over the limit of 16. Starting from 9 tells a refusal from a clamp: a clamp would give
  // 16 cells, while the test wants the 9 unchanged.
  grid.SetShowWndNum(20);
  EXPECT_EQ(grid.split(), 9);
  EXPECT_EQ(grid.cellsCreated(), 9);
  EXPECT_EQ(grid.shownWndCount(0), 9);
  // The limit itself is allowed, and only the seven missing cells are added to the nine.
  grid.SetShowWndNum(16);
  EXPECT_EQ(grid.cellsCreated(), 16);
}

TEST(CVideoWnd, BeforeInitThereIsNoPageAndNoCell)
{
  CVideoWnd grid;
  // The split is dropped, not remembered for later: split() still answers 0 afterwards.
  grid.SetShowWndNum(4);
  EXPECT_EQ(grid.cellsCreated(), 0);
  EXPECT_EQ(grid.split(), 0);
}

TEST_F(CVideoWndTest, ActivationTellsTheNewCellThenReportsThenTurnsTheOldOneOff)
{
  split(4);
  // Both signals write into one list, which keeps their order relative to each other; a separate
  // spy for each would lose it.
  QStringList events;
  QObject::connect(&grid, &CVideoWnd::activeWnd, [&](int number) {
    events << QStringLiteral("activeWnd %1").arg(number);
  });
  // Handles become indexes so that the expected texts can be fixed. With no cell active before,
  // the previous one reads as -1, as in "sound -1->0".
  QObject::connect(&grid, &CVideoWnd::soundWndChanged, [&](void* previous, void* current) {
    events << QStringLiteral("sound %1->%2").arg(grid.indexOfWnd(previous)).arg(grid.indexOfWnd(current));
  });
  // The rows run in order on one grid, each starting from the cell the row before left active.
  // Activating 0 again emits nothing, and 2 after 0 gives "sound 0->2". Without signals activeWnd
  // is held back, but soundWndChanged still comes.
  const struct {
    const char* name;
    int index;
    bool withSignals;
    QStringList events;
  } cases[] = {
      {"first activation", 0, true, {"activeWnd 0", "sound -1->0"}},
      {"the active cell again", 0, true, {}},
      {"another cell", 2, true, {"activeWnd 2", "sound 0->2"}},
      {"without signals: only the sound change", 3, false, {"sound 2->3"}},
  };
  for (const auto& c : cases) {
    events.clear();
    grid.SetActiveWnd(grid.wndHandle(c.index), c.withSignals);
    EXPECT_EQ(events, c.events) << c.name;
    EXPECT_EQ(grid.activeIndex(), c.index) << c.name;
    // Exactly one cell may be active after each row, so the former one must have been turned off
    // as well.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(cell(i)->isActive(), i == c.index) << c.name << " cell " << i;
  }
  // A non-null value that belongs to no cell. The grid has to look a handle up among its cells
  // before using it, since following this one as a pointer would crash.
  grid.SetActiveWnd(reinterpret_cast<void*>(quintptr(1)), true);
  EXPECT_EQ(grid.activeIndex(), 3) << "an unknown handle changes nothing";
}

TEST_F(CVideoWndTest, TheOldCellIsTurnedOffOnlyAfterTheNewOneIsReported)
{
  split(4);
  grid.SetActiveWnd(grid.wndHandle(1), true);
  // Starts false, so the test also fails if the signal never arrives.
  bool oldOnDuringReport = false;
  // Connected after cell 1 was activated, so only the change to cell 2 is seen. A lambda without a
  // context object runs inside the emit, which lets it read cell 1 in the middle of the
  // activation.
  QObject::connect(&grid, &CVideoWnd::activeWnd, [&](int) { oldOnDuringReport = cell(1)->isActive(); });
  grid.SetActiveWnd(grid.wndHandle(2), true);
  EXPECT_TRUE(oldOnDuringReport);
  EXPECT_FALSE(cell(1)->isActive());
}

TEST_F(CVideoWndTest, ActiveNextWrapsAtTheSplitAndWaitsWhileACellIsEnlarged)
{
  split(4);
  QSignalSpy reports(&grid, &CVideoWnd::activeWnd);
  grid.ActiveNext();
  EXPECT_EQ(grid.activeIndex(), 1) << "with none active, the cell after the first-made one";
  grid.SetActiveWnd(3);
  // From cell 3 in a split of 4 the next index would be 4, which wraps to 0. The limit is the
  // current split, not the 64 cells the grid may hold.
  grid.ActiveNext(true);
  EXPECT_EQ(grid.activeIndex(), 0);
  // Three activations have run by now, but only two of them were reported.
  EXPECT_EQ(reports.size(), 2);
  // Calls the slot as a double click on the cell would. The mode is asserted next, because an
  // index that stays at 0 means nothing unless the cell really is enlarged.
  grid.slot_dbWndClick(grid.wndHandle(0));
  ASSERT_EQ(grid.page(0)->displayMode(), CVideoWindow::EnlargedMode);
  grid.ActiveNext();
  EXPECT_EQ(grid.activeIndex(), 0);
  // A second double click ends the enlargement, and stepping works again, from 0 to 1.
  grid.slot_dbWndClick(grid.wndHandle(0));
  grid.ActiveNext();
  EXPECT_EQ(grid.activeIndex(), 1);
}

TEST_F(CVideoWndTest, TheAudioFlagFlipsBeforeTheOwnerHearsOfTheClick)
{
  split(4);
  auto* live = qobject_cast<CMonitorWidget*>(cell(2));
  ASSERT_NE(live, nullptr);
  QList<bool> audioWhenReported;
  // Reads the flag while the click is being reported. An owner asking isWndAudio in its handler
  // must get the new state, so two clicks have to be seen as true and then false.
  QObject::connect(&grid, &CVideoWnd::wndBtnClicked, [&](void* handle, Btn_Type_EX type) {
    if (type == Btn_Audio)
      audioWhenReported << grid.isWndAudio(handle);
  });
  QSignalSpy clicks(&grid, &CVideoWnd::wndBtnClicked);
  live->audioButton()->click();
  live->audioButton()->click();
  live->recordButton()->click();
  EXPECT_EQ(audioWhenReported, (QList<bool>{true, false}));
  ASSERT_EQ(clicks.size(), 3);
  EXPECT_EQ(clicks.at(2).at(0).value<void*>(), live->videoHandle());
  EXPECT_EQ(clicks.at(2).at(1).value<Btn_Type_EX>(), Btn_Record);
  EXPECT_FALSE(grid.isWndAudio(live->videoHandle())) << "record leaves the audio flag";
  EXPECT_EQ(grid.activeIndex(), 2) << "a button click activates its cell";
}

TEST_F(CVideoWndTest, OnlyTheRecordAndAudioButtonsAreCheckedThroughTheGrid)
{
  split(1);
  auto* live = qobject_cast<CMonitorWidget*>(cell(0));
  void* handle = live->videoHandle();
  // The checks add up from row to row: record stays checked in the last row because checking audio
  // does not clear it. Capture and stop change neither button, and neither does a null handle.
  const struct {
    void* handle;
    Btn_Type_EX type;
    bool record, audio;
  } cases[] = {{handle, Btn_Capture, false, false}, {handle, Btn_Stop, false, false},
               {nullptr, Btn_Record, false, false}, {handle, Btn_Record, true, false},
               {handle, Btn_Audio, true, true}};
  for (const auto& c : cases) {
    grid.setWndBtnCheck(c.handle, c.type, true);
    EXPECT_EQ(live->recordButton()->isChecked(), c.record) << c.type;
    EXPECT_EQ(live->audioButton()->isChecked(), c.audio) << c.type;
  }
}

TEST_F(CVideoWndTest, ProportionModesSetTheCellsRatio)
{
  // Cell 0 has existed since initWnd, so the setting must reach a cell made before it. The last
  // line checks that the mode changes left it on.
  grid.setKeepProportion(true);
  split(1);
  CVideoWidget* one = cell(0);
  // 1600 by 900 gives the 16/9 that mode 1 takes from the picture. Mode 3 ends at the same ratio
  // but with keepsPictureRatio off, so the flag tells the two apart.
  grid.onRealResolutionChanged(0, 1600, 900);
  const struct {
    int mode;
    bool keepPicture;
    double ratio;
  } cases[] = {{2, false, 4.0 / 3.0}, {1, true, 16.0 / 9.0}, {3, false, 16.0 / 9.0}, {0, false, 0.0},
               {7, false, 0.0}};
  for (const auto& c : cases) {
    grid.slot_OnChangeProtortion(one->videoHandle(), c.mode);
    EXPECT_EQ(one->subWidget()->keepsPictureRatio(), c.keepPicture) << c.mode;
    EXPECT_DOUBLE_EQ(one->subWidget()->videoRatio(), c.ratio) << c.mode;
  }
  EXPECT_TRUE(one->subWidget()->keepsProportion());
}

TEST_F(CVideoWndTest, APictureSizeReportWithHeight0OrABadIndexIsIgnored)
{
  split(4);
  // Cell 1 is read after each row, whichever index was reported. It keeps 4/3 through a height of
  // 0, which gives no ratio, and through indexes 4 and -1 just outside the split; only 1920 by
  // 1080 for cell 1 moves it to 16/9.
  const struct {
    int index, width, height;
    double ratio;
  } cases[] = {{1, 1920, 0, 4.0 / 3.0}, {4, 1920, 1080, 4.0 / 3.0}, {-1, 1920, 1080, 4.0 / 3.0},
               {1, 1920, 1080, 16.0 / 9.0}};
  for (const auto& c : cases) {
    grid.onRealResolutionChanged(c.index, c.width, c.height);
    EXPECT_DOUBLE_EQ(cell(1)->subWidget()->realRatio(), c.ratio) << c.index << " " << c.height;
  }
}

TEST_F(CVideoWndTest, AChannelIsShownWhenOneOfTheShownPlayingCellsHoldsItsKey)
{
  split(4);
  // The low 24 bits hold the first argument of isChannelShown and the top 8 the channel, so this
  // key is 0x07123456. Both parts must match: channel 6 with the same low bits is not found.
  const int key = 0x123456 | (7 << 24);
  grid.setWndKey(grid.wndHandle(2), key);
  EXPECT_EQ(grid.wndKey(grid.wndHandle(2)), key);
  EXPECT_FALSE(grid.isChannelShown(0x123456, 7)) << "not playing";
  grid.setWndPlaying(grid.wndHandle(2), true);
  EXPECT_TRUE(grid.isChannelShown(0x123456, 7));
  EXPECT_FALSE(grid.isChannelShown(0x123456, 6));
  // Channel 200 makes the key 0xC8000042, negative as an int. A plain signed shift right by 24
  // would give -56 instead of 200, so the comparison has to allow for the sign.
  grid.setWndKey(grid.wndHandle(3), 0x000042 | (200 << 24));
  grid.setWndPlaying(grid.wndHandle(3), true);
  EXPECT_TRUE(grid.isChannelShown(0x42, 200)) << "a channel in the sign bit";
  split(2);
  EXPECT_FALSE(grid.isChannelShown(0x123456, 7)) << "cell 2 is hidden";
}

TEST_F(CVideoWndTest, ThePtzButtonOpensThePanelOnlyAfterTheOwnersAnswer)
{
  split(1);
  auto* live = qobject_cast<CMonitorWidget*>(cell(0));
  QSignalSpy asked(&grid, &CVideoWnd::sig_onPtzClicked);
  live->ptzButton()->click();
  EXPECT_EQ(asked.size(), 1);
  EXPECT_FALSE(grid.ptzPanel()->isVisible());
  // Emitted here in the owner's place: the grid listens to its own signal for the answer. False
  // leaves the panel closed and true opens it, while the colour button below needs no answer.
  emit grid.showPtzWidget(false);
  EXPECT_FALSE(grid.ptzPanel()->isVisible());
  emit grid.showPtzWidget(true);
  EXPECT_TRUE(grid.ptzPanel()->isVisible());
  live->colorButton()->click();
  EXPECT_TRUE(grid.colorPanel()->isVisible());
  grid.ptzPanel()->hide();
  grid.colorPanel()->hide();
}

TEST_F(CVideoWndTest, PanelAndZoomSignalsArePassedOn)
{
  split(1);
  QSignalSpy colours(&grid, &CVideoWnd::colorChanged);
  QSignalSpy ptz(&grid, &CVideoWnd::ptzContral);
  QSignalSpy regions(&grid, &CVideoWnd::sig_SelectRegion);
  QSignalSpy menus(&grid, &CVideoWnd::sig_OnRightMouseClick);
  emit grid.colorPanel()->colorChanged(1, 2, 3, 4);
  emit grid.ptzPanel()->ptzContral(5, 1);
  emit cell(0)->subWidget()->sig_selectRegion(cell(0)->videoHandle(), {1, 2}, {30, 40}, 100, 80);
  cell(0)->slot_OnMouseRightClick();
  EXPECT_EQ(colours.size(), 1);
  EXPECT_EQ(ptz.size(), 1);
  ASSERT_EQ(regions.size(), 1);
  EXPECT_EQ(regions.first().at(0).value<void*>(), cell(0)->videoHandle());
  ASSERT_EQ(menus.size(), 1);
  // The test never calls SetActiveWnd, so the activation comes from the cell's own signals.
  EXPECT_EQ(grid.activeIndex(), 0);
}

TEST_F(CVideoWndTest, AnOwnerBoxTakesDropsAndEventsOfEveryCellMadeAfterIt)
{
  CVideoWnd boxed;
  QObject box;
  // Must come before initWnd, which already makes the first cell. The split then adds three more,
  // and all four have to take drops; the fixture grid, which has no box, shows that drops are
  // otherwise off.
  boxed.setOwnerBox(&box);
  boxed.initWnd(DisplayPlayback, 64, 5);
  boxed.SetShowWndNum(4);
  for (CVideoWidget* made : boxed.allWnds())
    EXPECT_TRUE(made->subWidget()->videoFrame()->acceptDrops());
  EXPECT_FALSE(cell(0)->subWidget()->videoFrame()->acceptDrops());
}

TEST_F(CVideoWndTest, KeysStopAtTheGrid)
{
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent key(type, Qt::Key_Left, Qt::NoModifier);
    // A new key event starts out accepted, so without this the check would pass even if the grid
    // did nothing with the key.
    key.ignore();
    QCoreApplication::sendEvent(&grid, &key);
    EXPECT_TRUE(key.isAccepted()) << type;
  }
}

TEST_F(CVideoWndTest, PlayingAndResettingACellByHandle)
{
  split(1);
  void* handle = grid.wndHandle(0);
  grid.setWndTitle(handle, QStringLiteral("Lobby"));
  grid.setWndMessage(handle, QStringLiteral("Offline"));
  grid.setWndPlaying(handle, true);
  grid.SetActiveWnd(handle, true);
  EXPECT_TRUE(grid.isActivePlaying());
  EXPECT_EQ(cell(0)->subWidget()->overlayText(), QStringLiteral("Offline"));
  grid.setWndZoomMode(handle, 2);
  EXPECT_TRUE(cell(0)->isDigitalZoom());
  grid.setWndZoomRectangle(handle, {10, 20}, {60, 50});
  // Both corner points belong to the rectangle: 60 - 10 + 1 = 51 wide and 50 - 20 + 1 = 31 high.
  EXPECT_EQ(cell(0)->subWidget()->videoFrame()->overlay()->zoomRectangle(), QRect(10, 20, 51, 31));
  grid.resetWnd(handle);
  EXPECT_FALSE(cell(0)->isDigitalZoom());
  EXPECT_TRUE(cell(0)->titleLabel()->text().isEmpty());
  grid.setWndPlaying(nullptr, false);
  // Shows two things: the null handle did not touch the active cell, and resetWnd above did not
  // stop it playing.
  EXPECT_TRUE(grid.isActivePlaying());
}

// The panels float as windows of their own: each closes by its title band's
// button and by Escape, and they go with the page the grid is on and come
// back where the operator left them, unless they were closed.
TEST(CVideoWndPanels, CloseByButtonOrEscapeAndFollowTheirPage)
{
  QStackedWidget pages;
  auto* livePage = new QWidget(&pages);
  auto* otherPage = new QWidget(&pages);
  pages.addWidget(livePage);
  pages.addWidget(otherPage);
  // Owned by livePage, and through it by the stack, so it is not deleted here. The stack shows the
  // first page added, which makes the grid's page the current one.
  auto* grid = new CVideoWnd(livePage);
  grid->initWnd(DisplayLive, 64, 6);
  pages.resize(800, 600);
  pages.show();
  QWidget* const panels[] = {grid->colorPanel(), grid->ptzPanel()};
  CDialogTitle* const bands[] = {grid->colorPanel()->titleBand(), grid->ptzPanel()->titleBand()};

  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "colour panel" : "PTZ panel");
    QToolButton* close = bands[i]->closeButton();
    EXPECT_FALSE(close->isHidden());
    EXPECT_FALSE(close->toolTip().isEmpty());
    EXPECT_FALSE(close->accessibleName().isEmpty());
    EXPECT_TRUE(bands[i]->maximizeButton()->isHidden());
    EXPECT_TRUE(bands[i]->minimizeButton()->isHidden());

    panels[i]->show();
    close->click();
    EXPECT_FALSE(panels[i]->isVisible()) << "the close button";
    // Shown again because the close button has just hidden it; otherwise the Escape check would
    // pass without the key doing anything.
    panels[i]->show();
    QTest::keyClick(panels[i], Qt::Key_Escape);
    EXPECT_FALSE(panels[i]->isVisible()) << "Escape";
  }

  for (QWidget* panel : panels)
    panel->show();
  // Moved off its first place, so a panel that came back at its default position would fail the
  // check below.
  panels[1]->move(panels[1]->pos() + QPoint(37, 23));
  const QPoint ptzPlace = panels[1]->pos();
  pages.setCurrentWidget(otherPage);
  EXPECT_FALSE(panels[0]->isVisible()) << "the colour panel leaves with its page";
  EXPECT_FALSE(panels[1]->isVisible()) << "the PTZ panel leaves with its page";
  pages.setCurrentWidget(livePage);
  EXPECT_TRUE(panels[0]->isVisible());
  EXPECT_TRUE(panels[1]->isVisible());
  EXPECT_EQ(panels[1]->pos(), ptzPlace) << "back where it was";

  // Hiding by the operator has to be told apart from hiding with the page: the closed colour panel
  // stays away, while the PTZ panel, left open, returns.
  bands[0]->closeButton()->click();
  pages.setCurrentWidget(otherPage);
  pages.setCurrentWidget(livePage);
  EXPECT_FALSE(panels[0]->isVisible()) << "a closed panel stays closed";
  EXPECT_TRUE(panels[1]->isVisible());
  panels[1]->hide();
}
