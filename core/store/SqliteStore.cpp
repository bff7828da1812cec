/*
 * Runs bound statements on a connection that belongs to the calling thread and is opened on first
 * use, which is why Run and RunTransaction both begin with Open. A new connection first gets the
 * table statements; a failed open is logged and raised as an event once per store. Where a
 * DeferredReports lives on the thread, that event waits in its list until the outermost one ends.
 * Errors of single statements come back in the outcome instead.
 */
#include "store/SqliteStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "TarskEvents.h"
#include "common/SqliteConnection.h"
#include "frame/ClientContext.h"
#include "util/WriteLogThread.h"

CSqliteStore::CSqliteStore(const QString& filePath, const QString& logName,
                           const QStringList& createStatements)
    : m_filePath(filePath), m_logName(logName), m_createStatements(createStatements)
{
}

CSqliteStore::~CSqliteStore()
{
  CSqliteConnection::Close(m_filePath);
}

QString CSqliteStore::ConnectionName() const
{
  return CSqliteConnection::Name(m_filePath);
}

bool CSqliteStore::Open()
{
  QString driverError;
  switch (CSqliteConnection::Open(m_filePath, &driverError)) {
  case CSqliteConnection::AlreadyOpen:
    return true;
  case CSqliteConnection::Opened:
    CreateTables();
    return true;
  case CSqliteConnection::Failed:
    break;
  }
  ReportOpenFailure(driverError);
  return false;
}

void CSqliteStore::CreateTables()
{
  // The tables exist after the first start; the statements then fail, harmlessly.
  QSqlDatabase db = CSqliteConnection::Database(m_filePath);
  for (const QString& statement : m_createStatements) {
    QSqlQuery query(db);
    query.exec(statement);
  }
}

namespace {
// The innermost scope of this thread; each thread has its own chain, so it needs no lock.
thread_local CSqliteStore::DeferredReports* t_deferredReports = nullptr;
}  // namespace

CSqliteStore::DeferredReports::DeferredReports() : m_outer(t_deferredReports)
{
  t_deferredReports = this;
}

CSqliteStore::DeferredReports::~DeferredReports()
{
  // The outer scope is restored before anything is raised: a handler that meets another store's
  // open failure then raises it at once rather than adding to the list being walked here.
  t_deferredReports = m_outer;
  if (m_outer) {
    m_outer->m_texts.append(m_texts);
    return;
  }
  for (const QByteArray& text : m_texts)
    RaiseOpenFailure(text);
}

void CSqliteStore::ReportOpenFailure(const QString& driverText)
{
  // exchange returns the earlier value, so of several threads failing together one gets false and
  // goes on; a later successful open does not clear the flag.
  if (m_openFailureReported.exchange(true))
    return;
  CWriteLogThread::GetInstance()->Enqueue(
      QStringLiteral("database %1 open failed, last error = %2").arg(m_logName, driverText));
  if (t_deferredReports)
    t_deferredReports->m_texts.append(driverText.toLocal8Bit());
  else
    RaiseOpenFailure(driverText.toLocal8Bit());
}

void CSqliteStore::RaiseOpenFailure(const QByteArray& driverText)
{
  CClientContext::GetInstance()->CallCallback(TARSK_EVENT_CLASS_TEXT, TARSK_EVENT_TEXT_MESSAGE, 0, 0, 0,
                                              reinterpret_cast<intptr_t>(driverText.constData()), 0, 0);
}

SqlOutcome CSqliteStore::Run(const QString& sql, const QVariantList& values)
{
  SqlOutcome outcome;
  if (!Open()) {
    outcome.errorText = QStringLiteral("database %1 is not open").arg(m_logName);
    return outcome;
  }
  QSqlQuery query(CSqliteConnection::Database(m_filePath));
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
  // Opening first runs a new connection's table statements before BEGIN; the Run calls inside work
  // then find it already open.
  if (!Open())
    return false;
  QSqlDatabase db = CSqliteConnection::Database(m_filePath);
  if (!db.transaction())
    return false;
  // The commit is tried only after work returned true; a false from either falls through to the
  // rollback.
  if (work() && db.commit())
    return true;
  db.rollback();
  return false;
}
