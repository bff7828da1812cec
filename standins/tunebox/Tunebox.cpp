/*
 * Turns the library's record calls into transfers of fixed-size blocks, addressed by command,
 * channel and device id. Tunebox_init stores a session's callbacks and has to come before the
 * calls that reach the device; CTuneboxBlocks does the reads and writes, and its result code goes
 * back to the caller. Plain transfers are stamped out by macros from a table. The functions
 * written in full join two blocks, look up a service's command, terminate texts or hand over to
 * the user and bit-rate helpers.
 */
#include "Tunebox.h"

#include "TuneboxBitRates.h"
#include "TuneboxBlocks.h"
#include "TuneboxSessions.h"
#include "TuneboxUsers.h"

#include <cstring>
#include <vector>

namespace {

constexpr int32_t kWholeDevice = -1;
constexpr int32_t kRtspService = 19;
// 2980 - 2568 = 412 bytes: the tail of the network record, which is transferred as a block of its
// own under another command.
constexpr int32_t kRtspSize = TUNEBOX_NET_COMMON_SIZE - TUNEBOX_NET_RTSP_OFFSET;
constexpr int32_t kPmsService = 29;
constexpr int32_t kPmsHead = 4;       // the device's own word before the phone settings
constexpr int32_t kChannelNames = 32;      // one zero-terminated slot per channel
constexpr int32_t kChannelNameWidth = 64;
constexpr int32_t kMacTextEnd = 148;   // the MAC address text of the network record

int32_t ReadWhole(uint32_t id, int32_t command, void* record, int32_t size) {
    return CTuneboxBlocks::Read(id, command, kWholeDevice, record, size);
}

int32_t WriteWhole(uint32_t id, int32_t command, const void* record, int32_t size) {
    return CTuneboxBlocks::Write(id, command, kWholeDevice, record, size);
}

// Takes the command from the service table, so that the RTSP part of the network record and
// service 19 reach the same block. The size found there is dropped; callers transfer kRtspSize
// bytes.
int32_t RtspCommand() {
    int32_t command = 0, size = 0;
    CTuneboxBlocks::Service(kRtspService, command, size);
    return command;
}

// The PMS service's save form starts after the device's own first word,
// which the write keeps as the device has it.
int32_t SavePms(uint32_t id, const void* record, int32_t command, int32_t size) {
    std::vector<uint8_t> block;
    const int32_t read = CTuneboxBlocks::Read(id, command, kWholeDevice, block, size);
    if (read != TUNEBOX_OK) return read;
    // The caller's record lands at byte 4 of the block and is size - 4 bytes long. The copy relies
    // on a successful read leaving size bytes in block.
    std::memcpy(block.data() + kPmsHead, record, static_cast<size_t>(size - kPmsHead));
    return WriteWhole(id, command, block.data(), size);
}

}  // namespace

TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_init(void* getCallback, void* setCallback, intptr_t user, uint32_t deviceId) {
    CTuneboxSessions::SSession session;
    // The casts cannot check anything: the pointers have to be functions of exactly the types
    // TuneboxGetCallback and TuneboxSetCallback, or calling them is undefined.
    session.get = reinterpret_cast<TuneboxGetCallback>(getCallback);
    session.set = reinterpret_cast<TuneboxSetCallback>(setCallback);
    session.user = user;
    CTuneboxSessions::Init(deviceId, session);
    return 1;
}

TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_UnInit(uint32_t deviceId) {
    return CTuneboxSessions::UnInit(deviceId) ? 1 : 0;
}

// The size is fixed per function and the caller does not pass the length of its buffer, so record
// has to have room for the full size.
#define TUNEBOX_WHOLE_READ(name, command, size)                                            \
    TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_Get##name(void* record, uint32_t deviceId) { \
        return ReadWhole(deviceId, command, record, size);                                \
    }
// Takes the whole function name after Tunebox_, since the verbs differ: Save, Set, Resume and
// Modify all end in the same write.
#define TUNEBOX_WHOLE_WRITE(function, command, size)                                      \
    TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_##function(void* record, uint32_t deviceId) { \
        return WriteWhole(deviceId, command, record, size);                                \
    }
#define TUNEBOX_CHANNEL_READ_WRITE(name, command, size)                                                         \
    TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_Get##name(void* record, int32_t channel, uint32_t deviceId) {     \
        return CTuneboxBlocks::Read(deviceId, command, channel, record, size);                                 \
    }                                                                                                          \
    TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_Save##name(void* record, int32_t channel, uint32_t deviceId) {    \
        return CTuneboxBlocks::Write(deviceId, command, channel, record, size);                                \
    }

// A read and a write of the same settings have to name the same command and size, or a record read
// could not be written back. ExportConfigInfo and SaveImportConfigInfo are such a pair, as are
// DefaultSetInfo and ResumeDefault. EncodeConfigInfo has just its write here because its read also
// takes a channel and is written out below.
TUNEBOX_WHOLE_READ(SystemFunction, TuneboxSystemFunction, TUNEBOX_SYSTEM_FUNCTION_SIZE)
TUNEBOX_WHOLE_READ(DiskInfo, TuneboxDisk, TUNEBOX_DISK_SIZE)
TUNEBOX_WHOLE_WRITE(SetDiskCtlInfo, TuneboxDisk, TUNEBOX_DISK_SIZE)
TUNEBOX_WHOLE_READ(GeneralConfigInfo, TuneboxGeneral, TUNEBOX_GENERAL_SIZE)
TUNEBOX_WHOLE_WRITE(SaveGeneralConfigInfo, TuneboxGeneral, TUNEBOX_GENERAL_SIZE)
TUNEBOX_WHOLE_READ(DefaultSetInfo, TuneboxDefaultSet, TUNEBOX_DEFAULT_SET_SIZE)
TUNEBOX_WHOLE_WRITE(ResumeDefault, TuneboxDefaultSet, TUNEBOX_DEFAULT_SET_SIZE)
TUNEBOX_WHOLE_WRITE(SaveEncodeConfigInfo, TuneboxEncode, TUNEBOX_ENCODE_SIZE)
TUNEBOX_WHOLE_READ(DisplayConfigInfo, TuneboxDisplay, TUNEBOX_DISPLAY_SIZE)
TUNEBOX_WHOLE_WRITE(SaveDisplayConfigInfo, TuneboxDisplay, TUNEBOX_DISPLAY_SIZE)
TUNEBOX_WHOLE_READ(PTZConfigInfo, TuneboxPtz, TUNEBOX_PTZ_SIZE)
TUNEBOX_WHOLE_WRITE(SavePTZConfigInfo, TuneboxPtz, TUNEBOX_PTZ_SIZE)
TUNEBOX_WHOLE_READ(AbnormalAlarmConfigInfo, TuneboxAbnormalAlarm, TUNEBOX_ABNORMAL_ALARM_SIZE)
TUNEBOX_WHOLE_WRITE(SaveAbnormalAlarmConfigInfo, TuneboxAbnormalAlarm, TUNEBOX_ABNORMAL_ALARM_SIZE)
TUNEBOX_WHOLE_READ(AlarmOutConfigInfo, TuneboxAlarmOut, TUNEBOX_ALARM_OUT_SIZE)
TUNEBOX_WHOLE_WRITE(SaveAlarmOutConfigInfo, TuneboxAlarmOut, TUNEBOX_ALARM_OUT_SIZE)
TUNEBOX_WHOLE_READ(DigChannelInfo, TuneboxDigitalChannel, TUNEBOX_DIGITAL_CHANNEL_SIZE)
TUNEBOX_WHOLE_WRITE(SaveDigChannelInfo, TuneboxDigitalChannel, TUNEBOX_DIGITAL_CHANNEL_SIZE)
TUNEBOX_WHOLE_READ(DigRemoteChannelInfo, TuneboxDigitalRemoteChannel, TUNEBOX_DIGITAL_REMOTE_CHANNEL_SIZE)
TUNEBOX_WHOLE_READ(UartConfigInfo, TuneboxUart, TUNEBOX_UART_SIZE)
TUNEBOX_WHOLE_WRITE(SaveUartConfigInfo, TuneboxUart, TUNEBOX_UART_SIZE)
TUNEBOX_WHOLE_READ(AutoMaintainConfigInfo, TuneboxAutoMaintain, TUNEBOX_AUTO_MAINTAIN_SIZE)
TUNEBOX_WHOLE_WRITE(SaveAutoMaintainConfigInfo, TuneboxAutoMaintain, TUNEBOX_AUTO_MAINTAIN_SIZE)
TUNEBOX_WHOLE_READ(UpgradeConfigInfo, TuneboxUpgradeConfig, TUNEBOX_UPGRADE_CONFIG_SIZE)
TUNEBOX_WHOLE_READ(ExportConfigInfo, TuneboxImportExport, TUNEBOX_IMPORT_EXPORT_SIZE)
TUNEBOX_WHOLE_WRITE(SaveImportConfigInfo, TuneboxImportExport, TUNEBOX_IMPORT_EXPORT_SIZE)
TUNEBOX_WHOLE_READ(DecorderChannelState, TuneboxDecoderStatus, TUNEBOX_DECODER_STATUS_SIZE)
TUNEBOX_WHOLE_READ(ChannelModeConfigInfo, TuneboxChannelMode, TUNEBOX_CHANNEL_MODE_SIZE)
TUNEBOX_WHOLE_WRITE(SaveChannelModeConfigInfo, TuneboxChannelMode, TUNEBOX_CHANNEL_MODE_SIZE)
TUNEBOX_WHOLE_WRITE(ModifyDeviceCommNetInfo, TuneboxIpSet, TUNEBOX_IP_SET_SIZE)

TUNEBOX_CHANNEL_READ_WRITE(RecordConfigInfo, TuneboxRecord, TUNEBOX_RECORD_SIZE)
TUNEBOX_CHANNEL_READ_WRITE(SnapshotConfigInfo, TuneboxSnapshot, TUNEBOX_SNAPSHOT_SIZE)
TUNEBOX_CHANNEL_READ_WRITE(CameraParamInfo, TuneboxCameraParam, TUNEBOX_CAMERA_PARAM_SIZE)
TUNEBOX_CHANNEL_READ_WRITE(MotionAlarmConfigInfo, TuneboxMotionAlarm, TUNEBOX_MOTION_ALARM_SIZE)
TUNEBOX_CHANNEL_READ_WRITE(ShelterAlarmConfigInfo, TuneboxShelterAlarm, TUNEBOX_SHELTER_ALARM_SIZE)
TUNEBOX_CHANNEL_READ_WRITE(VideoLossAlarmConfigInfo, TuneboxVideoLossAlarm, TUNEBOX_VIDEO_LOSS_ALARM_SIZE)

// The encoding record holds every channel's blocks; the channel only says
// which one the caller looks at.
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_GetEncodeConfigInfo(void* record, int32_t, uint32_t deviceId) {
    // The full 1294324 bytes are read whichever channel is asked for, and
    // Tunebox_SaveEncodeConfigInfo sends the whole record back, so a change to one channel needs
    // the others intact.
    return ReadWhole(deviceId, TuneboxEncode, record, TUNEBOX_ENCODE_SIZE);
}

// Joins two device blocks into one record: bytes 0 to 2567 from the common block, 2568 to 2979
// from the RTSP one. Both are read into local buffers first, so the caller's record stays as it
// was when either read fails.
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_GetNetCommonConfigInfo(void* record, uint32_t deviceId) {
    if (!record) return TUNEBOX_ERR_BAD_ARGUMENT;
    std::vector<uint8_t> common, rtsp;
    int32_t result = CTuneboxBlocks::Read(deviceId, TuneboxNetCommon, kWholeDevice, common, TUNEBOX_NET_RTSP_OFFSET);
    if (result == TUNEBOX_OK) result = CTuneboxBlocks::Read(deviceId, RtspCommand(), kWholeDevice, rtsp, kRtspSize);
    if (result != TUNEBOX_OK) return result;
    auto* bytes = static_cast<uint8_t*>(record);
    std::memcpy(bytes, common.data(), common.size());
    std::memcpy(bytes + TUNEBOX_NET_RTSP_OFFSET, rtsp.data(), rtsp.size());
    // Clears byte 147, the last of the MAC text, so that a text filling its whole width still
    // ends.
    bytes[kMacTextEnd - 1] = 0;
    return TUNEBOX_OK;
}

TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_SaveNetCommonConfigInfo(void* record, uint32_t deviceId) {
    // Needed before the offset is added below: null plus 2568 would no longer look like null to a
    // later check.
    if (!record) return TUNEBOX_ERR_BAD_ARGUMENT;
    // Two separate writes, the common part first. The RTSP part is sent only when the first
    // answers TUNEBOX_OK; any other result goes back to the caller at once.
    const int32_t result = WriteWhole(deviceId, TuneboxNetCommon, record, TUNEBOX_NET_RTSP_OFFSET);
    if (result != TUNEBOX_OK) return result;
    return WriteWhole(deviceId, RtspCommand(), static_cast<uint8_t*>(record) + TUNEBOX_NET_RTSP_OFFSET, kRtspSize);
}

TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_GetNetServiceConfigInfo(void* record, int32_t service, uint32_t deviceId) {
    int32_t command = 0, size = 0;
    // The service number decides both command and size, so the room the caller has to provide
    // differs between services. For service 29 the block read here still begins with the device's
    // four-byte word, which the save form leaves out: such a record is saved from its byte 4 on.
    if (!CTuneboxBlocks::Service(service, command, size)) return TUNEBOX_ERR_BAD_ARGUMENT;
    return ReadWhole(deviceId, command, record, size);
}

TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_SaveNetServiceConfigInfo(void* record, int32_t service, uint32_t deviceId) {
    int32_t command = 0, size = 0;
    // SavePms copies from the record itself, so null is turned away here, before the device is
    // asked for anything.
    if (!record || !CTuneboxBlocks::Service(service, command, size)) return TUNEBOX_ERR_BAD_ARGUMENT;
    if (service == kPmsService) return SavePms(deviceId, record, command, size);
    return WriteWhole(deviceId, command, record, size);
}

TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_SearchWifiDevices(void* record, uint32_t deviceId) {
    return ReadWhole(deviceId, TuneboxWifiDevices, record, TUNEBOX_WIFI_DEVICES_SIZE);
}

// The alarm-source flag is unnamed because it plays no part: the block is chosen by command and
// channel alone. The same goes for the save.
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_GetAlarmInConfigInfo(void* record, int16_t, int32_t channel,
                                                              uint32_t deviceId) {
    return CTuneboxBlocks::Read(deviceId, TuneboxAlarmIn, channel, record, TUNEBOX_ALARM_IN_SIZE);
}

TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_SaveAlarmInConfigInfo(void* record, int16_t, int32_t channel,
                                                               uint32_t deviceId) {
    return CTuneboxBlocks::Write(deviceId, TuneboxAlarmIn, channel, record, TUNEBOX_ALARM_IN_SIZE);
}

// The version record's texts: firmware version, cloud-link text, cloud ID
// and its second source.
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_GetSystemVirsionInfo(void* record, uint32_t deviceId) {
    const int32_t result = ReadWhole(deviceId, TuneboxSystemVersion, record, TUNEBOX_SYSTEM_VERSION_SIZE);
    if (result != TUNEBOX_OK) return result;
    auto* bytes = static_cast<uint8_t*>(record);
    // The numbers are the offsets just behind each text, so bytes 63, 183, 311 and 439 are
    // cleared. This waits for a successful read, as a failed one leaves the record unfilled.
    for (int end : {64, 184, 312, 440}) bytes[end - 1] = 0;
    return result;
}

TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_GetUserManagerConfigInfo(void* record, uint32_t deviceId) {
    const int32_t result = ReadWhole(deviceId, TuneboxUserManage, record, TUNEBOX_USER_MANAGE_SIZE);
    if (result == TUNEBOX_OK) CTuneboxUsers::TerminateTexts(static_cast<uint8_t*>(record));
    return result;
}

TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_GetChannelName(void* record, uint32_t deviceId) {
    const int32_t result = ReadWhole(deviceId, TuneboxChannelNames, record, TUNEBOX_CHANNEL_NAMES_SIZE);
    if (result != TUNEBOX_OK) return result;
    auto* names = static_cast<uint8_t*>(record);
    // 32 slots of 64 bytes fill the 2048-byte record exactly: slot 0 ends at byte 63 and slot 31
    // at 2047. A name that uses its whole slot loses its last byte to the terminator.
    for (int32_t i = 0; i < kChannelNames; ++i) names[(i + 1) * kChannelNameWidth - 1] = 0;
    return result;
}

// The rates follow the stream's settings as the record now holds them; after
// a frame-rate change that is the new rate, so the format from before the
// change is not needed.
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_GetCodeStreamValue(void* encode, int32_t channel, int32_t stream,
                                                            int32_t* table, uint32_t) {
    // Works on the caller's record in memory, so edits not yet saved count and the device id goes
    // unused.
    return CTuneboxBitRates::Fill(static_cast<const uint8_t*>(encode), channel, stream, table);
}

TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_FrameChange(void* encode, int32_t channel, TuneboxVideoFormat,
                                                     int32_t stream, int32_t* table, uint32_t) {
    return CTuneboxBitRates::Fill(static_cast<const uint8_t*>(encode), channel, stream, table);
}

// The record is passed by value, so its 4232 bytes are part of the binary interface: caller and
// library have to agree on the struct's size. The other add and modify calls work the same way.
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_AddUserInfo(TuneboxUserInfo user, uint32_t deviceId) {
    return CTuneboxUsers::AddUser(deviceId, user);
}

TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_AddGroupInfo(TuneboxGroupInfo group, uint32_t deviceId) {
    return CTuneboxUsers::AddGroup(deviceId, group);
}

TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_ModifyUserInfo(TuneboxModifyUser change, uint32_t deviceId) {
    return CTuneboxUsers::ModifyUser(deviceId, change);
}

TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_ModifyGroupInfo(TuneboxModifyGroup change, uint32_t deviceId) {
    return CTuneboxUsers::ModifyGroup(deviceId, change);
}

TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_ModifyPassword(TuneboxModifyPassword change, uint32_t deviceId) {
    return CTuneboxUsers::ModifyPassword(deviceId, change);
}

TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_DeleteUserInfo(const char* userName, uint32_t deviceId) {
    return CTuneboxUsers::DeleteUser(deviceId, userName);
}

TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_DeleteGroupInfo(const char* groupName, uint32_t deviceId) {
    return CTuneboxUsers::DeleteGroup(deviceId, groupName);
}

// The protocol number is accepted but not passed on, so the request is the same whichever is
// given. The local search below differs in its command alone.
TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_SearchDeviceList(void* record, int32_t, uint32_t deviceId) {
    return ReadWhole(deviceId, TuneboxDeviceList, record, TUNEBOX_DEVICE_LIST_SIZE);
}

TUNEBOX_API int32_t TUNEBOX_CALL Tunebox_SearchLocalDeviceList(void* record, int32_t, uint32_t deviceId) {
    return ReadWhole(deviceId, TuneboxLocalDeviceList, record, TUNEBOX_DEVICE_LIST_SIZE);
}

#undef TUNEBOX_WHOLE_READ
#undef TUNEBOX_WHOLE_WRITE
#undef TUNEBOX_CHANNEL_READ_WRITE
