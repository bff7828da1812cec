#include "NetworkConfig.h"

CNetworkConfig::CNetworkConfig(QWidget* parent) : CConfigTabContainer(parent)
{
  setObjectName(QStringLiteral("CNetworkConfig"));
  addPlaceholderTab(tr("Network"));
}
