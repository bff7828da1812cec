#include "TourConfigWidget.h"

#include "widgets/PageTitle.h"

CTourConfigWidget::CTourConfigWidget(QWidget* parent) : CDropWidget(parent)
{
  showPageTitle(this, tr("Tour Config"));
}
