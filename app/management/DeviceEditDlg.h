#pragma once

#include "TarskRecords.h"

#include <QDialog>

class CFramelessDialogChrome;
class CGlobalLogic;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// Adds a device by hand (device id -1) or edits an added one. The page that
// owns it reuses the one object for every add and edit; each show reloads it.
// New and changed devices reach the lists through the gateway's own signals.
class CDeviceEditDlg : public QDialog {
  Q_OBJECT

public:
  explicit CDeviceEditDlg(QWidget* parent = nullptr);

  void setDeviceId(int device);
  int deviceId() const { return m_deviceId; }

  static constexpr int kNameChars = 31;
  static constexpr int kAddressChars = 64;
  static constexpr int kPortChars = 5;
  static constexpr int kCloudIdChars = 16;
  static constexpr int kLoginChars = 31;
  static constexpr int kMaxDevices = 1000;

public slots:
  void onAccept();
  void onCancel();
  // Checks and adds or edits; the dialog stays open. True on success.
  bool onSaveDeviceInfo();
  void onSelectedLoginType(int index);
  void onAddrChanged(const QString& text);

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void buildForm();
  void fillVendors();
  void loadDialog();
  void loadGroups();
  void loadDevice();
  // The toast that refuses the typed values before the core is asked, or empty.
  QString refusal(int loginType) const;
  // Writes the typed values over the stored record; false when it is unreadable.
  bool recordWithTypedValues(Tarsk_DeviceInfo* record) const;
  int addToCore(int loginType);
  void reportRefusedSave(int result) const;

  CGlobalLogic* m_gateway;  // the gateway, fetched once
  int m_deviceId = -1;
  CFramelessDialogChrome* m_chrome = nullptr;
  QLineEdit* m_name = nullptr;
  QComboBox* m_group = nullptr;
  QComboBox* m_loginType = nullptr;
  QLabel* m_addressLabel = nullptr;
  QLineEdit* m_address = nullptr;
  QLabel* m_portLabel = nullptr;
  QLineEdit* m_port = nullptr;
  QLabel* m_cloudIdLabel = nullptr;
  QLineEdit* m_cloudId = nullptr;
  QLineEdit* m_user = nullptr;
  QLineEdit* m_password = nullptr;
  QLabel* m_vendorLabel = nullptr;
  QComboBox* m_vendor = nullptr;
  QToolButton* m_saveAndContinue = nullptr;
  QToolButton* m_accept = nullptr;
  QToolButton* m_cancel = nullptr;
};
