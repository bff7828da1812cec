/*
 * Edits how the device reacts to storage and network faults: one record holds a sub-record per
 * event, and the page shows one event at a time. A load fills the channel list, then fillEvents
 * lists the events the header bytes offer and selects the first, which makes onEventSelected show
 * its flags and rows. m_event picks the sub-record for both showing and saving. On save
 * writeEventFlags stores the changed flags of that event, while the lower limit and the channel
 * mask travel through the form's own bindings.
 */
#include "ExceptionHandling.h"

#include "deviceconfig/framework/BoundDevice.h"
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

#include <algorithm>

namespace exception_handling {

// Header bytes: what the device offers.
constexpr int kOffersPhoneReport = 0;
constexpr int kOffersEmail = 1;
constexpr int kOffersBuzzer = 2;
constexpr int kShowsRecordLabel = 3;
constexpr int kOffersRecordListA = 10;
constexpr int kOffersRecordListB = 11;
// Also keeps the shifts by channel index below 32, the width of the mask.
constexpr int kMostChannels = 32;  // the record mask's bits

// Ties an event to the header byte that offers it and to the start of its sub-record. The name is
// stored untranslated and goes through tr() when the selector is filled.
struct SEvent {
  const char* name;
  int offeredBy;  // header byte
  int at;         // its sub-record: the enable byte
};
// By event number; the selector lists them in this order.
const SEvent kEvents[] = {
    {QT_TRANSLATE_NOOP("CExceptionHandling", "Storage Device Not Exist"), 9, 16},
    {QT_TRANSLATE_NOOP("CExceptionHandling", "Storage Space Lack Alarm"), 8, 3140},
    {QT_TRANSLATE_NOOP("CExceptionHandling", "Storage Failure"), 7, 1572},
    {QT_TRANSLATE_NOOP("CExceptionHandling", "IP Conflict"), 5, 6272},
    {QT_TRANSLATE_NOOP("CExceptionHandling", "Network Abort"), 6, 4716},
};
// Flags of an event: its enable at the sub-record, then linkage flags.
constexpr int kLinkageFlags[] = {1469, 1472, 1476, 1470, 1471};  // screen tip, buzzer, write log, e-mail, phone report
// Counted from the linkage offset, like the flags above: for the network event the mask starts at
// 4716 + 4 + 0 = 4720.
constexpr int kRecordMask = 0;

}  // namespace exception_handling

// The event number is the index into the table, so the table's order and the event constants must
// change together. An unknown number gives -1.
int CExceptionHandling::eventOffset(int event)
{
  return event >= 0 && event < kEvents ? exception_handling::kEvents[event].at : -1;
}

int CExceptionHandling::linkageOffset(int event)
{
  // The low-space event keeps its lower limit between enable and linkage.
  const int at = eventOffset(event);
  // The low-space event's linkage starts at 3140 + 8 = 3148, the network event's at 4716 + 4 =
  // 4720. An unknown event stays -1 instead of turning into a plausible offset.
  return at < 0 ? -1 : at + (event == DiskFull ? 8 : 4);
}

CExceptionHandling::CExceptionHandling(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CExceptionHandling"));
  setConfigBuffer(CFG_TYPE_ABNORMAL_ALARM, kRecordSize);
  buildForm();
  // The order is fixed by flagOffset: box 0 is the event's enable, and boxes 1 to 5 match
  // kLinkageFlags entry by entry. Reordering one side alone would store a flag in another flag's
  // byte.
  m_flagBoxes[0] = m_enable;
  m_flagBoxes[1] = m_screenTip;
  m_flagBoxes[2] = m_buzzer;
  m_flagBoxes[3] = m_writeLog;
  m_flagBoxes[4] = m_sendEmail;
  m_flagBoxes[5] = m_phoneReport;
  describeRecord();
  connect(m_events, qOverload<int>(&QComboBox::currentIndexChanged), this, &CExceptionHandling::onEventSelected);
  connect(m_recordList, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &CExceptionHandling::onSelectRecordChannel);
  connect(m_recordEnable, &QCheckBox::stateChanged, this, &CExceptionHandling::onEnableChannelRecord);
  connect(m_enable, &QCheckBox::stateChanged, this, &CExceptionHandling::onEnableFunction);
}

void CExceptionHandling::buildForm()
{
  resize(678, 424);
  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setSpacing(6);
  grid->setVerticalSpacing(15);
  grid->setContentsMargins(40, 40, 40, 40);
  const auto label = [this](const QString& text, const char* name) {
    auto* made = new QLabel(text, this);
    made->setObjectName(QLatin1String(name));
    return made;
  };
  const auto check = [this](const QString& text, const char* name) {
    auto* made = new QCheckBox(text, this);
    made->setObjectName(QLatin1String(name));
    return made;
  };
  m_eventLabel = label(tr("Event"), "labelEventTag");
  m_events = new QComboBox(this);
  m_events->setObjectName(QStringLiteral("comboBoxExceptionHandlingEvent"));
  m_events->setMinimumWidth(220);
  m_enable = check(tr("Enable"), "checkBoxEnable");
  grid->addWidget(m_eventLabel, 0, 0);
  grid->addWidget(m_events, 0, 1);
  grid->addWidget(m_enable, 0, 2);

  m_lowerLimitLabel = label(tr("Lower Limit"), "labelLowerLimit");
  m_lowerLimit = new QLineEdit(this);
  m_lowerLimit->setObjectName(QStringLiteral("lineEditLowerLimit"));
  m_lowerLimit->setFixedWidth(100);
  m_lowerLimit->setContextMenuPolicy(Qt::NoContextMenu);
  m_percent = label(tr("%"), "labelPercent");
  auto* limitRow = new QHBoxLayout;
  limitRow->addWidget(m_lowerLimit);
  limitRow->addWidget(m_percent);
  limitRow->addStretch(1);
  grid->addWidget(m_lowerLimitLabel, 1, 0);
  grid->addLayout(limitRow, 1, 1, 1, 2);

  m_screenTip = check(tr("Screen Tip"), "checkBoxScreenTip");
  m_buzzer = check(tr("Buzzer"), "checkBoxBusser");
  m_writeLog = check(tr("WriteLog"), "checkBoxWriteLog");
  m_sendEmail = check(tr("Send Email"), "checkBoxSendEmail");
  m_phoneReport = check(tr("Phone Report"), "checkBoxPMS");
  // The five boxes take rows 2 to 6, which leaves row 7 for the record line, row 8 for the stretch
  // and row 9 for the buttons. The hidden write log box still uses up a number.
  int row = 2;
  for (QCheckBox* box : {m_screenTip, m_buzzer, m_writeLog, m_sendEmail, m_phoneReport})
    grid->addWidget(box, row++, 1, 1, 2);
  // The log is always written as the device has it: its box never shows.
  m_writeLog->hide();

  m_recordLabel = label(tr("Record"), "labelRecord");
  m_recordList = new QComboBox(this);
  m_recordList->setObjectName(QStringLiteral("comboBoxRecordChannel"));
  m_recordList->setMinimumWidth(150);
  m_recordEnable = check(tr("Enable"), "checkBoxEnableRecord");
  // Puts the text to the left of the box.
  m_recordEnable->setLayoutDirection(Qt::RightToLeft);
  grid->addWidget(m_recordLabel, row, 0);
  grid->addWidget(m_recordList, row, 1);
  grid->addWidget(m_recordEnable, row, 2, Qt::AlignLeft);
  for (QWidget* widget : std::initializer_list<QWidget*>{m_lowerLimitLabel, m_lowerLimit, m_percent, m_recordList,
                                                         m_recordEnable})
    widget->hide();
  grid->setRowStretch(++row, 1);
  grid->setColumnStretch(3, 1);
  CConfigPageLayout::Buttons buttons{};
  grid->addLayout(CConfigPageLayout::saveButtonRow(this, &buttons), ++row, 0, 1, 4);
  // These stay usable when the event is disabled; onEnableFunction greys the page's other direct
  // children. Without the enable box in this list, an event once switched off could not be
  // switched on again.
  m_fixedWidgets = {m_enable, m_events, m_eventLabel, buttons.apply, buttons.ok, buttons.cancel, overlay()};
}

void CExceptionHandling::describeRecord()
{
  // The lower limit and the record mask have one place in the record each:
  // their rows load with the record and write back by the keep rule, so an
  // unedited value, or a list the device does not offer, goes back as it came.
  form().int32(kLowerLimit, m_lowerLimit).range(0, kMostLowerLimit);
  // The binding works on the list's user role, the same role that itemData and setItemData use by
  // default. A tick stored in an item is therefore what the save collects into the mask.
  form()
      .at([] { return linkageOffset(NetAbort) + exception_handling::kRecordMask; })
      .bitMask(0, 4, m_recordList->model(), Qt::UserRole);
  // The channel items must exist before the load, since the mask is spread over the rows of the
  // list's model.
  form().beforeLoad([this](CRecordBytes&) {
    qDebug() << "Update ExceptionHandling";
    fillRecordList();
  });
  form().afterLoad([this](CRecordBytes&) { fillEvents(); });
  // Inside the form's save, which runs only when the record may be sent.
  form().beforeSave([this](CRecordBytes& record) { writeEventFlags(record); });
}

void CExceptionHandling::fillRecordList()
{
  const QSignalBlocker blocker(m_recordList);
  m_recordList->clear();
  // A count of 40 gives 32 items, and a negative one gives an empty list.
  const int channels = std::clamp(g_configAnalogChannels, 0, exception_handling::kMostChannels);
  for (int i = 0; i < channels; ++i)
    m_recordList->addItem(QStringLiteral("%1%2").arg(tr("Channel")).arg(i + 1), false);
}

void CExceptionHandling::fillEvents()
{
  const CRecordBytes record = form().record();
  {
    const QSignalBlocker blocker(m_events);
    m_events->clear();
    for (int event = 0; event < kEvents; ++event) {
      if (record.byte(exception_handling::kEvents[event].offeredBy) != 0)
        m_events->addItem(tr(exception_handling::kEvents[event].name), event);
    }
    // Adding the first item to an empty selector makes it current by itself, and that happened
    // with signals blocked. Going back to -1 turns the later setCurrentIndex(0) into a real
    // change, so onEventSelected runs.
    m_events->setCurrentIndex(-1);
  }
  // Shows the first event (or none) through the selector's own slot.
  if (m_events->count() > 0)
    m_events->setCurrentIndex(0);
  else
    onEventSelected(-1);
}

// Both header bytes have to be set; either one at zero hides the record row.
bool CExceptionHandling::recordListOffered() const
{
  const CRecordBytes record = form().record();
  return record.byte(exception_handling::kOffersRecordListA) != 0 &&
         record.byte(exception_handling::kOffersRecordListB) != 0;
}

int CExceptionHandling::flagOffset(int flag) const
{
  // Needs a valid m_event. For the low-space event, flag 0 is byte 3140 and flag 2, the buzzer, is
  // 3140 + 8 + 1472 = 4620.
  return flag == 0 ? eventOffset(m_event) : linkageOffset(m_event) + exception_handling::kLinkageFlags[flag - 1];
}

void CExceptionHandling::onEventSelected(int index)
{
  using namespace exception_handling;
  const CRecordBytes record = form().record();
  // The header bytes decide first, and showEventRows then narrows the choice for the selected
  // event. For the record label this answer lasts only when no event is selected, because
  // showEventRows sets it again.
  m_recordLabel->setVisible(record.byte(kShowsRecordLabel) != 0);
  m_buzzer->setVisible(record.byte(kOffersBuzzer) != 0);
  m_phoneReport->setVisible(record.byte(kOffersPhoneReport) != 0);
  m_sendEmail->setVisible(record.byte(kOffersEmail) != 0);
  m_writeLog->hide();
  // The item data holds the event number. It differs from the index as soon as an event is not
  // offered: without event 0, index 0 stands for event 1.
  m_event = index < 0 ? -1 : m_events->itemData(index).toInt();
  if (m_event < 0)
    return;
  showEventFlags();
  showEventRows();
  // Called directly because setChecked sends no signal when the state stays the same, and the rows
  // just shown need their enabled state either way.
  onEnableFunction(m_enable->checkState());
}

void CExceptionHandling::showEventFlags()
{
  const CRecordBytes record = form().record();
  for (int flag = 0; flag < kFlags; ++flag) {
    // Remembers what was shown so that the save can tell an operator's change from a byte that
    // merely reads as true.
    m_flagsShown[flag] = record.byte(flagOffset(flag)) != 0;
    m_flagBoxes[flag]->setChecked(m_flagsShown[flag]);
  }
}

void CExceptionHandling::showEventRows()
{
  const CRecordBytes record = form().record();
  const bool lowerLimit = m_event == DiskFull;
  for (QWidget* widget : std::initializer_list<QWidget*>{m_lowerLimitLabel, m_lowerLimit, m_percent})
    widget->setVisible(lowerLimit);
  if (lowerLimit)
    m_lowerLimit->setText(QString::number(record.int32(kLowerLimit)));
  // Hides these two boxes even if the header offers them, so this has to run after onEventSelected
  // has applied the header.
  if (m_event == IpConflict || m_event == NetAbort) {
    m_sendEmail->hide();
    m_phoneReport->hide();
  }
  const bool recordRow = m_event == NetAbort && recordListOffered();
  for (QWidget* widget : std::initializer_list<QWidget*>{m_recordLabel, m_recordList, m_recordEnable})
    widget->setVisible(recordRow);
  if (!recordRow)
    return;
  // Bit i belongs to channel i + 1: a mask of 5 marks Channel1 and Channel3, whose texts then end
  // in the word for enabled.
  const quint32 mask = record.uint32(linkageOffset(NetAbort) + exception_handling::kRecordMask);
  for (int i = 0; i < m_recordList->count(); ++i) {
    const bool records = (mask >> i) & 1u;
    m_recordList->setItemData(i, records);
  }
  for (int i = 0; i < m_recordList->count(); ++i) {
    const QString text = QStringLiteral("%1%2").arg(tr("Channel")).arg(i + 1);
    m_recordList->setItemText(i, m_recordList->itemData(i).toBool() ? text + QLatin1Char(' ') + tr("Enable") : text);
  }
  m_recordList->setCurrentIndex(m_recordList->count() > 0 ? 0 : -1);
  // Called directly because the list may already stand on index 0, and then setCurrentIndex sends
  // no signal and the box would keep an old tick.
  onSelectRecordChannel(m_recordList->currentIndex());
}

void CExceptionHandling::onSelectRecordChannel(int index)
{
  // A tick that changes here runs onEnableChannelRecord, which writes the same value back to the
  // same item, so the two slots settle at once.
  if (index >= 0)
    m_recordEnable->setChecked(m_recordList->itemData(index).toBool());
}

void CExceptionHandling::onEnableChannelRecord(int state)
{
  const int index = m_recordList->currentIndex();
  if (index < 0)
    return;
  const QString text = QStringLiteral("%1%2").arg(tr("Channel")).arg(index + 1);
  m_recordList->setItemText(index, state == Qt::Checked ? text + QLatin1Char(' ') + tr("Enable") : text);
  // The item data is what gets saved; the text only mirrors it for the operator.
  m_recordList->setItemData(index, state == Qt::Checked);
}

void CExceptionHandling::onEnableFunction(int state)
{
  // Only direct children are visited, since a disabled widget disables its own children too. Child
  // windows are skipped, as they are not part of the page's rows.
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() || m_fixedWidgets.contains(child))
      continue;
    child->setEnabled(state == Qt::Checked);
  }
}

void CExceptionHandling::writeEventFlags(CRecordBytes& record) const
{
  // The flags of the shown event: a box the operator changed writes 1 or
  // 0, one left as shown keeps its byte (a 2 stays a 2).
  if (m_event < 0)
    return;
  // The write log box is never shown, so the operator cannot change it and its byte is kept. The
  // comparison is with the state last shown, not with the byte's exact value.
  for (int flag = 0; flag < kFlags; ++flag) {
    if (m_flagBoxes[flag]->isChecked() != m_flagsShown[flag])
      record.setByte(flagOffset(flag), m_flagBoxes[flag]->isChecked() ? 1 : 0);
  }
}
