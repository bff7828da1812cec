/*
 * Turns connector calls into calls through a table of library function pointers, testing each
 * pointer for null before use. Operations that reach the library go through StartLibrary first,
 * while the constructor only registers the disconnect callback. A login returns the library's
 * handle and fills in the device's channel and alarm counts. A live start stores the caller's
 * callback under the play handle, and OnFrame, which the library calls with the connector as its
 * user value, delivers frames through it. Playback, talk, configuration and log requests are
 * refused without touching the library.
 */
#include "connectors/OnvifConnect.h"

#include "connectors/ConnectorHelpers.h"
#include "connectors/HostAddress.h"
#include "util/MacSerial.h"
#include "util/TextHelpers.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <vector>

namespace {

// Shared by all instances because DisconnectRegistered is static; each construction overwrites it.
std::atomic<bool> g_disconnectRegistered{false};

constexpr int32_t kConnectTimeoutMs = 5000;
constexpr int32_t kConnectTries = 1;
using TarskConnectors::kRecorderDeviceType;

// Device information as the library would fill it: the serial text first,
// the device kind at byte 260.
constexpr int32_t kDeviceInfoSize = 456;
constexpr size_t kDeviceKindOffset = 260;
// Upper bound on the serial text taken from the start of the device information.
constexpr size_t kCloudIdLength = 63;
// The general ability: the alarm output count at byte 28.
constexpr int32_t kGeneralAbilitySize = 160;
constexpr int32_t kGeneralAbilityAskedSize = 4;
constexpr size_t kAlarmOutputsOffset = 28;
// A recorder's channel counts: configuration 46 names an entry of ability 11.
constexpr int32_t kEntryIndexConfig = 46;
constexpr int32_t kChannelCountsAbility = 11;
constexpr int32_t kChannelCountsSize = 9860;
// Entry n starts at 4 + n * 304. The last one, 31, starts at 9428 and ends at 9732, inside the
// 9860-byte buffer.
constexpr size_t kChannelEntriesOffset = 4;
constexpr size_t kChannelEntrySize = 304;
constexpr int32_t kChannelEntries = 32;
// Relative to the start of an entry: the digital counts lie at its start, the analog ones 152
// bytes further on.
constexpr size_t kAnalogCountsOffset = 152;
constexpr int kCountsPerEntry = 6;

enum DeviceKind : int32_t {
  DeviceKindCamera0 = 0,
  DeviceKindCamera2 = 2,
  DeviceKindRecorder = 3,
};

// Only the first 32 bytes of the record's 128-byte serial field are looked at.
constexpr int32_t kSerialTextBound = 32;
constexpr int32_t kAspectScale = 10000;

// Copies the bytes instead of casting the pointer, so the offset needs no alignment. The value is
// read in the host's byte order, and the caller must make sure that four bytes exist at the
// offset.
int32_t intAt(const uint8_t* buffer, size_t offset)
{
  int32_t value = 0;
  std::memcpy(&value, buffer + offset, sizeof value);
  return value;
}

// The six counts of an entry added up; a device's nonsense cannot overflow.
int32_t countsAt(const uint8_t* entry)
{
  // Six 32-bit values always fit in 64 bits, so only the final narrowing needs the clamp. Six
  // counts of 2000000000 add up to 12000000000 and come back as 2147483647.
  int64_t sum = 0;
  for (int i = 0; i < kCountsPerEntry; ++i)
    sum += intAt(entry, static_cast<size_t>(i) * sizeof(int32_t));
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

using TarskConnectors::fieldText;

// The destination's size is deduced from its array type, so a plain pointer does not compile here.
// The bound limits the read from the source, which need not be terminated.
template <size_t N>
void copyField(char (&to)[N], const char* from, size_t bound)
{
  setFixedText(to, fixedText(from, bound));
}

// Lets the login paths report a status without each testing for a caller that passed no device.
void setStatus(Tarsk_DeviceInfo* device, int32_t status)
{
  if (device)
    device->status = status;
}

void lanDeviceFromRecord(const QuillonSearchRecord& record, Tarsk_LanDeviceInfo* device)
{
  copyField(device->Name, record.Name, sizeof record.Name);
  copyField(device->IP, record.Address, sizeof record.Address);
  copyField(device->Mask, record.Mask, sizeof record.Mask);
  copyField(device->Gateway, record.Gateway, sizeof record.Gateway);
  copyField(device->MAC, record.Mac, sizeof record.Mac);
  device->Port = record.Port;
  device->SearchPort2 = record.Value584;
  device->SearchPort3 = record.Value588;
  device->Vendor = DeviceVendorOnvif;
  device->DeviceType = record.VendorValue;
  // An empty serial is the usual case after a search, since the library leaves that field at the
  // caller's zeros; the serial is then derived from the MAC.
  if (qstrnlen(record.Serial, kSerialTextBound) > 0) {
    copyField(device->SerialNo, record.Serial, kSerialTextBound);
  } else {
    // The MAC may fill its field without a terminator, so its length is measured within the
    // field's size.
    const QByteArray serial = SerialFromMac(QByteArray(record.Mac, static_cast<int>(qstrnlen(record.Mac, sizeof record.Mac))));
    setFixedText(device->SerialNo, QString::fromLatin1(serial));
  }
}

}  // namespace

COnvifConnect::COnvifConnect(const QuillonApi& api) : m_api(api)
{
  // The connector's address travels as the user value and comes back in OnDisconnect. A missing
  // function and an answer of 0 or less both count as not registered.
  g_disconnectRegistered = m_api.SetDisconnectCB != nullptr &&
                           m_api.SetDisconnectCB(&COnvifConnect::OnDisconnect, reinterpret_cast<intptr_t>(this)) > 0;
}

COnvifConnect::~COnvifConnect()
{
  if (m_api.CleanUp)
    m_api.CleanUp();
}

void COnvifConnect::StartLibrary()
{
  // Started by the first call that needs it rather than by the construction,
  // which every process of the core makes at start-up: the library binds its
  // notification port and runs threads that nothing ever stops.
  std::call_once(m_libraryStarted, [this] {
    // Threads that arrive while Init runs wait for it to return; later calls pass straight
    // through. Init's result is not looked at.
    if (m_api.Init)
      m_api.Init();
  });
}

bool COnvifConnect::DisconnectRegistered()
{
  return g_disconnectRegistered;
}

// ---- Login --------------------------------------------------------------

int32_t COnvifConnect::Login(Tarsk_DeviceInfo record, Tarsk_DeviceInfo* device)
{
  StartLibrary();
  // Set ahead of every login, so the attempt below runs with a 5000 ms timeout and a single try.
  if (m_api.SetConnectParam)
    m_api.SetConnectParam(kConnectTimeoutMs, kConnectTries);
  QByteArray address = fieldText(record.Address);
  // For these two login types the address has to get through CHostAddress::Dotted, which takes the
  // same variable for its result. Other types hand the text to the library as it stands.
  if (record.LoginType == 0 || record.LoginType == -1) {
    if (!CHostAddress::Dotted(address, &address)) {
      setStatus(device, 0);
      return 0;
    }
  }
  if (m_api.Login == nullptr) {
    setStatus(device, 0);
    return 0;
  }
  int32_t error = 0;
  // The temporary texts live until this whole expression ends, so their pointers are valid during
  // the call but not after it.
  const int32_t login = m_api.Login(address.constData(), record.Port, fieldText(record.UserName).constData(),
                                    fieldText(record.Password).constData(), 0, kRecorderDeviceType, 0, &error);
  if (login <= 0) {
    // The library's own codes go back unchanged; it writes nothing through error.
    setStatus(device, error);
    return login;
  }
  // The counts are best effort: a query that fails does not undo the login, and the status still
  // becomes success.
  TakeDeviceCounts(login, device);
  setStatus(device, TARSK_CLIENT_SUCCESS);
  return login;
}

// Reads two zeroed buffers at fixed offsets, without checking the results of the calls that fill
// them. Whatever a query leaves unwritten is therefore read as 0 or as empty text.
void COnvifConnect::TakeDeviceCounts(int32_t login, Tarsk_DeviceInfo* device)
{
  // Without a device to fill, none of the queries is sent.
  if (device == nullptr)
    return;
  int32_t returned = 0;
  std::vector<uint8_t> info(kDeviceInfoSize, 0);
  if (m_api.QueryDevInfo)
    m_api.QueryDevInfo(login, 0, -1, info.data(), kDeviceInfoSize, reinterpret_cast<intptr_t>(&returned));
  copyField(device->CloudID, reinterpret_cast<const char*>(info.data()), kCloudIdLength);

  std::vector<uint8_t> ability(kGeneralAbilitySize, 0);
  if (m_api.GetDevAbility)
    m_api.GetDevAbility(login, 0, -1, ability.data(), kGeneralAbilityAskedSize,
                        reinterpret_cast<intptr_t>(&returned));
  device->AlarmChan = intAt(ability.data(), kAlarmOutputsOffset);

  // An information buffer left at zeros reads as kind 0, so such a device is given one analog
  // channel.
  switch (intAt(info.data(), kDeviceKindOffset)) {
  case DeviceKindCamera0:
  case DeviceKindCamera2:
    device->AnalogChan = 1;
    device->DigitalChan = 0;
    break;
  case DeviceKindRecorder:
    TakeRecorderCounts(login, device);
    break;
  // Any other kind leaves both channel counts as the caller passed them in.
  default:
    break;
  }
}

// Takes two steps: a configuration value tells which entry applies to this recorder, then that
// entry of the ability table supplies the counts. If the first query writes nothing, entry 0 is
// used.
void COnvifConnect::TakeRecorderCounts(int32_t login, Tarsk_DeviceInfo* device)
{
  int32_t returned = 0;
  int32_t entryIndex = 0;
  if (m_api.GetDevConfig)
    m_api.GetDevConfig(login, kEntryIndexConfig, -1, &entryIndex, sizeof entryIndex,
                       reinterpret_cast<intptr_t>(&returned));
  std::vector<uint8_t> entries(kChannelCountsSize, 0);
  if (m_api.GetDevAbility)
    m_api.GetDevAbility(login, kChannelCountsAbility, -1, entries.data(), kChannelCountsSize,
                        reinterpret_cast<intptr_t>(&returned));
  // The index is the device's word: one beyond the buffer's entries would
  // read past it, so such a recorder keeps the counts it had.
  if (entryIndex < 0 || entryIndex >= kChannelEntries)
    return;
  // For index 2 the entry starts at 4 + 2 * 304 = 612, so the digital counts are read from 612 and
  // the analog ones from 764.
  const uint8_t* entry = entries.data() + kChannelEntriesOffset + static_cast<size_t>(entryIndex) * kChannelEntrySize;
  device->AnalogChan = countsAt(entry + kAnalogCountsOffset);
  device->DigitalChan = countsAt(entry);
}

int32_t COnvifConnect::Logout(int32_t login)
{
  StartLibrary();
  // The library subscribes to a device's events when a live stream starts
  // and forgets the login without ending that subscription, which would stay
  // open on the camera; a login without one sends nothing here.
  if (m_api.DetachAlarm)
    m_api.DetachAlarm(login);
  return m_api.Logout ? m_api.Logout(login) : 0;
}

// ---- Live streams -------------------------------------------------------

int32_t COnvifConnect::ConnectChanel(int32_t login, int32_t channel, int32_t stream, uintptr_t,
                                     StreamDataCallback callback, void* user)
{
  StartLibrary();
  // Held from before the start until the handle is stored, which is what OnFrame waits for when a
  // frame overtakes the return of StartRealPlay.
  QMutexLocker lock(&m_streamMutex);
  if (m_api.StartRealPlay == nullptr)
    return -1;
  // The braces zero the reserved bytes as well, as the record requires.
  QuillonRealPlayParam param{};
  param.Channel = channel;
  param.Stream = stream;
  const int32_t handle =
      m_api.StartRealPlay(login, param, &COnvifConnect::OnFrame, reinterpret_cast<intptr_t>(this));
  // Only a positive handle is a running stream; other values are returned unchanged and leave no
  // callback behind.
  if (handle > 0)
    AddPlayCallback(handle, callback, user);
  return handle;
}

int32_t COnvifConnect::FrameDataKind(const QuillonFrameInfo& frame)
{
  // The height test also prevents a division by zero below.
  if (frame.Type != QuillonFrameI || frame.Height == 0)
    return 0;
  // In 64 bits: a width above 214748 would overflow the product.
  const int64_t kind = static_cast<int64_t>(frame.Width) * kAspectScale / frame.Height;
  return static_cast<int32_t>(
      std::clamp<int64_t>(kind, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Runs when the library delivers a frame. A null connector or frame is answered with 0, anything
// else with 1, whether or not the handle was found.
int QUILLON_CORE_CALL COnvifConnect::OnFrame(int32_t playHandle, QuillonFrameInfo* frame, unsigned char* buffer,
                                              int32_t length, intptr_t user)
{
  auto* self = reinterpret_cast<COnvifConnect*>(user);
  if (self == nullptr || frame == nullptr)
    return 0;
  // Filled only to learn whether the handle is known; the delivery below does not use it.
  PlayCallback known;
  if (self->FindPlayCallback(playHandle, &known) != 0) {
    // The first frames can come before the start has returned; the start in
    // progress holds the stream mutex until the handle is in the map.
    QMutexLocker lock(&self->m_streamMutex);
  }
  // The lock above has already been released here, so the stream mutex is not held by this
  // function during delivery.
  self->DeliverStreamData(playHandle, FrameDataKind(*frame), buffer, length);
  return 1;
}

int32_t COnvifConnect::StopRealPlay(int32_t playHandle, int32_t, int32_t)
{
  StartLibrary();
  // The library is stopped before the callback is removed, so frames that arrive during the stop
  // still find their entry. The entry goes even when the stop reports failure.
  const int stopped = m_api.StopRealPlay ? m_api.StopRealPlay(playHandle) : 0;
  RemovePlayCallback(playHandle);
  return stopped != 0 ? 1 : 0;
}

int32_t COnvifConnect::MakeKeyFrame(int32_t login, int32_t channel, int32_t stream)
{
  StartLibrary();
  return m_api.ForceIFrame && m_api.ForceIFrame(login, channel, stream) != 0 ? 1 : 0;
}

// ---- PTZ ----------------------------------------------------------------

int32_t COnvifConnect::LibraryPtzCommand(int32_t command)
{
  // The library swaps the zoom pair and numbers the commands from 15 on one lower.
  switch (command) {
  // Commands 8 and 9 trade places, while 15 to 19 become 14 to 18.
  case 8:
    return 9;
  case 9:
    return 8;
  case 15:
  case 16:
  case 17:
  case 18:
  case 19:
    return command - 1;
  // Everything else passes unchanged, including commands above 19.
  default:
    return command;
  }
}

int32_t COnvifConnect::PTZControl(int32_t login, int32_t command, int32_t channel, const PtzParameters* parameters,
                                  const void*, int32_t, int32_t)
{
  StartLibrary();
  if (parameters == nullptr || m_api.PTZ_Control == nullptr)
    return 0;
  // The stop flag goes in the last argument, after two reserved zeros. Only a positive answer
  // counts as success here, unlike DevProc, where 0 is success too.
  const int answer = m_api.PTZ_Control(login, channel, LibraryPtzCommand(command), parameters->P1, parameters->P2,
                                       0, 0, parameters->Stop);
  return answer > 0 ? 1 : 0;
}

// ---- LAN search ---------------------------------------------------------

int32_t COnvifConnect::SearchDevice(Tarsk_LanDeviceInfo* devices, int32_t capacity, int32_t* found,
                                    int32_t timeoutMs)
{
  StartLibrary();
  // The count works both ways: on entry it is the number of records wanted, on return the number
  // written. Without it nothing can be reported.
  if (found == nullptr)
    return 0;
  // Room for no more records than the caller's array has and than it asked
  // for through the count: either alone may be larger than the array.
  const int32_t room = std::min(capacity, *found);
  if (devices == nullptr || room <= 0 || m_api.SearchDevice == nullptr) {
    *found = 0;
    return 0;
  }
  // The zeros matter: fields the library does not write, such as name, mask and gateway, then read
  // as empty text.
  std::vector<QuillonSearchRecord> records(static_cast<size_t>(room));
  std::memset(records.data(), 0, records.size() * sizeof(QuillonSearchRecord));
  int32_t count = 0;
  const int answer = m_api.SearchDevice(records.data(), room, &count, timeoutMs);
  // The library's count is not taken at its word: with room for 16, a reported 20 converts 16
  // records and a negative count converts none.
  const int32_t converted = std::clamp(count, 0, room);
  for (int32_t i = 0; i < converted; ++i)
    lanDeviceFromRecord(records[static_cast<size_t>(i)], &devices[i]);
  *found = converted;
  // Success needs both a nonzero answer and at least one device, so a search that finds nothing
  // returns 0 with the count set to 0.
  return answer != 0 && count > 0 ? 1 : 0;
}

// ---- Clock, reboot, alarms ----------------------------------------------

int32_t COnvifConnect::SyncTime(int32_t login)
{
  StartLibrary();
  if (m_api.DevProc == nullptr)
    return 0;
  const time_t now = time(nullptr);
  tm utc{};
  tm local{};
  if (gmtime_r(&now, &utc) == nullptr || localtime_r(&now, &local) == nullptr)
    return 0;
  QuillonTimeParam clock{};
  // The C library counts years from 1900 and months from 0, while the record wants the full year
  // and months from 1.
  clock.Year = utc.tm_year + 1900;
  clock.Month = utc.tm_mon + 1;
  clock.Day = utc.tm_mday;
  clock.Unused = 0;
  clock.Hour = utc.tm_hour;
  clock.Minute = utc.tm_min;
  clock.Second = utc.tm_sec;
  // The sign is reversed because the record holds UTC minus local time: two hours east of UTC,
  // 7200 seconds, gives -120, and five hours west gives 300.
  clock.ZoneMinutes = static_cast<int32_t>(-local.tm_gmtoff / 60);
  return m_api.DevProc(login, QuillonDevProcClockAndZone, &clock, sizeof clock) >= 0 ? 1 : 0;
}

int32_t COnvifConnect::Reboot(int32_t login)
{
  StartLibrary();
  // DevProc signals failure with a negative value, so an answer of 0 still returns 1.
  return m_api.DevProc && m_api.DevProc(login, QuillonDevProcReboot, nullptr, 0) >= 0 ? 1 : 0;
}

int32_t COnvifConnect::AlarmSubscribe(int32_t login, uint8_t on)
{
  StartLibrary();
  // Both functions take just the login, so one pointer serves either direction; if the chosen one
  // is missing, the result is 0.
  const auto request = on ? m_api.AttachAlarm : m_api.DetachAlarm;
  return request && request(login) != 0 ? 1 : 0;
}

void COnvifConnect::SetCallback(int32_t kind, ConnectorCallback callback, void* user)
{
  if (kind == ConnectorCallbackDisconnect)
    m_callbacks.Set(kind, callback, user);
}

// A static function, since the library takes a plain function pointer; the user value leads back
// to the connector whose stored callback is to be told. The answer is 1 in either case.
int QUILLON_CORE_CALL COnvifConnect::OnDisconnect(int32_t login, intptr_t, intptr_t, intptr_t user)
{
  auto* self = reinterpret_cast<COnvifConnect*>(user);
  if (self == nullptr)
    return 1;
  self->m_callbacks.ReportDisconnect(login);
  return 1;
}

// ---- Operations ONVIF devices are not asked for ---------------------------

int32_t COnvifConnect::QueryRecord(RecordSearchCondition condition, RecordSearchCallback callback, void* user)
{
  // The refusal also goes through the callback, with no record, before this call returns. A caller
  // that waits for the callback is thus not left waiting.
  if (callback)
    callback(condition.LoginHandle, nullptr, TARSK_CLIENT_ERROR_NOT_SUPPORTED, user);
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

// Neither the buffer nor the returned size is written, so the caller must go by the result alone.
int32_t COnvifConnect::GetDevConfig(int32_t, int32_t, int32_t, int32_t, void*, int32_t, int32_t*)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t COnvifConnect::SetDevConfig(int32_t, int32_t, int32_t, int32_t, const void*, int32_t)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t COnvifConnect::Reserved7(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
  return 0;
}

int32_t COnvifConnect::StartTalk(int32_t, int32_t, TalkAudioCallback, void*)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

// StartTalk hands out no handle, so there is nothing to end and 0 is returned.
int32_t COnvifConnect::StopTalk(int32_t, int32_t)
{
  return 0;
}

int32_t COnvifConnect::SendTalkData(int32_t, const char*, int32_t)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

// Unlike QueryRecord, this refuses without calling either callback; the return value is the only
// sign.
int32_t COnvifConnect::PlayBackByRecordFile(int32_t, int32_t, const RecordFileEntry*, PlaybackPositionCallback,
                                            PlaybackDataCallback, void*)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t COnvifConnect::DownLoadByRecordFile(int32_t, int32_t, const RecordFileEntry*, const char*,
                                            PlaybackPositionCallback, void*)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t COnvifConnect::PlayBackByTime(int32_t, int32_t, time_t, time_t, PlaybackPositionCallback,
                                      PlaybackDataCallback, void*, int32_t)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t COnvifConnect::PlayBackPause(int32_t, int32_t, int32_t, uint8_t)
{
  return 0;
}

// No playback is ever started here, so stopping, pausing and seeking all answer 0 whatever the
// handle.
int32_t COnvifConnect::StopPlayBack(int32_t, int32_t, int32_t)
{
  return 0;
}

int32_t COnvifConnect::StopDownLoad(int32_t, int32_t, int32_t)
{
  return 0;
}

int32_t COnvifConnect::PlayBackSeek(int32_t, int32_t, int32_t, int32_t, int32_t)
{
  return 0;
}

// Answers 0, which is also what SyncTime and Reboot return when they did not succeed.
int32_t COnvifConnect::ModifyIPWithoutLogin(const IpChangeRecord*)
{
  return 0;
}

// The buffer is left as the caller passed it.
int32_t COnvifConnect::QueryDeviceLog(int32_t, const void*, void*, int32_t, int32_t)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}
