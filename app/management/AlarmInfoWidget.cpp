#include "AlarmInfoWidget.h"

#include "widgets/PageTitle.h"

CAlarmInfoWidget::CAlarmInfoWidget(QWidget* parent) : CDropWidget(parent)
{
  showPageTitle(this, tr("Alarm Info"));
}

void CAlarmInfoWidget::setMaxAlarmInfoNum(int)
{
}
