/*
 * Runs one live-view page: a block of video windows, a tool bar and the device tree beside them.
 * Requests from the tree, the tool bar and the display arrive as signals and end in calls to the
 * gateway or the core client, whose answers come back as gateway signals. Cells are counted within
 * the page, while the gateway and the core use window numbers, so m_firstWindow is added or
 * subtracted at that border. m_currentWindow is the target of new previews and PTZ commands and
 * follows the active cell. The tour is shared between pages, and the gateway remembers which page
 * owns it.
 */
#include "RealPlayWidget.h"

#include "AddViewProjectDlg.h"
#include "DisplayWidget.h"
#include "PtzUiCommand.h"
#include "StreamChoice.h"
#include "SystemState.h"
#include "VToolBtnPanel.h"
#include "gateway/AppSettings.h"
#include "gateway/ChannelKey.h"
#include "gateway/GlobalData.h"
#include "gateway/GlobalLogic.h"
#include "gateway/UserRights.h"
#include "widgets/DeviceTreeTypes.h"
#include "widgets/DeviceTreeWidget.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/MessageBox.h"
#include "widgets/Skin.h"

#include "TarskClient.h"
#include "TarskRecords.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>
#include <vector>

namespace {
const int kTreeWidth = 200;
const int kToggleWidth = 9;
const int kToggleIconHeight = 192;
const int kToolBarHeight = 50;
const int kSplits[] = {1, 4, 6, 8, 9, 16, 25, 36, 64};
}  // namespace

// The child widgets are created in the initialiser list because buildLayout() places them and
// connectParts() wires them. The gateway is connected last, when the display is ready to take its
// answers.
CRealPlayWidget::CRealPlayWidget(QWidget* parent, int firstWindow)
    : CDropWidget(parent),
      m_gateway(CGlobalLogic::instance()),
      m_firstWindow(firstWindow),
      m_currentWindow(firstWindow),
      m_display(new CDisplayWidget(this, DisplayLive, firstWindow, kDefaultWindowMode)),
      m_tree(new CDeviceTreeWidget(this, 0)),
      m_toolBar(new CVToolBtnPanel(kSplits, int(std::size(kSplits)), this)),
      m_systemState(new CSystemState(this))
{
  buildLayout();
  m_display->setWindowMode(kDefaultWindowMode);
  connectParts();
  connectGateway();
}

// Puts the video with its bar on the left and the toggle button with the tree on the right. Only
// the display has a stretch factor in its column, so it takes the spare height.
void CRealPlayWidget::buildLayout()
{
  auto* mainLayout = new QHBoxLayout(this);
  mainLayout->setSpacing(0);
  mainLayout->setContentsMargins(3, 3, 5, 0);

  auto* videoColumn = new QVBoxLayout;
  videoColumn->setContentsMargins(0, 0, 0, 0);
  videoColumn->setSpacing(0);
  m_display->setStyleSheet(QStringLiteral("#CVideoWnd{background-color:rgb(92,101,118);}"));
  m_display->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  videoColumn->addWidget(m_display, 1);
  auto* barLayout = new QGridLayout;
  m_toolBar->setObjectName(QStringLiteral("VToolBtnPanel"));
  m_toolBar->setMaximumHeight(kToolBarHeight);
  m_toolBar->setSizePolicy(QSizePolicy::Expanding, m_toolBar->sizePolicy().verticalPolicy());
  barLayout->addWidget(m_systemState, 0, 0, 3, 3);
  barLayout->addWidget(m_toolBar, 1, 4, 1, 8);
  videoColumn->addLayout(barLayout);
  mainLayout->addLayout(videoColumn);

  auto* treeColumn = new QHBoxLayout;
  treeColumn->setContentsMargins(0, 0, 0, 0);
  treeColumn->setSpacing(0);
  m_toggleButton = new QToolButton(this);
  m_toggleButton->setObjectName(QStringLiteral("ToggleButton"));
  // Being checkable, the button flips its own state on each click, and the icon below picks its
  // arrow from that state: left for off, right for on.
  m_toggleButton->setCheckable(true);
  m_toggleButton->setToolTip(tr("Toggle"));
  m_toggleButton->setAccessibleName(tr("Toggle"));
  m_toggleButton->setFixedWidth(kToggleWidth);
  m_toggleButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  QIcon arrows;
  arrows.addFile(skinPath() + QStringLiteral("/icons/PanelLeftArrow.png"), QSize(), QIcon::Normal, QIcon::Off);
  arrows.addFile(skinPath() + QStringLiteral("/icons/PanelRightArrow.png"), QSize(), QIcon::Normal, QIcon::On);
  m_toggleButton->setIcon(arrows);
  // The icon is as wide as the button and much taller than usual, so the arrow image fills the
  // narrow strip.
  m_toggleButton->setIconSize(QSize(kToggleWidth, kToggleIconHeight));
  treeColumn->addWidget(m_toggleButton);
  m_tree->setMinimumSize(kTreeWidth, kTreeWidth);
  // With the minimum width above this fixes the tree at 200 pixels, so hiding it gives that width
  // to the video.
  m_tree->setMaximumWidth(kTreeWidth);
  treeColumn->addWidget(m_tree);
  mainLayout->addLayout(treeColumn);
}

// Several connections join a signal to a signal. A split chosen on the tool bar goes through
// emitChangeWindowMode to the display; onPlayView() and a running tour emit the same signal, so
// the three sources share one path.
void CRealPlayWidget::connectParts()
{
  connect(m_toolBar, &CVToolBtnPanel::changeWindowMode, this, &CRealPlayWidget::emitChangeWindowMode);
  connect(this, &CRealPlayWidget::emitUpdateTourStatus, m_toolBar, &CVToolBtnPanel::updateTourStatus);
  connect(m_toolBar, &CVToolBtnPanel::triggerFunction, this, &CRealPlayWidget::onTriggerFunction);
  connect(this, &CRealPlayWidget::emitChangeWindowMode, m_display, &CDisplayWidget::changeWindowMode);
  connect(this, &CRealPlayWidget::emitMaximizeWindow, m_display, &CDisplayWidget::showFullScreen);
  connect(m_display, &CDisplayWidget::activeWnd, this, &CRealPlayWidget::onActiveWnd);
  connect(m_display, &CDisplayWidget::stopVideo, this, &CRealPlayWidget::onStopVideo);
  connect(m_display, &CDisplayWidget::ptzControl, this, &CRealPlayWidget::onPTZControl);
  connect(m_display, &CDisplayWidget::cruiseControl, this, &CRealPlayWidget::onCruiseControl);
  connect(m_display, &CDisplayWidget::gotoFunctionWidget, this, &CRealPlayWidget::emitGotoFunctionWidget);
  connect(m_display, &CDisplayWidget::changeFishMode, this, &CRealPlayWidget::onChangeFishMode);
  connect(m_toggleButton, &QToolButton::clicked, this, &CRealPlayWidget::onToggleDeviceTree);

  connect(m_tree, &CDeviceTreeWidget::realPlay, this, &CRealPlayWidget::onRealPlay);
  connect(m_tree, &CDeviceTreeWidget::stopRealPlay, this, &CRealPlayWidget::onStopRealPlay);
  connect(m_tree, &CDeviceTreeWidget::playDevice, this, &CRealPlayWidget::onPlayDevice);
  connect(m_tree, &CDeviceTreeWidget::stopDevice, this, &CRealPlayWidget::onStopDevice);
  connect(m_tree, &CDeviceTreeWidget::rebootDevice, this, &CRealPlayWidget::onRebootDevice);
  connect(m_tree, &CDeviceTreeWidget::synDeviceTime, this, &CRealPlayWidget::onSynDeviceTime);
  connect(m_tree, &CDeviceTreeWidget::syncDeviceTimeByGroup, this, &CRealPlayWidget::onSyncDeviceTimeByGroup);
  connect(m_tree, &CDeviceTreeWidget::talk, this, &CRealPlayWidget::onTalk);
  connect(m_tree, &CDeviceTreeWidget::removeGroup, this, &CRealPlayWidget::onRemoveGroup);
  connect(m_tree, &CDeviceTreeWidget::doubleClickedView, this, &CRealPlayWidget::onPlayView);
  connect(this, &CRealPlayWidget::emitSelectDeviceChannel, m_tree, &CDeviceTreeWidget::onSelectDeviceChannel);
}

// The gateway's answers reach every monitor page; each display area picks
// out the windows of its own block.
void CRealPlayWidget::connectGateway()
{
  connect(m_gateway, &CGlobalLogic::showVideoRsp, m_display, &CDisplayWidget::onOpenVideo);
  connect(m_gateway, &CGlobalLogic::closeVideoRsp, m_display, &CDisplayWidget::onCloseVideo);
  connect(m_gateway, &CGlobalLogic::resolutionChanged, m_display, &CDisplayWidget::changeRealResolution);
  connect(m_gateway, &CGlobalLogic::updateRecordStatus, this, &CRealPlayWidget::onUpdateRecordStatus);
}

// A page moves between main windows with its tab.
bool CRealPlayWidget::event(QEvent* event)
{
  // The base class handles the event first and its answer is returned unchanged; the display is
  // told only after the page has its new parent.
  const bool handled = CDropWidget::event(event);
  if (event->type() == QEvent::ParentChange)
    m_display->adoptNativeFrames();
  return handled;
}

int CRealPlayWidget::getWindowMode() const
{
  return m_display->getWindowMode();
}

void CRealPlayWidget::setWindowMode(int windowCount)
{
  m_display->setWindowMode(windowCount);
}

// Turns the cell into a window number: with a first window of 64, cell 3 makes 67 current. A
// negative cell counts as the first one.
void CRealPlayWidget::onActiveWnd(int cell)
{
  m_currentWindow = m_firstWindow + qMax(0, cell);
  const int key = m_display->cellKey(cell);
  // Selects the device and channel of the active cell in the tree; without a positive key the tree
  // keeps its selection.
  if (key > 0)
    emit emitSelectDeviceChannel(CChannelKey::deviceOf(key), CChannelKey::channelOf(key));
}

// The stopped window also becomes the current one, so the next preview started from the tree goes
// there. A number below the page's block is raised to the first window.
void CRealPlayWidget::onStopVideo(int window)
{
  m_currentWindow = qMax(window, m_firstWindow);
  m_gateway->stopPreviewByWnd(m_currentWindow);
}

// Collects what StreamChoice::choose() needs: the stream asked for, whether a menu asked, the
// user's automatic setting, the split, and whether the target is the page's first window. It
// changes nothing itself.
int CRealPlayWidget::chooseStream(int stream, int source) const
{
  StreamChoice::Request request;
  request.stream = stream;
  request.fromMenu = source == TriggeredByMenu;
  // The settings file is read only when it can decide.
  if (!request.fromMenu)
    request.autoStream =
        userSettingValue(CUserRights::loggedInUserName(), QStringLiteral("Monitor/AutoStream"), false).toBool();
  request.shownWindows = getWindowMode();
  request.inFirstWindow = m_currentWindow == m_firstWindow;
  return StreamChoice::choose(request);
}

void CRealPlayWidget::onRealPlay(long device, int channel, int stream, int source)
{
  // Chosen before anything is stopped or started, while m_currentWindow is still the window the
  // preview will use.
  const int chosen = chooseStream(stream, source);
  // Ends an existing preview by device and channel, not by window, before the channel is started
  // in the current window.
  m_gateway->stopPreview(int(device), channel);
  // Only a positive result moves the active cell on, so after a failed start the next attempt goes
  // to the same window.
  if (m_gateway->startPreview(int(device), channel, m_currentWindow, chosen) > 0)
    m_display->activeNext();
}

void CRealPlayWidget::onStopRealPlay(long device, int channel)
{
  m_gateway->stopPreview(int(device), channel);
}

// Stops the device's running previews first, then hands over the current window, the page's first
// window and the split, so that the gateway can place the channels within this page.
void CRealPlayWidget::onPlayDevice(long device, int stream)
{
  m_gateway->stopDevice(int(device));
  m_gateway->playDevice(int(device), m_currentWindow, m_firstWindow, stream, getWindowMode());
}

void CRealPlayWidget::onStopDevice(long device)
{
  m_gateway->stopDevice(int(device));
}

// Passes three gates before the core is called: the user's right, a successful read of the device
// record, and the answer to the question.
void CRealPlayWidget::onRebootDevice(long device)
{
  if (!CUserRights::demand(CUserRights::RebootDevice))
    return;
  Tarsk_DeviceInfo info{};
  if (m_gateway->getDeviceInfo(int(device), &info) != 1)
    return;
  // The name is a fixed-size field that may fill its array without a closing zero, so the length
  // is bounded by the array size before decoding from the local 8-bit code.
  const QString name = QString::fromLocal8Bit(info.Name, int(qstrnlen(info.Name, sizeof info.Name)));
  const QString text = tr("Are you sure to restart device:") + name + QStringLiteral(" ?");
  // The answer 0 stands for the first button, Yes; with another result the device is left running.
  if (CMessageBox::question(this, tr("Prompt"), text, tr("Yes"), tr("No")) != 0)
    return;
  const int result = Tarsk_Client_RebootDevice(int(device));
  if (result < 0)
    FancyMessageBox::showMessage(CGlobalLogic::errorString(result));
}

// Checks the right first, then sends one request; only a negative result is shown to the user.
void CRealPlayWidget::onSynDeviceTime(long device)
{
  if (!CUserRights::demand(CUserRights::SyncDeviceTime))
    return;
  const int result = Tarsk_Client_SycDeviceTime(int(device));
  if (result < 0)
    FancyMessageBox::showMessage(CGlobalLogic::errorString(result));
}

// Only the group's own devices: the core's device walk would visit them all.
void CRealPlayWidget::onSyncDeviceTimeByGroup(long group)
{
  if (!CUserRights::demand(CUserRights::SyncGroupTime))
    return;
  std::vector<Tarsk_DeviceInfo> devices(CGlobalLogic::kDeviceSlots);
  // Goes in as the room in the array and is read afterwards as the number of entries filled.
  int32_t count = CGlobalLogic::kDeviceSlots;
  const int listed = Tarsk_Client_GetLocalDeviceList(int32_t(group), devices.data(), &count);
  if (listed <= 0)
    return;
  // The count is clamped to the array size, so a larger or negative count cannot take the loop
  // outside the vector.
  for (int i = 0; i < qBound(0, int(count), CGlobalLogic::kDeviceSlots); ++i)
    Tarsk_Client_SycDeviceTime(devices[size_t(i)].ID);
}

// One device talks at a time, and the menu entry works as a switch: asking for the device that is
// already talking ends the talk, and asking for another one stops the first and starts the new.
void CRealPlayWidget::onTalk(long device)
{
  CGlobalData* data = CGlobalData::instance();
  const long talking = data->talkDevice();
  if (DeviceState* previous = data->deviceState(talking)) {
    Tarsk_Client_StopTalk(int32_t(talking));
    previous->talking = 0;
    if (talking == device) {
      data->setTalkDevice(-1);
      return;
    }
  }
  DeviceState* asked = data->deviceState(device);
  if (!asked)
    return;
  Tarsk_Client_StartTalk(int32_t(device));
  asked->talking = 1;
  data->setTalkDevice(device);
}

// Removing a group removes its devices too: it asks first.
void CRealPlayWidget::onRemoveGroup(long group)
{
  if (!CUserRights::demand(CUserRights::RemoveGroup))
    return;
  if (CMessageBox::question(this, tr("Prompt"), tr("Delete the group and all its devices?"), tr("Yes"), tr("No")) !=
      0)
    return;
  // Reached only with the right to remove groups and a Yes to the question.
  m_gateway->removeGroup(int(group));
}

// Dispatches the tool bar's buttons; a function without a case here is ignored.
void CRealPlayWidget::onTriggerFunction(int function)
{
  switch (function) {
  case CVToolBtnPanel::FuncMaximize: emit emitMaximizeWindow(true); break;
  case CVToolBtnPanel::FuncSaveView: saveView(); break;
  case CVToolBtnPanel::FuncTour: toggleTour(); break;
  default: break;
  }
}

void CRealPlayWidget::saveView()
{
  CAddViewProjectDlg dialog(this);
  // Connected before exec(), which returns only when the dialog has closed. The connection ends
  // with the dialog, which lives on the stack.
  connect(&dialog, &CAddViewProjectDlg::viewSaved, this, &CRealPlayWidget::onViewSaved);
  dialog.exec();
}

// A positive result means the view was stored. Two failures have a text of their own: no window of
// the page is playing, or the name is already taken.
void CRealPlayWidget::onViewSaved(const QString& name)
{
  // The gateway hands the name to the core in the local 8-bit code, cut to the record.
  const int result = m_gateway->createViewProject(name, m_firstWindow, getWindowMode());
  if (result > 0)
    FancyMessageBox::showMessage(tr("View is added success"));
  else if (result == TARSK_CLIENT_ERROR_WINDOW_IDLE)
    FancyMessageBox::showMessage(tr("Edd view error,no video"));
  else if (result == TARSK_CLIENT_ERROR_VIEW_NAMEHASEXIST)
    FancyMessageBox::showMessage(tr("Edd view error,name is exist"));
}

// Replaces what the page shows by a saved view. The order matters: read the record, empty the
// page's windows, set the split, then start the saved channels.
void CRealPlayWidget::onPlayView(int view)
{
  Tarsk_ProjectInfo project{};
  // Read before anything is stopped, so a view that cannot be read leaves the current pictures
  // playing.
  if (m_gateway->getViewProject(view, &project) < 1) {
    FancyMessageBox::showMessage(tr("Read view info error"));
    return;
  }
  // Covers the page's whole block rather than just the cells of the present split, so nothing
  // keeps playing in a cell that the new split hides.
  for (int window = m_firstWindow; window < m_firstWindow + kWindowsPerPage; ++window)
    m_gateway->stopPreviewByWnd(window);
  emit emitChangeWindowMode(project.View.WindowMode);
  for (int i = 0; i < TARSK_PROJECT_WINDOWS; ++i) {
    const Tarsk_ProjectWindow& entry = project.View.Windows[i];
    // Unused places in the record are skipped, and their index is not reused, so gaps in the saved
    // view stay gaps.
    if (entry.Valid != 1)
      continue;
    m_gateway->stopPreview(entry.DeviceId, entry.Channel);
    // The place in the record is relative to the page: entry 5 on a page starting at 64 plays in
    // window 69, whichever page saved it.
    m_gateway->startPreview(entry.DeviceId, entry.Channel, m_firstWindow + i, entry.Stream);
  }
}

// Sends to the current window, so the active cell decides which camera moves. With speed 7 stored,
// pressing ZoomAdd (value 0) sends command 9, speed 7, parameter 1; going to preset 12 sends
// command 19, parameter 12.
void CRealPlayWidget::onPTZControl(int code, int value)
{
  // The speed is only remembered here and goes out with the next command, because the core has no
  // command for it.
  if (code == PtzUiCommand::Speed) {
    m_ptzSpeed = value;
    return;
  }
  const int command = PtzUiCommand::coreCommand(code);
  // Codes without a core command, such as the unused 22 and 23, end here.
  if (command < 0)
    return;
  Tarsk_Client_SendPTZCommand(m_currentWindow, command, m_ptzSpeed, PtzUiCommand::coreParameter(code, value));
}

// Folds the three numbers into one value so that cruise edits can share onPTZControl(). Adding
// preset 3 to cruise 1 with a stay of 5 arrives as code 19, value 328449, and leaves as core
// command 26.
void CRealPlayWidget::onCruiseControl(int code, int cruise, int preset, int stayTime)
{
  onPTZControl(code, PtzUiCommand::packCruise(cruise, preset, stayTime));
}

// The signal reaches each page, so the window is first made relative to this one: on a page
// starting at 64, window 70 is cell 6. Windows of other pages fall outside the range and are
// ignored.
void CRealPlayWidget::onUpdateRecordStatus(long, int, int window, bool recording)
{
  const int cell = window - m_firstWindow;
  if (cell >= 0 && cell < kWindowsPerPage)
    m_display->setRecordState(cell, recording);
}

void CRealPlayWidget::onChangeFishMode(int window, int mode)
{
  m_gateway->setFishEyeMode(window, mode);
}

void CRealPlayWidget::onToggleDeviceTree()
{
  // isHidden() tells whether the tree itself was hidden, unlike isVisible(), which is also false
  // while the page around it is not shown.
  m_tree->setVisible(m_tree->isHidden());
}

// Asks the core for the state instead of keeping a flag, because another page may have started or
// stopped the tour.
void CRealPlayWidget::toggleTour()
{
  if (Tarsk_Client_IsTouring() == 1)
    stopTour();
  else if (Tarsk_Client_GetTourProjectsCount() == 0) {
    FancyMessageBox::showMessage(tr("No tour projects"));
    // Puts the tour button back to off, since no tour was started.
    emit emitUpdateTourStatus(false);
  } else
    startTour();
}

void CRealPlayWidget::stopTour()
{
  const int result = Tarsk_Client_StopTour();
  const bool stillRunning = result <= 0;
  // Any page may stop the tour, also one that another page started; that
  // page's button follows too.
  if (auto* owner = qobject_cast<CRealPlayWidget*>(m_gateway->tourOwner())) {
    disconnect(m_gateway, &CGlobalLogic::tourChangeWindowMode, owner, &CRealPlayWidget::emitChangeWindowMode);
    if (owner != this)
      emit owner->emitUpdateTourStatus(stillRunning);
  }
  m_gateway->setTourOwner(nullptr);
  // A stop the core refused leaves the tour running.
  emit emitUpdateTourStatus(stillRunning);
}

void CRealPlayWidget::startTour()
{
  // The tour is placed from this page's first window on.
  const int result = Tarsk_Client_StartTour(m_firstWindow);
  becomeTourOwner();
  emit emitUpdateTourStatus(result > 0);
}

// Moves the tour's split changes to this page. The former owner is disconnected first; otherwise
// both pages would change their split at each step of the tour.
void CRealPlayWidget::becomeTourOwner()
{
  if (auto* previous = qobject_cast<CRealPlayWidget*>(m_gateway->tourOwner()))
    disconnect(m_gateway, &CGlobalLogic::tourChangeWindowMode, previous, &CRealPlayWidget::emitChangeWindowMode);
  m_gateway->setTourOwner(this);
  // The unique connection keeps a repeated start on the same page from delivering each change
  // twice.
  connect(m_gateway, &CGlobalLogic::tourChangeWindowMode, this, &CRealPlayWidget::emitChangeWindowMode,
          Qt::UniqueConnection);
}
