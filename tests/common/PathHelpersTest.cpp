/*
 * Checks the path helpers: making nested folders, splitting a path, judging folder names and
 * writing a path relative to the program folder's parent. The folder tests work on real
 * directories below a temporary one, which is removed with its fixture. The splitting and naming
 * tests only compare strings.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/PathHelpers.h"

namespace {

class MakePath : public ::testing::Test {
protected:
  QString At(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }
  // Each test gets its own fixture and so an empty folder; nothing made by one test is seen by the
  // next.
  QTemporaryDir m_dir;
};

TEST_F(MakePath, MakesTheMissingFoldersBelowAnExistingOne)
{
  ASSERT_TRUE(QDir().mkdir(At("a")));
  EXPECT_TRUE(makePath(At("a/b/c")));
  EXPECT_TRUE(QFileInfo(At("a/b/c")).isDir());
  // Existing folders are left alone and still count as made.
  EXPECT_TRUE(makePath(At("a/b/c/")));
}

TEST_F(MakePath, TakesBackslashesAsSeparators)
{
  EXPECT_TRUE(makePath(m_dir.path() + QStringLiteral("\\x\\y")));
  EXPECT_TRUE(QFileInfo(At("x/y")).isDir());
}

// A file blocks the path both in the middle and at its end: an existing last part counts as made
// only if it is a folder.
TEST_F(MakePath, FailsWhenAFileStandsInThePath)
{
  QFile file(At("plain"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_FALSE(makePath(At("plain/inner")));
  EXPECT_FALSE(makePath(At("plain")));
}

TEST_F(MakePath, HandlesPathsLongerThanAFixedBuffer)
{
  QString deep = m_dir.path();
  // Each of the 40 parts adds 16 or 17 characters, 670 in all. Every single name stays short, so
  // only the total length is put to the test.
  for (int i = 0; i < 40; ++i)
    deep += QStringLiteral("/nested-folder-%1").arg(i);
  ASSERT_GT(deep.size(), 500);
  EXPECT_TRUE(makePath(deep));
  EXPECT_TRUE(QFileInfo(deep).isDir());
}

// The folder keeps its closing slash, so folder plus name gives the path back: "/rec/cam1/" and
// "a.h264". Without a slash the folder is empty, and with a slash at the end the name is.
TEST(SplitPath, CutsAtTheLastSlash)
{
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
  } const cases[] = {
      {"/rec/cam1/a.h264", "/rec/cam1/", "a.h264"},
      {"a.h264", "", "a.h264"},
      {"/rec/", "/rec/", ""},
  };
  for (const Case& c : cases) {
    QString folder, name;
    splitPath(QString::fromUtf8(c.path), folder, name);
    EXPECT_EQ(folder, QString::fromUtf8(c.folder)) << c.path;
    EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.path;
  }
}

TEST(SafeFolderName, RefusesNamesThatLeaveTheirFolder)
{
  // Only the exact names "." and ".." are refused for their dots, so "..hidden" passes. Both kinds
  // of slash are refused, as are control characters, including the zero character and 0x85 above
  // the ASCII range.
  struct Case {
    QString name;
    bool safe;
  } const cases[] = {
      {QStringLiteral("admin"), true},
      {QStringLiteral("Ann Smith"), true},
      {QString::fromUtf8("J\xC3\xBCrgen"), true},
      {QStringLiteral("..hidden"), true},
      {QString(), false},
      {QStringLiteral("."), false},
      {QStringLiteral(".."), false},
      {QStringLiteral("../admin"), false},
      {QStringLiteral("a/b"), false},
      {QStringLiteral("a\\b"), false},
      {QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"), false},
      {QStringLiteral("tab\there"), false},
      {QString(QChar(0x85)), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isSafeFolderName(c.name), c.safe) << c.name.toStdString();
}

TEST(RelativeToAppParent, ReplacesTheParentFolderByDotDot)
{
  QTemporaryDir parent;
  const QString home = parent.path() + QStringLiteral("/Ambrel");
  ASSERT_TRUE(QDir().mkdir(home));
  // From here on only EXPECT checks are used, as a failed ASSERT would leave the test before the
  // variable is put back.
  const QByteArray saved = qgetenv("AMBREL_HOME");
  qputenv("AMBREL_HOME", home.toLocal8Bit());
  // The parent's path is replaced by "..", which leaves "/Ambrel/skin/a.png" behind it. A path
  // outside the parent is kept whole and just gets ".." in front.
  EXPECT_EQ(relativeToAppParent(home + QStringLiteral("/skin/a.png")), QStringLiteral("../Ambrel/skin/a.png"));
  EXPECT_EQ(relativeToAppParent(QStringLiteral("/elsewhere/a.png")), QStringLiteral("../elsewhere/a.png"));
  if (saved.isEmpty())
    qunsetenv("AMBREL_HOME");
  else
    qputenv("AMBREL_HOME", saved);
}

}  // namespace
