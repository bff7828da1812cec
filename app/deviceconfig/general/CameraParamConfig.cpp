#include "CameraParamConfig.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

#include <QToolButton>

CCameraParamConfig::CCameraParamConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CCameraParamConfig"));
  // Its rows come later; until then it saves nothing.
  setSaves(false);
  setConfigBuffer(CFG_TYPE_CAMERA_PARAM, kRecordSize);
  QToolButton* cancel = CConfigPageLayout::placeholderBody(this, tr("Camera Param"));
  connect(cancel, &QToolButton::clicked, this, &CCameraParamConfig::returnToMainPanel);
}
