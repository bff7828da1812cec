/*
 * Records the events the client library raises through its callback so that tests can wait on
 * them, and starts and ends the library around each test. The callback is static and reaches the
 * running test's log through s_log, which is set in SetUp and cleared in TearDown. The waits
 * rescan the whole list under the mutex, so an event that came before the wait also counts; a test
 * that wants only later ones calls Clear first.
 */
#include "ModuleTestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <cstring>

#include "frame/ClientContext.h"
#include "frame/ClientLibrary.h"
#include "media/DecodeChannelManager.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "util/Reachability.h"
#include "util/WriteLogThread.h"

CEventLog* ModuleTest::s_log = nullptr;

void CEventLog::Add(const SeenEvent& e)
{
  QMutexLocker lock(&m_mutex);
  m_events.push_back(e);
  m_added.wakeAll();
}

std::vector<SeenEvent> CEventLog::Snapshot()
{
  QMutexLocker lock(&m_mutex);
  return m_events;
}

bool CEventLog::WaitFor(const std::function<bool(const SeenEvent&)>& match, int ms)
{
  QDeadlineTimer deadline(ms);
  QMutexLocker lock(&m_mutex);
  // The scan and the wait share the mutex that Add takes, so no event can slip in between them
  // unseen. match runs with that mutex held and must not call back into the log.
  for (;;) {
    for (const SeenEvent& e : m_events)
      if (match(e))
        return true;
    // One deadline covers all wake-ups, so unrelated events don't prolong the wait.
    if (!m_added.wait(&m_mutex, deadline))
      return false;
  }
}

bool CEventLog::WaitForCount(int32_t eventClass, int32_t code, int count, int ms)
{
  QDeadlineTimer deadline(ms);
  QMutexLocker lock(&m_mutex);
  for (;;) {
    int seen = 0;
    for (const SeenEvent& e : m_events)
      if (e.eventClass == eventClass && e.code == code)
        ++seen;
    if (seen >= count)
      return true;
    if (!m_added.wait(&m_mutex, deadline))
      return false;
  }
}

bool CEventLog::WaitForClassCount(int32_t eventClass, int count, int ms)
{
  QDeadlineTimer deadline(ms);
  QMutexLocker lock(&m_mutex);
  for (;;) {
    int seen = 0;
    for (const SeenEvent& e : m_events)
      if (e.eventClass == eventClass)
        ++seen;
    if (seen >= count)
      return true;
    if (!m_added.wait(&m_mutex, deadline))
      return false;
  }
}

bool WaitUntil(const std::function<bool()>& condition, int ms)
{
  QDeadlineTimer deadline(ms);
  for (;;) {
    // Tested before the deadline, so even ms = 0 gives the condition one try.
    if (condition())
      return true;
    if (deadline.hasExpired())
      return false;
    QThread::msleep(10);
  }
}

int CEventLog::Count(int32_t eventClass, int32_t code)
{
  QMutexLocker lock(&m_mutex);
  int seen = 0;
  for (const SeenEvent& e : m_events)
    if (e.eventClass == eventClass && e.code == code)
      ++seen;
  return seen;
}

void CEventLog::Clear()
{
  QMutexLocker lock(&m_mutex);
  m_events.clear();
}

void ModuleTest::SetUp()
{
  ASSERT_TRUE(m_home.isValid());
  qputenv("AMBREL_HOME", m_home.path().toLocal8Bit());
  s_log = &m_log;
}

void ModuleTest::TearDown()
{
  // Ends the library while s_log is still set, so events raised during the shutdown are still
  // recorded.
  Tarsk_Client_UnInit();
  if (!CClientLibrary::AppThread())
    CClientContext::Release();
  CWriteLogThread::Release();
  s_log = nullptr;
  qunsetenv("AMBREL_HOME");
}

void ModuleTest::InitLibrary()
{
  ASSERT_EQ(Tarsk_Client_Init(0, &ModuleTest::RecordEvent, 1), 0);
}

void ModuleTest::SignInAdmin()
{
  const QString folder = Home() + QStringLiteral("/data/users/admin");
  QDir().mkpath(folder);
  Tarsk_UserInfo admin{};
  // The struct starts zeroed and the last byte is left alone, so the name stays terminated.
  std::strncpy(admin.Name, "admin", sizeof(admin.Name) - 1);
  CDataHub::GetInstance()->SetLoginUser(admin, folder);
  ASSERT_TRUE(CDataHub::GetInstance()->LoadGroups());
  ASSERT_TRUE(CDataHub::GetInstance()->LoadDevices());
}

void ModuleTest::ReleaseLibrary()
{
  Tarsk_Client_UnInit();
  CDataHub::Release();
  CDeviceInfoManager::Release();
  CDecodeChannelManager::Release();
  InstallReachability(nullptr);
}

int32_t TARSK_CALL ModuleTest::RecordEvent(int32_t cls, int32_t code, intptr_t v1, intptr_t v2, intptr_t v3,
                                           intptr_t v4, intptr_t v5, intptr_t v6, intptr_t)
{
  SeenEvent e{cls, code, {v1, v2, v3, v4, v5, v6}, {}};
  // v4 is value 6 when class and code count as 1 and 2, and sits in e.v[3]. A null leaves text
  // empty.
  if (cls == 3 && code == 2 && v4)
    e.text = reinterpret_cast<const char*>(v4);
  if (s_log)
    s_log->Add(e);
  return 0;
}
