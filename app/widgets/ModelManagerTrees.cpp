// The five device trees (models 0-4): groups, devices and channels, their
// connect, live-video and channel-name states.
#include "ModelManager.h"

#include "ChannelNameRequests.h"
#include "Skin.h"
#include "gateway/FixedText.h"
#include "gateway/GlobalData.h"

#include <QDebug>
#include <QHash>
#include <QStandardItemModel>

namespace {

// Maintains five trees of groups, devices and channels, looking items up by id on each signal
// instead of keeping pointers to them. Groups must arrive before their devices, because a device
// whose group is not in a tree is skipped there. Adding a device places it in the live, check and
// group trees; the decoder and camera trees take it only once it connects. Connecting also builds
// the channel items and then requests their names, which come back later through
// onUpdateChannelName. Live video and fish-eye signals only change roles and icons on items
// already present.
const QString kGroupIcon = QStringLiteral("/icons/Group.png");
const QString kRecorderOffIcon = QStringLiteral("/icons/DVR_Disconnected.png");
const QString kRecorderOnIcon = QStringLiteral("/icons/DVR_Connected.png");
const QString kCameraOffIcon = QStringLiteral("/icons/IPC_Disconnected.png");
const QString kCameraOnIcon = QStringLiteral("/icons/IPC_Connected.png");
const QString kCameraPlayingIcon = QStringLiteral("/icons/IPC_RealPlayed.png");
const QString kChannelIdleIcon = QStringLiteral("/icons/Channel_Disconnected.png");
const QString kChannelPlayingIcon = QStringLiteral("/icons/Channel_Connected.png");


// Every state change sets an icon; the file is read once per skin folder.
QIcon treeIcon(const QString& relative)
{
  static QHash<QString, QIcon> cache;
  // The skin folder is part of the key, so after a change of skin the icons are loaded afresh
  // instead of coming from the old one.
  const QString key = skinPath() + relative;
  auto found = cache.constFind(key);
  if (found != cache.constEnd())
    return *found;
  const QIcon icon = skinIcon(relative);
  // A null icon is not stored, so a file that could not be read is tried again on the next call.
  if (!icon.isNull())
    cache.insert(key, icon);
  return icon;
}

bool isSingleChannel(const Tarsk_DeviceInfo& device)
{
  return device.DeviceType == TreeDeviceType::SingleChannel;
}

int channelCount(const Tarsk_DeviceInfo& device)
{
  return device.AnalogChan + device.DigitalChan;
}

QString deviceName(const Tarsk_DeviceInfo& device)
{
  return fixedText(device.Name, sizeof device.Name);
}

bool fetchDevice(long id, Tarsk_DeviceInfo& device)
{
  // Callers declare the record without initialising it, so it is cleared here before the gateway
  // fills it; they use it only when the result is true.
  device = Tarsk_DeviceInfo{};
  return CGlobalLogic::instance()->getDeviceInfo(static_cast<int>(id), &device) >= 0;
}

QStandardItem* makeGroupItem(const Tarsk_DeviceGroupInfo& group, bool checkable)
{
  // Group 0 shows the translated default name whatever name its record carries.
  const QString text =
      group.ID == 0 ? CModelManager::tr("Default Group") : fixedText(group.Name, sizeof group.Name);
  auto* item = new QStandardItem(treeIcon(kGroupIcon), text);
  item->setData(GroupItemKind, ItemRole::Kind);
  item->setData(group.ID, ItemRole::Id);
  item->setData(text, ItemRole::Name);
  item->setEditable(false);
  item->setCheckable(checkable);
  return item;
}

// The item starts as not connected even when it is made for a device that has just connected;
// markTreeDeviceConnected sets the Connected role afterwards.
QStandardItem* makeDeviceItem(const Tarsk_DeviceInfo& device, const QString& icon)
{
  const QString name = deviceName(device);
  auto* item = new QStandardItem(treeIcon(icon), name);
  item->setData(DeviceItemKind, ItemRole::Kind);
  item->setData(isSingleChannel(device) ? 1 : 0, ItemRole::SingleChannel);
  item->setData(device.ID, ItemRole::Id);
  item->setData(name, ItemRole::Name);
  item->setData(0, ItemRole::Connected);
  item->setData(device.Vendor, ItemRole::Vendor);
  item->setData(device.GroupID, ItemRole::GroupId);
  item->setEditable(false);
  return item;
}

// The Id role holds the channel index here, not a device id, so code that searches by Id must look
// at Kind too; the device is in ChannelDeviceId. Index 0 is shown as "Channel1".
QStandardItem* makeChannelItem(long device, int channel, bool checkable)
{
  auto* item = new QStandardItem(treeIcon(kChannelIdleIcon), QStringLiteral("%1%2").arg(CModelManager::tr("Channel")).arg(channel + 1));
  item->setData(ChannelItemKind, ItemRole::Kind);
  item->setData(0, ItemRole::SingleChannel);
  item->setData(channel, ItemRole::Id);
  // QVariant has no constructor for a plain long, and passing one is ambiguous, hence the cast.
  item->setData(static_cast<qlonglong>(device), ItemRole::ChannelDeviceId);
  item->setData(0, ItemRole::Playing);
  item->setData(NoStreamShown, ItemRole::Stream);
  item->setEditable(false);
  item->setCheckable(checkable);
  item->setSelectable(true);
  return item;
}

void removeChildren(QStandardItem* item)
{
  if (item->rowCount() > 0)
    item->removeRows(0, item->rowCount());
}

}  // namespace

void CModelManager::onGroupAdded(Tarsk_DeviceGroupInfo group)
{
  for (int id = LiveTreeModel; id <= GroupTreeModel; ++id)
    m_models[id]->appendRow(makeGroupItem(group, id == CheckTreeModel));
}

void CModelManager::onGroupRemoved(long group)
{
  for (int id = LiveTreeModel; id <= GroupTreeModel; ++id)
    if (QStandardItem* item = findGroupItem(id, group))
      m_models[id]->removeRow(item->row());
}

void CModelManager::onDeviceAdded(Tarsk_DeviceInfo device)
{
  // Trees, tables and the shared device state are filled here and emptied again by
  // onDeviceRemoved; anything added to one of the two needs its counterpart in the other.
  addDeviceToTrees(device);
  addDeviceToTables(device);
  DeviceState state;
  state.vendor = device.Vendor;
  state.deviceId = device.ID;
  state.talking = 0;
  CGlobalData::instance()->insertDeviceState(state);
}

void CModelManager::addDeviceToTrees(const Tarsk_DeviceInfo& device)
{
  const QString icon = isSingleChannel(device) ? kCameraOffIcon : kRecorderOffIcon;
  for (int id : {LiveTreeModel, CheckTreeModel, GroupTreeModel}) {
    QStandardItem* group = findGroupItem(id, device.GroupID);
    if (!group)
      continue;
    QStandardItem* item = makeDeviceItem(device, icon);
    // Only the check tree gets channels before the device connects, so they can be ticked while it
    // is offline. A device with 4 analog and 8 digital channels gets 12.
    if (id == CheckTreeModel) {
      item->setCheckable(true);
      if (!isSingleChannel(device))
        for (int channel = 0; channel < channelCount(device); ++channel)
          item->appendRow(makeChannelItem(device.ID, channel, true));
    }
    // The item joins the tree with its children already in place, so the model announces one
    // insertion instead of one for each channel.
    group->appendRow(item);
  }
}

void CModelManager::onDeviceRemoved(Tarsk_DeviceInfo device)
{
  removeDeviceFromTrees(device);
  removeDeviceFromTables(device.ID);
  CGlobalData::instance()->removeDeviceState(device.ID);
}

void CModelManager::removeDeviceFromTrees(const Tarsk_DeviceInfo& device)
{
  for (int id = LiveTreeModel; id <= GroupTreeModel; ++id) {
    QStandardItem* group = findGroupItem(id, device.GroupID);
    QStandardItem* item = findItem(id, device.ID);
    // The row is taken from the parent the item really has, which may differ from the group named
    // in the record if an earlier move did not happen.
    if (group && item && item->parent())
      item->parent()->removeRow(item->row());
  }
}

void CModelManager::onUpdateDeviceInfo(Tarsk_DeviceInfo device)
{
  for (int id = LiveTreeModel; id <= GroupTreeModel; ++id)
    updateTreeDevice(id, device);
  updateTableDevice(device);
}

void CModelManager::updateTreeDevice(int id, const Tarsk_DeviceInfo& device)
{
  QStandardItem* item = findItem(id, device.ID);
  if (!item)
    return;
  // If the new group is not in this tree, the device stays where it is and keeps its old GroupId
  // role, so the next update tries the move again.
  if (item->data(ItemRole::GroupId).toInt() != device.GroupID) {
    QStandardItem* group = findGroupItem(id, device.GroupID);
    QStandardItem* parent = item->parent();
    if (group && parent) {
      // takeRow detaches the row without deleting it, so the item pointer stays valid and the
      // channels move along with their states.
      const QList<QStandardItem*> row = parent->takeRow(item->row());
      group->appendRow(row);
      item->setData(device.GroupID, ItemRole::GroupId);
    }
  }
  const QString name = deviceName(device);
  item->setText(name);
  item->setData(DeviceItemKind, ItemRole::Kind);
  item->setData(isSingleChannel(device) ? 1 : 0, ItemRole::SingleChannel);
  item->setData(device.ID, ItemRole::Id);
  item->setData(name, ItemRole::Name);
  item->setData(device.Vendor, ItemRole::Vendor);
  item->setData(device.DeviceType, ItemRole::DeviceType);
}

void CModelManager::onDeviceConnected(long id)
{
  Tarsk_DeviceInfo device;
  if (!fetchDevice(id, device))
    return;
  qDebug() << "device connected" << id << fixedText(device.Address, sizeof device.Address) << device.DeviceType;
  // The decoder and camera trees are filled first so that the loop below finds the new items and
  // marks them too. The names are requested last, when the channel items that will show them
  // exist.
  if (device.DeviceType == TreeDeviceType::Decoder && device.DigitalChan >= 1)
    addConnectedDeviceToTree(DecoderTreeModel, device, kRecorderOnIcon);
  if (isSingleChannel(device) || device.AnalogChan >= 1)
    addConnectedDeviceToTree(CameraTreeModel, device, kCameraOnIcon);
  for (int model = LiveTreeModel; model <= GroupTreeModel; ++model)
    markTreeDeviceConnected(model, device);
  requestChannelNames(id);
}

void CModelManager::addConnectedDeviceToTree(int id, const Tarsk_DeviceInfo& device, const QString& icon)
{
  QStandardItem* group = findGroupItem(id, device.GroupID);
  // Disconnecting leaves the device in these trees, so on a reconnect it is already there and must
  // not be added twice.
  if (!group || findItem(id, device.ID))
    return;
  QStandardItem* item = makeDeviceItem(device, icon);
  item->setData(device.DeviceType, ItemRole::DeviceType);
  group->appendRow(item);
}

void CModelManager::markTreeDeviceConnected(int id, const Tarsk_DeviceInfo& device)
{
  QStandardItem* item = findItem(id, device.ID);
  if (!item)
    return;
  // A live-tree device already marked connected keeps its channels, and with them their playing
  // states; a repeated signal would otherwise append a second set.
  if (id == LiveTreeModel && item->data(ItemRole::Connected).toInt() > 0)
    return;
  // The other trees rebuild their channels on each connect. The check tree in particular already
  // has those made when the device was added.
  if (id != LiveTreeModel)
    removeChildren(item);
  item->setData(1, ItemRole::Connected);
  item->setData(isSingleChannel(device) ? 1 : 0, ItemRole::SingleChannel);
  // A single-channel device stands for its own channel: it has no children, and the stream role
  // sits on the device item.
  if (isSingleChannel(device)) {
    item->setIcon(treeIcon(kCameraOnIcon));
    removeChildren(item);
    item->setData(NoStreamShown, ItemRole::Stream);
    return;
  }
  item->setIcon(treeIcon(kRecorderOnIcon));
  // In the decoder and group trees the device is the lowest level.
  if (id == DecoderTreeModel || id == GroupTreeModel) {
    removeChildren(item);
    item->setData(NoStreamShown, ItemRole::Stream);
    return;
  }
  // The camera tree lists only analog channels: with 4 analog and 8 digital it shows 4, while the
  // live and check trees show 12.
  const int count = id == CameraTreeModel ? std::min(device.AnalogChan, channelCount(device)) : channelCount(device);
  for (int channel = 0; channel < count; ++channel) {
    QStandardItem* child = makeChannelItem(device.ID, channel, id == CheckTreeModel);
    child->setData(device.Vendor, ItemRole::Vendor);
    item->appendRow(child);
  }
}

void CModelManager::onDeviceDisconnected(long device)
{
  for (int id = LiveTreeModel; id <= GroupTreeModel; ++id) {
    QStandardItem* item = findItem(id, device);
    if (!item)
      continue;
    item->setData(0, ItemRole::Connected);
    // The icon is chosen from the role stored on the item, so no device record has to be fetched
    // for a device that has just gone.
    item->setIcon(treeIcon(item->data(ItemRole::SingleChannel).toInt() == 1 ? kCameraOffIcon : kRecorderOffIcon));
    // The live tree must lose its channels here, because the next connect appends to it without
    // clearing. The other trees keep theirs until then.
    if (id == LiveTreeModel)
      removeChildren(item);
  }
}

void CModelManager::onRealPlayStarted(long device, int channel, int stream)
{
  showRealPlay(device, channel, true, stream);
}

void CModelManager::onRealPlayStoped(long device, int channel)
{
  showRealPlay(device, channel, false, NoStreamShown);
}

void CModelManager::showRealPlay(long device, int channel, bool playing, int stream)
{
  for (int id : {LiveTreeModel, CheckTreeModel}) {
    QStandardItem* item = findItem(id, device);
    if (!item)
      continue;
    const bool single = item->data(ItemRole::SingleChannel).toInt() == 1;
    // The channel index doubles as the child row, which holds because the channels are appended in
    // order from 0. For a single-channel device the number is ignored. A negative number, or a
    // channel whose item is no longer there, changes nothing in that tree.
    QStandardItem* target = single ? item : (channel >= 0 ? item->child(channel, 0) : nullptr);
    if (!target)
      continue;
    target->setData(playing ? 1 : 0, ItemRole::Playing);
    target->setData(stream, ItemRole::Stream);
    if (single)
      target->setIcon(treeIcon(playing ? kCameraPlayingIcon : kCameraOnIcon));
    else
      target->setIcon(treeIcon(playing ? kChannelPlayingIcon : kChannelIdleIcon));
  }
}

// ---- Channel names ----------------------------------------------------------

void CModelManager::requestChannelNames(long device)
{
  // While a request waits, the core still writes its buffer: the next one
  // goes out when that answer has come back.
  if (char* buffer = m_channelNames->start(device))
    emit getChannelName(device, buffer);
}

void CModelManager::onUpdateChannelName(long device, char* names, int)
{
  // The owner is read before finish is called, because it is still needed afterwards for a
  // follow-up request.
  long owner = 0;
  // Other pages lend buffers of their own through the same signal.
  if (!m_channelNames->owner(names, &owner))
    return;
  Tarsk_DeviceInfo record;
  // The names are used only if the answer is for the device that asked and that device has channel
  // items. In every other case finish still runs below, so the request does not stay open.
  if (owner == device && fetchDevice(device, record) && !isSingleChannel(record))
    applyChannelNames(record, names);
  // A true result means another request is due for this device; it is sent only now that the
  // buffer has come back.
  if (m_channelNames->finish(names))
    requestChannelNames(owner);
}

void CModelManager::applyChannelNames(const Tarsk_DeviceInfo& device, const char* names)
{
  // The buffer has a fixed number of slots, so channels beyond kSlots keep the text they have.
  // Slot 0 belongs to the child in row 0, and trees without channel items are passed over by the
  // null check.
  const int count = std::min(channelCount(device), CChannelNameRequests::kSlots);
  for (int id = LiveTreeModel; id <= CameraTreeModel; ++id) {
    QStandardItem* item = findItem(id, device.ID);
    if (!item)
      continue;
    for (int channel = 0; channel < count; ++channel) {
      QStandardItem* child = item->child(channel, 0);
      const QString name = CChannelNameRequests::slotText(names, channel);
      // A failed read answers with cleared slots: keep what the channel shows.
      if (child && !name.isEmpty())
        child->setText(name);
    }
  }
}

void CModelManager::onOutputModeConfigChanged(long device, int)
{
  // Reads the names again; if a request for the device is still waiting, no second one goes out
  // now.
  requestChannelNames(device);
}

void CModelManager::onUpdateFishEyeEnable(long device, bool enable, int value, int mode)
{
  Tarsk_DeviceInfo record;
  if (!fetchDevice(device, record))
    return;
  // A mode of 0 or less turns the flag off even when enable is true; the value is stored either
  // way.
  const bool flag = mode > 0 ? enable : false;
  for (int id = LiveTreeModel; id <= CameraTreeModel; ++id) {
    QStandardItem* item = findItem(id, device);
    if (!item)
      continue;
    item->setData(flag, ItemRole::FishEyeFlag);
    item->setData(value, ItemRole::FishEyeValue);
    if (isSingleChannel(record))
      continue;
    // Limited to the rows present, so a device whose channels are not in the tree, as in the live
    // tree while offline, has only its own item updated.
    const int count = std::min(channelCount(record), item->rowCount());
    for (int channel = 0; channel < count; ++channel) {
      if (QStandardItem* child = item->child(channel, 0)) {
        child->setData(flag, ItemRole::FishEyeFlag);
        child->setData(value, ItemRole::FishEyeValue);
      }
    }
  }
}
