/*
 * Logs devices in and out and passes their status changes and alarms on to the application.
 * Devices wait in a login queue and a retry queue, filled by the scan, by lost connections and by
 * failed attempts; one worker takes them out and calls LoginDevice, which requests also call
 * directly. A table of running attempts keeps two threads from logging the same device in at once,
 * and it can be held while the user changes. Connector callbacks arrive on SDK threads, so an
 * alarm is only copied into a queue there and a second worker posts it. Queues, attempts, alarms
 * and state blocks each have their own mutex.
 */
#include "modules/LoginDeviceMdl.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <ctime>

#include "TarskEvents.h"
#include "connectors/ConnectorFactory.h"
#include "frame/ClientContext.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "store/SearchedDeviceCache.h"
#include "modules/AutoAddressSettings.h"
#include "connectors/ConnectorRecords.h"
#include "util/Reachability.h"
#include "util/TextHelpers.h"
#include "modules/RequestFields.h"
#include "store/DataHubAccess.h"

namespace {

// Login and removal arrive as requests in OnRequest, logout as a notification in OnNotify.
enum : int32_t {
  kLoginNow = 202,
  kRemoveDevice = 203,
  kLogout = 204,
  kCloseDeviceAnswer = 154,
};

enum : int32_t {
  kNoteDeviceStatus = 1,
  kNoteDeviceAlarm = 2,
  kNoteDeviceChanged = 8,
};

// The vendors whose connectors report disconnects and alarms.
const int32_t kCallbackVendors[] = {0, 3, 1};

using TarskHubAccess::hub;

CDeviceInfoManager* devices()
{
  return CDeviceInfoManager::GetInstance();
}

// Keeps a held device record valid until the scope ends, on every path.
class CHeldDevice {
public:
  explicit CHeldDevice(int32_t id) : m_record(devices()->HoldDevice(id)) {}
  ~CHeldDevice() { devices()->ReleaseDevice(m_record); }
  Tarsk_DeviceInfo* get() const { return m_record; }
  CHeldDevice(const CHeldDevice&) = delete;
  CHeldDevice& operator=(const CHeldDevice&) = delete;

private:
  Tarsk_DeviceInfo* m_record;
};

QByteArray AddressOf(const Tarsk_DeviceInfo& record)
{
  return QByteArray(record.Address, static_cast<int>(qstrnlen(record.Address, sizeof record.Address)));
}

using TarskRequestFields::IntAt;

}  // namespace

// The routines are set here but the threads run only from Start. The callbacks are registered at
// once, so an alarm that comes in between waits in the queue for its consumer.
CLoginDeviceMdl::CLoginDeviceMdl(CProcessBase* owner) : CProcessBase(owner, false)
{
  setObjectName(QStringLiteral("CLoginDeviceMdl"));
  m_scan.SetRoutine(&CLoginDeviceMdl::ScanRoutine, this);
  m_loginWorker.SetRoutine(&CLoginDeviceMdl::LoginRoutine, this);
  m_alarmConsumer.SetRoutine(&CLoginDeviceMdl::AlarmRoutine, this);
  m_idleWorker.SetRoutine(&CLoginDeviceMdl::IdleRoutine, this);
  RegisterCallbacks(true);
}

CLoginDeviceMdl::~CLoginDeviceMdl()
{
  // Every connector that has our callbacks forgets them, so that no SDK
  // thread calls into a module that is gone.
  RegisterCallbacks(false);
  // Each stop is set before its wait, since a worker asleep on its condition would never end and
  // the wait would block. The login worker reads its flag only between devices, so an attempt
  // under way is finished first.
  StopLoginWorker();
  m_loginWorker.wait();
  StopAlarmConsumer();
  m_alarmConsumer.wait();
  m_idleStop.Set(true);
  m_idleWorker.wait();
  m_scanStop.Set(true);
  m_scan.wait();
}

void CLoginDeviceMdl::RegisterCallbacks(bool on)
{
  if (!on) {
    // Goes by the remembered list instead of asking the factory again, so exactly the connectors
    // that were given the callbacks lose them.
    for (ISocketInterFace* connector : m_registered) {
      connector->SetCallback(ConnectorCallbackDisconnect, nullptr, nullptr);
      connector->SetCallback(ConnectorCallbackAlarm, nullptr, nullptr);
    }
    m_registered.clear();
    return;
  }
  for (int32_t vendor : kCallbackVendors) {
    ISocketInterFace* connector = GetConnector(0, vendor);
    // The factory may return one connector for several vendors; it is registered and remembered
    // once.
    if (!connector || m_registered.contains(connector))
      continue;
    connector->SetCallback(ConnectorCallbackDisconnect,
                           reinterpret_cast<ConnectorCallback>(&CLoginDeviceMdl::OnDisconnect), this);
    connector->SetCallback(ConnectorCallbackAlarm, reinterpret_cast<ConnectorCallback>(&CLoginDeviceMdl::OnAlarm),
                           this);
    m_registered.append(connector);
  }
}

// The scan is not started here: the login worker sleeps until StartLoginWorker or another caller
// queues a device.
void CLoginDeviceMdl::Start(int priority)
{
  m_loginWorker.start(static_cast<QThread::Priority>(priority));
  m_alarmConsumer.start(static_cast<QThread::Priority>(priority));
  m_idleWorker.start(static_cast<QThread::Priority>(priority));
  CProcessBase::Start(priority);
}

// ---- Requests and notifications ---------------------------------------

int CLoginDeviceMdl::OnRequest(const ModuleMessage& message)
{
  const int32_t id = message.App.DeviceId;
  switch (message.App.Type) {
  case kLoginNow: {
    bool changed = false;
    // Runs the login on the calling thread, which is blocked until the attempt ends, or until the
    // attempt of another thread for the same device has ended.
    const int32_t result = LoginDevice(id, changed);
    Reply(message, result);
    if (result == 0 || result == 1)
      NotifyApp(kNoteDeviceStatus, id, 0);
    if (changed)
      NotifyApp(kNoteDeviceChanged, id, 0);
    return 0;
  }
  case kRemoveDevice: {
    // Held from the state check to the purge, so that the device cannot be queued or taken from a
    // queue in between. A device that is logged in or being logged in is refused with -1.
    QMutexLocker lock(&m_queueMutex);
    const int32_t state = hub()->GetDeviceLoginState(id);
    if (state == StateNone || state == StateLost) {
      RemoveFromQueuesLocked(id);
      hub()->PurgeDevice(id);
      return 0;
    }
    return -1;
  }
  default:
    return -1;
  }
}

int CLoginDeviceMdl::OnNotify(const ModuleMessage& message)
{
  if (message.App.Type != kLogout)
    return 0;
  int32_t result = message.App.Result;
  // A result other than 0 from the sender skips the logout and is handed to the hub as it is.
  // Param6 carries the login handle, where 0 means a wanted logout and another value a lost
  // connection.
  if (result == 0)
    result = LogoutDevice(message.App.DeviceId, static_cast<int32_t>(message.App.Param6));
  hub()->LogoutEnded(message.App.DeviceId, result);
  return 0;
}

int CLoginDeviceMdl::OnResponse(const ModuleMessage& response, const ModuleMessage& request)
{
  // The module never asks for 154; kept for the answer's shape.
  if (request.App.Type == kCloseDeviceAnswer) {
    LogoutDevice(response.App.DeviceId, 0);
    NotifyApp(kNoteDeviceStatus, 0, 0);
  }
  return 0;
}

void CLoginDeviceMdl::Reply(const ModuleMessage& request, int32_t result)
{
  ModuleMessage reply;
  // Zeroed first, so that fields nobody sets go out as 0 and not as leftovers from the stack.
  std::memset(&reply, 0, sizeof reply);
  MakeReply(request, reply, result);
  if (Owner())
    Owner()->Post(reply);
}

void CLoginDeviceMdl::NotifyApp(int32_t type, int32_t deviceId, intptr_t value)
{
  ModuleMessage note;
  std::memset(&note, 0, sizeof note);
  note.App.Type = type;
  note.App.Kind = MessageKind_Notification;
  note.App.DeviceId = deviceId;
  note.App.Param6 = value;
  note.Source = ModuleId_LoginDevice;
  note.Destination = ModuleId_App;
  if (Owner())
    Owner()->Post(note);
}

// ---- Queues ---------------------------------------------------------------

void CLoginDeviceMdl::RemoveFromQueuesLocked(int32_t deviceId)
{
  m_loginQueue.removeAll(deviceId);
  m_retryQueue.removeAll(deviceId);
}

// A waiting retry is moved up: with 4 and 7 in the login queue and 9 in the retry queue, queueing
// 9 gives 4, 7, 9 and an empty retry queue.
void CLoginDeviceMdl::QueueLogin(int32_t deviceId)
{
  QMutexLocker lock(&m_queueMutex);
  RemoveFromQueuesLocked(deviceId);
  m_loginQueue.append(deviceId);
  m_queueChanged.wakeAll();
}

// Closes no login; it only moves the device to the end of the retry queue.
void CLoginDeviceMdl::QueueLogout(int32_t deviceId)
{
  QueueRetry(deviceId);
}

void CLoginDeviceMdl::QueueRetry(int32_t deviceId)
{
  QMutexLocker lock(&m_queueMutex);
  RemoveFromQueuesLocked(deviceId);
  m_retryQueue.append(deviceId);
  m_queueChanged.wakeAll();
}

void CLoginDeviceMdl::Relogin(int32_t deviceId)
{
  // With handle 0 LogoutDevice does not queue the device again, so that is done here, after the
  // old login is closed.
  LogoutDevice(deviceId, 0);
  QueueLogin(deviceId);
}

QList<int32_t> CLoginDeviceMdl::LoginQueue()
{
  QMutexLocker lock(&m_queueMutex);
  return m_loginQueue;
}

QList<int32_t> CLoginDeviceMdl::RetryQueue()
{
  QMutexLocker lock(&m_queueMutex);
  return m_retryQueue;
}

// Retries are served only while no device waits in the login queue. False is possible even after
// WaitForDevice, because the lock is released between the two calls and another thread may have
// emptied the queues.
bool CLoginDeviceMdl::TakeNextDevice(int32_t& deviceId)
{
  QMutexLocker lock(&m_queueMutex);
  if (!m_loginQueue.isEmpty()) {
    deviceId = m_loginQueue.takeFirst();
    return true;
  }
  if (!m_retryQueue.isEmpty()) {
    deviceId = m_retryQueue.takeFirst();
    return true;
  }
  return false;
}

void CLoginDeviceMdl::StartLoginWorker()
{
  // A scan still walking the list finishes first; the new one starts over.
  QMutexLocker lock(&m_scanMutex);
  // The stop is cleared only after the old scan has ended, or that scan could miss it and walk on.
  // The mutex keeps two callers from starting the same thread together.
  m_scanStop.Set(true);
  m_scan.wait();
  m_scanStop.Set(false);
  m_scan.start(QThread::InheritPriority);
}

void CLoginDeviceMdl::StopScan()
{
  QMutexLocker lock(&m_scanMutex);
  m_scanStop.Set(true);
  m_scan.wait();
}

void CLoginDeviceMdl::SetAutoModifyIP(bool on)
{
  m_autoModifyIP = on;
}

// ---- Login and logout -----------------------------------------------------

CLoginDeviceMdl::AttemptStart CLoginDeviceMdl::BeginAttempt(int32_t deviceId)
{
  QMutexLocker lock(&m_attemptMutex);
  if (m_attemptsHeld)
    return AttemptStart::Held;
  if (m_attempts.contains(deviceId))
    return AttemptStart::Running;
  m_attempts.insert(deviceId, QThread::currentThread());
  return AttemptStart::Begun;
}

void CLoginDeviceMdl::EndAttempt(int32_t deviceId)
{
  QMutexLocker lock(&m_attemptMutex);
  m_attempts.remove(deviceId);
  // Wakes every waiter, since some wait for one device and HoldAttempts for all other threads.
  m_attemptEnded.wakeAll();
}

void CLoginDeviceMdl::WaitForAttempt(int32_t deviceId)
{
  QMutexLocker lock(&m_attemptMutex);
  // An attempt of the calling thread itself is not waited for, because it could never end while
  // its own thread sleeps here.
  while (m_attempts.contains(deviceId) && m_attempts.value(deviceId) != QThread::currentThread())
    m_attemptEnded.wait(&m_attemptMutex);
}

void CLoginDeviceMdl::HoldAttempts()
{
  QThread* const self = QThread::currentThread();
  QMutexLocker lock(&m_attemptMutex);
  // Set before the wait, so that no new attempt can begin and the number still running can only
  // fall.
  m_attemptsHeld = true;
  const auto othersRun = [&] {
    return std::any_of(m_attempts.cbegin(), m_attempts.cend(), [self](QThread* t) { return t != self; });
  };
  while (othersRun())
    m_attemptEnded.wait(&m_attemptMutex);
}

void CLoginDeviceMdl::ResumeLogins()
{
  QMutexLocker lock(&m_attemptMutex);
  m_attemptsHeld = false;
}

// Attempts are held first, so that no login can store a handle after LogoutAll has passed its
// device. The scan ends before the queues are cleared, as it would fill them again. Attempts stay
// held on return: until ResumeLogins is called, LoginDevice refuses to open a new login.
void CLoginDeviceMdl::EndUserLogins()
{
  HoldAttempts();
  StopScan();
  {
    QMutexLocker lock(&m_queueMutex);
    m_loginQueue.clear();
    m_retryQueue.clear();
  }
  {
    QMutexLocker lock(&m_alarmMutex);
    m_alarms.clear();
  }
  LogoutAll();
  QMutexLocker lock(&m_stateMutex);
  m_stateBlocks.clear();
}

// Gives 0 when the vendor has no connector, 1 when the device is already logged in, kLoggedInNow
// when this call opened the login, and otherwise an error code.
int32_t CLoginDeviceMdl::LoginDevice(int32_t deviceId, bool& countsChanged)
{
  countsChanged = false;
  CHeldDevice held(deviceId);
  Tarsk_DeviceInfo* record = held.get();
  if (!record || record->Removed)
    return TARSK_CLIENT_ERROR_DEVICE_NOTEXIST;
  ISocketInterFace* connector = GetConnector(record->DeviceType, record->Vendor);
  if (!connector)
    return 0;
  if (hub()->GetDeviceLoginState(deviceId) == StateIn)
    return 1;
  // A second attempt while one runs would open a second SDK login that
  // nothing ever closes. While another user logs in, the record is one of
  // the list that goes.
  switch (BeginAttempt(deviceId)) {
  case AttemptStart::Running:
    // The answer is that attempt's outcome, so that the request waiting for
    // the login (a preview, a capture, a tour) goes on or gives up once,
    // instead of asking again until the attempt happens to have ended.
    WaitForAttempt(deviceId);
    return hub()->GetDeviceLoginState(deviceId) == StateIn ? 1 : TARSK_CLIENT_ERROR_DEVICE_OFFLINE;
  case AttemptStart::Held:
    return TARSK_CLIENT_ERROR_DEVICE_NOTEXIST;
  case AttemptStart::Begun:
    break;
  }
  int32_t result = 1;
  // Asked again, because another thread's attempt may have succeeded and ended between the first
  // check and BeginAttempt.
  if (hub()->GetDeviceLoginState(deviceId) != StateIn)
    result = AttemptLogin(deviceId, record, connector, countsChanged);
  EndAttempt(deviceId);
  return result;
}

int32_t CLoginDeviceMdl::AttemptLogin(int32_t deviceId, Tarsk_DeviceInfo* record, ISocketInterFace* connector,
                                      bool& countsChanged)
{
  // The connector works on a copy, so a failed login changes nothing but the status in the shared
  // record.
  Tarsk_DeviceInfo copy;
  if (!devices()->CopyDevice(deviceId, copy))
    return TARSK_CLIENT_ERROR_DEVICE_NOTEXIST;
  const int32_t storedLoginType = copy.LoginType;
  // A stored type of -1 means automatic: type 0 if the address answers the ping, otherwise type 2.
  if (copy.LoginType == -1)
    copy.LoginType = pingHost(AddressOf(copy).constData(), kLoginPingMs, static_cast<uint16_t>(copy.Port)) ? 0 : 2;
  hub()->SetDeviceLoginState(deviceId, StateUnderWay);
  const int32_t handle = connector->Login(copy, &copy);
  int32_t result;
  if (handle <= 0) {
    record->status = copy.status;
    // A negative status goes before the handle. Status -7 gives -7; status 0 with handle -3 gives
    // -3; status 0 with handle 0 gives the invalid-parameter error.
    result = copy.status < 0 ? copy.status : (handle < 0 ? handle : TARSK_CLIENT_ERROR_INVALID_PARAM);
  } else {
    connector->AlarmSubscribe(handle, 1);
    // Compared before the copy goes into the record, since afterwards both sides would be equal.
    countsChanged = record->AnalogChan != copy.AnalogChan || record->DigitalChan != copy.DigitalChan ||
                    record->AlarmChan != copy.AlarmChan;
    // An automatic login type stays automatic: each attempt decides anew.
    copy.LoginType = storedLoginType;
    copy.LoginHandle = handle;
    // The holders' count and the removed flag belong to the store.
    std::memcpy(record, &copy, offsetof(Tarsk_DeviceInfo, RefCount));
    // A load of the lists (the start-up's) during the attempt put a record
    // made afresh in the held one's place; the login belongs in that one.
    if (record->Removed) {
      CHeldDevice current(deviceId);
      Tarsk_DeviceInfo* now = current.get();
      if (now && now != record && !now->Removed)
        std::memcpy(now, &copy, offsetof(Tarsk_DeviceInfo, RefCount));
    }
    if (countsChanged)
      hub()->SaveDevice(deviceId);
    // Set only once the handle is in the record, so that whoever sees the device as logged in also
    // finds its handle there.
    hub()->SetDeviceLoginState(deviceId, StateIn);
    StoreStateBlock(deviceId);
    result = kLoggedInNow;
  }
  // Reached after a success and after a failure alike; the status tells the application which it
  // was.
  CClientContext::GetInstance()->CallCallback(TARSK_EVENT_CLASS_DEVICE, TARSK_EVENT_DEVICE_LOGIN_RESULT, deviceId, 0,
                                              record->status, 0, 0, 0);
  return result;
}

// Handle 0 is a wanted logout: the record's own handle is closed and the device stays out. Another
// value reports a lost connection: that handle is closed, the channel states are reset and the
// device is queued for a new login.
int32_t CLoginDeviceMdl::LogoutDevice(int32_t deviceId, int32_t loginHandle)
{
  CHeldDevice held(deviceId);
  Tarsk_DeviceInfo* record = held.get();
  if (!record)
    return -1;
  ISocketInterFace* connector = GetConnector(record->DeviceType, record->Vendor);
  if (!connector)
    return -1;
  if (hub()->GetDeviceLoginState(deviceId) == StateNone)
    return 0;
  // The handle is given up even when the SDK refuses it (a connection that
  // is already gone): keeping it would leave the device marked as logged in.
  const int32_t closing = loginHandle == 0 ? record->LoginHandle : loginHandle;
  const bool accepted = closing > 0 && connector->Logout(closing) != 0;
  record->LoginHandle = 0;
  if (loginHandle == 0) {
    hub()->SetDeviceLoginState(deviceId, StateNone);
    NotifyApp(kNoteDeviceStatus, deviceId, 0);
  } else {
    hub()->SetDeviceLoginState(deviceId, StateLost);
    hub()->SetDeviceChannelStates(deviceId, 0, 0);
    QueueLogin(deviceId);
  }
  StoreStateBlock(deviceId);
  // Having no handle to close counts as success. If the record holds 12 and the connector refuses
  // to close it, the answer is -1, although the record is already cleared.
  return accepted || closing <= 0 ? 1 : -1;
}

void CLoginDeviceMdl::StoreStateBlock(int32_t deviceId)
{
  QByteArray block(kStateBlockSize, '\0');
  // The block is all zeros but for the device's ID in its last four bytes, in the machine's byte
  // order.
  std::memcpy(block.data() + kStateBlockSize - 4, &deviceId, 4);
  QMutexLocker lock(&m_stateMutex);
  m_stateBlocks.insert(deviceId, block);
}

int CLoginDeviceMdl::LogoutAll()
{
  int closed = 0;
  for (int32_t id : devices()->DeviceIds())
    closed += CloseLoginQuietly(id) ? 1 : 0;
  return closed;
}

// Unlike LogoutDevice it sends no notification and queues nothing, so no new login follows from
// it.
bool CLoginDeviceMdl::CloseLoginQuietly(int32_t deviceId)
{
  CHeldDevice held(deviceId);
  Tarsk_DeviceInfo* record = held.get();
  if (!record)
    return false;
  // Read before the record is cleared below, because Logout still needs it.
  const int32_t handle = record->LoginHandle;
  ISocketInterFace* connector = handle > 0 ? GetConnector(record->DeviceType, record->Vendor) : nullptr;
  // A record keeps no handle past the shutdown or the user: the next start
  // of the library or the user's next login logs the device in anew.
  record->LoginHandle = 0;
  hub()->SetDeviceLoginState(deviceId, StateNone);
  if (!connector)
    return false;
  connector->Logout(handle);
  return true;
}

// ---- Workers --------------------------------------------------------------
// Each worker waits for its work or its stop, never looking on a timer:
// a device queued, an alarm queued and every stop wake the worker at once.

void CLoginDeviceMdl::StopLoginWorker()
{
  QMutexLocker lock(&m_queueMutex);
  // Changed under the mutex that the worker waits with, so the wake cannot fall between the
  // worker's test of the flag and its sleep.
  m_loginStop = true;
  m_queueChanged.wakeAll();
}

void CLoginDeviceMdl::StopAlarmConsumer()
{
  QMutexLocker lock(&m_alarmMutex);
  m_alarmStop = true;
  m_alarmQueued.wakeAll();
}

bool CLoginDeviceMdl::WaitForDevice()
{
  QMutexLocker lock(&m_queueMutex);
  // Tested again after each wake, as a wake can come without cause. A stop wins even if devices
  // are still queued.
  while (!m_loginStop.load() && m_loginQueue.isEmpty() && m_retryQueue.isEmpty())
    m_queueChanged.wait(&m_queueMutex);
  return !m_loginStop.load();
}

// The attempts keep their pace: a device queued meanwhile waits for the end
// of the pause like before.
void CLoginDeviceMdl::PauseLoginWorker()
{
  // One fixed deadline for the whole pause: a wake by a newly queued device goes back to waiting
  // for the rest, and only a stop ends it early.
  QDeadlineTimer deadline(kWorkerSleepMs);
  QMutexLocker lock(&m_queueMutex);
  while (!m_loginStop.load() && !deadline.hasExpired())
    m_queueChanged.wait(&m_queueMutex, deadline);
}

void CLoginDeviceMdl::LoginRoutine(void* module)
{
  static_cast<CLoginDeviceMdl*>(module)->RunLoginWorker();
}

void CLoginDeviceMdl::RunLoginWorker()
{
  while (WaitForDevice()) {
    int32_t id = 0;
    if (!TakeNextDevice(id))
      continue;
    Tarsk_DeviceInfo record;
    if (!devices()->CopyDevice(id, record))
      continue;
    // Only vendor 0 has its address checked. On false the device goes back to the retry queue
    // without a login attempt.
    if ((m_autoModifyIP.load() || hub()->AutoModifyIP()) && record.Vendor == 0 && !ChangeAddressIfNeeded(record)) {
      QueueRetry(id);
      continue;
    }
    bool changed = false;
    HandleWorkerResult(id, LoginDevice(id, changed));
    if (changed)
      NotifyApp(kNoteDeviceChanged, id, 0);
    PauseLoginWorker();
  }
}

// True means go on with the login, whether or not the address was changed; false means the device
// cannot be logged in yet and should be retried.
bool CLoginDeviceMdl::ChangeAddressIfNeeded(const Tarsk_DeviceInfo& record)
{
  CSearchedDeviceCache* cache = CSearchedDeviceCache::GetInstance();
  const QByteArray address = AddressOf(record);
  // The same "serial_MAC" form that the LAN search builds for the maker's devices, so that its
  // cache entries are found. Both values go into one arg call, so a "%2" inside the first is not
  // replaced.
  const QByteArray key = QStringLiteral("%1_%2")
                             .arg(fixedText(record.CloudID), fixedText(record.MAC))
                             .toLocal8Bit();
  Tarsk_LanDeviceInfo searched;
  std::memset(&searched, 0, sizeof searched);
  const bool found = cache->FindSearchedDevice(key, &searched) == 1;
  Tarsk_LanDeviceInfo probe;
  std::memset(&probe, 0, sizeof probe);
  setFixedText(probe.IP, QString::fromLocal8Bit(address));
  const int32_t claims = address.isEmpty() ? 0 : cache->MatchSearchedDevice(probe);
  if (address.isEmpty())
    return true;
  // The address stays if at most one searched device claims it and the device either was not found
  // by the search or answers the ping.
  if (claims <= 1 && (!found || pingHost(address.constData(), kLoginPingMs, static_cast<uint16_t>(record.Port))))
    return true;
  if (!found || qstrnlen(searched.MAC, sizeof searched.MAC) == 0)
    return false;
  LocalInterfaceAddress local;
  if (!firstUpInterfaceAddress(local))
    return true;
  QString freeAddress;
  if (!FindFreeAddress(local, freeAddress))
    return true;
  ISocketInterFace* connector = GetConnector(record.DeviceType, record.Vendor);
  if (!connector)
    return true;
  IpChangeRecord change;
  std::memset(&change, 0, sizeof change);
  // Starts from the device's own search answer, so its MAC and serial go along; only address, mask
  // and gateway are replaced.
  change.Device = searched;
  setFixedText(change.Device.IP, freeAddress);
  setFixedText(change.Device.Mask, local.mask);
  const QStringList parts = local.address.split(QLatin1Char('.'));
  setFixedText(change.Device.Gateway, QStringLiteral("%1.%2.%3.1").arg(parts.value(0), parts.value(1), parts.value(2)));
  const AutoAddressLogin login = CAutoAddressSettings::Read();
  setFixedText(change.UserName, login.user);
  setFixedText(change.Password, login.password);
  change.Flag = 1;
  if (connector->ModifyIPWithoutLogin(&change) == 1)
    cache->UpdateSearchedDevice(key, change.Device);
  return true;
}

// Tries the hosts of the computer's network in rising order and keeps its first three parts. On
// false the address is left as it was.
bool CLoginDeviceMdl::FindFreeAddress(const LocalInterfaceAddress& local, QString& address)
{
  const QStringList parts = local.address.split(QLatin1Char('.'));
  if (parts.size() != 4)
    return false;
  const int own = parts[3].toInt();
  CSearchedDeviceCache* cache = CSearchedDeviceCache::GetInstance();
  for (int host = kFirstFreeHost; host <= kLastFreeHost; ++host) {
    if (host == own)
      continue;
    const QString candidate = QStringLiteral("%1.%2.%3.%4").arg(parts[0], parts[1], parts[2]).arg(host);
    if (pingHost(candidate.toLatin1().constData(), kLoginPingMs))
      continue;
    Tarsk_LanDeviceInfo probe;
    std::memset(&probe, 0, sizeof probe);
    setFixedText(probe.IP, candidate);
    // A device may be there without answering the ping, so an address known from a search is
    // passed over too.
    if (cache->MatchSearchedDevice(probe) > 0)
      continue;
    address = candidate;
    return true;
  }
  return false;
}

void CLoginDeviceMdl::HandleWorkerResult(int32_t deviceId, int32_t result)
{
  // The device may have been queued again during the attempt; that entry is now pointless and is
  // removed.
  if (result > 0 || result == TARSK_CLIENT_ERROR_DEVICE_NOTEXIST) {
    {
      QMutexLocker lock(&m_queueMutex);
      RemoveFromQueuesLocked(deviceId);
    }
    if (result == kLoggedInNow)
      NotifyApp(kNoteDeviceStatus, deviceId, 0);
    return;
  }
  // A wrong password or user would fail again, so the device is not queued; the worker has already
  // taken it out and it stays out until someone queues it.
  if (result == TARSK_CLIENT_ERROR_PASSWORD || result == TARSK_CLIENT_ERROR_USER_NOTEXIST)
    return;
  QueueRetry(deviceId);
}

void CLoginDeviceMdl::IdleRoutine(void* module)
{
  // It has no work of its own: it waits for its stop.
  static_cast<CLoginDeviceMdl*>(module)->m_idleStop.WaitUntilSet();
}

void CLoginDeviceMdl::ScanRoutine(void* module)
{
  static_cast<CLoginDeviceMdl*>(module)->RunScan();
}

void CLoginDeviceMdl::RunScan()
{
  for (int32_t id : devices()->DeviceIds()) {
    if (m_scanStop.IsSet())
      return;
    Tarsk_DeviceInfo record;
    if (!devices()->CopyDevice(id, record))
      continue;
    const QByteArray address = AddressOf(record);
    if (!address.isEmpty()) {
      // Reachable devices go first and the others wait as retries, so a dead address does not
      // delay the rest. A device with only a CloudID has no address to ping and is queued at once;
      // one with neither is left out.
      if (pingHost(address.constData(), kScanPingMs, static_cast<uint16_t>(record.Port)))
        QueueLogin(id);
      else
        QueueRetry(id);
    } else if (qstrnlen(record.CloudID, sizeof record.CloudID) > 0) {
      QueueLogin(id);
    }
    m_scanStop.SleepFor(kScanStepMs);
  }
}

void CLoginDeviceMdl::AlarmRoutine(void* module)
{
  static_cast<CLoginDeviceMdl*>(module)->RunAlarmConsumer();
}

void CLoginDeviceMdl::RunAlarmConsumer()
{
  for (;;) {
    AlarmEntry entry;
    {
      QMutexLocker lock(&m_alarmMutex);
      while (!m_alarmStop.load() && m_alarms.isEmpty())
        m_alarmQueued.wait(&m_alarmMutex);
      // Checked before an alarm is taken, so alarms still queued at the stop are not sent. The
      // lock ends with this block, so SDK threads can add alarms while one is being posted.
      if (m_alarmStop.load())
        return;
      entry = m_alarms.dequeue();
    }
    NotifyAlarm(entry);
  }
}

time_t CLoginDeviceMdl::AlarmTime(const AlarmEntry& entry)
{
  struct tm when;
  std::memset(&when, 0, sizeof when);
  // The record holds the full year and months from 1, while tm counts years from 1900 and months
  // from 0: 2024 and 3 become 124 and 2.
  when.tm_year = IntAt(entry.Record, 12) - 1900;
  when.tm_mon = IntAt(entry.Record, 16) - 1;
  when.tm_mday = IntAt(entry.Record, 20);
  when.tm_hour = IntAt(entry.Record, 28);
  when.tm_min = IntAt(entry.Record, 32);
  when.tm_sec = IntAt(entry.Record, 36);
  // Lets mktime work out whether summer time applies on that date.
  when.tm_isdst = -1;
  return std::mktime(&when);
}

void CLoginDeviceMdl::NotifyAlarm(const AlarmEntry& entry)
{
  ModuleMessage note;
  std::memset(&note, 0, sizeof note);
  note.App.Type = kNoteDeviceAlarm;
  note.App.Kind = MessageKind_Notification;
  note.App.DeviceId = entry.DeviceId;
  note.App.Param0 = IntAt(entry.Record, 0);
  note.App.Param1 = entry.AlarmKind;
  note.App.Param2 = IntAt(entry.Record, 8);
  note.App.Param6 = static_cast<intptr_t>(AlarmTime(entry));
  note.Source = ModuleId_LoginDevice;
  note.Destination = ModuleId_App;
  if (Owner())
    Owner()->Post(note);
}

// ---- Connector callbacks (SDK threads) -----------------------------------

void CLoginDeviceMdl::OnDisconnect(int32_t, int32_t loginHandle, void* module)
{
  if (module)
    static_cast<CLoginDeviceMdl*>(module)->OnDeviceLost(loginHandle);
}

// Only marks the device as lost and tells the application the handle. The connection is not closed
// on the SDK's thread; LogoutDevice does that when called with this handle.
void CLoginDeviceMdl::OnDeviceLost(int32_t loginHandle)
{
  if (loginHandle <= 0)
    return;
  const Tarsk_DeviceInfo* record = hub()->GetDeviceByLoginHandle(loginHandle);
  if (!record)
    return;
  const int32_t id = record->ID;
  hub()->SetDeviceLoginState(id, StateLost);
  NotifyApp(kNoteDeviceStatus, id, loginHandle);
}

void CLoginDeviceMdl::OnAlarm(int32_t loginHandle, int32_t alarmKind, const void* record, int32_t length,
                              void* module)
{
  if (!module)
    return;
  auto* self = static_cast<CLoginDeviceMdl*>(module);
  AlarmEntry entry;
  std::memset(&entry, 0, sizeof entry);
  entry.LoginHandle = loginHandle;
  entry.AlarmKind = alarmKind;
  // A longer record is cut to the entry's size; a null record or a length of 0 or less keeps
  // nothing. Bytes not copied stay 0 from the memset above.
  const int32_t kept = record && length > 0 ? qMin(length, kAlarmRecordBytes) : 0;
  if (kept > 0)
    std::memcpy(entry.Record, record, static_cast<size_t>(kept));
  entry.RecordLength = kept;
  const Tarsk_DeviceInfo* device = loginHandle > 0 ? hub()->GetDeviceByLoginHandle(loginHandle) : nullptr;
  // An alarm without a known login cannot be assigned to a device and is dropped.
  if (!device)
    return;
  entry.DeviceId = device->ID;
  QMutexLocker lock(&self->m_alarmMutex);
  self->m_alarms.enqueue(entry);
  self->m_alarmQueued.wakeOne();
}
