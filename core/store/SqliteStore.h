// The one way the core's stores reach an SQLite file: the calling thread's
// own connection to it (CSqliteConnection), statements whose values are
// always bound, the store's CREATE TABLE statements run whenever a
// connection opens, and the core's report of a file that does not open.
#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <functional>

#include "common/SqliteConnection.h"

// What one statement gave back.
struct SqlOutcome {
  bool ok = false;              // the statement ran
  QList<QVariantList> rows;     // selected rows, columns by position
  QVariant lastInsertId;        // row id of an insert, when the driver reports one
  QString errorText;            // the driver's text when ok is false
  QString nativeErrorCode;      // SQLite's extended result code as text ("2067" unique)
};

class CSqliteStore {
public:
  // SQLite's extended result code of a UNIQUE constraint failure.
  static constexpr int kUniqueConstraintCode = 2067;
  // How long a connection waits for another one's write lock.
  static constexpr int kBusyTimeoutMs = CSqliteConnection::kBusyTimeoutMs;

  // A store of the file at filePath; logName names it in the error log
  // ("devices" gives "database devices open failed, ..."). Nothing opens yet.
  CSqliteStore(const QString& filePath, const QString& logName, const QStringList& createStatements);
  // Closes the connection of the calling thread; those of other threads
  // close when their threads end.
  ~CSqliteStore();

  QString FilePath() const { return m_filePath; }
  // Opens the calling thread's connection when it has none. The first open
  // failure of the store writes the error log line and raises event 7/0 with
  // the driver's text.
  bool Open();
  // Runs sql on the calling thread's connection with values bound to its
  // "?" placeholders in order; values are never pasted into the text.
  SqlOutcome Run(const QString& sql, const QVariantList& values = {});
  // Runs work between BEGIN and COMMIT on the calling thread's connection;
  // the statements work runs through Run on this thread belong to it. When
  // work returns false or the commit fails, all of it is rolled back. True
  // when committed. Not to be nested.
  bool RunTransaction(const std::function<bool()>& work);

  // The connection name of the calling thread: file name, "@", thread id.
  QString ConnectionName() const;

  // While one lives on a thread, the open failures of every store met there
  // are raised when it goes instead of at once. A store that runs its
  // statements under locks of its own declares one before it takes them, so
  // that the event's handler may call back into the store. Nested ones hand
  // theirs to the outer one.
  class DeferredReports {
  public:
    DeferredReports();
    ~DeferredReports();
    DeferredReports(const DeferredReports&) = delete;
    DeferredReports& operator=(const DeferredReports&) = delete;

  private:
    friend class CSqliteStore;
    DeferredReports* const m_outer;  // the thread's enclosing one, or null
    QList<QByteArray> m_texts;       // the drivers' texts held back, in order
  };

private:
  void CreateTables();
  void ReportOpenFailure(const QString& driverText);
  static void RaiseOpenFailure(const QByteArray& driverText);
  CSqliteStore(const CSqliteStore&) = delete;
  CSqliteStore& operator=(const CSqliteStore&) = delete;

  const QString m_filePath;            // the database file
  const QString m_logName;             // the store's name in the error log
  const QStringList m_createStatements;  // run, failures ignored, at every open
  std::atomic<bool> m_openFailureReported{false};  // one event per store
};
