// The rules of start-up that need no core: the program's name, where its
// main window lands, its sound folder, its translators and the guard that
// keeps a second start out while the first runs.
#include "AppTestSupport.h"

#include "AmbrelStartup.h"
#include "widgets/DesktopPlacement.h"
#include "AppTranslators.h"
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDir>

namespace ambrel_startup_test {

TEST(AmbrelStartupRulesTest, ApplicationNameIsTheExecutablesFileName)
{
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"/opt/ambrel/bin/Ambrel", "Ambrel"},
      {"/opt/ambrel/bin/Ambrel.exe", "Ambrel"},
      {"/opt/ambrel/bin/Ambrel.EXE", "Ambrel"},
      {"Ambrel", "Ambrel"},
      {"/opt/my.programs/Ambrel.exe.bak", "Ambrel.exe.bak"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CAmbrelStartup::applicationNameOf(QLatin1String(c.path)), QLatin1String(c.name)) << c.path;
}

TEST(DesktopPlacementTest, AWindowIsCentredOnTheWholeDesktop)
{
  const struct {
    QSize window;
    QRect desktop;
    QPoint origin;
  } cases[] = {
      {{1080, 720}, {0, 0, 1920, 1080}, {420, 180}},
      // Two screens side by side make one desktop.
      {{1080, 720}, {0, 0, 3840, 1080}, {1380, 180}},
      // Odd differences round toward zero, also for a window larger than the desktop.
      {{1081, 721}, {0, 0, 1920, 1080}, {419, 179}},
      {{1921, 1081}, {0, 0, 1920, 1080}, {0, 0}},
      {{1924, 1084}, {0, 0, 1920, 1080}, {-2, -2}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CDesktopPlacement::centredOrigin(c.window, c.desktop), c.origin) << c.window.width();
}

class AmbrelStartupFilesTest : public CAppTest {};

TEST_F(AmbrelStartupFilesTest, SoundFolderFallsBackToEnglish)
{
  ASSERT_TRUE(QDir().mkpath(homePath(QStringLiteral("sound/de_DE"))));
  ASSERT_TRUE(QDir().mkpath(homePath(QStringLiteral("sound/en_US"))));
  EXPECT_EQ(CAmbrelStartup::soundFolderOf(m_home.path(), QStringLiteral("de_DE")), homePath(QStringLiteral("sound/de_DE/")));
  EXPECT_EQ(CAmbrelStartup::soundFolderOf(m_home.path(), QStringLiteral("fr_FR")), homePath(QStringLiteral("sound/en_US/")));
}

TEST_F(AmbrelStartupFilesTest, TranslatorsOfTheBuildTranslateBothCataloguesAndGoAgain)
{
  const QString folder = QStringLiteral(AMBREL_BIN_DIR "/translations");
  const QLocale localeBefore;
  {
    CAppTranslators translators;
    translators.install(folder, QStringLiteral("de_DE"));
    EXPECT_TRUE(translators.ownLoaded());
    EXPECT_TRUE(translators.qtLoaded());
    EXPECT_EQ(QCoreApplication::translate("CLoginDlg", "Login"), QStringLiteral("Anmelden"));
    // Qt's own texts come from the merged catalogue.
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    // Month names and formats Qt picks by itself follow the language.
    EXPECT_EQ(QLocale().language(), QLocale::German);
    EXPECT_EQ(QLocale().monthName(3), QStringLiteral("März"));
  }
  EXPECT_EQ(QCoreApplication::translate("CLoginDlg", "Login"), QStringLiteral("Login"));
  EXPECT_EQ(QLocale(), localeBefore);

  // A language without files translates nothing and is no error.
  CAppTranslators none;
  none.install(folder, QStringLiteral("xx_XX"));
  EXPECT_FALSE(none.ownLoaded());
  EXPECT_EQ(QCoreApplication::translate("CLoginDlg", "Login"), QStringLiteral("Login"));
}

TEST_F(AmbrelStartupFilesTest, GuardRefusesASecondHolderUntilTheFirstLetsGo)
{
  CSingleInstance first(QStringLiteral("Ambrel"));
  CSingleInstance second(QStringLiteral("Ambrel"));
  CSingleInstance other(QStringLiteral("OtherProgram"));
  ASSERT_TRUE(first.acquire());
  EXPECT_TRUE(QFileInfo::exists(homePath(QStringLiteral("Ambrel.lock"))));
  EXPECT_FALSE(second.acquire());
  EXPECT_TRUE(other.acquire());
  first.release();
  EXPECT_TRUE(second.acquire());
}

}  // namespace ambrel_startup_test
