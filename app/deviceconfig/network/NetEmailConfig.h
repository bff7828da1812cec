// The "Email" tab of the network settings: whether the device sends alarm
// mail, the SMTP server, port and secure connection, the account, sender,
// recipient and subject (type 5), and the test that has the device try the
// settings shown on the mail server at once (the same record as type 6).
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CNetEmailConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 716;

  explicit CNetEmailConfig(QWidget* parent = nullptr);

  // A test went out and its outcome has not come.
  bool isChecking() const { return m_checking; }

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  // Enable switches the nine controls together, Test included.
  void onCheckEnabledChanged(int state);
  // Sends what the page shows as an e-mail test; the record keeps it.
  void onbtnTest();
  // The test's outcome, which the hub routes from the save result of type 6.
  void onUpdateNetEmailTestResult(long device, int channel, int result);

private:
  void buildForm();
  void describeRecord();
  // Test may go only while the page holds the bound pair's record and no
  // test is out.
  void updateTestButton(bool enableShown);
  void endChecking(const QString& status);

  QCheckBox* m_enable;
  QPushButton* m_test;
  QLabel* m_status;
  QLineEdit* m_server;
  QLineEdit* m_port;
  QCheckBox* m_safeConnection;
  QLineEdit* m_userName;
  QLineEdit* m_password;
  QLineEdit* m_sender;
  QLineEdit* m_recipient;
  QLineEdit* m_subject;
  bool m_checking = false;
  long m_testDevice = 0;   // the device the test went to
};
