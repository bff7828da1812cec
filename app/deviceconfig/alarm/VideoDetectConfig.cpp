#include "VideoDetectConfig.h"

CVideoDetectConfig::CVideoDetectConfig(QWidget* parent) : CConfigTabContainer(parent)
{
  setObjectName(QStringLiteral("CVideoDetectConfig"));
  addPlaceholderTab(tr("Video Detect"));
}
