// The phone-message page (type 24): whether the device sends text messages,
// to up to three phone numbers, and how many times. No container of the
// program shows it.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class QCheckBox;
class QLineEdit;

class CNetPhoneConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 56;

  explicit CNetPhoneConfig(QWidget* parent = nullptr);

public slots:
  void onStateChanged(int state);

private:
  QCheckBox* m_enable;
  QLineEdit* m_phones[3];
  QLineEdit* m_sendTimes;
};
