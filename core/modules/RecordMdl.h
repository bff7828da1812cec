// Record scheduler: keeps the windows' scheduled recordings going on worker
// threads of its own. A disk manager picks the record disk with room each
// second, a plan checker asks every window's schedule each 100 ms whether it
// records (while a shown window has one; otherwise it waits for one), and a recycler deletes the oldest record files when the disks run
// short and overwriting is on. Built like a worker module, but its message
// thread never runs and it handles no messages.
#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>

#include "frame/MyThread.h"
#include "frame/ProcessBase.h"
#include "store/LocalRecordEntry.h"
#include "util/StopSignal.h"

class CRecordMdl : public CProcessBase {
public:
  // Megabytes above the reserve that make a disk roomy enough to switch to.
  static constexpr int kRoomMegabytes = 1024;
  static constexpr int kPassSleepMs = 1000;
  static constexpr int kNoDiskSleepMs = 5000;
  static constexpr int kPlanCheckSleepMs = 100;
  // Sent to the app side on every pass while every disk is full.
  static constexpr int32_t kNoteDisksFull = 12;
  // Longest record directory, in local 8-bit bytes, whose record files the
  // record-file store can still keep and recycle: the path limit less the
  // window folder ("/" and up to three digits) and a file name (a "/", 17
  // digits, a "_nn" that keeps it distinct and ".h264").
  static constexpr int kMaxRecordDirectoryBytes = kLocalRecordPathLimit - 4 - 26;

  // Starts the disk manager.
  explicit CRecordMdl(CProcessBase* owner);
  // Stops and waits for all three workers.
  ~CRecordMdl() override;

  // Sets the stop flag and waits without a limit for the three workers.
  void StopWorkers();

  // Free megabytes of the disk (0 when it cannot be read) minus reserve.
  static int64_t FreeAboveReserve(const QString& disk, int reserve);
  // The folder scheduled recordings go to on disk: the disk followed by
  // "Records" (with a "/" between when the disk has none at its end); empty
  // when that would leave no room for the rest of a record path.
  static QString RecordDirectory(const QString& disk);

private:
  // What one look at the disks found.
  struct DiskChoice {
    QString disk;          // the first disk with more than kRoomMegabytes to spare; empty: none
    int64_t counted = 0;   // the spare megabytes that decide on recycling and stopping
  };
  static DiskChoice ChooseDisk(const QStringList& disks, int reserve);

  static void DiskManagerLoop(void* module);
  static void PlanCheckLoop(void* module);
  static void RecycleOnce(void* module);
  // One pass of the disk manager; returns how long to wait before the next.
  int DiskManagerPass();
  void StopScheduledRecording();
  void NotifyDisksFull();
  void UseDirectory(const QString& directory);
  // One check of every schedule; whether it posted anything.
  bool CheckPlans();
  bool Stopped() const { return m_stop.IsSet(); }
  void Sleep(int ms);

  CStopSignal m_stop;               // ends every worker's loop and wait
  bool m_disksSeen = false;         // the disk manager's thread only
  CMyThread m_planChecker;
  CMyThread m_diskManager;
  CMyThread m_recycler;
};
