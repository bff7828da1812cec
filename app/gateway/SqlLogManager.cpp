/*
 * Keeps operation and alarm records in the logged-in user's logs.db and reads them back in pages
 * or as a whole for a backup. Callers only queue records; one writer thread opens the database
 * once a user is known, writes the queue in batches and purges old rows. Queries run on the thread
 * that calls them and hand out rows through signals. The mutex guards the queue, the open state,
 * the path and the stop and purge flags. The state leaves Opening once, for Open or OpenFailed,
 * and release must run for the last queued records to be written.
 */
#include "SqlLogManager.h"

#include "FixedText.h"
#include "UserRights.h"
#include "TarskClient.h"
#include "common/PathHelpers.h"
#include "common/SqliteConnection.h"
#include "common/UserFolder.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cstring>

// The fields are zero-padded and go from year to second, so comparing the stored text also
// compares the times. MAX(time), BETWEEN and the purge rely on that, and recordTime must produce
// the same shape.
const char* const CSqlLogManager::kTimeFormat = "yyyy-MM-dd hh:mm:ss";
CSqlLogManager* CSqlLogManager::s_instance = nullptr;

namespace {

const char* const kCreateOperateTable =
    "create table operateLogInfo(id INTEGER primary key AUTOINCREMENT,time DateTime,DeviceID int,ChannelID int,"
    "LogType int,SubLogType int, DeviceName varchar(64),Info varchar(256),Status int)";
const char* const kCreateAlarmTable =
    "create table alarmLogInfo(id INTEGER primary key AUTOINCREMENT, time DateTime,DeviceID int,ChannelID int,"
    "LogType int,SubLogType int, DeviceName varchar(64),Info varchar(256),Status int)";
const char* const kInsertOperate =
    "INSERT INTO operateLogInfo(time,DeviceID,ChannelID,LogType,SubLogType, DeviceName,Info,Status)VALUES "
    "(:time,:DeviceID,:ChannelID,:LogType,:SubLogType, :DeviceName,:Info,:Status)";
const char* const kInsertAlarm =
    "INSERT INTO alarmLogInfo(time,DeviceID,ChannelID,LogType,SubLogType, DeviceName,Info,Status)VALUES "
    "(:time,:DeviceID,:ChannelID,:LogType,:SubLogType,:DeviceName,:Info,:Status)";

// The same numbers are the LogType of a record, the LogType column and the logKind of a query.
enum { OperationLog = 0, AlarmLog = 1 };

QString tableOf(int logKind)
{
  // An unknown kind gives an empty name, which selectRows takes as a failed query.
  if (logKind == OperationLog)
    return QStringLiteral("operateLogInfo");
  if (logKind == AlarmLog)
    return QStringLiteral("alarmLogInfo");
  return QString();
}

QString recordTime(const Tarsk_LogInfo& record)
{
  return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", record.Year, record.Month, record.Day, record.Hour,
                           record.Minute, record.Second);
}

QString timeText(const QDateTime& time)
{
  return time.toString(QLatin1String(CSqlLogManager::kTimeFormat));
}

// Operation records filter by their kind, alarm records by the alarm kind + 1.
int subTypeOfFilter(int logKind, int subTypeFilter)
{
  // Filter 0 means no filter, and selectRows then leaves the condition out. Alarm kind 0 therefore
  // needs filter 1, and filter 3 looks for SubLogType 2.
  return logKind == AlarmLog ? subTypeFilter - 1 : subTypeFilter;
}

}  // namespace

CSqlLogManager* CSqlLogManager::instance()
{
  // The first call also starts the writer thread, and a call after release makes a new manager
  // with a new thread.
  if (!s_instance) {
    s_instance = new CSqlLogManager;
    s_instance->start(QThread::InheritPriority);
  }
  return s_instance;
}

void CSqlLogManager::release()
{
  if (!s_instance)
    return;
  CSqlLogManager* manager = s_instance;
  // The order matters: the writer has to see the stop, write what is queued and end before the
  // object goes, since a QThread must not be destroyed while it runs.
  manager->requestStop();
  manager->wait();
  const QString path = manager->databasePath();
  if (!path.isEmpty())
    CSqliteConnection::Close(path);
  s_instance = nullptr;
  delete manager;
}

CSqlLogManager::CSqlLogManager()
{
  // A queued signal can carry a Tarsk_LogInfo only when the type is registered.
  qRegisterMetaType<Tarsk_LogInfo>("Tarsk_LogInfo");
  // The failure box is posted to this object, so it must belong to the GUI
  // thread even if a core callback made it first.
  if (QCoreApplication::instance() && thread() != QCoreApplication::instance()->thread())
    moveToThread(QCoreApplication::instance()->thread());
}

CSqlLogManager::~CSqlLogManager() = default;

int CSqlLogManager::appendLog(const Tarsk_LogInfo& record)
{
  QMutexLocker lock(&m_mutex);
  // Checked under the same lock in which failOpen sets the state and empties the queue, so no
  // record slips in after that. While the state is still Opening, records are accepted and wait
  // for a login.
  if (m_state == OpenFailed)
    return -1;
  m_queue.append(record);
  m_wake.wakeAll();
  return 1;
}

void CSqlLogManager::setLogSavingDays(int days)
{
  QMutexLocker lock(&m_mutex);
  m_savingDays = days;
  // Several changes before the writer's next turn end in one purge with the last value.
  m_purgePending = true;
  m_wake.wakeAll();
}

int CSqlLogManager::logSavingDays() const
{
  QMutexLocker lock(&m_mutex);
  return m_savingDays;
}

bool CSqlLogManager::isOpen() const
{
  return openState() == Open;
}

QString CSqlLogManager::databasePath() const
{
  QMutexLocker lock(&m_mutex);
  return m_path;
}

CSqlLogManager::OpenState CSqlLogManager::openState() const
{
  QMutexLocker lock(&m_mutex);
  return m_state;
}

bool CSqlLogManager::stopRequested() const
{
  QMutexLocker lock(&m_mutex);
  return m_stop;
}

void CSqlLogManager::requestStop()
{
  QMutexLocker lock(&m_mutex);
  // Set under the mutex that idle holds from its check until it waits; otherwise the wake could
  // fall between the two and be lost.
  m_stop = true;
  m_wake.wakeAll();
}

// ---- writer thread ---------------------------------------------------------

void CSqlLogManager::run()
{
  while (!stopRequested()) {
    // After a failed open the loop goes on, but the purge and the writing both return at once, so
    // the thread rests in idle until the stop.
    if (openState() == Opening && !openDatabase()) {
      idle();
      continue;
    }
    runPendingPurge();
    if (!writeWaitingRecords())
      idle();
  }
  writeQueueAndClose();
}

// Until a user is logged in the writer looks for one every kIdlePollMs;
// after that a record, a purge and the stop all wake it, so it waits for
// them without a limit.
void CSqlLogManager::idle()
{
  QMutexLocker lock(&m_mutex);
  // While Opening, queued records are no reason to stay awake, because they cannot be written yet.
  // After that a record that came in since the last look makes idle return at once.
  const bool waiting = m_state == Opening || m_queue.isEmpty();
  // A pending purge counts only when the database is open. After a failed open it stays pending
  // for good, and without the state test the loop would spin.
  if (m_stop || !waiting || (m_purgePending && m_state == Open))
    return;
  if (m_state == Opening)
    m_wake.wait(&m_mutex, kIdlePollMs);
  else
    m_wake.wait(&m_mutex);
}

bool CSqlLogManager::userFolder(QString& folder) const
{
  const Tarsk_UserInfo user = CUserRights::loggedInUser();
  const QString name = fixedText(user.Name, sizeof user.Name);
  if (name.isEmpty())
    return false;
  // A name that cannot be one folder gives none, so it never reaches outside
  // the users' folder.
  folder = CUserFolder::Path(name, user.Source == 1 ? CUserFolder::CloudAccount : CUserFolder::LocalAccount);
  return true;
}

// False while no user is logged in (records wait); true once the state is
// decided.
bool CSqlLogManager::openDatabase()
{
  QString folder;
  if (!userFolder(folder))
    return false;
  if (folder.isEmpty() || !makePath(folder)) {
    failOpen();
    return true;
  }
  const QString path = folder + QStringLiteral("/logs.db");
  QString driverText;
  if (CSqliteConnection::Open(path, &driverText) == CSqliteConnection::Failed) {
    qWarning("logs.db could not be opened: %s", qPrintable(driverText));
    CSqliteConnection::Close(path);
    failOpen();
    return true;
  }
  {
    QMutexLocker lock(&m_mutex);
    m_path = path;
  }
  // The path is already set because createTables finds its connection through databasePath, and
  // the lock is released because databasePath takes it again. The state becomes Open last, so no
  // query runs before the tables have been tried.
  createTables();
  QMutexLocker lock(&m_mutex);
  m_state = Open;
  return true;
}

void CSqlLogManager::failOpen()
{
  {
    QMutexLocker lock(&m_mutex);
    m_state = OpenFailed;
    m_queue.clear();
  }
  // Queued, so the box opens in the thread this object belongs to and the writer does not wait for
  // an answer.
  QMetaObject::invokeMethod(this, [this] { showOpenFailure(); }, Qt::QueuedConnection);
}

void CSqlLogManager::createTables()
{
  QSqlQuery query(CSqliteConnection::Database(databasePath()));
  // Creating a table that exists fails; that is the normal case after the first run.
  query.exec(QLatin1String(kCreateOperateTable));
  query.exec(QLatin1String(kCreateAlarmTable));
}

QList<Tarsk_LogInfo> CSqlLogManager::takeRecords()
{
  QMutexLocker lock(&m_mutex);
  if (m_state != Open)
    return QList<Tarsk_LogInfo>();
  // What exceeds kRecordsPerTurn stays queued. The writer comes back for it without idling, after
  // looking at the stop flag and a pending purge.
  const qsizetype count = std::min<qsizetype>(m_queue.size(), kRecordsPerTurn);
  QList<Tarsk_LogInfo> records = m_queue.mid(0, count);
  m_queue.remove(0, count);
  return records;
}

// Records that waited together are written in one transaction: a commit per
// record would cost a disk flush each. False when none were waiting.
bool CSqlLogManager::writeWaitingRecords()
{
  const QList<Tarsk_LogInfo> records = takeRecords();
  if (records.isEmpty())
    return false;
  QSqlDatabase db = CSqliteConnection::Database(databasePath());
  // A single record commits by itself. If no transaction can be started, the records are written
  // one by one with a commit each.
  const bool batch = records.size() > 1 && db.transaction();
  // A record that fails is reported by writeRecord and does not stop the others of the batch.
  for (const Tarsk_LogInfo& record : records)
    writeRecord(record);
  if (batch && !db.commit()) {
    // The text is taken before the rollback, which may replace the last error. The records have
    // already left the queue, so a failed commit loses the whole batch.
    const QString driverText = db.lastError().text();
    db.rollback();
    qWarning("log records not written: %s", qPrintable(driverText));
    emit logWriteFailed(driverText);
  }
  return true;
}

void CSqlLogManager::writeRecord(const Tarsk_LogInfo& record)
{
  // A record of another type is dropped without a message.
  if (record.LogType != OperationLog && record.LogType != AlarmLog)
    return;
  const bool operation = record.LogType == OperationLog;
  QSqlQuery query(CSqliteConnection::Database(databasePath()));
  query.prepare(QLatin1String(operation ? kInsertOperate : kInsertAlarm));
  query.bindValue(QStringLiteral(":time"), recordTime(record));
  query.bindValue(QStringLiteral(":DeviceID"), record.DeviceId);
  query.bindValue(QStringLiteral(":ChannelID"), record.Channel);
  query.bindValue(QStringLiteral(":LogType"), record.LogType);
  query.bindValue(QStringLiteral(":SubLogType"), record.SubType);
  // Only operation rows keep the record's text and only alarm rows keep its Status; an operation
  // row gets 0.
  query.bindValue(QStringLiteral(":Info"), operation ? fixedText(record.Text, sizeof record.Text) : QStringLiteral(""));
  query.bindValue(QStringLiteral(":Status"), operation ? 0 : record.Status);
  if (!query.exec()) {
    const QString driverText = query.lastError().text();
    qWarning("log record not written: %s", qPrintable(driverText));
    emit logWriteFailed(driverText);
  }
}

void CSqlLogManager::runPendingPurge()
{
  int days = 0;
  {
    QMutexLocker lock(&m_mutex);
    // The flag stays set until the database is open, so days set before the login are applied
    // right after it.
    if (!m_purgePending || m_state != Open)
      return;
    // Cleared in the same lock that reads the days, so a change made during the purge sets the
    // flag again and gets its own turn.
    m_purgePending = false;
    days = m_savingDays;
  }
  // Zero or fewer days would empty the tables; the settings never give that.
  if (days <= 0)
    return;
  purgeTable(QStringLiteral("operateLogInfo"), days);
  purgeTable(QStringLiteral("alarmLogInfo"), days);
}

void CSqlLogManager::purgeTable(const QString& table, int days)
{
  QSqlQuery query(CSqliteConnection::Database(databasePath()));
  // The age counts back from the newest record of this table, not from the clock, so a table
  // without new records keeps its rows. MAX on an empty table still returns one row, with a null
  // in it.
  if (!query.exec(QStringLiteral("SELECT MAX(time) FROM ") + table) || !query.next() || query.value(0).isNull())
    return;
  const QDateTime newest = QDateTime::fromString(query.value(0).toString(), QLatin1String(kTimeFormat));
  if (!newest.isValid())
    return;
  // Ends the SELECT before the same query object is prepared for the DELETE.
  query.finish();
  query.prepare(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE time < :time"));
  // With the newest record at 10:00:00 on the 31st and 30 days, rows before 10:00:00 on the 1st
  // go, and one of exactly that time stays.
  query.bindValue(QStringLiteral(":time"), timeText(newest.addDays(-days)));
  if (!query.exec())
    qWarning("log purge of %s failed: %s", qPrintable(table), qPrintable(query.lastError().text()));
}

void CSqlLogManager::writeQueueAndClose()
{
  // A user may have logged in since the last look; the last records
  // ("Logout") still find their file.
  if (openState() == Opening)
    openDatabase();
  // Ends when the queue is empty, or at once when the database is not open; records that never saw
  // a login are dropped with the manager.
  while (writeWaitingRecords()) {
  }
  const QString path = databasePath();
  if (!path.isEmpty())
    CSqliteConnection::Close(path);
}

// ---- GUI thread -------------------------------------------------------------

void CSqlLogManager::showOpenFailure()
{
  emit databaseOpenFailed();
  // Widgets need a QApplication; with a plain QCoreApplication only the signal tells of the
  // failure.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return;
  CMessageBox::showMessageBox(nullptr, CMessageBox::Critical, tr("Cannot open database"),
                              tr("Unable to establish a database connection.\nThis example needs SQLite support. "
                                 "Please read the Qt SQL driver documentation for information how to build it."
                                 "\n\nClick Cancel to exit."),
                              tr("Cancel"));
}

void CSqlLogManager::movePage(int logKind, int direction)
{
  // The paging state is not under the mutex, so queries have to come from one thread. Another kind
  // of log starts at the first page whatever the direction.
  if (logKind != m_lastKind || direction == QueryNew) {
    m_pageIndex = 0;
    std::fill(std::begin(m_pages), std::end(m_pages), PageBounds());
    m_lastKind = logKind;
  }
  if (direction == QueryNext) {
    // The last slot is reused for every page beyond it.
    if (m_pageIndex < kPageSlots - 1) {
      ++m_pageIndex;
      // The copy gives queryLogInfo the last id of the page just shown. If page 0 showed ids 1 to
      // 20, slot 1 starts with 20 and the query asks for id > 20.
      m_pages[m_pageIndex] = m_pages[m_pageIndex - 1];
    }
  } else if (direction == QueryPrevious) {
    // The page being left is forgotten and the slot before it still has its first id, so going
    // back to ids 1 to 20 asks for id >= 1. On page 0 the cleared bounds read from the start
    // again.
    m_pages[m_pageIndex] = PageBounds();
    m_pageIndex = std::max(0, m_pageIndex - 1);
  }
}

bool CSqlLogManager::selectRows(QSqlQuery& query, const QString& idCondition, int idBound, const QDateTime& begin,
                                const QDateTime& end, int logKind, int subTypeFilter, int limit)
{
  const QString table = tableOf(logKind);
  const QString path = databasePath();
  // Callers treat false as no rows, so a query before the login or after a failed open just comes
  // back empty.
  if (table.isEmpty() || !isOpen() || CSqliteConnection::Open(path) == CSqliteConnection::Failed)
    return false;
  QString sql = QStringLiteral("SELECT id, time, DeviceID, ChannelID, LogType, SubLogType, DeviceName, Info, Status "
                               "FROM ") +
                table + QStringLiteral(" WHERE ");
  // The placeholders are positional: each optional part added here needs its addBindValue below
  // under the same condition and in the same order.
  if (!idCondition.isEmpty())
    sql += QStringLiteral("id ") + idCondition + QStringLiteral(" ? AND ");
  sql += QStringLiteral("time BETWEEN ? AND ? AND LogType = ?");
  if (subTypeFilter != 0)
    sql += QStringLiteral(" AND SubLogType = ?");
  sql += QStringLiteral(" ORDER BY id");
  // A negative limit means all rows, as the backup needs.
  if (limit >= 0)
    sql += QStringLiteral(" LIMIT ?");
  query = QSqlQuery(CSqliteConnection::Database(path));
  // The rows are read once from first to last, so Qt need not cache them.
  query.setForwardOnly(true);
  if (!query.prepare(sql))
    return false;
  if (!idCondition.isEmpty())
    query.addBindValue(idBound);
  query.addBindValue(timeText(begin));
  query.addBindValue(timeText(end));
  query.addBindValue(logKind);
  if (subTypeFilter != 0)
    query.addBindValue(subTypeOfFilter(logKind, subTypeFilter));
  if (limit >= 0)
    query.addBindValue(limit);
  return query.exec();
}

Tarsk_LogInfo CSqlLogManager::recordOfRow(const QSqlQuery& query, bool withDeviceName)
{
  Tarsk_LogInfo record;
  // Clears the texts and the fields not set below; without the device name FirstText stays empty.
  std::memset(&record, 0, sizeof record);
  const QDateTime time = QDateTime::fromString(query.value(1).toString(), QLatin1String(kTimeFormat));
  // The column numbers follow the SELECT list in selectRows, so a change there has to be made here
  // too.
  record.RowId = query.value(0).toInt();
  record.Year = time.date().year();
  record.Month = time.date().month();
  record.Day = time.date().day();
  record.Hour = time.time().hour();
  record.Minute = time.time().minute();
  record.Second = time.time().second();
  record.DeviceId = query.value(2).toInt();
  record.Channel = query.value(3).toInt();
  record.LogType = query.value(4).toInt();
  record.SubType = query.value(5).toInt();
  if (withDeviceName)
    setFixedText(record.FirstText, sizeof record.FirstText, query.value(6).toString());
  setFixedText(record.Text, sizeof record.Text, query.value(7).toString());
  record.Status = query.value(8).toInt();
  return record;
}

void CSqlLogManager::queryLogInfo(int pageSize, const QDateTime& begin, const QDateTime& end, int logKind,
                                  int subTypeFilter, int direction)
{
  movePage(logKind, direction);
  // Taken only after movePage, which may change the index.
  PageBounds& page = m_pages[m_pageIndex];
  QString idCondition = QStringLiteral(">");
  int idBound = 0;
  if (direction == QueryNext)
    idBound = page.lastRowId;
  else if (direction == QueryPrevious) {
    idCondition = QStringLiteral(">=");
    idBound = page.firstRowId;
  }
  int rows = 0;
  QSqlQuery query;
  if (pageSize > 0 && selectRows(query, idCondition, idBound, begin, end, logKind, subTypeFilter, pageSize)) {
    while (query.next()) {
      const Tarsk_LogInfo record = recordOfRow(query, false);
      // With no rows the slot keeps the bounds movePage left in it, so a Next past the end can
      // still be followed by a Previous.
      if (rows == 0)
        page.firstRowId = record.RowId;
      page.lastRowId = record.RowId;
      ++rows;
      emit queryLogInfoResult(record);
    }
  }
  // Sent after a failed query too, with 0 rows, so the receiver gets an answer to each request.
  emit getQueryLogInfoNumResult(m_pageIndex, rows, page.firstRowId, page.lastRowId);
}

void CSqlLogManager::queryBackupLogInfo(const QDateTime& begin, const QDateTime& end, int logKind, int subTypeFilter)
{
  QSqlQuery query;
  if (selectRows(query, QString(), 0, begin, end, logKind, subTypeFilter, -1)) {
    // Sent only when the query ran, while the closing signal below comes in both cases, so a
    // receiver must accept a close without a create. Rows are numbered from 1.
    emit emitCreateExcel();
    int number = 0;
    while (query.next())
      emit emitGetBackupLogInfo(recordOfRow(query, true), ++number);
  }
  emit emitCloseExcel();
}
