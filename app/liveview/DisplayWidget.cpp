/*
 * Ties the cells of a video grid to numbered play windows in the core. The constructor places the
 * cells, registers the native handles of their frames and only then connects the grid's signals. A
 * click arrives with a cell handle, which windowOf turns into a window number for the core or the
 * gateway; an answer arrives with a window number, which handleOfWindow turns back into a cell.
 * Moving the grid or the page to another top-level window can change the native handles, so those
 * paths end in registerMovedFrames.
 */
#include "DisplayWidget.h"

#include "SubWidget.h"
#include "VideoFrame.h"
#include "VideoWidget.h"
#include "gateway/ChannelKey.h"
#include "gateway/FunctionId.h"
#include "gateway/GlobalLogic.h"
#include "gateway/UserRights.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/MessageBox.h"
#include "widgets/ModelManager.h"

#include "TarskClient.h"
#include "TarskRecords.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QWindow>

namespace {
const int kStyleHalfTransparentTitle = 6;
// Shown for a window until its own values are read, and again after a close.
const int kNeutralColour = 64;
// Kept as the data of the menu actions. The numbers start at 1 because an action without data
// reads as 0 and must match no entry.
enum MenuEntry { MenuCloseAll = 1, MenuDigitalZoom = 2, MenuAudio = 3 };
}  // namespace

CDisplayWidget::CDisplayWidget(QWidget* parent, int displayType, int windowBase, int windowsAtStart)
    : QWidget(parent),
      m_gateway(CGlobalLogic::instance()),
      m_grid(new CVideoWnd(this)),
      m_windowBase(windowBase),
      m_displayType(displayType)
{
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_grid);
  m_grid->initWnd(DisplayType(displayType), CVideoWnd::kMaxWindows, kStyleHalfTransparentTitle);
  // Lets eventFilter see the Escape key while the grid is a full-screen window of its own.
  m_grid->installEventFilter(this);

  // The cells must be placed before the loop below, which gives up at the first cell without a
  // widget.
  m_grid->SetShowWndNum(windowsAtStart);
  m_grid->SetActiveWnd(0);
  m_grid->setKeepProportion(true);
  m_grid->setColorValues(kNeutralColour, kNeutralColour, kNeutralColour, kNeutralColour);
  for (int window = windowBase; window < windowBase + windowsAtStart; ++window) {
    if (!registerWindow(window))
      break;
    // A key is there when restoreIfShown found a channel still open in this window; its record
    // button then has to show what the core is doing.
    if (m_grid->wndKey(handleOfWindow(window)) != 0)
      m_grid->setWndBtnCheck(handleOfWindow(window), Btn_Record, Tarsk_Client_isRecording(window) == 1);
  }

  // Connected after the setup above, so signals the grid may send during it do not reach these
  // slots.
  connect(this, &CDisplayWidget::changeWindowMode, this, &CDisplayWidget::setWindowMode);
  // The forwarded signal is connected first, so listeners outside hear of the new active cell
  // before onActiveWnd loads its colours.
  connect(m_grid, &CVideoWnd::activeWnd, this, &CDisplayWidget::activeWnd);
  connect(m_grid, &CVideoWnd::activeWnd, this, &CDisplayWidget::onActiveWnd);
  connect(m_grid, &CVideoWnd::wndBtnClicked, this, &CDisplayWidget::onVideoOpration);
  connect(m_grid, &CVideoWnd::ptzContral, this, &CDisplayWidget::ptzControl);
  connect(m_grid, &CVideoWnd::cruiseControl, this, &CDisplayWidget::cruiseControl);
  connect(this, &CDisplayWidget::changeRealResolution, this, &CDisplayWidget::onRealResolution);
  connect(m_grid, &CVideoWnd::colorChanged, this, &CDisplayWidget::onColorChanged);
  connect(m_grid, &CVideoWnd::soundWndChanged, this, &CDisplayWidget::onSoundWndChanged);
  connect(m_grid, &CVideoWnd::sig_OnRightMouseClick, this, &CDisplayWidget::onMouseRightClicked);
  connect(m_grid, &CVideoWnd::sig_RectanglePoint, this, &CDisplayWidget::slot_RectanglePoint);
  connect(m_grid, &CVideoWnd::sig_SelectRegion, this, &CDisplayWidget::slot_SelectRegion);
  connect(m_grid, &CVideoWnd::sig_onPtzClicked, this, &CDisplayWidget::slot_PtzClicked);
  connect(m_grid, &CVideoWnd::sig_ChangeFishMode, this, &CDisplayWidget::OnChangeFishMode);
  connect(this, &CDisplayWidget::showPtzWidget, m_grid, &CVideoWnd::showPtzWidget);
  // A device's own channel names arrive some time after it connected, often
  // after its first channels opened: playing cells follow the live tree's texts.
  if (m_displayType == DisplayLive)
    connect(CModelManager::instance()->getModel(LiveTreeModel), &QStandardItemModel::itemChanged, this,
            &CDisplayWidget::refreshTitles);
}

int CDisplayWidget::windowOf(void* handle) const
{
  // A handle the grid does not know gives -1, which callers test before they use the number in the
  // core.
  const int cell = m_grid->indexOfWnd(handle);
  return cell < 0 ? -1 : m_windowBase + cell;
}

void* CDisplayWidget::handleOfWindow(int window) const
{
  return m_grid->wndHandle(window - m_windowBase);
}

// Only cells the grid has placed have a native window; a number without one
// would register the null handle.
bool CDisplayWidget::registerWindow(int window)
{
  const int cell = window - m_windowBase;
  CVideoWidget* widget = m_grid->wndWidget(handleOfWindow(window));
  if (!widget)
    return false;
  // winId makes Qt create the native window if the frame has none yet, so the core gets a real
  // handle to draw in.
  const quintptr handle = quintptr(widget->subWidget()->videoFrame()->winId());
  Tarsk_Client_CreatePlayWindow(window, handle, m_displayType == DisplayPlayback ? 1 : 0);
  if (m_registeredHandles.size() <= cell)
    m_registeredHandles.resize(cell + 1);
  m_registeredHandles[cell] = handle;
  // The count only grows: registering a lower cell again leaves it as it is. setWindowMode
  // continues from this number.
  m_registered = qMax(m_registered, cell + 1);
  restoreIfShown(window);
  return true;
}

void CDisplayWidget::restoreIfShown(int window)
{
  int32_t device = 0;
  int32_t channel = 0;
  // A result of 0 or less means there is no channel to restore, and the cell stays idle.
  if (Tarsk_Client_GetWndChannelInfo(window, &device, &channel) <= 0)
    return;
  void* handle = handleOfWindow(window);
  m_grid->setWndPlaying(handle, true);
  m_grid->resetWnd(handle);
  // The key has to be set before showTitle, which reads it back from the grid to look up the
  // names.
  m_grid->setWndKey(handle, CChannelKey::pack(device, channel));
  showTitle(handle);
}

// The names as the live tree shows them: the device's, and the channel's
// after it for a device with more than one.
QString CDisplayWidget::channelTitle(int key) const
{
  // Key 0 marks a cell without a channel, which gets an empty title.
  if (key == 0)
    return QString();
  const long device = CChannelKey::deviceOf(key);
  const int channel = CChannelKey::channelOf(key);
  CModelManager* models = CModelManager::instance();
  const QStandardItem* deviceItem = models->findItem(LiveTreeModel, device);
  if (!deviceItem)
    return QString();
  const QStandardItem* channelItem = models->findChannelItem(LiveTreeModel, device, channel, ChannelItemKind);
  // Without a channel item of its own, the device's name alone is the title. Otherwise a device
  // "Gate" with a channel "Camera 2" gives "Gate - Camera 2".
  if (!channelItem || channelItem == deviceItem)
    return deviceItem->text();
  return QStringLiteral("%1 - %2").arg(deviceItem->text(), channelItem->text());
}

void CDisplayWidget::showTitle(void* handle)
{
  if (m_displayType == DisplayLive)
    m_grid->setWndTitle(handle, channelTitle(m_grid->wndKey(handle)));
}

void CDisplayWidget::refreshTitles()
{
  // Goes through all the created cells, also those the present layout may not show, so a name is
  // right when its cell comes back. Idle cells and cells without a key are passed over.
  for (int cell = 0; cell < m_grid->cellsCreated(); ++cell) {
    void* handle = m_grid->wndHandle(cell);
    CVideoWidget* widget = m_grid->wndWidget(handle);
    if (widget && widget->isPlaying() && m_grid->wndKey(handle) != 0)
      showTitle(handle);
  }
}

void CDisplayWidget::setWindowMode(int windowCount)
{
  if (windowCount < 1 || windowCount > CVideoWnd::kMaxWindows)
    return;
  m_grid->SetShowWndNum(windowCount);
  if (m_registered < 0)
    m_registered = 0;
  // Registers only what is new. With base 256 and 4 cells registered, a change to 9 registers
  // windows 260 to 264; going back to 4 registers nothing and keeps the old entries. A failure
  // ends the loop, and the next call starts again at that cell.
  for (int window = m_windowBase + m_registered; window < m_windowBase + windowCount; ++window)
    if (!registerWindow(window))
      break;
}

int CDisplayWidget::getWindowMode() const
{
  return m_grid->shownWndCount(0);
}

int CDisplayWidget::cellKey(int cell) const
{
  return m_grid->wndKey(m_grid->wndHandle(cell));
}

void CDisplayWidget::setRecordState(int cell, bool recording)
{
  if (void* handle = m_grid->wndHandle(cell))
    m_grid->setWndBtnCheck(handle, Btn_Record, recording);
}

void CDisplayWidget::activeNext()
{
  m_grid->ActiveNext();
}

bool CDisplayWidget::isActivePlaying() const
{
  return m_grid->isActivePlaying();
}

bool CDisplayWidget::isChannelShown(long device, int channel) const
{
  return m_grid->isChannelShown(device, channel);
}

void CDisplayWidget::onOpenVideo(int window, long channelKey)
{
  void* handle = handleOfWindow(window);
  if (!handle)
    return;
  // Follows the same order as restoreIfShown: playing state, reset, key, then the title that
  // depends on the key.
  m_grid->setWndPlaying(handle, true);
  m_grid->resetWnd(handle);
  m_grid->setWndKey(handle, int(channelKey));
  showTitle(handle);
}

// At once, in the order the core's answers came: a close put off behind the
// next open of the same window would leave a playing cell idle.
void CDisplayWidget::onCloseVideo(int window)
{
  void* handle = handleOfWindow(window);
  if (!handle)
    return;
  m_grid->setWndPlaying(handle, false);
  m_grid->repaintWnd(handle);
  m_grid->setWndTitle(handle, QString());
  m_grid->resetWnd(handle);
  m_grid->setWndKey(handle, 0);
  m_grid->setColorValues(kNeutralColour, kNeutralColour, kNeutralColour, kNeutralColour);
  // Forgets that sound was wanted here; otherwise onSoundWndChanged would open sound for the cell
  // when it becomes active again.
  m_grid->setWndAudio(handle, false);
}

void CDisplayWidget::onVideoOpration(void* handle, Btn_Type_EX type)
{
  const int window = windowOf(handle);
  if (window < 0)
    return;
  switch (type) {
  // Only asks for the stop. The cell keeps its state until onCloseVideo is called for the window.
  case Btn_Stop: emit stopVideo(window); break;
  case Btn_Record: startRecording(window, handle); break;
  case Btn_Capture: Tarsk_Client_CaptureByWnd(window, 0, nullptr); break;
  case Btn_Audio: m_gateway->toggleSound(window); break;
  default: break;
  }
}

void CDisplayWidget::startRecording(int window, void* handle)
{
  if (!CUserRights::demand(CUserRights::ManualRecord)) {
    // Without the right no recording starts, so the button must not stay checked.
    m_grid->setWndBtnCheck(handle, Btn_Record, false);
    return;
  }
  Tarsk_RecordSettings settings;
  Tarsk_Client_GetRecordSettings(&settings);
  if (settings.Disks.empty()) {
    const int answer = CMessageBox::question(this, tr("Prompt"), tr("No disk has been set yet, go to set?"),
                                             tr("Yes"), tr("No"));
    if (answer == 0)
      emit gotoFunctionWidget(FuncRecordSettings);
    m_grid->setWndBtnCheck(handle, Btn_Record, false);
  }
  m_gateway->toggleManualRecord(window);
}

void CDisplayWidget::onColorChanged(int brightness, int contrast, int saturation, int hue)
{
  // The signal names no window, so the values go to the active cell; with no active cell they are
  // dropped.
  const int window = windowOf(m_grid->activeWndHandle());
  if (window >= 0)
    m_gateway->setColorInfo(window, brightness, contrast, saturation, hue);
}

void CDisplayWidget::onActiveWnd(int cell)
{
  const int window = m_windowBase + cell;
  // The start values stand for whatever the gateway does not fill in.
  int32_t brightness = kNeutralColour, contrast = kNeutralColour, saturation = kNeutralColour, hue = kNeutralColour;
  m_gateway->getColorInfo(window, &brightness, &contrast, &saturation, &hue);
  m_grid->setColorValues(brightness, contrast, saturation, hue);
  setRecordState(cell, Tarsk_Client_isRecording(window) == 1);
  m_grid->SetActiveWnd(cell);
}

// Each cell remembers whether its sound is wanted; only the active one sounds.
void CDisplayWidget::onSoundWndChanged(void* previous, void* current)
{
  // The old cell's sound is closed before the new one's is opened. The wish itself is not cleared,
  // so a cell sounds again when it becomes active again.
  if (previous && m_grid->isWndAudio(previous) && windowOf(previous) >= 0)
    Tarsk_Client_CloseSound(windowOf(previous));
  if (current && m_grid->isWndAudio(current) && windowOf(current) >= 0)
    Tarsk_Client_OpenSound(windowOf(current));
}

QMenu* CDisplayWidget::createContextMenu(void* handle, QWidget* parent)
{
  auto* menu = new QMenu(parent);
  if (m_displayType == DisplayLive)
    menu->addAction(tr("Close All Video"))->setData(MenuCloseAll);
  CVideoWidget* cell = m_grid->wndWidget(handle);
  // Zoom and audio make sense only with a picture. An idle playback cell therefore gets an empty
  // menu, which onMouseRightClicked does not open.
  if (cell && cell->isPlaying()) {
    QAction* zoom = menu->addAction(tr("Digital Zoom"));
    zoom->setData(MenuDigitalZoom);
    zoom->setCheckable(true);
    zoom->setChecked(cell->isDigitalZoom());
    if (m_windowBase == kPlaybackBase) {
      QAction* audio = menu->addAction(tr("Audio"));
      audio->setData(MenuAudio);
      audio->setCheckable(true);
      audio->setChecked(cell->isAudio());
    }
  }
  connect(menu, &QMenu::triggered, this, &CDisplayWidget::onMenuTriggered);
  return menu;
}

void CDisplayWidget::onMouseRightClicked(void* handle)
{
  QMenu* menu = createContextMenu(handle, this);
  if (!menu->isEmpty())
    menu->exec(QCursor::pos());
  // exec returns after the choice has been handled, so the menu can go. This also frees a menu
  // that was empty and never opened.
  menu->deleteLater();
}

void CDisplayWidget::onMenuTriggered(QAction* action)
{
  if (!action)
    return;
  // Qt has already flipped a checkable action when it reports the trigger, so isChecked is the
  // state the operator wants, not the old one.
  switch (action->data().toInt()) {
  case MenuCloseAll: closeAllVideo(); break;
  case MenuDigitalZoom: toggleDigitalZoom(action->isChecked()); break;
  case MenuAudio: toggleCellAudio(action->isChecked()); break;
  default: break;
  }
}

// The cells clear when the core's close answers arrive.
void CDisplayWidget::closeAllVideo()
{
  for (int cell = 0; cell < m_grid->cellsCreated(); ++cell)
    m_gateway->stopPreviewByWnd(m_windowBase + cell);
}

void CDisplayWidget::toggleDigitalZoom(bool on)
{
  void* handle = m_grid->activeWndHandle();
  const int window = windowOf(handle);
  if (window < 0)
    return;
  if (on) {
    // Only switches the selection mode on. The picture changes later, when slot_SelectRegion gets
    // a finished rectangle.
    m_grid->setWndZoomMode(handle, 2);
    return;
  }
  m_grid->setWndZoomMode(handle, 0);
  m_gateway->displayRegion(window, 0, 0, 0, 0, 0, 0, 0);
  // The corners 0 and -1 make a rectangle of no width or height, which regionOfSelection takes as
  // the whole picture. With the old region left in place, the next selection would nest in a zoom
  // that is no longer shown.
  if (CVideoWidget* cell = m_grid->wndWidget(handle))
    cell->setZoomRegion(0, 0, -1, -1);
}

void CDisplayWidget::toggleCellAudio(bool on)
{
  void* handle = m_grid->activeWndHandle();
  const int window = windowOf(handle);
  if (window < 0)
    return;
  // The wish is kept in the cell as well as sent to the core, since onSoundWndChanged goes by it
  // when the active cell changes.
  m_grid->setWndAudio(handle, on);
  if (on)
    Tarsk_Client_OpenSound(window);
  else
    Tarsk_Client_CloseSound(window);
}

// The rectangle lives on the frame's overlay, which the player's pictures do
// not paint over; the live cell's points count from above its title bar.
void CDisplayWidget::slot_RectanglePoint(void* handle, QPoint start, QPoint end)
{
  // Two null points pass unshifted, because a shift would turn them into 0, -20 and they would no
  // longer be null. Other points move up by the title bar: 50, 120 becomes 50, 100.
  if (isLive() && !(start.isNull() && end.isNull())) {
    start.ry() -= kLiveTitleHeight;
    end.ry() -= kLiveTitleHeight;
  }
  m_grid->setWndZoomRectangle(handle, start, end);
}

void CDisplayWidget::slot_SelectRegion(void* handle, QPoint start, QPoint end, int width, int height)
{
  CVideoWidget* cell = m_grid->wndWidget(handle);
  const int window = windowOf(handle);
  if (!cell || window < 0)
    return;
  // The points go in as they came: regionOfSelection takes the title bar off itself, and doing it
  // here too would shift the region by another 20 pixels.
  const std::optional<DigitalZoom::Region> region = DigitalZoom::regionOfSelection(
      cell->subWidget()->rect(), isLive(), start, end, cell->subWidget()->zoomRegion());
  if (!region)
    return;
  // The cell remembers the region only when the call succeeds, so that the next selection nests in
  // what is really on the screen.
  if (m_gateway->displayRegion(window, region->left, region->top, region->right, region->bottom, width, height, 1) >=
      0)
    cell->setZoomRegion(region->left, region->top, region->right, region->bottom);
}

void CDisplayWidget::slot_PtzClicked()
{
  if (CUserRights::demand(CUserRights::ShowPtzPanel))
    emit showPtzWidget(true);
}

void CDisplayWidget::OnChangeFishMode(void* handle, int mode)
{
  const int window = windowOf(handle);
  if (window >= 0)
    emit changeFishMode(window, mode);
}

void CDisplayWidget::onRealResolution(int window, int width, int height)
{
  const int cell = window - m_windowBase;
  // Drops sizes meant for another area: with base 256, window 3 gives cell -253.
  if (cell >= 0 && cell < CVideoWnd::kMaxWindows)
    m_grid->onRealResolutionChanged(cell, width, height);
}

void CDisplayWidget::showFullScreen(bool full)
{
  if (full) {
    // Without a parent the grid becomes a top-level window. setParent hides a widget, so it has to
    // be shown again in both branches.
    m_grid->setParent(nullptr, Qt::Window);
    m_grid->showFullScreen();
    m_grid->raise();
    // The grid needs the keyboard focus of the desktop, or Escape would not reach eventFilter.
    m_grid->activateWindow();
    FancyMessageBox::showMessage(tr("Press the key 'ESC' to exit the full screen"));
  } else {
    m_grid->setParent(this, Qt::Widget);
    // Leaving for full screen took the grid out of the layout, so it must be added again to fill
    // the area.
    layout()->addWidget(m_grid);
    m_grid->showNormal();
    m_grid->show();
  }
  registerMovedFrames();
}

// A frame moved to another window may have a new native handle; the core
// moves a playing window's picture to the handle registered again.
void CDisplayWidget::registerMovedFrames()
{
  for (int cell = 0; cell < m_registered && cell < m_registeredHandles.size(); ++cell) {
    CVideoWidget* widget = m_grid->wndWidget(m_grid->wndHandle(cell));
    if (!widget)
      continue;
    const quintptr handle = quintptr(widget->subWidget()->videoFrame()->winId());
    // An unchanged handle is skipped, so the core hears only of frames whose window was really
    // replaced.
    if (handle == m_registeredHandles[cell])
      continue;
    Tarsk_Client_CreatePlayWindow(m_windowBase + cell, handle, m_displayType == DisplayPlayback ? 1 : 0);
    m_registeredHandles[cell] = handle;
  }
}

void CDisplayWidget::adoptNativeFrames()
{
  for (CVideoWidget* cell : m_grid->allWnds()) {
    QWidget* frame = cell->subWidget()->videoFrame();
    QWindow* window = frame->windowHandle();
    QWidget* nativeParent = frame->nativeParentWidget();
    // A frame without a native window has nothing to move.
    if (!window || !nativeParent)
      continue;
    // The parent may have no QWindow yet; winId creates it, so that the frame is not put under a
    // null parent below.
    if (!nativeParent->windowHandle())
      nativeParent->winId();
    if (window->parent() != nativeParent->windowHandle())
      window->setParent(nativeParent->windowHandle());
  }
  // Comes after the moves, so that the handles compared are the final ones.
  registerMovedFrames();
}

void CDisplayWidget::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  adoptNativeFrames();
}

bool CDisplayWidget::eventFilter(QObject* watched, QEvent* event)
{
  // isWindow is true only while the grid stands alone in full screen; inside the page Escape
  // passes through untouched.
  if (watched == m_grid && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && m_grid->isWindow()) {
    showFullScreen(false);
    emit setWndModeNum();
  }
  return QWidget::eventFilter(watched, event);
}
