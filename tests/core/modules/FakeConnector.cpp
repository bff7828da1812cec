/*
 * Plays a device connection in memory: a login turns an address into a handle, the handle admits
 * streams, and the test scripts the results and fires the callbacks. The library's threads and the
 * test's meet in state behind one mutex, which is not held while a callback runs or a play
 * callback is added or removed. The one instance lives as long as the process, so state carries
 * over between tests until Reset clears it.
 */
#include "FakeConnector.h"

#include <cstring>
#include <thread>

#include "connectors/ConnectorFactory.h"

CFakeConnector& CFakeConnector::Instance()
{
  static CFakeConnector* connector = new CFakeConnector;
  return *connector;
}

void CFakeConnector::ScriptLogin(const QByteArray& address, int32_t result)
{
  QMutexLocker lock(&m_mutex);
  m_scripts.insert(address, result);
}

void CFakeConnector::HoldLogins(bool on)
{
  QMutexLocker lock(&m_mutex);
  m_holdLogins = on;
  if (!on)
    m_loginsReleased.wakeAll();
}

// The handle counter and the installed callbacks survive, so a handle from before the reset is not
// given out again.
void CFakeConnector::Reset()
{
  QMutexLocker lock(&m_mutex);
  m_holdLogins = false;
  m_loginsReleased.wakeAll();
  m_scripts.clear();
  m_attempts.clear();
  m_logins.clear();
  m_streams.clear();
  m_connectCalls = 0;
  m_changes.clear();
}

int CFakeConnector::OpenLogins()
{
  QMutexLocker lock(&m_mutex);
  return static_cast<int>(m_logins.size());
}

int CFakeConnector::LoginAttempts(const QByteArray& address)
{
  QMutexLocker lock(&m_mutex);
  return m_attempts.value(address, 0);
}

int CFakeConnector::OpenStreams()
{
  QMutexLocker lock(&m_mutex);
  return static_cast<int>(m_streams.size());
}

int CFakeConnector::ConnectCalls()
{
  QMutexLocker lock(&m_mutex);
  return m_connectCalls;
}

int32_t CFakeConnector::LoginOf(const QByteArray& address)
{
  QMutexLocker lock(&m_mutex);
  // A search by value; 0 can mean "no open login" because handles start at 1.
  return m_logins.key(address, 0);
}

int32_t CFakeConnector::Login(Tarsk_DeviceInfo record, Tarsk_DeviceInfo* device)
{
  const QByteArray address(record.Address, static_cast<int>(qstrnlen(record.Address, sizeof record.Address)));
  QMutexLocker lock(&m_mutex);
  ++m_attempts[address];
  // Waiting gives up the mutex, so the test can still script results or release the logins. The
  // script is read only after the wait, and the loop covers spurious wake-ups.
  while (m_holdLogins)
    m_loginsReleased.wait(&m_mutex);
  // An address without a script logs in with 1 channel. A script of 4 gives a new handle and
  // AnalogChan 4, while -3 opens nothing and comes back as both status and return value.
  const int32_t result = m_scripts.value(address, 1);
  if (result <= 0) {
    device->status = result;
    return result;
  }
  const int32_t handle = ++m_nextHandle;
  m_logins.insert(handle, address);
  device->status = 1;
  device->AnalogChan = result;
  return handle;
}

int32_t CFakeConnector::Logout(int32_t login)
{
  QMutexLocker lock(&m_mutex);
  return m_logins.remove(login) > 0 ? 1 : 0;
}

int32_t CFakeConnector::ConnectChanel(int32_t login, int32_t, int32_t, uintptr_t, StreamDataCallback callback,
                                      void* user)
{
  QMutexLocker lock(&m_mutex);
  ++m_connectCalls;
  if (!m_logins.contains(login))
    return 0;
  // Logins and streams draw on the same counter, so no number is ever both.
  const int32_t handle = ++m_nextHandle;
  m_streams.insert(handle);
  lock.unlock();
  AddPlayCallback(handle, callback, user);
  return handle;
}

int32_t CFakeConnector::StopRealPlay(int32_t playHandle, int32_t, int32_t)
{
  RemovePlayCallback(playHandle);
  QMutexLocker lock(&m_mutex);
  return m_streams.remove(playHandle) ? 1 : 0;
}

int32_t CFakeConnector::ModifyIPWithoutLogin(const IpChangeRecord* change)
{
  QMutexLocker lock(&m_mutex);
  m_changes.append(*change);
  return 1;
}

QList<IpChangeRecord> CFakeConnector::AddressChanges()
{
  QMutexLocker lock(&m_mutex);
  return m_changes;
}

void CFakeConnector::SetCallback(int32_t kind, ConnectorCallback callback, void* user)
{
  QMutexLocker lock(&m_mutex);
  if (kind == ConnectorCallbackDisconnect) {
    m_disconnect = reinterpret_cast<DisconnectCallback>(callback);
    m_disconnectUser = user;
  } else if (kind == ConnectorCallbackAlarm) {
    m_alarm = reinterpret_cast<AlarmCallback>(callback);
    m_alarmUser = user;
  }
}

void CFakeConnector::DropConnection(int32_t login)
{
  DisconnectCallback callback;
  void* user;
  {
    // Copied under the lock but called without it: the callback runs on another thread, and
    // joining that thread with the mutex held would deadlock if it called into the connector.
    QMutexLocker lock(&m_mutex);
    callback = m_disconnect;
    user = m_disconnectUser;
    m_logins.remove(login);
  }
  if (callback)
    std::thread([=] { callback(0, login, user); }).join();
}

void CFakeConnector::ForgetLogin(int32_t login)
{
  QMutexLocker lock(&m_mutex);
  m_logins.remove(login);
}

void CFakeConnector::RaiseAlarm(int32_t login, int32_t kind, int32_t channel, int32_t third)
{
  AlarmCallback callback;
  void* user;
  {
    QMutexLocker lock(&m_mutex);
    callback = m_alarm;
    user = m_alarmUser;
  }
  int32_t record[16] = {};
  record[0] = channel;
  record[2] = third;
  // 2026-12-17 10:20:30 as year, month, day, weekday, hour, minute, second.
  const int32_t when[] = {2026, 12, 17, 4, 10, 20, 30};
  std::memcpy(record + 3, when, sizeof when);
  if (callback)
    std::thread([=] { callback(login, kind, record, sizeof record, user); }).join();
}

// This executable's factory: the fake for the maker's devices, nothing else.
ISocketInterFace* GetConnector(int32_t, int32_t vendor)
{
  return vendor == 0 ? &CFakeConnector::Instance() : nullptr;
}

void ReleaseConnector(int32_t)
{
}
