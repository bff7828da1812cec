#include "OutputModeConfig.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

#include <QToolButton>

COutputModeConfig::COutputModeConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("COutputModeConfig"));
  setConfigBuffer(CFG_TYPE_OUTPUT_MODE, kRecordSize);
  QToolButton* cancel = CConfigPageLayout::placeholderBody(this, tr("Overlay"));
  connect(cancel, &QToolButton::clicked, this, &COutputModeConfig::returnToMainPanel);
}

void COutputModeConfig::onSaveConfig() {}

void COutputModeConfig::onUpdateCapturePic(QString) {}

void COutputModeConfig::onDeviceChanged(long, int) {}

void COutputModeConfig::onCancel()
{
  emit returnToMainPanel();
}
