// The application settings over a real config.ini in the test's own program
// directory.
#include "AppTestSupport.h"
#include "gateway/AppSettings.h"

#include <QFile>
#include <QLocale>
#include <QSettings>

#include <sys/stat.h>

namespace {

// Checks both sides of the settings: the getters, which answer from memory, and config.ini itself,
// read by the helpers through a QSettings of their own.
class AppSettingsTest : public CAppTest {
protected:
  QString config() const { return homePath(QStringLiteral("config.ini")); }
  QVariant fileValue(const QString& key) const { return QSettings(config(), QSettings::IniFormat).value(key); }
  QStringList fileGroups() const { return QSettings(config(), QSettings::IniFormat).childGroups(); }
  // Moves the file's modification time two seconds on. It returns void because the ASSERT macros
  // need that, and a failure leaves this helper only, not the calling test.
  static void markChangedLater(const QString& path)
  {
    QFile file(path);
    // The file has to be open for setFileTime to work; ReadWrite opens it without emptying it.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(file.fileTime(QFileDevice::FileModificationTime).addSecs(2),
                                 QFileDevice::FileModificationTime));
  }
};

// No loadSettings() is called here: the first getter has to bring the values in by itself.
TEST_F(AppSettingsTest, AFreshProgramDirectoryGivesTheDefaults)
{
  EXPECT_EQ(settingWindowSize(), QSize(1080, 720));
  EXPECT_EQ(settingMinimumSize(), QSize(1080, 720));
  EXPECT_FALSE(settingHasFrame());
  EXPECT_EQ(settingWindowStatus(), 0);
  EXPECT_EQ(settingTheme(), QStringLiteral("default"));
  const QString system = QLocale::system().name();
  // The expected language depends on the machine. The system's locale name is taken if it passes
  // the bare name check, otherwise en_US.
  EXPECT_EQ(settingLanguage(), isBareLanguageName(system) ? system : QStringLiteral("en_US"));
  EXPECT_TRUE(settingShowWizard());
  EXPECT_FALSE(settingAutoCapture());
  EXPECT_EQ(settingAutoCaptureTime(), 60);
  EXPECT_TRUE(settingShowTheme());
  EXPECT_EQ(settingWizardWaitTime(), 10);
  EXPECT_EQ(settingLogin().username, QStringLiteral("admin"));
  EXPECT_TRUE(settingLogin().password.isEmpty());
  EXPECT_EQ(settingLogin().type, 0);
  EXPECT_FALSE(settingAutoLogin());
  EXPECT_FALSE(settingSavePassword());
  EXPECT_FALSE(settingAlarmMotionDetect());
  EXPECT_FALSE(settingSoundIOAlarm());
  EXPECT_EQ(settingPreRecordTime(), 0);
  EXPECT_EQ(settingDefaultVendor(), QStringLiteral("Zent"));
  EXPECT_EQ(settingDefaultPort(), QStringLiteral("34567"));
  EXPECT_EQ(settingDefaultUser(), QStringLiteral("admin"));
  EXPECT_TRUE(settingDefaultPwd().isEmpty());
  // The cloud default has no slash and so no scheme or path, unlike the register address, which is
  // a full https URL.
  EXPECT_FALSE(settingCloudUrl().contains(QLatin1Char('/')));
  EXPECT_TRUE(settingCloudRegisterUrl().startsWith(QStringLiteral("https://")));
  EXPECT_EQ(settingDefaultCloudName(), QStringLiteral("CloudID"));
  // Loading writes nothing.
  EXPECT_FALSE(QFileInfo::exists(config()));
}

TEST_F(AppSettingsTest, ASetterIsSeenByTheGetterWithoutReadingTheFileAgain)
{
  // Brings the settings into memory before they are changed.
  EXPECT_EQ(settingTheme(), QStringLiteral("default"));
  setSettingTheme(QStringLiteral("light"));
  setSettingWindowSize(QSize(1400, 900));
  // The setter writes to the file at once, without waiting for a save.
  EXPECT_EQ(fileValue(QStringLiteral("GUI/theme")).toString(), QStringLiteral("light"));
  // Replaces the file behind the settings' back. The getters below must still give the values set
  // before, which shows that they do not read it again.
  writeHomeFile(QStringLiteral("config.ini"), "[GUI]\ntheme=other\nwidth=1\nheight=2\n");
  EXPECT_EQ(settingTheme(), QStringLiteral("light"));
  EXPECT_EQ(settingWindowSize(), QSize(1400, 900));
}

TEST_F(AppSettingsTest, ASoundFileThatIsGoneReadsAndSavesBackEmpty)
{
  writeHomeFile(QStringLiteral("kept.wav"), "RIFF");
  writeHomeFile(QStringLiteral("config.ini"),
                "[AlarmGlobal]\nSoundFileVL=" + homePath(QStringLiteral("gone.wav")).toUtf8() +
                "\nSoundFileMD=" + homePath(QStringLiteral("kept.wav")).toUtf8() + "\n");
  // Loading looks whether the sound files exist. Of the two, kept.wav was created above and
  // gone.wav was not, so its path is dropped and the save writes that loss back.
  loadSettings();
  saveSettings();
  EXPECT_EQ(fileValue(QStringLiteral("AlarmGlobal/SoundFileVL")).toString(), QString());
  EXPECT_EQ(fileValue(QStringLiteral("AlarmGlobal/SoundFileMD")).toString(), homePath(QStringLiteral("kept.wav")));
}

TEST_F(AppSettingsTest, MotionAndBlindDetectionSoundsHaveTheirOwnKeys)
{
  setSettingSoundMotionDetect(true);
  EXPECT_TRUE(settingSoundMotionDetect());
  EXPECT_FALSE(settingSoundBlindDetect());
  // Stores false explicitly, so that SoundBD gets a line of its own in the file to compare with
  // SoundMD.
  setSettingSoundBlindDetect(false);
  EXPECT_TRUE(settingSoundMotionDetect());
  EXPECT_EQ(fileValue(QStringLiteral("AlarmGlobal/SoundMD")).toString(), QStringLiteral("true"));
  EXPECT_EQ(fileValue(QStringLiteral("AlarmGlobal/SoundBD")).toString(), QStringLiteral("false"));
  // Forgets the values in memory, so the two checks below read what was stored.
  resetSettingsForTest();
  EXPECT_TRUE(settingSoundMotionDetect());
  EXPECT_FALSE(settingSoundBlindDetect());
}

TEST_F(AppSettingsTest, TheShutdownSaveWritesItsKeysAndLeavesLoginCloudAndDeviceDefaultsAlone)
{
  writeHomeFile(QStringLiteral("config.ini"),
                "[Login]\nusername=bob\n[Cloud]\nUrl=example.invalid\n[DefaultDeviceInfo]\nVendor=V\n");
  loadSettings();
  // Someone else changed these after the load; the save must not undo it.
  writeHomeFile(QStringLiteral("config.ini"),
                "[Login]\nusername=carol\n[Cloud]\nUrl=other.invalid\n[DefaultDeviceInfo]\nVendor=W\n");
  // The new text has the old one's size, and a write within the same clock
  // tick keeps the old time, so Qt's settings cache would take the file for
  // unchanged: the change is dated later, as a change by someone else is.
  markChangedLater(config());
  saveSettings();
  // The settings still hold bob from the load. Finding carol shows that the save left this key
  // alone instead of writing its older copy; the two checks below do the same for the other
  // sections.
  EXPECT_EQ(fileValue(QStringLiteral("Login/username")).toString(), QStringLiteral("carol"));
  EXPECT_EQ(fileValue(QStringLiteral("Cloud/Url")).toString(), QStringLiteral("other.invalid"));
  EXPECT_EQ(fileValue(QStringLiteral("DefaultDeviceInfo/Vendor")).toString(), QStringLiteral("W"));
  QSettings file(config(), QSettings::IniFormat);
  // AlarmGlobal, GUI and Local come from the save, the other three from the text written above.
  EXPECT_EQ(file.childGroups(), (QStringList{"AlarmGlobal", "Cloud", "DefaultDeviceInfo", "GUI", "Local", "Login"}));
  file.beginGroup(QStringLiteral("GUI"));
  // The counts tie this test to the set of saved keys: a key added to the shutdown save, or taken
  // out of it, has to be counted here and in the AlarmGlobal check below.
  EXPECT_EQ(file.childKeys().size(), 12);
  file.endGroup();
  file.beginGroup(QStringLiteral("AlarmGlobal"));
  EXPECT_EQ(file.childKeys().size(), 14);
  EXPECT_EQ(file.value(QStringLiteral("PreRecordTime")).toInt(), 0);
  file.endGroup();
  EXPECT_EQ(file.value(QStringLiteral("GUI/AutoCaptureTime")).toInt(), 60);
  // An invalid QVariant means that the key is not there at all, not that it is empty.
  EXPECT_EQ(file.value(QStringLiteral("Login/password")), QVariant());
}

TEST_F(AppSettingsTest, TheGuiSectionInAnyCaseReadsAsOneAndIsWrittenAsGUI)
{
  // Three spellings of one section with a key in each, so a reader that takes just one of them
  // loses two values.
  writeHomeFile(QStringLiteral("config.ini"), "[Gui]\nshowtheme=false\n[gui]\nWidth=1200\n[GUI]\ntheme=light\n");
  EXPECT_FALSE(settingShowTheme());
  EXPECT_EQ(settingWindowSize().width(), 1200);
  EXPECT_EQ(settingTheme(), QStringLiteral("light"));
  // Any write will do here: it is what gathers the three sections into one. The keys move over
  // with their values and their own spelling, such as showtheme and Width.
  setSettingHasFrame(true);
  EXPECT_EQ(fileGroups(), QStringList{QStringLiteral("GUI")});
  EXPECT_EQ(fileValue(QStringLiteral("GUI/showtheme")).toString(), QStringLiteral("false"));
  EXPECT_EQ(fileValue(QStringLiteral("GUI/Width")).toInt(), 1200);
  EXPECT_EQ(fileValue(QStringLiteral("GUI/theme")).toString(), QStringLiteral("light"));
}

TEST_F(AppSettingsTest, AFileWithARememberedPasswordIsReadableByItsOwnerOnly)
{
  // Makes the file first, without a password, so the login below has to restrict a file that
  // already exists.
  setSettingTheme(QStringLiteral("default"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(config()).constData(), &st), 0);
  setSettingLogin(LoginRecord{QStringLiteral("admin"), QStringLiteral("c2VjcmV0"), 0});
  ASSERT_EQ(::stat(QFile::encodeName(config()).constData(), &st), 0);
  // The mask keeps the permission bits and drops the file type; 0600 is read and write for the
  // owner and nothing for group and others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Later writes keep it so.
  setSettingWindowStatus(2);
  saveSettings();
  ASSERT_EQ(::stat(QFile::encodeName(config()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(settingLogin().password, QStringLiteral("c2VjcmV0"));
}

TEST_F(AppSettingsTest, ThemeAndLanguageOnlyPassAsBareNames)
{
  // Each value is tried as a theme and as a language. The rules differ: a space passes in a theme
  // but not in a language. They look at the form of the name only, so "light" passes as a
  // language.
  const struct {
    const char* value;
    const char* theme;     // as the theme reads
    const char* language;  // as the language reads
  } cases[] = {
    {"../x", "default", "en_US"},
    {"../../etc", "default", "en_US"},
    {"a/b", "default", "en_US"},
    {"a\\b", "default", "en_US"},
    {"..", "default", "en_US"},
    {"light", "light", "light"},
    {"de_DE", "de_DE", "de_DE"},
    {"en_US.UTF-8@euro", "en_US.UTF-8@euro", "en_US.UTF-8@euro"},
    {"dark blue", "dark blue", "en_US"},
  };
  // Both ways in are checked for each value, first from the file and then through the setter, so
  // neither can let a path through that the other refuses.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Without this the values of the round before would stay in memory and the new file would not
    // be read.
    resetSettingsForTest();
    writeHomeFile(QStringLiteral("config.ini"),
                  QByteArray("[GUI]\ntheme=\"") + c.value + "\"\n[Local]\nlanguage=\"" + c.value + "\"\n");
    EXPECT_EQ(settingTheme(), QString::fromUtf8(c.theme));
    EXPECT_EQ(settingLanguage(), QString::fromUtf8(c.language));
    setSettingTheme(QString::fromUtf8(c.value));
    setSettingLanguage(QString::fromUtf8(c.value));
    EXPECT_EQ(settingTheme(), QString::fromUtf8(c.theme));
    EXPECT_EQ(settingLanguage(), QString::fromUtf8(c.language));
  }
  resetSettingsForTest();
  // A control character in the middle of the name is refused as well. The escape ends before the
  // n, which is no hexadecimal digit.
  writeHomeFile(QStringLiteral("config.ini"), QByteArray("[GUI]\ntheme=bad\x01name\n"));
  EXPECT_EQ(settingTheme(), QStringLiteral("default"));
}

TEST_F(AppSettingsTest, PerUserKeysLiveInTheUsersFolderAndRefuseUnsafeNames)
{
  // A user without a file gets false and 0.
  EXPECT_FALSE(userResumePreview(QStringLiteral("bob")));
  EXPECT_EQ(userLogSavingDays(QStringLiteral("bob")), 0);
  // Creates the user's folder and file where needed; nothing has made bob's folder before this.
  ASSERT_TRUE(setUserSettingValue(QStringLiteral("bob"), QStringLiteral("Monitor/ResumePreview"), true));
  EXPECT_TRUE(userResumePreview(QStringLiteral("bob")));
  EXPECT_TRUE(QFileInfo::exists(homePath(QStringLiteral("data/users/bob/config.ini"))));
  writeHomeFile(QStringLiteral("data/users/eve/config.ini"), "[system]\nAutoModifyIP=true\nlogsavingdays=60\n");
  EXPECT_TRUE(userAutoModifyIp(QStringLiteral("eve")));
  EXPECT_EQ(userLogSavingDays(QStringLiteral("eve")), 60);
  // Names that would lead out of the user's own folder or name none. For example, ".." would turn
  // data/users/../config.ini into data/config.ini, the file looked for at the end. They give an
  // empty path, and the setter reports false.
  for (const char* name : {"../bob", "..", ".", "a/b", "a\\b", ""}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(userConfigPath(QString::fromUtf8(name)).isEmpty());
    EXPECT_FALSE(setUserSettingValue(QString::fromUtf8(name), QStringLiteral("Monitor/ResumePreview"), true));
  }
  EXPECT_FALSE(QFileInfo::exists(homePath(QStringLiteral("data/config.ini"))));
}

}  // namespace
