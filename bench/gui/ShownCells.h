#pragma once

#include <QVector>

class CPaintCounter;
class CVideoWnd;

// Which cells of a grid show video: a cell counts once it plays and its frame
// has been painted twice since, for the first paint may still be its own look.
class CShownCells {
public:
  CShownCells(CVideoWnd* grid, const CPaintCounter& frames, int cells);

  int count();

private:
  bool shown(int cell);

  CVideoWnd* m_grid;
  const CPaintCounter& m_frames;
  QVector<qint64> m_paintsAtStart;  // -1 until the cell plays
};
