/*
 * Calls to count() drive the state: a cell's baseline of paints is taken at the first call that
 * finds it playing, and kept afterwards.
 */
#include "ShownCells.h"

#include "GuiBenchSupport.h"
#include "PaintCounter.h"

#include "liveview/VideoWidget.h"

CShownCells::CShownCells(CVideoWnd* grid, const CPaintCounter& frames, int cells)
    : m_grid(grid), m_frames(frames), m_paintsAtStart(cells, -1)
{
}

int CShownCells::count()
{
  int count = 0;
  for (int cell = 0; cell < m_paintsAtStart.size(); ++cell)
    count += shown(cell) ? 1 : 0;
  return count;
}

bool CShownCells::shown(int cell)
{
  if (m_paintsAtStart[cell] < 0 && GuiBench::cellOf(m_grid, cell)->isPlaying())
    m_paintsAtStart[cell] = qint64(m_frames.paints()[cell]);
  // With a baseline of 5, the cell counts from 7 paints on.
  return m_paintsAtStart[cell] >= 0 && qint64(m_frames.paints()[cell]) >= m_paintsAtStart[cell] + 2;
}
