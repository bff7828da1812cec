// The error log under a program directory of the test's own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <thread>
#include <vector>

#include "util/WriteLogThread.h"

namespace {

class ErrorLog : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_home.isValid());
    // Saved before the variable is replaced. The replacement has to come before the first
    // GetInstance call of a test, so that the log lands in the temporary directory.
    m_saved = qgetenv("AMBREL_HOME");
    qputenv("AMBREL_HOME", m_home.path().toLocal8Bit());
  }
  void TearDown() override
  {
    // Comes first, while the temporary directory still exists and the variable still points to it.
    // It also gives the next test a fresh instance and a file of its own.
    CWriteLogThread::Release();
    // An unset variable and an empty one both read back as empty, and both end up unset.
    if (m_saved.isEmpty())
      qunsetenv("AMBREL_HOME");
    else
      qputenv("AMBREL_HOME", m_saved);
  }

  // The file's lines, each of which must end in CR LF.
  static QList<QByteArray> LinesOf(const QString& path)
  {
    QFile file(path);
    // A missing file gives no lines, so the caller's check of the line count is what fails.
    if (!file.open(QIODevice::ReadOnly))
      return {};
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Splitting "a\r\n" gives "a\r" and an empty piece: the piece is removed below, and the CR is
    // checked and chopped line by line.
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();  // after the final line end
    for (QByteArray& line : lines) {
      EXPECT_TRUE(line.endsWith('\r')) << line.constData();
      line.chop(1);
    }
    return lines;
  }

  QTemporaryDir m_home;
  QByteArray m_saved;
};

TEST_F(ErrorLog, OneFilePerRunNamedAfterItsStartWithTheStartLine)
{
  CWriteLogThread* log = CWriteLogThread::GetInstance();
  EXPECT_EQ(CWriteLogThread::GetInstance(), log);
  // Waits for the writer, since the directory is read straight afterwards.
  CWriteLogThread::FlushInstance();

  const QStringList files = QDir(m_home.path() + QStringLiteral("/ErrorLog")).entryList(QDir::Files);
  ASSERT_EQ(files.size(), 1);
  // The stamp runs from the year down to the second, so two logs started within one second share a
  // name.
  const QRegularExpression name(QStringLiteral(R"(^Ambrel_Error_Log_\d{4}_\d\d_\d\d_\d\d_\d\d_\d\d\.txt$)"));
  EXPECT_TRUE(name.match(files[0]).hasMatch()) << files[0].toStdString();
  EXPECT_EQ(QFileInfo(log->FileName()).fileName(), files[0]);

  const QList<QByteArray> lines = LinesOf(log->FileName());
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(lines[0], QByteArray("--------------------->Ambrel Error Info Start<----------------------"));
}

TEST_F(ErrorLog, LinesFromManyThreadsEachStandOnTheirOwn)
{
  constexpr int kThreads = 4;
  constexpr int kLinesEach = 50;
  // Created here, as the data hub creates it, so that the writer's thread
  // object does not belong to a thread that ends during the test.
  CWriteLogThread::GetInstance();
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([t] {
      for (int i = 0; i < kLinesEach; ++i)
        CWriteLogThread::GetInstance()->Enqueue(QStringLiteral("writer %1 line %2").arg(t).arg(i));
    });
  }
  // All writers must have finished queuing before the flush, or the count of 1 + 4 * 50 = 201
  // lines could come up short.
  for (std::thread& w : writers)
    w.join();
  CWriteLogThread::FlushInstance();

  const QList<QByteArray> lines = LinesOf(CWriteLogThread::GetInstance()->FileName());
  ASSERT_EQ(lines.size(), 1 + kThreads * kLinesEach);
  // Each writer's lines keep their order.
  for (int t = 0; t < kThreads; ++t) {
    // The number this writer's next line must carry. Lines of different writers may be mixed, but
    // a lost, repeated or swapped line breaks the count within one writer.
    int next = 0;
    const QByteArray prefix = QStringLiteral("writer %1 line ").arg(t).toLatin1();
    for (const QByteArray& line : lines) {
      if (line.startsWith(prefix)) {
        EXPECT_EQ(line.mid(prefix.size()).toInt(), next);
        ++next;
      }
    }
    EXPECT_EQ(next, kLinesEach);
  }
}

TEST_F(ErrorLog, ATextEndsAtItsFirstZeroAndKeepsItsLineEnd)
{
  CWriteLogThread* log = CWriteLogThread::GetInstance();
  // The explicit length of 14 carries the zero into the QString: seven bytes for "caméra", as the
  // é takes two, then the zero and six for "hidden".
  log->Enqueue(QString::fromUtf8("caméra\0hidden", 14));
  log->Enqueue(QStringLiteral("real all devices from db, query size = 3"));
  log->Flush();
  const QList<QByteArray> lines = LinesOf(log->FileName());
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[1], QByteArray("cam\xC3\xA9ra"));
  EXPECT_EQ(lines[2], QByteArray("real all devices from db, query size = 3"));
}

TEST_F(ErrorLog, ReleaseWritesWhatIsQueuedAndAFileOfTheSameNameIsContinued)
{
  const QString root = m_home.path();
  QString fileName;
  {
    // Built directly instead of through GetInstance, so that two writers can follow each other on
    // the same root within one test.
    CWriteLogThread first(root);
    fileName = first.FileName();
    first.Enqueue(QStringLiteral("first run"));
  }  // never started: the destructor writes the queue
  {
    CWriteLogThread second(root);
    // If the clock moved on to the next second, the runs went to separate files and there is no
    // continued file to examine.
    if (second.FileName() != fileName)
      GTEST_SKIP() << "the two writers were created in different seconds";
    second.Enqueue(QStringLiteral("second run"));
  }
  const QList<QByteArray> lines = LinesOf(fileName);
  // Each run adds its own start line: start, first run, start, second run. That puts the second
  // text at index 3.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[1], QByteArray("first run"));
  EXPECT_EQ(lines[3], QByteArray("second run"));
}

TEST_F(ErrorLog, AMissingFolderLosesLinesQuietly)
{
  QFile blocker(m_home.path() + QStringLiteral("/ErrorLog"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder belongs
  blocker.close();
  CWriteLogThread* log = CWriteLogThread::GetInstance();
  // With no folder to write to, queuing and flushing must still return normally, and FileName
  // still gives a path although no file is there.
  log->Enqueue(QStringLiteral("lost"));
  log->Flush();
  EXPECT_FALSE(QFileInfo(log->FileName()).exists());
}

}  // namespace
