#include "SystemVersion.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

#include <QToolButton>

CSystemVersion::CSystemVersion(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CSystemVersion"));
  // Its rows come later; until then it saves nothing.
  setSaves(false);
  setConfigBuffer(CFG_TYPE_SYSTEM_VERSION, kRecordSize);
  QToolButton* cancel = CConfigPageLayout::placeholderBody(this, tr("Version Info"));
  connect(cancel, &QToolButton::clicked, this, &CSystemVersion::returnToMainPanel);
}
