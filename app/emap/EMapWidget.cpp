#include "EMapWidget.h"

#include "widgets/PageTitle.h"

CEMapWidget::CEMapWidget(QWidget* parent) : CDropWidget(parent)
{
  showPageTitle(this, tr("Map"));
}
