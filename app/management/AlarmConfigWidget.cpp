#include "AlarmConfigWidget.h"

#include "widgets/PageTitle.h"

CAlarmConfigWidget::CAlarmConfigWidget(QWidget* parent) : CDropWidget(parent)
{
  showPageTitle(this, tr("Alarm Config"));
}
