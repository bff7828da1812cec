/*
 * Fills the alarm-output page by handing itself to the form builder shared with the channel page.
 */
#include "NewPlanLinkageAlarmOutput.h"

#include "NewPlanLinkageForm.h"

CNewPlanLinkageAlarmOutput::CNewPlanLinkageAlarmOutput(QWidget* parent) : QWidget(parent)
{
  buildNewPlanLinkageForm(this);
}
