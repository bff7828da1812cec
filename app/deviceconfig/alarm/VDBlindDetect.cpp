#include "VDBlindDetect.h"

#include "deviceconfig/framework/ConfigPageLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace vd_blind_detect {

const char* const kSensitivityNames[] = {
    QT_TRANSLATE_NOOP("CVDBlindDetect", "Lowest"),    QT_TRANSLATE_NOOP("CVDBlindDetect", "Lower"),
    QT_TRANSLATE_NOOP("CVDBlindDetect", "Middle"),    QT_TRANSLATE_NOOP("CVDBlindDetect", "Higher"),
    QT_TRANSLATE_NOOP("CVDBlindDetect", "Very High"), QT_TRANSLATE_NOOP("CVDBlindDetect", "Highest")};

}  // namespace vd_blind_detect

CVDBlindDetect::CVDBlindDetect(QWidget* parent) : CAlarmLinkagePage(parent)
{
  setObjectName(QStringLiteral("CVDBlindDetect"));
  setWindowTitle(QStringLiteral("CVDBlindDetect"));
  setConfigBuffer(CFG_TYPE_SHELTER_ALARM, kRecordSize);
  QToolButton* period = buildForm();
  for (const char* name : vd_blind_detect::kSensitivityNames)
    m_sensitivity->addItem(tr(name));
  bindLinkage(kEnable, kLinkage, period);
  // Levels 1 to 6 at the items' positions; another level selects none and
  // goes back as it came.
  form().int32(kSensitivity, m_sensitivity).bias(1);
}

QToolButton* CVDBlindDetect::buildForm()
{
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 30, 40, 20);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(10);
  auto* enable = new QCheckBox(tr("Enable"), this);
  enable->setObjectName(QStringLiteral("checkBoxEnable"));
  grid->addWidget(enable, 0, 0, 1, 2);
  auto* sensitivityLabel = new QLabel(tr("Sensitivity"), this);
  sensitivityLabel->setObjectName(QStringLiteral("labelSensitivity"));
  m_sensitivity = new QComboBox(this);
  m_sensitivity->setObjectName(QStringLiteral("comboBoxSensitivity"));
  m_sensitivity->setMinimumWidth(150);
  grid->addWidget(sensitivityLabel, 1, 0);
  grid->addWidget(m_sensitivity, 1, 1);
  auto* periodLabel = new QLabel(tr("Period"), this);
  periodLabel->setObjectName(QStringLiteral("labelPeriod"));
  // Named as the skin styles the pages' buttons.
  QToolButton* period = CConfigPageLayout::commonButton(tr("Setting"), this);
  grid->addWidget(periodLabel, 2, 0);
  grid->addWidget(period, 2, 1, Qt::AlignLeft);
  using Block = CAlarmLinkageBlock;
  const int next = Block::buildWidgets(this, grid, 3,
                                       {Block::ShowMessage, Block::SendEmail, Block::WriteLog, Block::Buzzer,
                                        Block::Ftp, Block::PhoneReport});
  grid->setRowStretch(next, 1);
  grid->setColumnStretch(6, 1);
  return period;
}
