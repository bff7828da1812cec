// The maker's configuration library as the core sees it: a table of function
// pointers filled by name from libTunebox.so ("Tunebox_<member>"). Every call
// takes the device id as its last argument and answers an int32 result whose
// meaning is the library's; the configuration module passes it on.
#pragma once

#include <cstdint>

#define TUNEBOX_CALL

// Records the library takes by value.
struct TuneboxUserRecord { uint8_t Bytes[4232]; };      // _USER_INFO
// Kept as a type of its own although it is only bytes, so that the compiler refuses a user record
// where AddGroupInfo expects a group. A plain declaration leaves the bytes unset, and the whole
// record is copied into the call, so zero or fill it before use.
struct TuneboxGroupRecord { uint8_t Bytes[4164]; };     // _USER_GROUP_INFO
// 32 bytes longer than TuneboxUserRecord (4264 against 4232). Being a byte array it has an
// alignment of 1, so a wider field inside it has to be read and written with memcpy, the way
// TarskRequestFields::IntAt does it, not through a cast pointer.
struct TuneboxModifyUserRecord { uint8_t Bytes[4264]; };   // _CONF_MODIFYUSER
// Passing by value hands the library its own copy of all 4196 bytes. Whatever it changes in there
// does not come back to the caller; only the int32 result does.
struct TuneboxModifyGroupRecord { uint8_t Bytes[4196]; };  // _CONF_MODIFYGROUP
// Small, yet passed by value like the larger records. ModifyPassword therefore takes the record
// itself, while the void* rows of the table take an address.
struct TuneboxPasswordRecord { uint8_t Bytes[96]; };    // _CONF_MODIFY_PSW
// SDK_VIDEO_FORMAT: compression, resolution, bit-rate control, quality,
// frame rate, bit rate, I-frame interval.
struct TuneboxVideoFormat { int32_t Values[7]; };
// A by-value argument has no size field that the library could check: both sides must agree on the
// byte count beforehand. A changed array length would still compile and would hand over a
// misshapen argument, so the build stops here instead.
static_assert(sizeof(TuneboxUserRecord) == 4232, "_USER_INFO is 4232 bytes");
// An array of bytes has no padding, so sizeof is exactly the array length and the check pins that
// number.
static_assert(sizeof(TuneboxGroupRecord) == 4164, "_USER_GROUP_INFO is 4164 bytes");
// The same 32 bytes separate both pairs: 4264 - 4232 here and 4196 - 4164 for the groups. A change
// to one length of a pair should make you look at the other.
static_assert(sizeof(TuneboxModifyUserRecord) == 4264, "_CONF_MODIFYUSER is 4264 bytes");
// A record that grows needs the array length and this number changed together, and only along with
// a library that expects the new size.
static_assert(sizeof(TuneboxModifyGroupRecord) == 4196, "_CONF_MODIFYGROUP is 4196 bytes");
// Checked although the record is small: a few bytes too many or too few upset a by-value call just
// as much as in the large records.
static_assert(sizeof(TuneboxPasswordRecord) == 96, "_CONF_MODIFY_PSW is 96 bytes");
// Seven values of four bytes each, with no padding between members of one type. FrameChange takes
// this struct by value between channel and stream, so the order of the values matters as much as
// the size.
static_assert(sizeof(TuneboxVideoFormat) == 28, "SDK_VIDEO_FORMAT is 28 bytes");

// Raw device blocks through the connector, called on the thread of the
// Tunebox_* call; user is the session.
using TuneboxGetCallback = int32_t (*)(int32_t command, int32_t channel, void* buffer, int32_t size, intptr_t user,
                                       int32_t* returned);
using TuneboxSetCallback = int32_t (*)(int32_t command, int32_t channel, void* buffer, int32_t size, intptr_t user,
                                       int32_t reserved);

using TuneboxRecordFn = int32_t (*)(void* record, uint32_t deviceId);
using TuneboxChannelFn = int32_t (*)(void* record, int32_t channel, uint32_t deviceId);

// The one list of the library's functions; each row gives result type, member name and parameter
// list. TuneboxApi, CTuneboxLibrary::IsComplete and CTuneboxLibrary::FillFrom each expand it with
// their own X, so a new row is declared, looked up and required at once. The parameters stand in
// parentheses so that their commas stay within one macro argument. Member names are half of the
// exported names, so odd spellings such as GetSystemVirsionInfo must stay. The lookup checks
// names, not signatures. A // comment inside the list would swallow the rows after it, since the
// backslashes join the lines first.
#define TUNEBOX_FUNCTIONS(X)                                                                                        \
  X(int32_t, init, (void* getCallback, void* setCallback, intptr_t user, uint32_t deviceId))                        \
  X(int32_t, UnInit, (uint32_t deviceId))                                                                           \
  X(int32_t, GetSystemFunction, (void* record, uint32_t deviceId))                                                  \
  X(int32_t, GetSystemVirsionInfo, (void* record, uint32_t deviceId))                                               \
  X(int32_t, GetNetCommonConfigInfo, (void* record, uint32_t deviceId))                                             \
  X(int32_t, SaveNetCommonConfigInfo, (void* record, uint32_t deviceId))                                            \
  X(int32_t, GetNetServiceConfigInfo, (void* record, int32_t service, uint32_t deviceId))                           \
  X(int32_t, SaveNetServiceConfigInfo, (void* record, int32_t service, uint32_t deviceId))                          \
  X(int32_t, SearchWifiDevices, (void* record, uint32_t deviceId))                                                  \
  X(int32_t, GetDiskInfo, (void* record, uint32_t deviceId))                                                        \
  X(int32_t, SetDiskCtlInfo, (void* record, uint32_t deviceId))                                                     \
  X(int32_t, GetRecordConfigInfo, (void* record, int32_t channel, uint32_t deviceId))                               \
  X(int32_t, SaveRecordConfigInfo, (void* record, int32_t channel, uint32_t deviceId))                              \
  X(int32_t, GetSnapshotConfigInfo, (void* record, int32_t channel, uint32_t deviceId))                             \
  X(int32_t, SaveSnapshotConfigInfo, (void* record, int32_t channel, uint32_t deviceId))                            \
  X(int32_t, GetGeneralConfigInfo, (void* record, uint32_t deviceId))                                               \
  X(int32_t, SaveGeneralConfigInfo, (void* record, uint32_t deviceId))                                              \
  X(int32_t, GetDefaultSetInfo, (void* record, uint32_t deviceId))                                                  \
  X(int32_t, ResumeDefault, (void* record, uint32_t deviceId))                                                      \
  X(int32_t, GetEncodeConfigInfo, (void* record, int32_t channel, uint32_t deviceId))                               \
  X(int32_t, SaveEncodeConfigInfo, (void* record, uint32_t deviceId))                                               \
  X(int32_t, GetDisplayConfigInfo, (void* record, uint32_t deviceId))                                               \
  X(int32_t, SaveDisplayConfigInfo, (void* record, uint32_t deviceId))                                              \
  X(int32_t, GetPTZConfigInfo, (void* record, uint32_t deviceId))                                                   \
  X(int32_t, SavePTZConfigInfo, (void* record, uint32_t deviceId))                                                  \
  X(int32_t, GetCameraParamInfo, (void* record, int32_t channel, uint32_t deviceId))                                \
  X(int32_t, SaveCameraParamInfo, (void* record, int32_t channel, uint32_t deviceId))                               \
  X(int32_t, GetAbnormalAlarmConfigInfo, (void* record, uint32_t deviceId))                                         \
  X(int32_t, SaveAbnormalAlarmConfigInfo, (void* record, uint32_t deviceId))                                        \
  X(int32_t, GetMotionAlarmConfigInfo, (void* record, int32_t channel, uint32_t deviceId))                          \
  X(int32_t, SaveMotionAlarmConfigInfo, (void* record, int32_t channel, uint32_t deviceId))                         \
  X(int32_t, GetShelterAlarmConfigInfo, (void* record, int32_t channel, uint32_t deviceId))                         \
  X(int32_t, SaveShelterAlarmConfigInfo, (void* record, int32_t channel, uint32_t deviceId))                        \
  X(int32_t, GetVideoLossAlarmConfigInfo, (void* record, int32_t channel, uint32_t deviceId))                       \
  X(int32_t, SaveVideoLossAlarmConfigInfo, (void* record, int32_t channel, uint32_t deviceId))                      \
  X(int32_t, GetAlarmInConfigInfo, (void* record, int16_t source, int32_t channel, uint32_t deviceId))              \
  X(int32_t, SaveAlarmInConfigInfo, (void* record, int16_t source, int32_t channel, uint32_t deviceId))             \
  X(int32_t, GetAlarmOutConfigInfo, (void* record, uint32_t deviceId))                                              \
  X(int32_t, SaveAlarmOutConfigInfo, (void* record, uint32_t deviceId))                                             \
  X(int32_t, GetCodeStreamValue, (void* encode, int32_t channel, int32_t stream, int32_t* table, uint32_t deviceId)) \
  X(int32_t, FrameChange, (void* encode, int32_t channel, TuneboxVideoFormat format, int32_t stream, int32_t* table, \
                           uint32_t deviceId))                                                                      \
  X(int32_t, GetUserManagerConfigInfo, (void* record, uint32_t deviceId))                                           \
  X(int32_t, AddUserInfo, (TuneboxUserRecord user, uint32_t deviceId))                                              \
  X(int32_t, AddGroupInfo, (TuneboxGroupRecord group, uint32_t deviceId))                                           \
  X(int32_t, ModifyUserInfo, (TuneboxModifyUserRecord change, uint32_t deviceId))                                   \
  X(int32_t, ModifyGroupInfo, (TuneboxModifyGroupRecord change, uint32_t deviceId))                                 \
  X(int32_t, ModifyPassword, (TuneboxPasswordRecord change, uint32_t deviceId))                                     \
  X(int32_t, DeleteUserInfo, (const char* userName, uint32_t deviceId))                                             \
  X(int32_t, DeleteGroupInfo, (const char* groupName, uint32_t deviceId))                                           \
  X(int32_t, GetDigChannelInfo, (void* record, uint32_t deviceId))                                                  \
  X(int32_t, SaveDigChannelInfo, (void* record, uint32_t deviceId))                                                 \
  X(int32_t, GetDigRemoteChannelInfo, (void* record, uint32_t deviceId))                                            \
  X(int32_t, SearchDeviceList, (void* record, int32_t protocol, uint32_t deviceId))                                 \
  X(int32_t, SearchLocalDeviceList, (void* record, int32_t protocol, uint32_t deviceId))                            \
  X(int32_t, ModifyDeviceCommNetInfo, (void* record, uint32_t deviceId))                                            \
  X(int32_t, GetUartConfigInfo, (void* record, uint32_t deviceId))                                                  \
  X(int32_t, SaveUartConfigInfo, (void* record, uint32_t deviceId))                                                 \
  X(int32_t, GetAutoMaintainConfigInfo, (void* record, uint32_t deviceId))                                          \
  X(int32_t, SaveAutoMaintainConfigInfo, (void* record, uint32_t deviceId))                                         \
  X(int32_t, GetUpgradeConfigInfo, (void* record, uint32_t deviceId))                                               \
  X(int32_t, GetExportConfigInfo, (void* record, uint32_t deviceId))                                                \
  X(int32_t, SaveImportConfigInfo, (void* record, uint32_t deviceId))                                               \
  X(int32_t, GetDecorderChannelState, (void* record, uint32_t deviceId))                                            \
  X(int32_t, GetChannelModeConfigInfo, (void* record, uint32_t deviceId))                                           \
  X(int32_t, SaveChannelModeConfigInfo, (void* record, uint32_t deviceId))                                          \
  X(int32_t, GetChannelName, (void* record, uint32_t deviceId))

// The members start out null, and a name the library lacks may leave its pointer that way, so test
// a member before calling it, as TuneboxSession does with init and UnInit. Copying the struct
// copies pointers only: a copy can be kept for as long as one likes, but calling through it needs
// the library to be still loaded.
struct TuneboxApi {
// Turns a row into a pointer member with a null initialiser. The UnInit row, for example, becomes
// int32_t(* UnInit)(uint32_t deviceId) = nullptr. TUNEBOX_CALL sits where a calling convention
// belongs and expands to nothing. The params argument brings its own parentheses, so none are
// added here.
#define TUNEBOX_MEMBER(result, member, params) result(TUNEBOX_CALL* member) params = nullptr;
  // Members are declared in row order. Filling and checking go by name and do not care, but an
  // initialiser that lists values by position would shift when a row is inserted.
  TUNEBOX_FUNCTIONS(TUNEBOX_MEMBER)
#undef TUNEBOX_MEMBER
};
