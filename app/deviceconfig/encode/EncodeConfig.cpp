#include "EncodeConfig.h"

CEncodeConfig::CEncodeConfig(QWidget* parent) : CConfigTabContainer(parent)
{
  setObjectName(QStringLiteral("CEncodeConfig"));
  addPlaceholderTab(tr("Encode Config"));
}
