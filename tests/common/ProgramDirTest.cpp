/*
 * Checks that the program's root folder is AMBREL_HOME when that is set and the executable's
 * folder when it is not. The variable belongs to the whole process, so the fixture saves it before
 * each test and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/ProgramDir.h"

namespace {

// Puts the caller's AMBREL_HOME back after each case.
class ProgramDir : public ::testing::Test {
protected:
  void SetUp() override { m_saved = qgetenv("AMBREL_HOME"); }
  void TearDown() override
  {
    if (m_saved.isEmpty())
      qunsetenv("AMBREL_HOME");
    else
      qputenv("AMBREL_HOME", m_saved);
  }
  QByteArray m_saved;
};

TEST_F(ProgramDir, AmbrelHomeIsTheRootWhenSet)
{
  QTemporaryDir home;
  // The added "/./" must vanish from the result, which shows that Root cleans the path it is
  // given.
  qputenv("AMBREL_HOME", (home.path() + QStringLiteral("/./")).toLocal8Bit());
  EXPECT_EQ(CProgramDir::Root(), QDir::cleanPath(home.path()));
  EXPECT_EQ(CProgramDir::FilePath(QStringLiteral("ErrorLog")), QDir::cleanPath(home.path()) + QStringLiteral("/ErrorLog"));
}

TEST_F(ProgramDir, TheExecutablesFolderOtherwise)
{
  qunsetenv("AMBREL_HOME");
  const QString root = CProgramDir::Root();
  EXPECT_EQ(root, CProgramDir::ExecutableDir());
  // This test program lies in the build tree's bin folder.
  EXPECT_TRUE(QFileInfo(root + QStringLiteral("/ambrel_common_tests")).exists()) << root.toStdString();
  EXPECT_FALSE(root.endsWith(QLatin1Char('/')));
}

}  // namespace
