// The SQLite helper against real files: bound values, tables made at every
// open, a connection per thread and the event of an open failure.
#include "store/SqliteStore.h"

#include <QDir>
#include <QFile>

#include <QThread>

#include <memory>

#include "HubTestSupport.h"

namespace {

const QStringList kNotesTable{
    QStringLiteral("CREATE TABLE Notes (ID INTEGER PRIMARY KEY AUTOINCREMENT,Text VARCHAR(64) NOT NULL UNIQUE)")};

class SqliteStoreTest : public HubHomeTest {
protected:
  QString DbPath() const { return Home() + QStringLiteral("/notes.db"); }
};

TEST_F(SqliteStoreTest, BoundTextsComeBackUnchangedAndTablesSurviveReopen)
{
  const QStringList texts{QStringLiteral("O'Brien"), QStringLiteral("a\"b;--"),
                          QStringLiteral("'); DROP TABLE Notes; --"), QString::fromUtf8("Grüße")};
  {
    CSqliteStore store(DbPath(), QStringLiteral("notes"), kNotesTable);
    for (const QString& text : texts)
      ASSERT_TRUE(store.Run(QStringLiteral("INSERT INTO Notes (Text) VALUES (?)"), {text}).ok) << qPrintable(text);
  }
  // A second start runs CREATE TABLE again; its failure is ignored and the rows stay.
  CSqliteStore again(DbPath(), QStringLiteral("notes"), kNotesTable);
  const SqlOutcome all = again.Run(QStringLiteral("SELECT * FROM Notes ORDER BY ID"));
  ASSERT_TRUE(all.ok) << qPrintable(all.errorText);
  ASSERT_EQ(all.rows.size(), texts.size());
  for (int i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(all.rows[i][0].toInt(), i + 1);
    EXPECT_EQ(all.rows[i][1].toString(), texts[i]);
  }
  EXPECT_TRUE(Events().isEmpty());
}

TEST_F(SqliteStoreTest, ConstraintFailureReportsSqliteCode)
{
  CSqliteStore store(DbPath(), QStringLiteral("notes"), kNotesTable);
  ASSERT_TRUE(store.Run(QStringLiteral("INSERT INTO Notes (Text) VALUES (?)"), {QStringLiteral("x")}).ok);
  const SqlOutcome twice = store.Run(QStringLiteral("INSERT INTO Notes (Text) VALUES (?)"), {QStringLiteral("x")});
  EXPECT_FALSE(twice.ok);
  EXPECT_EQ(twice.nativeErrorCode.toInt(), CSqliteStore::kUniqueConstraintCode);
}

// A transaction keeps all of its rows or none: a failed statement, or work
// that gives up, leaves the table as it was.
TEST_F(SqliteStoreTest, ATransactionKeepsAllOfItsRowsOrNone)
{
  CSqliteStore store(DbPath(), QStringLiteral("notes"), kNotesTable);
  const QString insert = QStringLiteral("INSERT INTO Notes (Text) VALUES (?)");
  const auto insertBoth = [&](const QString& second) {
    return store.RunTransaction([&] {
      return store.Run(insert, {QStringLiteral("first")}).ok && store.Run(insert, {second}).ok;
    });
  };
  // The second insert hits the UNIQUE name of the first.
  EXPECT_FALSE(insertBoth(QStringLiteral("first")));
  EXPECT_FALSE(store.RunTransaction([&] { return store.Run(insert, {QStringLiteral("given up")}).ok && false; }));
  EXPECT_TRUE(store.Run(QStringLiteral("SELECT * FROM Notes")).rows.isEmpty());

  EXPECT_TRUE(insertBoth(QStringLiteral("second")));
  EXPECT_EQ(store.Run(QStringLiteral("SELECT * FROM Notes")).rows.size(), 2);
}

TEST_F(SqliteStoreTest, TwoThreadsWriteThroughConnectionsOfTheirOwn)
{
  CSqliteStore store(DbPath(), QStringLiteral("notes"), kNotesTable);
  const int perThread = 50;
  QString names[2];
  bool allOk[2] = {true, true};
  auto writer = [&](int which) {
    names[which] = store.ConnectionName();
    for (int i = 0; i < perThread; ++i) {
      const QString text = QStringLiteral("t%1-%2").arg(which).arg(i);
      allOk[which] = store.Run(QStringLiteral("INSERT INTO Notes (Text) VALUES (?)"), {text}).ok && allOk[which];
    }
  };
  std::unique_ptr<QThread> first(QThread::create(writer, 0));
  std::unique_ptr<QThread> second(QThread::create(writer, 1));
  first->start();
  second->start();
  first->wait();
  second->wait();
  EXPECT_TRUE(allOk[0]);
  EXPECT_TRUE(allOk[1]);
  EXPECT_NE(names[0], names[1]);
  EXPECT_TRUE(names[0].startsWith(DbPath() + QLatin1Char('@')));
  const SqlOutcome count = store.Run(QStringLiteral("SELECT COUNT(*) FROM Notes"));
  ASSERT_TRUE(count.ok);
  EXPECT_EQ(count.rows.value(0).value(0).toInt(), 2 * perThread);
}

TEST_F(SqliteStoreTest, OpenFailureRaisesOneTextEventWithTheDriverText)
{
  // A folder stands where the file should be, so SQLite cannot open it.
  ASSERT_TRUE(QDir(Home()).mkpath(QStringLiteral("notes.db")));
  CSqliteStore store(DbPath(), QStringLiteral("notes"), kNotesTable);
  EXPECT_FALSE(store.Open());
  EXPECT_FALSE(store.Run(QStringLiteral("SELECT * FROM Notes")).ok);
  const QList<SeenEvent> events = Events();
  ASSERT_EQ(events.size(), 1);
  EXPECT_EQ(events[0].eventClass, 7);
  EXPECT_EQ(events[0].code, 0);
  EXPECT_FALSE(events[0].text.isEmpty());
  for (int i : {0, 1, 2, 4, 5})
    EXPECT_EQ(events[0].values[i], 0) << "value " << i + 3;
}

}  // namespace
