#include "VDVideoLoss.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

CVDVideoLoss::CVDVideoLoss(QWidget* parent) : CAlarmLinkagePage(parent)
{
  setObjectName(QStringLiteral("CVDVideoLoss"));
  setWindowTitle(QStringLiteral("CVDVideoLoss"));
  setConfigBuffer(CFG_TYPE_VIDEO_LOSS_ALARM, kRecordSize);
  QToolButton* period = buildForm();
  bindLinkage(kEnable, kLinkage, period);
}

QToolButton* CVDVideoLoss::buildForm()
{
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 30, 40, 20);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(10);
  auto* enable = new QCheckBox(tr("Enable"), this);
  enable->setObjectName(QStringLiteral("checkBoxEnable"));
  grid->addWidget(enable, 0, 0, 1, 2);
  auto* periodLabel = new QLabel(tr("Period"), this);
  periodLabel->setObjectName(QStringLiteral("labelPeriod"));
  // Named as the skin styles the pages' buttons.
  QToolButton* period = CConfigPageLayout::commonButton(tr("Setting"), this);
  grid->addWidget(periodLabel, 1, 0);
  grid->addWidget(period, 1, 1, Qt::AlignLeft);
  using Block = CAlarmLinkageBlock;
  const int next = Block::buildWidgets(this, grid, 2,
                                       {Block::WriteLog, Block::ShowMessage, Block::SendEmail, Block::Buzzer,
                                        Block::Ftp, Block::PhoneReport});
  grid->setRowStretch(next, 1);
  grid->setColumnStretch(6, 1);
  return period;
}
