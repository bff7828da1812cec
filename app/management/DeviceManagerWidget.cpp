#include "DeviceManagerWidget.h"

#include "widgets/PageTitle.h"

CDeviceManagerWidget::CDeviceManagerWidget(QWidget* parent) : CDropWidget(parent)
{
  showPageTitle(this, tr("Device Manager"));
}
