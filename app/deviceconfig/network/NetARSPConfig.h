// The ARSP form: up to five ARSP server types the device names, and for
// the one chosen whether it is on, its update interval, the server's
// address and port and the login (type 15). No page offers it yet; it works
// as a tab of the network container.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class CNetEntryList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class CNetARSPConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 1720;
  static constexpr int kEntryBytes = 344;

  explicit CNetARSPConfig(QWidget* parent = nullptr);

  // The entry the controls show; -1 while the device names no server type.
  int shownEntry() const;
  // The item a stored server type name shows as.
  static QString typeText(const QByteArray& name);

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  // 2 enables the address, port, update interval, user name and password,
  // 0 disables them.
  void onstateChanged(int state);

private:
  void buildForm();
  void describeRecord();

  QComboBox* m_type;
  QCheckBox* m_enable;
  QLineEdit* m_interval;
  QLineEdit* m_address;
  QLineEdit* m_port;
  QLineEdit* m_userName;
  QLineEdit* m_password;
  QLabel* m_domainLabel;
  QLineEdit* m_domain;
  QLabel* m_tip;
  CNetEntryList* m_entries = nullptr;
};
