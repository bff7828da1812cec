// The application-wide settings of the GUI (program directory + "/config.ini"):
// one getter per key that loads the whole file on first use, one setter per
// key that writes it at once, and the shutdown save. Also the per-user keys of
// data/users/<user>/config.ini that the shell reads.
#pragma once

#include <QSize>
#include <QString>
#include <QVariant>

// The remembered login: user name, password enciphered as
// encipherLoginPassword gives it, account type.
struct LoginRecord {
  QString username;
  QString password;
  int type = 0;
};

// Name of the core's built-in first account; the default of the remembered
// login and of the user offered when a device is added.
extern const char* const kBuiltInUserName;
// The language the program falls back to, and the name of its English
// catalogue: the English texts of source texts that are identifiers or
// misspelt, loaded under every language beneath the language's own.
extern const char* const kEnglishLanguage;

// Loads every key of the application file with its default and sets the
// loaded flag. The getters call it on first use.
void loadSettings();
// Writes the keys kept at exit, in their fixed order; never Login, Cloud or
// DefaultDeviceInfo.
void saveSettings();
// Forgets what was loaded and restores the pre-load values, so that the next
// getter reads the file again (tests point each case at a program directory
// of its own).
void resetSettingsForTest();

// How many setter writes of the application file have failed so far; a
// caller compares the count before and after its writes.
int failedSettingWrites();

// The application file's path (program directory + "/config.ini").
QString appConfigPath();
// A key that no getter serves ("GUI/mainlicence", "GUI/loginlicence",
// "DefaultDeviceInfo/CloudName", "Gui/AutoStartTour"), read straight from the
// application file.
QVariant readAppSetting(const QString& key, const QVariant& defaultValue = QVariant());
// DefaultDeviceInfo/CloudName, with the translated "CloudID" when missing.
QString settingDefaultCloudName();

// Gui/showtheme
bool settingShowTheme();

// GUI/theme: a bare folder name; anything else reads as "default".
QString settingTheme();
void setSettingTheme(const QString& theme);

// GUI/width, GUI/height
QSize settingWindowSize();
void setSettingWindowSize(const QSize& size);
// GUI/minimizewidth, GUI/minimizeheight
QSize settingMinimumSize();
void setSettingMinimumSize(const QSize& size);
// GUI/hasframe
bool settingHasFrame();
void setSettingHasFrame(bool hasFrame);
// GUI/windowstatus: 0 normal, 1 minimised, 2 maximised
int settingWindowStatus();
void setSettingWindowStatus(int status);

// Login/username, Login/password, Login/type. A file that holds a password is
// kept readable by its owner only.
LoginRecord settingLogin();
void setSettingLogin(const LoginRecord& login);
// The enciphered form of a password as Login/password keeps it (under the
// core's user key); empty when the codec cannot take the password or it is
// longer than the core keeps (63 bytes): it is then not remembered at all.
QString encipherLoginPassword(const QString& password);
// The password of a stored enciphered form; empty when the form cannot be
// deciphered or holds a password longer than the core keeps.
QString decipherLoginPassword(const QString& stored);
// Login/autologin
bool settingAutoLogin();
void setSettingAutoLogin(bool autoLogin);
// Login/savepassword
bool settingSavePassword();
void setSettingSavePassword(bool savePassword);

// GUI/showwizard
bool settingShowWizard();
void setSettingShowWizard(bool show);
// GUI/wizardwaittime
int settingWizardWaitTime();
void setSettingWizardWaitTime(int seconds);

// GUI/AutoCapture, GUI/AutoCaptureTime (seconds)
bool settingAutoCapture();
void setSettingAutoCapture(bool on);
int settingAutoCaptureTime();
void setSettingAutoCaptureTime(int seconds);

// Local/language: a locale name ([A-Za-z0-9_@.-]+) that becomes part of file
// names; anything else reads as "en_US".
QString settingLanguage();
void setSettingLanguage(const QString& language);

// AlarmGlobal/LogsNumType
int settingLogsNumType();
void setSettingLogsNumType(int type);

// AlarmGlobal/MotionDetect, VideoLoss, BlindDetect, IOAlarm. Read on the
// core's callback threads too.
bool settingAlarmMotionDetect();
void setSettingAlarmMotionDetect(bool on);
bool settingAlarmVideoLoss();
void setSettingAlarmVideoLoss(bool on);
bool settingAlarmBlindDetect();
void setSettingAlarmBlindDetect(bool on);
bool settingAlarmIOAlarm();
void setSettingAlarmIOAlarm(bool on);

// AlarmGlobal/SoundMD, SoundVL, SoundBD, SoundIOAlarm
bool settingSoundMotionDetect();
void setSettingSoundMotionDetect(bool on);
bool settingSoundVideoLoss();
void setSettingSoundVideoLoss(bool on);
bool settingSoundBlindDetect();
void setSettingSoundBlindDetect(bool on);
bool settingSoundIOAlarm();
void setSettingSoundIOAlarm(bool on);

// AlarmGlobal/AlarmRecord
bool settingAlarmRecord();
void setSettingAlarmRecord(bool on);
// AlarmGlobal/PreRecordTime (seconds)
int settingPreRecordTime();
void setSettingPreRecordTime(int seconds);

// Cloud/RegisterUrl, Cloud/Url
QString settingCloudRegisterUrl();
QString settingCloudUrl();

// DefaultDeviceInfo/Vendor, DefaultPort, DefaultUser, DefaultPwd
QString settingDefaultVendor();
QString settingDefaultPort();
QString settingDefaultUser();
QString settingDefaultPwd();

// Per-user file data/users/<user>/config.ini; empty when the user name cannot
// be a folder name.
QString userConfigPath(const QString& user);
// A key of the per-user file (no cache); the default when the file, the key
// or a usable folder name is missing.
QVariant userSettingValue(const QString& user, const QString& key, const QVariant& defaultValue);
// Writes a key of the per-user file; false when the user name cannot be a
// folder name or the file cannot be written.
bool setUserSettingValue(const QString& user, const QString& key, const QVariant& value);
// Monitor/ResumePreview (false), System/automodifyip (false),
// System/LogSavingdays (0)
bool userResumePreview(const QString& user);
bool userAutoModifyIp(const QString& user);
int userLogSavingDays(const QString& user);

// The name checks that make a setting safe as a path component.
bool isBareThemeName(const QString& name);
bool isBareLanguageName(const QString& name);
