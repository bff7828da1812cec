#pragma once

#include <QFrame>
#include <QList>

class CVideoWidget;
class QGridLayout;

// One page of the video-window grid: an ordered list of cells, the first N
// of them shown in the arrangement for N, the rest hidden; a double click
// enlarges one cell to the whole page and back. It knows nothing of window
// numbers; the grid decides which cells it holds and how many it shows.
class CVideoWindow : public QFrame {
  Q_OBJECT

public:
  enum DisplayMode { GridMode = 0, SingleCellMode = 1, EnlargedMode = 2 };

  explicit CVideoWindow(QWidget* parent = nullptr);

  int cellCount() const { return m_cells.size(); }
  int shownCount() const { return m_shownCount; }
  int displayMode() const { return m_displayMode; }
  const QList<CVideoWidget*>& cells() const { return m_cells; }
  QGridLayout* gridLayout() const { return m_gridLayout; }
  void addCell(CVideoWidget* cell);
  // install: put the new layout on the page, else leave it without a parent.
  virtual void layoutCells(bool install);

public slots:
  // Lowered to the number of cells; lays nothing out (updateLayout does).
  void SetShowWndNum(int count);
  virtual void updateLayout();
  void changeShowMode(void* handle);

private:
  void placeCells(QGridLayout* grid) const;
  void enlarge(void* handle);
  void restore();

  QGridLayout* m_gridLayout = nullptr;
  int m_shownCount = 0;
  QList<CVideoWidget*> m_cells;
  int m_displayMode = GridMode;
};
