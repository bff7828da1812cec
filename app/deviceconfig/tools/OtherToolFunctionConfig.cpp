#include "OtherToolFunctionConfig.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

COtherToolFunctionConfig::COtherToolFunctionConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("COtherToolFunctionConfig"));
  // Its rows come later; until then it saves nothing.
  setSaves(false);
  setConfigBuffer(CFG_TYPE_AUTO_MAINTAIN, kRecordSize);
  // A tab: the container has the buttons.
  CConfigPageLayout::placeholderBody(this, tr("Other Function"), false);
}

void COtherToolFunctionConfig::onUpdateExportDeviceConfig(long, int, int, char*, int) {}

void COtherToolFunctionConfig::onUpdateDeviceImportConfigResult(long, int, int, int) {}
