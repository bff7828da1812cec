#include "AlarmIOConfig.h"

#include "AlarmInputConfig.h"
#include "AlarmOutputConfig.h"

CAlarmIOConfig::CAlarmIOConfig(QWidget* parent)
    : CConfigTabContainer(parent), m_input(new CAlarmInputConfig(this)), m_output(new CAlarmOutputConfig(this))
{
  setObjectName(QStringLiteral("CAlarmIOConfig"));
  // The pages' own OK and Cancel stay inside the container: only its own
  // buttons leave it.
  addTab(m_input, tr("Alarm Input"));
  addTab(m_output, tr("Alarm Output"));
}
