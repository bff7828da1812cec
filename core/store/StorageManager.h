// The index of the client's closed local record files in storage.db of the
// logged-in user's folder (table ManualRecord), searched by device channel,
// window and time, with recycling of the oldest files on the record disks;
// also the per-window record plans (table Plan).
#pragma once

#include "store/UserFolderDatabase.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

#include "TarskRecords.h"
#include "store/LocalRecordEntry.h"

class CSqliteStore;

class CStorageManager : public QObject {
public:
  // A recycling pass deletes at most this many files.
  static constexpr int kRecycleBatch = 10;

  static CStorageManager* GetInstance();
  static void Release();

  // Binds the manager to storage.db of baseFolder; a changed folder drops the
  // connection so that the next statement opens the new user's file. An
  // empty folder has no file: every statement fails.
  void FollowFolder(const QString& baseFolder);
  QString DatabasePath() const;

  // Inserts the closed file's row. Its drive is the configured record disk
  // that holds the path (empty when none does). False when the insert failed
  // or the path field holds no terminated path.
  bool AddRecordFile(const LocalRecordEntry& entry);
  // Rows of the device channel that overlap from..to (touching counts), of
  // the type (0 any), in insertion order; a row whose file is gone is left
  // out unless its type is 2. Returns the count.
  int QueryRecordsByChannel(int32_t deviceId, int32_t channel, int64_t from, int64_t to,
                            QList<LocalRecordEntry>& out, int32_t type);
  // The same search turned into up to count records of the local form; count
  // becomes the number written. Returns the number found.
  int QueryLocalRecords(int32_t deviceId, int32_t channel, int64_t from, int64_t to, int32_t type,
                        Tarsk_RecordInfo* records, int32_t& count);
  int QueryRecordsByWindow(int32_t window, int64_t from, int64_t to, QList<LocalRecordEntry>& out);
  // Span of the record of the device channel that starts at second.
  bool QueryRecordFiles(int32_t deviceId, int32_t channel, int32_t second, int64_t& start, int64_t& end);
  // The ten oldest rows on the given record disks (of any disk when none is
  // given). Returns the count.
  int ListOldestRecordFiles(QList<LocalRecordEntry>& out, const QStringList& drives);
  bool DeleteRecordByPath(const QString& path);
  // Deletes up to ten of the oldest record files on the configured record
  // disks and their rows. Only a regular file whose canonical path lies
  // under a configured disk is removed; a row naming anything else is
  // dropped and its path left alone; a file that cannot be removed keeps its
  // row for the next pass. Without a configured disk nothing is recycled.
  void RecycleRecordFiles();

  bool InsertPlan(const Tarsk_RecordPlan& plan);
  bool UpdatePlan(const Tarsk_RecordPlan& plan);
  // Replaces the record-plan store's plans by the rows of table Plan (the
  // stored DaysOfWeek is not used: it reads back as 1). False when the select
  // failed; the plan store is then left as it was.
  bool LoadPlans();
  bool QueryPlan(int32_t window, Tarsk_RecordPlan& plan);

private:
  CStorageManager();
  ~CStorageManager() override;
  std::shared_ptr<CSqliteStore> Store() const;
  // Entries of selected rows; a row whose path does not fit an entry is left out.
  static QList<LocalRecordEntry> EntriesOf(const QList<QVariantList>& rows, bool keepMissing);
  // The ten oldest rows on the drives (of any drive when none is given).
  QList<QVariantList> OldestRows(const QStringList& drives);
  static QString DriveOf(const QString& path, const QStringList& disks);
  static bool RemoveIfUnderDisk(const QString& path, const QStringList& disks, bool& underDisk);
  static Tarsk_RecordPlan PlanOfRow(const QVariantList& row);
  CStorageManager(const CStorageManager&) = delete;
  CStorageManager& operator=(const CStorageManager&) = delete;

  static CStorageManager* s_instance;

  // m_mutex is not recursive and no operation calls another while holding
  // it; the database's own mutex is taken alone and never while a statement runs.
  QMutex m_mutex;                          // serialises the record-file statements
  CUserFolderDatabase m_database;          // storage.db of the logged-in user
};
