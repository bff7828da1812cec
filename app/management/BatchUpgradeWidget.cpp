#include "BatchUpgradeWidget.h"

#include "widgets/PageTitle.h"

CBatchUpgradeWidget::CBatchUpgradeWidget(QWidget* parent) : CDropWidget(parent)
{
  showPageTitle(this, tr("Batch Upgrade"));
}
