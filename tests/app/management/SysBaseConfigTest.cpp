// The basic system settings over the real core with the administrator logged
// in: what the tab loads from the two settings files, the core's folders and
// the autostart entry, what Apply and Default write back, the refusals, and
// the restart after a language change.
#include "management/SysBaseConfig.h"

#include "FuncWidgetManager.h"
#include "GatewayTestSupport.h"
#include "LoginDlg.h"
#include "gateway/AppSettings.h"
#include "gateway/GlobalData.h"
#include "gateway/IniFile.h"
#include "gateway/PreviewFile.h"
#include "management/AlarmConfigWidget.h"
#include "management/AlarmInfoWidget.h"
#include "management/AutoStartEntry.h"
#include "management/SystemConfigWidget.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/MessageBox.h"

#include "common/UserFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace SysBaseConfigTest {

// The exit code the restart test gives its own event loop when the program did not ask to quit. It
// must differ from 799, the code of a restart.
constexpr int kStillRunning = 5;

// Holds one tab at a time. Tests drive its widgets by object name, call its slots directly, and
// then read the stores behind it: the user's file, the application's file, the core and the
// autostart entry.
class CSysBaseConfigTest : public CGatewayTest {
protected:
  void SetUp() override
  {
    CGatewayTest::SetUp();
    // The autostart entry is placed below this folder. Pointing it into the test's home keeps the
    // tests from changing the autostart of whoever runs them.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(homePath(QStringLiteral("xdg"))));
  }
  void TearDown() override
  {
    // The tab goes before the singletons, and those before the base fixture takes down the
    // gateway. open() keeps the tab alive to the end of the test, so this is where it is
    // destroyed.
    m_tab.reset();
    CFuncWidgetManager::release();
    CGlobalData::release();
    qunsetenv("XDG_CONFIG_HOME");
    CGatewayTest::TearDown();
  }

  // The tab as the operator opens it (again).
  void open()
  {
    // make_unique would build the new tab while the old one still exists. Resetting first means
    // the new tab can only show what was stored, as after a real reopening.
    m_tab.reset();
    m_tab = std::make_unique<CSysBaseConfig>();
    m_tab->show();
  }
  // Finds a widget by its object name and type. The result is nullptr if either does not match, so
  // renaming a widget of the tab breaks the tests here.
  template <typename T>
  T* part(const char* name) const
  {
    return m_tab->findChild<T*>(QLatin1String(name));
  }
  QComboBox* combo(const char* name) const { return part<QComboBox>(name); }
  QCheckBox* check(const char* name) const { return part<QCheckBox>(name); }
  QLineEdit* field(const char* name) const { return part<QLineEdit>(name); }
  QToolButton* apply() const { return part<QToolButton>("toolButtonApply"); }

  static QString toast() { return FancyMessageBox::instance()->text(); }
  static void clearToast() { FancyMessageBox::instance()->setText(QString()); }
  // Clears the shared message first, so that an empty toast() afterwards means that Apply showed
  // none. The slot is called directly and returns when Apply is done, including any question it
  // asked.
  void pressApply()
  {
    clearToast();
    m_tab->onApply();
  }

  static QString userFile() { return userConfigPath(QStringLiteral("admin")); }
  // Opens the file anew for each value, so a test sees what Apply has written and not what an
  // earlier read returned.
  static QVariant userValue(const QString& key) { return CIniFile(userFile()).value(key); }
  static QString program() { return QCoreApplication::applicationFilePath(); }
  // Asks the core itself and not the tab's field, to show that the folder got there. The text is
  // decoded as local 8-bit, the encoding in which its length is limited.
  static QString coreDownloadPath()
  {
    char buffer[512] = {};
    Tarsk_Client_GetDownloadPath(buffer, sizeof buffer);
    return QString::fromLocal8Bit(buffer);
  }

  // Answers the next folder dialog with folder (an empty one cancels).
  static void answerFolderDialog(const QString& folder, QString* startedIn)
  {
    // The dialog blocks its caller, so the answer has to come from a timer running inside the
    // dialog's own event loop. It is started before the slot that opens the dialog is called.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, folder, startedIn] {
      // Until a file dialog is the active modal widget the timer just tries again, every 10 ms.
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog)
        return;
      // Stopped before the dialog is answered, so it cannot fire a second time. deleteLater() is
      // needed because this code runs in the timer's own signal.
      timer->stop();
      timer->deleteLater();
      // Read before setDirectory() below changes it. The pointer must stay valid until the dialog
      // has been answered.
      if (startedIn)
        *startedIn = dialog->directory().absolutePath();
      if (folder.isEmpty()) {
        dialog->reject();
        return;
      }
      dialog->setDirectory(folder);
      // accept() is protected in QFileDialog, but as a slot it can be called by name.
      QMetaObject::invokeMethod(dialog, "accept");
    });
    timer->start(10);
  }

  std::unique_ptr<CSysBaseConfig> m_tab;
};

TEST_F(CSysBaseConfigTest, FramesHoldOneTabEach)
{
  CSystemConfigWidget system;
  EXPECT_EQ(system.objectName(), QStringLiteral("SystemConfigWidget"));
  EXPECT_EQ(system.styleSheet(), QStringLiteral("#SystemConfigWidget{background:transparent;}"));
  auto* tabs = system.findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 1);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Basic Config"));
  EXPECT_EQ(tabs->widget(0)->objectName(), QStringLiteral("BasicConfig"));
  EXPECT_EQ(system.layout()->contentsMargins(), QMargins(35, 30, 35, 30));
  CAlarmConfigWidget alarm;
  EXPECT_EQ(alarm.objectName(), QStringLiteral("AlarmConfigWidget"));
  EXPECT_EQ(alarm.styleSheet(), QStringLiteral("#AlarmConfigWidget{background:transparent;}"));
  auto* alarmTabs = alarm.findChild<QTabWidget*>();
  ASSERT_NE(alarmTabs, nullptr);
  ASSERT_EQ(alarmTabs->count(), 1);
  EXPECT_EQ(alarmTabs->tabText(0), QStringLiteral("Global Config"));
  EXPECT_EQ(alarmTabs->widget(0)->objectName(), QStringLiteral("AlarmGlobal"));
  EXPECT_EQ(alarmTabs->widget(0)->styleSheet(), QStringLiteral("#AlarmGlobal{background:transparent;}"));
  EXPECT_EQ(alarm.layout()->contentsMargins(), QMargins(35, 30, 35, 30));
}

TEST_F(CSysBaseConfigTest, LoadingReadsTheNumbersOfTheUserFile)
{
  struct Case {
    QVariant days;
    QVariant limit;
    QString daysText;
    QString limitText;
  };
  // The tab offers fixed choices. A missing value and one that is not offered, such as 45 days or
  // 45000 entries, both show the first choice; the last two cases are offered and shown as stored.
  const Case cases[] = {
      {QVariant(), QVariant(), QStringLiteral("30days"), QStringLiteral("30000")},
      {45, 45000, QStringLiteral("30days"), QStringLiteral("30000")},
      {60, 90000, QStringLiteral("60days"), QStringLiteral("90000")},
      {90, 60000, QStringLiteral("90days"), QStringLiteral("60000")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.daysText.toStdString() + " " + c.limitText.toStdString());
    // Each case starts without a file, so the first one really has no values and later ones keep
    // nothing of their predecessors.
    QFile::remove(userFile());
    if (c.days.isValid()) {
      // The group is written "system" here and "System" in the next line. The tab has to find the
      // value under either spelling.
      ASSERT_TRUE(setUserSettingValue(QStringLiteral("admin"), QStringLiteral("system/LogSavingdays"), c.days));
      ASSERT_TRUE(setUserSettingValue(QStringLiteral("admin"), QStringLiteral("System/MaxAlarmInfoNum"), c.limit));
    }
    open();
    EXPECT_EQ(combo("comboBoxLogRetentionTime")->currentText(), c.daysText);
    EXPECT_EQ(combo("comboBoxAlarmInfoNum")->currentText(), c.limitText);
  }
}

TEST_F(CSysBaseConfigTest, AutoStartIsCheckedOnlyForAnEntryStartingThisProgram)
{
  // Auto start implies both: loading them later would uncheck it again.
  setSettingSavePassword(true);
  setSettingAutoLogin(true);
  const QString entry = CAutoStartEntry::path();
  EXPECT_TRUE(entry.startsWith(homePath(QStringLiteral("xdg/autostart/"))));
  struct Case {
    const char* name;
    QByteArray exec;  // empty: no entry
    bool checked;
  };
  const QByteArray path = QFile::encodeName(program());
  // Only the exact line that execLine() makes for this program counts. The other copy's path ends
  // with this program's whole path, so comparing the end would not do; the same path unquoted or
  // in single quotes is not accepted either.
  const Case cases[] = {
      {"no entry", QByteArray(), false},
      {"this program", CAutoStartEntry::execLine(program()).toUtf8(), true},
      {"another copy", "Exec=\"/opt/other" + path + "\"", false},
      {"unquoted", "Exec=" + path, false},
      {"single quotes", "Exec='" + path + "'", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the entry of the case before. The first case relies on there being none.
    QFile::remove(entry);
    if (!c.exec.isEmpty())
      writeHomeFile(QStringLiteral("xdg/autostart/") + QFileInfo(entry).fileName(),
                    "[Desktop Entry]\nType=Application\n" + c.exec + "\n");
    open();
    EXPECT_EQ(check("checkBoxAutoStartApp")->isChecked(), c.checked);
  }
}

TEST_F(CSysBaseConfigTest, InterlockedCheckBoxes)
{
  open();
  QCheckBox* remember = check("checkBoxRememberPassword");
  QCheckBox* autoLogin = check("checkBoxAutoLogin");
  QCheckBox* autoStart = check("checkBoxAutoStartApp");
  // Three digits, 1 for checked: remember password, automatic login, automatic start.
  auto states = [&] {
    return QString("%1%2%3").arg(remember->isChecked()).arg(autoLogin->isChecked()).arg(autoStart->isChecked());
  };
  // Automatic start needs a login without the operator, so checking it checks the other two.
  autoStart->setChecked(true);
  EXPECT_EQ(states(), QStringLiteral("111"));
  // Unchecking the login takes automatic start with it but leaves the password remembered: 111
  // becomes 100.
  autoLogin->setChecked(false);
  EXPECT_EQ(states(), QStringLiteral("100"));
  // Brings back 111 first, so that unchecking remember can be seen to clear both of the others.
  autoStart->setChecked(true);
  remember->setChecked(false);
  EXPECT_EQ(states(), QStringLiteral("000"));
  // The login alone does not check remember, unlike automatic start: 000 becomes 010.
  autoLogin->setChecked(true);
  EXPECT_EQ(states(), QStringLiteral("010"));

  QCheckBox* capture = check("checkBoxAutoCapture");
  capture->setChecked(true);
  EXPECT_TRUE(field("lineEditAutoCapture")->isEnabled());
  capture->setChecked(false);
  EXPECT_FALSE(field("lineEditAutoCapture")->isEnabled());
}

TEST_F(CSysBaseConfigTest, IntervalBelowThirtySecondsIsRefusedBeforeAnythingIsSaved)
{
  struct Case {
    QString text;
    bool saved;
  };
  // The limit is inclusive: 29 is refused and 30 is saved, whatever the message says about "more
  // than". An empty field is refused like a number that is too small.
  const Case cases[] = {{QString(), false}, {QStringLiteral("29"), false}, {QStringLiteral("30"), true},
                        {QStringLiteral("6000"), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    open();
    // Removed after the tab has loaded, so a file found after Apply can only have been written by
    // it.
    QFile::remove(userFile());
    // setText() is not held back by the field's validator, so these values reach the check in
    // Apply itself.
    field("lineEditAutoCapture")->setText(c.text);
    pressApply();
    EXPECT_EQ(toast(), c.saved ? QStringLiteral("Success!")
                               : QStringLiteral("Auto capture time interval must be more than 30 seconds"));
    EXPECT_EQ(QFileInfo::exists(userFile()), c.saved);
    if (c.saved) {
      // The interval belongs to the application's file, while the file checked above is the
      // user's.
      EXPECT_EQ(CIniFile(appConfigPath()).value(QStringLiteral("GUI/AutoCaptureTime")).toString(), c.text);
    }
  }
  EXPECT_FALSE(field("lineEditAutoCapture")->validator() == nullptr);
}

// The limit counts bytes of the local text: multi-byte names reach it sooner.
TEST_F(CSysBaseConfigTest, DownloadFolderOfMoreThan170BytesIsRefused)
{
  const QString base = homePath(QStringLiteral("d/"));
  const int baseBytes = base.toLocal8Bit().size();
  // Leaves room for a name below the base folder, so that both lengths can be reached.
  ASSERT_LT(baseBytes, 150);
  // Makes a folder whose whole path has exactly the given number of bytes. In UTF-8 the letter
  // added first takes two bytes, and an x fills the odd one: with a base of 60 bytes, 171 needs 55
  // of them (170 bytes) and one x.
  auto folderOf = [&](int bytes) {
    QString name;
    while (base.toLocal8Bit().size() + name.toLocal8Bit().size() + 2 <= bytes)
      name += QChar(0x00E4);
    while (base.toLocal8Bit().size() + name.toLocal8Bit().size() < bytes)
      name += QLatin1Char('x');
    const QString folder = base + name;
    EXPECT_EQ(folder.toLocal8Bit().size(), bytes);
    EXPECT_TRUE(QDir().mkpath(folder));
    return folder;
  };
  const QString fits = folderOf(170);
  const QString tooLong = folderOf(171);
  open();
  const QString before = field("lineEditDownloadPath")->text();
  answerFolderDialog(tooLong, nullptr);
  clearToast();
  m_tab->onOpenDownloadFilePath();
  EXPECT_EQ(toast(), QStringLiteral("Download path is too long, please reset the download path"));
  // The refused folder is not even shown: the field keeps what it had.
  EXPECT_EQ(field("lineEditDownloadPath")->text(), before);

  answerFolderDialog(fits, nullptr);
  m_tab->onOpenDownloadFilePath();
  // 170 bytes is the longest path accepted; the one refused above had a single byte more.
  EXPECT_EQ(field("lineEditDownloadPath")->text(), fits);
  pressApply();
  EXPECT_EQ(toast(), QStringLiteral("Success!"));
  // Choosing a folder only fills the field. The core is asked after Apply, which passes the folder
  // on.
  EXPECT_EQ(coreDownloadPath(), fits);

  // A cancelled dialog changes nothing; an empty field starts in /home.
  field("lineEditPicturePath")->clear();
  QString startedIn;
  // The empty name cancels the dialog, and the folder it opened in is noted before that.
  answerFolderDialog(QString(), &startedIn);
  m_tab->onOpenFilePath();
  EXPECT_EQ(startedIn, QStringLiteral("/home"));
  EXPECT_TRUE(field("lineEditPicturePath")->text().isEmpty());
}

TEST_F(CSysBaseConfigTest, ApplyWritesEveryStoreAndReopenShowsIt)
{
  open();
  // Index 2 is 90 days and index 1 is 60000 entries, as the values read back below show.
  combo("comboBoxLogRetentionTime")->setCurrentIndex(2);
  combo("comboBoxAlarmInfoNum")->setCurrentIndex(1);
  // This also checks remember password and automatic login, which is why both settings are
  // expected further down without being set here.
  check("checkBoxAutoStartApp")->setChecked(true);
  check("checkBoxAutoSelectStream")->setChecked(true);
  check("checkBoxResumeLastPreviewStatus")->setChecked(true);
  check("checkBoxAutoCapture")->setChecked(true);
  field("lineEditAutoCapture")->setText(QStringLiteral("45"));
  // A backslash is part of the folder's name here.
  const QString pictures = homePath(QStringLiteral("pic\\tures"));
  QDir().mkpath(pictures);
  field("lineEditPicturePath")->setText(pictures);
  pressApply();
  EXPECT_EQ(toast(), QStringLiteral("Success!"));

  EXPECT_EQ(userValue(QStringLiteral("System/LogSavingdays")).toInt(), 90);
  EXPECT_EQ(userValue(QStringLiteral("System/MaxAlarmInfoNum")).toInt(), 60000);
  // The alarm information page takes the new limit at once.
  auto* alarmPage = qobject_cast<CAlarmInfoWidget*>(CFuncWidgetManager::instance()->getWidget(12));
  ASSERT_NE(alarmPage, nullptr);
  EXPECT_EQ(alarmPage->maxAlarmInfoNum(), 60000);
  EXPECT_TRUE(userValue(QStringLiteral("Monitor/AutoStream")).toBool());
  EXPECT_TRUE(userValue(QStringLiteral("Monitor/ResumePreview")).toBool());
  EXPECT_EQ(gateway()->getCapturePath(), pictures);
  EXPECT_TRUE(CAutoStartEntry::startsProgram(program()));
  EXPECT_TRUE(settingAutoLogin());
  EXPECT_TRUE(settingSavePassword());
  const CIniFile app(appConfigPath());
  EXPECT_EQ(app.value(QStringLiteral("Login/username")).toString(), QStringLiteral("admin"));
  // The password must not be stored as typed, yet has to be recoverable for the automatic login:
  // the stored text differs from it and deciphers back to it.
  const QString stored = app.value(QStringLiteral("Login/password")).toString();
  EXPECT_NE(stored, QStringLiteral("admin"));
  EXPECT_EQ(decipherLoginPassword(stored), QStringLiteral("admin"));
  // The file holds the login, so nobody but its owner may have any right to it.
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  EXPECT_EQ(QFileInfo(appConfigPath()).permissions() & others, QFileDevice::Permissions());

  // A new tab has to find everything in the stores, including the capture field enabled by its
  // check box.
  open();
  EXPECT_EQ(combo("comboBoxLogRetentionTime")->currentIndex(), 2);
  EXPECT_EQ(combo("comboBoxAlarmInfoNum")->currentIndex(), 1);
  EXPECT_TRUE(check("checkBoxAutoStartApp")->isChecked());
  EXPECT_EQ(field("lineEditPicturePath")->text(), pictures);
  EXPECT_EQ(field("lineEditAutoCapture")->text(), QStringLiteral("45"));
  EXPECT_TRUE(field("lineEditAutoCapture")->isEnabled());

  // Turning automatic start off deletes the entry and does not leave a disabled one behind.
  check("checkBoxAutoStartApp")->setChecked(false);
  pressApply();
  EXPECT_EQ(toast(), QStringLiteral("Success!"));
  EXPECT_FALSE(QFileInfo::exists(CAutoStartEntry::path()));
}

TEST_F(CSysBaseConfigTest, UnwritableUserFileIsReportedNotSuccess)
{
  open();
  QFile::remove(userFile());
  // A folder in the file's place: no owner's rights make it writable.
  ASSERT_TRUE(QDir().mkpath(userFile()));
  pressApply();
  EXPECT_NE(toast(), QStringLiteral("Success!"));
  // Only the beginning is compared, since the rest of the message is not fixed by this test.
  EXPECT_TRUE(toast().startsWith(QStringLiteral("Saving failed:"))) << toast().toStdString();
}

TEST_F(CSysBaseConfigTest, LanguagesAreOurCataloguesThenEnglish)
{
  writeHomeFile(QStringLiteral("translations/German.qm"), "x");
  writeHomeFile(QStringLiteral("translations/German_Qt.qm"), "x");
  writeHomeFile(QStringLiteral("translations/Dansk.qm"), "x");
  writeHomeFile(QStringLiteral("translations/readme.txt"), "x");
  open();
  QComboBox* languages = combo("comboBoxLanguage");
  // Three entries from four files: German_Qt.qm is not a language of its own and the text file is
  // no catalogue. The rest are sorted by name, and English follows although it has no file.
  ASSERT_EQ(languages->count(), 3);
  EXPECT_EQ(languages->itemData(0).toString(), QStringLiteral("Dansk"));
  EXPECT_EQ(languages->itemData(1).toString(), QStringLiteral("German"));
  EXPECT_EQ(languages->itemData(2).toString(), QStringLiteral("English"));
  EXPECT_EQ(languages->itemText(2), QStringLiteral("English"));
  // Without a catalogue of the setting the source language is shown, and
  // applying it is no change.
  EXPECT_EQ(languages->currentIndex(), 2);
  // No question is answered here, so a restart prompt at this point would block the test.
  pressApply();
  EXPECT_EQ(toast(), QStringLiteral("Success!"));
}

TEST_F(CSysBaseConfigTest, EmptyLanguageFolderGivesEnglishAlone)
{
  open();
  QComboBox* languages = combo("comboBoxLanguage");
  ASSERT_EQ(languages->count(), 1);
  EXPECT_EQ(languages->itemData(0).toString(), QStringLiteral("English"));
}

// One answer to the restart question and what must follow from it; name becomes the name of the
// test.
struct RestartCase {
  const char* name;
  bool resumePreview;
  int answer;  // 0 Yes, 1 No
  int exitCode;
  bool previewWritten;
};

class CSysBaseConfigRestartTest : public CSysBaseConfigTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(CSysBaseConfigRestartTest, ChangedLanguageAsksToRestart)
{
  const RestartCase& c = GetParam();
  writeHomeFile(QStringLiteral("translations/German.qm"), "x");
  open();
  check("checkBoxResumeLastPreviewStatus")->setChecked(c.resumePreview);
  // With one catalogue German is index 0 and English index 1, the one shown so far, so this is a
  // real change.
  combo("comboBoxLanguage")->setCurrentIndex(0);

  CMessageBoxAnswerer answer(c.answer);
  // Stands in for the program's main loop. Quitting has an effect only while a loop runs, so Apply
  // is pressed from inside it by a timer.
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&] {
    pressApply();
    // After Yes the loop has already been told to end with 799, and isRunning() is false. Only
    // when the program goes on does the test end the loop, with its own code.
    if (loop.isRunning())
      loop.exit(kStillRunning);
  });
  EXPECT_EQ(loop.exec(), c.exitCode);
  EXPECT_EQ(answer.question(), "Prompt: Do you want to restart this application immediately?");
  // The language is saved whatever the answer; No only puts off the restart.
  EXPECT_EQ(settingLanguage(), QStringLiteral("German"));
  EXPECT_TRUE(toast().isEmpty());
  const QString preview = CPreviewFile::path(CUserFolder::Path(QStringLiteral("admin"), CUserFolder::LocalAccount));
  // The file is for picking up the previews after the restart, so it takes both the setting and a
  // Yes: with the setting alone, as in the No case, nothing is written.
  EXPECT_EQ(QFileInfo::exists(preview), c.previewWritten);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CSysBaseConfigRestartTest,
    ::testing::Values(RestartCase{"YesWritesThePreviewFileWhenPreviewsResume", true, 0, 799, true},
                      RestartCase{"YesWithoutResumingPreviews", false, 0, 799, false},
                      RestartCase{"NoKeepsTheProgramRunning", true, 1, kStillRunning, false}),
    [](const ::testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

TEST_F(CSysBaseConfigTest, DefaultWritesTheNumbersAtOnceAndTheRestOnlyWithApply)
{
  writeHomeFile(QStringLiteral("translations/German.qm"), "x");
  setSettingLanguage(QStringLiteral("German"));
  ASSERT_TRUE(setUserSettingValue(QStringLiteral("admin"), QStringLiteral("System/LogSavingdays"), 90));
  ASSERT_TRUE(setUserSettingValue(QStringLiteral("admin"), QStringLiteral("System/MaxAlarmInfoNum"), 90000));
  open();
  // Gives Apply a stored state that differs from the defaults. German is already the language in
  // use, so this Apply asks for no restart.
  check("checkBoxRememberPassword")->setChecked(true);
  pressApply();
  ASSERT_EQ(toast(), QStringLiteral("Success!"));
  const QString pictures = field("lineEditPicturePath")->text();

  // Default sets the whole tab but writes just the two numbers; everything else waits for an Apply
  // that does not come here.
  m_tab->onSettingDefault();
  EXPECT_EQ(combo("comboBoxLogRetentionTime")->currentIndex(), 0);
  EXPECT_EQ(combo("comboBoxLanguage")->currentData().toString(), QStringLiteral("English"));
  const QString userPictures =
      CUserFolder::Path(QStringLiteral("admin"), CUserFolder::LocalAccount) + QStringLiteral("/pictures");
  EXPECT_EQ(field("lineEditPicturePath")->text(), userPictures);
  EXPECT_EQ(field("lineEditDownloadPath")->text(), userPictures);
  EXPECT_TRUE(check("checkBoxAutoSelectStream")->isChecked());
  EXPECT_TRUE(check("checkBoxShowWizard")->isChecked());
  EXPECT_FALSE(check("checkBoxRememberPassword")->isChecked());
  EXPECT_EQ(userValue(QStringLiteral("System/LogSavingdays")).toInt(), 30);
  EXPECT_EQ(userValue(QStringLiteral("System/MaxAlarmInfoNum")).toInt(), 30000);

  // Showing the tab again loads it from the stores. The two numbers stay at their defaults because
  // they were written, while language, picture folder and remembered password return to what the
  // Apply above had saved.
  m_tab->hide();
  m_tab->show();
  EXPECT_EQ(combo("comboBoxLogRetentionTime")->currentIndex(), 0);
  EXPECT_EQ(combo("comboBoxAlarmInfoNum")->currentIndex(), 0);
  EXPECT_EQ(combo("comboBoxLanguage")->currentData().toString(), QStringLiteral("German"));
  EXPECT_EQ(field("lineEditPicturePath")->text(), pictures);
  EXPECT_TRUE(check("checkBoxRememberPassword")->isChecked());
}

}  // namespace SysBaseConfigTest
