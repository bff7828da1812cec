/*
 * Drives Zent devices through a table of SDK function pointers and turns SDK answers into the
 * library's result codes. A table entry is tested before it is called, so a missing function gives
 * a fixed answer instead of a crash. The constructor starts the SDK and registers static callbacks
 * with this object as their user value; they cast it back and pass the event to m_callbacks, the
 * play-handle map or the running second search. Login gives the handle that streams, playback and
 * settings need, while the LAN searches and the address change work without one.
 */
#include "connectors/ZentConnect.h"

#include "util/TextHelpers.h"

#include "connectors/ConnectorHelpers.h"
#include "connectors/HostAddress.h"
#include "connectors/SdkErrorMap.h"
#include "connectors/ZentDeviceLog.h"
#include "connectors/ZentRecords.h"

#include <QByteArray>
#include <QDebug>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// Shared by the whole process: it holds the outcome of the constructor that ran last, and is
// atomic so that threads may read it without a lock.
std::atomic<bool> g_zentSdkInitialised{false};

using TarskConnectors::kCloudLoginType;
constexpr int32_t kCloudConnectionKind = 2;
constexpr int32_t kNetworkConfigCommand = 20;
constexpr int32_t kNetworkConfigTimeoutMs = 7000;
constexpr int32_t kDeviceLogTimeoutMs = 4000;
constexpr int32_t kRebootTimeoutMs = 4000;
constexpr int32_t kPtzWithParametersCommand = 31;
constexpr int32_t kLastSpeedPtzCommand = 13;
// Answer of a refused address change, reported as a refused password.
constexpr int32_t kNetworkConfigRefused = -11404;
constexpr int32_t kPasswordRefused = -11315;

// The values go to PlayBackControl as they stand, so they must not be renumbered.
enum PlaybackAction : int32_t { ActionPause = 0, ActionResume = 1, ActionSeek = 2, ActionFaster = 3, ActionSlower = 4 };

struct SpecialRead {
  int32_t command;
  int32_t kind;
  int32_t timeoutMs;
};
// A row holds the command, the kind passed to GetSpecialConfig and the wait: 0xFFFF asks for kind
// 7 and waits up to 30000 ms. GetDevConfig decides by this table alone, so a row added here takes
// that command away from GetConfig.
constexpr SpecialRead kSpecialReads[] = {{0xFFFE, 1, 10000}, {0xFFFF, 7, 30000}, {0x10000, 2, 30000}};

const SpecialRead* findSpecialRead(int32_t command)
{
  for (const SpecialRead& read : kSpecialReads) {
    if (read.command == command)
      return &read;
  }
  return nullptr;
}

// bound is the field's full size, because a field filled to its last byte has no terminating zero
// to stop at.
QString fixedString(const char* text, size_t bound)
{
  return QString::fromLocal8Bit(text, static_cast<qsizetype>(qstrnlen(text, bound)));
}

// A fixed text field up to its zero or its end, as a terminated text.
template <size_t N>
QByteArray fieldBytes(const char (&field)[N])
{
  return QByteArray(field, static_cast<qsizetype>(qstrnlen(field, N)));
}

QString addressEntry(const Tarsk_DeviceInfo& record)
{
  return QStringLiteral("ip=%1,port=%2").arg(fixedString(record.Address, sizeof record.Address)).arg(record.Port);
}

}  // namespace

CZentConnect::CZentConnect(const KorrinApi& api) : m_api(api)
{
  // A missing Init and an Init that answers 0 both count as not initialised; the remaining
  // callbacks are registered all the same.
  const bool initialised = m_api.Init != nullptr && m_api.Init(&CZentConnect::OnDisconnect, this) != 0;
  g_zentSdkInitialised = initialised;
  if (m_api.SetMessageCallback)
    m_api.SetMessageCallback(&CZentConnect::OnMessage, this);
  if (m_api.SetConnectionStateCallback)
    m_api.SetConnectionStateCallback(&CZentConnect::OnConnectionState, this);
}

CZentConnect::~CZentConnect()
{
  // A search still paging would call the SDK after its clean-up.
  m_searchWorkers.WaitForAll();
  if (m_api.Cleanup)
    m_api.Cleanup();
}

bool CZentConnect::SdkInitialised()
{
  return g_zentSdkInitialised;
}

int CZentConnect::RunningSearches()
{
  return m_searchWorkers.Busy();
}

// ---- Login --------------------------------------------------------------

int32_t CZentConnect::Login(Tarsk_DeviceInfo record, Tarsk_DeviceInfo* device)
{
  const bool cloud = record.LoginType == kCloudLoginType;
  // Set before every login, because cloud and address logins use different limits and those of the
  // previous login may have been the other kind's.
  if (m_api.SetConnectTime) {
    if (cloud)
      m_api.SetConnectTime(kCloudLoginTimeoutMs, kCloudLoginTries);
    else
      m_api.SetConnectTime(kAddressLoginTimeoutMs, kAddressLoginTries);
  }
  KorrinDeviceInfo info{};
  int32_t error = 0;
  int32_t login = 0;
  if (cloud) {
    login = LoginByCloudSerial(record, &info, &error);
  } else {
    bool resolved = true;
    // record is this method's own copy. LoginByAddress writes the dotted address into it, so the
    // log lines for success and failure show the address that was really used.
    login = LoginByAddress(record, &info, &error, &resolved);
    if (!resolved) {
      // A status left at 1 from an earlier login would read as logged in.
      if (device)
        device->status = 0;
      return 0;
    }
  }
  int32_t result = 0;
  if (login > 0) {
    qDebug("login id = %d", login);
    TakeLoginResults(record, info, device);
    result = login;
  } else {
    result = LoginFailure(record, error, device);
  }
  // A successful login also sets the device's clock. The answer is dropped, so a device that
  // refuses the time is still logged in.
  if (result > 0)
    SetClockToLocalTime(result, true);
  return result;
}

int32_t CZentConnect::LoginByCloudSerial(const Tarsk_DeviceInfo& record, KorrinDeviceInfo* info, int32_t* error)
{
  CZentDeviceLog::Append(QStringLiteral("-->login type = cloud sn \r\n"));
  if (m_api.Login == nullptr)
    return 0;
  // The temporaries from fieldBytes live until the end of the full expression, so their pointers
  // hold during the call but must not be kept after it.
  return m_api.Login(fieldBytes(record.CloudID).constData(), record.Port, fieldBytes(record.UserName).constData(),
                     fieldBytes(record.Password).constData(), info, error, kCloudConnectionKind);
}

// *resolved becomes false only when the address has no dotted form, and Login then answers 0
// without mapping an error. With no Login function it stays true and the error stays 0, which
// LoginFailure turns into TARSK_CLIENT_ERROR_INVALID_PARAM.
int32_t CZentConnect::LoginByAddress(Tarsk_DeviceInfo& record, KorrinDeviceInfo* info, int32_t* error,
                                     bool* resolved)
{
  CZentDeviceLog::Append(QStringLiteral("-->login type = ip login \r\n"));
  QByteArray dotted;
  *resolved = CHostAddress::Dotted(fieldBytes(record.Address), &dotted);
  if (!*resolved)
    return 0;
  // Clearing the field and copying at most its size less one keeps a zero at the end. That is
  // needed because the field itself is passed to Login as a terminated text.
  std::memset(record.Address, 0, sizeof record.Address);
  std::memcpy(record.Address, dotted.constData(),
              std::min(static_cast<size_t>(dotted.size()), sizeof record.Address - 1));
  CZentDeviceLog::Append(QStringLiteral("before login, ip=%1,port=%2")
                             .arg(QString::fromLatin1(dotted))
                             .arg(record.Port));
  if (m_api.Login == nullptr)
    return 0;
  return m_api.Login(record.Address, record.Port, fieldBytes(record.UserName).constData(),
                     fieldBytes(record.Password).constData(), info, error, record.Reserved400);
}

void CZentConnect::TakeLoginResults(const Tarsk_DeviceInfo& record, const KorrinDeviceInfo& info,
                                    Tarsk_DeviceInfo* device)
{
  CZentDeviceLog::Append(QStringLiteral("%1, login succeed,device type = %2").arg(addressEntry(record)).arg(info.DeviceType));
  if (device == nullptr)
    return;
  device->status = 1;
  device->AnalogChan = info.AnalogChannels;
  device->DigitalChan = info.DigitalChannels;
  device->AlarmInputChan = info.AlarmInputs;
  device->AlarmChan = info.AlarmOutputs;
  device->DeviceType = info.DeviceType;
  // A device that reports no serial number leaves the caller's CloudID unchanged.
  if (qstrnlen(info.SerialNumber, sizeof info.SerialNumber) > 0)
    copyFixedText(device->CloudID, info.SerialNumber);
}

int32_t CZentConnect::LoginFailure(const Tarsk_DeviceInfo& record, int32_t error, Tarsk_DeviceInfo* device)
{
  CZentDeviceLog::Append(QStringLiteral("%1, login failed").arg(addressEntry(record)));
  // For example -11301 becomes TARSK_CLIENT_ERROR_PASSWORD, while an unlisted code such as -12345
  // becomes 0. Either value goes both into device->status and back to the caller.
  int32_t result = MapSdkError(error, DeviceVendorZent);
  // An SDK error of 0 or above maps to success; as a login result it would
  // read as a login handle.
  if (result > 0)
    result = TARSK_CLIENT_ERROR_INVALID_PARAM;
  if (device)
    device->status = result;
  return result;
}

// Login keeps the daylight flag that the conversion found, SyncTime clears it. Returns the SDK's
// answer, or 0 when the SDK has no function for setting the time.
int32_t CZentConnect::SetClockToLocalTime(int32_t login, bool withDaylight)
{
  KorrinTime now = KorrinTimeFromTime(time(nullptr), true);
  now.WeekDay = 0;
  if (!withDaylight)
    now.IsDst = 0;
  return m_api.SetDeviceTime ? m_api.SetDeviceTime(login, &now) : 0;
}

int32_t CZentConnect::Logout(int32_t login)
{
  // StopRealPlay takes the same mutex, so a logout does not run while a stream is being stopped.
  QMutexLocker lock(&m_connectionMutex);
  return m_api.Logout && m_api.Logout(login) != 0 ? 1 : 0;
}

// ---- Live streams -------------------------------------------------------

int32_t CZentConnect::ConnectChanel(int32_t login, int32_t channel, int32_t stream, uintptr_t,
                                    StreamDataCallback callback, void* user)
{
  KorrinClientInfo client{};
  client.Channel = channel;
  client.StreamKind = stream;
  const int32_t handle = m_api.StartRealPlay ? m_api.StartRealPlay(login, &client) : 0;
  if (handle <= 0) {
    const int32_t error = m_api.GetLastError ? m_api.GetLastError() : 0;
    qDebug("Start RealPlay Error,loginhandle=%d, channel=%d,stream = %d, error = %d", login, channel, stream, error);
    return 0;
  }
  // The pair must be in the map before the SDK is given OnStreamData: DeliverStreamData drops data
  // for an unknown handle, so the other order could lose the start of the stream.
  AddPlayCallback(handle, callback, user);
  if (m_api.SetRealDataCallback)
    m_api.SetRealDataCallback(handle, &CZentConnect::OnStreamData, this);
  return handle;
}

int32_t CZentConnect::StopRealPlay(int32_t playHandle, int32_t, int32_t)
{
  QMutexLocker lock(&m_connectionMutex);
  // The SDK's callback is detached and the stream stopped first; RemovePlayCallback then drops the
  // pair and waits for deliveries still inside it. The caller's user value must therefore stay
  // alive until this method returns.
  if (m_api.SetRealDataCallback)
    m_api.SetRealDataCallback(playHandle, nullptr, nullptr);
  const int32_t stopped = m_api.StopRealPlay ? m_api.StopRealPlay(playHandle, 0) : 0;
  RemovePlayCallback(playHandle);
  return stopped;
}

int32_t CZentConnect::MakeKeyFrame(int32_t login, int32_t channel, int32_t stream)
{
  return m_api.MakeKeyFrame ? m_api.MakeKeyFrame(login, channel, stream) : 0;
}

// ---- Configuration ------------------------------------------------------

int32_t CZentConnect::ReadTimeoutMs(int32_t command)
{
  // A command not listed here is given up after 3000 ms, so one that devices answer slowly needs
  // its own case.
  switch (command) {
  case 51:
  case 129:
    return 10000;
  case 134:
  case 192:
    return 15000;
  default:
    return 3000;
  }
}

int32_t CZentConnect::WriteTimeoutMs(int32_t command)
{
  // The list is separate from the one for reading: 134 gets 15000 ms both ways, but 52 gets that
  // only for writing and the default 3000 ms for reading.
  switch (command) {
  case 52:
  case 134:
  case 161:
    return 15000;
  default:
    return 5000;
  }
}

int32_t CZentConnect::GetDevConfig(int32_t login, int32_t, int32_t command, int32_t channel, void* buffer,
                                   int32_t size, int32_t* returned)
{
  // These commands go to another SDK function that takes no channel, so the channel argument has
  // no effect on them.
  if (findSpecialRead(command)) {
    // The SDK fills its whole special record whatever the caller's size.
    if (buffer == nullptr || size < kKorrinSpecialConfigSize)
      return TARSK_CLIENT_ERROR_INVALID_PARAM;
    return SpecialRead(login, command, buffer, returned);
  }
  // Starts at 0 so that *returned has a defined value even when GetConfig is missing or fails
  // before setting a length.
  int32_t length = 0;
  const int32_t result =
      m_api.GetConfig ? m_api.GetConfig(login, command, channel, buffer, size, &length, ReadTimeoutMs(command))
                      : TARSK_CLIENT_ERROR_NOT_SUPPORTED;
  qDebug() << "Get Dev Config Type = " << command << "lRet=" << result;
  if (returned)
    *returned = length;
  return MapSdkError(result, DeviceVendorZent);
}

// The command must be listed in kSpecialReads, as the row found is used without a test;
// GetDevConfig checks this before the call. *returned is 0 even on success, because this SDK
// function reports no length.
int32_t CZentConnect::SpecialRead(int32_t login, int32_t command, void* buffer, int32_t* returned)
{
  // The leading :: is needed, since inside the class the plain name means this method and hides
  // the struct.
  const ::SpecialRead* read = findSpecialRead(command);
  const int32_t answer = m_api.GetSpecialConfig ? m_api.GetSpecialConfig(login, buffer, read->kind, read->timeoutMs) : 0;
  qDebug() << "Get Dev Config Type = " << command << "lRet=" << answer;
  if (returned)
    *returned = 0;
  if (answer != 0)
    return TARSK_CLIENT_SUCCESS;
  // A refused read must not map to success as the answer 0 would.
  const int32_t result = MapSdkError(m_api.GetLastError ? m_api.GetLastError() : 0, DeviceVendorZent);
  return result > 0 ? TARSK_CLIENT_ERROR_INVALID_PARAM : result;
}

int32_t CZentConnect::SetDevConfig(int32_t login, int32_t, int32_t command, int32_t channel, const void* buffer,
                                   int32_t size)
{
  if (m_api.SetConfig == nullptr)
    return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
  return MapSdkError(m_api.SetConfig(login, command, channel, buffer, size, WriteTimeoutMs(command)),
                     DeviceVendorZent);
}

int32_t CZentConnect::Reserved7(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
  return 0;
}

// ---- PTZ and talk -------------------------------------------------------

int32_t CZentConnect::PTZControl(int32_t login, int32_t command, int32_t channel, const PtzParameters* parameters,
                                 const void*, int32_t, int32_t)
{
  const PtzParameters values = parameters ? *parameters : PtzParameters{};
  // Commands 0 to 13 use the plain call, which drops P2 and P3, and 31 has a call of its own. The
  // rest, such as 14 or a negative number, go to PTZControlEx.
  if (command >= 0 && command <= kLastSpeedPtzCommand)
    return m_api.PTZControl ? m_api.PTZControl(login, channel, command, values.Stop, values.P1) : 0;
  if (command == kPtzWithParametersCommand) {
    const int32_t record[4] = {values.P1, values.P2, values.P3, values.Stop};
    return m_api.PTZControlWithParams ? m_api.PTZControlWithParams(login, channel, record) : 0;
  }
  return m_api.PTZControlEx ? m_api.PTZControlEx(login, channel, command, values.P1, values.P2, values.P3, values.Stop)
                            : 0;
}

int32_t CZentConnect::StartTalk(int32_t login, int32_t, TalkAudioCallback callback, void* user)
{
  return m_api.StartTalk ? m_api.StartTalk(login, callback, user) : 0;
}

int32_t CZentConnect::StopTalk(int32_t talkHandle, int32_t)
{
  return m_api.StopTalk ? m_api.StopTalk(talkHandle) : 0;
}

int32_t CZentConnect::SendTalkData(int32_t talkHandle, const char* buffer, int32_t length)
{
  return m_api.SendTalkData && m_api.SendTalkData(talkHandle, buffer, length) != 0 ? 1 : 0;
}

// ---- Records, playback and download --------------------------------------

int32_t CZentConnect::QueryRecord(RecordSearchCondition condition, RecordSearchCallback callback, void* user)
{
  // The search runs on a worker after this returns, so the callback and its user value must stay
  // valid until the search has ended. A failure of the search itself can therefore not show in the
  // 0 returned here.
  m_searchWorkers.Start(std::make_unique<CZentRecordSearch>(m_api, condition, callback, user));
  return 0;
}

int32_t CZentConnect::PlayBackByRecordFile(int32_t login, int32_t, const RecordFileEntry* entry,
                                           PlaybackPositionCallback position, PlaybackDataCallback data, void* user)
{
  if (entry == nullptr || m_api.PlayBackByFile == nullptr)
    return 0;
  const KorrinFileRecord file = FileFromRecordEntry(*entry);
  return m_api.PlayBackByFile(login, &file, position, data, user);
}

int32_t CZentConnect::DownLoadByRecordFile(int32_t login, int32_t, const RecordFileEntry* entry,
                                           const char* localPath, PlaybackPositionCallback position, void* user)
{
  if (entry == nullptr || m_api.DownloadByFile == nullptr)
    return 0;
  const KorrinFileRecord file = FileFromRecordEntry(*entry);
  return m_api.DownloadByFile(login, &file, localPath, position, user, 0);
}

int32_t CZentConnect::DownLoadByTime(int32_t login, int32_t channel, time_t begin, time_t end, char* fileName,
                                     const char* folder, PlaybackPositionCallback position, int32_t, void* user)
{
  if (m_api.DownloadByTime == nullptr)
    return 0;
  KorrinTimeCondition condition = TimeConditionFor(channel, begin, end);
  const int32_t handle = m_api.DownloadByTime(login, &condition, folder, 1, position, user, 0);
  // The name is taken from the condition after the call, whether or not the download started. It
  // may fill the whole field and a zero is added, so the caller's buffer needs sizeof
  // condition.FileName + 1 bytes.
  if (fileName) {
    const size_t length = qstrnlen(condition.FileName, sizeof condition.FileName);
    std::memcpy(fileName, condition.FileName, length);
    fileName[length] = '\0';
  }
  return handle;
}

int32_t CZentConnect::PlayBackByTime(int32_t login, int32_t channel, time_t begin, time_t end,
                                     PlaybackPositionCallback position, PlaybackDataCallback data, void* user,
                                     int32_t)
{
  if (m_api.PlayBackByTime == nullptr)
    return 0;
  const KorrinTimeCondition condition = TimeConditionFor(channel, begin, end);
  // The SDK takes a separate user value for the data and the position callback; both get the same
  // one.
  return m_api.PlayBackByTime(login, &condition, data, user, position, user);
}

int32_t CZentConnect::PlayBackPause(int32_t handle, int32_t, int32_t, uint8_t pause)
{
  // Argument and action number run opposite ways: a nonzero pause sends ActionPause, which is 0,
  // and a pause of 0 sends ActionResume, which is 1.
  return m_api.PlayBackControl ? m_api.PlayBackControl(handle, pause ? ActionPause : ActionResume, 0) : 0;
}

int32_t CZentConnect::StopPlayBack(int32_t handle, int32_t, int32_t)
{
  // 0 is what a failed start returns, so stopping a playback that never began does not reach the
  // SDK.
  if (handle == 0 || m_api.StopPlayBack == nullptr)
    return 0;
  return m_api.StopPlayBack(handle);
}

int32_t CZentConnect::StopDownLoad(int32_t handle, int32_t, int32_t)
{
  if (handle == 0 || m_api.StopDownload == nullptr)
    return 0;
  return m_api.StopDownload(handle);
}

int32_t CZentConnect::PlayBackSeek(int32_t handle, int32_t seconds, int32_t, int32_t, int32_t)
{
  return m_api.PlayBackControl ? m_api.PlayBackControl(handle, ActionSeek, seconds) : 0;
}

int32_t CZentConnect::PlayBackFast(int32_t handle, int32_t, int32_t level)
{
  return m_api.PlayBackControl ? m_api.PlayBackControl(handle, ActionFaster, level) : 0;
}

int32_t CZentConnect::PlayBackSlow(int32_t handle, int32_t, int32_t level)
{
  return m_api.PlayBackControl ? m_api.PlayBackControl(handle, ActionSlower, level) : 0;
}

// ---- LAN search and address change --------------------------------------

int32_t CZentConnect::SearchDevice(Tarsk_LanDeviceInfo* devices, int32_t capacity, int32_t* found,
                                   int32_t timeoutMs)
{
  if (m_api.SearchDevice == nullptr)
    return 0;
  std::vector<char> answer(kLanSearchBufferSize);
  int32_t bytes = 0;
  if (m_api.SearchDevice(answer.data(), kLanSearchBufferSize, &bytes, timeoutMs) == 0 || bytes < 1)
    return 0;
  // The byte count comes from the SDK; capping it keeps the loop below inside the buffer.
  bytes = std::min(bytes, kLanSearchBufferSize);
  // The division drops an incomplete last entry, and the caller's room limits the rest: five whole
  // entries with a capacity of 3 give 3. A null array or a negative capacity gives 0.
  const int32_t count = std::min(bytes / static_cast<int32_t>(sizeof(KorrinLanDevice)),
                                 devices ? std::max(capacity, 0) : 0);
  if (found)
    *found = count;
  for (int32_t i = 0; i < count; ++i) {
    KorrinLanDevice entry;
    std::memcpy(&entry, answer.data() + static_cast<size_t>(i) * sizeof entry, sizeof entry);
    LanDeviceFromEntry(entry, &devices[i]);
  }
  return 1;
}

int32_t CZentConnect::SearchDevice_V2(Tarsk_LanDeviceInfo* devices, int32_t capacity, int32_t* found,
                                      int32_t timeoutMs)
{
  if (m_api.SearchDeviceEach == nullptr)
    return 0;
  // This lock spans the whole search, so a second caller waits instead of replacing the shared
  // fields. The context lock is taken inside it and only briefly: it must be free during
  // SearchDeviceEach, because OnSearchEntry needs it for every entry and would block.
  QMutexLocker search(&m_secondSearchMutex);
  {
    QMutexLocker context(&m_secondSearchContextMutex);
    m_secondSearchDevices = devices;
    m_secondSearchCount = 0;
    m_secondSearchCapacity = devices ? std::max(capacity, 0) : 0;
  }
  const int32_t answer = m_api.SearchDeviceEach(&CZentConnect::OnSearchEntry, this, timeoutMs);
  QMutexLocker context(&m_secondSearchContextMutex);
  // When the search answers 0, *found keeps the caller's old value, even if entries were already
  // written.
  if (answer != 0 && found)
    *found = m_secondSearchCount;
  // An answer arriving late must not write into the caller's array any more.
  m_secondSearchDevices = nullptr;
  m_secondSearchCapacity = 0;
  return answer;
}

void CZentConnect::AddSecondSearchEntry(const KorrinLanDevice* entry)
{
  QMutexLocker context(&m_secondSearchContextMutex);
  // Entries beyond the capacity are dropped without being counted, so the number reported is the
  // number of records written.
  if (entry == nullptr || m_secondSearchDevices == nullptr || m_secondSearchCount >= m_secondSearchCapacity)
    return;
  KorrinLanDevice copy;
  std::memcpy(&copy, entry, sizeof copy);
  LanDeviceFromEntry(copy, &m_secondSearchDevices[m_secondSearchCount]);
  ++m_secondSearchCount;
}

int32_t CZentConnect::ModifyIPWithoutLogin(const IpChangeRecord* change)
{
  if (change == nullptr || m_api.SetConfigWithoutLogin == nullptr)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  const KorrinNetworkConfig config = NetworkConfigFromChange(*change);
  int32_t answer = m_api.SetConfigWithoutLogin(kNetworkConfigCommand, -1, &config, static_cast<int32_t>(sizeof config),
                                          kNetworkConfigTimeoutMs);
  // The error table would turn -11404 into TARSK_CLIENT_ERROR_DEVICE_LIB_40; replaced by -11315 it
  // becomes TARSK_CLIENT_ERROR_PASSWORD. The swap stands here and not in the table, since the
  // table also serves the other calls.
  if (answer == kNetworkConfigRefused)
    answer = kPasswordRefused;
  return MapSdkError(answer, DeviceVendorZent);
}

// ---- Device control -----------------------------------------------------

int32_t CZentConnect::SyncTime(int32_t login)
{
  return SetClockToLocalTime(login, false);
}

int32_t CZentConnect::AlarmSubscribe(int32_t login, uint8_t on)
{
  // The start is reduced to 1 or 0, while the answer of the stop is passed on unchanged.
  if (on)
    return m_api.StartAlarm && m_api.StartAlarm(login) != 0 ? 1 : 0;
  return m_api.StopAlarm ? m_api.StopAlarm(login) : 0;
}

int32_t CZentConnect::QueryDeviceLog(int32_t login, const void* condition, void* buffer, int32_t size, int32_t)
{
  // The SDK fills its whole answer whatever the caller's size; a smaller
  // buffer would be overrun.
  if (buffer == nullptr || size < kDeviceLogBufferSize || m_api.QueryLog == nullptr)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  int32_t answer = m_api.QueryLog(login, condition, buffer, kDeviceLogBufferSize, kDeviceLogTimeoutMs);
  // A 0 alone does not count as a failure; the last error decides. If that is -11300 the result is
  // TARSK_CLIENT_ERROR_NO_RIGHT, and if it is 0 too, the answer becomes 1 and maps to success.
  if (answer == 0) {
    answer = m_api.GetLastError ? m_api.GetLastError() : 0;
    if (answer == 0)
      answer = 1;
  }
  return MapSdkError(answer, DeviceVendorZent);
}

int32_t CZentConnect::Reboot(int32_t login)
{
  return m_api.Reboot ? m_api.Reboot(login, 0, kRebootTimeoutMs) : 0;
}

// ---- Callbacks ----------------------------------------------------------

void CZentConnect::SetCallback(int32_t kind, ConnectorCallback callback, void* user)
{
  // Stored before OnMessage is registered again, so that a message arriving at once finds the new
  // callback. A disconnect callback needs no such step, because OnDisconnect was handed over with
  // Init.
  m_callbacks.Set(kind, callback, user);
  if (kind == ConnectorCallbackAlarm && m_api.SetMessageCallback)
    m_api.SetMessageCallback(&CZentConnect::OnMessage, this);
}

int32_t CZentConnect::AlarmKindFromEvent(int32_t event)
{
  // The kinds do not follow the order of the events: 11 gives 6, 12 gives 5 and 25 gives 3, while
  // 1 to 3 share kind 1. An event without a case, such as 5, gives 0.
  switch (event) {
  case 1:
  case 2:
  case 3:
    return 1;
  case 4:
    return 2;
  case 6:
    return 4;
  case 11:
    return 6;
  case 12:
    return 5;
  case 25:
    return 3;
  default:
    return 0;
  }
}

void KORRIN_CALL CZentConnect::OnDisconnect(int32_t login, const char*, int32_t, void* user)
{
  auto* self = static_cast<CZentConnect*>(user);
  self->m_callbacks.ReportDisconnect(login);
}

int32_t KORRIN_CALL CZentConnect::OnMessage(int32_t login, const void* record, int32_t length, void* user)
{
  auto* self = static_cast<CZentConnect*>(user);
  // Stays 0 when there is no record, which gives kind 0. The alarm is still passed on, so the
  // receiver must be ready for a null record.
  int32_t event = 0;
  if (record && length >= static_cast<int32_t>(sizeof event))
    std::memcpy(&event, static_cast<const char*>(record) + offsetof(KorrinAlarmInfo, Event), sizeof event);
  self->m_callbacks.ReportAlarm(login, AlarmKindFromEvent(event), record, length);
  return 1;
}

void KORRIN_CALL CZentConnect::OnStreamData(int32_t stream, int32_t dataType, const unsigned char* buffer,
                                            int32_t length, void* user)
{
  // The user value here is the connector, not the stream's own; DeliverStreamData finds the
  // stream's callback and user value by the play handle.
  static_cast<CZentConnect*>(user)->DeliverStreamData(stream, dataType, buffer, length);
}

void KORRIN_CALL CZentConnect::OnSearchEntry(const KorrinLanDevice* entry, void* user)
{
  static_cast<CZentConnect*>(user)->AddSecondSearchEntry(entry);
}

// Connection states are accepted and dropped; a lost connection is reported through OnDisconnect.
void KORRIN_CALL CZentConnect::OnConnectionState(int32_t, int32_t, void*)
{
}
