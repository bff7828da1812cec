// The alarm-centre form: up to five alarm-centre protocols the device
// names, and for the one chosen whether it is on, the server's address and
// port and whether alarms and logs are reported (type 21). No page offers
// it yet; it works as a tab of the network container.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class CNetEntryList;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CNetAlarmCenterConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 1380;
  static constexpr int kEntryBytes = 276;

  explicit CNetAlarmCenterConfig(QWidget* parent = nullptr);

  // The entry the controls show; -1 while the device names no protocol.
  int shownEntry() const;

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  // 0 disables the address, the port and the two report boxes; any other state enables them.
  void onstateChanged(int state);

private:
  void buildForm();
  void describeRecord();

  QComboBox* m_protocol;
  QCheckBox* m_enable;
  QLineEdit* m_address;
  QLineEdit* m_port;
  QCheckBox* m_alarmReport;
  QCheckBox* m_logReport;
  CNetEntryList* m_entries = nullptr;
};
