// The log database of the logged-in user over the real core: the writer
// thread, the page and export queries, and the retention purge, against a
// real logs.db.
#include "CoreSession.h"
#include "gateway/SqlLogManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// An upper bound, not a delay: a wait ends as soon as its condition holds, so only a failing test
// takes this long.
const int kWaitMs = 20000;
// A fixed start keeps the stored time texts and the expected values constant, whatever day the
// tests run on.
const QDateTime kBase(QDate(2026, 3, 1), QTime(8, 0, 0));

// Polls the condition every 10 ms and tests it before the deadline, so one that already holds
// succeeds at once. The calling thread only sleeps here and its event loop does not run; a
// condition that depends on queued events has to process them itself.
bool waitUntil(const std::function<bool()>& condition, int ms = kWaitMs)
{
  QDeadlineTimer deadline(ms);
  while (!condition()) {
    if (deadline.hasExpired())
      return false;
    QThread::msleep(10);
  }
  return true;
}

// Builds a record as a core callback would pass it. Device 7 and channel 2 are fixed, so that a
// test can look for them in the stored row.
Tarsk_LogInfo makeRecord(int type, int subType, const QDateTime& time, const char* text = "", int status = 0)
{
  Tarsk_LogInfo record;
  std::memset(&record, 0, sizeof record);
  record.LogType = type;
  record.SubType = subType;
  record.Year = time.date().year();
  record.Month = time.date().month();
  record.Day = time.date().day();
  record.Hour = time.time().hour();
  record.Minute = time.time().minute();
  record.Second = time.time().second();
  record.DeviceId = 7;
  record.Channel = 2;
  record.RowId = -1;
  // Copies at most one byte less than the field holds. The memset above left the last byte zero,
  // so a text that is too long is cut but still terminated.
  std::strncpy(record.Text, text, sizeof record.Text - 1);
  record.Status = status;
  return record;
}

// A page query's signals as they came.
struct PageResult {
  std::vector<Tarsk_LogInfo> rows;
  // The -1 values mean that the summary signal did not come; a query that ran and matched nothing
  // reports zeros instead.
  int pageIndex = -1;
  int count = -1;
  int firstRowId = -1;
  int lastRowId = -1;
};

// Each test starts without a log file and ends without a manager. Tests write either through the
// manager's queue or straight into the file with a second connection, then compare what the other
// side sees.
class SqlLogManagerTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // One test leaves a folder at this path instead of a file, and QFile::remove does not delete a
    // folder, so both kinds are cleared.
    QFile::remove(logsPath());
    QDir(logsPath()).removeRecursively();
  }
  void TearDown() override
  {
    // Qt wants no QSqlDatabase object left on a connection when it is removed, so the member is
    // emptied first.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(kTestConnection);
    CSqlLogManager::release();
  }

  static QString logsPath() { return CCoreSession::adminFolder() + QStringLiteral("/logs.db"); }

  // The manager with the administrator logged in and its file open.
  CSqlLogManager* openManager()
  {
    CSqlLogManager* manager = CSqlLogManager::instance();
    EXPECT_TRUE(CCoreSession::logInAdmin());
    // The file opens on the writer's side some time after the login, so the login alone does not
    // mean that the tables are there. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(waitUntil([manager] { return manager->isOpen(); }));
    return manager;
  }

  // The test's own connection to the file, beside the manager's.
  QSqlDatabase& db()
  {
    // Opened at first use, not in SetUp: SQLite creates a missing file when it opens one, and most
    // tests need the manager to make the file and its tables.
    if (!m_db.isValid()) {
      m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kTestConnection);
      m_db.setDatabaseName(logsPath());
      // Two connections write to the same file, so a statement that meets the other's lock waits
      // up to 5000 ms before it fails as busy.
      m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
      EXPECT_TRUE(m_db.open());
    }
    return m_db;
  }

  // Gives -1 when the query fails, for example while the table does not exist, so a caller that
  // polls for a count simply goes on waiting.
  int rowCount(const QString& table)
  {
    QSqlQuery query(db());
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) || !query.next())
      return -1;
    return query.value(0).toInt();
  }

  // Writes rows past the manager, row i at first plus i seconds, all for device 1 and channel 0.
  // Ids go on from the table's last one, so in a new file the first call gives ids 1 to count. The
  // table name is joined into the text because a placeholder cannot stand for a table.
  void insertRows(const QString& table, int logType, int subType, const QDateTime& first, int count)
  {
    // One transaction for all rows spares a commit for each of them, and the manager's connection
    // sees either none of them or the whole batch.
    db().transaction();
    QSqlQuery query(db());
    query.prepare(QStringLiteral("INSERT INTO ") + table +
                  QStringLiteral("(time,DeviceID,ChannelID,LogType,SubLogType,Info,Status) VALUES (?,1,0,?,?,'',0)"));
    for (int i = 0; i < count; ++i) {
      // The time is stored as text, so it has to be in the manager's own format to compare
      // correctly with the bounds of its queries.
      query.addBindValue(first.addSecs(i).toString(QLatin1String(CSqlLogManager::kTimeFormat)));
      query.addBindValue(logType);
      query.addBindValue(subType);
      ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }
    db().commit();
  }

  // Runs one page query and collects its signals. The manager remembers the position between
  // calls, so QueryNext and QueryPrevious go on from the page fetched last, and a test has to
  // begin with QueryNew.
  PageResult page(CSqlLogManager* manager, const QDateTime& begin, const QDateTime& end, int kind, int filter,
                  int direction, int pageSize = 128)
  {
    PageResult result;
    // Without a receiver object the lambda runs directly in the emitting call, so the rows are
    // complete when queryLogInfo returns.
    const QMetaObject::Connection rows = QObject::connect(
        manager, &CSqlLogManager::queryLogInfoResult, [&result](Tarsk_LogInfo record) { result.rows.push_back(record); });
    const QMetaObject::Connection count =
        QObject::connect(manager, &CSqlLogManager::getQueryLogInfoNumResult, [&result](int index, int n, int f, int l) {
          result.pageIndex = index;
          result.count = n;
          result.firstRowId = f;
          result.lastRowId = l;
        });
    manager->queryLogInfo(pageSize, begin, end, kind, filter, direction);
    // Both lambdas hold a reference to the local result; left connected, they would write to it
    // after this function has returned.
    QObject::disconnect(rows);
    QObject::disconnect(count);
    return result;
  }

  // Qt keeps connections by name. A name of its own keeps this one from replacing another in the
  // same process.
  static const QString kTestConnection;
  QSqlDatabase m_db;
};

const QString SqlLogManagerTest::kTestConnection = QStringLiteral("logs-test");

TEST_F(SqlLogManagerTest, RecordsQueuedBeforeTheFileOpensAreWritten)
{
  CSqlLogManager* manager = CSqlLogManager::instance();
  // Queued before the login (in its own test process) or at least before
  // the writer had its first look.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(manager->appendLog(makeRecord(0, 1, kBase.addSecs(i), "early")), 1);
  ASSERT_TRUE(CCoreSession::logInAdmin());
  ASSERT_TRUE(waitUntil([manager] { return manager->isOpen(); }));
  EXPECT_EQ(manager->databasePath(), logsPath());
  // The file being open does not mean the queue has been written yet, so the count is polled.
  EXPECT_TRUE(waitUntil([this] { return rowCount(QStringLiteral("operateLogInfo")) == 3; }));
}

// A core callback that happens to make the manager first still leaves it with
// the GUI thread, where its failure box is shown.
TEST_F(SqlLogManagerTest, TheManagerBelongsToTheGuiThread)
{
  CSqlLogManager* made = nullptr;
  std::unique_ptr<QThread> callback(QThread::create([&made] { made = CSqlLogManager::instance(); }));
  callback->start();
  // Waiting for the thread to end comes before the pointer is read, so the two threads do not
  // touch it at the same time.
  ASSERT_TRUE(callback->wait(kWaitMs));
  ASSERT_NE(made, nullptr);
  // A QObject belongs to the thread that creates it unless it is moved, which here would be the
  // callback thread that has already ended.
  EXPECT_EQ(made->thread(), QCoreApplication::instance()->thread());
}

TEST_F(SqlLogManagerTest, OperationAndAlarmRecordsLandInTheirTables)
{
  CSqlLogManager* manager = openManager();
  // Status 9 is there to be dropped, as operation rows are stored with 0. The two bytes after
  // "Login" are one UTF-8 letter and show that the text is not read byte by byte.
  manager->appendLog(makeRecord(0, 5, kBase, "Login \xC3\xA4", 9));
  // Alarm rows are the other way round: the status is kept and the text is not stored.
  manager->appendLog(makeRecord(1, 2, kBase.addSecs(1), "ignored", 1));
  manager->appendLog(makeRecord(3, 0, kBase.addSecs(2), "unknown type"));
  // The alarm was queued after the operation record, so with records written in order its row
  // means that the other one is there as well.
  ASSERT_TRUE(waitUntil([this] { return rowCount(QStringLiteral("alarmLogInfo")) == 1; }));
  QSqlQuery query(db());
  ASSERT_TRUE(query.exec(QStringLiteral("SELECT time,DeviceID,ChannelID,LogType,SubLogType,DeviceName,Info,Status "
                                        "FROM operateLogInfo")));
  ASSERT_TRUE(query.next());
  EXPECT_EQ(query.value(0).toString(), QStringLiteral("2026-03-01 08:00:00"));
  EXPECT_EQ(query.value(1).toInt(), 7);
  EXPECT_EQ(query.value(2).toInt(), 2);
  EXPECT_EQ(query.value(3).toInt(), 0);
  EXPECT_EQ(query.value(4).toInt(), 5);
  EXPECT_TRUE(query.value(5).isNull());
  EXPECT_EQ(query.value(6).toString(), QString::fromUtf8("Login \xC3\xA4"));
  EXPECT_EQ(query.value(7).toInt(), 0) << "operation rows keep status 0";
  EXPECT_FALSE(query.next());
  ASSERT_TRUE(query.exec(QStringLiteral("SELECT LogType,SubLogType,Info,Status FROM alarmLogInfo")));
  ASSERT_TRUE(query.next());
  EXPECT_EQ(query.value(0).toInt(), 1);
  EXPECT_EQ(query.value(1).toInt(), 2);
  // A null QString equals an empty one, so this holds for a NULL column as well as for an empty
  // text.
  EXPECT_EQ(query.value(2).toString(), QString());
  EXPECT_EQ(query.value(3).toInt(), 1);
}

TEST_F(SqlLogManagerTest, AFailedInsertIsReportedAndTheNextRecordWritten)
{
  CSqlLogManager* manager = openManager();
  std::atomic<int> failures{0};
  // The signal comes from the writer thread while this thread sleeps in waitUntil, so a queued
  // connection would not be served. The direct one runs the lambda in the writer thread, which is
  // why the counter is atomic.
  QObject::connect(manager, &CSqlLogManager::logWriteFailed, manager, [&failures](const QString&) { ++failures; },
                   Qt::DirectConnection);
  // Dropping one table makes its inserts fail while the file stays open and the alarm table goes
  // on working.
  QSqlQuery(db()).exec(QStringLiteral("DROP TABLE operateLogInfo"));
  manager->appendLog(makeRecord(0, 1, kBase, "lost"));
  // The failure has to be seen before the next record is queued, to show that the writer carries
  // on after an error.
  ASSERT_TRUE(waitUntil([&failures] { return failures.load() == 1; }));
  manager->appendLog(makeRecord(1, 2, kBase, ""));
  EXPECT_TRUE(waitUntil([this] { return rowCount(QStringLiteral("alarmLogInfo")) == 1; }));
}

TEST_F(SqlLogManagerTest, ReleaseWritesEveryQueuedRecord)
{
  CSqlLogManager* manager = openManager();
  // The types alternate between 0 and 1, so 500 records make 250 for each table.
  for (int i = 0; i < 500; ++i)
    manager->appendLog(makeRecord(i % 2, 1, kBase.addSecs(i)));
  CSqlLogManager::release();
  // Counted once, without polling: release must not return before the queue is written.
  EXPECT_EQ(rowCount(QStringLiteral("operateLogInfo")), 250);
  EXPECT_EQ(rowCount(QStringLiteral("alarmLogInfo")), 250);
}

TEST_F(SqlLogManagerTest, AFileThatCannotOpenRefusesLaterRecords)
{
  ASSERT_TRUE(QDir().mkpath(logsPath()));  // a folder where the file should be
  CSqlLogManager* manager = CSqlLogManager::instance();
  std::atomic<bool> reported{false};
  QObject::connect(manager, &CSqlLogManager::databaseOpenFailed, [&reported] { reported = true; });
  ASSERT_TRUE(CCoreSession::logInAdmin());
  // Each poll queues one more record. These are accepted until the writer has tried to open the
  // file, and from then on the answer is -1.
  ASSERT_TRUE(waitUntil([manager] { return manager->appendLog(makeRecord(0, 1, kBase)) == -1; }));
  EXPECT_FALSE(manager->isOpen());
  ASSERT_TRUE(waitUntil([&reported] {
    // waitUntil does not run the event loop, so the condition does, to let through whatever is
    // queued for this thread.
    QCoreApplication::processEvents();
    return reported.load();
  }));
  // Without an open file the query still sends its summary with a count of 0, so a caller waiting
  // for it is not left hanging.
  const PageResult result = page(manager, kBase, kBase.addDays(1), 0, 0, CSqlLogManager::QueryNew);
  EXPECT_EQ(result.count, 0);
}

TEST_F(SqlLogManagerTest, PagesOfTwoHundredMatches)
{
  CSqlLogManager* manager = openManager();
  insertRows(QStringLiteral("alarmLogInfo"), 1, 2, kBase, 200);
  // The end of the range is included, so this is the time of row 200 exactly.
  const QDateTime end = kBase.addSecs(199);

  const PageResult first = page(manager, kBase, end, 1, 0, CSqlLogManager::QueryNew);
  ASSERT_EQ(first.rows.size(), 128u);
  EXPECT_EQ(first.pageIndex, 0);
  EXPECT_EQ(first.count, 128);
  EXPECT_EQ(first.firstRowId, 1);
  EXPECT_EQ(first.lastRowId, 128);
  EXPECT_EQ(first.rows.front().Year, 2026);
  EXPECT_EQ(first.rows.front().Hour, 8);
  EXPECT_EQ(first.rows.front().SubType, 2);
  // Row 128 lies 127 seconds after the start, at 08:02:07, so its second is 7.
  EXPECT_EQ(first.rows.back().Second, 127 % 60);

  // Only the direction differs from the first call; the manager goes on after id 128 and finds the
  // remaining 200 - 128 = 72 rows.
  const PageResult next = page(manager, kBase, end, 1, 0, CSqlLogManager::QueryNext);
  EXPECT_EQ(next.pageIndex, 1);
  EXPECT_EQ(next.count, 72);
  EXPECT_EQ(next.firstRowId, 129);
  EXPECT_EQ(next.lastRowId, 200);

  const PageResult previous = page(manager, kBase, end, 1, 0, CSqlLogManager::QueryPrevious);
  EXPECT_EQ(previous.pageIndex, 0);
  EXPECT_EQ(previous.count, 128);
  EXPECT_EQ(previous.firstRowId, 1);
  EXPECT_EQ(previous.lastRowId, 128);
}

// A page that is exactly full does not show whether more follows: 128 matches give a full first
// page and an empty second one, 129 give 128 and 1.
TEST_F(SqlLogManagerTest, PageBoundaries)
{
  struct Case {
    int matches;
    int firstPage;
    int secondPage;
  };
  const Case cases[] = {{127, 127, 0}, {128, 128, 0}, {129, 128, 1}};
  CSqlLogManager* manager = openManager();
  // Serves as the id of the case's first row and also as its day offset: 1, then 1 + 127 = 128,
  // then 128 + 128 = 256.
  int firstId = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.matches);
    // Each case its own day, so that the others do not match.
    const QDateTime begin = kBase.addDays(firstId);
    insertRows(QStringLiteral("operateLogInfo"), 0, 4, begin, c.matches);
    const QDateTime end = begin.addSecs(c.matches - 1);
    EXPECT_EQ(page(manager, begin, end, 0, 0, CSqlLogManager::QueryNew).count, c.firstPage);
    const PageResult second = page(manager, begin, end, 0, 0, CSqlLogManager::QueryNext);
    EXPECT_EQ(second.count, c.secondPage);
    // Only the last case gets here, and its second page starts at id 256 + 128 = 384.
    if (c.secondPage > 0) {
      EXPECT_EQ(second.firstRowId, firstId + 128);
    }
    firstId += c.matches;
  }
}

// Kind 1 queries the alarm table and kind 0 the operation table; filter 0 takes every sub type. An
// alarm filter is the sub type plus one, so 3 finds motion, stored as 2, while the operation
// filter 3 finds sub type 3 itself.
TEST_F(SqlLogManagerTest, FiltersAndTimeRange)
{
  CSqlLogManager* manager = openManager();
  insertRows(QStringLiteral("alarmLogInfo"), 1, 0, kBase, 5);           // video loss, ids 1..5
  insertRows(QStringLiteral("alarmLogInfo"), 1, 2, kBase, 3);           // motion, ids 6..8
  insertRows(QStringLiteral("alarmLogInfo"), 1, 2, kBase.addSecs(60), 1);  // motion after the range
  insertRows(QStringLiteral("operateLogInfo"), 0, 3, kBase, 2);

  const PageResult motion = page(manager, kBase, kBase.addSecs(2), 1, 3, CSqlLogManager::QueryNew);
  ASSERT_EQ(motion.count, 3);
  for (const Tarsk_LogInfo& row : motion.rows)
    EXPECT_EQ(row.SubType, 2);

  // The begin and end times are both included, to the second.
  EXPECT_EQ(page(manager, kBase.addSecs(1), kBase.addSecs(2), 1, 1, CSqlLogManager::QueryNew).count, 2);
  // The range now reaches the late motion row, and without a filter that makes 5 + 3 + 1 = 9.
  EXPECT_EQ(page(manager, kBase, kBase.addSecs(60), 1, 0, CSqlLogManager::QueryNew).count, 9);
  EXPECT_EQ(page(manager, kBase, kBase.addSecs(1), 0, 3, CSqlLogManager::QueryNew).count, 2);

  const PageResult none = page(manager, kBase.addDays(-3), kBase.addDays(-2), 1, 0, CSqlLogManager::QueryNew);
  EXPECT_EQ(none.pageIndex, 0);
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.firstRowId, 0);
  EXPECT_EQ(none.lastRowId, 0);
}

TEST_F(SqlLogManagerTest, PageIndexStaysInRange)
{
  CSqlLogManager* manager = openManager();
  insertRows(QStringLiteral("operateLogInfo"), 0, 1, kBase, 300);
  const QDateTime end = kBase.addSecs(299);
  page(manager, kBase, end, 0, 0, CSqlLogManager::QueryNew, 2);
  PageResult last;
  // 300 rows make 150 pages of 2, so 130 steps do not run out of rows but do go past the last
  // slot.
  for (int i = 0; i < 130; ++i) {
    last = page(manager, kBase, end, 0, 0, CSqlLogManager::QueryNext, 2);
    ASSERT_GE(last.pageIndex, 0);
    ASSERT_LT(last.pageIndex, CSqlLogManager::kPageSlots);
  }
  // Beyond the last slot the pages go on through it.
  EXPECT_EQ(last.pageIndex, CSqlLogManager::kPageSlots - 1);
  // The index stands still at the last slot while the rows move on: 130 pages of 2 lie before this
  // one, so it starts at id 261.
  EXPECT_EQ(last.firstRowId, 261);

  // QueryNew goes back to the first page from the last slot. A step back from there repeats that
  // page and does not take the index below 0.
  const PageResult first = page(manager, kBase, end, 0, 0, CSqlLogManager::QueryNew, 2);
  const PageResult previous = page(manager, kBase, end, 0, 0, CSqlLogManager::QueryPrevious, 2);
  EXPECT_EQ(previous.pageIndex, 0);
  EXPECT_EQ(previous.firstRowId, first.firstRowId);
  EXPECT_EQ(previous.count, 2);
}

TEST_F(SqlLogManagerTest, ExportEmitsCreateNumberedRowsAndClose)
{
  CSqlLogManager* manager = openManager();
  insertRows(QStringLiteral("alarmLogInfo"), 1, 1, kBase, 3);
  QStringList seen;
  QObject::connect(manager, &CSqlLogManager::emitCreateExcel, [&seen] { seen << QStringLiteral("create"); });
  QObject::connect(manager, &CSqlLogManager::emitGetBackupLogInfo, [&seen](Tarsk_LogInfo row, int number) {
    seen << QStringLiteral("%1:%2").arg(number).arg(row.RowId);
  });
  QObject::connect(manager, &CSqlLogManager::emitCloseExcel, [&seen] { seen << QStringLiteral("close"); });
  // The export has no page size or direction; it sends every match in one run, numbered from 1
  // beside the row id. Alarm filter 2 finds sub type 1.
  manager->queryBackupLogInfo(kBase, kBase.addSecs(10), 1, 2);
  EXPECT_EQ(seen, QStringList({"create", "1:1", "2:2", "3:3", "close"}));

  seen.clear();
  // With the table gone the query fails: no create signal is sent, but close still is, so a
  // listener can rely on it to finish.
  QSqlQuery(db()).exec(QStringLiteral("DROP TABLE alarmLogInfo"));
  manager->queryBackupLogInfo(kBase, kBase.addSecs(10), 1, 0);
  EXPECT_EQ(seen, QStringList({"close"}));
}

// Rows more than the saving days older than each table's newest row go,
// at open and after a new number of days.
TEST_F(SqlLogManagerTest, RetentionPurge)
{
  // Age is measured from the newest row and not from the clock, so fixed dates work on any day.
  const QDateTime newest(QDate(2026, 6, 30), QTime(12, 0, 0));
  {
    // A file of an earlier run, before the manager opens it.
    ASSERT_TRUE(QDir().mkpath(CCoreSession::adminFolder()));
    // This first use of the connection creates the file, but SQLite does not create folders, hence
    // the mkpath before it. The manager has not run yet, so the table is made by hand.
    QSqlQuery create(db());
    ASSERT_TRUE(create.exec(QStringLiteral(
        "create table alarmLogInfo(id INTEGER primary key AUTOINCREMENT, time DateTime,DeviceID int,ChannelID int,"
        "LogType int,SubLogType int, DeviceName varchar(64),Info varchar(256),Status int)")));
    insertRows(QStringLiteral("alarmLogInfo"), 1, 0, newest.addDays(-31), 1);
    insertRows(QStringLiteral("alarmLogInfo"), 1, 0, newest.addDays(-29), 1);
    insertRows(QStringLiteral("alarmLogInfo"), 1, 0, newest, 1);
  }
  CSqlLogManager* manager = openManager();
  // The purge at open removes the row of 31 days and keeps that of 29.
  EXPECT_TRUE(waitUntil([this] { return rowCount(QStringLiteral("alarmLogInfo")) == 2; }));

  // The file is already open, so these rows stay until the number of days changes; 11 and 9 lie on
  // either side of the 10 set below.
  insertRows(QStringLiteral("operateLogInfo"), 0, 0, newest.addDays(-11), 1);
  insertRows(QStringLiteral("operateLogInfo"), 0, 0, newest.addDays(-9), 1);
  insertRows(QStringLiteral("operateLogInfo"), 0, 0, newest, 1);
  manager->setLogSavingDays(10);
  EXPECT_EQ(manager->logSavingDays(), 10);
  // The new number reads back at once, but the purge runs on its own time, so both tables are
  // polled.
  EXPECT_TRUE(waitUntil([this] { return rowCount(QStringLiteral("operateLogInfo")) == 2; }));
  // The change reaches both tables: the alarm row of 29 days, kept before, now goes as well.
  EXPECT_TRUE(waitUntil([this] { return rowCount(QStringLiteral("alarmLogInfo")) == 1; }));
  QSqlQuery query(db());
  // The stored format starts with the year, so the smallest text is the oldest time; it shows that
  // the row of 11 days went and not another.
  ASSERT_TRUE(query.exec(QStringLiteral("SELECT MIN(time) FROM operateLogInfo")) && query.next());
  EXPECT_EQ(query.value(0).toString(), newest.addDays(-9).toString(QLatin1String(CSqlLogManager::kTimeFormat)));
}

}  // namespace
