/*
 * Keeps a grid of on/off cells, paints it over a picture and lets the mouse edit it. The states
 * sit in a fixed 36 x 36 array, while the grid size decides how many of them are painted and hit.
 * A press toggles its cell and remembers it as the anchor, and later moves set or clear the
 * rectangle from that anchor. Hit testing and painting share the same integer cell sizes.
 */
#include "MotionDetectArea.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace motion_detect_area {

const QColor kSelectedColour(143, 197, 254);
constexpr int kOutlineWidth = 3;

}  // namespace motion_detect_area

// The grid and pixel sizes are declared before the cell sizes, and members initialise in
// declaration order, so these divisions read values already set.
CMotionDetectArea::CMotionDetectArea(QWidget* parent, int width, int height)
    : QWidget(parent),
      m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_cellWidth(m_width / m_columns),
      m_cellHeight(m_height / m_rows)
{
  setObjectName(QStringLiteral("CMotionDetectArea"));
  setFixedSize(m_width, m_height);
  setAccessibleName(tr("Detection region"));
  setToolTip(tr("Click a cell to watch it or not; drag down and to the right to select cells, "
                "in any other direction to clear them"));
}

// Changes the geometry only: the cell states stay at their row and column. The pixel size is read
// again from the widget.
bool CMotionDetectArea::setGridSize(int rows, int columns)
{
  if (rows < 1 || rows > kMostCells || columns < 1 || columns > kMostCells)
    return false;
  m_rows = rows;
  m_columns = columns;
  m_width = std::max(width(), 1);
  m_height = std::max(height(), 1);
  m_cellHeight = m_height / m_rows;
  m_cellWidth = m_width / m_columns;
  return true;
}

// Checked against the array and not the current grid, so cells can be stored before the grid size
// is set.
void CMotionDetectArea::setCellValue(int row, int column, bool selected)
{
  if (row < 0 || row >= kMostCells || column < 0 || column >= kMostCells)
    return;
  m_cells[row][column] = selected;
}

bool CMotionDetectArea::cellValue(int row, int column) const
{
  return row >= 0 && row < kMostCells && column >= 0 && column < kMostCells && m_cells[row][column];
}

void CMotionDetectArea::setPicture(const QString& path)
{
  m_picturePath = path;
  if (!m_picture.load(path))
    m_picture = QImage();
}

// Returns the first part that holds the position, with both bounds inclusive. For extent 100 and
// count 3 the step is 33: position 33 gives 0, 34 gives 1, and 99 gives 2 because the last part
// runs to the extent.
int CMotionDetectArea::indexAlong(int position, int extent, int count)
{
  if (position < 0 || position > extent - 1 || count < 1)
    return -1;
  const int step = extent / count;
  for (int i = 0; i < count; ++i) {
    const int upper = i == count - 1 ? extent : step * (i + 1);
    if (step * i <= position && position <= upper)
      return i;
  }
  return -1;
}

bool CMotionDetectArea::cellAt(const QPoint& point, int* row, int* column) const
{
  const int r = indexAlong(point.y(), m_height, m_rows);
  const int c = indexAlong(point.x(), m_width, m_columns);
  if (r < 0 || c < 0)
    return false;
  *row = r;
  *column = c;
  return true;
}

void CMotionDetectArea::setRectangle(int fromRow, int fromColumn, int toRow, int toColumn, bool selected)
{
  for (int r = std::min(fromRow, toRow); r <= std::max(fromRow, toRow); ++r) {
    for (int c = std::min(fromColumn, toColumn); c <= std::max(fromColumn, toColumn); ++c)
      setCellValue(r, c, selected);
  }
}

void CMotionDetectArea::mousePressEvent(QMouseEvent* event)
{
  m_lastPoint = event->position().toPoint();
  // Cleared before the hit test, so a drag that began outside the grid changes nothing.
  m_pressRow = m_pressColumn = -1;
  int row = 0;
  int column = 0;
  if (!cellAt(m_lastPoint, &row, &column))
    return;
  m_pressRow = row;
  m_pressColumn = column;
  // Shown at the next processed move or at the release: a repaint per
  // click would flicker over the picture.
  setCellValue(row, column, !cellValue(row, column));
}

void CMotionDetectArea::mouseMoveEvent(QMouseEvent* event)
{
  if (event->buttons() == Qt::NoButton)
    return;
  const QPoint point = event->position().toPoint();
  // Less than a cell from the last processed point: the pointer is still
  // where it was, as far as cells go.
  if (std::abs(point.x() - m_lastPoint.x()) <= m_cellWidth && std::abs(point.y() - m_lastPoint.y()) <= m_cellHeight)
    return;
  m_lastPoint = point;
  int row = 0;
  int column = 0;
  if (!cellAt(point, &row, &column) || m_pressRow < 0)
    return;
  // From a press at (2, 2), a move to (4, 5) sets the rectangle, while (4, 2) or (1, 5) clears it.
  const bool selects = row > m_pressRow && column > m_pressColumn;
  setRectangle(m_pressRow, m_pressColumn, row, column, selects);
  update();
}

void CMotionDetectArea::mouseReleaseEvent(QMouseEvent*)
{
  update();
}

// The last row and column absorb the division's remainder: 350 pixels over 16 columns give cells
// 21 wide, and the last starts at 315 and is 35 wide.
QRect CMotionDetectArea::cellRect(int row, int column) const
{
  const int x = column * m_cellWidth;
  const int y = row * m_cellHeight;
  const int w = column == m_columns - 1 ? m_width - x : m_cellWidth;
  const int h = row == m_rows - 1 ? m_height - y : m_cellHeight;
  return QRect(x, y, w, h);
}

void CMotionDetectArea::paintEvent(QPaintEvent*)
{
  using namespace motion_detect_area;
  QPainter painter(this);
  if (!m_picture.isNull())
    painter.drawImage(QRect(0, 0, m_width, m_height), m_picture);
  painter.setPen(QPen(Qt::white, kOutlineWidth));
  for (int r = 0; r < m_rows; ++r) {
    for (int c = 0; c < m_columns; ++c) {
      // Fill first, then outline: the fill covers part of the line shared with the neighbour
      // before it, and this cell's outline draws that line again.
      const QRect cell = cellRect(r, c);
      if (m_cells[r][c])
        painter.fillRect(cell, kSelectedColour);
      painter.drawRect(cell);
    }
  }
}
