// The local SDK platform form: whether the device reaches the platform,
// through which network provider, its service, ID and login there, and the
// platform server's address and port (type 29). No page offers it yet; it
// works as a tab of the network container.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

class CNetLocalSDKPlatformConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 144;

  explicit CNetLocalSDKPlatformConfig(QWidget* parent = nullptr);

public slots:
  // 2 enables the provider box, the eight line edits (the hidden two with
  // them) and the four radio buttons, any other state disables them.
  void onStateChanged(int state);

private:
  void buildForm();
  void buildHiddenControls(class QGridLayout* grid);
  void describeRecord();
  QList<QWidget*> enabledByEnable() const;

  QCheckBox* m_enable;
  QComboBox* m_provider;
  QLineEdit* m_service;
  QLineEdit* m_id;
  QLineEdit* m_userName;
  QLineEdit* m_password;
  QLineEdit* m_address;
  QLineEdit* m_port;
  QLineEdit* m_deviceName;
  QLineEdit* m_domainId;
  QGroupBox* m_mediaMode;
  QGroupBox* m_playbackMode;
  QList<QRadioButton*> m_modes;
};
