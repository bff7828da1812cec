// The numbers of the item models and the item data roles they share. A role
// number has one meaning per kind of model (trees 0-4, tables 5/6 and 11,
// lists 7 and 8); where a number means different things the names alias it.
#pragma once

#include <Qt>

// The argument of CModelManager::getModel and of its lookups.
enum ModelId : int {
  LiveTreeModel = 0,       // groups, devices, channels of connected devices
  CheckTreeModel = 1,      // the same with check boxes, channels from the start
  DecoderTreeModel = 2,    // decoders (device type 3 with digital channels)
  CameraTreeModel = 3,     // cameras and recorders with analog channels
  GroupTreeModel = 4,      // groups and devices, no channels
  LanSearchModel = 5,      // LAN search results
  AddedDeviceModel = 6,    // the operator's device list
  ViewProjectModel = 7,    // saved views
  AlarmListModel = 8,      // alarm information
  EmapTreeModel = 9,       // filled by the e-map page
  PlanListModel = 10,      // header only
  UpgradeListModel = 11,   // batch-upgrade candidates
  ModelCount = 12
};

// The kind of a tree item (ItemKindRole).
enum TreeItemKind : int { GroupItemKind = 0, DeviceItemKind = 1, ChannelItemKind = 2 };

// The stream a channel shows (StreamRole).
enum ShownStream : int { MainStreamShown = 0, SubStreamShown = 1, NoStreamShown = 2 };

namespace ItemRole {
// Lists: model 7 view-project id, model 8 processed flag (column-1 item).
constexpr int ViewProjectId = Qt::UserRole + 1;
constexpr int Processed = Qt::UserRole + 1;
// Trees: group or device name; tables 5/6: the device identity text.
constexpr int Name = Qt::UserRole + 2;
constexpr int Identity = Qt::UserRole + 2;
// Trees: group id, device id or 0-based channel index; tables 6/11: device id.
constexpr int Id = Qt::UserRole + 3;
constexpr int Kind = Qt::UserRole + 4;            // TreeItemKind
constexpr int SingleChannel = Qt::UserRole + 5;   // device item: 1 for device type 2
// Device item: connected flag; channel item: its device's id.
constexpr int Connected = Qt::UserRole + 6;
constexpr int ChannelDeviceId = Qt::UserRole + 6;
constexpr int DeviceType = Qt::UserRole + 7;      // tree device item
// Table 6: device name; table 5: address.
constexpr int TableName = Qt::UserRole + 8;
constexpr int Address = Qt::UserRole + 9;
constexpr int Port = Qt::UserRole + 10;
// Table 6: cloud id; table 5: serial number.
constexpr int CloudId = Qt::UserRole + 11;
constexpr int SerialNumber = Qt::UserRole + 11;
constexpr int Mac = Qt::UserRole + 12;
constexpr int Vendor = Qt::UserRole + 13;         // DeviceVendor
constexpr int TableDeviceType = Qt::UserRole + 14;
// Tables: last status value; table 11 also 1 after a record update.
constexpr int Status = Qt::UserRole + 15;
constexpr int Unset = Qt::UserRole + 16;          // tables: always -1
constexpr int UserName = Qt::UserRole + 17;
constexpr int Password = Qt::UserRole + 18;
constexpr int GroupId = Qt::UserRole + 19;
constexpr int Playing = Qt::UserRole + 20;
constexpr int Stream = Qt::UserRole + 29;         // ShownStream
constexpr int SubnetMask = Qt::UserRole + 32;     // table 5
constexpr int Gateway = Qt::UserRole + 33;        // table 5
// Model 9, the e-map tree: the id of a map or of what a map shows, its
// kind ("Map", "Camera", ...) and its position on its map.
constexpr int MapItemId = Qt::UserRole + 2;
constexpr int MapItemType = Qt::UserRole + 4;
constexpr int MapPosX = Qt::UserRole + 40;
constexpr int MapPosY = Qt::UserRole + 41;
constexpr int FishEyeFlag = Qt::UserRole + 43;
constexpr int FishEyeValue = Qt::UserRole + 44;
}  // namespace ItemRole

// Values of ItemRole::DeviceType: the device record's type.
namespace TreeDeviceType {
constexpr int SingleChannel = 2;  // a camera: its one channel is the device
constexpr int Decoder = 3;
}  // namespace TreeDeviceType
