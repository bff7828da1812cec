// Each thread's own SQLite connection against real files: its name, opening
// once, waiting for another connection's write lock, an open failure's text
// and the close when the thread ends.
#include <gtest/gtest.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

#include "common/SqliteConnection.h"

namespace {

class SqliteConnection : public ::testing::Test {
protected:
  // Qt's driver table is made by the first thread that asks for a driver;
  // made on a test's short-lived thread it would outlive that thread's data.
  void SetUp() override { QSqlDatabase::drivers(); }
  QString DbPath() const { return m_dir.filePath(QStringLiteral("notes.db")); }
  void TearDown() override { CSqliteConnection::Close(DbPath()); }

  static bool Exec(const QString& file, const QString& sql)
  {
    QSqlQuery query(CSqliteConnection::Database(file));
    return query.exec(sql);
  }

  QTemporaryDir m_dir;
};

TEST_F(SqliteConnection, TheNameIsTheFileAndTheThread)
{
  const QString mine = CSqliteConnection::Name(DbPath());
  QString other;
  std::thread([&] { other = CSqliteConnection::Name(DbPath()); }).join();
  EXPECT_TRUE(mine.startsWith(DbPath() + QLatin1Char('@')));
  EXPECT_TRUE(other.startsWith(DbPath() + QLatin1Char('@')));
  EXPECT_NE(mine, other);
  EXPECT_EQ(CSqliteConnection::Name(DbPath()), mine);
}

TEST_F(SqliteConnection, OpensOnceUntilClosed)
{
  EXPECT_FALSE(CSqliteConnection::Database(DbPath()).isValid());
  EXPECT_EQ(CSqliteConnection::Open(DbPath()), CSqliteConnection::Opened);
  EXPECT_EQ(CSqliteConnection::Open(DbPath()), CSqliteConnection::AlreadyOpen);
  ASSERT_TRUE(Exec(DbPath(), QStringLiteral("CREATE TABLE Notes (Text VARCHAR(64))")));
  CSqliteConnection::Close(DbPath());
  EXPECT_FALSE(CSqliteConnection::Database(DbPath()).isValid());
  // The file keeps what the closed connection wrote.
  EXPECT_EQ(CSqliteConnection::Open(DbPath()), CSqliteConnection::Opened);
  EXPECT_TRUE(Exec(DbPath(), QStringLiteral("INSERT INTO Notes (Text) VALUES ('x')")));
}

// Without the busy time-out the second writer would fail at once with
// "database is locked"; with it, it waits for the first one's commit.
TEST_F(SqliteConnection, AWriterWaitsForAnotherThreadsWriteLock)
{
  ASSERT_EQ(CSqliteConnection::Open(DbPath()), CSqliteConnection::Opened);
  ASSERT_TRUE(Exec(DbPath(), QStringLiteral("CREATE TABLE Notes (Text VARCHAR(64))")));
  ASSERT_TRUE(Exec(DbPath(), QStringLiteral("BEGIN IMMEDIATE")));
  ASSERT_TRUE(Exec(DbPath(), QStringLiteral("INSERT INTO Notes (Text) VALUES ('first')")));
  bool secondOk = false;
  std::thread second([&] {
    if (CSqliteConnection::Open(DbPath()) == CSqliteConnection::Opened)
      secondOk = Exec(DbPath(), QStringLiteral("INSERT INTO Notes (Text) VALUES ('second')"));
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(Exec(DbPath(), QStringLiteral("COMMIT")));
  second.join();
  EXPECT_TRUE(secondOk);
  QSqlQuery count(CSqliteConnection::Database(DbPath()));
  ASSERT_TRUE(count.exec(QStringLiteral("SELECT COUNT(*) FROM Notes")) && count.next());
  EXPECT_EQ(count.value(0).toInt(), 2);
}

TEST_F(SqliteConnection, AnOpenFailureGivesTheDriversText)
{
  // A folder stands where the file should be, so SQLite cannot open it.
  ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("notes.db")));
  QString driverError;
  EXPECT_EQ(CSqliteConnection::Open(DbPath(), &driverError), CSqliteConnection::Failed);
  EXPECT_FALSE(driverError.isEmpty());
  EXPECT_EQ(CSqliteConnection::Open(DbPath()), CSqliteConnection::Failed);
}

TEST_F(SqliteConnection, AThreadsConnectionClosesWhenTheThreadEnds)
{
  QString name;
  bool opened = false;
  std::thread([&] {
    name = CSqliteConnection::Name(DbPath());
    opened = CSqliteConnection::Open(DbPath()) == CSqliteConnection::Opened && QSqlDatabase::contains(name);
  }).join();
  EXPECT_TRUE(opened);
  EXPECT_FALSE(QSqlDatabase::contains(name));
}

}  // namespace
