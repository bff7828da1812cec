#include "ResumeDefaultConfig.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

CResumeDefaultConfig::CResumeDefaultConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CResumeDefaultConfig"));
  // Its rows come later; until then it saves nothing.
  setSaves(false);
  setConfigBuffer(CFG_TYPE_RESUME_DEFAULT, kRecordSize);
  // A tab: the container has the buttons.
  CConfigPageLayout::placeholderBody(this, tr("Resume Default"), false);
}
