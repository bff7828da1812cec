// The time line: the ruler's scale and its zoom levels, the mapping between
// times and pixels, the rows, and what the mouse does to them.
#include "playback/TimeAxle.h"
#include "playback/TimePanel.h"
#include "playback/TimePanelItem.h"

#include "AppTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QWheelEvent>

#include <cmath>

namespace TimePanelTest {

// Shows a real CTimePanel, scrolls and zooms its ruler by calls or by mouse and wheel events, then
// checks the ruler's state, the signals and the grabbed pixels. Times become pixels through
// timeToX and come back through xToTime or timeAt, so one way can test the other. Scroll offset
// and span carry over from step to step, which is why loops undo them. The spans are seconds,
// widest first, the order in which zoomTo can reach them.
const int kSpans[] = {86400, 43200, 21600, 10800, 5400};

// x of the k-th tick from the anchor's, in a row item's coordinates.
int tickX(const CTimeAxle& axle, int k)
{
  // The start is truncated to a whole pixel once and whole ticks are added afterwards, so
  // neighbouring ticks stay exactly tickPixels apart. The other terms shift the ruler's centre
  // into the row's coordinates.
  return static_cast<int>(axle.centre() + axle.scrollOffset() + axle.halfLabelWidth() - 1) + k * axle.tickPixels();
}

// Goes towards narrower spans alone; a ruler already at or below the span stays as it is. The span
// must be at least 5400, where zoomIn stops, or the loop would not end.
void zoomTo(CTimeAxle& axle, int span)
{
  while (axle.span() > span)
    axle.zoomIn();
}

// Delivers the event at once, so its effect can be checked on the next line. buttons is the state
// after the event: left for a press, none for a release.
bool sendMouse(QWidget* target, QEvent::Type type, int x, Qt::MouseButtons buttons)
{
  const QPointF local(x, 10);
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
  return QApplication::sendEvent(target, &event);
}

bool sendWheel(QWidget* target, QPoint angle)
{
  const QPointF local(40, 10);
  QWheelEvent event(local, target->mapToGlobal(local), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  return QApplication::sendEvent(target, &event);
}

QColor pixel(const QImage& image, int x, int y)
{
  return image.pixelColor(x, y);
}

}  // namespace TimePanelTest

using namespace TimePanelTest;

class CTimePanelTest : public CAppTest {
protected:
  // The panel has to be shown and its pending events handled before a test starts, because the
  // ruler's width, and with it the time-to-pixel mapping, comes from the layout.
  void SetUp() override
  {
    CAppTest::SetUp();
    m_panel.resize(1200, 300);
    m_panel.show();
    QApplication::processEvents();
  }

  CTimeAxle& axle() { return *m_panel.axle(); }

  CTimePanel m_panel;
};

// Of the 300 pixels in height the ruler takes 30 and the tree 270. The scale leaves out half a
// label at each end, and a tick is a twelfth of the span: 86400 / 12 = 7200 seconds.
TEST_F(CTimePanelTest, TheRulerLiesOverTheSecondColumnAndStartsAtAFullDayAroundNoon)
{
  EXPECT_EQ(axle().objectName(), QStringLiteral("TimeAxle"));
  EXPECT_EQ(axle().geometry(), QRect(CTimePanel::kTitleWidth, 0, 1200 - CTimePanel::kTitleWidth, 30));
  EXPECT_EQ(m_panel.tree()->geometry(), QRect(0, 30, 1200, 270));
  EXPECT_EQ(m_panel.tree()->objectName(), QStringLiteral("TimeLinePanel"));
  EXPECT_EQ(axle().span(), 86400);
  EXPECT_EQ(axle().tickSeconds(), 7200);
  EXPECT_EQ(axle().anchor(), QDateTime(QDate::currentDate(), QTime(12, 0)));
  EXPECT_EQ(axle().viewCentre(), axle().anchor());
  EXPECT_EQ(axle().usableWidth(), axle().width() - 2 * axle().halfLabelWidth());
  EXPECT_DOUBLE_EQ(axle().secondsPerPixel(), 86400 / axle().usableWidth());
}

// Each level halves the seconds per pixel, so the offset from the anchor has to double for the
// same time to stay in the middle: 101 becomes 202 and, four levels in, 1616.
TEST_F(CTimePanelTest, ZoomStepsThroughFiveLevelsAndKeepsTheViewCentre)
{
  axle().scrollBy(101);
  const QDateTime centre = axle().viewCentre();
  const int offsets[] = {101, 202, 404, 808, 1616};
  for (int level = 1; level < 5; ++level) {
    axle().zoomIn();
    SCOPED_TRACE(level);
    EXPECT_EQ(axle().span(), kSpans[level]);
    EXPECT_EQ(axle().tickSeconds(), kSpans[level] / 12);
    EXPECT_EQ(axle().scrollOffset(), offsets[level]);
    EXPECT_EQ(axle().viewCentre(), centre);
  }
  axle().zoomIn();
  EXPECT_EQ(axle().span(), 5400) << "the narrowest span stays";
  EXPECT_EQ(axle().scrollOffset(), 1616);
  for (int i = 0; i < 5; ++i)
    axle().zoomOut();
  EXPECT_EQ(axle().span(), 86400);
  EXPECT_EQ(axle().scrollOffset(), 101);
  EXPECT_EQ(axle().viewCentre(), centre);

  axle().scrollBy(-202);  // offset -101
  axle().zoomIn();
  axle().zoomOut();
  EXPECT_EQ(axle().scrollOffset(), -101) << "halving an offset rounds toward zero";
  axle().zoomIn();
  // One pixel makes the offset odd: -201 / 2 is -100.5, which becomes -100, where rounding down
  // would give -101.
  axle().scrollBy(1);     // -201
  axle().zoomOut();
  EXPECT_EQ(axle().scrollOffset(), -100);
}

// Asks for equality to the second, not nearness: at span 86400 tick -6 is 43200 seconds before the
// anchor, at 5400 tick 1 is 450 seconds after it.
TEST_F(CTimePanelTest, EveryTickPixelMapsToTheTimeItsLabelShowsAtEveryZoomAndScroll)
{
  for (int span : kSpans) {
    zoomTo(axle(), span);
    for (double scroll : {0.0, 37.0, -250.0}) {
      axle().scrollBy(scroll);
      for (int k = -6; k <= 6; ++k) {
        SCOPED_TRACE(testing::Message() << "span " << span << " offset " << axle().scrollOffset() << " tick " << k);
        EXPECT_EQ(m_panel.timeAt(tickX(axle(), k)), axle().anchor().addSecs(qint64(k) * span / 12));
      }
      // Taken back so that the next scroll starts from 0; otherwise the offsets would add up and
      // double with the next zoom.
      axle().scrollBy(-scroll);
    }
  }
}

// Starts at noon: two ticks to the right give 08:00, then five to the left leave a net three ticks
// left, which is 18:00.
TEST_F(CTimePanelTest, ADragByWholeTicksMovesTheViewCentreByTheirSeconds)
{
  const QDateTime anchor = axle().anchor();
  axle().scrollBy(2 * axle().tickPixels());
  EXPECT_EQ(axle().viewCentre(), anchor.addSecs(-2 * 7200)) << "dragging right brings earlier times in";
  axle().scrollBy(-5 * axle().tickPixels());
  EXPECT_EQ(axle().viewCentre(), anchor.addSecs(3 * 7200));
  zoomTo(axle(), 5400);
  EXPECT_EQ(axle().viewCentre(), anchor.addSecs(3 * 7200)) << "zooming keeps the middle";
}

// Samples 25 times across the whole view, a twenty-fourth of the span apart. Pixels must rise
// strictly, and a time sent to its pixel and back may be off by no more than the bound.
TEST_F(CTimePanelTest, TimeToPixelAndBackStaysWithinAFewPixelsAtEveryZoom)
{
  for (int span : kSpans) {
    zoomTo(axle(), span);
    const double secsPerPixel = axle().secondsPerPixel();
    // Two pixels between the rows' and the ruler's origin, one of truncation
    // each way, and the tick correction: at most half a pixel per tick.
    const double bound = 4 * secsPerPixel + 7 * std::fabs(axle().tickSeconds() - secsPerPixel * axle().tickPixels());
    int previousX = INT_MIN;
    for (int step = -12; step <= 12; ++step) {
      const QDateTime t = axle().viewCentre().addSecs(qint64(step) * span / 24);
      const int x = axle().timeToX(t);
      SCOPED_TRACE(testing::Message() << "span " << span << " step " << step);
      EXPECT_GT(x, previousX);
      EXPECT_LE(std::abs(t.secsTo(axle().xToTime(x))), bound);
      previousX = x;
    }
    const QTime noon(12, 0);
    EXPECT_EQ(axle().timeToX(QDateTime(QDate(), noon)), axle().timeToX(QDateTime(axle().viewCentre().date(), noon)))
        << "a time without a date is taken on the view's day";
  }
}

// Tries two kinds of narrow ruler: up to 10 pixels, used up by the half labels, and one to six
// usable pixels for twelve tick intervals. Without a scale a pixel gives an invalid time and a
// time gives x 0.
TEST_F(CTimePanelTest, RulersTooNarrowForTheirTicksPaintAndMapNothing)
{
  const int labels = static_cast<int>(2 * axle().halfLabelWidth());
  ASSERT_GE(labels, 10) << "the narrow widths must leave no usable width";
  QList<int> widths;
  for (int w = 1; w <= 10; ++w)
    widths << w;
  for (int extra = 1; extra <= 6; ++extra)
    widths << labels + extra;  // usable width, but under one pixel per tick
  m_panel.addTime(0, axle().viewCentre().addSecs(-600), axle().viewCentre(), Qt::green);
  for (int w : widths) {
    SCOPED_TRACE(w);
    m_panel.resize(CTimePanel::kTitleWidth + w, 200);
    QApplication::processEvents();
    // Makes sure the ruler really got this width; a minimum size in the layout could otherwise let
    // the checks pass on a wider one.
    ASSERT_EQ(axle().width(), w);
    EXPECT_FALSE(axle().grab().isNull());
    EXPECT_FALSE(m_panel.grab().isNull());
    EXPECT_FALSE(m_panel.item(0)->grab().isNull());
    if (!axle().hasScale()) {
      EXPECT_FALSE(m_panel.timeAt(3).isValid());
      EXPECT_EQ(axle().timeToX(axle().viewCentre()), 0);
    }
    axle().scrollBy(3);
    axle().zoomIn();
  }
}

// An unnamed row is titled with its number from 1 and its text, a named one returns to its name
// when cleared. Clearing a single row empties its segments and cursor but not its title.
TEST_F(CTimePanelTest, RowsAreNumberedTitledAndClearedAsTheirIndexSays)
{
  ASSERT_EQ(m_panel.rowCount(), 4);
  QTreeWidget* tree = m_panel.tree();
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(tree->topLevelItem(row)->text(0), QStringLiteral("(%1)").arg(row + 1));
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
  m_panel.addRow();
  m_panel.addRow(QStringLiteral("Door"));
  ASSERT_EQ(m_panel.rowCount(), 6);
  EXPECT_EQ(tree->topLevelItem(4)->text(0), QStringLiteral("(5)"));
  EXPECT_EQ(m_panel.item(5)->objectName(), QStringLiteral("Door"));
  EXPECT_EQ(m_panel.item(5)->row(), 5);
  EXPECT_EQ(m_panel.item(5)->height(), 24);

  const QDateTime begin = axle().viewCentre();
  for (int row = 0; row < 6; ++row) {
    m_panel.addTime(row, begin, begin.addSecs(60), Qt::blue);
    m_panel.setCurrentTime(row, begin);
    m_panel.setRowText(row, QStringLiteral("dev-%1").arg(row));
  }
  // Index 6 is one past the last row. Adding and titling ignore it, whereas clear takes an index
  // outside the rows to mean every row.
  m_panel.addTime(6, begin, begin.addSecs(60), Qt::blue);  // no such row
  m_panel.setRowText(6, QStringLiteral("x"));
  EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("(2) dev-1"));
  m_panel.setRowText(1, QString());
  EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("(2)"));
  m_panel.setRowText(1, QStringLiteral("dev-1"));

  m_panel.clear(2);
  EXPECT_TRUE(m_panel.item(2)->segments().isEmpty());
  EXPECT_FALSE(m_panel.item(2)->currentTime().isValid());
  EXPECT_EQ(tree->topLevelItem(2)->text(0), QStringLiteral("(3) dev-2")) << "one row keeps its title";
  EXPECT_EQ(m_panel.item(3)->segments().size(), 1);

  for (int everyRow : {-1, 99}) {
    SCOPED_TRACE(everyRow);
    // Row 3 is filled again in each pass, so that the second index also finds a segment and a
    // title to remove.
    m_panel.addTime(3, begin, begin.addSecs(60), Qt::blue);
    m_panel.setRowText(3, QStringLiteral("dev-3"));
    m_panel.clear(everyRow);
    for (int row = 0; row < 6; ++row) {
      EXPECT_TRUE(m_panel.item(row)->segments().isEmpty());
      EXPECT_FALSE(m_panel.item(row)->currentTime().isValid());
    }
    EXPECT_EQ(tree->topLevelItem(3)->text(0), QStringLiteral("(4)"));
    EXPECT_EQ(tree->topLevelItem(5)->text(0), QStringLiteral("Door"));
  }
  EXPECT_EQ(m_panel.rowCount(), 6) << "rows are never taken away";
}

// The spy is connected after the panel has chosen its first row, so counting starts with row 2.
// Calls with 9 and -1 emit nothing; -1 is reported when the tree itself loses its current item.
TEST_F(CTimePanelTest, TheCurrentRowFollowsTheTreeAndIgnoresRowsThatDoNotExist)
{
  QSignalSpy rows(&m_panel, &CTimePanel::currentRowChanged);
  m_panel.setCurrentRow(2);
  m_panel.setCurrentRow(9);
  m_panel.setCurrentRow(-1);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0][0].toInt(), 2);
  m_panel.tree()->setCurrentItem(nullptr);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[1][0].toInt(), -1);
}

// The distance between press and release decides, not the path: 340 and back to 300 is a click,
// 305 is not. Moves scroll as they come, so the returning drag ends at an offset change of 40 - 40
// = 0.
TEST_F(CTimePanelTest, ALeftDragThatEndsUnderFivePixelsFromItsStartIsAClick)
{
  const struct {
    const char* name;
    QList<int> moves;  // successive x positions after the press at 300
    bool click;
  } cases[] = {
      {"no move", {}, true},
      {"there and back", {303, 301}, true},
      {"four pixels", {304}, true},
      {"five pixels", {305}, false},
      {"five to the left", {295}, false},
      {"a long drag back to its column", {340, 300}, true},
      {"a long drag", {360}, false},
  };
  CTimePanelItem* row = m_panel.item(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QSignalSpy clicks(&m_panel, &CTimePanel::currentTimeChanged);
    sendMouse(row, QEvent::MouseMove, 300, Qt::NoButton);  // the mouse arrives
    const int offsetBefore = axle().scrollOffset();
    sendMouse(row, QEvent::MouseButtonPress, 300, Qt::LeftButton);
    int lastX = 300;
    for (int x : c.moves) {
      sendMouse(row, QEvent::MouseMove, x, Qt::LeftButton);
      lastX = x;
    }
    // Read after the moves and before the release, because timeAt depends on the scroll offset the
    // drag has just changed.
    const QDateTime expected = m_panel.timeAt(lastX);
    sendMouse(row, QEvent::MouseButtonRelease, lastX, Qt::NoButton);
    EXPECT_EQ(axle().scrollOffset(), offsetBefore + (lastX - 300)) << "the drag scrolls";
    ASSERT_EQ(clicks.size(), c.click ? 1 : 0);
    if (c.click) {
      EXPECT_EQ(clicks[0][0].toInt(), 1);
      EXPECT_EQ(clicks[0][1].toDateTime(), expected);
      EXPECT_EQ(m_panel.hoverText(), expected.toString(QStringLiteral("hh:mm:ss")));
    }
  }
}

TEST_F(CTimePanelTest, MovesWithoutTheLeftButtonOnlyHoverAndARulerClickPicksNothing)
{
  QSignalSpy clicks(&m_panel, &CTimePanel::currentTimeChanged);
  sendMouse(m_panel.item(0), QEvent::MouseMove, 500, Qt::NoButton);
  sendMouse(m_panel.item(0), QEvent::MouseMove, 700, Qt::RightButton);
  EXPECT_EQ(axle().scrollOffset(), 0);
  EXPECT_EQ(m_panel.hoverText(), m_panel.timeAt(700).toString(QStringLiteral("hh:mm:ss")));

  // On a row, one pixel of travel would still count as a click; on the ruler it emits nothing,
  // though the hover text follows there too.
  sendMouse(&axle(), QEvent::MouseButtonPress, 200, Qt::LeftButton);
  sendMouse(&axle(), QEvent::MouseMove, 201, Qt::LeftButton);
  sendMouse(&axle(), QEvent::MouseButtonRelease, 201, Qt::NoButton);
  EXPECT_EQ(clicks.size(), 0);
  EXPECT_EQ(m_panel.hoverText(), m_panel.timeAt(201).toString(QStringLiteral("hh:mm:ss")));
}

// The axis with the larger amount gives the direction, the vertical one on a tie. The angle counts
// in whole eights: 7 / 8 is 0 and zooms in like a backward step, 8 / 8 is 1 and zooms out.
TEST_F(CTimePanelTest, TheWheelZoomsOutForwardAndInBackwardOnItsDominantAxis)
{
  for (int i = 0; i < 10; ++i)
    EXPECT_TRUE(sendWheel(m_panel.item(0), QPoint(0, 120))) << "the wheel is consumed";
  EXPECT_EQ(axle().span(), 86400);
  for (int i = 1; i <= 4; ++i) {
    sendWheel(m_panel.item(0), QPoint(0, -120));
    EXPECT_EQ(axle().span(), kSpans[i]);
  }
  sendWheel(&axle(), QPoint(0, -120));
  EXPECT_EQ(axle().span(), 5400);

  const struct {
    const char* name;
    QPoint angle;
    int span;  // after one step from 10800
  } cases[] = {
      {"horizontal forward", {120, 10}, 21600},
      {"horizontal backward", {-120, 10}, 5400},
      {"vertical wins a tie", {-120, 120}, 21600},
      {"under one eighth of a degree step", {0, 7}, 5400},
      {"eight units", {0, 8}, 21600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both loops are needed: the case before may have left the ruler at 21600 or at 5400, and
    // zoomTo cannot widen.
    zoomTo(axle(), 10800);
    while (axle().span() < 10800)
      axle().zoomOut();
    sendWheel(m_panel.item(2), c.angle);
    EXPECT_EQ(axle().span(), c.span);
  }
}

// Colours are compared with a picture taken while the row was empty, so they do not depend on the
// style. Half opacity is the mean of both colours: over a grey of 240, green becomes about 247 and
// red 120.
TEST_F(CTimePanelTest, SegmentsBlendAtHalfOpacityMidnightEndsReachTheLastSecondAndTheCursorIsRed)
{
  CTimePanelItem* row = m_panel.item(0);
  const QDate day = axle().viewCentre().date();
  const auto at = [&](int h, int m) { return axle().timeToX(QDateTime(day, QTime(h, m))); };
  const QImage empty = row->grab().toImage();
  const QColor background = pixel(empty, at(10, 30), 5);

  m_panel.addTime(0, QDateTime(day, QTime(10, 0)), QDateTime(day, QTime(11, 0)), QColor(0, 255, 0));
  // Ends at 00:00 of the next day, which is drawn as 23:59:59 of that day, so the bar runs on past
  // the right edge of the view.
  m_panel.addTime(0, QDateTime(day, QTime(22, 0)), QDateTime(day.addDays(1), QTime(0, 0)), QColor(0, 255, 0));
  m_panel.setCurrentTime(0, QDateTime(day, QTime(14, 0)));
  const QImage image = row->grab().toImage();

  const QColor blended = pixel(image, at(10, 30), 5);
  EXPECT_NEAR(blended.green(), (background.green() + 255) / 2, 2);
  EXPECT_NEAR(blended.red(), background.red() / 2, 2);
  EXPECT_EQ(pixel(image, at(11, 30), 5), background);
  EXPECT_EQ(pixel(image, at(10, 30), 21), background) << "segments leave the bottom four pixels";
  EXPECT_EQ(pixel(image, row->width() - 2, 5), blended)
      << "a record ending at midnight is drawn to the last second of the next day";
  EXPECT_EQ(CTimePanelItem::drawnEnd(QDateTime(day, QTime(0, 0))), QDateTime(day, QTime(23, 59, 59)));

  const int cursorX = at(14, 0);
  EXPECT_EQ(pixel(image, cursorX, 2), QColor(Qt::red));
  EXPECT_EQ(pixel(image, cursorX, 22), QColor(Qt::red));

  m_panel.clear(0);
  const QImage cleared = row->grab().toImage();
  const int idleX = axle().timeToX(QDateTime(day, QTime(0, 0, 1)));
  EXPECT_EQ(pixel(cleared, idleX, 2), QColor(Qt::red)) << "no cursor: the line at 00:00:01 of the shown day";
  EXPECT_FALSE(row->currentTime().isValid());
  EXPECT_EQ(row->currentTime().time(), QTime(0, 0, 1));
}

// The offset of -40 doubles to -80 with the zoom and has to survive the new date. As it then
// applies to noon of that date, the centre keeps its time of day.
TEST_F(CTimePanelTest, ANewDateMovesAnchorAndViewButKeepsScrollAndZoom)
{
  axle().scrollBy(-40);
  axle().zoomIn();
  const QDateTime centre = axle().viewCentre();
  m_panel.setDate(QDate(2024, 2, 29));
  EXPECT_EQ(axle().anchor(), QDateTime(QDate(2024, 2, 29), QTime(12, 0)));
  EXPECT_EQ(axle().viewCentre(), QDateTime(QDate(2024, 2, 29), centre.time()));
  EXPECT_EQ(axle().scrollOffset(), -80);
  EXPECT_EQ(axle().span(), 43200);
}

// Finds the outermost segment columns in the picture and asks the ruler for their times, so a row
// painted with an old scroll, zoom or date would be caught. Both segments lie around noon to stay
// in view at the narrowest span.
TEST_F(CTimePanelTest, SegmentsAreDrawnUnderTheirTimesAfterEveryScrollZoomAndNewDate)
{
  CTimePanelItem* row = m_panel.item(0);
  const QDate day = axle().viewCentre().date();
  const QImage empty = row->grab().toImage();
  const QColor background = pixel(empty, row->width() / 2, 5);
  // Green over the background; the red cursor and its text lean the other way.
  const auto isSegment = [&](const QColor& c) {
    // Over white, half-opaque green leaves 255 green and about 127 red, a lead of 128, while the
    // red cursor gives a negative one. The background's own lead is taken off.
    return (c.green() - c.red()) - (background.green() - background.red()) > 60;
  };
  const QDateTime todayBegin(day, QTime(11, 40)), todayEnd(day, QTime(12, 20));
  const QDateTime tomorrowBegin(day.addDays(1), QTime(11, 45)), tomorrowEnd(day.addDays(1), QTime(12, 15));
  m_panel.addTime(0, todayBegin, todayEnd, QColor(0, 255, 0));
  m_panel.addTime(0, tomorrowBegin, tomorrowEnd, QColor(0, 255, 0));
  m_panel.setCurrentTime(0, QDateTime(day, QTime(20, 0)));

  for (const bool nextDay : {false, true}) {
    m_panel.setDate(nextDay ? day.addDays(1) : day);
    const QDateTime begin = nextDay ? tomorrowBegin : todayBegin;
    const QDateTime end = nextDay ? tomorrowEnd : todayEnd;
    for (int span : kSpans) {
      zoomTo(axle(), span);
      const double bound = 4 * axle().secondsPerPixel() +
                           7 * std::fabs(axle().tickSeconds() - axle().secondsPerPixel() * axle().tickPixels());
      for (double scroll : {0.0, 37.0, -250.0}) {
        axle().scrollBy(scroll);
        SCOPED_TRACE(testing::Message() << "next day " << nextDay << " span " << span << " offset "
                                        << axle().scrollOffset());
        const QImage image = row->grab().toImage();
        int left = -1, right = -1;
        for (int x = 0; x < image.width(); ++x) {
          if (isSegment(pixel(image, x, 5))) {
            left = left < 0 ? x : left;
            right = x;
          }
        }
        ASSERT_GE(left, 0) << "the segment is in view";
        // The ruler's own reading of the columns, reckoned from its anchor.
        EXPECT_LE(std::abs(begin.secsTo(axle().xToTime(left))), bound);
        EXPECT_LE(std::abs(end.secsTo(axle().xToTime(right))), bound);
        axle().scrollBy(-scroll);
      }
    }
    // The second date has to begin at the full day again, which zoomTo cannot reach from 5400.
    while (axle().span() < 86400)
      axle().zoomOut();
  }
}
