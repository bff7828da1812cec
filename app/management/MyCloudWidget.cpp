#include "MyCloudWidget.h"

#include "widgets/PageTitle.h"

CMyCloudWidget::CMyCloudWidget(QWidget* parent) : CDropWidget(parent)
{
  showPageTitle(this, tr("My Cloud"));
}
