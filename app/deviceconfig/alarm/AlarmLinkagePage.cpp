/*
 * Ties an Enable box, a linkage block and a period dialog to one page's record form. The widgets
 * must exist before bindLinkage runs, because it looks up checkBoxEnable by name: beginForm makes
 * that box, addPeriodRow the button and endForm the block's rows. bindLinkage then adds the flag
 * row and passes the rest to bindBlock.
 */
#include "AlarmLinkagePage.h"

#include "AlarmPeriod.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

CAlarmLinkagePage::CAlarmLinkagePage(QWidget* parent) : CConfigPageBase(parent), m_dialog(new CAlarmPeriod(this)) {}

void CAlarmLinkagePage::bindLinkage(int enableAt, int linkageAt, QToolButton* periodButton)
{
  m_enable = findChild<QCheckBox*>(QStringLiteral("checkBoxEnable"));
  form().flag(enableAt, m_enable);
  bindBlock([linkageAt] { return linkageAt; },
            [](const CRecordBytes& record) { return SAlarmLinkageCaps::fromHeader(record); }, periodButton);
  connect(m_enable, &QCheckBox::stateChanged, this, &CAlarmLinkagePage::onEnableCheckStatusChanged);
  // A load that leaves the box as it was emits no stateChanged, so the rule is applied again after
  // the load.
  form().afterLoad([this](CRecordBytes&) { onEnableCheckStatusChanged(m_enable->checkState()); });
}

void CAlarmLinkagePage::bindBlock(const CAlarmLinkageBlock::Base& base, const CAlarmLinkageBlock::CapsSource& caps,
                                  QToolButton* periodButton)
{
  m_periodButton = periodButton;
  m_linkage = new CAlarmLinkageBlock(this, m_dialog, base, caps, periodButton);
}

void CAlarmLinkagePage::onEnableCheckStatusChanged(int state)
{
  // Direct children are enough: a disabled widget also disables what it contains. A partially
  // checked state counts as off.
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child == m_enable || child == overlay() || child->isWindow())
      continue;
    child->setEnabled(state == Qt::Checked);
  }
}

QGridLayout* CAlarmLinkagePage::beginForm()
{
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 30, 40, 20);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(10);
  auto* enable = new QCheckBox(tr("Enable"), this);
  enable->setObjectName(QStringLiteral("checkBoxEnable"));
  grid->addWidget(enable, 0, 0, 1, 2);
  return grid;
}

QToolButton* CAlarmLinkagePage::addPeriodRow(QGridLayout* grid, int row)
{
  auto* label = new QLabel(tr("Period"), this);
  label->setObjectName(QStringLiteral("labelPeriod"));
  // Named as the skin styles the pages' buttons.
  QToolButton* period = CConfigPageLayout::commonButton(tr("Setting"), this);
  grid->addWidget(label, row, 0);
  grid->addWidget(period, row, 1, Qt::AlignLeft);
  return period;
}

void CAlarmLinkagePage::endForm(QGridLayout* grid, int row, const QList<CAlarmLinkageBlock::Action>& actions)
{
  // The row after the block's last one takes the spare height, which keeps the form at the top.
  const int next = CAlarmLinkageBlock::buildWidgets(this, grid, row, actions);
  grid->setRowStretch(next, 1);
  grid->setColumnStretch(6, 1);
}
