#include "SystemConfigWidget.h"

#include "widgets/PageTitle.h"

CSystemConfigWidget::CSystemConfigWidget(QWidget* parent) : CDropWidget(parent)
{
  showPageTitle(this, tr("System Config"));
}
