/*
 * Fills the channel page by handing itself to the form builder shared with the alarm-output page.
 */
#include "NewPlanLinkageChannel.h"

#include "NewPlanLinkageForm.h"

CNewPlanLinkageChannel::CNewPlanLinkageChannel(QWidget* parent) : QWidget(parent)
{
  buildNewPlanLinkageForm(this);
}
