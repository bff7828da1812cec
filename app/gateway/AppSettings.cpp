/*
 * Keeps the program's settings in one Values object in memory and mirrors them in the
 * application's ini file. The getters of held values load the file on first use and then answer
 * from memory; the setters change memory and write their own keys at once. Theme and language
 * names pass a check on the way in, whether they come from the file or from a caller. Each user's
 * own settings are in a separate file, which is read anew on every request and never held in
 * memory.
 */
#include "AppSettings.h"

#include "IniFile.h"
#include "TarskRecords.h"
#include "common/PasswordCodec.h"
#include "common/PathHelpers.h"
#include "common/ProgramDir.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <atomic>

const char* const kBuiltInUserName = "admin";
const char* const kEnglishLanguage = "en_US";

namespace {

const char kDefaultTheme[] = "default";
const char kCloudUrl[] = "cloud.zentcloud.net";
const char kCloudRegisterUrl[] = "https://cloud.zentcloud.net/register";

// The in-memory values. The alarm and sound switches are read on the core's
// callback threads while the alarm settings page may set them.
struct Values {
  // These initial values hold only until a load, which sets every field again with defaults of its
  // own. The two differ in places: showTheme is false here but true after loading a file without
  // the key, and wizardWaitTime goes from 0 to 10.
  bool showTheme = false;
  QString theme = QString::fromLatin1(kDefaultTheme);
  QSize windowSize{1080, 720};
  QSize minimumSize{1080, 720};
  bool hasFrame = false;
  int windowStatus = 0;
  LoginRecord login{QString::fromLatin1(kBuiltInUserName), QString(), 0};
  bool autoLogin = false;
  bool savePassword = false;
  bool showWizard = false;
  int wizardWaitTime = 0;
  bool autoCapture = false;
  int autoCaptureTime = 0;
  QString language = QStringLiteral("en_us");
  int logsNumType = 0;
  std::atomic<bool> alarmMotionDetect{false};
  std::atomic<bool> alarmVideoLoss{false};
  std::atomic<bool> alarmBlindDetect{false};
  std::atomic<bool> alarmIOAlarm{false};
  std::atomic<bool> soundMotionDetect{false};
  std::atomic<bool> soundVideoLoss{false};
  std::atomic<bool> soundBlindDetect{false};
  std::atomic<bool> soundIOAlarm{false};
  QString soundFileMD, soundFileVL, soundFileBD, soundFileIOAlarm;
  bool alarmRecord = false;
  int preRecordTime = 0;
  QString cloudRegisterUrl;
  QString cloudUrl;
  QString defaultVendor;
  QString defaultPort;
  QString defaultUser;
  QString defaultPwd;
};

Values& values()
{
  // Built on the first call, so code that runs before main() can ask for a setting too; the
  // language makes that first construction thread-safe.
  static Values v;
  return v;
}

// Set once the GUI thread loaded the file; read by the callback threads.
std::atomic<bool> g_loaded{false};

void ensureLoaded()
{
  // The acquire pairs with the release store at the end of loadSettings(): a thread that sees true
  // also sees the loaded values. The load takes no lock, so the first one has to be over before
  // the callback threads ask for a switch.
  if (!g_loaded.load(std::memory_order_acquire))
    loadSettings();
}

// The remembered login's password is the one secret of the application file.
CIniFile openAppFile()
{
  return CIniFile(appConfigPath(), {QStringLiteral("Login/password")});
}

// Counts the failed syncs of writeKey() since the program started; resetSettingsForTest() leaves
// it as it is.
std::atomic<int> s_failedWrites{0};

void writeKey(const QString& key, const QVariant& value)
{
  // The file is opened and synced for each key, so a change does not wait for saveSettings(). When
  // the sync fails the new value still stands in memory, and only the count tells of it.
  CIniFile file = openAppFile();
  file.setValue(key, value);
  if (!file.sync())
    ++s_failedWrites;
}

QString bareTheme(const QString& theme)
{
  // Used on load and on set alike, so neither an edited file nor a caller can bring a name into
  // memory that fails the check.
  return isBareThemeName(theme) ? theme : QString::fromLatin1(kDefaultTheme);
}

QString bareLanguage(const QString& language)
{
  return isBareLanguageName(language) ? language : QString::fromLatin1(kEnglishLanguage);
}

// A sound file that no longer exists is forgotten.
QString existingFile(const QString& path)
{
  // Only memory forgets the path. The file keeps it until saveSettings() writes the empty text
  // over it, so a sound file that is back before then is found again at the next load.
  return !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
}

void readDisplaySettings(const CIniFile& f, Values& v)
{
  // The group is spelt Gui here and GUI for the keys below. saveSettings() uses the same two
  // spellings, and reader and writer have to stay alike.
  v.showTheme = f.value(QStringLiteral("Gui/showtheme"), true).toBool();
  v.theme = bareTheme(f.value(QStringLiteral("GUI/theme"), QString::fromLatin1(kDefaultTheme)).toString());
  // The default covers a missing key only: a stored text that is no number becomes 0 in toInt().
  v.windowSize = QSize(f.value(QStringLiteral("GUI/width"), 1080).toInt(),
                       f.value(QStringLiteral("GUI/height"), 720).toInt());
  v.minimumSize = QSize(f.value(QStringLiteral("GUI/minimizewidth"), 1080).toInt(),
                        f.value(QStringLiteral("GUI/minimizeheight"), 720).toInt());
  v.hasFrame = f.value(QStringLiteral("GUI/hasframe"), false).toBool();
  v.windowStatus = f.value(QStringLiteral("GUI/windowstatus"), 0).toInt();
  v.showWizard = f.value(QStringLiteral("GUI/showwizard"), true).toBool();
  v.wizardWaitTime = f.value(QStringLiteral("GUI/wizardwaittime"), 10).toInt();
  v.autoCapture = f.value(QStringLiteral("GUI/AutoCapture"), false).toBool();
  v.autoCaptureTime = f.value(QStringLiteral("GUI/AutoCaptureTime"), 60).toInt();
  // Without a stored language the system's locale name is taken, such as de_DE, and it has to pass
  // the same check as a stored one.
  v.language = bareLanguage(f.value(QStringLiteral("Local/language"), QLocale::system().name()).toString());
}

void readLoginSettings(const CIniFile& f, Values& v)
{
  v.login.username = f.value(QStringLiteral("Login/username"), QString::fromLatin1(kBuiltInUserName)).toString();
  // Taken over as the file object returns it; decipherLoginPassword() is a separate step, not done
  // here.
  v.login.password = f.value(QStringLiteral("Login/password"), QString()).toString();
  v.login.type = f.value(QStringLiteral("Login/type"), 0).toInt();
  v.autoLogin = f.value(QStringLiteral("Login/autologin"), false).toBool();
  v.savePassword = f.value(QStringLiteral("Login/savepassword"), false).toBool();
}

void readAlarmSettings(const CIniFile& f, Values& v)
{
  v.logsNumType = f.value(QStringLiteral("AlarmGlobal/LogsNumType"), 0).toInt();
  // Each switch is stored by itself. If loadSettings() is called again while callback threads run,
  // they can see new switches next to old ones for a moment.
  v.alarmMotionDetect = f.value(QStringLiteral("AlarmGlobal/MotionDetect"), false).toBool();
  v.alarmVideoLoss = f.value(QStringLiteral("AlarmGlobal/VideoLoss"), false).toBool();
  v.alarmBlindDetect = f.value(QStringLiteral("AlarmGlobal/BlindDetect"), false).toBool();
  v.alarmIOAlarm = f.value(QStringLiteral("AlarmGlobal/IOAlarm"), false).toBool();
  v.soundMotionDetect = f.value(QStringLiteral("AlarmGlobal/SoundMD"), false).toBool();
  v.soundVideoLoss = f.value(QStringLiteral("AlarmGlobal/SoundVL"), false).toBool();
  v.soundBlindDetect = f.value(QStringLiteral("AlarmGlobal/SoundBD"), false).toBool();
  v.soundIOAlarm = f.value(QStringLiteral("AlarmGlobal/SoundIOAlarm"), false).toBool();
  v.soundFileMD = existingFile(f.value(QStringLiteral("AlarmGlobal/SoundFileMD")).toString());
  v.soundFileVL = existingFile(f.value(QStringLiteral("AlarmGlobal/SoundFileVL")).toString());
  v.soundFileBD = existingFile(f.value(QStringLiteral("AlarmGlobal/SoundFileBD")).toString());
  v.soundFileIOAlarm = existingFile(f.value(QStringLiteral("AlarmGlobal/SoundFileIOAlarm")).toString());
  v.alarmRecord = f.value(QStringLiteral("AlarmGlobal/AlarmRecord"), false).toBool();
  v.preRecordTime = f.value(QStringLiteral("AlarmGlobal/PreRecordTime"), 0).toInt();
}

void readServiceSettings(const CIniFile& f, Values& v)
{
  // The values of this group have no setter here and saveSettings() leaves them out, so they
  // change only with the file. As the defaults are never written back, a missing key follows the
  // built-in text.
  v.cloudRegisterUrl = f.value(QStringLiteral("Cloud/RegisterUrl"), QString::fromLatin1(kCloudRegisterUrl)).toString();
  v.cloudUrl = f.value(QStringLiteral("Cloud/Url"), QString::fromLatin1(kCloudUrl)).toString();
  v.defaultVendor = f.value(QStringLiteral("DefaultDeviceInfo/Vendor"), QStringLiteral("Zent")).toString();
  v.defaultPort = f.value(QStringLiteral("DefaultDeviceInfo/DefaultPort"), QStringLiteral("34567")).toString();
  v.defaultUser = f.value(QStringLiteral("DefaultDeviceInfo/DefaultUser"), QString::fromLatin1(kBuiltInUserName)).toString();
  v.defaultPwd = f.value(QStringLiteral("DefaultDeviceInfo/DefaultPwd"), QString()).toString();
}

}  // namespace

QString appConfigPath()
{
  return CProgramDir::FilePath(QStringLiteral("config.ini"));
}

bool isBareThemeName(const QString& name)
{
  // Two dots in a row are refused anywhere in the name, so "a..b" fails just as ".." does, while a
  // single dot passes this part of the test.
  return isSafeFolderName(name) && !name.contains(QLatin1String(".."));
}

bool isBareLanguageName(const QString& name)
{
  // \z matches only at the very end, where $ would also accept a line break after the name. Names
  // such as zh_CN and sr_RS@latin match. Being static, the pattern is compiled once.
  static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z0-9_@.-]+\\z"));
  return isBareThemeName(name) && pattern.match(name).hasMatch();
}

void loadSettings()
{
  const CIniFile file = openAppFile();
  Values& v = values();
  readDisplaySettings(file, v);
  readLoginSettings(file, v);
  readAlarmSettings(file, v);
  readServiceSettings(file, v);
  // Has to stay last: the release store is what makes the values written above visible to a thread
  // that reads true.
  g_loaded.store(true, std::memory_order_release);
}

void saveSettings()
{
  // Call this only after a load. It writes whatever memory holds, and before a load those are the
  // initial values, which would replace the user's stored ones. The login keys are not among those
  // written; their own setters store them.
  const Values& v = values();
  CIniFile f = openAppFile();
  f.setValue(QStringLiteral("Gui/showtheme"), v.showTheme);
  f.setValue(QStringLiteral("GUI/theme"), v.theme);
  f.setValue(QStringLiteral("GUI/width"), v.windowSize.width());
  f.setValue(QStringLiteral("GUI/height"), v.windowSize.height());
  f.setValue(QStringLiteral("GUI/minimizeheight"), v.minimumSize.height());
  f.setValue(QStringLiteral("GUI/minimizewidth"), v.minimumSize.width());
  f.setValue(QStringLiteral("GUI/hasframe"), v.hasFrame);
  f.setValue(QStringLiteral("GUI/windowstatus"), v.windowStatus);
  f.setValue(QStringLiteral("Local/language"), v.language);
  f.setValue(QStringLiteral("GUI/showwizard"), v.showWizard);
  f.setValue(QStringLiteral("GUI/wizardwaittime"), v.wizardWaitTime);
  f.setValue(QStringLiteral("GUI/AutoCapture"), v.autoCapture);
  f.setValue(QStringLiteral("GUI/AutoCaptureTime"), v.autoCaptureTime);
  // load() gives the plain bool a QVariant can be made from; the atomic itself does not convert to
  // one.
  f.setValue(QStringLiteral("AlarmGlobal/MotionDetect"), v.alarmMotionDetect.load());
  f.setValue(QStringLiteral("AlarmGlobal/SoundMD"), v.soundMotionDetect.load());
  f.setValue(QStringLiteral("AlarmGlobal/VideoLoss"), v.alarmVideoLoss.load());
  f.setValue(QStringLiteral("AlarmGlobal/SoundVL"), v.soundVideoLoss.load());
  f.setValue(QStringLiteral("AlarmGlobal/BlindDetect"), v.alarmBlindDetect.load());
  f.setValue(QStringLiteral("AlarmGlobal/SoundBD"), v.soundBlindDetect.load());
  f.setValue(QStringLiteral("AlarmGlobal/IOAlarm"), v.alarmIOAlarm.load());
  f.setValue(QStringLiteral("AlarmGlobal/SoundIOAlarm"), v.soundIOAlarm.load());
  f.setValue(QStringLiteral("AlarmGlobal/SoundFileMD"), v.soundFileMD);
  f.setValue(QStringLiteral("AlarmGlobal/SoundFileVL"), v.soundFileVL);
  f.setValue(QStringLiteral("AlarmGlobal/SoundFileBD"), v.soundFileBD);
  f.setValue(QStringLiteral("AlarmGlobal/SoundFileIOAlarm"), v.soundFileIOAlarm);
  f.setValue(QStringLiteral("AlarmGlobal/AlarmRecord"), v.alarmRecord);
  f.setValue(QStringLiteral("AlarmGlobal/PreRecordTime"), v.preRecordTime);
  f.sync();
}

int failedSettingWrites()
{
  return s_failedWrites.load();
}

void resetSettingsForTest()
{
  Values& v = values();
  // The atomics make Values impossible to assign, so the object is destroyed and built again in
  // the same place, and references to it go on pointing at a live object. No other thread may use
  // the settings meanwhile. Clearing g_loaded makes the next getter read the file again.
  v.~Values();
  new (&v) Values;
  g_loaded.store(false);
}

QVariant readAppSetting(const QString& key, const QVariant& defaultValue)
{
  // Goes to the file each time and past the values in memory, so it also finds keys that Values
  // has no field for.
  return openAppFile().value(key, defaultValue);
}

QString settingDefaultCloudName()
{
  // Not held in Values: the fallback is translated at each call and so follows the translator
  // installed at that time.
  return readAppSetting(QStringLiteral("DefaultDeviceInfo/CloudName"),
                        QCoreApplication::translate("AppSettings", "CloudID")).toString();
}

bool settingShowTheme() { ensureLoaded(); return values().showTheme; }

QString settingTheme() { ensureLoaded(); return values().theme; }
void setSettingTheme(const QString& theme)
{
  values().theme = bareTheme(theme);
  // The checked name is written, not the argument, so file and memory agree when a name was
  // refused.
  writeKey(QStringLiteral("GUI/theme"), values().theme);
}

QSize settingWindowSize() { ensureLoaded(); return values().windowSize; }
void setSettingWindowSize(const QSize& size)
{
  values().windowSize = size;
  // Both numbers go through one file object and one sync, where two calls of writeKey() would open
  // and write the file twice.
  CIniFile f = openAppFile();
  f.setValue(QStringLiteral("GUI/width"), size.width());
  f.setValue(QStringLiteral("GUI/height"), size.height());
  f.sync();
}

QSize settingMinimumSize() { ensureLoaded(); return values().minimumSize; }
void setSettingMinimumSize(const QSize& size)
{
  values().minimumSize = size;
  CIniFile f = openAppFile();
  f.setValue(QStringLiteral("GUI/minimizewidth"), size.width());
  f.setValue(QStringLiteral("GUI/minimizeheight"), size.height());
  f.sync();
}

bool settingHasFrame() { ensureLoaded(); return values().hasFrame; }
void setSettingHasFrame(bool hasFrame)
{
  values().hasFrame = hasFrame;
  writeKey(QStringLiteral("GUI/hasframe"), hasFrame);
}

int settingWindowStatus() { ensureLoaded(); return values().windowStatus; }
void setSettingWindowStatus(int status)
{
  values().windowStatus = status;
  writeKey(QStringLiteral("GUI/windowstatus"), status);
}

LoginRecord settingLogin() { ensureLoaded(); return values().login; }
void setSettingLogin(const LoginRecord& login)
{
  // The password is kept and written as given; enciphering it is up to the caller.
  values().login = login;
  CIniFile f = openAppFile();
  f.setValue(QStringLiteral("Login/username"), login.username);
  f.setValue(QStringLiteral("Login/password"), login.password);
  f.setValue(QStringLiteral("Login/type"), login.type);
  f.sync();
}

// The core keeps a password with its zero in the user record and refuses a
// longer one, so a remembered one could never log in.
constexpr int kMaxLoginPasswordBytes = static_cast<int>(sizeof(Tarsk_UserInfo::Password)) - 1;

// An empty result means the password cannot be remembered: it holds a zero character, is too long
// or was refused by the codec. Latin-1 maps each cipher byte to one character, so
// decipherLoginPassword() gets the same bytes back with toLatin1().
QString encipherLoginPassword(const QString& password)
{
  // The codec ends a text at its first zero byte: such a password would be cut.
  if (password.contains(QChar(0)))
    return QString();
  // The limit counts bytes, not characters: where the local encoding is UTF-8, ten letters é take
  // 20 bytes.
  const QByteArray plain = password.toLocal8Bit();
  QByteArray cipherText;
  if (plain.size() > kMaxLoginPasswordBytes || !EncodeUserPassword(plain, cipherText))
    return QString();
  return QString::fromLatin1(cipherText);
}

QString decipherLoginPassword(const QString& stored)
{
  QByteArray plain;
  // The length is tested again because the stored text may not come from encipherLoginPassword().
  // Empty is the answer to anything that cannot be used.
  if (!DecodeUserPassword(stored.toLatin1(), plain) || plain.size() > kMaxLoginPasswordBytes)
    return QString();
  return QString::fromLocal8Bit(plain);
}

bool settingAutoLogin() { ensureLoaded(); return values().autoLogin; }
void setSettingAutoLogin(bool autoLogin)
{
  values().autoLogin = autoLogin;
  writeKey(QStringLiteral("Login/autologin"), autoLogin);
}

bool settingSavePassword() { ensureLoaded(); return values().savePassword; }
void setSettingSavePassword(bool savePassword)
{
  values().savePassword = savePassword;
  writeKey(QStringLiteral("Login/savepassword"), savePassword);
}

bool settingShowWizard() { ensureLoaded(); return values().showWizard; }
void setSettingShowWizard(bool show)
{
  values().showWizard = show;
  writeKey(QStringLiteral("GUI/showwizard"), show);
}

int settingWizardWaitTime() { ensureLoaded(); return values().wizardWaitTime; }
void setSettingWizardWaitTime(int seconds)
{
  values().wizardWaitTime = seconds;
  writeKey(QStringLiteral("GUI/wizardwaittime"), seconds);
}

bool settingAutoCapture() { ensureLoaded(); return values().autoCapture; }
void setSettingAutoCapture(bool on)
{
  values().autoCapture = on;
  writeKey(QStringLiteral("GUI/AutoCapture"), on);
}

int settingAutoCaptureTime() { ensureLoaded(); return values().autoCaptureTime; }
void setSettingAutoCaptureTime(int seconds)
{
  values().autoCaptureTime = seconds;
  writeKey(QStringLiteral("GUI/AutoCaptureTime"), seconds);
}

QString settingLanguage() { ensureLoaded(); return values().language; }
void setSettingLanguage(const QString& language)
{
  // A refused name such as "../x" becomes en_US, in memory and in the file.
  values().language = bareLanguage(language);
  writeKey(QStringLiteral("Local/language"), values().language);
}

int settingLogsNumType() { ensureLoaded(); return values().logsNumType; }
void setSettingLogsNumType(int type)
{
  values().logsNumType = type;
  writeKey(QStringLiteral("AlarmGlobal/LogsNumType"), type);
}

namespace {
// The switch comes by reference because arguments are evaluated before the body runs: passed as a
// bool, it would be read before ensureLoaded() had filled it.
bool readSwitch(const std::atomic<bool>& value)
{
  ensureLoaded();
  return value.load();
}

void writeSwitch(std::atomic<bool>& value, const char* key, bool on)
{
  // Memory comes first, so the callback threads follow the new state without waiting for the file
  // to be written.
  value.store(on);
  writeKey(QString::fromLatin1(key), on);
}
}  // namespace

bool settingAlarmMotionDetect() { return readSwitch(values().alarmMotionDetect); }
void setSettingAlarmMotionDetect(bool on) { writeSwitch(values().alarmMotionDetect, "AlarmGlobal/MotionDetect", on); }
bool settingAlarmVideoLoss() { return readSwitch(values().alarmVideoLoss); }
void setSettingAlarmVideoLoss(bool on) { writeSwitch(values().alarmVideoLoss, "AlarmGlobal/VideoLoss", on); }
bool settingAlarmBlindDetect() { return readSwitch(values().alarmBlindDetect); }
void setSettingAlarmBlindDetect(bool on) { writeSwitch(values().alarmBlindDetect, "AlarmGlobal/BlindDetect", on); }
bool settingAlarmIOAlarm() { return readSwitch(values().alarmIOAlarm); }
void setSettingAlarmIOAlarm(bool on) { writeSwitch(values().alarmIOAlarm, "AlarmGlobal/IOAlarm", on); }

bool settingSoundMotionDetect() { return readSwitch(values().soundMotionDetect); }
void setSettingSoundMotionDetect(bool on) { writeSwitch(values().soundMotionDetect, "AlarmGlobal/SoundMD", on); }
bool settingSoundVideoLoss() { return readSwitch(values().soundVideoLoss); }
void setSettingSoundVideoLoss(bool on) { writeSwitch(values().soundVideoLoss, "AlarmGlobal/SoundVL", on); }
bool settingSoundBlindDetect() { return readSwitch(values().soundBlindDetect); }
void setSettingSoundBlindDetect(bool on) { writeSwitch(values().soundBlindDetect, "AlarmGlobal/SoundBD", on); }
bool settingSoundIOAlarm() { return readSwitch(values().soundIOAlarm); }
void setSettingSoundIOAlarm(bool on) { writeSwitch(values().soundIOAlarm, "AlarmGlobal/SoundIOAlarm", on); }

// A plain bool, unlike the switches above, so it has to be read and set on one thread.
bool settingAlarmRecord() { ensureLoaded(); return values().alarmRecord; }
void setSettingAlarmRecord(bool on)
{
  values().alarmRecord = on;
  writeKey(QStringLiteral("AlarmGlobal/AlarmRecord"), on);
}

int settingPreRecordTime() { ensureLoaded(); return values().preRecordTime; }
void setSettingPreRecordTime(int seconds)
{
  values().preRecordTime = seconds;
  writeKey(QStringLiteral("AlarmGlobal/PreRecordTime"), seconds);
}

QString settingCloudRegisterUrl() { ensureLoaded(); return values().cloudRegisterUrl; }
QString settingCloudUrl() { ensureLoaded(); return values().cloudUrl; }
QString settingDefaultVendor() { ensureLoaded(); return values().defaultVendor; }
QString settingDefaultPort() { ensureLoaded(); return values().defaultPort; }
QString settingDefaultUser() { ensureLoaded(); return values().defaultUser; }
QString settingDefaultPwd() { ensureLoaded(); return values().defaultPwd; }

QString userConfigPath(const QString& user)
{
  // The name becomes a folder, as in data/users/guest/config.ini, so one that is not fit for that
  // gives an empty path, which the functions below take as "no file".
  if (!isSafeFolderName(user))
    return QString();
  return CProgramDir::FilePath(QStringLiteral("data/users/") + user + QStringLiteral("/config.ini"));
}

QVariant userSettingValue(const QString& user, const QString& key, const QVariant& defaultValue)
{
  const QString path = userConfigPath(user);
  if (path.isEmpty())
    return defaultValue;
  return CIniFile(path).value(key, defaultValue);
}

bool setUserSettingValue(const QString& user, const QString& key, const QVariant& value)
{
  const QString path = userConfigPath(user);
  // A user without stored settings may have no folder yet, so it is made before the file is
  // written. False covers a refused name, a folder that cannot be made and a failed sync; none of
  // them adds to failedSettingWrites().
  if (path.isEmpty() || !makePath(QFileInfo(path).absolutePath()))
    return false;
  CIniFile file(path);
  file.setValue(key, value);
  return file.sync();
}

bool userResumePreview(const QString& user)
{
  // False as well for a user name that userConfigPath() refuses, since the default comes back
  // then.
  return userSettingValue(user, QStringLiteral("Monitor/ResumePreview"), false).toBool();
}

bool userAutoModifyIp(const QString& user)
{
  return userSettingValue(user, QStringLiteral("System/automodifyip"), false).toBool();
}

int userLogSavingDays(const QString& user)
{
  // 0 is the answer for a missing key, a text that is no number and a refused user name alike;
  // callers cannot tell these from a stored 0.
  return userSettingValue(user, QStringLiteral("System/LogSavingdays"), 0).toInt();
}
