/*
 * Shows a grid with one column per alarm output and one row per mode, plus a row of status boxes,
 * and binds it to the device's record. buildForm must run before describeRows, which hands the
 * button groups, status boxes and number labels to the form. After a load, showLoaded sets
 * m_shown, the count that bounds the loops behind the "All" buttons. From then on the toggled
 * signals keep the "All" buttons and the output buttons in step in both directions.
 */
#include "AlarmOutputConfig.h"

#include "deviceconfig/framework/BoundDevice.h"
#include "deviceconfig/framework/ConfigPageLayout.h"
#include "deviceconfig/framework/RecordBytes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace alarm_output {

// Indexed by Mode, like kModeLabels below, so both arrays must keep the order of the enum.
const char* const kModeNames[] = {QT_TRANSLATE_NOOP("CAlarmOutputConfig", "Auto"),
                                  QT_TRANSLATE_NOOP("CAlarmOutputConfig", "Manual"),
                                  QT_TRANSLATE_NOOP("CAlarmOutputConfig", "Closed")};
const char* const kModeLabels[] = {"labelAuto", "labelManual", "labelClosed"};

// N of the record, and how many of them the page shows.
qint32 outputCount(const CRecordBytes& record)
{
  return record.int32(CAlarmOutputConfig::kOutputCount);
}

// A count of 12 gives 8 and a negative one gives 0, so loops up to the result stay inside the
// widget arrays.
int shownOf(qint32 count)
{
  return int(std::clamp<qint32>(count, 0, CAlarmOutputConfig::kShownOutputs));
}

}  // namespace alarm_output

CAlarmOutputConfig::CAlarmOutputConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CAlarmOutputConfig"));
  setWindowTitle(QStringLiteral("CAlarmOutputConfig"));
  setConfigBuffer(CFG_TYPE_ALARM_OUT, kRecordSize);
  buildForm();
  describeRows();
}

void CAlarmOutputConfig::buildForm()
{
  using namespace alarm_output;
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 40, 40, 20);
  grid->setHorizontalSpacing(18);
  grid->setVerticalSpacing(15);
  auto* title = new QLabel(tr("AlarmMode"), this);
  title->setObjectName(QStringLiteral("labelAlarmMode"));
  grid->addWidget(title, 0, 0);
  m_allLabel = new QLabel(tr("All"), this);
  m_allLabel->setObjectName(QStringLiteral("labelAll"));
  grid->addWidget(m_allLabel, 0, 1, Qt::AlignHCenter);
  for (int k = 1; k <= kShownOutputs; ++k) {
    auto* number = new QLabel(QString::number(k), this);
    // The names run label, label_2 .. label_8; the first has no number.
    number->setObjectName(k == 1 ? QStringLiteral("label") : QStringLiteral("label_%1").arg(k));
    m_numbers[size_t(k - 1)] = number;
    grid->addWidget(number, 0, k + 1, Qt::AlignHCenter);
  }
  for (int mode = 0; mode < kModes; ++mode) {
    auto* label = new QLabel(tr(kModeNames[mode]), this);
    label->setObjectName(QLatin1String(kModeLabels[mode]));
    grid->addWidget(label, mode + 1, 0);
    // Each "All" button goes on and off by itself.
    auto* all = new QRadioButton(this);
    // Output 0 stands for "All" in the names and modes count from 1: radioButton0_2 is "All" for
    // Manual, radioButton3_2 is output 3 in Manual.
    all->setObjectName(QStringLiteral("radioButton0_%1").arg(mode + 1));
    all->setAutoExclusive(false);
    all->setAccessibleName(tr("All") + QLatin1Char(' ') + tr(kModeNames[mode]));
    m_all[size_t(mode)] = all;
    grid->addWidget(all, mode + 1, 1, Qt::AlignHCenter);
    for (int k = 1; k <= kShownOutputs; ++k) {
      auto* button = new QRadioButton(this);
      button->setObjectName(QStringLiteral("radioButton%1_%2").arg(k).arg(mode + 1));
      button->setAccessibleName(QStringLiteral("%1 %2").arg(tr(kModeNames[mode])).arg(k));
      m_buttons[size_t(mode)][size_t(k - 1)] = button;
      grid->addWidget(button, mode + 1, k + 1, Qt::AlignHCenter);
    }
  }
  auto* statusLabel = new QLabel(tr("Status"), this);
  statusLabel->setObjectName(QStringLiteral("labelStatus"));
  grid->addWidget(statusLabel, 4, 0);
  for (int k = 1; k <= kShownOutputs; ++k) {
    auto* box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("checkBox%1").arg(k));
    box->setAccessibleName(QStringLiteral("%1 %2").arg(tr("Status")).arg(k));
    box->setEnabled(false);
    m_status[size_t(k - 1)] = box;
    grid->addWidget(box, 4, k + 1, Qt::AlignHCenter);
  }
  for (int k = 1; k <= kShownOutputs; ++k) {
    // Radio buttons of one parent exclude each other by default, which would allow a single choice
    // in the whole grid. A group per output limits that to its column, and the button's id in the
    // group is its Mode value.
    auto* group = new QButtonGroup(this);
    for (int mode = 0; mode < kModes; ++mode)
      group->addButton(m_buttons[size_t(mode)][size_t(k - 1)], mode);
    m_groups[size_t(k - 1)] = group;
    connect(modeButton(k, Auto), &QRadioButton::toggled, this, &CAlarmOutputConfig::onAutoBtnToggled);
    connect(modeButton(k, Manual), &QRadioButton::toggled, this, &CAlarmOutputConfig::onManualBtnToggled);
    connect(modeButton(k, Closed), &QRadioButton::toggled, this, &CAlarmOutputConfig::onCloseBtnToggled);
  }
  connect(m_all[Auto], &QRadioButton::toggled, this, &CAlarmOutputConfig::onAutoAllToggled);
  connect(m_all[Manual], &QRadioButton::toggled, this, &CAlarmOutputConfig::onManualAllToggled);
  connect(m_all[Closed], &QRadioButton::toggled, this, &CAlarmOutputConfig::onCloseAllToggled);
  grid->setRowStretch(5, 1);
  // Columns 0 to 9 hold the titles, "All" and the eight outputs; column 10 takes the spare width,
  // so the save row spans 11.
  grid->setColumnStretch(kShownOutputs + 2, 1);
  grid->addLayout(CConfigPageLayout::saveButtonRow(this), 6, 0, 1, kShownOutputs + 3);
}

void CAlarmOutputConfig::describeRows()
{
  using namespace alarm_output;
  for (int k = 1; k <= kShownOutputs; ++k) {
    // Outputs beyond N are neither shown nor written.
    const auto present = [k](const CRecordBytes& record) { return k <= outputCount(record); };
    // Output 3 has its mode at 16 + 8 * 2 = 32 and its status at 36.
    const int at = kFirstMode + kEntryBytes * (k - 1);
    form().choice(at, m_groups[size_t(k - 1)]).shownIf(present).label(m_numbers[size_t(k - 1)]);
    // A state the page shows and never changes: it goes back as it came.
    form().int32(at + 4, m_status[size_t(k - 1)]).readOnly().shownIf(present);
  }
  form().afterLoad([this](CRecordBytes& record) { showLoaded(record); });
}

void CAlarmOutputConfig::showLoaded(const CRecordBytes& record)
{
  m_shown = alarm_output::shownOf(alarm_output::outputCount(record));
  // A device without outputs has nothing to set: the page shows, and saves nothing.
  setSaves(m_shown > 0);
  // Whether the "All" column shows depends on g_configAlarmOutputs, not on the count in this
  // record.
  const bool allShown = g_configAlarmOutputs > 1;
  m_allLabel->setVisible(allShown);
  for (QRadioButton* all : m_all)
    all->setVisible(allShown);
  // Toggles during the load were counted with the previous m_shown, and a button that kept its
  // state sent none, so each "All" button is worked out afresh.
  for (int mode = 0; mode < kModes; ++mode)
    outputToggled(Mode(mode));
}

// Switching "All" off changes no output. Switching it on sets the outputs one by one, and each
// step calls outputToggled: with three outputs in another mode, the first step finds 1 of 3 and
// unchecks this "All" button, and the third finds 3 of 3 and checks it again. That last check
// enters this method once more, but every output is already set, so it ends there.
void CAlarmOutputConfig::allToggled(Mode mode, bool on)
{
  if (!on)
    return;
  for (int k = 1; k <= m_shown; ++k)
    modeButton(k, mode)->setChecked(true);
  for (int other = 0; other < kModes; ++other) {
    if (other != mode)
      m_all[size_t(other)]->setChecked(false);
  }
}

void CAlarmOutputConfig::outputToggled(Mode mode)
{
  int checked = 0;
  for (int k = 1; k <= m_shown; ++k)
    checked += modeButton(k, mode)->isChecked() ? 1 : 0;
  // Without the test for zero, 0 == 0 would check the button on a device with no outputs.
  m_all[size_t(mode)]->setChecked(m_shown > 0 && checked == m_shown);
}

void CAlarmOutputConfig::onAutoAllToggled(bool on) { allToggled(Auto, on); }
void CAlarmOutputConfig::onManualAllToggled(bool on) { allToggled(Manual, on); }
void CAlarmOutputConfig::onCloseAllToggled(bool on) { allToggled(Closed, on); }
void CAlarmOutputConfig::onAutoBtnToggled(bool) { outputToggled(Auto); }
void CAlarmOutputConfig::onManualBtnToggled(bool) { outputToggled(Manual); }
void CAlarmOutputConfig::onCloseBtnToggled(bool) { outputToggled(Closed); }
