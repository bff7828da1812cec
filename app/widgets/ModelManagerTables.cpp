// The three device tables: LAN search results (model 5), the device list
// (model 6) and the batch-upgrade candidates (model 11).
#include "ModelManager.h"

#include "gateway/AppSettings.h"
#include "gateway/FixedText.h"

#include <QStandardItemModel>

namespace {

// Keeps a row per device in three flat tables and finds it again through the item in column 0,
// whose roles hold the device's data while the other columns mostly show text. A search result
// passes two duplicate checks before it is appended to model 5, which is emptied when the next
// search starts. An added device gets a row in both model 6 and model 11; later status changes,
// record updates and removals look it up by device id in each table separately, since its row
// numbers may differ.
constexpr int kIdentityBytes = 64;  // the device identity holds 63 characters at most
constexpr int kNameColumn = 1;
constexpr int kCloudColumn = 2;
constexpr int kAddressColumn = 3;
constexpr int kGroupColumn = 4;     // models 6 and 11
constexpr int kStatusColumn = 5;    // model 6
constexpr int kUpgradeStatusColumn = 2;
constexpr int kUpgradeTypeColumn = 3;
constexpr int kResultColumn = 6;

// Taking the array by reference lets the compiler supply the field's size, so the length passed to
// fixedText cannot drift from the record's declaration.
template <size_t N>
QString text(const char (&field)[N])
{
  return fixedText(field, N);
}

QStandardItem* centred(const QString& value, bool editable)
{
  auto* item = new QStandardItem(value);
  item->setTextAlignment(Qt::AlignCenter);
  item->setEditable(editable);
  return item;
}

QStandardItem* checkCell(bool centre)
{
  auto* item = new QStandardItem(QString());
  if (centre)
    item->setTextAlignment(Qt::AlignCenter);
  item->setEditable(false);
  item->setCheckable(true);
  return item;
}

QString addressAndPort(const QString& address, int port)
{
  return QStringLiteral("%1:%2").arg(address).arg(port);
}

// "%s_%s" in a buffer of 64 bytes: longer pairs are cut at 63 bytes.
QString deviceIdentity(const Tarsk_DeviceInfo& device)
{
  // qstrnlen stops at the end of the field, so an id or MAC that fills its array without a closing
  // zero is not read past. The underscore is added even when both parts are empty.
  QByteArray bytes = QByteArray(device.CloudID, static_cast<int>(qstrnlen(device.CloudID, sizeof device.CloudID)));
  bytes += '_';
  bytes += QByteArray(device.MAC, static_cast<int>(qstrnlen(device.MAC, sizeof device.MAC)));
  return fixedText(bytes.constData(), std::min<size_t>(static_cast<size_t>(bytes.size()), kIdentityBytes - 1));
}

QString searchVendorText(int vendor)
{
  switch (vendor) {
  // Vendor 0 takes its name from the settings; numbers without a case give an empty cell.
  case 0: return settingDefaultVendor();
  case 1: return CModelManager::tr("Onvif");
  case 3: return CModelManager::tr("DH");
  case 5: return CModelManager::tr("JC");
  default: return QString();
  }
}

// Empty when the parts it is made of are: "_" would make every device that
// reports neither serial nor MAC the same one.
QString searchIdentity(const Tarsk_LanDeviceInfo& device)
{
  const QString serial = text(device.SerialNo);
  const QString mac = text(device.MAC);
  switch (device.Vendor) {
  // Vendor 0 joins serial and MAC, so serial "A" without a MAC gives "A_". Vendors 1 and 5 repeat
  // the serial instead, "A_A", and leave the MAC out of the comparison.
  case 0: return serial.isEmpty() && mac.isEmpty() ? QString() : QStringLiteral("%1_%2").arg(serial, mac);
  case 1:
  case 5: return serial.isEmpty() ? QString() : QStringLiteral("%1_%2").arg(serial, serial);
  default: return QString();
  }
}

QString deviceTypeText(int type)
{
  switch (type) {
  case 0:
  case 4:
  case 5: return QStringLiteral("DVR");
  case 1:
  case 3: return QStringLiteral("NVR");
  case 2: return QStringLiteral("IPC");
  default: return CModelManager::tr("Unknown");
  }
}

// The group cell of a new row: an unknown group stays empty.
QString addedGroupText(int group)
{
  if (group == 0)
    return CModelManager::tr("Default Group");
  Tarsk_DeviceGroupInfo info{};
  // A result of 0 counts as not found here, whereas the device lookups in the other files accept 0
  // from getDeviceInfo.
  if (CGlobalLogic::instance()->getGroupInfo(group, &info) < 1)
    return QString();
  return text(info.Name);
}

// The group cell after a record update: an unknown group reads as the default.
QString updatedGroupText(int group)
{
  Tarsk_DeviceGroupInfo info{};
  if (group != 0 && CGlobalLogic::instance()->getGroupInfo(group, &info) >= 1)
    return text(info.Name);
  return CModelManager::tr("Default Group");
}

QString statusText(int status)
{
  // Positive values and 0 are connection states; a negative value is an error code, which the
  // gateway turns into text.
  if (status >= 1)
    return CModelManager::tr("Connected");
  if (status == 0)
    return CModelManager::tr("Offline");
  return CGlobalLogic::errorString(status);
}

void setDeviceListRoles(QStandardItem* item, const Tarsk_DeviceInfo& device)
{
  item->setData(device.ID, ItemRole::Id);
  item->setData(text(device.Name), ItemRole::TableName);
  item->setData(text(device.Address), ItemRole::Address);
  item->setData(device.Port, ItemRole::Port);
  item->setData(text(device.CloudID), ItemRole::CloudId);
  item->setData(device.DeviceType, ItemRole::TableDeviceType);
  item->setData(device.Vendor, ItemRole::Vendor);
  item->setData(deviceIdentity(device), ItemRole::Identity);
  item->setData(device.GroupID, ItemRole::GroupId);
  item->setData(text(device.UserName), ItemRole::UserName);
  item->setData(text(device.Password), ItemRole::Password);
}

// Gives the first row whose column-0 item carries the id, or -1. A caller may therefore use
// item(row, 0) without a null check whenever the result is 0 or more.
int rowOf(const QStandardItemModel* model, long device)
{
  for (int row = 0; row < model->rowCount(); ++row) {
    const QStandardItem* item = model->item(row, 0);
    if (item && item->data(ItemRole::Id).toLongLong() == device)
      return row;
  }
  return -1;
}

// An existing cell only has its text replaced and keeps its alignment, its roles and its editable
// flag. The editable argument matters only when the cell has to be created.
void setCell(QStandardItemModel* model, int row, int column, const QString& value, bool editable = false)
{
  if (QStandardItem* item = model->item(row, column))
    item->setText(value);
  else
    model->setItem(row, column, centred(value, editable));
}

}  // namespace

void CModelManager::onStartSearchDevice()
{
  // Rows left from the last search would make listedInSearchTable reject the same devices when
  // they answer again, and devices that have gone would stay listed.
  QStandardItemModel* model = m_models[LanSearchModel];
  model->removeRows(0, model->rowCount());
}

bool CModelManager::listedInDeviceTable(const Tarsk_LanDeviceInfo& device) const
{
  // The address alone is compared here, without the port. The serial is matched against the cloud
  // id, the role in which a row of model 6 holds that key.
  const QString address = text(device.IP);
  const QString serial = text(device.SerialNo);
  const QStandardItemModel* model = m_models[AddedDeviceModel];
  for (int row = 0; row < model->rowCount(); ++row) {
    const QStandardItem* item = model->item(row, 0);
    if (!item)
      continue;
    if (item->data(ItemRole::Address).toString() == address)
      return true;
    // Every device added by address has an empty cloud id: an empty serial
    // would hide every device found without one.
    if (!serial.isEmpty() && item->data(ItemRole::CloudId).toString() == serial)
      return true;
  }
  return false;
}

bool CModelManager::listedInSearchTable(const Tarsk_LanDeviceInfo& device) const
{
  // Two searches close together both report a device; it is listed once.
  // Devices behind one address (a port forwarder, emulated devices) differ
  // by their ports.
  const QString address = text(device.IP);
  const QString identity = searchIdentity(device);
  const QStandardItemModel* model = m_models[LanSearchModel];
  for (int row = 0; row < model->rowCount(); ++row) {
    const QStandardItem* item = model->item(row, 0);
    if (!item)
      continue;
    // Address and port must both agree: the same address with ports 8000 and 8001 gives two rows,
    // unless the identity test below finds them equal.
    if (item->data(ItemRole::Address).toString() == address && item->data(ItemRole::Port).toInt() == device.Port)
      return true;
    // Devices of other makers carry no key: an empty one matches nothing.
    if (!identity.isEmpty() && item->data(ItemRole::Identity).toString() == identity)
      return true;
  }
  return false;
}

void CModelManager::onDeviceSearched(Tarsk_LanDeviceInfo device)
{
  if (listedInDeviceTable(device) || listedInSearchTable(device))
    return;
  // Column 0 receives the complete set of roles; the address cell carries its own copy of the
  // network values, so a change to one does not reach the other.
  const QString address = text(device.IP);
  const QString serial = text(device.SerialNo);
  auto* check = checkCell(true);
  check->setData(address, ItemRole::TableName);
  check->setData(address, ItemRole::Address);
  check->setData(device.Port, ItemRole::Port);
  check->setData(text(device.Mask), ItemRole::SubnetMask);
  check->setData(text(device.Gateway), ItemRole::Gateway);
  check->setData(text(device.MAC), ItemRole::Mac);
  check->setData(serial, ItemRole::SerialNumber);
  check->setData(device.DeviceType, ItemRole::TableDeviceType);
  check->setData(device.Vendor, ItemRole::Vendor);
  check->setData(searchIdentity(device), ItemRole::Identity);
  check->setData(-1, ItemRole::Unset);
  check->setData(0, ItemRole::Status);
  check->setData(0, ItemRole::GroupId);
  // A found device has no login yet, so the row starts with the built-in user name, an empty
  // password and group 0.
  check->setData(QString::fromLatin1(kBuiltInUserName), ItemRole::UserName);
  check->setData(QString(), ItemRole::Password);
  check->setData(0, ItemRole::Playing);

  auto* addressCell = centred(addressAndPort(address, device.Port), device.Vendor == 0);
  addressCell->setData(address, ItemRole::Address);
  addressCell->setData(device.Port, ItemRole::Port);
  addressCell->setData(text(device.Mask), ItemRole::SubnetMask);
  addressCell->setData(text(device.Gateway), ItemRole::Gateway);
  addressCell->setData(text(device.MAC), ItemRole::Mac);
  addressCell->setData(serial, ItemRole::SerialNumber);

  // Only vendors 0 and 5 show their serial; for the others the cell reads "Not Available", while
  // the SerialNumber role still holds what was reported.
  QList<QStandardItem*> row{check, centred(address, true),
                            centred(device.Vendor == 0 || device.Vendor == 5 ? serial : tr("Not Available"), false),
                            addressCell};
  // The vendor cell goes in before the group cell, which therefore sits in column 4 without it and
  // in column 5 with it. This is why kGroupColumn does not apply to model 5.
  if (hasVendorColumn()) {
    auto* vendor = centred(searchVendorText(device.Vendor), false);
    vendor->setData(device.Vendor, ItemRole::Vendor);
    row << vendor;
  }
  auto* group = centred(tr("Default Group"), true);
  group->setData(0, ItemRole::GroupId);
  row << group;
  m_models[LanSearchModel]->appendRow(row);
}

void CModelManager::addDeviceToTables(const Tarsk_DeviceInfo& device)
{
  const QString group = addedGroupText(device.GroupID);
  auto* check = checkCell(false);
  setDeviceListRoles(check, device);
  // These are start values for a new row. setDeviceListRoles also runs on every record update, so
  // setting them there would reset the state of a connected device.
  check->setData(-1, ItemRole::Unset);
  check->setData(0, ItemRole::Status);
  check->setData(0, ItemRole::Playing);
  // The order of the cells must agree with the column constants above, because later updates
  // address the cells by those numbers.
  m_models[AddedDeviceModel]->appendRow(
      {check, centred(text(device.Name), true),
       centred(device.Vendor == 0 ? text(device.CloudID) : tr("Not Available"), false),
       centred(addressAndPort(text(device.Address), device.Port), false), centred(group, false),
       centred(tr("Not Connnected"), false)});

  QStandardItemModel* upgrades = m_models[UpgradeListModel];
  auto* candidate = checkCell(true);
  candidate->setData(device.ID, ItemRole::Id);
  candidate->setData(0, ItemRole::Status);
  // Read before appendRow, the count is the index the new row will get: with 3 rows listed it is
  // 3.
  const int row = upgrades->rowCount();
  upgrades->appendRow({candidate, centred(text(device.Name), false), centred(tr("Not Connected"), true),
                       centred(deviceTypeText(device.DeviceType), false), centred(group, false)});
  // The progress column (5) is the upgrade page's own.
  upgrades->setItem(row, kResultColumn, centred(QString(), false));
}

void CModelManager::onDeviceStatusChanged(long device, int status)
{
  const QString value = statusText(status);
  // Pairs a model with its status column, which is 5 in the device list and 2 in the upgrade list,
  // so that one loop serves both.
  struct Table {
    QStandardItemModel* model;
    int column;
  };
  for (const Table& table : {Table{m_models[AddedDeviceModel], kStatusColumn},
                             Table{m_models[UpgradeListModel], kUpgradeStatusColumn}}) {
    for (int row = 0; row < table.model->rowCount(); ++row) {
      QStandardItem* item = table.model->item(row, 0);
      if (!item || item->data(ItemRole::Id).toLongLong() != device)
        continue;
      setCell(table.model, row, table.column, value);
      // The role keeps the raw number beside the translated text, so the state can be read without
      // parsing the cell.
      item->setData(status, ItemRole::Status);
    }
  }
}

void CModelManager::updateTableDevice(const Tarsk_DeviceInfo& device)
{
  // Looked up once for both tables. A device missing from one of them is skipped there and still
  // updated in the other.
  const QString group = updatedGroupText(device.GroupID);
  QStandardItemModel* list = m_models[AddedDeviceModel];
  const int row = rowOf(list, device.ID);
  if (row >= 0) {
    const QString cloud = text(device.CloudID);
    setCell(list, row, kNameColumn, text(device.Name), true);
    setCell(list, row, kCloudColumn, device.Vendor == 0 && !cloud.isEmpty() ? cloud : tr("Not Available"));
    setCell(list, row, kAddressColumn, addressAndPort(text(device.Address), device.Port));
    setCell(list, row, kGroupColumn, group);
    // Rewrites the roles along with the cells, so that address, login and group read from column 0
    // agree with the text shown. The status cell and the Status role of this table are left as
    // they are.
    setDeviceListRoles(list->item(row, 0), device);
  }
  QStandardItemModel* upgrades = m_models[UpgradeListModel];
  const int candidate = rowOf(upgrades, device.ID);
  if (candidate >= 0) {
    setCell(upgrades, candidate, kNameColumn, text(device.Name));
    setCell(upgrades, candidate, kUpgradeTypeColumn, deviceTypeText(device.DeviceType));
    setCell(upgrades, candidate, kGroupColumn, group);
    upgrades->item(candidate, 0)->setData(device.ID, ItemRole::Id);
    upgrades->item(candidate, 0)->setData(1, ItemRole::Status);
  }
}

void CModelManager::removeDeviceFromTables(long device)
{
  for (int id : {AddedDeviceModel, UpgradeListModel}) {
    // The row is searched anew in each table, and a device that is not listed is passed over, so a
    // repeated removal does nothing.
    const int row = rowOf(m_models[id], device);
    if (row >= 0)
      m_models[id]->removeRow(row);
  }
}
