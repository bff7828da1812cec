#include "AlarmInputConfig.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

#include <QToolButton>

CAlarmInputConfig::CAlarmInputConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CAlarmInputConfig"));
  // Its rows come later; until then it saves nothing.
  setSaves(false);
  setConfigBuffer(CFG_TYPE_ALARM_IN, kRecordSize);
  QToolButton* cancel = CConfigPageLayout::placeholderBody(this, tr("Alarm Input"));
  connect(cancel, &QToolButton::clicked, this, &CAlarmInputConfig::returnToMainPanel);
}
