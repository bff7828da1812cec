/*
 * Arranges a page's cells in a grid and switches between the grid and one enlarged cell. Cells are
 * added first, SetShowWndNum then records how many to show, and updateLayout carries that out;
 * until then the screen keeps the old arrangement. Enlarging and restoring only change which cells
 * are visible and leave the grid layout alone. The display mode decides what the next
 * changeShowMode call does.
 */
#include "VideoWindow.h"

#include "VideoWidget.h"

#include <QGridLayout>

#include <cmath>

namespace {

// A cell's place in the grid: row, column and span.
struct SCellPlace {
  int row, column, rows, columns;
};

// The five counts with an arrangement of their own; nullptr for the others.
const QList<SCellPlace>* fixedArrangement(int count)
{
  // Entry k places cell k, so the first cell gets the large place. Here it spans all four columns
  // of row 1, below the four small cells.
  static const QList<SCellPlace> five = {{1, 0, 1, 4}, {0, 0, 1, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}, {0, 3, 1, 1}};
  static const QList<SCellPlace> six = {{0, 0, 2, 2}, {0, 2, 1, 1}, {1, 2, 1, 1},
                                        {2, 0, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 1}};
  static const QList<SCellPlace> eight = {{0, 0, 3, 3}, {0, 3, 1, 1}, {1, 3, 1, 1}, {2, 3, 1, 1},
                                          {3, 0, 1, 1}, {3, 1, 1, 1}, {3, 2, 1, 1}, {3, 3, 1, 1}};
  static const QList<SCellPlace> thirteen = {
      {1, 1, 2, 2}, {0, 0, 1, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}, {0, 3, 1, 1}, {1, 0, 1, 1}, {1, 3, 1, 1},
      {2, 0, 1, 1}, {2, 3, 1, 1}, {3, 0, 1, 1}, {3, 1, 1, 1}, {3, 2, 1, 1}, {3, 3, 1, 1}};
  static const QList<SCellPlace> twenty = [] {
    // Two cells of 3 by 3 fill the upper half; three rows of six single cells follow, 2 + 18 = 20.
    QList<SCellPlace> places = {{0, 0, 3, 3}, {0, 3, 3, 3}};
    for (int row = 3; row < 6; ++row)
      for (int column = 0; column < 6; ++column)
        places.append({row, column, 1, 1});
    return places;
  }();
  switch (count) {
  case 5: return &five;
  case 6: return &six;
  case 8: return &eight;
  case 13: return &thirteen;
  case 20: return &twenty;
  default: return nullptr;
  }
}

QGridLayout* newGrid(QWidget* page)
{
  auto* grid = page ? new QGridLayout(page) : new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  return grid;
}

}  // namespace

CVideoWindow::CVideoWindow(QWidget* parent) : QFrame(parent) {}

void CVideoWindow::addCell(CVideoWidget* cell)
{
  // A null or repeated cell is skipped, so each cell has one index, which is also its place in the
  // arrangement.
  if (cell && !m_cells.contains(cell))
    m_cells.append(cell);
}

void CVideoWindow::SetShowWndNum(int count)
{
  // Asking for 16 with only 9 cells added gives 9, so the loops up to m_shownCount stay within
  // m_cells.
  const int shown = qBound(0, count, int(m_cells.size()));
  if (shown == m_shownCount)
    return;
  m_shownCount = shown;
  m_displayMode = shown == 1 ? SingleCellMode : GridMode;
}

void CVideoWindow::updateLayout()
{
  layoutCells(true);
}

void CVideoWindow::layoutCells(bool install)
{
  // Hidden while it rebuilds: one repaint instead of one per cell.
  const bool wasVisible = isVisible();
  if (wasVisible)
    hide();
  // A widget can hold only one layout, so the old one must go before the new one is installed.
  // Deleting a layout does not delete the cells in it.
  delete m_gridLayout;
  m_gridLayout = newGrid(install ? this : nullptr);
  placeCells(m_gridLayout);
  for (int k = 0; k < m_cells.size(); ++k)
    m_cells[k]->setVisible(k < m_shownCount);
  // Every shown cell is visible again, so an enlarged page is a grid again:
  // the next double click enlarges instead of changing nothing.
  if (m_displayMode == EnlargedMode)
    m_displayMode = m_shownCount == 1 ? SingleCellMode : GridMode;
  if (wasVisible)
    show();
}

void CVideoWindow::placeCells(QGridLayout* grid) const
{
  const int count = m_shownCount;
  if (const QList<SCellPlace>* places = fixedArrangement(count)) {
    for (int k = 0; k < count; ++k) {
      const SCellPlace& p = places->at(k);
      grid->addWidget(m_cells[k], p.row, p.column, p.rows, p.columns);
    }
    return;
  }
  if (count <= 0)
    return;
  // The root is rounded down, so counts that are not squares grow in rows: 9 gives 3 by 3, while
  // 12 gives 3 columns and 4 rows, with cell 7 at row 2, column 1.
  const int columns = int(std::sqrt(double(count)));
  for (int j = 0; j < count; ++j)
    grid->addWidget(m_cells[j], j / columns, j % columns);
}

// Works as a toggle: the handle matters only on the way from grid to enlarged, and the way back
// ignores it. With a single cell there is nothing to switch.
void CVideoWindow::changeShowMode(void* handle)
{
  if (m_displayMode == SingleCellMode)
    return;
  const bool wasVisible = isVisible();
  if (wasVisible)
    hide();
  if (m_displayMode == GridMode)
    enlarge(handle);
  else
    restore();
  if (wasVisible)
    show();
}

void CVideoWindow::enlarge(void* handle)
{
  // Only a shown cell can be enlarged; any other handle would leave an empty page.
  bool shown = false;
  for (int k = 0; k < m_shownCount; ++k)
    shown = shown || m_cells[k]->videoHandle() == handle;
  if (!shown)
    return;
  // Hidden cells keep their places in the layout but take no room, so the remaining one fills the
  // page.
  for (CVideoWidget* cell : m_cells)
    cell->setVisible(cell->videoHandle() == handle);
  // Reached only when the handle matched, so an unknown handle leaves the page in grid mode.
  m_displayMode = EnlargedMode;
}

void CVideoWindow::restore()
{
  const int shown = qMax(1, m_shownCount);
  // Cells beyond the shown count stay hidden, as they were before the enlargement.
  for (int k = 0; k < m_cells.size(); ++k)
    m_cells[k]->setVisible(k < shown);
  m_displayMode = GridMode;
}
