// The per-user folders under a program directory of the test's own.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "common/UserFolder.h"

namespace {

// Points AMBREL_HOME at a fresh temporary folder for each test and restores it afterwards, so the
// expected paths never depend on a real installation.
class UserFolder : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_saved = qgetenv("AMBREL_HOME");
    qputenv("AMBREL_HOME", m_home.path().toLocal8Bit());
  }
  void TearDown() override
  {
    // qgetenv gives an empty array for an unset variable as well as for an empty one; both end up
    // unset here.
    if (m_saved.isEmpty())
      qunsetenv("AMBREL_HOME");
    else
      qputenv("AMBREL_HOME", m_saved);
  }
  // Cleaned so that it compares equal to the paths built by CUserFolder.
  QString Home() const { return QDir::cleanPath(m_home.path()); }

  QTemporaryDir m_home;
  QByteArray m_saved;
};

TEST_F(UserFolder, LocalAndCloudAccountsHaveTheirOwnParents)
{
  EXPECT_EQ(CUserFolder::Parent(CUserFolder::LocalAccount), Home() + QStringLiteral("/data/users"));
  EXPECT_EQ(CUserFolder::Parent(CUserFolder::CloudAccount), Home() + QStringLiteral("/data/cloudusers"));
  const QString name = QString::fromUtf8("Jürgen Ölm");
  EXPECT_EQ(CUserFolder::Path(name, CUserFolder::LocalAccount), Home() + QStringLiteral("/data/users/") + name);
  EXPECT_EQ(CUserFolder::Path(name, CUserFolder::CloudAccount), Home() + QStringLiteral("/data/cloudusers/") + name);
  // The settings stay under data/users for either kind of account.
  EXPECT_EQ(CUserFolder::SettingsFile(name), Home() + QStringLiteral("/data/users/") + name + QStringLiteral("/config.ini"));
}

// An empty path is the only sign of refusal, so callers have to test for it before they use the
// result. Names are judged alike for both kinds of account and for the settings file.
TEST_F(UserFolder, ANameThatLeavesItsFolderHasNone)
{
  for (const char* name : {"", ".", "..", "../admin", "a/b", "a\\b", "tab\there"}) {
    EXPECT_TRUE(CUserFolder::Path(QString::fromLatin1(name), CUserFolder::LocalAccount).isEmpty()) << name;
    EXPECT_TRUE(CUserFolder::Path(QString::fromLatin1(name), CUserFolder::CloudAccount).isEmpty()) << name;
    EXPECT_TRUE(CUserFolder::SettingsFile(QString::fromLatin1(name)).isEmpty()) << name;
  }
}

}  // namespace
