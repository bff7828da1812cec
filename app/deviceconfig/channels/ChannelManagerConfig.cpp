#include "ChannelManagerConfig.h"

CChannelManagerConfig::CChannelManagerConfig(QWidget* parent) : CConfigTabContainer(parent)
{
  setObjectName(QStringLiteral("CChannelManagerConfig"));
  addPlaceholderTab(tr("Channel Manager"));
}
