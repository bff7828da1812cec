#include "OutputModeConfig.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

#include <QToolButton>

COutputModeConfig::COutputModeConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("COutputModeConfig"));
  // Its rows come later; until then it saves nothing.
  setSaves(false);
  setConfigBuffer(CFG_TYPE_OUTPUT_MODE, kRecordSize);
  QToolButton* cancel = CConfigPageLayout::placeholderBody(this, tr("Overlay"));
  connect(cancel, &QToolButton::clicked, this, &COutputModeConfig::returnToMainPanel);
}

void COutputModeConfig::onUpdateCapturePic(QString) {}

void COutputModeConfig::onDeviceChanged(long, int) {}

void COutputModeConfig::onCancel()
{
  emit returnToMainPanel();
}
