/*
 * Builds cells on demand and moves each from m_freeCells to m_placedCells and onto the first page
 * when SetShowWndNum asks for more than the page has. The native handle of a cell's picture area
 * is its identity: m_cellsByHandle finds the cell for it, while m_placedCells gives the index that
 * callers count by. initWnd has to run first, since without a page SetShowWndNum does nothing. The
 * active cell is remembered as a handle, and changes to it go through SetActiveWnd(handle,
 * withSignals). What cells and panels report is passed on to the owner as the grid's own signals.
 */
#include "VideoWnd.h"

#include "ColorControlWidget.h"
#include "MonitorWidget.h"
#include "PlayViewWidget.h"
#include "PtzCtrlPanel.h"
#include "TourViewWidget.h"
#include "VideoWindow.h"
#include "gateway/ChannelKey.h"
#include "widgets/Skin.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace {
// Tour cells take this style; the one given to initWnd reaches live cells only.
const int kTourCellStyle = 5;
}  // namespace

CVideoWnd::CVideoWnd(QWidget* parent)
    : QFrame(parent), m_mainLayout(new QVBoxLayout(this)), m_stack(new QStackedWidget(this))
{
  m_mainLayout->setContentsMargins(0, 0, 0, 0);
  m_mainLayout->setSpacing(0);
  m_mainLayout->setAlignment(Qt::AlignTop);
  m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_mainLayout->addWidget(m_stack);
  setObjectName(QStringLiteral("CVideoWnd"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  loadSkin();
}

void CVideoWnd::setOwnerBox(QObject* box)
{
  m_ownerBox = box;
}

// A repeated call keeps the page and its cells: the new type and style apply only to cells made
// later, and the page goes back to showing one cell.
void CVideoWnd::initWnd(DisplayType type, int maxCells, int style)
{
  m_displayType = type;
  m_maxCells = maxCells;
  m_style = style;
  if (m_pages.isEmpty()) {
    // The stack owns the page as its parent; m_pages only lists it.
    auto* first = new CVideoWindow(m_stack);
    m_pages.append(first);
    m_stack->addWidget(first);
    ++m_pagesCreated;
    ++m_pagesInStack;
  }
  // The first-made cell: native handles have no order worth keeping on X11.
  if (CVideoWidget* first = firstMadeCell())
    SetActiveWnd(first->videoHandle(), true);
  // On a first call this makes and places cell 0, so the type, the maximum and the page must be
  // set before it.
  SetShowWndNum(1);
  createPanels();
}

void CVideoWnd::createPanels()
{
  // One pointer stands for both panels, as they are made together; a second pass would make
  // another pair and lose the pointers to the first.
  if (m_ptzPanel)
    return;
  m_ptzPanel = new CPtzCtrlPanel(this);
  m_colorPanel = new CColorControlWidget(this);
  connect(m_colorPanel, &CColorControlWidget::colorChanged, this, &CVideoWnd::colorChanged);
  connect(m_ptzPanel, &CPtzCtrlPanel::ptzContral, this, &CVideoWnd::ptzContral);
  connect(m_ptzPanel, &CPtzCtrlPanel::cruiseControl, this, &CVideoWnd::cruiseControl);
}

void CVideoWnd::setKeepProportion(bool keep)
{
  if (keep == m_keepProportion)
    return;
  // The map holds placed and free cells alike; cells made later get the stored value in
  // createCell.
  for (CVideoWidget* cell : std::as_const(m_cellsByHandle))
    cell->setKeepProportion(keep);
  m_keepProportion = keep;
}

// All or nothing: a count that would pass the maximum changes nothing, the
// split included. Cells are never removed; a lower count only hides them.
void CVideoWnd::SetShowWndNum(int count)
{
  // Zero is allowed and hides every cell. Before initWnd there is no page, so the call does
  // nothing.
  if (count < 0 || count > kMaxWindows || m_pages.isEmpty())
    return;
  CVideoWindow* first = m_pages.first();
  const int more = count - first->cellCount();
  if (more > 0) {
    if (m_cellsPlaced + more > m_maxCells)
      return;
    // Free cells are used up before new ones are made: with 6 made, 4 placed and 5 more wanted, 4
    // - 6 + 5 = 3 are created.
    const int toMake = m_cellsPlaced - m_cellsCreated + more;
    for (int i = 0; i < toMake; ++i)
      createCell();
    // A grid without a cell kind makes none.
    if (m_freeCells.size() < more)
      return;
    // Taking from the front keeps the order of creation, so a cell's index in m_placedCells equals
    // the number createCell gave it.
    for (int i = 0; i < more; ++i) {
      CVideoWidget* cell = m_freeCells.takeFirst();
      m_placedCells.insert(m_cellsPlaced, cell);
      first->addCell(cell);
      ++m_cellsPlaced;
    }
  }
  m_split = count;
  // The page only records the count here and arranges its cells in updateLayout, so the order of
  // the two calls matters.
  first->SetShowWndNum(count);
  first->updateLayout();
}

CVideoWidget* CVideoWnd::createCell()
{
  CVideoWidget* cell = nullptr;
  switch (m_displayType) {
  case DisplayLive: cell = new CMonitorWidget(this, m_cellsCreated, m_style); break;
  case DisplayPlayback: cell = new CPlayViewWidget(this, m_cellsCreated); break;
  case DisplayTour: cell = new CTourViewWidget(this, m_cellsCreated, kTourCellStyle); break;
  }
  // A type outside the three cases leaves the counters and lists untouched; SetShowWndNum then
  // finds too few free cells and stops.
  if (!cell)
    return nullptr;
  cell->hide();
  connectCell(cell);
  cell->setKeepProportion(m_keepProportion);
  if (m_ownerBox) {
    cell->setVideoAcceptDrops(true);
    cell->installVideoEventFilter(m_ownerBox);
  }
  // From here on wndWidget can find the cell, even before it is placed; indexOfWnd finds it only
  // once it is on the page.
  m_cellsByHandle.insert(cell->videoHandle(), cell);
  m_freeCells.append(cell);
  ++m_cellsCreated;
  return cell;
}

void CVideoWnd::connectCell(CVideoWidget* cell)
{
  connect(cell, &CVideoWidget::sig_ChangeProtortion, this, &CVideoWnd::slot_OnChangeProtortion);
  connect(cell, &CVideoWidget::sig_ChangeFishMode, this, &CVideoWnd::slot_OnChangeFishMode);
  // Only live cells have the PTZ exchange: their click goes up to the owner, and the owner's
  // showPtzWidget comes back down to every live cell at once.
  if (auto* live = qobject_cast<CMonitorWidget*>(cell)) {
    connect(live, &CMonitorWidget::sig_onPtzClicked, this, &CVideoWnd::sig_onPtzClicked);
    connect(this, &CVideoWnd::showPtzWidget, live, &CMonitorWidget::onShowPtzWidget);
  }
}

CVideoWidget* CVideoWnd::firstMadeCell() const
{
  // The map is sorted by handle value, so its first entry need not be the first cell made; the
  // number 0 identifies that one.
  for (CVideoWidget* cell : m_cellsByHandle)
    if (cell->cellNumber() == 0)
      return cell;
  return nullptr;
}

CVideoWindow* CVideoWnd::page(int index) const
{
  return index >= 0 && index < m_pages.size() ? m_pages[index] : nullptr;
}

int CVideoWnd::shownWndCount(int index) const
{
  // m_pagesInStack grows together with m_pages in initWnd, so an index below it is valid for the
  // list too.
  if (index < 0 || index >= m_pagesInStack)
    return 0;
  return m_pages[index]->shownCount();
}

void* CVideoWnd::wndHandle(int index) const
{
  // Placed but hidden cells count as well: with 9 cells placed and a split of 4, index 7 still
  // gives a handle.
  return index >= 0 && index < m_placedCells.size() ? m_placedCells[index]->videoHandle() : nullptr;
}

void* CVideoWnd::wndHandleAt(int index) const
{
  return wndHandle(index);
}

int CVideoWnd::indexOfWnd(void* handle) const
{
  // A free cell or an unknown handle gives -1.
  for (int i = 0; i < m_placedCells.size(); ++i)
    if (m_placedCells[i]->videoHandle() == handle)
      return i;
  return -1;
}

int CVideoWnd::activeIndex() const
{
  return m_activeHandle ? indexOfWnd(m_activeHandle) : -1;
}

bool CVideoWnd::isActivePlaying() const
{
  CVideoWidget* cell = wndWidget(m_activeHandle);
  return cell && cell->isPlaying();
}

CVideoWidget* CVideoWnd::wndWidget(void* handle) const
{
  // The by-handle methods below all look their cell up here; a null or unknown handle gives null,
  // and they then do nothing or return a neutral value.
  return handle ? m_cellsByHandle.value(handle, nullptr) : nullptr;
}

void CVideoWnd::setWndPlaying(void* handle, bool playing)
{
  if (CVideoWidget* cell = wndWidget(handle))
    cell->setPlaying(playing);
}

void CVideoWnd::setWndKey(void* handle, int key)
{
  if (CVideoWidget* cell = wndWidget(handle))
    cell->setCellKey(key);
}

int CVideoWnd::wndKey(void* handle) const
{
  CVideoWidget* cell = wndWidget(handle);
  // The 0 for an unknown handle can't be told from a cell whose key is 0.
  return cell ? cell->cellKey() : 0;
}

void CVideoWnd::setWndTitle(void* handle, const QString& text)
{
  if (CVideoWidget* cell = wndWidget(handle))
    cell->setTitle(text);
}

void CVideoWnd::setWndMessage(void* handle, const QString& text)
{
  if (CVideoWidget* cell = wndWidget(handle))
    cell->sendWndMessage(WndMessage_Overlay, 0, text);
}

void CVideoWnd::resetWnd(void* handle)
{
  // The grid emits the cell's own signal for it; the work is done by whatever is connected to that
  // signal.
  if (CVideoWidget* cell = wndWidget(handle))
    emit cell->sig_resetWnd();
}

void CVideoWnd::repaintWnd(void* handle)
{
  if (CVideoWidget* cell = wndWidget(handle))
    cell->repaintVideo();
}

void CVideoWnd::setWndAudio(void* handle, bool on)
{
  if (CVideoWidget* cell = wndWidget(handle))
    cell->setAudio(on);
}

bool CVideoWnd::isWndAudio(void* handle) const
{
  CVideoWidget* cell = wndWidget(handle);
  return cell && cell->isAudio();
}

void CVideoWnd::setWndZoomMode(void* handle, int mode)
{
  if (CVideoWidget* cell = wndWidget(handle))
    cell->setZoomMode(mode);
}

void CVideoWnd::setWndZoomRectangle(void* handle, const QPoint& start, const QPoint& end)
{
  if (CVideoWidget* cell = wndWidget(handle))
    cell->setZoomRectangle(start, end);
}

void CVideoWnd::setWndRatio(void* handle, double ratio)
{
  if (CVideoWidget* cell = wndWidget(handle))
    cell->setVideoRatio(ratio);
}

void CVideoWnd::setWndKeepPictureRatio(void* handle, bool keep)
{
  if (CVideoWidget* cell = wndWidget(handle))
    cell->setKeepPictureRatio(keep);
}

void CVideoWnd::setWndBtnCheck(void* handle, Btn_Type_EX type, bool checked)
{
  // Just these two buttons can be set from outside; other types are dropped.
  if (type != Btn_Record && type != Btn_Audio)
    return;
  if (CVideoWidget* cell = wndWidget(handle))
    emit cell->sig_setBtnCheck(type, checked);
}

void CVideoWnd::setColorValues(int brightness, int contrast, int saturation, int hue)
{
  if (m_colorPanel)
    m_colorPanel->setColorValues(brightness, contrast, saturation, hue);
}

bool CVideoWnd::isChannelShown(long device, int channel) const
{
  const int key = CChannelKey::pack(device, channel);
  const CVideoWindow* current = page(m_currentPage);
  // Only the cells in view are searched: with 9 placed and 4 shown, a channel playing in cell 6
  // doesn't count. A stopped cell doesn't count either, even if it still holds the key.
  const int shown = current ? qMin(current->shownCount(), int(m_placedCells.size())) : 0;
  for (int i = 0; i < shown; ++i) {
    const CVideoWidget* cell = m_placedCells[i];
    if (cell->isPlaying() && cell->cellKey() == key)
      return true;
  }
  return false;
}

// withSignals holds back activeWnd only; soundWndChanged is emitted on every real change. An
// unknown handle leaves the active cell as it was.
void CVideoWnd::SetActiveWnd(void* handle, bool withSignals)
{
  if (handle == m_activeHandle)
    return;
  CVideoWidget* cell = wndWidget(handle);
  if (!cell)
    return;
  cell->setActive(true);
  void* previous = m_activeHandle;
  // The handle is stored before activeWnd goes out, so a slot that asks for the active cell gets
  // the new one.
  m_activeHandle = handle;
  if (withSignals)
    emit activeWnd(cell->cellNumber());
  if (CVideoWidget* old = wndWidget(previous))
    old->setActive(false);
  // Sent last, when both cells have their new state; previous is null on the first activation.
  emit soundWndChanged(previous, handle);
}

void CVideoWnd::SetActiveWnd(void* handle)
{
  SetActiveWnd(handle, false);
}

void CVideoWnd::SetActiveWnd(int index)
{
  // The index may name a placed cell that is hidden at the moment.
  if (index >= 0 && index < m_placedCells.size())
    SetActiveWnd(m_placedCells[index]->videoHandle(), false);
}

void CVideoWnd::ActiveNext(bool)
{
  ActiveNext();
}

void CVideoWnd::ActiveNext()
{
  const CVideoWindow* current = page(m_currentPage);
  // While one cell fills the page the active cell stays put, as its successor would be out of
  // sight.
  if (current && current->displayMode() == CVideoWindow::EnlargedMode)
    return;
  CVideoWidget* cell = wndWidget(m_activeHandle);
  if (!cell)
    cell = firstMadeCell();
  if (!cell)
    return;
  // Steps on and wraps at the split, not at the number of placed cells: with a split of 4, index 3
  // leads to 0, and so does index 7, left hidden by a lower split. With no active cell the step
  // starts from cell 0, so cell 1 is next.
  int next = indexOfWnd(cell->videoHandle()) + 1;
  if (next >= m_split)
    next = 0;
  if (next < m_placedCells.size())
    SetActiveWnd(m_placedCells[next]->videoHandle(), true);
}

void CVideoWnd::slot_setActiveWnd(void* handle)
{
  SetActiveWnd(handle, true);
}

void CVideoWnd::slot_OnWndBtnClicked(void* handle, Btn_Type_EX type)
{
  // The sound is switched before the signal goes out, so a receiver that calls isWndAudio reads
  // the new state.
  if (type == Btn_Audio)
    if (CVideoWidget* cell = wndWidget(handle))
      cell->setAudio(!cell->isAudio());
  emit wndBtnClicked(handle, type);
}

void CVideoWnd::slot_dbWndClick(void* handle)
{
  if (CVideoWindow* current = page(m_currentPage))
    current->changeShowMode(handle);
}

void CVideoWnd::slot_OnRightMouseClick(void* handle)
{
  emit sig_OnRightMouseClick(handle);
}

void CVideoWnd::slot_OnChangeProtortion(void* handle, int mode)
{
  CVideoWidget* cell = wndWidget(handle);
  if (!cell)
    return;
  // Modes 2 and 3 force 4:3 and 16:9 and first switch off the picture's own ratio; mode 1 switches
  // that on and leaves the last forced ratio stored. Other modes change nothing.
  switch (mode) {
  case 0:
    cell->setKeepPictureRatio(false);
    cell->setVideoRatio(0.0);
    break;
  case 1: cell->setKeepPictureRatio(true); break;
  case 2:
    cell->setKeepPictureRatio(false);
    cell->setVideoRatio(4.0 / 3.0);
    break;
  case 3:
    cell->setKeepPictureRatio(false);
    cell->setVideoRatio(16.0 / 9.0);
    break;
  default: break;
  }
}

void CVideoWnd::slot_OnChangeFishMode(void* handle, int mode)
{
  emit sig_ChangeFishMode(handle, mode);
}

void CVideoWnd::slot_ColorBtnClicked()
{
  if (m_colorPanel)
    m_colorPanel->show();
}

void CVideoWnd::slot_PtzBtnClicked()
{
  if (m_ptzPanel)
    m_ptzPanel->show();
}

void CVideoWnd::onRealResolutionChanged(int index, int width, int height)
{
  // A height of 0 would make the division meaningless. The index counts placed cells, as in
  // wndHandle.
  if (height == 0 || index < 0 || index >= m_placedCells.size())
    return;
  // Both sides are converted first: 1920 by 1080 gives about 1.78, where whole numbers would give
  // 1.
  m_placedCells[index]->setRealRatio(double(width) / double(height));
}

// Keys stop at the grid: its parents never see them.
void CVideoWnd::keyPressEvent(QKeyEvent* event)
{
  event->accept();
}

void CVideoWnd::keyReleaseEvent(QKeyEvent* event)
{
  event->accept();
}

// The panels are windows of their own, so nothing hides them with the page
// the grid is on: they go with the grid and come back where they were.
void CVideoWnd::hideEvent(QHideEvent* event)
{
  QFrame::hideEvent(event);
  for (QWidget* panel : {static_cast<QWidget*>(m_colorPanel), static_cast<QWidget*>(m_ptzPanel)}) {
    // The panels are null until initWnd. One the user has already closed is not noted, so it stays
    // closed when the grid returns.
    if (panel && panel->isVisible()) {
      if (!m_panelsToRestore.contains(panel))
        m_panelsToRestore.append(panel);
      panel->hide();
    }
  }
}

void CVideoWnd::showEvent(QShowEvent* event)
{
  QFrame::showEvent(event);
  // The list is emptied before any panel is shown, so the next hide starts a fresh one.
  const QList<QWidget*> panels = std::exchange(m_panelsToRestore, {});
  for (QWidget* panel : panels)
    panel->show();
}
