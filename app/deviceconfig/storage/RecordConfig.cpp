/*
 * Adds the recording options to the weekly schedule page: two number edits and three check boxes,
 * each bound to an offset in the record through the form. The base class drives the page; it calls
 * loadOptions() when a record arrives and optionsPass() before a save stores anything. The base
 * constructor must have run first, since the controls go into its options grid.
 */
#include "RecordConfig.h"

#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace record_config {

constexpr int kLongestRecordMinutes = 120;
constexpr int kLongestPreRecordSeconds = 30;
constexpr int kEditWidth = 80;

}  // namespace record_config

// Tells the base where mode, sections and type masks lie in this record. kSections here is the
// byte offset 24 and hides the base's constant of the same name, which counts the sections of a
// day.
CRecordConfig::CRecordConfig(QWidget* parent)
    : CScheduleConfigBase(parent, {CFG_TYPE_RECORD, kRecordSize, kRecordMode, kSections, kTypeMasks})
{
  using namespace record_config;
  setObjectName(QStringLiteral("CRecordConfig"));
  // Creates the controls the form is bound to below, so it has to come first.
  buildOptions();
  CRecordForm& f = form();
  f.int32(kRecordLengthMinutes, m_recordLength).range(0, kLongestRecordMinutes);
  f.int32(kPreRecordSeconds, m_preRecord).range(0, kLongestPreRecordSeconds);
  f.flag(kRedundancy, m_redundancy);
  f.flag(kSdEnabled, m_sd);
  f.flag(kUsbEnabled, m_usb);
}

void CRecordConfig::buildOptions()
{
  QGridLayout* grid = optionsGrid();
  const auto line = [this, grid](int row, const QString& text, const char* labelName, const char* editName,
                                 const QString& unit, const char* unitName) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(labelName));
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(editName));
    edit->setAccessibleName(text);
    edit->setFixedWidth(record_config::kEditWidth);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    auto* after = new QLabel(unit, this);
    after->setObjectName(QLatin1String(unitName));
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(after, row, 2);
    return edit;
  };
  m_recordLength = line(0, tr("RecordLen"), "labelRecordLen", "lineEditRecordLen", tr("Minute"), "labelMinter");
  m_preRecord = line(1, tr("PreRecord"), "labelPreRecord", "lineEditPreRecord", tr("Second"), "labelSecond");
  const auto box = [this](const QString& text, const char* name) {
    auto* made = new QCheckBox(text, this);
    made->setObjectName(QLatin1String(name));
    return made;
  };
  m_redundancy = box(tr("Redundancy"), "checkBoxEnableReduce");
  m_sd = box(tr("SD"), "checkBoxEnableSD");
  m_usb = box(tr("USB"), "checkBoxEnableUSB");
  auto* boxes = new QHBoxLayout;
  boxes->setSpacing(24);
  boxes->addWidget(m_redundancy);
  boxes->addWidget(m_sd);
  boxes->addWidget(m_usb);
  boxes->addStretch(1);
  grid->addLayout(boxes, 2, 0, 1, 4);
  // Column 3 takes the spare width, so that labels, edits and units stay together at the left.
  grid->setColumnStretch(3, 1);
  // Tab follows this list, so a new option has to be added here as well as to the grid.
  orderOptions({m_recordLength, m_preRecord, m_redundancy, m_sd, m_usb});
}

void CRecordConfig::loadOptions()
{
  // A box hidden once stays hidden: the device does not gain the feature.
  const char* record = buffer();
  if (record[kAlarmColumnShown] == 0)
    hideAlarmColumn();
  if (record[kSdOptionShown] == 0)
    m_sd->hide();
  if (record[kUsbOptionShown] == 0)
    m_usb->hide();
}

// The pre-record time is not tested here: 0 seconds is a valid choice.
bool CRecordConfig::optionsPass() const
{
  const QString length = m_recordLength->text();
  if (length.isEmpty()) {
    FancyMessageBox::showMessage(tr("record length can't empty"));
    return false;
  }
  // The form's range starts at 0, so a zero length has to be refused here. toInt() also gives 0
  // for text that is no number, which ends in the same message.
  if (length.toInt() == 0) {
    FancyMessageBox::showMessage(tr("record length can't  equal zero"));
    return false;
  }
  return true;
}
