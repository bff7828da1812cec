/*
 * Builds a page from the shared alarm parts alone, with no field of its own between the period row
 * and the linkage block.
 */
#include "VDVideoLoss.h"

#include <QGridLayout>

CVDVideoLoss::CVDVideoLoss(QWidget* parent) : CAlarmLinkagePage(parent)
{
  setObjectName(QStringLiteral("CVDVideoLoss"));
  setWindowTitle(QStringLiteral("CVDVideoLoss"));
  setConfigBuffer(CFG_TYPE_VIDEO_LOSS_ALARM, kRecordSize);
  // buildForm runs first, as an argument, and supplies the period button.
  bindLinkage(kEnable, kLinkage, buildForm());
}

QToolButton* CVDVideoLoss::buildForm()
{
  QGridLayout* grid = beginForm();
  QToolButton* period = addPeriodRow(grid, 1);
  using Block = CAlarmLinkageBlock;
  endForm(grid, 2, {Block::WriteLog, Block::ShowMessage, Block::SendEmail, Block::Buzzer, Block::Ftp, Block::PhoneReport});
  return period;
}
