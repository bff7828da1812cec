// The live video cell: its title bar of proportion box and buttons, the
// signals its clicks send, and the check states the grid drives back.
#include "liveview/MonitorWidget.h"
#include "liveview/SubWidget.h"
#include "liveview/ToolButtonPainter.h"

#include "AppTestSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>


// Tests one live video cell by itself, with the test in the place of the grid around it. Clicks go
// outwards as signals, and a click on a title bar button first reports its cell as active, so that
// the receiver knows which cell the command is for. The check states of record and audio come back
// inwards through sig_setBtnCheck and sig_resetWnd. The title bar follows two conditions at once:
// the cell has to be shown and has to be playing.
TEST(CMonitorWidget, TitleBarHoldsTheBoxAndSixButtonsInOrder)
{
  CMonitorWidget cell(nullptr, 0, 6);
  QHBoxLayout* bar = cell.titleBarLayout();
  const QList<QWidget*> order = {cell.titleLabel(),   cell.proportionBox(), cell.recordButton(), cell.snapshotButton(),
                                 cell.audioButton(),  cell.ptzButton(),     cell.colorButton(),  cell.closeButton()};
  // Compared first so that itemAt does not return null in the loop; eight items are the title, the
  // proportion box and six buttons.
  ASSERT_EQ(bar->count(), order.size());
  for (int i = 0; i < order.size(); ++i)
    EXPECT_EQ(bar->itemAt(i)->widget(), order[i]) << i;
  EXPECT_EQ(cell.titleBar()->height(), 20);

  const struct {
    QToolButton* button;
    const char* tip;
    bool checkable;
  } buttons[] = {{cell.recordButton(), "Record", true}, {cell.snapshotButton(), "Snapshot", false},
                 {cell.audioButton(), "Audio", true},   {cell.ptzButton(), "PTZ", false},
                 {cell.colorButton(), "Video Color", false}, {cell.closeButton(), "Close", false}};
  for (const auto& b : buttons) {
    EXPECT_EQ(b.button->maximumSize(), QSize(18, 18)) << b.tip;
    EXPECT_EQ(b.button->focusPolicy(), Qt::TabFocus) << b.tip;
    EXPECT_EQ(b.button->toolTip(), QLatin1String(b.tip));
    EXPECT_EQ(b.button->accessibleName(), QLatin1String(b.tip));
    EXPECT_EQ(b.button->isCheckable(), b.checkable) << b.tip;
    EXPECT_EQ(b.button->parentWidget(), cell.titleBar()) << b.tip;
    EXPECT_FALSE(b.button->icon().isNull()) << b.tip;
  }
  EXPECT_FALSE(cell.recordButton()->icon().pixmap(18, QIcon::Normal, QIcon::On).isNull());
  EXPECT_FALSE(cell.snapshotButton()->icon().pixmap(18, QIcon::Selected, QIcon::Off).isNull());

  QComboBox* box = cell.proportionBox();
  ASSERT_EQ(box->count(), 4);
  const char* items[] = {"Auto", "Original", "4:3", "16:9"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(box->itemText(i), QLatin1String(items[i]));
    // The entries carry no data, so their position is their meaning: "Original" at index 1 is sent
    // as mode 1. Reordering the list would change what is sent.
    EXPECT_FALSE(box->itemData(i).isValid());
  }
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_EQ(box->toolTip(), QStringLiteral("Video Proportion"));
  EXPECT_EQ(box->minimumWidth(), 20);
  EXPECT_EQ(box->maximumWidth(), 80);
  // The box may shrink to 20 pixels in a narrow cell, but its open list stays 80 wide so that the
  // entries can be read.
  EXPECT_EQ(box->view()->width(), 80);
  EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(box->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
  EXPECT_EQ(box->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
  EXPECT_EQ(box->styleSheet(), QStringLiteral("QComboBox{background-color:transparent;color:rgb(0,255,0);}"));
}

// The painter draws a button with a style option of its own: taking it away
// changes the picture of the five it serves and leaves close alone.
TEST(CMonitorWidget, ThePainterDrawsTheFirstFiveButtonsAndNotClose)
{
  CMonitorWidget cell(nullptr, 0, 6);
  cell.resize(400, 300);
  cell.show();
  // The title bar is shown while the cell plays, so this brings the buttons into view before they
  // are grabbed.
  cell.setPlaying(true);
  const struct {
    QToolButton* button;
    bool painted;
  } buttons[] = {{cell.recordButton(), true}, {cell.snapshotButton(), true}, {cell.audioButton(), true},
                 {cell.ptzButton(), true},    {cell.colorButton(), true},    {cell.closeButton(), false}};
  for (const auto& b : buttons) {
    // The button is held down in both pictures, so the filter is the one thing that differs
    // between them.
    b.button->setDown(true);
    const QImage before = b.button->grab().toImage();
    // One painter serves all the buttons, so it is taken off this button alone. For close, which
    // it does not serve, removing it does nothing, and the two pictures stay equal.
    b.button->removeEventFilter(CToolButtonPainter::instance());
    const QImage after = b.button->grab().toImage();
    EXPECT_EQ(before != after, b.painted) << b.button->toolTip().toStdString();
  }
}

TEST(CMonitorWidget, ChoosingOriginalActivatesFirstThenSendsTheHandleAnd1)
{
  CMonitorWidget cell(nullptr, 0, 6);
  QStringList order;
  // Both handlers compare the handle with this cell's own; another handle would leave a "?" in the
  // list and fail the comparison.
  QObject::connect(&cell, &CVideoWidget::sig_activWnd, [&](void* h) {
    order << (h == cell.videoHandle() ? QStringLiteral("active") : QStringLiteral("?"));
  });
  QObject::connect(&cell, &CVideoWidget::sig_ChangeProtortion, [&](void* h, int mode) {
    order << (h == cell.videoHandle() ? QStringLiteral("ratio %1").arg(mode) : QStringLiteral("?"));
  });
  // The box starts at index 0, so this is a real change; setting the current index again would
  // send nothing.
  cell.proportionBox()->setCurrentIndex(1);
  EXPECT_EQ(order, (QStringList{"active", "ratio 1"}));
}

TEST(CMonitorWidget, EveryButtonActivatesItsCellFirst)
{
  CMonitorWidget cell(nullptr, 0, 6);
  QStringList order;
  QObject::connect(&cell, &CVideoWidget::sig_activWnd, [&](void*) { order << "active"; });
  QObject::connect(&cell, &CVideoWidget::sig_OnBtnClick,
                   [&](void*, Btn_Type_EX type) { order << QStringLiteral("button %1").arg(int(type)); });
  QObject::connect(&cell, &CMonitorWidget::sig_onPtzClicked, [&] { order << "ptz"; });
  QObject::connect(&cell, &CVideoWidget::sig_colorBtnClicked, [&] { order << "colour"; });
  QObject::connect(&cell, &CVideoWidget::sig_ptzBtnClicked, [&] { order << "ptz panel"; });
  // click() works on a cell that was never shown, so this test needs no window.
  for (QToolButton* b : {cell.recordButton(), cell.snapshotButton(), cell.audioButton(), cell.ptzButton(),
                         cell.colorButton(), cell.closeButton()})
    b->click();
  // The call with false must leave no entry; the one with true adds "ptz panel", without making
  // the cell active first.
  cell.onShowPtzWidget(false);
  cell.onShowPtzWidget(true);
  // The numbers are the enum values: record 1, snapshot 2, audio 3 and close 0. PTZ and colour
  // have signals of their own. Six clicks give twelve entries, and the last call adds the
  // thirteenth.
  EXPECT_EQ(order, (QStringList{"active", "button 1", "active", "button 2", "active", "button 3", "active", "ptz",
                                "active", "colour", "active", "button 0", "ptz panel"}));
}

TEST(CMonitorWidget, TheGridChecksRecordAndAudioAndResetUnchecksOnlyAudio)
{
  CMonitorWidget cell(nullptr, 0, 6);
  // The rows add up on one cell: record is checked in the third and is still checked in the
  // fourth, when audio joins it. Stop and capture are not checkable, so their rows change nothing.
  const struct {
    Btn_Type_EX type;
    bool record, audio;
  } cases[] = {{Btn_Stop, false, false}, {Btn_Capture, false, false}, {Btn_Record, true, false},
               {Btn_Audio, true, true}};
  for (const auto& c : cases) {
    // The test emits the cell's own signal, as the cell listens to it and sets its buttons from
    // there.
    emit cell.sig_setBtnCheck(c.type, true);
    EXPECT_EQ(cell.recordButton()->isChecked(), c.record) << c.type;
    EXPECT_EQ(cell.audioButton()->isChecked(), c.audio) << c.type;
  }
  // Gives the reset a title to clear; otherwise the last check would hold even if the reset left
  // titles alone.
  cell.setTitle(QStringLiteral("Yard"));
  emit cell.sig_resetWnd();
  EXPECT_TRUE(cell.recordButton()->isChecked()) << "reset keeps record";
  EXPECT_FALSE(cell.audioButton()->isChecked());
  EXPECT_TRUE(cell.titleLabel()->text().isEmpty());
}

TEST(CMonitorWidget, ShowingTheCellShowsTheBarOnlyWhileItPlays)
{
  CMonitorWidget cell(nullptr, 0, 6);
  cell.resize(320, 240);
  cell.show();
  // isHidden is true because the bar itself was hidden. A bar that was merely waiting for its
  // parent to be shown would not count as hidden.
  EXPECT_TRUE(cell.titleBar()->isHidden());
  cell.setPlaying(true);
  cell.hide();
  EXPECT_TRUE(cell.titleBar()->isHidden()) << "hiding the cell hides its bar";
  cell.show();
  // The cell remembers that it is playing while it is hidden, so the bar returns without another
  // setPlaying.
  EXPECT_TRUE(cell.titleBar()->isVisible());
}
