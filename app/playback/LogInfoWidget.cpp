#include "LogInfoWidget.h"

#include "widgets/PageTitle.h"

CLogInfoWidget::CLogInfoWidget(QWidget* parent) : CDropWidget(parent)
{
  showPageTitle(this, tr("Log"));
}
