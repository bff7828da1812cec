// The maintenance tab ("Other Function"): the bound device's automatic
// maintenance (a weekly or daily reboot, the age after which it deletes its
// files), its firmware state with a local or an online upgrade, and the
// export and import of its configuration file. The record (type 64) is the
// automatic-maintenance block, which a save writes, followed by the upgrade
// block, which is only read; the file goes as type 65 (CConfigFileExchange).
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

#include <QByteArray>

#include <array>

class CConfigFileExchange;
class CRecordBytes;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

class COtherToolFunctionConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 3088;
  static constexpr int kOnlineInfoSize = 144;
  // A firmware path the file dialog hands over: at most this many characters.
  static constexpr int kMostPathCharacters = 256;
  // The core's upgrade message holds at most this many bytes of a path.
  static constexpr int kMostPathBytes = 511;
  static constexpr int kMostDaysAgo = 255;

  explicit COtherToolFunctionConfig(QWidget* parent = nullptr);

  CConfigFileExchange* exchange() const { return m_exchange; }
  // The form's buttons by their object names in the form ("toolButtonBrowse" ...).
  QToolButton* button(const QString& name) const;

  // What the file dialogs hand over, as they do.
  void acceptFirmwarePath(const QString& path);
  void exportInto(const QString& folder);
  void importFrom(const QString& path);

signals:
  // Asks the hub to upgrade the bound device: a firmware path (mode 0) or the
  // offered version's record (mode 1).
  void startUpgrade(char* firmware, int length, int mode);

public slots:
  void onAutoRebootDayChanged(int index);
  void onAutoDeleteChanged(int index);
  void onDaysAgoChanged(const QString& text);
  void onBtnLocalUpgradeBrowse();
  void onBtnLocalUpgradeUpgrade();
  void onBtnOnlineUpgradeUpgrade();
  void onBtnExportConfig();
  void onUpdateExportDeviceConfig(long device, int channel, int type, char* data, int result);
  void onBtnImportConfig();
  void onUpdateDeviceImportConfigResult(long device, int channel, int type, int result);

private:
  void buildForm();
  QGroupBox* buildUpgradeGroup();
  QGroupBox* buildMaintenanceGroup();
  QGroupBox* buildExchangeGroup();
  QToolButton* makeButton(const char* name, const QString& text);
  void fillLists();
  void describeRecord();

  // The load's steps that no row can say.
  void applyBoardRule(const CRecordBytes& record);
  void showOnlineRow(const CRecordBytes& record);
  void showDeletion(const CRecordBytes& record);
  void showAutoUpgradeRow(const CRecordBytes& record);
  void saveDeletion(CRecordBytes& record) const;
  void onExchangeBusy(bool busy);

  QGroupBox* m_upgradeGroup;
  QLabel* m_localLabel;
  QLabel* m_fileLabel;
  QLineEdit* m_filePath;
  QToolButton* m_browse;
  QToolButton* m_localUpgrade;
  QLabel* m_onlineLabel;
  QLabel* m_onlineVersion;
  QToolButton* m_onlineUpgrade;
  QComboBox* m_rebootDay;
  QLabel* m_atLabel;
  QComboBox* m_rebootHour;
  QComboBox* m_deleteMode;
  QLineEdit* m_daysAgo;
  QLabel* m_daysAgoLabel;
  QLabel* m_autoUpgradeLabel;
  QCheckBox* m_autoUpgrade;
  QToolButton* m_import;
  QToolButton* m_export;
  QList<QToolButton*> m_buttons;

  CConfigFileExchange* m_exchange;
  bool m_boardHidden = false;  // the board rule hid the upgrade group for good
  // What the deletion widgets showed after the last load: a save keeps the
  // loaded days while both still show it.
  int m_loadedDeleteMode = -1;
  QString m_loadedDaysAgo;
  QByteArray m_firmwarePath;                              // what the last local upgrade sent
  std::array<char, kOnlineInfoSize + 1> m_onlineInfo{};  // with a zero after it: the core reads a text
};
