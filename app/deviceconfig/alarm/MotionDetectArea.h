// The grid of the region dialog: cells over a snapshot of the channel, set
// cells filled, every cell outlined. A click toggles one cell; a drag sets
// the rectangle from the pressed cell to the current one when the pointer
// went down and to the right, and clears it in every other direction.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

class CMotionDetectArea : public QWidget {
  Q_OBJECT

public:
  static constexpr int kMostCells = 36;
  static constexpr int kDefaultRows = 12;
  static constexpr int kDefaultColumns = 16;

  // A grid of width x height pixels, 12 x 16 cells until a size is set.
  CMotionDetectArea(QWidget* parent, int width, int height);

  // False, and nothing changes, unless both lie in 1..36.
  bool setGridSize(int rows, int columns);
  int rows() const { return m_rows; }
  int columns() const { return m_columns; }
  int cellWidth() const { return m_cellWidth; }
  int cellHeight() const { return m_cellHeight; }
  // Cells beyond 35 are not written and read as clear.
  void setCellValue(int row, int column, bool selected);
  bool cellValue(int row, int column) const;
  // The backdrop; it shows at the next repaint. A file that is no picture
  // leaves it empty.
  void setPicture(const QString& path);
  QString picturePath() const { return m_picturePath; }
  bool hasPicture() const { return !m_picture.isNull(); }

  // The cell under a point of the widget: a point on a line between two
  // cells belongs to the row above and the column to the left. False for a
  // point outside.
  bool cellAt(const QPoint& point, int* row, int* column) const;

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  // The index along one axis: extent pixels cut into count parts, the last
  // taking the rest; -1 outside.
  static int indexAlong(int position, int extent, int count);
  void setRectangle(int fromRow, int fromColumn, int toRow, int toColumn, bool selected);
  QRect cellRect(int row, int column) const;

  bool m_cells[kMostCells][kMostCells] = {};
  int m_rows = kDefaultRows;
  int m_columns = kDefaultColumns;
  int m_width;
  int m_height;
  int m_cellWidth;
  int m_cellHeight;
  QString m_picturePath;
  QImage m_picture;
  int m_pressRow = -1;
  int m_pressColumn = -1;
  QPoint m_lastPoint;  // the last press or processed move
};
