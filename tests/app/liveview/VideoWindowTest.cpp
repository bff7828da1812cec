// The cell layout of one grid page: the arrangement for each count, the
// hidden cells beyond it and the enlarged cell.
#include "liveview/VideoWidget.h"
#include "liveview/VideoWindow.h"

#include <QGridLayout>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A page of 64 base cells, shown on screen.
class CVideoWindowTest : public ::testing::Test {
protected:
  // The page and its 64 cells are built once and shared by all tests of the suite. The cells are
  // children of the page and are deleted with it.
  static void SetUpTestSuite()
  {
    s_page = new CVideoWindow;
    for (int i = 0; i < 64; ++i)
      s_page->addCell(new CVideoWidget(s_page, i, 5));
    s_page->resize(640, 480);
    s_page->show();
  }
  static void TearDownTestSuite()
  {
    delete s_page;
    s_page = nullptr;
  }
  // The page keeps the count and mode the previous test left, so each test starts again from a
  // full grid of 64.
  void SetUp() override { show(64); }

  // The count comes first, because updateLayout arranges the cells for the count that is set by
  // then.
  static void show(int count)
  {
    s_page->SetShowWndNum(count);
    s_page->updateLayout();
  }
  // "row,column" or "row,column,rows,columns" of cell k.
  static QString place(int k)
  {
    QGridLayout* grid = s_page->gridLayout();
    const int index = grid->indexOf(s_page->cells().at(k));
    // A cell outside the layout has no position to ask for; the dash makes it show up in a
    // comparison of places.
    if (index < 0)
      return QStringLiteral("-");
    int row, column, rows, columns;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    if (rows == 1 && columns == 1)
      return QStringLiteral("%1,%2").arg(row).arg(column);
    return QStringLiteral("%1,%2,%3,%4").arg(row).arg(column).arg(rows).arg(columns);
  }
  static QStringList places(int count)
  {
    QStringList all;
    for (int k = 0; k < count; ++k)
      all << place(k);
    return all;
  }
  static int visibleCells()
  {
    int visible = 0;
    for (CVideoWidget* cell : s_page->cells())
      visible += cell->isVisible() ? 1 : 0;
    return visible;
  }
  // Goes through all 64 cells, so it also fails when a cell beyond the count is still visible.
  static void expectOnlyFirstShown(int count, const char* why)
  {
    for (int k = 0; k < 64; ++k)
      EXPECT_EQ(s_page->cells().at(k)->isVisible(), k < count) << why << ": cell " << k;
  }

  static CVideoWindow* s_page;
};

CVideoWindow* CVideoWindowTest::s_page = nullptr;

TEST_F(CVideoWindowTest, FiveCountsHaveArrangementsOfTheirOwn)
{
  // The first entry is cell 0. For 6 it covers two by two of a three by three grid and five small
  // cells fill the rest; for 13 it takes the middle of a four by four grid with twelve around it.
  // For 20, cells 0 and 1 are both three by three, side by side above eighteen small ones.
  const struct {
    int count;
    const char* places;
  } cases[] = {
      {5, "1,0,1,4 0,0 0,1 0,2 0,3"},
      {6, "0,0,2,2 0,2 1,2 2,0 2,1 2,2"},
      {8, "0,0,3,3 0,3 1,3 2,3 3,0 3,1 3,2 3,3"},
      {13, "1,1,2,2 0,0 0,1 0,2 0,3 1,0 1,3 2,0 2,3 3,0 3,1 3,2 3,3"},
      {20, "0,0,3,3 0,3,3,3 3,0 3,1 3,2 3,3 3,4 3,5 4,0 4,1 4,2 4,3 4,4 4,5 5,0 5,1 5,2 5,3 5,4 5,5"},
  };
  for (const auto& c : cases) {
    show(c.count);
    EXPECT_EQ(places(c.count).join(' '), QLatin1String(c.places)) << c.count;
    expectOnlyFirstShown(c.count, "fixed arrangement");
  }
}

TEST_F(CVideoWindowTest, OtherCountsFillTheIntegerSquareRootOfColumns)
{
  // The root is rounded down: 7 gives two columns, so its last cell, number 6, lands in row 6 / 2
  // = 3 and column 6 % 2 = 0.
  const struct {
    int count;
    int columns;
    const char* last;  // the place of the last cell
  } cases[] = {{1, 1, "0,0"}, {2, 1, "1,0"}, {3, 1, "2,0"}, {4, 2, "1,1"}, {7, 2, "3,0"},
               {9, 3, "2,2"}, {16, 4, "3,3"}, {25, 5, "4,4"}, {36, 6, "5,5"}, {64, 8, "7,7"}};
  for (const auto& c : cases) {
    show(c.count);
    const QStringList all = places(c.count);
    for (int j = 0; j < c.count; ++j)
      EXPECT_EQ(all[j], QStringLiteral("%1,%2").arg(j / c.columns).arg(j % c.columns)) << c.count << " cell " << j;
    EXPECT_EQ(all.last(), QLatin1String(c.last)) << c.count;
    expectOnlyFirstShown(c.count, "square rule");
  }
}

TEST_F(CVideoWindowTest, EveryCountFrom1To64ShowsExactlyItsCells)
{
  for (int count = 1; count <= 64; ++count) {
    show(count);
    // The layout holds exactly the shown cells: the others are taken out of it and not merely
    // hidden.
    EXPECT_EQ(s_page->gridLayout()->count(), count) << count;
    EXPECT_EQ(visibleCells(), count) << count;
  }
  show(0);
  EXPECT_EQ(s_page->gridLayout()->count(), 0);
  EXPECT_EQ(visibleCells(), 0);
}

TEST_F(CVideoWindowTest, SeventyIsCutToTheSixtyFourCellsIn8By8)
{
  // The page already stands at 64 after SetUp. Going to 9 first makes sure that the request for 70
  // really has to bring the cells back.
  show(9);
  show(70);
  EXPECT_EQ(s_page->shownCount(), 64);
  EXPECT_EQ(place(63), QStringLiteral("7,7"));
  EXPECT_EQ(visibleCells(), 64);
}

TEST_F(CVideoWindowTest, EnlargingCell3Of9HidesTheOthersAndAnyHandleRestores)
{
  show(9);
  s_page->changeShowMode(s_page->cells().at(3)->videoHandle());
  EXPECT_EQ(s_page->displayMode(), CVideoWindow::EnlargedMode);
  for (int k = 0; k < 64; ++k)
    EXPECT_EQ(s_page->cells().at(k)->isVisible(), k == 3) << k;
  // A layout normally sets geometry only when its events are processed; this does it at once, so
  // the cell can be measured.
  s_page->gridLayout()->activate();
  EXPECT_EQ(s_page->cells().at(3)->geometry(), s_page->rect()) << "the enlarged cell fills the page";
  // Passes the handle of cell 7, not of the enlarged cell 3: once a cell is enlarged, the next
  // call restores the grid whichever cell it names.
  s_page->changeShowMode(s_page->cells().at(7)->videoHandle());
  EXPECT_EQ(s_page->displayMode(), CVideoWindow::GridMode);
  expectOnlyFirstShown(9, "restored");
}

TEST_F(CVideoWindowTest, ACellThatIsNotShownCannotBeEnlarged)
{
  show(4);
  // Cell 10 exists and has a valid handle, but lies beyond the four shown, so the request changes
  // nothing.
  s_page->changeShowMode(s_page->cells().at(10)->videoHandle());
  EXPECT_EQ(s_page->displayMode(), CVideoWindow::GridMode);
  expectOnlyFirstShown(4, "unchanged");
}

TEST_F(CVideoWindowTest, SingleCellModeIgnoresDoubleClicks)
{
  show(1);
  EXPECT_EQ(s_page->displayMode(), CVideoWindow::SingleCellMode);
  // The only cell fills the page already, so the mode must not turn into EnlargedMode, which would
  // need another double click to leave.
  s_page->changeShowMode(s_page->cells().at(0)->videoHandle());
  EXPECT_EQ(s_page->displayMode(), CVideoWindow::SingleCellMode);
  expectOnlyFirstShown(1, "single cell");
}

// The grid re-lays out after every split request, also one for the count
// the page has: the page shows all cells again and is a grid again, so the
// next double click enlarges.
TEST_F(CVideoWindowTest, ARelayoutOfAnEnlargedPageMakesItAGridAgain)
{
  show(9);
  s_page->changeShowMode(s_page->cells().at(3)->videoHandle());
  // Asks for the count the page already has, so a shortcut for an unchanged count would leave cell
  // 3 enlarged and fail here.
  show(9);
  expectOnlyFirstShown(9, "re-laid out");
  EXPECT_EQ(s_page->displayMode(), CVideoWindow::GridMode);
  s_page->changeShowMode(s_page->cells().at(5)->videoHandle());
  EXPECT_EQ(s_page->displayMode(), CVideoWindow::EnlargedMode);
  EXPECT_EQ(visibleCells(), 1);
  EXPECT_TRUE(s_page->cells().at(5)->isVisible());
}

TEST(CVideoWindow, AddsACellOnceAndCutsTheCountToItsCells)
{
  CVideoWindow page;
  auto* cell = new CVideoWidget(&page, 0, 5);
  page.addCell(cell);
  // Adding the same cell again is ignored; a second entry would count one widget as two cells.
  page.addCell(cell);
  EXPECT_EQ(page.cellCount(), 1);
  page.SetShowWndNum(4);
  EXPECT_EQ(page.shownCount(), 1);
  // The mode follows the count after the cut, 1, and not the 4 that was asked for. No updateLayout
  // is needed for it.
  EXPECT_EQ(page.displayMode(), CVideoWindow::SingleCellMode);
}
