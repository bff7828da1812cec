#include "SnapConfig.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

#include <QToolButton>

CSnapConfig::CSnapConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CSnapConfig"));
  // Its rows come later; until then it saves nothing.
  setSaves(false);
  setConfigBuffer(CFG_TYPE_SNAPSHOT, kRecordSize);
  QToolButton* cancel = CConfigPageLayout::placeholderBody(this, tr("Snap Config"));
  connect(cancel, &QToolButton::clicked, this, &CSnapConfig::returnToMainPanel);
}
