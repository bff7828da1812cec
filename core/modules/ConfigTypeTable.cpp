/*
 * Maps each configuration type to the library calls that read and save it. Read and Save find the
 * type's row in kRows, check the request against it and run the row's step, either on a zeroed
 * scratch area or on the caller's buffer itself. The rows also say how far results are copied back
 * and whether a library result of 0 is turned into 1. The bit-rate functions at the end use no
 * row: they take the caller's encoding record and fill a table of kBitRateTableValues numbers. The
 * code keeps no changing state of its own; the device of a vendor block is looked up at each save.
 */
#include "modules/ConfigTypeTable.h"

#include "api/TarskRecords.h"
#include "connectors/ConnectorFactory.h"
#include "connectors/SocketInterFace.h"
#include "store/DeviceInfoManager.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using Row = CConfigTypeTable::SRow;
using Call = CConfigTypeTable::SCall;
using Access = CConfigTypeTable::EAccess;

constexpr int32_t kMissing = TARSK_CLIENT_ERROR_NOT_SUPPORTED;   // the library lacks the function
// The same size as the CFG_TYPE_GENERAL row; readGeneralFirst needs a buffer this large for the
// library to write into.
constexpr int32_t kGeneralSize = 8812;
constexpr int32_t kTextWidth = 32;
// Where the name starts in the record of a user deletion: bytes 4164 to 4195 of 4232.
constexpr int32_t kUserNameAt = 4164;
// The same for a group deletion: bytes 36 to 67 of 4164.
constexpr int32_t kGroupNameAt = 36;
// As the flag of an alarm input read, this makes Read return 0 before the library is called.
constexpr int32_t kNoAlarmSource = -1;

// Steps: one library call (or a short fixed sequence) on the call's area.
#define REC(fn) [](const Call& c) -> int32_t { return c.api->fn ? c.api->fn(c.area, c.libraryId) : kMissing; }
// Like REC, with the request's channel passed between the area and the library's id.
#define CHAN(fn) \
  [](const Call& c) -> int32_t { return c.api->fn ? c.api->fn(c.area, c.channel, c.libraryId) : kMissing; }
// Many network types share this one library function and differ only in the service number n,
// which may be negative (-1004 in the keyboard row).
#define SVC_GET(n)                                                                                          \
  [](const Call& c) -> int32_t {                                                                            \
    return c.api->GetNetServiceConfigInfo ? c.api->GetNetServiceConfigInfo(c.area, n, c.libraryId) : kMissing; \
  }
// The offset picks the part of the record that the service takes. The DDNS row saves service 2
// from byte 324, where readDdns put it, and the RTSP row saves service 19 from byte 2568 of the
// 2980-byte common network record.
#define SVC_SAVE_AT(n, offset)                                                                                       \
  [](const Call& c) -> int32_t {                                                                                     \
    return c.api->SaveNetServiceConfigInfo ? c.api->SaveNetServiceConfigInfo(c.area + (offset), n, c.libraryId)     \
                                           : kMissing;                                                               \
  }
#define SVC_SAVE(n) SVC_SAVE_AT(n, 0)
// A record the library takes by value, copied onto the stack in full.
#define BY_VALUE(fn, Record)                                                         \
  [](const Call& c) -> int32_t {                                                     \
    Record record;                                                                   \
    std::memcpy(&record, c.area, sizeof record);                                     \
    return c.api->fn ? c.api->fn(record, c.libraryId) : kMissing;                   \
  }

// The name inside a record, cut at its width and terminated, whatever the
// caller's bytes hold.
#define NAME_AT(fn, offset)                                                          \
  [](const Call& c) -> int32_t {                                                     \
    char name[kTextWidth + 1] = {};                                                  \
    std::memcpy(name, c.area + (offset), kTextWidth);                                \
    return c.api->fn ? c.api->fn(name, c.libraryId) : kMissing;                     \
  }

// Reads into a zeroed buffer that is gone on return. Both callers drop the result, so a failure
// here, or a library without the function, does not stop their own read.
int32_t readGeneralFirst(const Call& c)
{
  // The device's general settings come first; their answer is not used.
  std::vector<uint8_t> general(kGeneralSize, 0);
  return c.api->GetGeneralConfigInfo ? c.api->GetGeneralConfigInfo(general.data(), c.libraryId) : kMissing;
}

// Serves both the encode and the encode snapshot rows. The returned result is that of the encode
// read alone.
int32_t readEncode(const Call& c)
{
  readGeneralFirst(c);
  return c.api->GetEncodeConfigInfo ? c.api->GetEncodeConfigInfo(c.area, c.channel, c.libraryId) : kMissing;
}

int32_t readDigitalChannels(const Call& c)
{
  readGeneralFirst(c);
  return c.api->GetDigChannelInfo ? c.api->GetDigChannelInfo(c.area, c.libraryId) : kMissing;
}

// Fills one 2004-byte record from two services: 1001 at the start and 2 from byte 324, which
// leaves 1680 bytes for the second. Only the result of service 2 is returned, so a failure of 1001
// shows merely as zeros or partial data in the first 324 bytes.
int32_t readDdns(const Call& c)
{
  if (!c.api->GetNetServiceConfigInfo)
    return kMissing;
  c.api->GetNetServiceConfigInfo(c.area, 1001, c.libraryId);
  return c.api->GetNetServiceConfigInfo(c.area + 324, 2, c.libraryId);
}

// Joins two records in one area: the display settings at the start and the general settings from
// byte 702544. The general record takes 8812 bytes and so ends at 711356, inside the row's 711360.
// Both functions are checked first, so a library with only one of them writes nothing; the display
// read's result is dropped.
int32_t readOutputMode(const Call& c)
{
  if (!c.api->GetDisplayConfigInfo || !c.api->GetGeneralConfigInfo)
    return kMissing;
  c.api->GetDisplayConfigInfo(c.area, c.libraryId);
  return c.api->GetGeneralConfigInfo(c.area + 702544, c.libraryId);
}

// The row is read directly, so both calls write into the caller's buffer: the maintenance record
// at the start and the upgrade record from byte 100. Read has already made sure that the buffer
// holds the row's 3088 bytes. Only the upgrade call's result is returned.
int32_t readAutoMaintain(const Call& c)
{
  if (!c.api->GetAutoMaintainConfigInfo || !c.api->GetUpgradeConfigInfo)
    return kMissing;
  c.api->GetAutoMaintainConfigInfo(c.area, c.libraryId);
  return c.api->GetUpgradeConfigInfo(c.area + 100, c.libraryId);
}

// The flag selects the alarm source and is narrowed to 16 bits for the library. Read turns away a
// flag of -1 before this step runs.
int32_t readAlarmIn(const Call& c)
{
  return c.api->GetAlarmInConfigInfo
             ? c.api->GetAlarmInConfigInfo(c.area, static_cast<int16_t>(c.flag), c.channel, c.libraryId)
             : kMissing;
}

// Unlike the read, this passes a fixed 0 as the second argument, whatever the request's flag
// holds.
int32_t saveAlarmIn(const Call& c)
{
  return c.api->SaveAlarmInConfigInfo ? c.api->SaveAlarmInConfigInfo(c.area, 0, c.channel, c.libraryId) : kMissing;
}

// A flag of -1 chooses the local search; any other flag goes to the device search as its second
// argument. Either way the list is written straight into the caller's buffer, which Read requires
// to hold at least 102404 bytes.
int32_t searchDevices(const Call& c)
{
  if (c.flag == -1)
    return c.api->SearchLocalDeviceList ? c.api->SearchLocalDeviceList(c.area, -1, c.libraryId) : kMissing;
  return c.api->SearchDeviceList ? c.api->SearchDeviceList(c.area, c.flag, c.libraryId) : kMissing;
}

int32_t clearPhones(const Call& c)
{
  int32_t value = 0;
  // Copied out because the area is plain bytes with no promise of int32 alignment; the library
  // gets the address of the local value.
  std::memcpy(&value, c.area, sizeof value);
  return c.api->SaveNetServiceConfigInfo ? c.api->SaveNetServiceConfigInfo(&value, 1005, c.libraryId) : kMissing;
}

// Short names that keep the rows readable. None marks a direction the type does not have, Copy
// runs the step on a zeroed scratch area, and Direct hands the caller's own buffer to the library.
constexpr Access N = Access::None;
constexpr Access C = Access::Copy;
constexpr Access D = Access::Direct;

// type, name, size, read, step, area, copy, as is, call text, save, step, area, 0 is 1, call text
const Row kRows[] = {
    {0, "CFG_TYPE_SYSTEM_FUNCTION", 139, C, REC(GetSystemFunction), 0, 0, false, "Tunebox_GetSystemFunction",
     N, nullptr, 0, false, nullptr},
    {1, "CFG_TYPE_SYSTEM_VERSION", 440, C, REC(GetSystemVirsionInfo), 632, 0, false, "Tunebox_GetSystemVirsionInfo",
     N, nullptr, 0, false, nullptr},
    {2, "CFG_TYPE_NET_COMMON", 2980, C, REC(GetNetCommonConfigInfo), 0, 0, false, "Tunebox_GetNetCommonConfigInfo",
     C, REC(SaveNetCommonConfigInfo), 0, false, "Tunebox_SaveNetCommonConfigInfo"},
    {3, "CFG_TYPE_NET_DAS", 264, C, SVC_GET(22), 0, 264, false, "service 22", C, SVC_SAVE(22), 0, false, "service 22"},
    {4, "CFG_TYPE_NET_CLOUD", 84, C, SVC_GET(25), 0, 0, false, "service 25", C, SVC_SAVE(25), 0, false, "service 25"},
    {5, "CFG_TYPE_NET_EMAIL", 716, C, SVC_GET(3), 0, 0, false, "service 3", C, SVC_SAVE(3), 0, false, "service 3"},
    {6, "CFG_TYPE_NET_EMAIL_TEST", 716, N, nullptr, 0, 0, false, nullptr, C, SVC_SAVE(1006), 0, false,
     "service 1006"},
    {7, "CFG_TYPE_NET_FTP", 472, C, SVC_GET(12), 0, 0, false, "service 12", C, SVC_SAVE(12), 0, false, "service 12"},
    {8, "CFG_TYPE_NET_DDNS", 2004, C, readDdns, 0, 0, false, "service 1001, service 2", C, SVC_SAVE_AT(2, 324), 0,
     false, "service 2"},
    {9, "CFG_TYPE_NET_PPPOE", 212, C, SVC_GET(6), 0, 0, false, "service 6", C, SVC_SAVE(6), 0, false, "service 6"},
    {10, "CFG_TYPE_NET_RTSP", 2980, C, REC(GetNetCommonConfigInfo), 0, 2980, false, "Tunebox_GetNetCommonConfigInfo",
     C, SVC_SAVE_AT(19, 2568), 0, false, "service 19"},
    {11, "CFG_TYPE_NET_IP_FILTER", 516, C, SVC_GET(0), 0, 0, false, "service 0", C, SVC_SAVE(0), 0, false,
     "service 0"},
    {14, "CFG_TYPE_NET_NTP", 216, C, SVC_GET(5), 0, 0, false, "service 5", C, SVC_SAVE(5), 0, false, "service 5"},
    {15, "CFG_TYPE_NET_ARSP", 1720, C, SVC_GET(8), 0, 0, false, "service 8", C, SVC_SAVE(8), 0, false, "service 8"},
    {16, "CFG_TYPE_NET_3G", 268, C, SVC_GET(9), 0, 0, false, "service 9", C, SVC_SAVE(9), 0, false, "service 9"},
    {17, "CFG_TYPE_NET_MOBILE", 208, C, SVC_GET(10), 0, 0, false, "service 10", C, SVC_SAVE(10), 0, false,
     "service 10"},
    {18, "CFG_TYPE_NET_UPNP", 16, C, SVC_GET(11), 0, 0, false, "service 11", C, SVC_SAVE(11), 0, false, "service 11"},
    {19, "CFG_TYPE_NET_WIFI", 420, C, SVC_GET(13), 0, 0, false, "service 13", C, SVC_SAVE(13), 0, false,
     "service 13"},
    {20, "CFG_TYPE_WIFI_SEARCH", 4484, C, REC(SearchWifiDevices), 0, 4484, true, "Tunebox_SearchWifiDevices", N,
     nullptr, 0, false, nullptr},
    {21, "CFG_TYPE_NET_ALARM_CENTER", 1380, C, SVC_GET(14), 0, 0, false, "service 14", C, SVC_SAVE(14), 0, false,
     "service 14"},
    {22, "CFG_TYPE_NET_PMS", 232, C, SVC_GET(29), 0, 232, false, "service 29", C, SVC_SAVE_AT(29, 4), 0, false,
     "service 29"},
    {23, "CFG_TYPE_NET_PMS_CLEAR_PHONE", 4, N, nullptr, 0, 0, false, nullptr, C, clearPhones, 0, false,
     "service 1005"},
    {24, "CFG_TYPE_NET_PHONE", 56, C, SVC_GET(20), 0, 56, false, "service 20", C, SVC_SAVE(20), 0, false,
     "service 20"},
    {25, "CFG_TYPE_NET_PHONE_MMS", 140, C, SVC_GET(21), 0, 140, false, "service 21", C, SVC_SAVE(21), 0, false,
     "service 21"},
    {26, "CFG_TYPE_NET_DOMAIN_SERVER", 228, C, SVC_GET(32), 0, 228, false, "service 32", C, SVC_SAVE(32), 0, false,
     "service 32"},
    {27, "CFG_TYPE_NET_MORLITH", 140, C, SVC_GET(24), 0, 140, false, "service 24", C, SVC_SAVE(24), 0, false,
     "service 24"},
    {28, "CFG_TYPE_NET_KEYBOARD", 2104, C, SVC_GET(-1004), 0, 2104, false, "service -1004", C, SVC_SAVE(-1004), 0,
     false, "service -1004"},
    {29, "CFG_TYPE_NET_LOCAL_SDK_PLATFORM", 144, C, SVC_GET(23), 0, 144, false, "service 23", C, SVC_SAVE(23), 0,
     false, "service 23"},
    {30, "CFG_TYPE_NET_SPVMN", 4712, C, SVC_GET(28), 0, 4712, false, "service 28", C, SVC_SAVE(28), 0, false,
     "service 28"},
    {31, "CFG_TYPE_NET_VPN", 212, C, SVC_GET(26), 0, 212, false, "service 26", C, SVC_SAVE(26), 0, false,
     "service 26"},
    {32, "CFG_TYPE_STORAGE", 4968, C, REC(GetDiskInfo), 0, 0, false, "Tunebox_GetDiskInfo", C, REC(SetDiskCtlInfo),
     0, false, "Tunebox_SetDiskCtlInfo"},
    {33, "CFG_TYPE_RECORD", 1372, C, CHAN(GetRecordConfigInfo), 0, 0, false, "Tunebox_GetRecordConfigInfo", C,
     CHAN(SaveRecordConfigInfo), 0, false, "Tunebox_SaveRecordConfigInfo"},
    {34, "CFG_TYPE_SNAPSHOT", 1356, C, CHAN(GetSnapshotConfigInfo), 0, 0, false, "Tunebox_GetSnapshotConfigInfo", C,
     CHAN(SaveSnapshotConfigInfo), 0, false, "Tunebox_SaveSnapshotConfigInfo"},
    {35, "CFG_TYPE_GENERAL", 8812, C, REC(GetGeneralConfigInfo), 0, 0, false, "Tunebox_GetGeneralConfigInfo", C,
     REC(SaveGeneralConfigInfo), 0, false, "Tunebox_SaveGeneralConfigInfo"},
    {36, "CFG_TYPE_RESUME_DEFAULT", 13, C, REC(GetDefaultSetInfo), 0, 0, false, "Tunebox_GetDefaultSetInfo", C,
     REC(ResumeDefault), 0, false, "Tunebox_ResumeDefault"},
    {37, "CFG_TYPE_ENCODE", 1294324, C, readEncode, 0, 0, false, "Tunebox_GetEncodeConfigInfo", C,
     REC(SaveEncodeConfigInfo), 0, false, "Tunebox_SaveEncodeConfigInfo"},
    {38, "CFG_TYPE_OUTPUT_MODE", 711360, C, readOutputMode, 0, 0, false,
     "Tunebox_GetDisplayConfigInfo, Tunebox_GetGeneralConfigInfo", C, REC(SaveDisplayConfigInfo), 0, false,
     "Tunebox_SaveDisplayConfigInfo"},
    {39, "CFG_TYPE_ENCODE_SNAPSHOT", 1294324, C, readEncode, 0, 0, false, "Tunebox_GetEncodeConfigInfo", C,
     REC(SaveEncodeConfigInfo), 0, false, "Tunebox_SaveEncodeConfigInfo"},
    {40, "CFG_TYPE_PTZ", 11796, C, REC(GetPTZConfigInfo), 0, 0, false, "Tunebox_GetPTZConfigInfo", C,
     REC(SavePTZConfigInfo), 0, true, "Tunebox_SavePTZConfigInfo"},
    {41, "CFG_TYPE_CAMERA_PARAM", 10464, C, CHAN(GetCameraParamInfo), 0, 0, false, "Tunebox_GetCameraParamInfo", C,
     CHAN(SaveCameraParamInfo), 0, false, "Tunebox_SaveCameraParamInfo"},
    {42, "CFG_TYPE_ABNORMAL_ALARM", 7828, C, REC(GetAbnormalAlarmConfigInfo), 0, 7828, false,
     "Tunebox_GetAbnormalAlarmConfigInfo", C, REC(SaveAbnormalAlarmConfigInfo), 0, false,
     "Tunebox_SaveAbnormalAlarmConfigInfo"},
    {43, "CFG_TYPE_MOTION_ALARM", 1720, C, CHAN(GetMotionAlarmConfigInfo), 0, 0, false,
     "Tunebox_GetMotionAlarmConfigInfo", C, CHAN(SaveMotionAlarmConfigInfo), 0, false,
     "Tunebox_SaveMotionAlarmConfigInfo"},
    {44, "CFG_TYPE_SHELTER_ALARM", 1580, C, CHAN(GetShelterAlarmConfigInfo), 0, 0, false,
     "Tunebox_GetShelterAlarmConfigInfo", C, CHAN(SaveShelterAlarmConfigInfo), 0, false,
     "Tunebox_SaveShelterAlarmConfigInfo"},
    {45, "CFG_TYPE_VIDEO_LOSS_ALARM", 1576, C, CHAN(GetVideoLossAlarmConfigInfo), 0, 0, false,
     "Tunebox_GetVideoLossAlarmConfigInfo", C, CHAN(SaveVideoLossAlarmConfigInfo), 0, false,
     "Tunebox_SaveVideoLossAlarmConfigInfo"},
    {46, "CFG_TYPE_ALARM_IN", 51508, C, readAlarmIn, 0, 0, false, "Tunebox_GetAlarmInConfigInfo", C, saveAlarmIn, 0,
     false, "Tunebox_SaveAlarmInConfigInfo"},
    {47, "CFG_TYPE_ALARM_OUT", 272, C, REC(GetAlarmOutConfigInfo), 0, 0, false, "Tunebox_GetAlarmOutConfigInfo", C,
     REC(SaveAlarmOutConfigInfo), 0, false, "Tunebox_SaveAlarmOutConfigInfo"},
    {48, "CFG_TYPE_CODE_STREAM_VALUE", 128, N, nullptr, 0, 0, false, "Tunebox_GetCodeStreamValue", N, nullptr, 0,
     false, nullptr},
    {49, "CFG_TYPE_FRAME_CHANGE", 128, N, nullptr, 0, 0, false, "Tunebox_FrameChange", N, nullptr, 0, false, nullptr},
    {50, "CFG_TYPE_USER_MANAGE", 466228, C, REC(GetUserManagerConfigInfo), 0, 0, false,
     "Tunebox_GetUserManagerConfigInfo", N, nullptr, 0, false, nullptr},
    {51, "CFG_TYPE_USER_ADD", 4232, N, nullptr, 0, 0, false, nullptr, C, BY_VALUE(AddUserInfo, TuneboxUserRecord), 0,
     false, "Tunebox_AddUserInfo"},
    {52, "CFG_TYPE_GROUP_ADD", 4164, N, nullptr, 0, 0, false, nullptr, C, BY_VALUE(AddGroupInfo, TuneboxGroupRecord),
     0, false, "Tunebox_AddGroupInfo"},
    {53, "CFG_TYPE_USER_MODIFY", 4264, N, nullptr, 0, 0, false, nullptr, C,
     BY_VALUE(ModifyUserInfo, TuneboxModifyUserRecord), 0, false, "Tunebox_ModifyUserInfo"},
    {54, "CFG_TYPE_GROUP_MODIFY", 4196, N, nullptr, 0, 0, false, nullptr, C,
     BY_VALUE(ModifyGroupInfo, TuneboxModifyGroupRecord), 0, false, "Tunebox_ModifyGroupInfo"},
    {55, "CFG_TYPE_PASSWORD_MODIFY", 96, N, nullptr, 0, 0, false, nullptr, C,
     BY_VALUE(ModifyPassword, TuneboxPasswordRecord), 0, false, "Tunebox_ModifyPassword"},
    {56, "CFG_TYPE_USER_DELETE", 4232, N, nullptr, 0, 0, false, nullptr, C, NAME_AT(DeleteUserInfo, kUserNameAt), 0,
     false, "Tunebox_DeleteUserInfo"},
    {57, "CFG_TYPE_GROUP_DELETE", 4164, N, nullptr, 0, 0, false, nullptr, C, NAME_AT(DeleteGroupInfo, kGroupNameAt),
     0, false, "Tunebox_DeleteGroupInfo"},
    {58, "CFG_TYPE_USER_MANAGE_REFRESH", 466228, C, REC(GetUserManagerConfigInfo), 0, 0, false,
     "Tunebox_GetUserManagerConfigInfo", N, nullptr, 0, false, nullptr},
    {59, "CFG_TYPE_DIGITAL_CHANNEL", 619688, D, readDigitalChannels, 0, 0, false, "Tunebox_GetDigChannelInfo", D,
     REC(SaveDigChannelInfo), 0, false, "Tunebox_SaveDigChannelInfo"},
    {60, "CFG_TYPE_DIGITAL_REMOTE_CHANNEL", 216, D, REC(GetDigRemoteChannelInfo), 0, 0, false,
     "Tunebox_GetDigRemoteChannelInfo", N, nullptr, 0, false, nullptr},
    {61, "CFG_TYPE_DEVICE_SEARCH", 102404, D, searchDevices, 0, 0, false,
     "Tunebox_SearchDeviceList, Tunebox_SearchLocalDeviceList", N, nullptr, 0, false, nullptr},
    {62, "CFG_TYPE_MODIFY_DEVICE_IP", 220, N, nullptr, 0, 0, false, nullptr, D, REC(ModifyDeviceCommNetInfo), 0,
     false, "Tunebox_ModifyDeviceCommNetInfo"},
    {63, "CFG_TYPE_UART", 3256, C, REC(GetUartConfigInfo), 0, 0, true, "Tunebox_GetUartConfigInfo", C,
     REC(SaveUartConfigInfo), 3308, false, "Tunebox_SaveUartConfigInfo"},
    {64, "CFG_TYPE_AUTO_MAINTAIN", 3088, D, readAutoMaintain, 0, 0, true,
     "Tunebox_GetAutoMaintainConfigInfo, Tunebox_GetUpgradeConfigInfo", C, REC(SaveAutoMaintainConfigInfo), 0, false,
     "Tunebox_SaveAutoMaintainConfigInfo"},
    {65, "CFG_TYPE_IMPORT_EXPORT", 65604, D, REC(GetExportConfigInfo), 0, 0, true, "Tunebox_GetExportConfigInfo", D,
     REC(SaveImportConfigInfo), 0, false, "Tunebox_SaveImportConfigInfo"},
    {66, "CFG_TYPE_DECODER_CHANNEL_STATUS", 6848, D, REC(GetDecorderChannelState), 0, 0, true,
     "Tunebox_GetDecorderChannelState", N, nullptr, 0, false, nullptr},
    {67, "CFG_TYPE_CHANNEL_MODE", 2064, D, REC(GetChannelModeConfigInfo), 0, 0, true,
     "Tunebox_GetChannelModeConfigInfo", D, REC(SaveChannelModeConfigInfo), 0, false,
     "Tunebox_SaveChannelModeConfigInfo"},
    {93, "CFG_TYPE_VENDOR_SET", 0, N, nullptr, 0, 0, false, nullptr, D, nullptr, 0, false, "SetDevConfig"},
};
#undef REC
#undef CHAN
#undef SVC_GET
#undef SVC_SAVE
#undef SVC_SAVE_AT
#undef BY_VALUE
#undef NAME_AT

// Never more than the caller said its buffer holds, also for the rows that
// copy a fixed count.
int32_t copiedBytes(const Row& row, int32_t callerLength)
{
  // A readCopy of 0 means the row's size. For the DAS row, which wants 264 bytes, a caller length
  // of 300 copies 264, a length of 100 copies 100, and a negative length copies nothing.
  const int32_t wanted = row.readCopy > 0 ? row.readCopy : row.size;
  return std::clamp(callerLength, 0, wanted);
}

// The connector's own block of the device's vendor, sent as it stands.
int32_t saveVendorBlock(const SConfigRequest& request)
{
  Tarsk_DeviceInfo device{};
  // Works on a local copy of the device entry. A device that cannot be copied and one without a
  // connector both get the answer of an unsupported type.
  if (!CDeviceInfoManager::GetInstance()->CopyDevice(request.deviceId, device))
    return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
  ISocketInterFace* connector = GetConnector(device.DeviceType, device.Vendor);
  if (connector == nullptr)
    return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
  return connector->SetDevConfig(device.LoginHandle, device.ID, CFG_TYPE_VENDOR_SET, request.channel, request.buffer,
                                 request.length);
}

}  // namespace

// Searches row by row because the types have gaps (12, 13 and 68 to 92) and cannot serve as an
// index. Null means that the type has no row. The pointer leads into the constant table, so it
// stays valid and is not to be freed.
const CConfigTypeTable::SRow* CConfigTypeTable::Find(int32_t type)
{
  for (const Row& row : kRows) {
    if (row.type == type)
      return &row;
  }
  return nullptr;
}

// The count is worked out from the array, so it follows when a row is added or removed.
const CConfigTypeTable::SRow* CConfigTypeTable::Rows(int& count)
{
  count = static_cast<int>(sizeof kRows / sizeof kRows[0]);
  return kRows;
}

int32_t CConfigTypeTable::Read(const TuneboxApi& api, uint32_t libraryId, const SConfigRequest& request)
{
  if (request.buffer == nullptr)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  const Row* row = Find(request.type);
  // A type that cannot be read returns 0 and leaves the buffer untouched, whereas Save answers an
  // unknown type with an error. Types 48 and 49 end here too: their rows have no read step, and
  // their rates come from CodeStreamRates and FrameChangeRates.
  if (row == nullptr || row->read == Access::None || row->readStep == nullptr)
    return 0;
  if (request.type == CFG_TYPE_ALARM_IN && request.flag == kNoAlarmSource)
    return 0;
  // The area starts as the caller's buffer, which is what a direct read needs; the copy branch
  // below replaces it.
  SCall call{&api, libraryId, request.channel, request.flag, request.buffer};
  int32_t result = 0;
  if (row->read == Access::Direct) {
    // The library writes the whole record into the caller's buffer.
    if (request.length < row->size)
      return TARSK_CLIENT_ERROR_INVALID_PARAM;
    result = row->readStep(call);
  } else {
    // The area may have to be larger than the record: the version row hands back 440 bytes, but
    // its call gets 632, the larger of size and readArea. Zeroing it means that bytes the library
    // does not write reach the caller as zeros, not as leftovers.
    std::vector<uint8_t> area(static_cast<size_t>(std::max(row->size, row->readArea)), 0);
    call.area = area.data();
    result = row->readStep(call);
    // This runs even when the step failed, so the caller's bytes are overwritten then too; with a
    // missing library function they become zeros. A buffer shorter than the record is filled as
    // far as it goes, while a direct read refuses it.
    std::memcpy(request.buffer, area.data(), static_cast<size_t>(copiedBytes(*row, request.length)));
  }
  // A library result of 0 is reported as 1, except for rows that pass it on as is, such as the
  // Wi-Fi search and UART. For the other rows, therefore, a 0 from Read means that no read took
  // place. Other results, errors among them, pass unchanged.
  return result == 0 && !row->readResultAsIs ? 1 : result;
}

// Most types report the length the caller gave, not the number of bytes copied: a UPnP read with a
// length of 100 copies 16 bytes and still reports 100. A device search reports its flag instead,
// so a flag of 5 is reported as 5 however large the buffer is.
int32_t CConfigTypeTable::AnsweredLength(const SConfigRequest& request)
{
  // The local search's flag is -1, the length it reports.
  return request.type == CFG_TYPE_DEVICE_SEARCH ? request.flag : request.length;
}

int32_t CConfigTypeTable::Save(const TuneboxApi& api, uint32_t libraryId, const SConfigRequest& request)
{
  if (request.buffer == nullptr)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  // Must come before the row checks: the vendor row has no save step and would be refused there as
  // not supported.
  if (request.type == CFG_TYPE_VENDOR_SET)
    return saveVendorBlock(request);
  const Row* row = Find(request.type);
  if (row == nullptr || row->save == Access::None || row->saveStep == nullptr)
    return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
  // A save reads the whole record from the caller's buffer.
  if (request.length < row->size)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  // For a direct save this area is the caller's buffer itself, so it has to stay valid until the
  // library call returns, and whatever the library writes into it the caller sees.
  SCall call{&api, libraryId, request.channel, request.flag, request.buffer};
  int32_t result = 0;
  if (row->save == Access::Direct) {
    result = row->saveStep(call);
  } else {
    // The UART row saves from a 3308-byte area although its record has 3256 bytes; the last 52
    // bytes stay zero. For rows with a saveArea of 0 the area is just the record.
    std::vector<uint8_t> area(static_cast<size_t>(std::max(row->size, row->saveArea)), 0);
    // Copies exactly the record, however much longer the caller's buffer is; the length check
    // above makes sure that this many bytes can be read.
    std::memcpy(area.data(), request.buffer, static_cast<size_t>(row->size));
    call.area = area.data();
    result = row->saveStep(call);
  }
  // Only the PTZ row asks for this, so for other types a library result of 0 reaches the caller as
  // 0.
  return result == 0 && row->saveZeroIsOne ? 1 : result;
}

namespace {

constexpr int kExtraStreamMark = 7;   // eighth value: the extra stream's query
constexpr int kAnsweredMark = 6;      // seventh value: set on every answer of 48 and 49
constexpr int32_t kExtraStream = 1;

}  // namespace

// Marks the extra stream's query whatever the stream number is, and before the call, so that the
// library finds the mark in the table. Unlike the two functions for types 48 and 49 it does not
// set the answered mark. With a null record or table it returns before touching the table.
int32_t CConfigTypeTable::LoadedStreamRates(const TuneboxApi& api, uint32_t libraryId, uint8_t* record,
                                            int32_t channel, int32_t stream, int32_t* table)
{
  if (record == nullptr || table == nullptr)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  std::fill(table, table + kBitRateTableValues, 0);
  table[kExtraStreamMark] = 1;
  return api.GetCodeStreamValue ? api.GetCodeStreamValue(record, channel, stream, table, libraryId) : kMissing;
}

// Makes an answer without rates: all zeros but for the seventh value, by which it still counts as
// answered. The table must not be null and must have room for kBitRateTableValues numbers.
void CConfigTypeTable::NoRates(int32_t* table)
{
  std::fill(table, table + kBitRateTableValues, 0);
  table[kAnsweredMark] = 1;
}

int32_t CConfigTypeTable::CodeStreamRates(const TuneboxApi& api, uint32_t libraryId, uint8_t* record, int32_t channel,
                                          int32_t stream, const int32_t* query, int32_t* table)
{
  if (table == nullptr)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  // The caller still gets an answered table here, only without rates; a null table leaves nothing
  // to fill.
  if (record == nullptr) {
    NoRates(table);
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  }
  std::fill(table, table + kBitRateTableValues, 0);
  // Both conditions are needed: a query marked 1 for stream 0 leaves the mark at 0, and so does
  // stream 1 with no query. The table was cleared just before, so query must not point to the same
  // array, or its mark would already be gone.
  if (query != nullptr && query[kExtraStreamMark] == 1 && stream == kExtraStream)
    table[kExtraStreamMark] = 1;
  const int32_t result =
      api.GetCodeStreamValue ? api.GetCodeStreamValue(record, channel, stream, table, libraryId) : kMissing;
  // Set after the call, so that it holds whatever the library wrote into the table, and also when
  // the call failed or the function is missing.
  table[kAnsweredMark] = 1;
  return result;
}

// Asks for the rates that follow a change of frame rate, with format giving the video format the
// library takes by value. Without a record or a format the library is not called, and the caller
// gets zeros, the answered mark and an invalid-parameter result. The extra stream's mark is not
// set here; the stream number is only passed on.
int32_t CConfigTypeTable::FrameChangeRates(const TuneboxApi& api, uint32_t libraryId, uint8_t* record,
                                           int32_t channel, const void* format, int32_t stream, int32_t* table)
{
  if (table == nullptr)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  std::fill(table, table + kBitRateTableValues, 0);
  int32_t result = TARSK_CLIENT_ERROR_INVALID_PARAM;
  if (record != nullptr && format != nullptr) {
    TuneboxVideoFormat before{};
    // format is an untyped pointer, so its bytes are copied into a proper record; it must point to
    // at least sizeof(TuneboxVideoFormat) readable bytes.
    std::memcpy(&before, format, sizeof before);
    result = api.FrameChange ? api.FrameChange(record, channel, before, stream, table, libraryId) : kMissing;
  }
  table[kAnsweredMark] = 1;
  return result;
}
