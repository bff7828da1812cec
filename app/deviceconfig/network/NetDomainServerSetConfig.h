// The domain-server form: whether the device registers with a domain
// server, the server's name and port and the login (type 26). No page
// offers it yet; it works as a tab of the network container.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class QCheckBox;
class QLineEdit;

class CNetDomainServerSetConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 228;

  explicit CNetDomainServerSetConfig(QWidget* parent = nullptr);

public slots:
  // 2 enables the four line edits, any other state disables them; the
  // Enable box itself stays enabled.
  void onStateChanged(int state);

private:
  void buildForm();
  void describeRecord();

  QCheckBox* m_enable;
  QLineEdit* m_serverName;
  QLineEdit* m_port;
  QLineEdit* m_userName;
  QLineEdit* m_password;
  QLineEdit* m_heartbeat;
};
