#include "modules/RecordMdl.h"

#include <QDebug>

#include <cstring>

#include "frame/ModuleId.h"
#include "modules/MonitorHandle.h"
#include "store/RecordPlanEntry.h"
#include "store/RecordPlanStore.h"
#include "store/StorageManager.h"
#include "util/Clock.h"
#include "util/DiskSpace.h"

namespace {

CRecordPlanStore* plans()
{
  return CRecordPlanStore::GetInstance();
}

}  // namespace

CRecordMdl::CRecordMdl(CProcessBase* owner) : CProcessBase(owner, false)
{
  setObjectName(QStringLiteral("CRecordMdl"));
  m_planChecker.setObjectName(QStringLiteral("CRecordMdl plan checker"));
  m_diskManager.setObjectName(QStringLiteral("CRecordMdl disk manager"));
  m_recycler.setObjectName(QStringLiteral("CRecordMdl recycler"));
  m_planChecker.SetRoutine(&CRecordMdl::PlanCheckLoop, this);
  m_diskManager.SetRoutine(&CRecordMdl::DiskManagerLoop, this);
  m_recycler.SetRoutine(&CRecordMdl::RecycleOnce, this);
  plans()->SetPlanCheckWake(&m_stop);
  m_diskManager.start(QThread::InheritPriority);
}

CRecordMdl::~CRecordMdl()
{
  StopWorkers();
}

void CRecordMdl::StopWorkers()
{
  m_stop.Set(true);
  // The disk manager first: it is the one that starts the other two. They
  // are waited for as well, since the plan checker posts through the
  // live-view handle and the recycler works on storage.db, and neither may
  // outlive what it uses.
  m_diskManager.wait();
  m_planChecker.wait();
  m_recycler.wait();
  plans()->ForgetPlanCheckWake(&m_stop);
}

int64_t CRecordMdl::FreeAboveReserve(const QString& disk, int reserve)
{
  int64_t freeMegabytes = 0;
  getDiskFreeSpace(freeMegabytes, disk, 1);
  return freeMegabytes - reserve;
}

QString CRecordMdl::RecordDirectory(const QString& disk)
{
  if (disk.isEmpty())
    return QString();
  const bool separated = disk.endsWith(QLatin1Char('/')) || disk.endsWith(QLatin1Char('\\'));
  const QString directory = disk + (separated ? QString() : QStringLiteral("/")) + QStringLiteral("Records");
  if (directory.toLocal8Bit().size() > kMaxRecordDirectoryBytes)
    return QString();
  return directory;
}

CRecordMdl::DiskChoice CRecordMdl::ChooseDisk(const QStringList& disks, int reserve)
{
  DiskChoice choice;
  int64_t last = 0;
  int64_t low = 0;
  bool lowSeen = false;
  for (const QString& disk : disks) {
    // A disk whose record paths would not fit counts as one without room.
    last = RecordDirectory(disk).isEmpty() ? -reserve : FreeAboveReserve(disk, reserve);
    if (last > kRoomMegabytes) {
      qDebug() << disk << last;
      choice.disk = disk;
      break;
    }
    if (last >= 1) {
      low = last;
      lowSeen = true;
    }
  }
  choice.counted = choice.disk.isEmpty() && lowSeen ? low : last;
  return choice;
}

void CRecordMdl::Sleep(int ms)
{
  clockSleep(ms, m_stop);
}

// ---- Disk manager ---------------------------------------------------------

void CRecordMdl::DiskManagerLoop(void* module)
{
  auto* self = static_cast<CRecordMdl*>(module);
  while (!self->Stopped())
    self->Sleep(self->DiskManagerPass());
}

int CRecordMdl::DiskManagerPass()
{
  // The settings are copied and the disks asked without the store's mutex,
  // so that a slow disk never holds up the exports or the plan checks.
  const CoreRecordSettings settings = plans()->RecordSettings();
  if (settings.disks.isEmpty()) {
    if (m_disksSeen)
      StopScheduledRecording();
    m_disksSeen = false;
    return kNoDiskSleepMs;
  }
  m_disksSeen = true;
  const DiskChoice choice = ChooseDisk(settings.disks, settings.leaveSpace);
  if (choice.counted < 1) {
    StopScheduledRecording();
    NotifyDisksFull();
  }
  if (settings.isCover && choice.counted <= kRoomMegabytes && !m_recycler.isRunning())
    m_recycler.start(QThread::InheritPriority);
  if (!choice.disk.isEmpty())
    UseDirectory(RecordDirectory(choice.disk));
  return kPassSleepMs;
}

void CRecordMdl::StopScheduledRecording()
{
  plans()->SetRecordingActive(false);
  CMonitorHandle::GetInstance()->StopAllPlanRecords();
}

void CRecordMdl::NotifyDisksFull()
{
  ModuleMessage note;
  std::memset(&note, 0, sizeof note);
  note.App.Type = kNoteDisksFull;
  note.App.Kind = MessageKind_Notification;
  note.Destination = ModuleId_App;
  if (Owner())
    Owner()->Post(note);
}

void CRecordMdl::UseDirectory(const QString& directory)
{
  if (directory == plans()->CurrentDisk()) {
    if (!plans()->RecordingActive())
      plans()->SetRecordingActive(true);
    return;
  }
  plans()->SetCurrentDisk(directory);
  plans()->SetRecordingActive(true);
  if (!m_planChecker.isRunning())
    m_planChecker.start(QThread::InheritPriority);
}

// ---- Plan checker -----------------------------------------------------------

void CRecordMdl::PlanCheckLoop(void* module)
{
  auto* self = static_cast<CRecordMdl*>(module);
  while (!self->Stopped()) {
    // Checks go on each step while they post. One that posted nothing, with
    // no shown window that has a plan, finds nothing to post on the next
    // step either, until a window opens, a plan is set or recording becomes
    // active again: each of those ends the wait.
    if (plans()->RecordingActive() && self->CheckPlans())
      self->Sleep(kPlanCheckSleepMs);
    else
      self->m_stop.WaitForWake();
  }
}

bool CRecordMdl::CheckPlans()
{
  bool posted = false;
  const QDateTime now = clockNow();
  const QByteArray directory = plans()->CurrentDisk().toLocal8Bit();
  CMonitorHandle* handle = CMonitorHandle::GetInstance();
  for (const std::shared_ptr<CRecordPlanEntry>& entry : plans()->Entries()) {
    if (Stopped())
      return posted;
    const int32_t window = entry->Plan().WindowNumber;
    if (entry->Check(now) == CRecordPlanEntry::Action::Start)
      posted = handle->StartPlanRecord(window, directory.constData()) || posted;
    else
      posted = handle->StopPlanRecord(window) || posted;
  }
  return posted;
}

// ---- Recycler -----------------------------------------------------------------

void CRecordMdl::RecycleOnce(void*)
{
  CStorageManager::GetInstance()->RecycleRecordFiles();
}
