#include "AlarmOutputConfig.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

#include <QToolButton>

CAlarmOutputConfig::CAlarmOutputConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CAlarmOutputConfig"));
  // Its rows come later; until then it saves nothing.
  setSaves(false);
  setConfigBuffer(CFG_TYPE_ALARM_OUT, kRecordSize);
  QToolButton* cancel = CConfigPageLayout::placeholderBody(this, tr("Alarm Output"));
  connect(cancel, &QToolButton::clicked, this, &CAlarmOutputConfig::returnToMainPanel);
}
