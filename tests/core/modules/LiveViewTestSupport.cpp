/*
 * Prepares a signed-in library for live-view tests, with a reachability check that answers from a
 * list of hosts the test controls. Devices go in through the client call or straight into the
 * store, and the wait helpers follow their logins by hub state or logged event.
 */
#include "LiveViewTestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <cstring>

#include "media/DecodeChannelManager.h"
#include "modules/AlarmHandle.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"

bool CListedReachability::PingHost(const char* host, int, uint16_t)
{
  QMutexLocker lock(&m_mutex);
  // A null host is unreachable; others must match a listed entry byte for byte.
  return host && m_reachable.contains(QByteArray(host));
}

void CListedReachability::SetReachable(const QByteArray& host, bool on)
{
  QMutexLocker lock(&m_mutex);
  if (on)
    m_reachable.insert(host);
  else
    m_reachable.remove(host);
}

void LiveViewTest::SetUp()
{
  ModuleTest::SetUp();
  CFakeConnector::Instance().Reset();
  InstallReachability(&m_reachability);
  ASSERT_NO_FATAL_FAILURE(SignInAdmin());
  InitLibrary();
}

void LiveViewTest::TearDown()
{
  ReleaseLibrary();
  ModuleTest::TearDown();
}

int32_t LiveViewTest::AddDevice(const char* address)
{
  // Listed before the add, so a login starting at once finds the host reachable.
  m_reachability.SetReachable(address, true);
  return Tarsk_Client_AddDeviceByIP(address, 34567, "admin", "pw", 0, address, 0);
}

int32_t LiveViewTest::AddDeviceQuietly(const char* address)
{
  Tarsk_DeviceInfo record{};
  // The zeroed record keeps its last byte, so an overlong address is cut but still terminated.
  std::strncpy(record.Name, address, sizeof(record.Name) - 1);
  std::strncpy(record.Address, address, sizeof(record.Address) - 1);
  std::strncpy(record.UserName, "admin", sizeof(record.UserName) - 1);
  record.Port = 34567;
  record.DeviceType = 2;
  record.RefCount = 1;
  if (CDeviceInfoManager::GetInstance()->AddDevice(record) != 1)
    return -1;
  return record.ID;
}

void LiveViewTest::RegisterWindows(int count)
{
  for (int n = 0; n < count; ++n)
    Tarsk_Client_CreatePlayWindow(n, 0, 0);
}

bool LiveViewTest::WaitLoggedIn(int32_t device, int ms)
{
  QDeadlineTimer deadline(ms);
  // The deadline is tested first: with ms 0 even a logged-in device gives false.
  while (!deadline.hasExpired()) {
    if (CDataHub::GetInstance()->GetDeviceLoginState(device) == 2)
      return true;
    QThread::msleep(10);
  }
  return false;
}

bool LiveViewTest::WaitLoginResult(int32_t device, intptr_t result, int ms)
{
  return m_log.WaitFor(
      [=](const SeenEvent& e) { return e.eventClass == 1 && e.code == 3 && e.v[0] == device && e.v[2] == result; },
      ms);
}
