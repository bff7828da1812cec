// What the GUI decided about local recording, for the threads that act on
// it: the record settings (space to leave, file length, overwrite, record
// disks), the disk scheduled recordings go to, and one schedule per window,
// each change also written to storage.db and the user's config.ini.
#pragma once

#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

#include "TarskRecords.h"
#include "store/CoreSettings.h"
#include "store/RecordPlanEntry.h"

class CStopSignal;

class CRecordPlanStore {
public:
  static CRecordPlanStore* GetInstance();

  // The record settings; before any load LeaveSpace 5000, PackageTime 0,
  // no overwrite, no disks.
  CoreRecordSettings RecordSettings() const;
  QStringList Disks() const;
  // Takes the settings in memory only.
  void SetRecordSettings(const CoreRecordSettings& settings);
  // Takes the group Record of baseFolder's config.ini (the program
  // directory's when empty): the start-up's load.
  void LoadRecordSettings(const QString& baseFolder);
  // Takes the settings and writes the group Record of baseFolder's config.ini
  // (the program directory's when empty).
  void StoreRecordSettings(const CoreRecordSettings& settings, const QString& baseFolder);

  // The disk scheduled recordings are written to; the record scheduler picks it.
  QString CurrentDisk() const;
  void SetCurrentDisk(const QString& disk);
  // Whether the record scheduler lets the schedules record: set while a
  // record disk has room, cleared when none has.
  bool RecordingActive() const;
  void SetRecordingActive(bool on);

  // Enters a window's plan, inserting its row for a new window, then takes
  // the values and updates the row. 1; -1 when the row could not be written
  // (a new window then stays without plan, so memory never claims a plan
  // that storage.db lacks).
  int32_t SetPlan(const Tarsk_RecordPlan& plan);
  // 1 copied; -1 no plan for the window.
  int32_t GetPlan(int32_t window, Tarsk_RecordPlan& plan) const;
  // The window's entry, shared with the caller; null when it has none.
  std::shared_ptr<CRecordPlanEntry> Entry(int32_t window) const;
  // Every entry in window order, for the record scheduler's checks.
  QList<std::shared_ptr<CRecordPlanEntry>> Entries() const;
  // The plans become exactly these (storage.db's rows at a start-up); an
  // entry that stays keeps its object, so a holder keeps checking it.
  void ReplacePlans(const QList<Tarsk_RecordPlan>& plans);
  // Held by the load of storage.db's plans from its select to ReplacePlans,
  // as SetPlan holds it over its statements and its change of the plans.
  QMutex* PlanTableMutex() { return &m_planTableMutex; }
  // Back to the state before any load: the settings' defaults, no disk, no
  // plan. Another user's login, whose windows and disks these were not.
  void ForgetAll();

  // The record scheduler's plan checker waits on wake while no check of its
  // could post anything; null: no checker waits.
  void SetPlanCheckWake(CStopSignal* wake);
  // Takes wake away unless another has replaced it.
  void ForgetPlanCheckWake(CStopSignal* wake);
  // Ends that wait: a live window opened, a plan was set or recording became
  // active, each of which can give a check something to post. Set plans and
  // active recording call it themselves.
  void WakePlanChecks();

private:
  CRecordPlanStore() = default;
  CRecordPlanStore(const CRecordPlanStore&) = delete;
  CRecordPlanStore& operator=(const CRecordPlanStore&) = delete;

  // A load of the record settings (the start-up's) that read config.ini
  // before StoreRecordSettings and took what it read after would undo the
  // change in memory, so a load and a store happen one at a time.
  // m_settingsFileMutex is taken before m_mutex, never with m_planTableMutex.
  QMutex m_settingsFileMutex;              // one load or store of the settings at a time
  // A load of the plans (the start-up's) that selected the rows before a
  // SetPlan and replaced the plans after it would drop a new window's plan
  // or bring back the old one, so the two never interleave.
  // Lock order: m_planTableMutex, then m_mutex, then an entry's mutex; the
  // database's own mutex is taken alone inside a statement.
  QMutex m_planTableMutex;                 // one plan change or load at a time
  mutable QMutex m_mutex;                  // guards everything below
  static const CoreRecordSettings kInitialSettings;
  CoreRecordSettings m_settings = kInitialSettings;
  QString m_currentDisk;                   // set by the record scheduler
  bool m_recordingActive = false;          // set by the record scheduler
  QMap<int32_t, std::shared_ptr<CRecordPlanEntry>> m_plans;  // by window number

  QMutex m_wakeMutex;                      // guards m_planCheckWake; taken alone
  CStopSignal* m_planCheckWake = nullptr;  // the plan checker's, while it runs
};
