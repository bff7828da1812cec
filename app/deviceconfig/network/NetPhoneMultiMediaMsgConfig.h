// The multimedia-message page (type 25): whether the device sends MMS, to up
// to three phone numbers, through which gateway and MMSC. No container of
// the program shows it.
#pragma once

#include "deviceconfig/framework/ConfigPageBase.h"

class QCheckBox;
class QLineEdit;

class CNetPhoneMultiMediaMsgConfig : public CConfigPageBase {
  Q_OBJECT

public:
  static constexpr int kRecordSize = 140;

  explicit CNetPhoneMultiMediaMsgConfig(QWidget* parent = nullptr);

public slots:
  void onStateChanged(int state);

private:
  QCheckBox* m_enable;
  QList<QLineEdit*> m_fields;   // the seven the Enable box switches
};
