// The 3G wireless dial-up form: whether the device dials up, the network
// type, access point, dial number, login and the address it takes (type 16).
// No page offers it yet; it works as a tab of the network container.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class CNet3GConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 268;

  explicit CNet3GConfig(QWidget* parent = nullptr);

public slots:
  void onUpdateConfig(int type, long device, int channel, char* data) override;
  // 2 enables the type list and the five line edits, 0 disables them.
  void onstateChanged(int state);

private:
  void buildForm();
  void describeRecord();

  QCheckBox* m_enable;
  QComboBox* m_type;
  QLineEdit* m_accessPoint;
  QLineEdit* m_dialNumber;
  QLineEdit* m_userName;
  QLineEdit* m_password;
  QLineEdit* m_address;
};
