// The alarm input and output pages as two tabs under one row of Apply, OK
// and Cancel. The two pages are made once; every show brings "Alarm Input"
// to the front, and each tab fetches its record when it is shown. Nothing
// in the hub places it yet: a host that shows it connects its
// returnToMainPanel() as the hub does for its pages.
#pragma once

#include "deviceconfig/framework/ConfigTabContainer.h"

class CAlarmInputConfig;
class CAlarmOutputConfig;

class CAlarmIOConfig : public CConfigTabContainer {
  Q_OBJECT

public:
  explicit CAlarmIOConfig(QWidget* parent = nullptr);

  CAlarmInputConfig* inputPage() const { return m_input; }
  CAlarmOutputConfig* outputPage() const { return m_output; }

private:
  CAlarmInputConfig* m_input;
  CAlarmOutputConfig* m_output;
};
