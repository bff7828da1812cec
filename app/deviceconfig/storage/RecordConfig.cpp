#include "RecordConfig.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

#include <QToolButton>

CRecordConfig::CRecordConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CRecordConfig"));
  // Its rows come later; until then it saves nothing.
  setSaves(false);
  setConfigBuffer(CFG_TYPE_RECORD, kRecordSize);
  QToolButton* cancel = CConfigPageLayout::placeholderBody(this, tr("Record Config"));
  connect(cancel, &QToolButton::clicked, this, &CRecordConfig::returnToMainPanel);
}
