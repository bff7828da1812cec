// The "DAS" tab of the network settings: whether the device registers with
// a DAS server, the server's address and port, the user name and password
// it registers with and the serial number it registers under (type 3).
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class QCheckBox;
class QLineEdit;

class CNetDASConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 264;

  explicit CNetDASConfig(QWidget* parent = nullptr);

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  // Enable switches the five line edits together.
  void onCheckEnabledChanged(int state);

private:
  void buildForm();
  void describeRecord();
  QList<QWidget*> enabledByEnable() const;

  QCheckBox* m_enable;
  QLineEdit* m_serial;
  QLineEdit* m_serverAddress;
  QLineEdit* m_serverPort;
  QLineEdit* m_userName;
  QLineEdit* m_password;
};
