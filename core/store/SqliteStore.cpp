#include "store/SqliteStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <mutex>

#include "TarskEvents.h"
#include "frame/ClientContext.h"
#include "util/WriteLogThread.h"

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

CSqliteStore::CSqliteStore(const QString& filePath, const QString& logName,
                           const QStringList& createStatements)
    : m_filePath(filePath), m_logName(logName), m_createStatements(createStatements)
{
}

CSqliteStore::~CSqliteStore()
{
  ThreadConnections().Remove(ConnectionName());
}

QString CSqliteStore::ConnectionName() const
{
  const auto thread = reinterpret_cast<quintptr>(QThread::currentThreadId());
  return m_filePath + QLatin1Char('@') + QString::number(thread);
}

bool CSqliteStore::Open()
{
  const QString name = ConnectionName();
  if (QSqlDatabase::contains(name)) {
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (db.isOpen())
      return true;
  } else {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(m_filePath);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    ArmCloseGuardShutter();
    ThreadConnections().Add(name);
  }
  QSqlDatabase db = QSqlDatabase::database(name, false);
  if (!db.open()) {
    ReportOpenFailure(db.lastError().text());
    return false;
  }
  CreateTables(name);
  return true;
}

void CSqliteStore::CreateTables(const QString& connection)
{
  // The tables exist after the first start; the statements then fail, harmlessly.
  QSqlDatabase db = QSqlDatabase::database(connection, false);
  for (const QString& statement : m_createStatements) {
    QSqlQuery query(db);
    query.exec(statement);
  }
}

void CSqliteStore::ReportOpenFailure(const QString& driverText)
{
  if (m_openFailureReported.exchange(true))
    return;
  CWriteLogThread::GetInstance()->Enqueue(
      QStringLiteral("database %1 open failed, last error = %2").arg(m_logName, driverText));
  const QByteArray text = driverText.toLocal8Bit();
  CClientContext::GetInstance()->CallCallback(TARSK_EVENT_CLASS_TEXT, TARSK_EVENT_TEXT_MESSAGE, 0, 0,
                                              0, reinterpret_cast<intptr_t>(text.constData()), 0, 0);
}

SqlOutcome CSqliteStore::Run(const QString& sql, const QVariantList& values)
{
  SqlOutcome outcome;
  if (!Open()) {
    outcome.errorText = QStringLiteral("database %1 is not open").arg(m_logName);
    return outcome;
  }
  QSqlQuery query(QSqlDatabase::database(ConnectionName(), false));
  query.setForwardOnly(true);
  if (!query.prepare(sql)) {
    outcome.errorText = query.lastError().text();
    outcome.nativeErrorCode = query.lastError().nativeErrorCode();
    return outcome;
  }
  for (int i = 0; i < values.size(); ++i)
    query.bindValue(i, values.at(i));
  if (!query.exec()) {
    outcome.errorText = query.lastError().text();
    outcome.nativeErrorCode = query.lastError().nativeErrorCode();
    return outcome;
  }
  outcome.ok = true;
  outcome.lastInsertId = query.lastInsertId();
  while (query.next()) {
    const int columns = query.record().count();
    QVariantList row;
    row.reserve(columns);
    for (int c = 0; c < columns; ++c)
      row.append(query.value(c));
    outcome.rows.append(row);
  }
  return outcome;
}

bool CSqliteStore::RunTransaction(const std::function<bool()>& work)
{
  if (!Open())
    return false;
  QSqlDatabase db = QSqlDatabase::database(ConnectionName(), false);
  if (!db.transaction())
    return false;
  if (work() && db.commit())
    return true;
  db.rollback();
  return false;
}
