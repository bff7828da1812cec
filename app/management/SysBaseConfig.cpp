/*
 * Builds the preferences form, fills it from several stores and writes it back. Showing the tab
 * runs load(), which reads the user's own file, the program's settings, the autostart entry and
 * the gateway's two folders. Apply runs onApply(), saveAll() and, once nothing failed,
 * applyLanguage(); the save steps collect the names of stores that refused instead of stopping at
 * the first. Default saves just the two numbers at once and leaves the rest on the form for Apply.
 * Three check boxes are tied together by their slots, which also run when load() sets them.
 */
#include "SysBaseConfig.h"

#include "AlarmInfoWidget.h"
#include "AutoStartEntry.h"
#include "FuncWidgetManager.h"
#include "ProgramRestart.h"
#include "gateway/AppSettings.h"
#include "gateway/AutoCapture.h"
#include "gateway/FixedText.h"
#include "gateway/GlobalLogic.h"
#include "gateway/IniFile.h"
#include "gateway/SqlLogManager.h"
#include "gateway/UserRights.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/MessageBox.h"

#include "common/ProgramDir.h"
#include "common/UserFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QShowEvent>
#include <QToolButton>

namespace sys_base_config {

// Position i here is item i of the combo that fillCombos() fills, so these tables and the texts
// there must change together. Element 0 is also the fallback and the value that Default restores.
const int kRetentionDays[] = {30, 60, 90};
const int kAlarmLimits[] = {30000, 60000, 90000};

// The item of a value in a three-item combo; item 0 for any other value.
template <size_t N>
int itemOf(const int (&values)[N], int value)
{
  // With kRetentionDays, 60 gives item 1, while 45, or the 0 that a missing entry converts to,
  // matches nothing and gives item 0.
  for (size_t i = 0; i < N; ++i)
    if (values[i] == value)
      return static_cast<int>(i);
  return 0;
}

// The reverse of itemOf(). A combo without a selection reports item -1, which gives element 0
// instead of a read before the array.
template <size_t N>
int valueOf(const int (&values)[N], int item)
{
  return item >= 0 && static_cast<size_t>(item) < N ? values[item] : values[0];
}

QLabel* label(const QString& name, const QString& text, QWidget* parent)
{
  auto* widget = new QLabel(text, parent);
  widget->setObjectName(name);
  return widget;
}

QCheckBox* checkBox(const QString& name, const QString& text, QWidget* parent)
{
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  return box;
}

QToolButton* button(const QString& name, const QString& text, QWidget* parent)
{
  auto* widget = new QToolButton(parent);
  widget->setObjectName(name);
  widget->setText(text);
  return widget;
}

QLineEdit* pathField(const QString& name, QWidget* parent)
{
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  // The folder is chosen only through Browse.
  field->setEnabled(false);
  field->setContextMenuPolicy(Qt::NoContextMenu);
  return field;
}

}  // namespace sys_base_config

// buildForm() has to come first, as the later steps use the widgets it creates. No stored values
// are shown yet: that waits for the first showEvent().
CSysBaseConfig::CSysBaseConfig(QWidget* parent) : QWidget(parent), m_gateway(CGlobalLogic::instance())
{
  buildForm();
  fillCombos();
  // A validator lets a number below the minimum stand as unfinished input, since 5 may become 50,
  // so onApply() tests the lower bound again.
  m_captureInterval->setValidator(new QIntValidator(kMinCaptureSeconds, kMaxCaptureSeconds, this));
  for (QToolButton* widget : {m_apply, m_default, m_pictureBrowse, m_downloadBrowse})
    widget->setObjectName(QStringLiteral("CommonToolButton"));
  connectControls();
  // The first-run wizard follows logins with local accounts only.
  if (settingLogin().type != 0)
    m_showWizard->hide();
}

void CSysBaseConfig::buildForm()
{
  using namespace sys_base_config;
  resize(807, 455);
  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout_2"));
  grid->setSpacing(6);
  grid->setContentsMargins(11, 11, 11, 11);

  m_logRetention = new QComboBox(this);
  m_logRetention->setObjectName(QStringLiteral("comboBoxLogRetentionTime"));
  m_logRetention->setFixedWidth(120);
  m_alarmInfoNum = new QComboBox(this);
  m_alarmInfoNum->setObjectName(QStringLiteral("comboBoxAlarmInfoNum"));
  auto* numbers = new QHBoxLayout;
  numbers->addWidget(m_logRetention);
  numbers->addSpacing(30);
  QLabel* alarmInfoNumLabel = label(QStringLiteral("labelAlarmInfoNum"), tr("Alarm infomation number"), this);
  alarmInfoNumLabel->setBuddy(m_alarmInfoNum);
  numbers->addWidget(alarmInfoNumLabel);
  numbers->addWidget(m_alarmInfoNum);
  numbers->addStretch();
  // Each label names its field for screen readers (its buddy).
  QLabel* retentionLabel = label(QStringLiteral("labelLogRetentionTime"), tr("Log Saved Time"), this);
  retentionLabel->setBuddy(m_logRetention);
  grid->addWidget(retentionLabel, 0, 0);
  grid->addLayout(numbers, 0, 1, 1, 2);

  m_language = new QComboBox(this);
  m_language->setObjectName(QStringLiteral("comboBoxLanguage"));
  m_language->setFixedWidth(120);
  QLabel* languageLabel = label(QStringLiteral("label_2"), tr("Language"), this);
  languageLabel->setBuddy(m_language);
  grid->addWidget(languageLabel, 1, 0);
  grid->addWidget(m_language, 1, 1, Qt::AlignLeft);

  m_picturePath = pathField(QStringLiteral("lineEditPicturePath"), this);
  m_picturePath->setMinimumWidth(400);
  m_pictureBrowse = button(QStringLiteral("toolButtonBrowse"), tr("Browse"), this);
  m_downloadPath = pathField(QStringLiteral("lineEditDownloadPath"), this);
  m_downloadBrowse = button(QStringLiteral("toolButtonDownloadBrowse"), tr("Browse"), this);
  for (QToolButton* browse : {m_pictureBrowse, m_downloadBrowse})
    browse->setMinimumSize(80, 25);
  QLabel* pictureLabel = label(QStringLiteral("label_3"), tr("Picture Path"), this);
  pictureLabel->setBuddy(m_picturePath);
  m_pictureBrowse->setAccessibleName(tr("Browse picture path"));
  grid->addWidget(pictureLabel, 2, 0);
  grid->addWidget(m_picturePath, 2, 1);
  grid->addWidget(m_pictureBrowse, 2, 2);
  QLabel* downloadLabel = label(QStringLiteral("labelDownloadPath"), tr("Download Path"), this);
  downloadLabel->setBuddy(m_downloadPath);
  m_downloadBrowse->setAccessibleName(tr("Browse download path"));
  grid->addWidget(downloadLabel, 3, 0);
  grid->addWidget(m_downloadPath, 3, 1);
  grid->addWidget(m_downloadBrowse, 3, 2);

  m_autoCapture = checkBox(QStringLiteral("checkBoxAutoCapture"), tr("Auto capture"), this);
  m_captureInterval = new QLineEdit(this);
  m_captureInterval->setObjectName(QStringLiteral("lineEditAutoCapture"));
  m_captureInterval->setMaximumSize(70, 20);
  m_captureInterval->setAccessibleName(tr("Auto capture interval (seconds)"));
  auto* capture = new QHBoxLayout;
  capture->addWidget(m_autoCapture);
  capture->addWidget(m_captureInterval);
  capture->addWidget(label(QStringLiteral("labelCaptureTime"), tr("second"), this));
  capture->addStretch();
  grid->addLayout(capture, 4, 0, 1, 3);

  m_rememberPassword = checkBox(QStringLiteral("checkBoxRememberPassword"), tr("Remember login password"), this);
  m_autoLogin = checkBox(QStringLiteral("checkBoxAutoLogin"), tr("Auto login"), this);
  m_autoStart = checkBox(QStringLiteral("checkBoxAutoStartApp"), tr("Auto start application"), this);
  m_autoSelectStream = checkBox(QStringLiteral("checkBoxAutoSelectStream"),
                                tr("Auto Switching between Sub Stream and Main Stream"), this);
  m_resumePreview =
      checkBox(QStringLiteral("checkBoxResumeLastPreviewStatus"), tr("Resume the last preview status"), this);
  m_showWizard = checkBox(QStringLiteral("checkBoxShowWizard"), tr("Show Start Up Wizard"), this);
  // The six boxes take rows 5 to 10, row 11 stretches and the buttons sit in row 12. A seventh box
  // would land in the stretch row, so both later row numbers would have to move.
  int row = 5;
  for (QCheckBox* box : {m_rememberPassword, m_autoLogin, m_autoStart, m_autoSelectStream, m_resumePreview,
                         m_showWizard})
    grid->addWidget(box, row++, 0, 1, 3);
  grid->setRowStretch(11, 1);

  m_apply = button(QStringLiteral("toolButtonApply"), tr("Apply"), this);
  m_default = button(QStringLiteral("toolButtonDefault"), tr("Default"), this);
  for (QToolButton* widget : {m_apply, m_default})
    widget->setMinimumSize(80, 35);
  auto* buttons = new QGridLayout;
  buttons->setObjectName(QStringLiteral("gridLayout"));
  buttons->setSpacing(6);
  buttons->setColumnStretch(0, 1);
  buttons->addWidget(m_apply, 0, 1);
  buttons->addWidget(m_default, 0, 2);
  buttons->setColumnStretch(3, 1);
  grid->addLayout(buttons, 12, 0, 1, 3);
}

void CSysBaseConfig::fillCombos()
{
  m_logRetention->addItems({tr("30days"), tr("60days"), tr("90days")});
  m_alarmInfoNum->addItems({tr("30000"), tr("60000"), tr("90000")});
  fillLanguages();
}

// Finds the text to show for a catalogue. The base name itself is the key for tr(), and an
// untranslated key comes back unchanged, which is how a missing text is recognised. After that
// de_DE, for example, reads as Deutsch; a name that Qt maps to no language stays as it is.
QString CSysBaseConfig::languageText(const QString& base)
{
  const QString translated = tr(base.toUtf8().constData());
  if (translated != base)
    return translated;
  // A locale name without a text of its own reads as the language's own name.
  const QLocale locale(base);
  if (locale.language() != QLocale::C && !locale.nativeLanguageName().isEmpty())
    return locale.nativeLanguageName();
  return base;
}

// Offers the usable catalogues of the folder in name order, with English last. The shown text may
// be translated, so the base name goes along as item data, and the other methods look entries up
// by that.
void CSysBaseConfig::fillLanguages()
{
  // Our catalogues are <base>.qm, with Qt's own beside them as <base>_Qt.qm.
  const QDir folder(CProgramDir::FilePath(QStringLiteral("translations")));
  const QStringList files = folder.entryList(QDir::Files, QDir::Name);
  for (const QString& file : files) {
    if (!file.endsWith(QLatin1String(".qm")) || file.endsWith(QLatin1String("_Qt.qm")))
      continue;
    const QString base = file.chopped(3);
    // The base name becomes the language setting and part of file names.
    // The English catalogue is the "English" entry below.
    if (!isBareLanguageName(base) || base == QLatin1String(kEnglish) || base == QLatin1String(kEnglishLanguage))
      continue;
    m_language->addItem(languageText(base), base);
  }
  // Added without looking for a file, so the combo has an entry even when the folder is empty or
  // absent, and the fallback in selectLanguage() finds one.
  m_language->addItem(tr("English"), QString::fromLatin1(kEnglish));
}

void CSysBaseConfig::connectControls()
{
  connect(m_apply, &QToolButton::clicked, this, &CSysBaseConfig::onApply);
  connect(m_default, &QToolButton::clicked, this, &CSysBaseConfig::onSettingDefault);
  connect(m_pictureBrowse, &QToolButton::clicked, this, &CSysBaseConfig::onOpenFilePath);
  connect(m_downloadBrowse, &QToolButton::clicked, this, &CSysBaseConfig::onOpenDownloadFilePath);
  // Because of these connections the slots also run when code changes a box. stateChanged comes
  // only on a real change, which ends the chain when the slots set each other's boxes.
  connect(m_rememberPassword, &QCheckBox::stateChanged, this, &CSysBaseConfig::onCheckRememberPswStateChanged);
  connect(m_autoLogin, &QCheckBox::stateChanged, this, &CSysBaseConfig::onCheckAutoLoginStateChanged);
  connect(m_autoStart, &QCheckBox::stateChanged, this, &CSysBaseConfig::onCheckAutoStartAppStateChanged);
  connect(m_autoCapture, &QCheckBox::stateChanged, this, &CSysBaseConfig::onAutoCaptureStateChanged);
  connect(this, &CSysBaseConfig::sig_autoCapture, CAutoCapture::instance(), &CAutoCapture::onAutoCapture);
}

void CSysBaseConfig::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  // Unapplied changes are dropped whenever the operator comes back.
  load();
}

QString CSysBaseConfig::userName(const Tarsk_UserInfo& user)
{
  return fixedText(user.Name, sizeof user.Name);
}

void CSysBaseConfig::selectLanguage(const QString& language)
{
  int item = m_language->findData(language);
  // Without a catalogue of its own the program runs in its source language.
  if (item < 0)
    item = m_language->findData(QString::fromLatin1(kEnglish));
  m_language->setCurrentIndex(item);
}

// Compares the combo with the stored setting, so it must run before a new language is stored. With
// fr_FR stored but not listed, selectLanguage() shows English in its place; that counts as
// unchanged, and Apply neither overwrites fr_FR nor asks for a restart. If fr_FR is listed,
// choosing English is a change.
bool CSysBaseConfig::languageChanged() const
{
  const QString chosen = m_language->currentData().toString();
  const QString current = settingLanguage();
  if (chosen == current)
    return false;
  return !(chosen == QLatin1String(kEnglish) && m_language->findData(current) < 0);
}

// Without a path for the user's file its values count as absent: both number combos show item 0,
// and the stream and preview boxes are off.
void CSysBaseConfig::load()
{
  using namespace sys_base_config;
  selectLanguage(settingLanguage());
  const Tarsk_UserInfo user = CUserRights::loggedInUser();
  const QString path = userConfigPath(userName(user));
  const CIniFile userFile(path);
  const bool haveFile = !path.isEmpty();
  m_logRetention->setCurrentIndex(
      itemOf(kRetentionDays, haveFile ? userFile.value(QStringLiteral("System/LogSavingdays")).toInt() : 0));
  m_alarmInfoNum->setCurrentIndex(
      itemOf(kAlarmLimits, haveFile ? userFile.value(QStringLiteral("System/MaxAlarmInfoNum")).toInt() : 0));
  // The order matters, because setting a box runs its slot. An autostart entry found here first
  // ticks auto login and password saving; the stored values set further down come last and win,
  // and a stored auto login of false unticks auto start again.
  m_autoStart->setChecked(CAutoStartEntry::startsProgram(QCoreApplication::applicationFilePath()));
  m_picturePath->setText(m_gateway->getCapturePath());
  m_downloadPath->setText(m_gateway->getDownloadPath());
  m_autoSelectStream->setChecked(haveFile && userFile.value(QStringLiteral("Monitor/AutoStream"), false).toBool());
  m_resumePreview->setChecked(haveFile && userFile.value(QStringLiteral("Monitor/ResumePreview"), false).toBool());
  m_showWizard->setChecked(settingShowWizard());
  m_autoLogin->setChecked(settingAutoLogin());
  m_rememberPassword->setChecked(settingSavePassword());
  m_autoCapture->setChecked(settingAutoCapture());
  // Set here as well as in the box's slot: on a first load with auto capture off the box does not
  // change, no signal comes, and the field would stay enabled.
  m_captureInterval->setEnabled(settingAutoCapture());
  m_captureInterval->setText(QString::number(settingAutoCaptureTime()));
}

// This slot and the next two keep one rule: auto start needs auto login and a saved password.
// Dropping the password unticks both others, dropping auto login unticks auto start alone, and
// ticking auto start ticks both.
void CSysBaseConfig::onCheckRememberPswStateChanged(int state)
{
  if (state != Qt::Checked) {
    m_autoStart->setChecked(false);
    m_autoLogin->setChecked(false);
  }
}

void CSysBaseConfig::onCheckAutoLoginStateChanged(int state)
{
  if (state != Qt::Checked)
    m_autoStart->setChecked(false);
}

void CSysBaseConfig::onCheckAutoStartAppStateChanged(int state)
{
  if (state == Qt::Checked) {
    m_rememberPassword->setChecked(true);
    m_autoLogin->setChecked(true);
  }
}

void CSysBaseConfig::onAutoCaptureStateChanged(int state)
{
  m_captureInterval->setEnabled(state == Qt::Checked);
}

QString CSysBaseConfig::chooseFolder(QWidget* parent, const QString& start)
{
  return QFileDialog::getExistingDirectory(parent, tr("Open Directory"),
                                           start.isEmpty() ? QStringLiteral("/home") : start,
                                           QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

void CSysBaseConfig::onOpenFilePath()
{
  const QString folder = chooseFolder(this, m_picturePath->text());
  if (!folder.isEmpty())
    m_picturePath->setText(folder);
}

void CSysBaseConfig::onOpenDownloadFilePath()
{
  const QString folder = chooseFolder(this, m_downloadPath->text());
  if (folder.isEmpty())
    return;
  // Counted as the core counts: in bytes of the local 8-bit text.
  if (folder.toLocal8Bit().size() > kMaxDownloadPathBytes) {
    // The old path stays in the field. Exactly 170 bytes would pass; in UTF-8, 60 Chinese
    // characters take 180 bytes and are refused, though they are few as characters.
    FancyMessageBox::showMessage(tr("Download path is too long, please reset the download path"));
    return;
  }
  m_downloadPath->setText(folder);
}

void CSysBaseConfig::handAlarmLimit(int limit)
{
  if (auto* page = qobject_cast<CAlarmInfoWidget*>(CFuncWidgetManager::instance()->getWidget(FuncAlarmInfo)))
    page->setMaxAlarmInfoNum(limit);
}

// Stores the settings of one user and returns the failed parts as texts for the message in
// onApply(). Later steps run even if an earlier one failed, so one refused folder does not cost
// the other settings.
QStringList CSysBaseConfig::saveUserFile(const Tarsk_UserInfo& user)
{
  using namespace sys_base_config;
  QStringList failed;
  const QString path = userConfigPath(userName(user));
  const int days = valueOf(kRetentionDays, m_logRetention->currentIndex());
  const int limit = valueOf(kAlarmLimits, m_alarmInfoNum->currentIndex());
  // The log manager and the alarm page get the numbers directly, whether or not the file can be
  // written further down.
  CSqlLogManager::instance()->setLogSavingDays(days);
  handAlarmLimit(limit);
  if (!path.isEmpty())
    QDir().mkpath(QFileInfo(path).absolutePath());
  CIniFile userFile(path);
  userFile.setValue(QStringLiteral("System/LogSavingdays"), days);
  userFile.setValue(QStringLiteral("System/MaxAlarmInfoNum"), limit);
  userFile.setValue(QStringLiteral("Monitor/ResumePreview"), m_resumePreview->isChecked());

  const QString program = QCoreApplication::applicationFilePath();
  // Both branches act on the entry itself, since load() sets the box from that entry and not from
  // a settings file.
  const bool autoStartSaved =
      m_autoStart->isChecked() ? CAutoStartEntry::install(program) : CAutoStartEntry::remove();
  if (!autoStartSaved)
    failed << tr("autostart entry");
  // A backslash is an ordinary character of file names here: paths go as chosen.
  if (m_gateway->setCapturePath(m_picturePath->text()) != 1)
    failed << tr("Picture Path");
  if (m_gateway->setDownloadPath(m_downloadPath->text()) != 1)
    failed << tr("Download Path");

  userFile.setValue(QStringLiteral("Monitor/AutoStream"), m_autoSelectStream->isChecked());
  // An empty path counts as a failure without trying sync(). Prepending makes the message name the
  // user settings first, although this is the last step.
  if (path.isEmpty() || !userFile.sync())
    failed.prepend(tr("user settings"));
  return failed;
}

// Stores the program's own settings, then checks them by reading. It relies on onApply() having
// stored auto capture and its interval already, since both take part in the check.
QStringList CSysBaseConfig::saveProgramFile(const Tarsk_UserInfo& user)
{
  setSettingShowWizard(m_showWizard->isChecked());
  setSettingAutoLogin(m_autoLogin->isChecked());
  setSettingSavePassword(m_rememberPassword->isChecked());
  // Starting from the stored record keeps the fields that are not set below. With the box off, the
  // record is not written here.
  LoginRecord login = settingLogin();
  if (m_rememberPassword->isChecked()) {
    login.username = userName(user);
    login.password = encipherLoginPassword(fixedText(user.Password, sizeof user.Password));
    login.type = user.Source;
    setSettingLogin(login);
  }
  // The setters write at once without a result: read the file back.
  const CIniFile written(appConfigPath());
  // One mismatch fails the group as a whole. The password is compared in its enciphered form, with
  // the same text that was handed to the setter, and only when this call wrote it.
  const bool held =
      written.value(QStringLiteral("GUI/AutoCapture")).toBool() == m_autoCapture->isChecked() &&
      written.value(QStringLiteral("GUI/AutoCaptureTime")).toInt() == m_captureInterval->text().toInt() &&
      written.value(QStringLiteral("GUI/showwizard")).toBool() == m_showWizard->isChecked() &&
      written.value(QStringLiteral("Login/autologin")).toBool() == m_autoLogin->isChecked() &&
      written.value(QStringLiteral("Login/savepassword")).toBool() == m_rememberPassword->isChecked() &&
      (!m_rememberPassword->isChecked() ||
       written.value(QStringLiteral("Login/password")).toString() == login.password);
  return held ? QStringList() : QStringList{tr("program settings")};
}

// The local variable fixes the order, user settings before program settings, also in the message.
// In a single sum of two calls C++ would leave the order open.
QStringList CSysBaseConfig::saveAll(const Tarsk_UserInfo& user)
{
  const QStringList failed = saveUserFile(user);
  return failed + saveProgramFile(user);
}

// The interval is tested before anything is stored, so a refusal leaves the stores untouched. An
// empty field converts to 0 and is refused, even while auto capture is off; 30 itself passes.
void CSysBaseConfig::onApply()
{
  const Tarsk_UserInfo user = CUserRights::loggedInUser();
  const int seconds = m_captureInterval->text().toInt();
  if (seconds < kMinCaptureSeconds) {
    FancyMessageBox::showMessage(tr("Auto capture time interval must be more than 30 seconds"));
    return;
  }
  setSettingAutoCapture(m_autoCapture->isChecked());
  setSettingAutoCaptureTime(seconds);
  // Sent before saveAll(), so the capture object gets the new values even if a store then refuses.
  emit sig_autoCapture(m_autoCapture->isChecked(), seconds);

  const QStringList failed = saveAll(user);
  if (!failed.isEmpty()) {
    FancyMessageBox::showMessage(tr("Saving failed: %1").arg(failed.join(QStringLiteral(", "))));
    return;
  }
  // Reached only when nothing failed: the language step may restart the program, so the other
  // settings have to be stored by then. It also gives the closing message.
  applyLanguage();
}

void CSysBaseConfig::applyLanguage()
{
  if (!languageChanged()) {
    FancyMessageBox::showMessage(tr("Success!"));
    return;
  }
  const QString language = m_language->currentData().toString();
  setSettingLanguage(language);
  // Read back through a new CIniFile, so that no restart is offered for a choice that did not
  // reach the file.
  if (CIniFile(appConfigPath()).value(QStringLiteral("Local/language")).toString() != language) {
    FancyMessageBox::showMessage(tr("Saving failed: %1").arg(tr("program settings")));
    return;
  }
  const int answer = CMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                                           tr("Do you want to restart this application immediately?"),
                                           tr("Yes"), tr("No"));
  // 0 stands for Yes. After any other answer the program runs on, with the new language already
  // stored.
  if (answer == 0)
    CProgramRestart::request();
}

// The two numbers are saved and take effect at once. The other values only change the form until
// Apply, and load() discards them if the tab is shown again before that.
void CSysBaseConfig::onSettingDefault()
{
  using namespace sys_base_config;
  m_logRetention->setCurrentIndex(0);
  m_alarmInfoNum->setCurrentIndex(0);
  const QString user = CUserRights::loggedInUserName();
  const QString path = userConfigPath(user);
  bool written = false;
  if (!path.isEmpty() && QDir().mkpath(QFileInfo(path).absolutePath())) {
    // Both numbers at once: the file never holds one default without the other.
    CIniFile userFile(path);
    userFile.setValue(QStringLiteral("System/LogSavingdays"), kRetentionDays[0]);
    userFile.setValue(QStringLiteral("System/MaxAlarmInfoNum"), kAlarmLimits[0]);
    written = userFile.sync();
  }
  CSqlLogManager::instance()->setLogSavingDays(kRetentionDays[0]);
  handAlarmLimit(kAlarmLimits[0]);
  if (!written)
    FancyMessageBox::showMessage(tr("Saving failed: %1").arg(tr("user settings")));

  const QString folder = CUserFolder::Path(user, CUserFolder::LocalAccount);
  // Without a folder for the user the path stays empty; adding the suffix to nothing would give
  // /pictures at the root of the file system.
  const QString pictures = folder.isEmpty() ? QString() : folder + QStringLiteral("/pictures");
  m_picturePath->setText(pictures);
  m_downloadPath->setText(pictures);
  // The source language is the default: no catalogue is shipped for it.
  m_language->setCurrentIndex(m_language->findData(QString::fromLatin1(kEnglish)));
  m_autoStart->setChecked(false);
  m_resumePreview->setChecked(false);
  m_autoSelectStream->setChecked(true);
  m_showWizard->setChecked(true);
  m_autoLogin->setChecked(false);
  m_rememberPassword->setChecked(false);
}
