// The INI wrapper of the GUI's files over real files.
#include "AppTestSupport.h"
#include "gateway/IniFile.h"

#include <QSettings>

namespace {

class IniFileTest : public CAppTest {};

TEST_F(IniFileTest, GroupsAndKeysAreFoundInAnyCaseAndTheCanonicalSpellingWins)
{
  // Both groups hold the same key in different case. The exact spelling asked for wins, so the
  // answer is false, while "only" is still found in the other group under MONITOR/ONLY.
  writeHomeFile(QStringLiteral("a.ini"), "[monitor]\nresumepreview=true\nonly=1\n[Monitor]\nResumePreview=false\n");
  const CIniFile file(homePath(QStringLiteral("a.ini")));
  EXPECT_EQ(file.value(QStringLiteral("Monitor/ResumePreview")).toString(), QStringLiteral("false"));
  EXPECT_EQ(file.value(QStringLiteral("MONITOR/ONLY")).toInt(), 1);
  EXPECT_FALSE(file.contains(QStringLiteral("Monitor/missing")));
  EXPECT_EQ(file.value(QStringLiteral("Other/key"), 7).toInt(), 7);
}

TEST_F(IniFileTest, AWriteFoldsEverySpellingIntoOneGroupAndOneKey)
{
  // The two groups hold different keys besides the theme, so width and height must both survive
  // the merge while the old THEME is replaced.
  writeHomeFile(QStringLiteral("a.ini"), "[gui]\nTHEME=old\nwidth=5\n[Gui]\nheight=6\n");
  {
    // The block ends the wrapper before a plain QSettings opens the file, so the checks below see
    // what was really written.
    CIniFile file(homePath(QStringLiteral("a.ini")));
    file.setValue(QStringLiteral("Gui/theme"), QStringLiteral("new"));
    ASSERT_TRUE(file.sync());
  }
  QSettings raw(homePath(QStringLiteral("a.ini")), QSettings::IniFormat);
  EXPECT_EQ(raw.childGroups(), QStringList{QStringLiteral("GUI")});
  raw.beginGroup(QStringLiteral("GUI"));
  QStringList keys = raw.childKeys();
  keys.sort();
  EXPECT_EQ(keys, (QStringList{"height", "theme", "width"}));
  EXPECT_EQ(raw.value(QStringLiteral("theme")).toString(), QStringLiteral("new"));
}

TEST_F(IniFileTest, TextIsUtf8BothWays)
{
  // Mixes umlauts with Chinese characters, which Latin-1 cannot hold. The raw bytes are checked
  // after writing, and a file made by hand is read back, so two matching errors cannot hide each
  // other.
  const QString text = QStringLiteral("Kamera Eingang \u00FC\u00DF \u76D1\u63A7");
  {
    CIniFile file(homePath(QStringLiteral("u.ini")));
    file.setValue(QStringLiteral("Local/name"), text);
    ASSERT_TRUE(file.sync());
  }
  EXPECT_TRUE(readHomeFile(QStringLiteral("u.ini")).contains(text.toUtf8()));
  writeHomeFile(QStringLiteral("v.ini"), "[Local]\nname=" + text.toUtf8() + "\n");
  EXPECT_EQ(CIniFile(homePath(QStringLiteral("v.ini"))).value(QStringLiteral("local/NAME")).toString(), text);
}

TEST_F(IniFileTest, ASecretMakesTheFileOwnerOnlyBeforeItIsWritten)
{
  // The list names the keys that count as secret.
  CIniFile file(homePath(QStringLiteral("s.ini")), {QStringLiteral("Login/password")});
  file.setValue(QStringLiteral("Login/password"), QStringLiteral("x"));
  const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
  // Checked before sync: setValue alone must already have closed the file to group and others, and
  // sync must not open it again.
  EXPECT_EQ(QFile::permissions(homePath(QStringLiteral("s.ini"))) & others, QFile::Permissions());
  ASSERT_TRUE(file.sync());
  EXPECT_EQ(QFile::permissions(homePath(QStringLiteral("s.ini"))) & others, QFile::Permissions());
  EXPECT_TRUE(QFile::permissions(homePath(QStringLiteral("s.ini"))) & QFile::ReadOwner);
}

}  // namespace
