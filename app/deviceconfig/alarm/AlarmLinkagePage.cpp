#include "AlarmLinkagePage.h"

#include "AlarmPeriod.h"

#include <QCheckBox>

CAlarmLinkagePage::CAlarmLinkagePage(QWidget* parent) : CConfigPageBase(parent), m_dialog(new CAlarmPeriod(this)) {}

void CAlarmLinkagePage::bindLinkage(int enableAt, int linkageAt, QToolButton* periodButton)
{
  m_periodButton = periodButton;
  m_enable = findChild<QCheckBox*>(QStringLiteral("checkBoxEnable"));
  form().flag(enableAt, m_enable);
  m_linkage = new CAlarmLinkageBlock(
      this, m_dialog, [linkageAt] { return linkageAt; },
      [](const CRecordBytes& record) { return SAlarmLinkageCaps::fromHeader(record); }, periodButton);
  connect(m_enable, &QCheckBox::stateChanged, this, &CAlarmLinkagePage::onEnableCheckStatusChanged);
  form().afterLoad([this](CRecordBytes&) { onEnableCheckStatusChanged(m_enable->checkState()); });
}

void CAlarmLinkagePage::onEnableCheckStatusChanged(int state)
{
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child == m_enable || child == overlay() || child->isWindow())
      continue;
    child->setEnabled(state == Qt::Checked);
  }
}
