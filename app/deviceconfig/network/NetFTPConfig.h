// The "FTP" tab of the network settings: whether the device uploads files
// to an FTP server, the server's address and port, anonymous login or the
// user name and password, the largest file in megabytes and the remote
// folder (type 7).
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class QCheckBox;
class QLineEdit;

class CNetFTPConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 472;

  explicit CNetFTPConfig(QWidget* parent = nullptr);

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  // Enable switches the seven controls together, the login fields included.
  void onCheckEnabledChanged(int state);
  // Keeps the port a number from 1 to 65535 while it is typed.
  void onServerPortChanged(int oldPosition, int newPosition);
  // Anonymous login needs no user name or password.
  void oncheckBoxAnonymousChanged(int state);

private:
  void buildForm();
  void describeRecord();

  QCheckBox* m_enable;
  QLineEdit* m_serverAddress;
  QLineEdit* m_serverPort;
  QCheckBox* m_anonymous;
  QLineEdit* m_userName;
  QLineEdit* m_password;
  QLineEdit* m_maxFileLength;
  QLineEdit* m_remotePath;
};
