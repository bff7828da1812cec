/*
 * Connects Jovision devices through the SDK table, with one map tying each connection to its
 * device and channel. Login opens the first connection and keeps the record; ConnectChanel reuses
 * that connection for channel 0 and opens another with the kept record for a higher one, so a
 * login must come first. The SDK's static callbacks get the object back through their user pointer
 * and pass on frames, lost links and search answers. Operations without support answer 0.
 */
#include "connectors/JCConnect.h"

#include "connectors/ConnectorHelpers.h"
#include "connectors/JovNetLibrary.h"
#include "util/SdkLibraryFile.h"
#include "util/TextHelpers.h"
#include "frame/AppMessage.h"
#include "frame/AppThread.h"
#include "frame/ClientLibrary.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kAddressLoginType = 0;
using TarskConnectors::kCloudLoginType;
constexpr int32_t kLoginChannel = 1;        // the SDK's channel of the login connection
// Device 7, channel 3 has the key 703; dividing by 100 gives the device back and the remainder the
// channel. Device ids must be small enough for the product to fit an int32_t.
constexpr int32_t kKeyPerDevice = 100;
constexpr int32_t kLinkLostEvent = 6;
constexpr int32_t kClosedEvent = 8;
constexpr int32_t kDeviceLinkLostMessage = 701;

using TarskConnectors::fieldText;

}  // namespace

JCConnect* JCConnect::GetInstance()
{
  // The object is never deleted, so its destructor, and with it Release, does not run for the
  // shared connector.
  static JCConnect* instance = new JCConnect(CJovNetLibrary::GetInstance()->Table());
  return instance;
}

JCConnect::JCConnect(const JovNetApi& api) : m_api(api)
{
  // Pointers in the table may be null, so each is tested before its call. After a failed Init the
  // object still exists, but Connect, Logout and SearchDevice answer 0.
  m_initialised = m_api.Init != nullptr && m_api.Init(-1) != 0;
  if (m_api.RegisterCallbacks)
    m_api.RegisterCallbacks(&JCConnect::OnEvent, &JCConnect::OnData, &JCConnect::OnSpare, &JCConnect::OnSearchAnswer,
                            this);
}

JCConnect::~JCConnect()
{
  if (m_initialised && m_api.Release)
    m_api.Release();
}

// ---- Connections ------------------------------------------------------------

int32_t JCConnect::Connect(const Tarsk_DeviceInfo& record, int32_t sdkChannel)
{
  if (!m_initialised || m_api.Connect == nullptr)
    return 0;
  int32_t connection = -1;
  // A record of another login type leaves connection at -1 and fails like a refused connection.
  // The last argument is 0 for an address and 1 for a cloud id.
  if (record.LoginType == kAddressLoginType)
    connection = m_api.Connect(sdkChannel, fieldText(record.Address).constData(), record.Port,
                               fieldText(record.UserName).constData(), fieldText(record.Password).constData(), 0);
  else if (record.LoginType == kCloudLoginType)
    connection = m_api.Connect(sdkChannel, fieldText(record.CloudID).constData(), record.Port,
                               fieldText(record.UserName).constData(), fieldText(record.Password).constData(), 1);
  // An SDK id of 0 counts as success, so ids are shifted by one: 0 becomes 1, 4 becomes 5, and -1
  // becomes the failure value 0. Calls to Disconnect subtract the 1 again.
  return connection < 0 ? 0 : connection + 1;
}

int32_t JCConnect::Login(Tarsk_DeviceInfo record, Tarsk_DeviceInfo*)
{
  const int32_t login = Connect(record, kLoginChannel);
  if (login == 0)
    return 0;
  QMutexLocker lock(&m_connectionMutex);
  // Channel 0's key stands for the login itself. The device id must not be 0, because
  // DeviceOfLogin answers 0 for an unknown login.
  m_connections[record.ID * kKeyPerDevice] = login;
  m_devices[record.ID] = record;
  return login;
}

int32_t JCConnect::Logout(int32_t login)
{
  if (!m_initialised || m_api.Disconnect == nullptr)
    return 0;
  {
    // The entry goes before the SDK disconnects: should that raise a closed event, OnLinkLost
    // finds no key and does not post a requested logout as a lost device.
    QMutexLocker lock(&m_connectionMutex);
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
      if (it->second == login && it->first % kKeyPerDevice == 0) {
        m_connections.erase(it);
        break;
      }
    }
  }
  return m_api.Disconnect(login - 1) != 0 ? 1 : 0;
}

int32_t JCConnect::DeviceOfLogin(int32_t login)
{
  // Takes the mutex itself, and a QMutex is not recursive by default, so callers must call this
  // before they lock it.
  QMutexLocker lock(&m_connectionMutex);
  for (const auto& entry : m_connections)
    if (entry.second == login && entry.first % kKeyPerDevice == 0)
      return entry.first / kKeyPerDevice;
  return 0;
}

int32_t JCConnect::ConnectChanel(int32_t login, int32_t channel, int32_t, uintptr_t, StreamDataCallback callback,
                                 void* user)
{
  const int32_t deviceId = DeviceOfLogin(login);
  // Channel 100 of device 7 would get the key 800, which is device 8's login, hence the upper
  // bound.
  if (deviceId == 0 || channel < 0 || channel >= kKeyPerDevice)
    return 0;
  int32_t connection = login;
  if (channel != 0) {
    Tarsk_DeviceInfo record{};
    {
      // The record is copied out so that the mutex is free while the SDK connects; OnLinkLost
      // needs it too.
      QMutexLocker lock(&m_connectionMutex);
      record = m_devices[deviceId];
    }
    // Channels count from 0 here and from 1 in the SDK, so channel 3 opens SDK channel 4.
    connection = Connect(record, channel + 1);
    if (connection == 0)
      return 0;
    QMutexLocker lock(&m_connectionMutex);
    m_connections[deviceId * kKeyPerDevice + channel] = connection;
  }
  // This must equal the sum that OnData builds from the SDK's id, or frames would miss their
  // callback: id 4 gives connection 5 and handle 100005.
  const int32_t handle = connection + kPlayHandleBase;
  AddPlayCallback(handle, callback, user);
  return handle;
}

int32_t JCConnect::StopRealPlay(int32_t playHandle, int32_t login, int32_t channel)
{
  const int32_t deviceId = DeviceOfLogin(login);
  int32_t connection = 0;
  {
    QMutexLocker lock(&m_connectionMutex);
    const auto found = m_connections.find(deviceId * kKeyPerDevice + channel);
    // A channel whose link was lost has already been taken out by OnLinkLost, callback included,
    // so stopping it afterwards answers 0.
    if (deviceId == 0 || found == m_connections.end())
      return 0;
    connection = found->second;
    // A channel's own connection ends with its stream; the login's stays.
    if (channel != 0)
      m_connections.erase(found);
  }
  RemovePlayCallback(playHandle);
  if (channel != 0 && m_api.Disconnect)
    m_api.Disconnect(connection - 1);
  return 1;
}

void JCConnect::OnLinkLost(int32_t connection)
{
  // Stays -1 when no entry matches, as after Logout or on a second event for the same connection;
  // nothing is posted then.
  int32_t key = -1;
  {
    QMutexLocker lock(&m_connectionMutex);
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
      if (it->second == connection + 1) {
        key = it->first;
        m_connections.erase(it);
        break;
      }
    }
  }
  RemovePlayCallback(connection + 1 + kPlayHandleBase);
  // A lost channel connection has a key such as 703 and ends here; only a login's key, a multiple
  // of 100, leads to a message.
  if (key < 0 || key % kKeyPerDevice != 0)
    return;
  CAppThread* dispatcher = CClientLibrary::AppThread();
  if (dispatcher == nullptr)
    return;
  AppMessage lost;
  std::memset(&lost, 0, sizeof lost);
  lost.Type = kDeviceLinkLostMessage;
  lost.Kind = MessageKind_Notification;
  lost.DeviceId = key;
  // The login handle as Login returned it, not the SDK's id.
  lost.Param6 = connection + 1;
  dispatcher->PostMessage(lost);
}

// ---- SDK callbacks ------------------------------------------------------------

int32_t JCConnect::KindOfFrame(int32_t type)
{
  // I-frames and P-frames share kind 1, and sound moves from 3 to 2; a type of 4 or more passes
  // unchanged.
  switch (type) {
  case 0:
    return 0;
  case 1:
  case 2:
    return 1;
  case 3:
    return 2;
  default:
    return type;
  }
}

void JOVNET_CALL JCConnect::OnData(int32_t connection, const JovFrame* frame, void* user)
{
  if (frame == nullptr)
    return;
  static_cast<JCConnect*>(user)->DeliverStreamData(connection + 1 + kPlayHandleBase, KindOfFrame(frame->Type),
                                                   frame->Buffer, frame->Length);
}

void JOVNET_CALL JCConnect::OnEvent(int32_t connection, int32_t event, const char*, void* user)
{
  if (event == kLinkLostEvent || event == kClosedEvent)
    static_cast<JCConnect*>(user)->OnLinkLost(connection);
}

void JOVNET_CALL JCConnect::OnSpare(int32_t, void*) {}

void JOVNET_CALL JCConnect::OnSearchAnswer(const JovSearchAnswer* answer, void* user)
{
  auto* self = static_cast<JCConnect*>(user);
  // A null answer marks the end of the search and wakes SearchDevice; a real one is copied into
  // the list, so the SDK's pointer is not kept.
  if (answer == nullptr) {
    self->m_searchDone.release();
    return;
  }
  QMutexLocker lock(&self->m_answerMutex);
  self->m_answers.append(*answer);
}

// ---- LAN search ----------------------------------------------------------------

int32_t JCConnect::SearchDevice(Tarsk_LanDeviceInfo* devices, int32_t capacity, int32_t* found, int32_t timeoutMs)
{
  if (found == nullptr)
    return 0;
  *found = 0;
  if (!m_initialised || m_api.StartLanSearch == nullptr || devices == nullptr)
    return 0;
  // Held to the end, so that two searches cannot share the answer list and the semaphore. The
  // answer mutex is taken only for short steps, because the callback needs it during the wait.
  QMutexLocker searching(&m_searchMutex);
  {
    QMutexLocker lock(&m_answerMutex);
    m_answers.clear();
  }
  // The semaphore starts at 1 and may hold a late release; unless it is emptied first, the wait
  // below could end at once.
  m_searchDone.tryAcquire(m_searchDone.available());
  const int32_t started = m_api.StartLanSearch(timeoutMs);
  // The wait ends at the null answer or at the timeout, and either way the answers so far are
  // used. A negative timeout is raised to 0, since tryAcquire would take it as a wait without
  // limit.
  if (started != 0)
    m_searchDone.tryAcquire(1, std::max(timeoutMs, 0));
  // A search that outlives the wait leaves its last release behind; the next search clears it.
  QList<JovSearchAnswer> answers;
  {
    // After a timeout the callback may still append, so the results are read from a copy.
    QMutexLocker lock(&m_answerMutex);
    answers = m_answers;
  }
  // With 5 answers, a capacity of 2 gives 2, one of 10 gives 5 and a negative one gives 0; answers
  // beyond the capacity are dropped.
  const int32_t count = std::min<int32_t>(std::max(capacity, 0), static_cast<int32_t>(answers.size()));
  for (int32_t i = 0; i < count; ++i) {
    const JovSearchAnswer& answer = answers[i];
    Tarsk_LanDeviceInfo& device = devices[i];
    std::memset(&device, 0, sizeof device);
    device.Vendor = kLanVendor;
    std::strcpy(device.MAC, "00:00:00:00:00:00");
    copyFixedText(device.Name, answer.Name);
    copyFixedText(device.IP, answer.Address);
    device.Port = answer.Port;
    copyFixedText(device.SerialNo, answer.SerialNumber);
  }
  *found = count;
  // Success means that the search started: one without answers still returns 1, with a count of 0.
  return started != 0 ? 1 : 0;
}

int32_t JCConnect::QueryRecord(RecordSearchCondition condition, RecordSearchCallback callback, void* user)
{
  // The SDK's remote record list exists, but the connector never searches
  // with it; the search is still answered through the callback, as every
  // connector answers it.
  void (*listFunction)() = nullptr;
  CSdkLibraryFile::Fill(CSdkLibraryFile::Open("libJovNet.so"), "JCSDK_GetRemoteRecFileList", listFunction);
  // The callback runs on the caller's thread before this method returns, so the caller must not
  // hold a lock that the callback takes.
  if (callback)
    callback(condition.LoginHandle, nullptr, TARSK_CLIENT_ERROR_NOT_SUPPORTED, user);
  return 0;
}

void JCConnect::SetCallback(int32_t, ConnectorCallback, void*) {}

// ---- Operations that answer 0 or false -------------------------------------------

int32_t JCConnect::GetDevConfig(int32_t, int32_t, int32_t, int32_t, void*, int32_t, int32_t*)
{
  // The buffer and the returned size stay as the caller passed them.
  return 0;
}

int32_t JCConnect::SetDevConfig(int32_t, int32_t, int32_t, int32_t, const void*, int32_t)
{
  return 0;
}

int32_t JCConnect::Reserved7(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
  return 0;
}

int32_t JCConnect::MakeKeyFrame(int32_t, int32_t, int32_t)
{
  return 0;
}

int32_t JCConnect::PTZControl(int32_t, int32_t, int32_t, const PtzParameters*, const void*, int32_t, int32_t)
{
  return 0;
}

int32_t JCConnect::StartTalk(int32_t, int32_t, TalkAudioCallback, void*)
{
  return 0;
}

int32_t JCConnect::StopTalk(int32_t, int32_t)
{
  return 0;
}

int32_t JCConnect::SendTalkData(int32_t, const char*, int32_t)
{
  return 0;
}

int32_t JCConnect::PlayBackByRecordFile(int32_t, int32_t, const RecordFileEntry*, PlaybackPositionCallback,
                                        PlaybackDataCallback, void*)
{
  // Neither callback is called, so a caller must go by the 0 and not wait for a position or data.
  return 0;
}

int32_t JCConnect::DownLoadByRecordFile(int32_t, int32_t, const RecordFileEntry*, const char*,
                                        PlaybackPositionCallback, void*)
{
  return 0;
}

int32_t JCConnect::PlayBackByTime(int32_t, int32_t, time_t, time_t, PlaybackPositionCallback, PlaybackDataCallback,
                                  void*, int32_t)
{
  return 0;
}

int32_t JCConnect::PlayBackPause(int32_t, int32_t, int32_t, uint8_t)
{
  return 0;
}

int32_t JCConnect::StopPlayBack(int32_t, int32_t, int32_t)
{
  return 0;
}

int32_t JCConnect::StopDownLoad(int32_t, int32_t, int32_t)
{
  return 0;
}

int32_t JCConnect::PlayBackSeek(int32_t, int32_t, int32_t, int32_t, int32_t)
{
  return 0;
}

int32_t JCConnect::SyncTime(int32_t)
{
  return 0;
}

int32_t JCConnect::ModifyIPWithoutLogin(const IpChangeRecord*)
{
  return 0;
}

int32_t JCConnect::AlarmSubscribe(int32_t, uint8_t)
{
  return 0;
}

int32_t JCConnect::QueryDeviceLog(int32_t, const void*, void*, int32_t, int32_t)
{
  return 0;
}

int32_t JCConnect::Reboot(int32_t)
{
  return 0;
}
