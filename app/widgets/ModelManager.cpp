/*
 * Holds a set of item models in one singleton, made on first use, and connects the gateway's
 * signals to the slots that handle them. Construction has a fixed order: the models, then their
 * headers, which bring up the gateway, then the connections. The find functions tell groups,
 * devices and channels apart by the kind and id stored in each item's roles. In the check tree, a
 * changed group or device hands its check down, while a changed channel has its parent's check
 * worked out anew from the channels.
 */
#include "ModelManager.h"

#include "ChannelNameRequests.h"
#include "gateway/AppSettings.h"

#include <QStandardItemModel>

CModelManager* CModelManager::s_instance = nullptr;

namespace {

// The order in which the models are made (their member order).
constexpr ModelId kCreationOrder[ModelCount] = {
    LiveTreeModel,  CheckTreeModel, DecoderTreeModel, CameraTreeModel, LanSearchModel, AddedDeviceModel,
    ViewProjectModel, GroupTreeModel, AlarmListModel, EmapTreeModel,   PlanListModel,  UpgradeListModel};

bool isTreeModel(int id)
{
  // Relies on the tree models' ids forming one unbroken range from LiveTreeModel to
  // GroupTreeModel.
  return id >= LiveTreeModel && id <= GroupTreeModel;
}

// Bit 0 alone (or nothing) is the maker's own protocol: no other vendor to name.
bool vendorCapabilityNamesVendors(int32_t capability)
{
  // So 2 or 3 brings in the vendor column, while 0 and 1 do not.
  return capability != 0 && capability != 1;
}

}  // namespace

CModelManager* CModelManager::instance()
{
  // The pointer is set only after the constructor has returned, so nothing reached from the
  // constructor may call instance(): it would start building a second manager.
  if (!s_instance)
    s_instance = new CModelManager();
  return s_instance;
}

void CModelManager::release()
{
  delete s_instance;
  // Cleared so that a later instance() builds a new manager instead of returning a deleted one.
  s_instance = nullptr;
}

CModelManager::CModelManager() : m_channelNames(std::make_unique<CChannelNameRequests>())
{
  createModels();
  setTableHeaders();
  connectGateway();
}

CModelManager::~CModelManager()
{
  // Without a gateway or a request in flight, the buffers can go with the manager at once.
  if (!m_gateway || m_channelNames->inFlight() == 0)
    return;
  // The core still runs and may yet write into the lent buffers: they go
  // with the gateway, whose destructor stops the core before its children go.
  auto* keeper = new QObject(m_gateway);
  // Ownership passes from the smart pointer to the handler below. That connection names no
  // receiver, so it still fires after this manager is gone, when the gateway deletes its child,
  // the keeper.
  CChannelNameRequests* requests = m_channelNames.release();
  connect(keeper, &QObject::destroyed, [requests] { delete requests; });
}

void CModelManager::createModels()
{
  for (ModelId id : kCreationOrder)
    m_models[id] = new QStandardItemModel(this);
  m_unprocessedAlarms = 0;
}

void CModelManager::setTableHeaders()
{
  const QString cloudTitle = settingDefaultCloudName();
  // The gateway's first use: it initialises the core library.
  CGlobalLogic::instance();
  m_vendorColumn = vendorCapabilityNamesVendors(Tarsk_Client_GetVendorCap());

  QStringList search{QString(), tr("Name"), cloudTitle, tr("IP/Port")};
  // The optional column shifts what follows: "Group" is column 5 with it and column 4 without, so
  // code addressing this model by column has to consider m_vendorColumn.
  if (m_vendorColumn)
    search << tr("Vendor");
  search << tr("Group");
  m_models[LanSearchModel]->setHorizontalHeaderLabels(search);
  m_models[AddedDeviceModel]->setHorizontalHeaderLabels(
      {QString(), tr("Name"), cloudTitle, tr("IP/Port"), tr("Group"), tr("Status"), tr("Operation")});
  m_models[AlarmListModel]->setHorizontalHeaderLabels(
      {tr("No."), tr("Processing Status"), tr("Alarm Type"), tr("Time"), tr("Device"), tr("Channel")});
  m_models[PlanListModel]->setHorizontalHeaderLabels({tr("Plan Name"), tr("Plan Description"), tr("Operation")});
  m_models[UpgradeListModel]->setHorizontalHeaderLabels({QString(), tr("Device Name"), tr("Device Status"),
                                                          tr("Device Type"), tr("Group"), tr("Upgrade Progress"),
                                                          tr("Result")});
}

void CModelManager::connectGateway()
{
  CGlobalLogic* gateway = CGlobalLogic::instance();
  // Kept for the destructor, which may have to leave the lent buffers with the gateway.
  m_gateway = gateway;
  connect(m_models[CheckTreeModel], &QStandardItemModel::dataChanged, this, &CModelManager::onCheckTreeDataChanged);
  connect(this, &CModelManager::getChannelName, gateway, &CGlobalLogic::onGetChannelName);
  connect(gateway, &CGlobalLogic::updateChannelNames, this, &CModelManager::onUpdateChannelName);
  connect(gateway, &CGlobalLogic::updateFishEyeEnable, this, &CModelManager::onUpdateFishEyeEnable);
  connect(gateway, &CGlobalLogic::outputModeConfigChanged, this, &CModelManager::onOutputModeConfigChanged);
  connect(gateway, &CGlobalLogic::groupAdded, this, &CModelManager::onGroupAdded);
  connect(gateway, &CGlobalLogic::deviceAdded, this, &CModelManager::onDeviceAdded);
  connect(gateway, &CGlobalLogic::deviceRemoved, this, &CModelManager::onDeviceRemoved);
  connect(gateway, &CGlobalLogic::groupRemoved, this, &CModelManager::onGroupRemoved);
  connect(gateway, &CGlobalLogic::deviceConnected, this, &CModelManager::onDeviceConnected);
  connect(gateway, &CGlobalLogic::deviceDisconected, this, &CModelManager::onDeviceDisconnected);
  connect(gateway, &CGlobalLogic::realPlayStarted, this, &CModelManager::onRealPlayStarted);
  connect(gateway, &CGlobalLogic::realPlayStoped, this, &CModelManager::onRealPlayStoped);
  connect(gateway, &CGlobalLogic::viewProjectAdded, this, &CModelManager::onViewProjectAdded);
  connect(gateway, &CGlobalLogic::searchedOneDevice, this, &CModelManager::onDeviceSearched);
  connect(gateway, &CGlobalLogic::updateDeviceStatus, this, &CModelManager::onDeviceStatusChanged);
  connect(gateway, &CGlobalLogic::updateDeviceInfo, this, &CModelManager::onUpdateDeviceInfo);
  // Registered under this name so that a queued connection can carry the type.
  qRegisterMetaType<Tarsk_LogInfo>("Tarsk_LogInfo");
  connect(gateway, &CGlobalLogic::alarmInfo, this, &CModelManager::onAlarmInfo);
}

QStandardItemModel* CModelManager::getModel(int id) const
{
  if (id < 0 || id >= ModelCount)
    return nullptr;
  return m_models[static_cast<size_t>(id)];
}

QStandardItem* CModelManager::findGroupItem(int id, long group) const
{
  if (!isTreeModel(id))
    return nullptr;
  const QStandardItemModel* model = getModel(id);
  // Groups are looked for among the top-level rows only.
  for (int row = 0; row < model->rowCount(); ++row) {
    QStandardItem* item = model->item(row, 0);
    if (item && item->data(ItemRole::Kind).toInt() == GroupItemKind && item->data(ItemRole::Id).toLongLong() == group)
      return item;
  }
  return nullptr;
}

// In a tree, a device is expected directly below a top-level group, and the first match wins if
// several groups hold it. In the two device tables, column 0 carries the id and the kind is not
// checked. Other models give null.
QStandardItem* CModelManager::findItem(int id, long device) const
{
  // Null for an unknown id, but used only once the id has proved to be a tree or one of the two
  // tables.
  const QStandardItemModel* model = getModel(id);
  if (isTreeModel(id)) {
    for (int row = 0; row < model->rowCount(); ++row) {
      const QStandardItem* group = model->item(row, 0);
      if (!group || group->data(ItemRole::Kind).toInt() != GroupItemKind)
        continue;
      for (int child = 0; child < group->rowCount(); ++child) {
        QStandardItem* item = group->child(child, 0);
        if (item && item->data(ItemRole::Kind).toInt() == DeviceItemKind &&
            item->data(ItemRole::Id).toLongLong() == device)
          return item;
      }
    }
    return nullptr;
  }
  if (id != AddedDeviceModel && id != UpgradeListModel)
    return nullptr;
  for (int row = 0; row < model->rowCount(); ++row) {
    QStandardItem* item = model->item(row, 0);
    if (item && item->data(ItemRole::Id).toLongLong() == device)
      return item;
  }
  return nullptr;
}

QStandardItem* CModelManager::findChannelItem(int id, long device, int channel, int kind) const
{
  QStandardItem* deviceItem = isTreeModel(id) ? findItem(id, device) : nullptr;
  if (!deviceItem)
    return nullptr;
  // A single-channel device without child rows stands for its own channel, whatever channel number
  // and kind were asked for.
  if (!deviceItem->hasChildren() && deviceItem->data(ItemRole::SingleChannel).toInt() == 1)
    return deviceItem;
  for (int row = 0; row < deviceItem->rowCount(); ++row) {
    QStandardItem* item = deviceItem->child(row, 0);
    if (item && item->data(ItemRole::Kind).toInt() == kind && item->data(ItemRole::Id).toInt() == channel)
      return item;
  }
  return nullptr;
}

// ---- Check propagation in model 1 -------------------------------------------

Qt::CheckState CModelManager::siblingCheckState(const QStandardItem* parent)
{
  if (!parent)
    return Qt::Unchecked;
  bool seenChecked = false;
  bool seenUnchecked = false;
  for (int row = 0; row < parent->rowCount(); ++row) {
    const QStandardItem* child = parent->child(row, 0);
    if (!child)
      continue;
    const Qt::CheckState state = child->checkState();
    // One partly checked child settles the result, as does the first pair of a checked and an
    // unchecked one; the remaining rows are not read.
    if (state == Qt::PartiallyChecked)
      return Qt::PartiallyChecked;
    seenChecked = seenChecked || state == Qt::Checked;
    seenUnchecked = seenUnchecked || state == Qt::Unchecked;
    if (seenChecked && seenUnchecked)
      return Qt::PartiallyChecked;
  }
  // A parent without children comes out as checked, because no unchecked child was seen.
  return seenUnchecked ? Qt::Unchecked : Qt::Checked;
}

void CModelManager::setCheckRecursive(QStandardItem* item, bool checked)
{
  if (!item)
    return;
  for (int row = 0; row < item->rowCount(); ++row)
    setCheckRecursive(item->child(row, 0), checked);
  // In the check tree, each real change made here comes back through dataChanged. QStandardItem
  // stays silent when it is given the state it already has, and that is what brings the spreading
  // to an end.
  if (item->isCheckable())
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Only a change of a check spreads: a device's new name, type or icon would
// otherwise hand its own state (unchecked while some of its channels are
// checked) down to its channels and clear what the operator checked.
void CModelManager::onCheckTreeDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                           const QList<int>& roles)
{
  // An empty role list is Qt's way of saying that anything may have changed, so it is let through.
  if (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole))
    return;
  const QStandardItemModel* model = m_models[CheckTreeModel];
  // Only the first column of the changed range is looked at, row by row.
  for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
    onTreeItemChanged(model->itemFromIndex(topLeft.siblingAtRow(row)));
}

void CModelManager::onTreeItemChanged(QStandardItem* item)
{
  if (!item || !item->isCheckable())
    return;
  // A channel reports upwards to its parent; other kinds pass their state down to everything below
  // them.
  if (item->data(ItemRole::Kind).toInt() == ChannelItemKind)
    onTreeCheckChildChanged(item);
  else
    setCheckRecursive(item, item->checkState() == Qt::Checked);
}

void CModelManager::onTreeCheckChildChanged(QStandardItem* item)
{
  if (!item)
    return;
  QStandardItem* parent = item->parent();
  if (!parent || !parent->isCheckable())
    return;
  const Qt::CheckState state = siblingCheckState(parent);
  // A mixed result goes only to a parent that can show a third state; another parent keeps its
  // check until the children agree. Once they do, the parent's own change runs down to children
  // that already hold that state, and nothing further happens.
  if (state != Qt::PartiallyChecked || parent->isUserTristate() || parent->isAutoTristate())
    parent->setCheckState(state);
}

void CModelManager::onVideoChannelRecordStatusChannged(long, int, int)
{
}
