/*
 * Fills a form from one alarm block of a device record and lets the operator switch to the
 * record's other kind of block. When an answer for this page arrives, rebuildKinds() settles which
 * kinds the record offers before the base class handles the answer. The rows find their bytes
 * through blockInUse(), which turns the kind selector and the two kind flags into an offset, so
 * those must be right before a load. The widgets have to be built before the linkage block is
 * bound, because later code finds them by object name.
 */
#include "AlarmInputConfig.h"

#include "AlarmPeriod.h"

#include "deviceconfig/framework/ConfigPageLayout.h"
#include "deviceconfig/framework/RecordBytes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

namespace alarm_input {

// Takes 64 bits so that a sum of two int32 counts arrives whole; a negative count becomes 0, and
// the result fits an int once clamped.
int clampedCount(qint64 count)
{
  return int(std::clamp<qint64>(count, 0, CAlarmLinkageBlock::kMostItems));
}

QLabel* label(QWidget* page, const QString& text, const char* name)
{
  auto* made = new QLabel(text, page);
  made->setObjectName(QLatin1String(name));
  return made;
}

// OFF is item 0 and ON is item 1, so the box's index equals the byte value 0 or 1.
QComboBox* onOffBox(QWidget* page, const char* name)
{
  auto* box = new QComboBox(page);
  box->setObjectName(QLatin1String(name));
  box->addItems({CAlarmInputConfig::tr("OFF"), CAlarmInputConfig::tr("ON")});
  return box;
}

// Whether the widget lies on the page itself, not in a dialog or the
// loading overlay the page holds.
bool onForm(const QWidget* widget, const QWidget* page, const QWidget* overlay)
{
  // Climbs the parents from the widget up to the page. The page itself is not tested, so it may be
  // a window of its own without ruling out its fields.
  for (const QWidget* up = widget; up && up != page; up = up->parentWidget()) {
    if (up->isWindow() || up == overlay)
      return false;
  }
  return true;
}

}  // namespace alarm_input

SAlarmLinkageCaps CAlarmInputConfig::capsOf(const CRecordBytes& record)
{
  SAlarmLinkageCaps caps;
  caps.phoneReport = record.byte(kPhoneShown) != 0;
  caps.record = record.byte(kRecordShown) != 0;
  caps.snapshot = record.byte(kSnapshotShown) != 0;
  caps.ftp = record.byte(kFtpShown) != 0;
  caps.ptz = record.byte(kPtzShown) != 0;
  caps.writeLog = record.byte(kWriteLogShown) != 0;
  // The first count is widened before the addition, so two large int32 values cannot wrap around
  // into the valid range.
  caps.channels = alarm_input::clampedCount(qint64(record.int32(kDigitalChannels)) + record.int32(kAnalogChannels));
  caps.alarmOuts = alarm_input::clampedCount(record.int32(kAlarmOutputs));
  return caps;
}

CAlarmInputConfig::CAlarmInputConfig(QWidget* parent) : CAlarmLinkagePage(parent)
{
  setObjectName(QStringLiteral("CAlarmInputConfig"));
  setWindowTitle(QStringLiteral("CAlarmInputConfig"));
  setConfigBuffer(CFG_TYPE_ALARM_IN, kRecordSize);
  QToolButton* period = buildForm();
  // The base is passed as a function, not a number, because the block in use changes with the kind
  // selector and with the channel.
  CRecordRows block = form().at([this] { return blockInUse(); });
  block.flag(kEnable, m_enableInput);
  // A type the box does not list selects none and goes back as it came.
  block.int32(kSensorType, m_sensorType);
  // The linkage part starts 8 bytes into the block, after Enable and the sensor type. The -1 for
  // "no block" is passed on as it is; adding 8 to it would give 7, which looks like a real offset.
  bindBlock([this] {
    const int base = blockInUse();
    return base < 0 ? -1 : base + kLinkage;
  }, &CAlarmInputConfig::capsOf, period);
  linkage()->setPeriodDialogModeless(true);
  // Kept in rows no one sees: shown to no operator, so never changed.
  block.byte(kMobileMsg, findChild<QComboBox*>(QStringLiteral("comboBoxMobileMsg"))).readOnly();
  block.byte(kMultiMedia, findChild<QComboBox*>(QStringLiteral("comboBoxMultiMedia"))).readOnly();
  // The Enable rule finds combo boxes and labels by their type; these buttons, check boxes and
  // line edits have to be named. The list is collected once, so the widgets must exist by now.
  for (const char* name : {"toolButtoPeriodSetting", "checkBoxEnableAlarmOut", "checkBoxEnableRecord",
                           "checkBoxEnableSnapshot", "checkBoxEnableTour", "lineEditAlarmOutDelay",
                           "lineEditRecordDelay", "lineEditPTZActivitionParam", "lineEditInterval"}) {
    if (auto* widget = findChild<QWidget*>(QLatin1String(name)))
      m_followingEnable.append(widget);
  }
  // Setting a check box to the state it already has emits no signal, so the Enable rule is applied
  // by hand after a load.
  form().afterLoad([this](CRecordBytes&) {
    for (QWidget* widget : std::as_const(m_hiddenRows))
      widget->hide();
    onEnableCheckStatusChanged(m_enableInput->checkState());
  });
  connect(m_enableInput, &QCheckBox::stateChanged, this, &CAlarmInputConfig::onEnableCheckStatusChanged);
  connect(m_alarmType, qOverload<int>(&QComboBox::currentIndexChanged), this, &CAlarmInputConfig::onAlarmTypeSelected);
}

QToolButton* CAlarmInputConfig::buildForm()
{
  using namespace alarm_input;
  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(12);
  grid->setContentsMargins(40, 30, 40, 20);
  m_alarmTypeLabel = label(this, tr("AlarmType"), "labelAlarmType");
  m_alarmType = new QComboBox(this);
  m_alarmType->setObjectName(QStringLiteral("comboBoxAlarmType"));
  m_alarmType->setMinimumWidth(150);
  grid->addWidget(m_alarmTypeLabel, 0, 0);
  grid->addWidget(m_alarmType, 0, 1);
  m_enableInput = new QCheckBox(tr("Enable"), this);
  m_enableInput->setObjectName(QStringLiteral("checkBoxEnable"));
  grid->addWidget(m_enableInput, 1, 0, 1, 2);
  m_sensorType = new QComboBox(this);
  m_sensorType->setObjectName(QStringLiteral("comboBoxType"));
  m_sensorType->addItems({tr("Normal Close"), tr("Normal Open")});
  grid->addWidget(label(this, tr("Type"), "labelType"), 2, 0);
  grid->addWidget(m_sensorType, 2, 1);
  auto* period = CConfigPageLayout::commonButton(tr("Setting"), this);
  period->setObjectName(QStringLiteral("toolButtoPeriodSetting"));
  grid->addWidget(label(this, tr("Period"), "labelPeriod"), 3, 0);
  grid->addWidget(period, 3, 1, Qt::AlignLeft);
  auto* interval = new QLineEdit(this);
  interval->setObjectName(QStringLiteral("lineEditInterval"));
  interval->setMaximumWidth(80);
  // The unit right after the field, not in the next column.
  auto* intervalRow = new QHBoxLayout;
  intervalRow->setSpacing(8);
  intervalRow->addWidget(interval);
  intervalRow->addWidget(label(this, tr("Seconds"), "label_2"));
  intervalRow->addStretch(1);
  grid->addWidget(label(this, tr("Interval"), "label"), 4, 0);
  grid->addLayout(intervalRow, 4, 1);
  using Block = CAlarmLinkageBlock;
  // Starts at row 5, below the page's own rows. The four lists and the PTZ row take 5 to 9, the
  // six actions 10 and 11, so 12 comes back as the next free row.
  int row = Block::buildWidgets(this, grid, 5,
                                {Block::WriteLog, Block::ShowMessage, Block::SendEmail, Block::Buzzer, Block::Ftp,
                                 Block::PhoneReport});
  m_hiddenRows = {label(this, tr("MobileMsg"), "labelMobileMsg"), onOffBox(this, "comboBoxMobileMsg"),
                  label(this, tr("MultiMedia"), "labelMultiMedia"), onOffBox(this, "comboBoxMultiMedia")};
  for (int i = 0; i < m_hiddenRows.size(); ++i) {
    grid->addWidget(m_hiddenRows[i], row, i);
    m_hiddenRows[i]->hide();
  }
  grid->setRowStretch(row + 1, 1);
  grid->setColumnStretch(6, 1);
  grid->addLayout(CConfigPageLayout::saveButtonRow(this), row + 2, 0, 1, 7);
  return period;
}

// With both kinds offered, item 0 is the local block and item 1 the camera's. With the camera kind
// alone, item 0 fails the first test for want of a local input and falls through to the camera.
// Camera 2 starts at 28 + 1560 * 2 = 3148.
int CAlarmInputConfig::blockInUse() const
{
  if (m_alarmType->currentIndex() == 0 && _hasLocalAlarm)
    return kLocalBlock;
  if (_hasIpcAlarm && _ipcAlarmIndex >= 0 && _ipcAlarmIndex < kCameraBlockCount)
    return kCameraBlocks + kBlockBytes * _ipcAlarmIndex;
  return -1;
}

// Channels count the analog ones first, so with 16 analog channels channel 18 is camera 2. A
// channel below 16 gives a negative camera and no "IPC Alarm" item.
void CAlarmInputConfig::rebuildKinds(const CRecordBytes& record, int channel)
{
  const qint64 camera = qint64(channel) - record.int32(kAnalogChannels);
  // Only a camera the record has a block for: past the 32nd lies the
  // device's own block, and past that nothing.
  const bool cameraFits = camera >= 0 && camera < kCameraBlockCount;
  if (cameraFits)
    _ipcAlarmIndex = int(camera);
  m_alarmTypeLabel->setVisible(record.byte(kAlarmTypeShown) != 0);
  m_alarmType->setVisible(record.byte(kAlarmTypeShown) != 0);
  // Clearing and filling the box changes its current index; the flag keeps onAlarmTypeSelected()
  // from reloading the form while the kinds are half built.
  m_rebuilding = true;
  _hasLocalAlarm = false;
  _hasIpcAlarm = false;
  m_alarmType->clear();
  // "Local Alarm" must be added first, since blockInUse() takes item 0 for it.
  if (record.int32(kLocalInputs) != 0) {
    m_alarmType->addItem(tr("Local Alarm"));
    _hasLocalAlarm = true;
  }
  if (record.int32(kDigitalChannels) != 0 && cameraFits) {
    m_alarmType->addItem(tr("IPC Alarm"));
    _hasIpcAlarm = true;
  }
  m_alarmType->setCurrentIndex(m_alarmType->count() > 0 ? 0 : -1);
  m_rebuilding = false;
}

// The kinds are rebuilt before the base class gets the answer, as the rows would otherwise be
// placed by the previous record's kinds. Answers that are not this page's leave the kinds alone.
void CAlarmInputConfig::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (isOwnAnswer(type, device, channel)) {
    rebuildKinds(form().record(), channel);
    if (blockInUse() == kLocalBlock)
      qDebug() << "_alarmPeriod->setTimePreiod()";
  }
  CAlarmLinkagePage::onUpdateConfig(type, device, channel, data);
}

void CAlarmInputConfig::onAlarmTypeSelected(int)
{
  // Only over a record the page holds, not one the core may be writing.
  if (m_rebuilding || !form().isLoaded() || isLoadPending() || !stamp().delivered)
    return;
  // The form shows the other block; edits not saved are dropped.
  form().load();
  updateSaveState();
}

void CAlarmInputConfig::onEnableCheckStatusChanged(int state)
{
  // A partly checked state counts as off.
  const bool on = state == Qt::Checked;
  const QWidget* cover = overlay();
  // The search goes down through nested children, so onForm() has to leave out the boxes and
  // labels of the period dialog and the overlay.
  for (QWidget* widget : findChildren<QWidget*>()) {
    if ((qobject_cast<QComboBox*>(widget) || qobject_cast<QLabel*>(widget)) && alarm_input::onForm(widget, this, cover))
      widget->setEnabled(on);
  }
  for (QWidget* widget : std::as_const(m_followingEnable))
    widget->setEnabled(on);
  // Comes last because the loop above has just disabled the kind selector and its label together
  // with the other boxes; without this an operator could not switch kind while the input is off.
  for (QWidget* widget : {static_cast<QWidget*>(m_enableInput), static_cast<QWidget*>(m_alarmTypeLabel),
                          static_cast<QWidget*>(m_alarmType)})
    widget->setEnabled(true);
}
