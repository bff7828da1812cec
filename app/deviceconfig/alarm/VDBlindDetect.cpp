/*
 * Builds the page in three steps that depend on each other: the form creates the widgets, the
 * sensitivity list is filled, and then the enable flag, the linkage block and the sensitivity are
 * tied to their record offsets.
 */
#include "VDBlindDetect.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace vd_blind_detect {

// The order is the meaning: position plus one is the level in the record, so "Middle" at index 2
// is level 3. The strings are only marked here and translated when added.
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
  // Has to come first, as it creates the sensitivity box filled below and the period button that
  // bindLinkage takes.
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
  QGridLayout* grid = beginForm();
  auto* sensitivityLabel = new QLabel(tr("Sensitivity"), this);
  sensitivityLabel->setObjectName(QStringLiteral("labelSensitivity"));
  m_sensitivity = new QComboBox(this);
  m_sensitivity->setObjectName(QStringLiteral("comboBoxSensitivity"));
  m_sensitivity->setMinimumWidth(150);
  grid->addWidget(sensitivityLabel, 1, 0);
  grid->addWidget(m_sensitivity, 1, 1);
  QToolButton* period = addPeriodRow(grid, 2);
  using Block = CAlarmLinkageBlock;
  endForm(grid, 3, {Block::ShowMessage, Block::SendEmail, Block::WriteLog, Block::Buzzer, Block::Ftp, Block::PhoneReport});
  return period;
}
