// The operator's client log (operation and alarm records) in the logged-in
// user's logs.db: a writer thread inserts what any thread queues, and the log
// page reads it back a page at a time, or whole for an export, through signals.
#pragma once

#include "TarskMetaTypes.h"
#include "TarskRecords.h"

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

class QSqlQuery;

class CSqlLogManager : public QThread {
  Q_OBJECT
public:
  enum LogQueryDirection { QueryNew = 0, QueryPrevious = 1, QueryNext = 2 };
  static constexpr int kPageSlots = 128;          // pages the paging state remembers
  static constexpr int kIdlePollMs = 200;         // writer's look for a logged-in user
  static constexpr int kRecordsPerTurn = 256;    // written in one transaction at most
  static constexpr int kDefaultSavingDays = 30;
  static const char* const kTimeFormat;           // "yyyy-MM-dd hh:mm:ss", as stored

  // Made on the GUI thread (the gateway's constructor); starts the writer.
  static CSqlLogManager* instance();
  // Writes what is queued, waits for the writer and deletes the manager.
  static void release();

  // Queues a copy of the record; 1, or -1 once the database failed to open.
  // Any thread.
  int appendLog(const Tarsk_LogInfo& record);
  // One page of rows of kind 0 (operation) or 1 (alarm) from begin to end,
  // both included: queryLogInfoResult per row, then getQueryLogInfoNumResult
  // (page index, rows, first and last row id). subTypeFilter 0 takes every
  // sub-type; alarms are filtered by their kind plus 1. GUI thread.
  void queryLogInfo(int pageSize, const QDateTime& begin, const QDateTime& end, int logKind, int subTypeFilter,
                    int direction);
  // Every matching row for an export: emitCreateExcel, emitGetBackupLogInfo
  // numbered from 1, emitCloseExcel (only that when the select fails).
  void queryBackupLogInfo(const QDateTime& begin, const QDateTime& end, int logKind, int subTypeFilter);
  // Rows more than days older than each table's newest row are purged on
  // the writer thread, now and at every open.
  void setLogSavingDays(int days);
  int logSavingDays() const;

  bool isOpen() const;
  // The database file once opened, else empty.
  QString databasePath() const;

signals:
  void queryLogInfoResult(Tarsk_LogInfo record);
  void getQueryLogInfoNumResult(int pageIndex, int rows, int firstRowId, int lastRowId);
  void emitGetBackupLogInfo(Tarsk_LogInfo record, int number);
  void emitCreateExcel();
  void emitCloseExcel();
  // A record could not be written (the writer goes on with the next one).
  void logWriteFailed(const QString& driverText);
  // The database could not be opened; emitted on the GUI thread.
  void databaseOpenFailed();

protected:
  void run() override;

private:
  enum OpenState { Opening, Open, OpenFailed };
  struct PageBounds {
    int firstRowId = 0;
    int lastRowId = 0;
  };

  CSqlLogManager();
  ~CSqlLogManager() override;

  // Writer thread.
  bool openDatabase();
  // False while no user is logged in; folder empty for a name that cannot be one.
  bool userFolder(QString& folder) const;
  void failOpen();
  void createTables();
  QList<Tarsk_LogInfo> takeRecords();
  bool writeWaitingRecords();
  void writeRecord(const Tarsk_LogInfo& record);
  void runPendingPurge();
  void purgeTable(const QString& table, int days);
  void idle();
  void writeQueueAndClose();
  bool stopRequested() const;
  void requestStop();
  OpenState openState() const;

  // GUI thread.
  void showOpenFailure();
  void movePage(int logKind, int direction);
  bool selectRows(QSqlQuery& query, const QString& idCondition, int idBound, const QDateTime& begin,
                  const QDateTime& end, int logKind, int subTypeFilter, int limit);
  static Tarsk_LogInfo recordOfRow(const QSqlQuery& query, bool withDeviceName);

  mutable QMutex m_mutex;           // guards the members up to m_path; never held while SQL runs
  QWaitCondition m_wake;            // wakes the idle writer: a record, a purge or the stop
  QList<Tarsk_LogInfo> m_queue;     // records waiting for the writer, no size limit
  OpenState m_state = Opening;      // Opening until a user is known and the file opened
  bool m_stop = false;              // the writer ends after writing the queue
  bool m_purgePending = true;       // purge at open and after setLogSavingDays
  int m_savingDays = kDefaultSavingDays;
  QString m_path;                   // logs.db of the logged-in user, set at open

  int m_lastKind = -1;                  // log kind of the last page query
  int m_pageIndex = 0;                  // current page, 0..kPageSlots - 1
  PageBounds m_pages[kPageSlots];       // first and last row id of each page

  static CSqlLogManager* s_instance;
};
