/*
 * Runs the loading of a logged-in user's data on one thread, as often as logins ask for it.
 * Restart either starts the thread or leaves a mark that the running loop picks up, so two runs
 * never overlap. The three flags under m_stateMutex carry this between threads, and waiters sleep
 * on one condition for the load and another for the whole run.
 */
#include "store/DataHubStartup.h"

#include <QDeadlineTimer>

#include "TarskEvents.h"
#include "frame/ClientContext.h"
#include "store/AlarmManager.h"
#include "store/CorePaths.h"
#include "store/DataHub.h"
#include "store/RecordPlanStore.h"
#include "store/StorageManager.h"

CDataHubStartup::CDataHubStartup()
{
  m_thread.SetRoutine(&CDataHubStartup::Routine, this);
}

CDataHubStartup::~CDataHubStartup()
{
  // Wait returns once m_running is false, when the routine may still have its last steps to make;
  // the second wait lets the thread itself finish before its members go.
  Wait(-1);
  m_thread.wait();
}

void CDataHubStartup::Restart()
{
  {
    QMutexLocker lock(&m_stateMutex);
    // Set before the running check, so that WaitLoaded sees a load due on both paths as soon as
    // Restart returns.
    m_loading = true;
    if (m_running) {
      m_again = true;
      return;
    }
    m_running = true;
  }
  // The thread of the previous run may still be leaving its routine.
  m_thread.wait();
  m_thread.start(QThread::InheritPriority);
}

bool CDataHubStartup::Wait(int waitMs)
{
  QDeadlineTimer deadline(waitMs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(waitMs));
  QMutexLocker lock(&m_stateMutex);
  while (m_running)
    if (!m_idle.wait(&m_stateMutex, deadline))
      break;
  return !m_running;
}

bool CDataHubStartup::WaitLoaded(int waitMs)
{
  QDeadlineTimer deadline(waitMs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(waitMs));
  const bool onStartUpThread = QThread::currentThread() == &m_thread;
  QMutexLocker lock(&m_stateMutex);
  while (m_loading && !onStartUpThread)
    if (!m_loaded.wait(&m_stateMutex, deadline))
      break;
  return !m_loading;
}

void CDataHubStartup::Routine(void* context)
{
  if (context)
    static_cast<CDataHubStartup*>(context)->RunUntilNoneAsked();
}

void CDataHubStartup::RunUntilNoneAsked()
{
  for (;;) {
    Load();
    {
      QMutexLocker lock(&m_stateMutex);
      // With another run asked for, m_loading stays true and WaitLoaded keeps its callers until
      // that later load.
      if (!m_again) {
        m_loading = false;
        m_loaded.wakeAll();
      }
    }
    // Raised while this run still counts as running, so that a login from
    // inside the callback is not lost.
    CClientContext::GetInstance()->CallCallback(TARSK_EVENT_CLASS_WINDOW, TARSK_EVENT_WINDOW_STARTUP_DONE, -1, -1,
                                                -1, 0, 0, 0);
    QMutexLocker lock(&m_stateMutex);
    // Checked under the mutex Restart takes: a request is either seen here or finds m_running
    // false and starts the thread anew.
    if (!m_again) {
      m_running = false;
      m_idle.wakeAll();
      return;
    }
    m_again = false;
  }
}

void CDataHubStartup::Load()
{
  CDataHub* hub = CDataHub::GetInstance();
  hub->LoadGroups();
  hub->LoadDevices();
  // Logs the device count and sets the shared walk to its start.
  hub->GetFirstDevice();
  hub->ReloadViewProjects();
  hub->ReloadTourProjects();
  const DataHubDeviceLinks links = hub->DeviceLinks();
  if (links.startLoginWorker)
    links.startLoginWorker(links.user);
  hub->LoadAlarmLinks();
  hub->LoadBackupFiles();
  CCorePaths::GetInstance()->Load(hub->BaseFolder());
  CRecordPlanStore::GetInstance()->LoadRecordSettings(hub->BaseFolder());
  CStorageManager::GetInstance()->LoadPlans();
  CAlarmManager::GetInstance()->LoadAll();
}
