/*
 * Builds the configuration hub and binds its pages to one device and channel. The constructor lays
 * out the tree and stack, makes the pages and buttons, and connects last, since the connects need
 * the pages. A tree click reaches onBindDeviceChannel, which stores the pair, tells the panel,
 * makes the shown page ask again and then emits deviceChanged. A panel button sends a function id,
 * which m_functionPages turns into the page to show. Rate and picture answers are compared with
 * the bound pair before a signal hands them to the pages.
 */
#include "DeviceConfigWidget.h"

#include "TarskClient.h"
#include "alarm/AlarmInputConfig.h"
#include "alarm/AlarmOutputConfig.h"
#include "alarm/ExceptionHandling.h"
#include "alarm/VideoDetectConfig.h"
#include "channels/ChannelManagerConfig.h"
#include "encode/EncodeConfig.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageBase.h"
#include "framework/DeviceConfigPanel.h"
#include "framework/RestartQuestion.h"
#include "gateway/GlobalLogic.h"
#include "general/CameraParamConfig.h"
#include "general/OutputModeConfig.h"
#include "general/PTZConfig.h"
#include "general/SystemConfig.h"
#include "general/SystemVersion.h"
#include "general/UartConfig.h"
#include "network/NetworkConfig.h"
#include "storage/DiskConfig.h"
#include "storage/RecordConfig.h"
#include "storage/SnapConfig.h"
#include "tools/ToolManagerConfig.h"
#include "widgets/DeviceTree.h"
#include "widgets/DeviceTreeView.h"
#include "widgets/DeviceTreeWidget.h"
#include "widgets/ModelManager.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QStackedLayout>
#include <QStandardItem>

namespace device_config_widget {

constexpr int kTreeWidth = 200;

}  // namespace device_config_widget

CDeviceConfigWidget::CDeviceConfigWidget(QWidget* parent)
    : CDropWidget(parent),
      m_tree(new CDeviceTreeWidget(this, TreeUsageDeviceConfig)),
      m_stack(new QStackedLayout),
      m_panel(new CDeviceConfigPanel(this)),
      m_restart(new CRestartQuestion(this))
{
  setObjectName(QStringLiteral("CDeviceConfigWidget"));
  // The layout comes first: addPage puts its pages into m_stack, and the panel has to be in there
  // before them to be the widget shown at the start.
  buildLayout();
  buildPages();
  addFunctionButtons();
  connectPages();
  connectGateway();
}

CDeviceConfigWidget::~CDeviceConfigWidget()
{
  // The pages go while the hub is whole: a page that goes may make the stack
  // show another, whose request then finds a hub that ignores it.
  m_closing = true;
  // Left to QWidget's destructor, the pages would be deleted as children only after this class's
  // own members, m_loads among them, were gone. The list is a copy of the map's values, and the
  // map keeps its now dangling pointers, so nothing may look a page up from here on.
  const QList<QWidget*> pages = m_functionPages.values();
  for (QWidget* page : pages)
    delete page;
  // The map does not hold this page, so the loop above has not deleted it.
  delete m_uart;
  delete m_panel;
}

void CDeviceConfigWidget::buildLayout()
{
  using namespace device_config_widget;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  // With the maximum below, this fixes the width at 200 and leaves only the height to grow, from
  // 200 upwards.
  m_tree->setMinimumSize(kTreeWidth, kTreeWidth);
  m_tree->setMaximumWidth(kTreeWidth);
  m_tree->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  row->addWidget(m_tree);
  // The stack was made without a parent; adding it to the row hands it to the hub's layout, and
  // the widgets put into it become children of the hub.
  row->addLayout(m_stack);
  m_panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // The first widget added to an empty QStackedLayout becomes its current one, so the hub opens on
  // the panel.
  m_stack->addWidget(m_panel);
}

// Enters the page in the map, which finds it by id, and in the stack, which shows it. Each id may
// be added once: a second insert would replace the map's entry, leaving the first page in the
// stack with no id to open it and out of the destructor's loop.
void CDeviceConfigWidget::addPage(int functionId, QWidget* page)
{
  m_functionPages.insert(functionId, page);
  m_stack->addWidget(page);
}

// Each page gets the hub as its parent. updatePagesSaveState relies on that, since it finds the
// pages by searching the hub's children. A new page needs its addPage here, a row in
// addFunctionButtons and its return signal in connectPages.
void CDeviceConfigWidget::buildPages()
{
  m_network = new CNetworkConfig(this);
  addPage(ConfigFuncNetwork, m_network);
  m_encode = new CEncodeConfig(this);
  addPage(ConfigFuncEncode, m_encode);
  m_overlay = new COutputModeConfig(this);
  addPage(ConfigFuncOverlay, m_overlay);
  connect(m_overlay, &COutputModeConfig::capture, this, &CDeviceConfigWidget::onCatchPicture);
  // Both save signals of this page end in the same slot, so maySave checks either one before
  // anything is sent.
  connect(m_overlay, &COutputModeConfig::saveBuf, this, &CDeviceConfigWidget::onSaveDeviceConfig);
  connect(m_overlay, &COutputModeConfig::saveConfig, this, &CDeviceConfigWidget::onSaveDeviceConfig);
  connect(this, &CDeviceConfigWidget::updateCapturePic, m_overlay, &COutputModeConfig::onUpdateCapturePic);
  connect(this, &CDeviceConfigWidget::deviceChanged, m_overlay, &COutputModeConfig::onDeviceChanged);
  m_cameraParam = new CCameraParamConfig(this);
  addPage(ConfigFuncCameraParam, m_cameraParam);
  m_ptz = new CPTZConfig(this);
  addPage(ConfigFuncPtz, m_ptz);
  m_version = new CSystemVersion(this);
  addPage(ConfigFuncVersion, m_version);
  // Made and kept, but in no stack: no button opens it.
  m_uart = new cuartconfig(this);
  // A child in no layout would otherwise appear together with the hub, lying over its other
  // widgets.
  m_uart->hide();
  m_system = new CSystemConfig(this);
  addPage(ConfigFuncSystem, m_system);
  m_exception = new CExceptionHandling(this);
  addPage(ConfigFuncException, m_exception);
  m_videoDetect = new CVideoDetectConfig(this);
  addPage(ConfigFuncVideoDetect, m_videoDetect);
  m_alarmInput = new CAlarmInputConfig(this);
  addPage(ConfigFuncAlarmInput, m_alarmInput);
  m_alarmOutput = new CAlarmOutputConfig(this);
  addPage(ConfigFuncAlarmOutput, m_alarmOutput);
  m_disk = new CDiskConfig(this);
  addPage(ConfigFuncDisk, m_disk);
  m_record = new CRecordConfig(this);
  addPage(ConfigFuncRecord, m_record);
  m_snap = new CSnapConfig(this);
  addPage(ConfigFuncSnap, m_snap);
  m_tool = new CToolManagerConfig(this);
  addPage(ConfigFuncTool, m_tool);
  m_channelManager = new CChannelManagerConfig(this);
  addPage(ConfigFuncChannelManager, m_channelManager);
}

void CDeviceConfigWidget::addFunctionButtons()
{
  // One row per button. The texts are kept untranslated, and the id has to be one that addPage was
  // given, or a click on the button changes nothing.
  struct Button {
    int group;
    const char* text;
    const char* description;
    const char* icon;
    int id;
  };
  // QT_TR_NOOP only marks the strings for the translation files. The table is static and filled
  // once, so the lookup is left to tr() in the loop below, which runs for each hub that is made.
  static const Button kButtons[] = {
      {ConfigGroupGeneral, QT_TR_NOOP("System Config"), QT_TR_NOOP("System Config"), "/buttons/SystemConfig.png",
       ConfigFuncSystem},
      {ConfigGroupGeneral, QT_TR_NOOP("Network"), QT_TR_NOOP("Network"), "/buttons/Network.png", ConfigFuncNetwork},
      {ConfigGroupGeneral, QT_TR_NOOP("Encode Config"), QT_TR_NOOP("Encode Config"), "/buttons/EncodeConfig.png",
       ConfigFuncEncode},
      {ConfigGroupGeneral, QT_TR_NOOP("Camera Param"), QT_TR_NOOP("Camera Param"), "/buttons/CameraParam.png",
       ConfigFuncCameraParam},
      {ConfigGroupGeneral, QT_TR_NOOP("Overlay"), QT_TR_NOOP("Overlay"), "/buttons/OutputMode.png",
       ConfigFuncOverlay},
      {ConfigGroupGeneral, QT_TR_NOOP("PTZ Config"), QT_TR_NOOP("PTZ Config"), "/buttons/PTZConfig.png",
       ConfigFuncPtz},
      {ConfigGroupGeneral, QT_TR_NOOP("Channel Manager"), QT_TR_NOOP("Channel Manager"),
       "/buttons/ChannelManager.png", ConfigFuncChannelManager},
      {ConfigGroupGeneral, QT_TR_NOOP("Tool Manager"), QT_TR_NOOP("Tool Manager"), "/buttons/ToolManager.png",
       ConfigFuncTool},
      {ConfigGroupGeneral, QT_TR_NOOP("Version Info"), QT_TR_NOOP("Version Info"), "/buttons/VersionInfo.png",
       ConfigFuncVersion},
      {ConfigGroupAlarm, QT_TR_NOOP("Abnormality"), QT_TR_NOOP("Exception Handling"),
       "/buttons/ExceptionHandling.png", ConfigFuncException},
      {ConfigGroupAlarm, QT_TR_NOOP("Video Detect"), QT_TR_NOOP("Video Detect"), "/buttons/VideoDetect.png",
       ConfigFuncVideoDetect},
      {ConfigGroupAlarm, QT_TR_NOOP("Alarm Input"), QT_TR_NOOP("Alarm Input"), "/buttons/AlarmInOut.png",
       ConfigFuncAlarmInput},
      {ConfigGroupAlarm, QT_TR_NOOP("Alarm Output"), QT_TR_NOOP("Alarm Output"), "/buttons/AlarmInOut.png",
       ConfigFuncAlarmOutput},
      {ConfigGroupStorage, QT_TR_NOOP("Disk Manager"), QT_TR_NOOP("Disk Manager"), "/buttons/DiskManager.png",
       ConfigFuncDisk},
      {ConfigGroupStorage, QT_TR_NOOP("Record Config"), QT_TR_NOOP("Record Config"), "/buttons/RecordSettings.png",
       ConfigFuncRecord},
      {ConfigGroupStorage, QT_TR_NOOP("Snap Config"), QT_TR_NOOP("Snap Config"), "/buttons/Pictures.png",
       ConfigFuncSnap},
  };
  for (const Button& button : kButtons)
    m_panel->addFunctionButton(button.group, tr(button.text), tr(button.description), QLatin1String(button.icon),
                               button.id);
}

void CDeviceConfigWidget::connectPages()
{
  // The hub decides the pair (an unreadable device binds none) and hands it
  // to the panel itself.
  connect(m_tree, &CDeviceTreeWidget::channelClicked, this, &CDeviceConfigWidget::onBindDeviceChannel);
  // The hub listens to its own signal, so a rebind can be asked for by emitting it, as
  // onUpdateDeviceDisconnectStatus does, and takes the same path as a click in the tree.
  connect(this, &CDeviceConfigWidget::bindDeviceChannel, this, &CDeviceConfigWidget::onBindDeviceChannel);
  connect(m_panel, &CDeviceConfigPanel::functionSelected, this, &CDeviceConfigWidget::onFunctionSelected);
  // Upgrade progress goes from the gateway straight to the panel; the hub does not compare it with
  // the bound pair.
  connect(CGlobalLogic::instance(), &CGlobalLogic::updateDeviceUpgradeProgress, m_panel,
          &CDeviceConfigPanel::onUpdateDeviceUpgradeProgress);

  connect(m_overlay, &COutputModeConfig::returnToMainPanel, this, &CDeviceConfigWidget::onReturnMainPanel);
  connect(m_network, &CNetworkConfig::returnToMainPanel, this, &CDeviceConfigWidget::onReturnMainPanel);
  connect(m_uart, &cuartconfig::returnToMainPanel, this, &CDeviceConfigWidget::onReturnMainPanel);
  connect(m_encode, &CEncodeConfig::returnToMainPanel, this, &CDeviceConfigWidget::onReturnMainPanel);
  // These ten pages are connected through the signal of their common base class, so one loop
  // serves them all.
  for (CConfigPageBase* page : std::initializer_list<CConfigPageBase*>{
           m_cameraParam, m_ptz, m_version, m_system, m_exception, m_disk, m_alarmInput, m_alarmOutput, m_record,
           m_snap})
    connect(page, &CConfigPageBase::returnToMainPanel, this, &CDeviceConfigWidget::onReturnMainPanel);
  connect(m_videoDetect, &CVideoDetectConfig::returnToMainPanel, this, &CDeviceConfigWidget::onReturnMainPanel);
  connect(m_tool, &CToolManagerConfig::returnToMainPanel, this, &CDeviceConfigWidget::onReturnMainPanel);
  connect(m_channelManager, &CChannelManagerConfig::returnToMainPanel, this, &CDeviceConfigWidget::onReturnMainPanel);
  // A refresh of the disk page is an ordinary load: while a read into the same buffer is out, it
  // waits for that answer like any other request.
  connect(m_disk, &CDiskConfig::getConfigByRefush, this, &CDeviceConfigWidget::onGetDeviceConfig);

  // Relays to the pages, and requests from them.
  connect(this, &CDeviceConfigWidget::updateEncodeBitRateValue, m_encode, &CEncodeConfig::updateEncodeBitRateValue);
  connect(this, &CDeviceConfigWidget::updateQualifiedRate, m_encode, &CEncodeConfig::updateQualifiedRate);
  connect(this, &CDeviceConfigWidget::getSeviceWifiDevices, m_network, &CNetworkConfig::getSeviceWifiDevices);
  connect(this, &CDeviceConfigWidget::updateCapturePic, m_videoDetect, &CVideoDetectConfig::updateCapturePic);
  connect(this, &CDeviceConfigWidget::updateNetPMSClearPhoneInfoNum, m_network,
          &CNetworkConfig::updateNetPMSClearPhoneInfoNum);
  connect(this, &CDeviceConfigWidget::updateUserManagerResult, m_tool, &CToolManagerConfig::updateUserManagerResult);
  connect(this, &CDeviceConfigWidget::updateUserManagerInfo, m_tool, &CToolManagerConfig::updateUserManagerInfo);
  connect(this, &CDeviceConfigWidget::updateNetEmailTestResult, m_network,
          &CNetworkConfig::updateNetEmailTestResult);
  connect(this, &CDeviceConfigWidget::updateDigRemoteChannelConfig, m_channelManager,
          &CChannelManagerConfig::updateDigRemoteChannelConfig);
  connect(this, &CDeviceConfigWidget::updateDigRemoteChannelSearchDevice, m_channelManager,
          &CChannelManagerConfig::updateDigRemoteChannelSearchDevice);
  connect(this, &CDeviceConfigWidget::updateDigitalChannelModifyDeviceIP, m_channelManager,
          &CChannelManagerConfig::updateDigitalChannelModifyDeviceIP);
  connect(this, &CDeviceConfigWidget::updateDeviceExportConfig, m_tool, &CToolManagerConfig::updateDeviceExportConfig);
  connect(this, &CDeviceConfigWidget::updateDeviceImportConfigResult, m_tool,
          &CToolManagerConfig::updateDeviceImportConfigResult);
  connect(this, &CDeviceConfigWidget::updateSaveOpertionStorageInfoResult, m_disk,
          &CDiskConfig::onUpdateSaveOpertionStorageInfoResult);
  connect(m_tool, &CToolManagerConfig::startUpgrade, this, &CDeviceConfigWidget::onStartUpgrade);
  connect(m_encode, &CEncodeConfig::getCodeStearmValue, this, &CDeviceConfigWidget::ongetCodeStearmValue);
  connect(m_encode, &CEncodeConfig::getCodeStreamValueByFrameChanged, this,
          &CDeviceConfigWidget::ongetCodeStearmValueByFrameChanged);
  connect(m_encode, &CEncodeConfig::saveConfig, this, &CDeviceConfigWidget::onSaveDeviceConfig);
  connect(m_network, &CNetworkConfig::emitSearchWifiDevices, this, &CDeviceConfigWidget::onSearchWifiDevices);
  connect(m_network, &CNetworkConfig::emitclearPhoneInfoNum, this, &CDeviceConfigWidget::onClearPboneInfoNum);
  connect(m_videoDetect, &CVideoDetectConfig::catchPicture, this, &CDeviceConfigWidget::onCatchPicture);
  // The slot answers by writing into the signal's reference argument, so this must stay a direct
  // connection within one thread; a queued one could not fill the caller's variable before emit
  // returns.
  connect(m_tool, &CToolManagerConfig::getCurrentDeviceID, this, &CDeviceConfigWidget::onGetCurrentDeviceID);
}

// The gateway's signals name the device they are about, which need not be the bound one. The read,
// rate, picture and disconnect slots therefore compare it with m_device before they relay
// anything.
void CDeviceConfigWidget::connectGateway()
{
  CGlobalLogic* gateway = CGlobalLogic::instance();
  connect(gateway, &CGlobalLogic::deviceConfigUpdated, this, &CDeviceConfigWidget::onDeviceConfigUpdate);
  connect(gateway, &CGlobalLogic::deviceConfigSaved, this, &CDeviceConfigWidget::onDeviceConfigSaved);
  connect(gateway, &CGlobalLogic::deviceConfigGetEncodeBitRateValue, this,
          &CDeviceConfigWidget::onDeviceConfigGetEncodeBitRateValue);
  connect(gateway, &CGlobalLogic::getQualifiedRate, this, &CDeviceConfigWidget::onUpdateQualifiedRate);
  connect(gateway, &CGlobalLogic::updateDeviceDisconnectStatus, this,
          &CDeviceConfigWidget::onUpdateDeviceDisconnectStatus);
  connect(gateway, &CGlobalLogic::capturePictureByDeviceConfig, this,
          &CDeviceConfigWidget::onCapturePictureByDeviceConfig);
}

// Stores no binding itself: it only moves the tree's selection, and the pair arrives through
// channelClicked. True therefore means that the item was found, not that the device's record could
// be read.
bool CDeviceConfigWidget::selectDevice(long device)
{
  QStandardItem* item = CModelManager::instance()->findItem(LiveTreeModel, device);
  if (!item)
    return false;
  deviceTree()->selectIndex(item->index());
  return true;
}

CDeviceTreeView* CDeviceConfigWidget::deviceTree() const
{
  return m_tree->deviceTree()->treeView();
}

// The uart page is looked up apart because the map lacks it. onFunctionSelected asks the map
// directly instead, so it never hands the stack a widget that the stack does not hold.
QWidget* CDeviceConfigWidget::functionPage(int functionId) const
{
  if (functionId == ConfigFuncUart)
    return m_uart;
  return m_functionPages.value(functionId, nullptr);
}

QWidget* CDeviceConfigWidget::currentPage() const
{
  return m_stack->currentWidget();
}

// A show made by the program starts at the function panel again, whichever page was open before;
// the bound pair stays as it was.
void CDeviceConfigWidget::showEvent(QShowEvent* event)
{
  // A window given back by the window system keeps the page it showed.
  if (!event->spontaneous())
    m_stack->setCurrentWidget(m_panel);
  CDropWidget::showEvent(event);
}

// ---- Pages ------------------------------------------------------------------

void CDeviceConfigWidget::onFunctionSelected(int functionId)
{
  // An id without a page, ConfigFuncUart among them, leaves the current page where it is.
  if (QWidget* page = m_functionPages.value(functionId, nullptr))
    m_stack->setCurrentWidget(page);
}

void CDeviceConfigWidget::onReturnMainPanel()
{
  m_stack->setCurrentWidget(m_panel);
}

void CDeviceConfigWidget::onUpdateCurrentConfigPage()
{
  showAgain(m_stack->currentWidget());
}

// Makes a page load afresh by giving it a new show event. show() alone does nothing on a visible
// widget, hence the hide() first. While the hub itself is hidden, show() only marks the page, and
// the event waits until the hub appears.
void CDeviceConfigWidget::showAgain(QWidget* page)
{
  if (!page)
    return;
  page->hide();
  page->show();
}

void CDeviceConfigWidget::updatePagesSaveState()
{
  // findChildren searches at any depth, so pages nested inside another page are updated too.
  for (CConfigPageBase* page : findChildren<CConfigPageBase*>())
    page->updateSaveState();
}

// ---- Binding ----------------------------------------------------------------

void CDeviceConfigWidget::onBindDeviceChannel(long device, int channel)
{
  Tarsk_DeviceInfo info{};
  // A device whose record cannot be read binds nothing: every later request
  // is ignored until the operator picks a device.
  if (device > 0 && CGlobalLogic::instance()->getDeviceInfo(int(device), &info) != TARSK_CLIENT_SUCCESS) {
    // Both values are reset, so every failed binding gives the same pair 0/0. With 5/2 bound, an
    // unreadable device 7 changes the pair to 0/0 and brings up the panel; a second failure finds
    // 0/0 already there and counts as no change.
    device = 0;
    channel = 0;
  }
  // Has to be worked out before the members are overwritten. Binding the same pair again leaves
  // the shown page and a pending rate query alone, but still refreshes the panel, the save states
  // and the deviceChanged listeners.
  const bool changed = device != m_device || channel != m_channel;
  m_device = device;
  m_channel = channel;
  // With nothing bound the record was never read and info.Vendor is still the 0 it was initialised
  // with, so the test of device is needed too. The flag must be set before a page is shown again
  // below, because onGetDeviceConfig ignores requests without it.
  m_makersDevice = device > 0 && info.Vendor == 0;
  if (changed)
    m_rateQueryChannel = kNoRateQuery;
  // The panel publishes the bound-device state before any page asks again.
  m_panel->onBindDeviceChannel(device, channel);
  // If the shown page still has a read out for the old pair, its new request is only noted in the
  // SLoad and goes out once the old answer has come, for the pair bound by then.
  if (changed) {
    // Nothing bound, or the whole device: the panel; else the page shown asks anew.
    if (device <= 0 || channel == -1)
      m_stack->setCurrentWidget(m_panel);
    else
      showAgain(m_stack->currentWidget());
  }
  // Runs for an unchanged pair as well, since m_makersDevice has just been read anew.
  updatePagesSaveState();
  // Comes last, so a listener that asks boundDevice() or boundChannel() already gets the new pair.
  emit deviceChanged(device, channel);
}

// Reacts to the bound device only. With status 1 and a readable record the same pair is bound
// again, which refreshes m_makersDevice and the panel without reloading the shown page; in any
// other case the binding is dropped to 0/0, which brings up the panel.
void CDeviceConfigWidget::onUpdateDeviceDisconnectStatus(long device, int status)
{
  if (m_device <= 0 || device != m_device)
    return;
  Tarsk_DeviceInfo info{};
  const bool readable = CGlobalLogic::instance()->getDeviceInfo(int(device), &info) == TARSK_CLIENT_SUCCESS;
  if (readable && status == 1)
    emit bindDeviceChannel(device, m_channel);
  else
    emit bindDeviceChannel(0, 0);
}

// Returns the id through the reference; 0 or below tells the caller that nothing is bound.
void CDeviceConfigWidget::onGetCurrentDeviceID(long& device)
{
  device = m_device;
}

// ---- Requests that the hub passes on ------------------------------------------

void CDeviceConfigWidget::ongetCodeStearmValue(char* record, int channel, int stream, int* table)
{
  if (m_device <= 0)
    return;
  // Noted before the call, so that even an immediate answer finds it. Only the latest channel is
  // kept: after a query for channel 0 and then one for channel 1, a late answer for 0 is dropped.
  // This channel is the one the page names and may differ from m_channel.
  m_rateQueryChannel = channel;
  Tarsk_Client_GetDeviceEncodeConfigBitRateValue(int32_t(m_device), m_channel, record, channel, stream, table);
}

// Shares m_rateQueryChannel with the plain query, so whichever of the two was sent last decides
// which answers pass. The last argument is not used; the rates come back through
// onDeviceConfigGetEncodeBitRateValue.
void CDeviceConfigWidget::ongetCodeStearmValueByFrameChanged(char* record, int channel, char* format, int stream,
                                                            int*)
{
  if (m_device <= 0)
    return;
  m_rateQueryChannel = channel;
  Tarsk_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(int32_t(m_device), m_channel, record, channel, format,
                                                               stream, 0);
}

void CDeviceConfigWidget::onCatchPicture()
{
  // A device bound as a whole has channel -1, and the picture is then taken from channel 0.
  // onCapturePictureByDeviceConfig must map the channel the same way: compared with the bare -1,
  // the answer for channel 0 would be dropped.
  CGlobalLogic::instance()->captureByChannel(int(m_device), m_channel < 0 ? 0 : m_channel, 0);
}

void CDeviceConfigWidget::onCapturePictureByDeviceConfig(long device, int channel, int, QString file)
{
  // Only the picture onCatchPicture asked for: a late one of the pair bound
  // before would lie under this channel's overlay.
  if (m_device <= 0 || device != m_device || channel != (m_channel < 0 ? 0 : m_channel))
    return;
  // Both the overlay and the video detect page are connected to this signal, so each gets the
  // picture whichever of them asked.
  emit updateCapturePic(file);
}

void CDeviceConfigWidget::onStartUpgrade(char* firmware, int length, int mode)
{
  Tarsk_Client_StartDeviceUpgrade(int32_t(m_device), firmware, length, mode);
}

// Only the bound pair's rates reach the page: those of an earlier binding
// would fill its lists, and its next save would send them to this device.
void CDeviceConfigWidget::onDeviceConfigGetEncodeBitRateValue(long device, int channel, int stream, QByteArray table,
                                                              int result)
{
  // The channel is compared with the one queried, not with m_channel: with -1 bound and channel 0
  // queried, the answer names 0. After a change of binding the member is -2, so a late answer for
  // channel 3 does not pass.
  if (m_device <= 0 || device != m_device || channel != m_rateQueryChannel)
    return;
  // The pointer leads into this call's own QByteArray and is valid only while the signal is
  // delivered; a receiver that needs the rates later has to copy them.
  emit updateEncodeBitRateValue(stream, table.data(), result);
}

void CDeviceConfigWidget::onUpdateQualifiedRate(long device, int channel, int stream, QByteArray table)
{
  // Unlike the bit-rate answers, these are matched against the bound channel itself, as no query
  // of the hub notes a channel for them.
  if (m_device <= 0 || device != m_device || channel != m_channel)
    return;
  emit updateQualifiedRate(stream, table.data());
}
