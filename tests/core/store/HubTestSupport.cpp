/*
 * Gives a test a temporary AMBREL_HOME and puts back the old value, or its absence, afterwards.
 * Events reach the fixture through the user pointer and are appended under a mutex, so a test can
 * read them while other threads raise more. The repeating thread is independent of this and ends
 * through an atomic flag.
 */
#include "HubTestSupport.h"

#include <QMutexLocker>

#include "frame/ClientContext.h"
#include "util/WriteLogThread.h"

void HubHomeTest::SetUp()
{
  ASSERT_TRUE(m_home.isValid());
  m_hadHome = qEnvironmentVariableIsSet("AMBREL_HOME");
  m_savedHome = qgetenv("AMBREL_HOME");
  qputenv("AMBREL_HOME", m_home.path().toLocal8Bit());
  CClientContext::GetInstance()->SetCallback(&HubHomeTest::RecordEvent, reinterpret_cast<intptr_t>(this));
}

void HubHomeTest::TearDown()
{
  CClientContext::GetInstance()->SetCallback(nullptr, 0);
  CWriteLogThread::Release();
  if (m_hadHome)
    qputenv("AMBREL_HOME", m_savedHome);
  else
    qunsetenv("AMBREL_HOME");
}

QList<SeenEvent> HubHomeTest::Events()
{
  QMutexLocker lock(&m_eventsMutex);
  return m_events;
}

int TARSK_CALL HubHomeTest::RecordEvent(int32_t eventClass, int32_t code, intptr_t v1, intptr_t v2, intptr_t v3,
                              intptr_t v4, intptr_t v5, intptr_t v6, intptr_t user)
{
  auto* test = reinterpret_cast<HubHomeTest*>(user);
  SeenEvent seen{eventClass, code, {v1, v2, v3, v4, v5, v6}, {}};
  if (eventClass == 7 && v4)
    seen.text = QByteArray(reinterpret_cast<const char*>(v4));
  QMutexLocker lock(&test->m_eventsMutex);
  test->m_events.append(seen);
  return 0;
}

// m_stop is declared before m_thread, so it is set up before the thread first reads it.
CRepeatOnThread::CRepeatOnThread(std::function<void()> work)
    : m_thread([this, work = std::move(work)] {
        while (!m_stop.load())
          work();
      })
{
}

CRepeatOnThread::~CRepeatOnThread()
{
  Stop();
}

void CRepeatOnThread::Stop()
{
  m_stop = true;
  // A second Stop, such as the destructor's, finds nothing left to join.
  if (m_thread.joinable())
    m_thread.join();
}
