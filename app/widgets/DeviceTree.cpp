/*
 * Turns gestures on a tree of groups, devices and channels into signals that play, stop or manage
 * them. The usage given at construction picks the model and decides what each gesture emits. The
 * gesture handlers store their item in m_index first, and a menu choice returns through onCommand,
 * which reads that index again. Menu choices and double clicks both end in onDeviceOperation,
 * where rights are checked before a signal leaves; presses and check changes emit directly.
 */
#include "DeviceTree.h"

#include "DeviceTreeDelegate.h"
#include "DeviceTreeView.h"
#include "FilterWidget.h"
#include "ModelManager.h"
#include "gateway/GlobalData.h"
#include "gateway/GlobalLogic.h"
#include "gateway/UserRights.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

constexpr int kFilterHeight = 20;
constexpr int kIndentation = 15;
constexpr int kAutoExpandDelayMs = 800;

int intRole(const QModelIndex& index, int role)
{
  return index.data(role).toInt();
}

bool isSingleChannelDevice(const QModelIndex& index)
{
  return intRole(index, ItemRole::Kind) == DeviceItemKind && intRole(index, ItemRole::SingleChannel) == 1;
}

bool usesLiveTree(int usage)
{
  return usage == TreeUsageLiveView || usage == TreeUsageTourConfig || usage == TreeUsageDeviceConfig;
}

QAction* addEntry(QMenu* menu, const QString& text, int command)
{
  QAction* action = menu->addAction(text);
  action->setData(command);
  return action;
}

QAction* addCheckableEntry(QMenu* menu, const QString& text, int command, bool checked)
{
  QAction* action = addEntry(menu, text, command);
  action->setCheckable(true);
  action->setChecked(checked);
  return action;
}

}  // namespace

CDeviceTree::CDeviceTree(QWidget* parent, int usage)
    : QFrame(parent)
    , m_filter(nullptr)
    , m_view(new CDeviceTreeView(this))
    , m_usage(usage)
{
  setObjectName(QStringLiteral("DeviceTreeFrame"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 5, 3, 3);
  column->setSpacing(5);
  auto* searchRow = new QHBoxLayout;
  searchRow->setContentsMargins(0, 0, 0, 0);
  searchRow->setSpacing(0);
  m_filter = new FilterWidget(this, 1);
  m_filter->setFixedHeight(kFilterHeight);
  m_filter->hide();
  searchRow->addWidget(m_filter);
  column->addLayout(searchRow);
  column->addWidget(m_view);
  m_view->setAccessibleName(tr("Devices"));
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
  buildView(CModelManager::instance()->getModel(usesLiveTree(usage) ? LiveTreeModel : CheckTreeModel));
  // Config is wired to CGlobalLogic here, so whoever holds the tree need not forward it.
  connect(this, &CDeviceTree::config, CGlobalLogic::instance(), &CGlobalLogic::config);
}

void CDeviceTree::buildView(QStandardItemModel* model)
{
  m_view->setIndentation(kIndentation);
  // The view takes no ownership of its delegate; the parent passed here frees it.
  m_view->setItemDelegate(new CDeviceTreeDelegate(m_view));
  m_view->setModel(model);
  m_view->setAllColumnsShowFocus(true);
  m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_view->setSelectionMode(QAbstractItemView::SingleSelection);
  m_view->setAutoExpandDelay(kAutoExpandDelayMs);
  m_view->setAnimated(true);
  m_view->setHeaderHidden(true);
  // A recorder's channels are named alike up to their ends ("Lobby 1",
  // "Lobby 2"): a name too long for the column keeps its end.
  m_view->setTextElideMode(Qt::ElideMiddle);
  m_view->expandAll();
  m_view->setDragDropMode(QAbstractItemView::NoDragDrop);
  connect(m_view, &QTreeView::doubleClicked, this, &CDeviceTree::onDoubleClicked);
  connect(m_view, &CDeviceTreeView::leftClicked, this, &CDeviceTree::onLeftClicked);
  connect(m_view, &CDeviceTreeView::rightClicked, this, &CDeviceTree::onRightClicked);
  connect(m_view, &CDeviceTreeView::checkChanged, this, &CDeviceTree::onCheckChanged);
  if (model)
    connect(model, &QAbstractItemModel::rowsInserted, this, &CDeviceTree::onRowsInsert);
}

// Keeps the tree open as rows arrive, after the expandAll in buildView has covered the earlier
// ones. For top-level rows the parent is invalid and expanding it does nothing; the loop still
// opens the new rows.
void CDeviceTree::onRowsInsert(const QModelIndex& parent, int first, int last)
{
  m_view->expand(parent);
  // A device may arrive with its channels already below it.
  for (int row = first; row <= last; ++row)
    m_view->expandRecursively(m_view->model()->index(row, 0, parent));
}

// Reports a press in the form the page needs: usage 1 emits GetRecordDevice, usages 2 to 5 emit
// GetRecordLocal, and 0, 6 and 7 emit channelClicked. The two record signals carry the owning
// device first, then the item's own id.
void CDeviceTree::onLeftClicked(const QModelIndex& index)
{
  m_index = index;
  const int id = intRole(index, ItemRole::Id);
  const int owner = intRole(index, ItemRole::ChannelDeviceId);
  if (m_usage == TreeUsageDeviceRecordSearch) {
    emit GetRecordDevice(owner, id);
    return;
  }
  if (m_usage >= TreeUsageLocalRecordSearch && m_usage <= TreeUsageUnused5) {
    emit GetRecordLocal(owner, id);
    return;
  }
  long device = 0;
  int channel = -1;
  const int kind = intRole(index, ItemRole::Kind);
  if (kind == ChannelItemKind) {
    device = owner;
    channel = id;
  } else if (kind == DeviceItemKind) {
    // A device that isn't connected is reported as 0. Connected device 7 gives (7, 0) when marked
    // single-channel and (7, -1) otherwise, so -1 means no particular channel; a group gives (0,
    // -1).
    device = intRole(index, ItemRole::Connected) == 1 ? id : 0;
    channel = isSingleChannelDevice(index) ? 0 : -1;
  }
  emit channelClicked(device, channel);
}

void CDeviceTree::onRightClicked(const QModelIndex& index)
{
  m_index = index;
  if (m_usage != TreeUsageLiveView && m_usage != TreeUsageTourConfig)
    return;
  QMenu menu(this);
  fillMenu(&menu, index);
  connect(&menu, &QMenu::triggered, this, &CDeviceTree::onCommand);
  // exec runs its own event loop, so the tree can change while the menu is open; onCommand runs
  // before exec returns and the menu is destroyed.
  menu.exec(QCursor::pos());
}

// Chooses entries by item kind. A channel gets stream entries whatever its Connected role says; a
// single-channel device gets them when connected, plus its device commands on the live page. Other
// devices need both a connection and the live page. An item that fits no case leaves the menu as
// it was.
void CDeviceTree::fillMenu(QMenu* menu, const QModelIndex& index) const
{
  if (m_usage != TreeUsageLiveView && m_usage != TreeUsageTourConfig)
    return;
  const int kind = intRole(index, ItemRole::Kind);
  const bool connected = intRole(index, ItemRole::Connected) == 1;
  const long id = intRole(index, ItemRole::Id);
  if (kind == GroupItemKind) {
    addGroupEntries(menu, index);
  } else if (kind == ChannelItemKind || (isSingleChannelDevice(index) && connected)) {
    addStreamEntries(menu, index);
    if (kind == DeviceItemKind && m_usage == TreeUsageLiveView)
      addSingleDeviceEntries(menu, id);
  } else if (kind == DeviceItemKind && !isSingleChannelDevice(index) && connected && m_usage == TreeUsageLiveView) {
    addRecorderEntries(menu, id);
  }
}

void CDeviceTree::addGroupEntries(QMenu* menu, const QModelIndex& index) const
{
  if (intRole(index, ItemRole::Id) != 0)
    addEntry(menu, tr("Remove"), TreeCommandRemove);
  addEntry(menu, tr("Sync all device System Time"), TreeCommandSyncGroupTime);
}

void CDeviceTree::addStreamEntries(QMenu* menu, const QModelIndex& index) const
{
  const bool live = m_usage == TreeUsageLiveView;
  const int stream = intRole(index, ItemRole::Stream);
  // The ticks follow the item's Stream role on the live page; a tour configuration shows both
  // unticked and offers no Close.
  addCheckableEntry(menu, tr("Main Stream"), TreeCommandMainStream, live && stream == MainStreamShown);
  addCheckableEntry(menu, tr("Extra Stream"), TreeCommandExtraStream, live && stream == SubStreamShown);
  if (live && stream != NoStreamShown)
    addEntry(menu, tr("Close"), TreeCommandClose);
}

void CDeviceTree::addSingleDeviceEntries(QMenu* menu, long device) const
{
  const DeviceState* state = CGlobalData::instance()->deviceState(device);
  // A device without state, or with a vendor other than 0 and 3, keeps just the stream entries.
  if (!state || (state->vendor != 0 && state->vendor != 3))
    return;
  addEntry(menu, tr("Reboot Device"), TreeCommandReboot);
  addEntry(menu, tr("Sync The System Time"), TreeCommandSyncTime);
  addCheckableEntry(menu, tr("Talk"), TreeCommandTalk, state->talking == 1);
  addEntry(menu, tr("Config"), TreeCommandConfig);
}

void CDeviceTree::addRecorderEntries(QMenu* menu, long device) const
{
  addEntry(menu, tr("OpenAll By Main Stream"), TreeCommandOpenAllMain);
  addEntry(menu, tr("OpenAll By Sub Stream"), TreeCommandOpenAllSub);
  addEntry(menu, tr("CloseAll Channels"), TreeCommandCloseAll);
  addEntry(menu, tr("Reboot Device"), TreeCommandReboot);
  addEntry(menu, tr("Sync The System Time"), TreeCommandSyncTime);
  const DeviceState* state = CGlobalData::instance()->deviceState(device);
  // Here a missing state or another vendor drops Talk alone. Vendor 3 is offered Talk as a
  // single-channel device but not as a recorder.
  if (state && state->vendor == 0)
    addCheckableEntry(menu, tr("Talk"), TreeCommandTalk, state->talking == 1);
  addEntry(menu, tr("Config"), TreeCommandConfig);
}

void CDeviceTree::onCommand(QAction* action)
{
  const int command = action->data().toInt();
  // The index turns invalid once its row is removed under the open menu, and the command is then
  // dropped.
  if (!m_index.isValid())
    return;
  const QModelIndex index = m_index;
  const int kind = intRole(index, ItemRole::Kind);
  if (m_usage == TreeUsageLiveView && (kind < GroupItemKind || kind > ChannelItemKind))
    return;
  // A channel passes its owning device and its own id; a device or group passes its own id with
  // channel 0. Main Stream on single-channel device 7 becomes realPlay(7, 0, 0, TriggeredByMenu).
  if (kind == ChannelItemKind)
    onDeviceOperation(command, intRole(index, ItemRole::ChannelDeviceId), intRole(index, ItemRole::Id),
                      TriggeredByMenu);
  else
    onDeviceOperation(command, intRole(index, ItemRole::Id), 0, TriggeredByMenu);
}

// Rebooting, setting clocks and removing a group with its devices are the
// configuration and device-management rights' actions wherever they start.
bool CDeviceTree::mayRun(int command) const
{
  switch (command) {
  case TreeCommandReboot: return CUserRights::mayRun(CUserRights::RebootDevice);
  case TreeCommandSyncTime: return CUserRights::mayRun(CUserRights::SyncDeviceTime);
  case TreeCommandSyncGroupTime: return CUserRights::mayRun(CUserRights::SyncGroupTime);
  case TreeCommandRemove: return CUserRights::mayRun(CUserRights::RemoveGroup);
  default: return true;
  }
}

// Menu and double click both pass through here, so one rights check covers them. For
// TreeCommandRemove and TreeCommandSyncGroupTime id is a group. Only realPlay carries the source
// on, and an unknown command emits nothing.
void CDeviceTree::onDeviceOperation(int command, long id, int channel, Triggered_Source source)
{
  if (!mayRun(command)) {
    CUserRights::showRefusal();
    return;
  }
  switch (command) {
  case TreeCommandMainStream: emit realPlay(id, channel, 0, source); break;
  case TreeCommandExtraStream: emit realPlay(id, channel, 1, source); break;
  case TreeCommandClose: emit stopRealPlay(id, channel); break;
  case TreeCommandOpenAllMain: emit playDevice(id, 0); break;
  case TreeCommandOpenAllSub: emit playDevice(id, 1); break;
  case TreeCommandCloseAll: emit stopDevice(id); break;
  case TreeCommandReboot: emit rebootDevice(id); break;
  case TreeCommandSyncTime: emit synDeviceTime(id); break;
  case TreeCommandRemove: emit removeGroup(id); break;
  case TreeCommandTalk: emit talk(id); break;
  case TreeCommandConfig: emit config(id); break;
  case TreeCommandSyncGroupTime: emit syncDeviceTimeByGroup(id); break;
  default: break;
  }
}

void CDeviceTree::onDoubleClicked(const QModelIndex& index)
{
  m_index = index;
  const bool live = m_usage == TreeUsageLiveView;
  if (!live && m_usage != TreeUsageTourConfig)
    return;
  const int kind = intRole(index, ItemRole::Kind);
  long device = 0;
  int channel = 0;
  bool playing = false;
  if (kind == ChannelItemKind) {
    device = intRole(index, ItemRole::ChannelDeviceId);
    channel = intRole(index, ItemRole::Id);
    playing = intRole(index, ItemRole::Playing) == 1;
  } else if (kind == DeviceItemKind) {
    // A device with several channels gives no single target and is ignored. The live page also
    // needs it connected; a tour configuration doesn't.
    if (!isSingleChannelDevice(index) || (live && intRole(index, ItemRole::Connected) != 1))
      return;
    device = intRole(index, ItemRole::Id);
    playing = intRole(index, ItemRole::Playing) == 1;
  } else if (kind != GroupItemKind || live) {
    return;
  }
  // On the live page this toggles: a playing item closes, another starts its main stream. A tour
  // configuration sends the main stream even for a playing item, and for a group it sends
  // realPlay(0, 0, 0, TriggeredByDoubleClick), device and channel having kept their initial 0.
  onDeviceOperation(playing && live ? TreeCommandClose : TreeCommandMainStream, device, channel,
                    TriggeredByDoubleClick);
}

void CDeviceTree::onCheckChanged(const QModelIndex& index)
{
  m_index = index;
  if (m_usage < TreeUsageAlarmConfig || m_usage > TreeUsageUnused5)
    return;
  // The clear must come before the check signal, whose handler in CDeviceTreeWidget reports the
  // whole checked set again, channel by channel.
  emit clearSourcetable();
  emit changedCheck(index);
}
