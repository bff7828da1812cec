#include "ResumeDefaultConfig.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

CResumeDefaultConfig::CResumeDefaultConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CResumeDefaultConfig"));
  setConfigBuffer(CFG_TYPE_RESUME_DEFAULT, kRecordSize);
  // A tab: the container has the buttons.
  CConfigPageLayout::placeholderBody(this, tr("Resume Default"), false);
}

void CResumeDefaultConfig::onSaveConfig() {}
