#pragma once

#include "TarskRecords.h"

#include <QStringList>
#include <QWidget>

class CGlobalLogic;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

// The "Basic Config" tab: the operator's client-side preferences, reloaded
// from their stores every time the tab is shown and written back by Apply.
class CSysBaseConfig : public QWidget {
  Q_OBJECT

public:
  explicit CSysBaseConfig(QWidget* parent = nullptr);

  static constexpr int kMinCaptureSeconds = 30;
  static constexpr int kMaxCaptureSeconds = 6000;
  // The core refuses downloads whose file path reaches 256 bytes; the folder
  // keeps room for the file's name.
  static constexpr int kMaxDownloadPathBytes = 170;
  static constexpr const char* kEnglish = "English";

  // The folder dialog's answer for the two Browse buttons; empty when cancelled.
  static QString chooseFolder(QWidget* parent, const QString& start);

signals:
  void sig_autoCapture(bool on, int seconds);

public slots:
  void onApply();
  void onOpenFilePath();
  void onSettingDefault();
  void onOpenDownloadFilePath();
  void onCheckRememberPswStateChanged(int state);
  void onCheckAutoLoginStateChanged(int state);
  void onCheckAutoStartAppStateChanged(int state);
  void onAutoCaptureStateChanged(int state);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void buildForm();
  void fillCombos();
  void fillLanguages();
  void connectControls();
  void load();
  void selectLanguage(const QString& language);
  bool languageChanged() const;
  // Writes what the tab shows; the names of the stores that refused.
  QStringList saveAll(const Tarsk_UserInfo& user);
  QStringList saveUserFile(const Tarsk_UserInfo& user);
  QStringList saveProgramFile(const Tarsk_UserInfo& user);
  void applyLanguage();
  static void handAlarmLimit(int limit);
  static QString userName(const Tarsk_UserInfo& user);
  static QString languageText(const QString& base);

  CGlobalLogic* m_gateway;  // the gateway, fetched once
  QComboBox* m_logRetention = nullptr;
  QComboBox* m_alarmInfoNum = nullptr;
  QComboBox* m_language = nullptr;
  QLineEdit* m_picturePath = nullptr;
  QToolButton* m_pictureBrowse = nullptr;
  QLineEdit* m_downloadPath = nullptr;
  QToolButton* m_downloadBrowse = nullptr;
  QCheckBox* m_autoCapture = nullptr;
  QLineEdit* m_captureInterval = nullptr;
  QCheckBox* m_rememberPassword = nullptr;
  QCheckBox* m_autoLogin = nullptr;
  QCheckBox* m_autoStart = nullptr;
  QCheckBox* m_autoSelectStream = nullptr;
  QCheckBox* m_resumePreview = nullptr;
  QCheckBox* m_showWizard = nullptr;
  QToolButton* m_apply = nullptr;
  QToolButton* m_default = nullptr;
};
