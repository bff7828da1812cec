#include "common/SqliteConnection.h"

#include <QSqlError>
#include <QStringList>
#include <QThread>

#include <mutex>

namespace {

// A thread's connections are closed by its thread-local destructor, which the
// C runtime runs after QThread::wait() has already returned to the joiner. By
// then the process may be exiting and Qt's connection table gone, so closing
// is allowed only until exit begins; the guard is held for the whole close,
// so exit waits for a close in progress. The guard is never freed: a thread
// may still reach it after static destruction.
struct SqlCloseGuard {
  std::mutex mutex;       // held while a connection is closed or the guard shut
  bool open = true;       // false once the library's statics are being destroyed
};

SqlCloseGuard& CloseGuard()
{
  static SqlCloseGuard* guard = new SqlCloseGuard;
  return *guard;
}

// Shuts the guard at exit. Made after the first connection was added, so it
// is destroyed before Qt's connection table, which is made at that first use.
struct SqlCloseGuardShutter {
  ~SqlCloseGuardShutter()
  {
    std::lock_guard<std::mutex> lock(CloseGuard().mutex);
    CloseGuard().open = false;
  }
};

void ArmCloseGuardShutter()
{
  static SqlCloseGuardShutter shutter;
}

// The connections opened on one thread, closed when the thread ends so that a
// later thread that happens to get the same id opens a connection of its own.
class CThreadConnections {
public:
  ~CThreadConnections()
  {
    std::lock_guard<std::mutex> lock(CloseGuard().mutex);
    if (!CloseGuard().open)
      return;
    for (const QString& name : std::as_const(m_names))
      Close(name);
  }
  void Add(const QString& name)
  {
    if (!m_names.contains(name))
      m_names.append(name);
  }
  void Remove(const QString& name)
  {
    if (m_names.removeAll(name) > 0)
      Close(name);
  }

private:
  static void Close(const QString& name)
  {
    {
      QSqlDatabase db = QSqlDatabase::database(name, false);
      db.close();
    }
    QSqlDatabase::removeDatabase(name);
  }
  QStringList m_names;  // connection names of this thread
};

CThreadConnections& ThreadConnections()
{
  thread_local CThreadConnections connections;
  return connections;
}

}  // namespace

QString CSqliteConnection::Name(const QString& filePath)
{
  const auto thread = reinterpret_cast<quintptr>(QThread::currentThreadId());
  return filePath + QLatin1Char('@') + QString::number(thread);
}

CSqliteConnection::OpenResult CSqliteConnection::Open(const QString& filePath, QString* driverError)
{
  const QString name = Name(filePath);
  if (QSqlDatabase::contains(name)) {
    if (QSqlDatabase::database(name, false).isOpen())
      return AlreadyOpen;
  } else {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(filePath);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    ArmCloseGuardShutter();
    ThreadConnections().Add(name);
  }
  QSqlDatabase db = QSqlDatabase::database(name, false);
  if (db.open())
    return Opened;
  if (driverError)
    *driverError = db.lastError().text();
  return Failed;
}

QSqlDatabase CSqliteConnection::Database(const QString& filePath)
{
  return QSqlDatabase::database(Name(filePath), false);
}

void CSqliteConnection::Close(const QString& filePath)
{
  ThreadConnections().Remove(Name(filePath));
}
