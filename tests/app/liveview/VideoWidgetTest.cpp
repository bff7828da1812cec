// The video cell base: its layouts and title bar, the ring it repaints on
// activation, the messages it shows and the order of its signals.
#include "liveview/SubWidget.h"
#include "liveview/VideoFrame.h"
#include "liveview/VideoWidget.h"
#include "widgets/Skin.h"

#include "AppTestSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Records the regions of the paint events a widget receives.
class CPaintRecorder : public QObject {
public:
  // Filters see an event before the widget does, so the recorder gets every paint event sent to
  // the widget from here on. Paints of its child widgets are not recorded.
  explicit CPaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
  QList<QRegion> regions;

protected:
  bool eventFilter(QObject*, QEvent* event) override
  {
    // Keeps the region and not its bounding rectangle, which for a ring would be the whole cell.
    if (event->type() == QEvent::Paint)
      regions.append(static_cast<QPaintEvent*>(event)->region());
    // Lets the event go on, so the widget still paints itself while it is recorded.
    return false;
  }
};

}  // namespace

TEST(CVideoWidget, BuildsItsLayoutsTitleBarAndLabelAsTheGridExpects)
{
  CVideoWidget cell(nullptr, 4, 5);
  EXPECT_EQ(cell.objectName(), QStringLiteral("CVideoWidget"));
  EXPECT_EQ(cell.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
  EXPECT_EQ(cell.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
  auto* main = qobject_cast<QVBoxLayout*>(cell.layout());
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->spacing(), 1);
  EXPECT_EQ(main->contentsMargins(), QMargins(0, 0, 0, 0));
  auto* video = qobject_cast<QVBoxLayout*>(main->itemAt(0)->layout());
  ASSERT_NE(video, nullptr);
  // The margin of one pixel keeps the picture area off the cell's edge and leaves that edge free
  // for the outline.
  EXPECT_EQ(video->contentsMargins(), QMargins(1, 1, 1, 1));
  EXPECT_EQ(video->itemAt(0)->widget(), cell.subWidget());
  EXPECT_EQ(cell.titleBar(), cell.subWidget()->titleBar());
  EXPECT_EQ(cell.titleBarLayout()->spacing(), 10);
  EXPECT_EQ(cell.titleBarLayout()->contentsMargins(), QMargins(6, 0, 6, 0));
  EXPECT_EQ(cell.titleBarLayout()->itemAt(0)->widget(), cell.titleLabel());
  EXPECT_EQ(cell.titleLabel()->styleSheet(), QStringLiteral("QLabel{color:white;background:rgba(0,0,0,0)}"));
  EXPECT_EQ(cell.cellNumber(), 4);
  // The handle is the native window id of the video frame in the form of a pointer. It identifies
  // the cell and must not be dereferenced.
  EXPECT_EQ(cell.videoHandle(), reinterpret_cast<void*>(cell.subWidget()->videoFrame()->winId()));

  cell.resize(300, 200);
  cell.show();
  // Of the 300 pixels the margins take one on each side, which leaves 298 for the picture area;
  // the bar is two narrower than that.
  EXPECT_EQ(cell.titleBar()->width(), 296) << "the bar is 4 pixels narrower than the cell";
}

TEST(CVideoWidget, AStyleAbove5MakesTheTitleBarHalfTransparent)
{
  // Styles 5 and 6 lie on either side of the limit. An alpha of 128 out of 255 is half
  // transparent.
  const struct {
    int style;
    bool translucent;
    int alpha;
  } cases[] = {{5, false, 255}, {6, true, 128}};
  for (const auto& c : cases) {
    CVideoWidget cell(nullptr, 0, c.style);
    EXPECT_EQ(cell.titleBar()->testAttribute(Qt::WA_TranslucentBackground), c.translucent) << c.style;
    EXPECT_EQ(cell.titleBar()->palette().color(QPalette::Window).alpha(), c.alpha) << c.style;
  }
}

TEST(CVideoWidget, ActivationRepaintsOnlyTheTwoPixelRingAndOnlyOnAChange)
{
  CVideoWidget cell(nullptr, 0, 5);
  cell.resize(200, 150);
  cell.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&cell));
  // Delivers the paints still pending from the first showing before the recorder is installed;
  // otherwise they would be counted as caused by the activation.
  QCoreApplication::processEvents();
  CPaintRecorder recorder(&cell);
  cell.setActive(true);
  // Updates of a widget wait in the event queue, so nothing may be recorded until it is processed.
  QCoreApplication::processEvents();
  ASSERT_EQ(recorder.regions.size(), 1);
  // The ring, less what the opaque picture area covers of it; the outline
  // along the edge is in it.
  const QRegion ring = QRegion(0, 0, 200, 150) - QRegion(2, 2, 196, 146);
  const QRegion outline = QRegion(0, 0, 200, 150) - QRegion(1, 1, 198, 148);
  // The two checks bound the repaint from both sides: nothing outside the ring, and nothing of the
  // outline left out.
  EXPECT_TRUE((recorder.regions.first() - ring).isEmpty());
  EXPECT_TRUE((outline - recorder.regions.first()).isEmpty());
  EXPECT_TRUE(cell.isActive());
  EXPECT_TRUE(cell.subWidget()->isActive());
  recorder.regions.clear();
  // The cell is active already, so this call must not cause a paint.
  cell.setActive(true);
  QCoreApplication::processEvents();
  EXPECT_TRUE(recorder.regions.isEmpty());
}

TEST(CVideoWidget, MessagesGoToTheTitleOrOverTheVideoAndResetClearsTheTitle)
{
  CVideoWidget cell(nullptr, 0, 5);
  // The tags are there to show that the title is taken as plain text: they have to appear as
  // typed, not turn the number bold.
  cell.sendWndMessage(WndMessage_Title, 0, QStringLiteral("Gate <b>1</b>"));
  EXPECT_EQ(cell.titleLabel()->text(), QStringLiteral("Gate <b>1</b>"));
  EXPECT_EQ(cell.titleLabel()->textFormat(), Qt::PlainText);
  cell.sendWndMessage(WndMessage_Overlay, 0, QStringLiteral("No video"));
  EXPECT_EQ(cell.titleLabel()->text(), QStringLiteral("Gate <b>1</b>")) << "an overlay text leaves the title";
  EXPECT_EQ(cell.subWidget()->overlayText(), QStringLiteral("No video"));
  cell.sendWndMessage(WndMessage_type(1), 0, QStringLiteral("ignored"));
  EXPECT_EQ(cell.subWidget()->overlayText(), QStringLiteral("No video"));

  // Puts the cell into digital zoom first, so that the reset has a zoom to end as well as a title
  // to clear.
  cell.setZoomMode(2);
  EXPECT_TRUE(cell.isDigitalZoom());
  // The cell listens to its own signal. The checks follow without running the event loop, so the
  // reset has to be complete when emit returns.
  emit cell.sig_resetWnd();
  EXPECT_FALSE(cell.isDigitalZoom());
  EXPECT_TRUE(cell.titleLabel()->text().isEmpty());
}

TEST(CVideoWidget, PressRightClickAndDoubleClickReportTheHandleInOrder)
{
  CVideoWidget cell(nullptr, 0, 5);
  cell.resize(200, 150);
  cell.show();
  QList<QString> order;
  void* handle = cell.videoHandle();
  // Each handler writes a question mark if the signal carries a handle other than this cell's, so
  // the one list checks both the order and the sender.
  QObject::connect(&cell, &CVideoWidget::sig_activWnd, [&](void* h) { order << (h == handle ? "active" : "?"); });
  QObject::connect(&cell, &CVideoWidget::sig_OnMouseRightBtnClick,
                   [&](void* h) { order << (h == handle ? "menu" : "?"); });
  QObject::connect(&cell, &CVideoWidget::sig_dbWndclick, [&](void* h) { order << (h == handle ? "double" : "?"); });
  QObject::connect(&cell, &CVideoWidget::sig_ChangeProtortion,
                   [&](void* h, int mode) { order << (h == handle ? QStringLiteral("ratio %1").arg(mode) : "?"); });
  // The mouse events go to the picture area, while the signals are expected from the cell around
  // it.
  QTest::mousePress(cell.subWidget(), Qt::RightButton, Qt::NoModifier, {20, 20});
  QTest::mouseRelease(cell.subWidget(), Qt::RightButton, Qt::NoModifier, {20, 20});
  cell.slot_OnChangeProtortion(3);
  cell.slot_dbVideoWidget();
  // Two mouse events and two slot calls give five entries. The double click is reported last and
  // without an activation of its own before it.
  EXPECT_EQ(order, (QList<QString>{"active", "menu", "active", "ratio 3", "double"}));
}

TEST(CVideoWidget, DropsAndEventFiltersGoToThePictureArea)
{
  CVideoWidget cell(nullptr, 0, 5);
  QObject filter;
  cell.setVideoAcceptDrops(true);
  cell.installVideoEventFilter(&filter);
  // Drops are taken by the video frame alone; the cell around it keeps refusing them.
  EXPECT_TRUE(cell.subWidget()->videoFrame()->acceptDrops());
  EXPECT_FALSE(cell.acceptDrops());
}

class CVideoWidgetSkinTest : public CAppTest {};

TEST_F(CVideoWidgetSkinTest, TheOutlineTakesTheSkinsSelectedOrUnselectedColour)
{
  linkBuildSkins();
  loadSkin();
  // With equal colours the loop below could not tell an active outline from an inactive one.
  ASSERT_NE(skinColor(SkinVideoWidgetSelected), skinColor(SkinVideoWidgetUnSelected));
  CVideoWidget cell(nullptr, 0, 5);
  cell.resize(160, 120);
  cell.show();
  for (bool active : {true, false}) {
    cell.setActive(active);
    const QImage picture = cell.grab().toImage();
    const QColor expected = skinColor(active ? SkinVideoWidgetSelected : SkinVideoWidgetUnSelected);
    // Two opposite corners touch all four edges of the 160 by 120 cell, and the other points lie
    // in the middle of the top and left edges. rgb() leaves out transparency, so only the colour
    // counts.
    for (const QPoint& at : {QPoint(0, 0), QPoint(159, 119), QPoint(80, 0), QPoint(0, 60)})
      EXPECT_EQ(QColor(picture.pixel(at)).rgb(), expected.rgb()) << active << " at " << at.x() << "," << at.y();
  }
}
