// The global alarm tab over a real config.ini in the test's program
// directory: what a show loads, what Apply writes, a file that cannot be
// written, and playing a sound file that is not there.
#include "management/AlarmGlobalConfigWidget.h"

#include "AppTestSupport.h"
#include "gateway/AppSettings.h"
#include "gateway/GlobalData.h"
#include "gateway/IniFile.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSoundEffect>
#include <QToolButton>

namespace {

// The eight visible flags, each with its key.
const struct {
  // Object name of the check box, which box() uses to find it in the tab.
  const char* box;
  // Section and key joined by a slash, as stored() reads them. The part up to and including the
  // slash is 12 characters long, which the round-trip test relies on when it writes the file
  // itself.
  const char* key;
} kFlags[] = {
    {"checkBoxEnableMotionDetect", "AlarmGlobal/MotionDetect"}, {"checkBoxBlindDetect", "AlarmGlobal/BlindDetect"},
    {"checkBoxEnableVideoLoss", "AlarmGlobal/VideoLoss"},       {"checkBoxEnableIOAlarm", "AlarmGlobal/IOAlarm"},
    {"checkBoxEnableMDSound", "AlarmGlobal/SoundMD"},           {"checkBoxBDSound", "AlarmGlobal/SoundBD"},
    {"checkBoxEnableVLSound", "AlarmGlobal/SoundVL"},           {"checkBoxEnableIOASound", "AlarmGlobal/SoundIOAlarm"},
};

}  // namespace

// Gives each test its own config.ini path and sound folder, and finds the tab's controls by object
// name, since the tab is used only through its widgets. The shared toast is emptied first, so a
// text left by an earlier test is not taken for a new one.
class CAlarmGlobalConfigWidgetTest : public CAppTest {
protected:
  void SetUp() override
  {
    CAppTest::SetUp();
    FancyMessageBox::instance()->setText(QString());
    // Set before any tab is made, because the four sound file fields are expected to show paths in
    // this folder.
    CGlobalData::instance()->setSoundDir(homePath(QStringLiteral("sound/de_DE/")));
  }
  void TearDown() override
  {
    CGlobalData::release();
    CAppTest::TearDown();
  }

  QString config() const { return homePath(QStringLiteral("config.ini")); }
  static QString toast() { return FancyMessageBox::instance()->text(); }
  static QCheckBox* box(QWidget& tab, const char* name) { return tab.findChild<QCheckBox*>(QLatin1String(name)); }
  static QLineEdit* field(QWidget& tab, const char* name) { return tab.findChild<QLineEdit*>(QLatin1String(name)); }
  static QToolButton* apply(QWidget& tab) { return tab.findChild<QToolButton*>(QStringLiteral("CommonToolButton")); }
  // Reads through a CIniFile of its own and not through the settings functions, so a check sees
  // what reached the file and not what the program remembers.
  QVariant stored(const char* key) const { return CIniFile(config()).value(QLatin1String(key)); }
};

TEST_F(CAlarmGlobalConfigWidgetTest, AMissingFileShowsEverythingClearedAndTheFourSoundFiles)
{
  // No config.ini has been written at this point, so all the values shown are defaults.
  CAlarmGlobalConfigWidget tab;
  tab.show();
  for (const auto& flag : kFlags)
    EXPECT_FALSE(box(tab, flag.box)->isChecked()) << flag.box;
  EXPECT_EQ(field(tab, "lineEditPreRecord")->text(), QStringLiteral("0"));
  const QString folder = homePath(QStringLiteral("sound/de_DE/"));
  EXPECT_EQ(field(tab, "lineEditSoundFileMD")->text(), folder + QStringLiteral("motion.wav"));
  EXPECT_EQ(field(tab, "lineEditSoundFileBD")->text(), folder + QStringLiteral("cover.wav"));
  EXPECT_EQ(field(tab, "lineEditSoundFileVL")->text(), folder + QStringLiteral("lost.wav"));
  EXPECT_EQ(field(tab, "lineEditSoundFileIOA")->text(), folder + QStringLiteral("outAlarm.wav"));
  EXPECT_EQ(tab.findChildren<QToolButton*>(QStringLiteral("SoundToolButton")).size(), 4);
  // The pre-record time and the record flag are loaded but kept hidden from the operator. The next
  // test shows that Apply still writes both back.
  EXPECT_FALSE(field(tab, "lineEditPreRecord")->isVisible());
  EXPECT_FALSE(box(tab, "checkBoxAlarmRecord")->isVisible());
}

TEST_F(CAlarmGlobalConfigWidgetTest, EachFlagTravelsAloneThroughTheFileAndBack)
{
  // One flag on at a time: a mixed-up key or box shows as the wrong one set.
  for (const auto& on : kFlags) {
    SCOPED_TRACE(on.key);
    // Dropping 12 characters turns "AlarmGlobal/SoundMD" into "SoundMD", so the section holds
    // "SoundMD=true" and none of the other seven flags.
    writeHomeFile(QStringLiteral("config.ini"), QByteArray("[AlarmGlobal]\n") +
                                                    QByteArray(on.key).mid(12) +
                                                    "=true\nAlarmRecord=true\nPreRecordTime=7\n");
    // The file was changed without the settings knowing, so they are reset before the new tab
    // loads; otherwise a round could show the flag of the round before.
    resetSettingsForTest();
    CAlarmGlobalConfigWidget tab;
    tab.show();
    // Comparing the pointers is enough here, as both keys come from the same table.
    for (const auto& flag : kFlags)
      EXPECT_EQ(box(tab, flag.box)->isChecked(), flag.key == on.key) << flag.box;
    EXPECT_EQ(field(tab, "lineEditPreRecord")->text(), QStringLiteral("7"));
    // The file just loaded goes away first, so whatever is found afterwards was written by Apply
    // and is not left over from the input.
    QFile::remove(config());
    FancyMessageBox::instance()->setText(QString());
    apply(tab)->click();
    EXPECT_EQ(toast(), QStringLiteral("Success!"));
    for (const auto& flag : kFlags)
      EXPECT_EQ(stored(flag.key).toBool(), flag.key == on.key) << flag.key;
    EXPECT_TRUE(stored("AlarmGlobal/AlarmRecord").toBool());
    EXPECT_EQ(stored("AlarmGlobal/PreRecordTime").toInt(), 7);
  }
}

TEST_F(CAlarmGlobalConfigWidgetTest, AChangeIsWrittenOnlyByApplyAndShownAgainOnTheNextShow)
{
  CAlarmGlobalConfigWidget tab;
  tab.show();
  box(tab, "checkBoxBlindDetect")->setChecked(true);
  box(tab, "checkBoxEnableVLSound")->setChecked(true);
  // Hidden without Apply: the next show loads the stored values again and the two ticks are lost,
  // so they are set once more below.
  tab.hide();
  tab.show();
  EXPECT_FALSE(box(tab, "checkBoxBlindDetect")->isChecked());
  box(tab, "checkBoxBlindDetect")->setChecked(true);
  box(tab, "checkBoxEnableVLSound")->setChecked(true);
  apply(tab)->click();
  tab.hide();
  // Set elsewhere through the store: the next show has it.
  setSettingAlarmIOAlarm(true);
  tab.show();
  EXPECT_TRUE(box(tab, "checkBoxBlindDetect")->isChecked());
  EXPECT_TRUE(box(tab, "checkBoxEnableVLSound")->isChecked());
  EXPECT_TRUE(box(tab, "checkBoxEnableIOAlarm")->isChecked());
  // A flag nobody touched, to show that the others were not simply all switched on.
  EXPECT_FALSE(box(tab, "checkBoxEnableMotionDetect")->isChecked());
  EXPECT_TRUE(stored("AlarmGlobal/BlindDetect").toBool());
  EXPECT_TRUE(stored("AlarmGlobal/SoundVL").toBool());
}

TEST_F(CAlarmGlobalConfigWidgetTest, APreRecordTimeOutsideItsRangeIsShownAndWrittenBackUnchanged)
{
  writeHomeFile(QStringLiteral("config.ini"), "[AlarmGlobal]\nPreRecordTime=15\n");
  CAlarmGlobalConfigWidget tab;
  tab.show();
  // 15 has to pass both ways as it is: clamping on load would show here, and clamping on Apply in
  // the stored value below.
  EXPECT_EQ(field(tab, "lineEditPreRecord")->text(), QStringLiteral("15"));
  apply(tab)->click();
  EXPECT_EQ(stored("AlarmGlobal/PreRecordTime").toInt(), 15);
}

TEST_F(CAlarmGlobalConfigWidgetTest, ApplyOnAFileThatCannotBeWrittenSaysSo)
{
  CAlarmGlobalConfigWidget tab;
  tab.show();
  box(tab, "checkBoxEnableMotionDetect")->setChecked(true);
  // A folder where the file belongs cannot be written even by the superuser,
  // for whom a read-only file is no obstacle.
  ASSERT_TRUE(QDir().mkpath(config()));
  apply(tab)->click();
  EXPECT_EQ(toast(), QStringLiteral("The settings could not be saved!"));
  // With the folder gone the same tab can save. The failure has not cleared the tick, and a second
  // Apply is enough without showing the tab again.
  ASSERT_TRUE(QDir(config()).removeRecursively());
  apply(tab)->click();
  EXPECT_EQ(toast(), QStringLiteral("Success!"));
  EXPECT_TRUE(stored("AlarmGlobal/MotionDetect").toBool());
}

TEST_F(CAlarmGlobalConfigWidgetTest, PlayingAMissingFileGivesNoMessage)
{
  CAlarmGlobalConfigWidget tab;
  tab.show();
  const QList<QToolButton*> plays = tab.findChildren<QToolButton*>(QStringLiteral("SoundToolButton"));
  ASSERT_EQ(plays.size(), 4);
  // Each button is clicked twice in a row, so the second click can arrive while the first is still
  // loading its file.
  for (QToolButton* play : plays) {
    play->click();
    play->click();
  }
  EXPECT_TRUE(toast().isEmpty());
  // A sound effect deleted while it still reads its file leaves its reader behind.
  const QList<QSoundEffect*> players = tab.findChildren<QSoundEffect*>();
  // The tab is destroyed at the end of the test and takes its sound effects with it, so the events
  // run until none of them is loading, for up to 20 seconds. If the tab holds no effects, the
  // condition is true at once.
  EXPECT_TRUE(runEventsUntil(
      [&players] {
        return std::none_of(players.begin(), players.end(),
                            [](const QSoundEffect* p) { return p->status() == QSoundEffect::Loading; });
      },
      20000));
}
