// Each thread's own connection to an SQLite file. Qt lets a connection be used
// only by the thread that opened it, so every thread that reaches a file gets
// one of its own, named file name + "@" + thread id, that waits for another
// connection's write lock and closes when its thread ends.
#pragma once

#include <QSqlDatabase>
#include <QString>

class CSqliteConnection {
public:
  // How long a connection waits for another one's write lock.
  static constexpr int kBusyTimeoutMs = 5000;

  enum OpenResult {
    Failed,       // the driver could not open the file
    Opened,       // this call opened the connection (a store makes its tables now)
    AlreadyOpen,  // the calling thread's connection was open before
  };

  // The connection name of the calling thread for filePath.
  static QString Name(const QString& filePath);
  // Opens the calling thread's connection to filePath unless it is open;
  // on failure *driverError (when given) is the driver's text.
  static OpenResult Open(const QString& filePath, QString* driverError = nullptr);
  // The calling thread's connection to filePath, open or not; invalid when
  // Open was never called for it on this thread.
  static QSqlDatabase Database(const QString& filePath);
  // Closes and forgets the calling thread's connection to filePath. Those of
  // other threads close when their threads end.
  static void Close(const QString& filePath);
};
