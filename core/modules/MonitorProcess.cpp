#include "modules/MonitorProcess.h"

#include <QDateTime>
#include <QMutexLocker>

#include <algorithm>
#include <ctime>

#include "TarskEvents.h"
#include "frame/ClientContext.h"
#include "modules/MonitorHandle.h"
#include "store/TourInfoManager.h"

std::atomic<int32_t> CMonitorProcess::s_switchTime{0};

CMonitorProcess::CMonitorProcess(CMonitorHandle* handle, QObject* parent) : QThread(parent), m_handle(handle)
{
  setObjectName(QStringLiteral("CMonitorProcess"));
}

CMonitorProcess::~CMonitorProcess()
{
  Stop();
}

void CMonitorProcess::Start()
{
  m_run.store(true);
  start(QThread::InheritPriority);
}

void CMonitorProcess::Stop()
{
  {
    QMutexLocker lock(&m_stepMutex);
    m_run.store(false);
    m_stepWake.wakeAll();
  }
  // A tour stopped from the event callback of its own switch ends when the
  // switch returns; waiting here would wait for itself.
  if (QThread::currentThread() != this)
    wait();
}

int32_t CMonitorProcess::Now()
{
  return static_cast<int32_t>(std::time(nullptr));
}

void CMonitorProcess::run()
{
  while (m_run.load()) {
    RunTour();
    WaitStep();
  }
}

void CMonitorProcess::WaitStep()
{
  Wait(kStepMs);
}

void CMonitorProcess::Wait(int ms)
{
  QMutexLocker lock(&m_stepMutex);
  if (m_run.load())
    m_stepWake.wait(&m_stepMutex, ms);
}

void CMonitorProcess::WaitForSwitch(int32_t switchTime, int leastMs)
{
  // The switch is due once the clock's second is past the switch time.
  const qint64 dueMs = (static_cast<qint64>(switchTime) + 1) * 1000;
  const qint64 untilDue = dueMs - QDateTime::currentMSecsSinceEpoch();
  Wait(static_cast<int>(std::clamp<qint64>(untilDue, leastMs, kLongestWaitMs)));
}

void CMonitorProcess::RunTour()
{
  if (s_switchTime.load() == 0)
    s_switchTime.store(Now());
  CTourInfoManager* tours = CTourInfoManager::GetInstance();
  // The runner keeps a walk of its own, so that the exports' walk over the
  // projects neither moves it nor is moved by it.
  Tarsk_ProjectInfo project;
  bool held = tours->GetProjectAfter(0, project);
  while (held && m_run.load()) {
    const int32_t switchTime = s_switchTime.load();
    if (Now() > switchTime || switchTime < 0) {
      ShowProject(project.Tour);
      s_switchTime.store(Now() + project.Tour.StayTime);
      held = tours->GetProjectAfter(project.Tour.Index, project);
      // A project that stays no time at all still shows for one step.
      WaitForSwitch(s_switchTime.load(), kStepMs);
    } else {
      WaitForSwitch(switchTime, 1);
    }
  }
}

void CMonitorProcess::ShowProject(const Tarsk_TourProject& project)
{
  const WindowNumber first = m_firstWindow.load();
  for (int n = 0; n < kTourWindows; ++n)
    if (project.Windows[n].Valid == 0)
      m_handle->StopPreviewByWnd(first + n, 0);
  CClientContext::GetInstance()->CallCallback(TARSK_EVENT_CLASS_WINDOW, TARSK_EVENT_WINDOW_TOUR_LAYOUT, 0, 0,
                                              project.WindowMode, 0, 0, 0);
  for (int n = 0; n < kTourWindows; ++n) {
    const Tarsk_ProjectWindow& entry = project.Windows[n];
    if (entry.Valid != 0)
      m_handle->StartPreview(entry.DeviceId, entry.Channel, first + n, entry.Stream, 1, 1, 1);
  }
}
