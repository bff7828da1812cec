// The region dialog and its grid on real widgets: which cell a point hits,
// what a press and a drag do to the cells, when a move is too small to
// count, what OK and Cancel leave in the masks, which regions the dialog
// refuses, and the drawn cells.
#include "deviceconfig/alarm/AreaSelect.h"
#include "deviceconfig/alarm/MotionDetectArea.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <array>
#include <functional>
#include <memory>

namespace {

// Sends hand-made mouse events straight to the region grid and compares all its cells as text, so
// a gesture that touches a wrong cell shows up as well as one that misses a cell. The dialog's
// tests work on 32 masks, one word per row with bit c standing for column c. The masks go in
// through setAreaMasks, reach the grid when the dialog is shown and change only when OK writes the
// grid back, so a test has to show the dialog before it looks at cells.
void send(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButtons held)
{
  // Qt reports no causing button for a move; whether it is a drag is told by the held buttons
  // alone.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  // sendEvent handles the event before it returns and takes no ownership, so an event on the stack
  // will do and the cells can be read right after.
  QApplication::sendEvent(widget, &event);
}

void press(QWidget* grid, const QPoint& at) { send(grid, QEvent::MouseButtonPress, at, Qt::LeftButton); }
void drag(QWidget* grid, const QPoint& at) { send(grid, QEvent::MouseMove, at, Qt::LeftButton); }
void hover(QWidget* grid, const QPoint& at) { send(grid, QEvent::MouseMove, at, Qt::NoButton); }
// Qt leaves the button being released out of the held ones, hence NoButton here.
void release(QWidget* grid, const QPoint& at) { send(grid, QEvent::MouseButtonRelease, at, Qt::NoButton); }

// The cells of a 12 x 16 grid, row by row, '#' set and '.' clear.
QString cells(const CMotionDetectArea& grid)
{
  QString text;
  for (int r = 0; r < grid.rows(); ++r) {
    for (int c = 0; c < grid.columns(); ++c)
      text += grid.cellValue(r, c) ? QLatin1Char('#') : QLatin1Char('.');
    text += QLatin1Char('/');
  }
  return text;
}

void fill(CMotionDetectArea& grid, bool selected)
{
  for (int r = 0; r < grid.rows(); ++r) {
    for (int c = 0; c < grid.columns(); ++c)
      grid.setCellValue(r, c, selected);
  }
}

// The cells the predicate selects, in the form cells() gives.
QString expected(const std::function<bool(int, int)>& selected)
{
  // The size is fixed at 12 by 16, so a grid of another size gives a text that can't match.
  QString text;
  for (int r = 0; r < 12; ++r) {
    for (int c = 0; c < 16; ++c)
      text += selected(r, c) ? QLatin1Char('#') : QLatin1Char('.');
    text += QLatin1Char('/');
  }
  return text;
}

}  // namespace

TEST(CMotionDetectAreaTest, APointOnALineBelongsToTheCellAboveAndLeft)
{
  CMotionDetectArea grid(nullptr, 320, 240);
  ASSERT_EQ(grid.cellWidth(), 20);
  ASSERT_EQ(grid.cellHeight(), 20);
  struct Hit {
    QPoint point;
    int row;
    int column;
  };
  // Each column after the first starts one pixel past its line: x = 300 still belongs to column 14
  // and 301 begins column 15. The first column also takes x = 0, which has no line before it.
  const Hit hits[] = {{{0, 0}, 0, 0},     {{20, 20}, 0, 0},    {{21, 21}, 1, 1},   {{5, 45}, 2, 0},
                      {{319, 239}, 11, 15}, {{300, 220}, 10, 14}, {{301, 221}, 11, 15}};
  for (const Hit& hit : hits) {
    // Starting from -1 keeps an untouched result from passing as row or column 0.
    int row = -1;
    int column = -1;
    ASSERT_TRUE(grid.cellAt(hit.point, &row, &column)) << hit.point.x() << "," << hit.point.y();
    EXPECT_EQ(row, hit.row) << hit.point.x() << "," << hit.point.y();
    EXPECT_EQ(column, hit.column) << hit.point.x() << "," << hit.point.y();
  }
  int row = -1;
  int column = -1;
  // Valid points run from 0 to 319 and from 0 to 239, so 320 and 240 are the first ones outside.
  for (const QPoint outside : {QPoint(320, 10), QPoint(10, 240), QPoint(-1, 5)})
    EXPECT_FALSE(grid.cellAt(outside, &row, &column)) << outside.x() << "," << outside.y();
  // A last row and column that take the rest: 7 rows of 240 px are 34 px
  // each, the last 36.
  ASSERT_TRUE(grid.setGridSize(7, 3));
  // Plain division would run past the table here: 239 / 34 is 7 and 319 / 106 is 3, while the last
  // indices are 6 and 2. The point has to be held to the last cell.
  ASSERT_TRUE(grid.cellAt(QPoint(319, 239), &row, &column));
  EXPECT_EQ(row, 6);
  EXPECT_EQ(column, 2);
  // A refused size leaves the earlier one in force, so the grid still has 7 rows afterwards.
  EXPECT_FALSE(grid.setGridSize(37, 3));
  EXPECT_FALSE(grid.setGridSize(3, 0));
  EXPECT_EQ(grid.rows(), 7);
}

TEST(CMotionDetectAreaTest, PressesAndDragsChangeTheCellsTheyShould)
{
  struct Gesture {
    const char* name;
    bool startSet;                               // every cell set before
    std::function<void(QWidget*)> act;
    std::function<bool(int, int)> after;
  };
  // A press toggles one cell. A drag then sets the cells it spans when it goes down and right, and
  // clears them when it goes up and left or along a single axis. The cases that expect clearing
  // over a wide area start from a full grid so that the effect can be seen.
  const Gesture gestures[] = {
      {"a press toggles its cell", false, [](QWidget* g) { press(g, {5, 5}); release(g, {5, 5}); },
       [](int r, int c) { return r == 0 && c == 0; }},
      {"a second press toggles it back", false,
       [](QWidget* g) {
         press(g, {5, 5});
         release(g, {5, 5});
         press(g, {6, 6});
         release(g, {6, 6});
       },
       [](int, int) { return false; }},
      {"a press on a line hits the cell above and left", false, [](QWidget* g) { press(g, {20, 20}); },
       [](int r, int c) { return r == 0 && c == 0; }},
      {"just past the line, the next cell", false, [](QWidget* g) { press(g, {21, 21}); },
       [](int r, int c) { return r == 1 && c == 1; }},
      {"down and right from the first cell sets all", false,
       [](QWidget* g) {
         press(g, {0, 0});
         drag(g, {319, 239});
         release(g, {319, 239});
       },
       [](int, int) { return true; }},
      {"up and left from the last cell clears all", true,
       [](QWidget* g) {
         press(g, {319, 239});
         drag(g, {0, 0});
       },
       [](int, int) { return false; }},
      {"straight down clears the column between", true,
       [](QWidget* g) {
         // The point (50, 50) lies in cell (2, 2) and y = 150 still belongs to row 7, so rows 2 to
         // 7 of column 2 are cleared.
         press(g, {50, 50});
         drag(g, {50, 150});
       },
       [](int r, int c) { return !(c == 2 && r >= 2 && r <= 7); }},
      {"a move of one cell width counts for nothing", false,
       [](QWidget* g) {
         press(g, {5, 5});
         // From 5 to 25 is 20 pixels, exactly one cell width, and a move has to exceed that to
         // count.
         drag(g, {25, 5});
       },
       [](int r, int c) { return r == 0 && c == 0; }},
      {"a pixel more and the row is cleared", false,
       [](QWidget* g) {
         press(g, {5, 5});
         drag(g, {25, 5});
         // The ignored move did not shift the starting point, so this one measures 26 - 5 = 21
         // pixels and counts. It runs along one axis and so clears, taking the cell set by the
         // press with it.
         drag(g, {26, 5});
       },
       [](int, int) { return false; }},
      {"a move with no button held does nothing", false,
       [](QWidget* g) {
         press(g, {5, 5});
         release(g, {5, 5});
         hover(g, {200, 200});
       },
       [](int r, int c) { return r == 0 && c == 0; }},
      {"a drag measures from the last processed point", false,
       [](QWidget* g) {
         press(g, {5, 5});
         drag(g, {50, 50});   // sets (0..2, 0..2)
         drag(g, {65, 65});   // 15 px on: nothing
         // The distance is measured from the last processed point, but the cells still span from
         // the pressed one. A span from (50, 50) would start at cell (2, 2) and leave cells such
         // as (3, 0) clear.
         drag(g, {75, 95});   // 45 px down from (50,50): sets (0..4, 0..3)
       },
       [](int r, int c) { return r <= 4 && c <= 3; }},
  };
  for (const Gesture& gesture : gestures) {
    SCOPED_TRACE(gesture.name);
    // Each gesture gets its own grid, so no drag state or cell carries over from the one before.
    CMotionDetectArea grid(nullptr, 320, 240);
    fill(grid, gesture.startSet);
    gesture.act(&grid);
    EXPECT_EQ(cells(grid), expected(gesture.after));
  }
}

TEST(CMotionDetectAreaTest, SetCellsAreFilledAndClearOnesShowThePicture)
{
  CMotionDetectArea grid(nullptr, 320, 240);
  ASSERT_TRUE(grid.setGridSize(4, 32));
  grid.setCellValue(0, 31, true);
  // A row outside the table is neither stored nor an error, and reading it back gives false.
  grid.setCellValue(40, 2, true);  // beyond the table: ignored
  EXPECT_FALSE(grid.cellValue(40, 2));
  const QImage shot = grid.grab().toImage();
  // Cells are 10 x 60; the last column takes 320 - 310 = 10 px.
  EXPECT_EQ(QColor(shot.pixel(315, 30)), QColor(143, 197, 254));
  // x = 305 lies in column 30, which is clear, so the fill must not spill over from its set
  // neighbour.
  EXPECT_NE(QColor(shot.pixel(305, 30)), QColor(143, 197, 254));
  EXPECT_EQ(QColor(shot.pixel(310, 0)), QColor(Qt::white)) << "outlined in white";
}

class CAreaSelectTest : public ::testing::Test {
protected:
  // Takes a snapshot that later changes in the dialog don't touch. copyAreaMasks gets a bare
  // pointer with no length, so the buffer has to hold all 32 rows.
  static std::array<quint32, 32> masksOf(const CAreaSelect& dialog)
  {
    std::array<quint32, 32> masks{};
    dialog.copyAreaMasks(masks.data());
    return masks;
  }
};

TEST_F(CAreaSelectTest, TheDialogHasItsSizeAndTheGridItsPlace)
{
  CAreaSelect dialog;
  EXPECT_EQ(dialog.size(), QSize(710, 520));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Area Selection Setting"));
  EXPECT_EQ(dialog.grid()->geometry(), QRect(0, 50, 710, 401));
  EXPECT_FALSE(dialog.grid()->accessibleName().isEmpty());
  EXPECT_FALSE(dialog.grid()->toolTip().isEmpty());
  EXPECT_EQ(dialog.selectAllButton()->width(), 70);
}

TEST_F(CAreaSelectTest, OkWritesTheRegionsBitsOnlyAndCancelKeepsTheMasks)
{
  CAreaSelect dialog;
  std::array<quint32, 32> loaded{};
  loaded[0] = 0x80000001u;  // a bit beyond 22 columns
  loaded[5] = 0x2u;
  loaded[20] = 0xFFFFFFFFu;  // beyond 18 rows: cleared on taking
  ASSERT_TRUE(dialog.setAreaMasks(18, 22, loaded.data()));
  // Taking the masks drops the rows beyond the region but keeps surplus bits within a row, so bit
  // 31 of row 0 is still expected here.
  std::array<quint32, 32> taken = loaded;
  taken[20] = 0;
  EXPECT_EQ(masksOf(dialog), taken);

  // Select All, then Cancel: the masks stay, and the next opening shows them.
  dialog.show();
  EXPECT_EQ(dialog.grid()->rows(), 18);
  EXPECT_EQ(dialog.grid()->columns(), 22);
  // Row 5 was loaded as 0x2, which is bit 1 and so column 1; column 2 is clear and can show what
  // Select All does.
  EXPECT_TRUE(dialog.grid()->cellValue(5, 1));
  EXPECT_FALSE(dialog.grid()->cellValue(5, 2));
  // Select All changes only the grid; the masks wait for OK.
  dialog.onSelectAll();
  EXPECT_TRUE(dialog.grid()->cellValue(5, 2));
  dialog.onbtnCancel();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(masksOf(dialog), taken);
  dialog.show();
  EXPECT_FALSE(dialog.grid()->cellValue(5, 2));

  // Select All, then OK: rows 0..17 get bits 0..21, nothing else.
  dialog.onSelectAll();
  dialog.onbtnOK();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // 22 columns fill bits 0 to 21, which is 0x3FFFFF. Bit 31 of row 0, kept until now, is gone
  // because OK writes whole rows from the grid.
  const std::array<quint32, 32> masks = masksOf(dialog);
  for (int row = 0; row < 32; ++row)
    EXPECT_EQ(masks[size_t(row)], row < 18 ? 0x3FFFFFu : 0u) << "row " << row;
}

TEST_F(CAreaSelectTest, ARegionTheGridCannotHoldIsRefusedWhole)
{
  CAreaSelect dialog;
  std::array<quint32, 32> loaded{};
  loaded.fill(0x5u);
  ASSERT_TRUE(dialog.setAreaMasks(3, 4, loaded.data()));
  const std::array<quint32, 32> before = masksOf(dialog);
  std::array<quint32, 32> other{};
  // The pattern differs from the 0x5 already held, so even a partly applied region would show in
  // the masks.
  other.fill(0xFFu);
  // 65537 is 65536 + 1 and would turn into a valid 1 if it were cut to 16 bits before the check.
  // The other pairs lie just outside the range on either side or are negative.
  const std::pair<qint32, qint32> refused[] = {{33, 4}, {0, 4}, {65537, 4}, {-1, 4}, {3, 33}, {3, 0}, {3, 65537}};
  for (const auto& [rows, columns] : refused) {
    EXPECT_FALSE(dialog.setAreaMasks(rows, columns, other.data())) << rows << " x " << columns;
    EXPECT_EQ(dialog.regionRows(), 3);
    EXPECT_EQ(dialog.regionColumns(), 4);
    EXPECT_EQ(masksOf(dialog), before);
  }
  // 32 by 32 is accepted, which makes 33 the first size refused in each direction.
  EXPECT_TRUE(dialog.setAreaMasks(32, 32, other.data()));
}
