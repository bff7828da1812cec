/*
 * Connects the linkage part of an alarm page, meaning lists, PTZ actions, ON/OFF boxes and
 * periods, to a block of the page's record. buildWidgets() creates the widgets under fixed object
 * names and must run before the constructor, which finds them by those names. On a load the lists
 * are filled first, the rows then set the item data, and showLoaded() derives texts, check boxes
 * and visibility from it. Edits go into the data of the current list item, and writeDerived() adds
 * the enable flags and changed PTZ entries to the record on a save. The period dialog works on a
 * copy, accepted back only for the load and block it was opened on.
 */
#include "AlarmLinkageBlock.h"

#include "AlarmPeriod.h"
#include "deviceconfig/framework/BoundDevice.h"
#include "deviceconfig/framework/ConfigPageBase.h"
#include "deviceconfig/framework/NumberValidator.h"
#include "deviceconfig/framework/RecordBytes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace alarm_linkage {

// Upper limits of the number fields; the first three count seconds, as the labels beside the
// fields say.
constexpr int kMostRecordDelay = 300;
constexpr int kMostAlarmOutDelay = 3000;
constexpr int kMostInterval = 600;
constexpr int kMostPtzNumber = 255;
constexpr int kOperations = 4;       // None, Preset, Cruise, Pattern
constexpr int kCameraDeviceType = 2; // shows no message on a screen
constexpr int kListWidth = 150;
constexpr int kFieldWidth = 70;

// In the order of the op values in the record, as the op serves as index here and in the combo
// box. The texts are only marked for translation and go through tr() where they are used.
const char* const kOperationNames[] = {QT_TRANSLATE_NOOP("CAlarmLinkageBlock", "None"),
                                       QT_TRANSLATE_NOOP("CAlarmLinkageBlock", "Preset"),
                                       QT_TRANSLATE_NOOP("CAlarmLinkageBlock", "Cruise"),
                                       QT_TRANSLATE_NOOP("CAlarmLinkageBlock", "Pattern")};

// Object names by which buildWidgets() and the constructor agree on a widget, and the label's text
// before translation.
struct SActionWidgets {
  const char* label;
  const char* box;
  const char* text;
};
// By CAlarmLinkageBlock::Action.
const SActionWidgets kActions[] = {
    {"labelShowMessage", "comboBoxShowMessage", QT_TRANSLATE_NOOP("CAlarmLinkageBlock", "Show Message")},
    {"labelSendEmail", "comboBoxSendEmail", QT_TRANSLATE_NOOP("CAlarmLinkageBlock", "Send Email")},
    {"labelWriteLog", "comboBoxWriteLog", QT_TRANSLATE_NOOP("CAlarmLinkageBlock", "Write Log")},
    {"labelBuzzer", "comboBoxBuzzer", QT_TRANSLATE_NOOP("CAlarmLinkageBlock", "Buzzer")},
    {"labelFTP", "comboBoxFTP", QT_TRANSLATE_NOOP("CAlarmLinkageBlock", "FTP")},
    {"labelPMS", "comboBoxPhoneReport", QT_TRANSLATE_NOOP("CAlarmLinkageBlock", "Phone Report")},
};
// Runs parallel to kActions: describeRows() uses one index for both, so a new action needs an
// entry at the same place in each.
const int kActionOffsets[] = {CAlarmLinkageBlock::kShowMessage, CAlarmLinkageBlock::kSendEmail,
                              CAlarmLinkageBlock::kWriteLog,    CAlarmLinkageBlock::kBuzzer,
                              CAlarmLinkageBlock::kFtp,         CAlarmLinkageBlock::kPhoneReport};

// Clamps while the count is still 64 bits wide, so narrowing to int loses nothing.
int clampedCount(qint64 count)
{
  return int(std::clamp<qint64>(count, 0, CAlarmLinkageBlock::kMostItems));
}

// An op outside 0 to 3 reads "None" rather than indexing past the table; the stored op is not
// changed by this.
QString operationName(qint32 op)
{
  const bool known = op >= 0 && op < kOperations;
  return CAlarmLinkageBlock::tr(kOperationNames[known ? op : 0]);
}

// Null entries are skipped because findAll() keeps a place for a widget the page lacks.
void setShown(const QList<QWidget*>& widgets, bool shown)
{
  for (QWidget* widget : widgets) {
    if (widget)
      widget->setVisible(shown);
  }
}

}  // namespace alarm_linkage

// Reads a header that has its six flags in a row from "at" and its counts at +8, +12 and +16. With
// 4 digital and 16 analog channels, caps.channels is 20, unless the clamp is lower.
SAlarmLinkageCaps SAlarmLinkageCaps::fromHeader(const CRecordBytes& record, int at)
{
  SAlarmLinkageCaps caps;
  caps.phoneReport = record.byte(at + 0) != 0;
  caps.record = record.byte(at + 1) != 0;
  caps.snapshot = record.byte(at + 2) != 0;
  caps.ftp = record.byte(at + 3) != 0;
  caps.ptz = record.byte(at + 4) != 0;
  caps.writeLog = record.byte(at + 5) != 0;
  // In 64 bits: two counts near the int32 limits must not wrap into range.
  caps.channels = alarm_linkage::clampedCount(qint64(record.int32(at + 8)) + record.int32(at + 12));
  caps.alarmOuts = alarm_linkage::clampedCount(record.int32(at + 16));
  return caps;
}

// The number counts from 1, so item 2 of a list that is switched on reads "Channel3 Enable".
QString CAlarmLinkageBlock::channelText(int number, bool selected)
{
  const QString text = QStringLiteral("%1%2").arg(tr("Channel")).arg(number);
  return selected ? text + QLatin1Char(' ') + tr("Enable") : text;
}

// Returns the first grid row left free, so that the page can go on below. The object names given
// here are the ones the constructor and describeRows() search for; renaming one means changing
// both places.
int CAlarmLinkageBlock::buildWidgets(QWidget* page, QGridLayout* grid, int row, const QList<Action>& actions)
{
  using namespace alarm_linkage;
  const auto label = [page](const QString& text, const char* name) {
    auto* made = new QLabel(text, page);
    made->setObjectName(QLatin1String(name));
    return made;
  };
  const auto combo = [page](const char* name, int width) {
    auto* made = new QComboBox(page);
    made->setObjectName(QLatin1String(name));
    made->setMinimumWidth(width);
    return made;
  };
  const auto check = [page](const char* name) {
    auto* made = new QCheckBox(tr("Enable"), page);
    made->setObjectName(QLatin1String(name));
    return made;
  };
  const auto field = [page](const char* name) {
    auto* made = new QLineEdit(page);
    made->setObjectName(QLatin1String(name));
    made->setMaximumWidth(kFieldWidth);
    made->setContextMenuPolicy(Qt::NoContextMenu);
    return made;
  };
  // One line of the form with a channel list and an Enable box; the last three names are used
  // together or not at all.
  struct SListRow {
    const char* text;
    const char* label;
    const char* list;
    const char* enable;
    const char* delayLabel;   // null: no delay
    const char* delay;
    const char* seconds;
  };
  const SListRow lists[] = {
      {QT_TR_NOOP("AlarmOut"), "labelAlarmOut", "comboBoxAlarmOutChannel", "checkBoxEnableAlarmOut",
       "labelDelayAlarmOut", "lineEditAlarmOutDelay", "labelSecondAlarmOut"},
      {QT_TR_NOOP("Record"), "labelRecord", "comboBoxRecordChannel", "checkBoxEnableRecord", "labelDelayRecord",
       "lineEditRecordDelay", "labelSecondRecord"},
      {QT_TR_NOOP("Snapshot"), "labelSnapshot", "comboBoxSnapshotChannel", "checkBoxEnableSnapshot", nullptr,
       nullptr, nullptr},
      {QT_TR_NOOP("Tour"), "labelTour", "comboBoxTourChannel", "checkBoxEnableTour", nullptr, nullptr, nullptr},
  };
  for (const SListRow& line : lists) {
    grid->addWidget(label(tr(line.text), line.label), row, 0);
    grid->addWidget(combo(line.list, kListWidth + 40), row, 1);
    grid->addWidget(check(line.enable), row, 2);
    // The delay's label stands for the whole group: when it is null, columns 3 to 5 stay empty.
    if (line.delayLabel) {
      grid->addWidget(label(tr("Delay"), line.delayLabel), row, 3);
      grid->addWidget(field(line.delay), row, 4);
      grid->addWidget(label(tr("Seconds"), line.seconds), row, 5);
    }
    ++row;
  }
  grid->addWidget(label(tr("PTZ Activation"), "labelPTZLink"), row, 0);
  // Its items read "Channel12-Pattern-255".
  grid->addWidget(combo("comboBoxPTZActivitionChannel", kListWidth + 40), row, 1);
  grid->addWidget(combo("comboBoxPTZActionOpr", 90), row, 2);
  // Spans two columns, so the number field lies under the delay label and delay field of the rows
  // above.
  grid->addWidget(field("lineEditPTZActivitionParam"), row, 3, 1, 2);
  ++row;
  for (int i = 0; i < actions.size(); ++i) {
    const SActionWidgets& action = kActions[actions[i]];
    // Three label and box pairs to a line: action 4 goes to the second line, columns 2 and 3.
    const int line = row + i / 3;
    const int column = 2 * (i % 3);
    grid->addWidget(label(tr(action.text), action.label), line, column);
    grid->addWidget(combo(action.box, 80), line, column + 1);
  }
  // Rounds up to whole lines: 6 actions take 2 lines, 4 also take 2, and an empty list takes none.
  return row + (int(actions.size()) + 2) / 3;
}

// A missing widget is logged and comes back as null, so a mistyped object name shows up in the log
// when the page is made.
template <typename Widget>
Widget* CAlarmLinkageBlock::find(const char* name) const
{
  auto* widget = m_page->findChild<Widget*>(QLatin1String(name));
  if (!widget)
    qWarning() << "alarm linkage: the page has no" << name;
  return widget;
}

// Keeps nulls in the list; setShown() steps over them.
QList<QWidget*> CAlarmLinkageBlock::findAll(std::initializer_list<const char*> names) const
{
  QList<QWidget*> widgets;
  for (const char* name : names)
    widgets.append(find<QWidget>(name));
  return widgets;
}

// Binds the widgets alone. The constructor adds the offset of the enable flag, and describeRows()
// the mask row, which needs the list's model.
CAlarmLinkageBlock::SMaskList CAlarmLinkageBlock::bindList(const char* list, const char* enable,
                                                           std::initializer_list<const char*> row)
{
  SMaskList bound;
  bound.list = find<QComboBox>(list);
  bound.enable = find<QCheckBox>(enable);
  bound.row = findAll(row);
  return bound;
}

// The page's widgets must already exist. The block becomes a child of the page and is destroyed
// with it. The boxes get their items before connectWidgets(), so filling them runs none of the
// slots.
CAlarmLinkageBlock::CAlarmLinkageBlock(CConfigPageBase* page, CAlarmPeriod* dialog, const Base& base,
                                       const CapsSource& caps, QToolButton* periodButton)
    : QObject(page), m_page(page), m_dialog(dialog), m_base(base), m_capsOf(caps)
{
  m_periodButton = periodButton;
  m_alarmOut = bindList("comboBoxAlarmOutChannel", "checkBoxEnableAlarmOut",
                        {"labelAlarmOut", "comboBoxAlarmOutChannel", "checkBoxEnableAlarmOut", "labelDelayAlarmOut",
                         "lineEditAlarmOutDelay", "labelSecondAlarmOut"});
  m_alarmOut.enabledAt = kAlarmOutEnabled;
  m_record = bindList("comboBoxRecordChannel", "checkBoxEnableRecord",
                      {"labelRecord", "comboBoxRecordChannel", "checkBoxEnableRecord", "labelDelayRecord",
                       "lineEditRecordDelay", "labelSecondRecord"});
  m_record.enabledAt = kRecordEnabled;
  m_snapshot = bindList("comboBoxSnapshotChannel", "checkBoxEnableSnapshot",
                        {"labelSnapshot", "comboBoxSnapshotChannel", "checkBoxEnableSnapshot"});
  m_snapshot.enabledAt = kSnapshotEnabled;
  m_tour = bindList("comboBoxTourChannel", "checkBoxEnableTour", {"labelTour", "comboBoxTourChannel", "checkBoxEnableTour"});
  m_tour.enabledAt = kTourEnabled;
  m_ptzList = find<QComboBox>("comboBoxPTZActivitionChannel");
  m_ptzOp = find<QComboBox>("comboBoxPTZActionOpr");
  m_ptzNumber = find<QLineEdit>("lineEditPTZActivitionParam");
  // The number field is left out, because it also depends on the selected operation and
  // showPtzNumber() decides about it.
  m_ptzRow = findAll({"labelPTZLink", "comboBoxPTZActivitionChannel", "comboBoxPTZActionOpr"});
  // Searched without find(), since a page may do without an interval; its absence is then no
  // reason for a warning.
  m_interval = m_page->findChild<QLineEdit*>(QStringLiteral("lineEditInterval"));
  m_writeLogRow = findAll({"labelWriteLog", "comboBoxWriteLog"});
  m_phoneRow = findAll({"labelPMS", "comboBoxPhoneReport"});
  m_ftpRow = findAll({"labelFTP", "comboBoxFTP"});
  m_showMessageRow = findAll({"labelShowMessage", "comboBoxShowMessage"});

  for (const alarm_linkage::SActionWidgets& action : alarm_linkage::kActions) {
    if (auto* box = find<QComboBox>(action.box))
      box->addItems({tr("OFF"), tr("ON")});
  }
  // Added in table order, so the index of the box is the op itself.
  for (const char* name : alarm_linkage::kOperationNames)
    m_ptzOp->addItem(tr(name));
  m_ptzNumber->setValidator(new CNumberValidator(0, alarm_linkage::kMostPtzNumber, m_ptzNumber));
  m_ptzNumber->setContextMenuPolicy(Qt::NoContextMenu);
  m_ptzNumber->hide();
  describeRows();
  connectWidgets();
}

// Tells the form which bytes belong to which widget, relative to m_base, and hangs this class's
// own steps around load and save. The mask and period rows are kept by pointer because later code
// asks them for offsets, changes and raw bytes.
void CAlarmLinkageBlock::describeRows()
{
  using namespace alarm_linkage;
  CRecordForm& form = m_page->form();
  CRecordRows rows = form.at(m_base);
  // Four bytes give 32 bits, one for each list item, held as a bool in the item's user role.
  // enableItem() edits that same role, which is how a tick reaches the mask.
  m_alarmOut.mask = &rows.bitMask(kAlarmOutMask, 4, m_alarmOut.list->model(), Qt::UserRole);
  m_record.mask = &rows.bitMask(kRecordMask, 4, m_record.list->model(), Qt::UserRole);
  m_snapshot.mask = &rows.bitMask(kSnapshotMask, 4, m_snapshot.list->model(), Qt::UserRole);
  m_tour.mask = &rows.bitMask(kTourMask, 4, m_tour.list->model(), Qt::UserRole);
  rows.int32(kRecordDelay, find<QLineEdit>("lineEditRecordDelay")).range(0, kMostRecordDelay);
  rows.int32(kAlarmOutDelay, find<QLineEdit>("lineEditAlarmOutDelay")).range(0, kMostAlarmOutDelay);
  if (m_interval) {
    rows.int32(kInterval, m_interval).range(0, kMostInterval);
    m_interval->setContextMenuPolicy(Qt::NoContextMenu);
  }
  for (int i = 0; i < int(std::size(kActions)); ++i) {
    if (auto* box = find<QComboBox>(kActions[i].box))
      rows.byte(kActionOffsets[i], box);
  }
  m_periods = &rows.raw(kPeriods, CAlarmPeriod::kWeekBytes);
  // The dialog goes first, while the old record is still the one it was opened on; the lists are
  // filled before the rows need items to put their bits in.
  form.beforeLoad([this](CRecordBytes& record) {
    dropDialog();
    fillLists(record);
  });
  form.afterLoad([this](CRecordBytes& record) { showLoaded(record); });
  // writeDerived() reads the masks back from the record, so it depends on the mask rows having
  // stored theirs.
  form.afterSave([this](CRecordBytes& record) { writeDerived(record); });
}

void CAlarmLinkageBlock::connectWidgets()
{
  const auto selected = qOverload<int>(&QComboBox::currentIndexChanged);
  connect(m_record.list, selected, this, &CAlarmLinkageBlock::onRecordChannelSelected);
  connect(m_alarmOut.list, selected, this, &CAlarmLinkageBlock::onAlarmOutChannelSelected);
  connect(m_snapshot.list, selected, this, &CAlarmLinkageBlock::onSnapshotChannelSelected);
  connect(m_tour.list, selected, this, &CAlarmLinkageBlock::onTourChannelSelected);
  connect(m_ptzList, selected, this, &CAlarmLinkageBlock::onPTZActivitionChannelSelected);
  connect(m_ptzOp, selected, this, &CAlarmLinkageBlock::onPTZActiveOprSelected);
  connect(m_record.enable, &QCheckBox::stateChanged, this, &CAlarmLinkageBlock::onRecordEnableStatusChanged);
  connect(m_alarmOut.enable, &QCheckBox::stateChanged, this, &CAlarmLinkageBlock::onAlarmOutEnableStatusChanged);
  connect(m_snapshot.enable, &QCheckBox::stateChanged, this, &CAlarmLinkageBlock::onSnapshotEnableStatusChanged);
  connect(m_tour.enable, &QCheckBox::stateChanged, this, &CAlarmLinkageBlock::onTourEnableStatusChanged);
  // textEdited fires for typing but not for setText(), so showing another channel's number is not
  // taken for an edit.
  connect(m_ptzNumber, &QLineEdit::textEdited, this, &CAlarmLinkageBlock::onPTZActivitionParamEdit);
  if (m_periodButton)
    connect(m_periodButton, &QToolButton::clicked, this, &CAlarmLinkageBlock::onBtnPeriodSetting);
  connect(m_dialog, &CAlarmPeriod::getAlarmPeriod, this, &CAlarmLinkageBlock::onGetAlarmPeriod);
  // A load going out or another pair bound: the buffer is about to hold
  // another record, and the dialog must not copy into it.
  connect(m_page, &CConfigPageBase::saveStateChanged, this, [this](bool canSave) {
    if (!canSave)
      dropDialog();
  });
}

// Before the rows load: the lists get their items, so that the mask rows
// have an item for each bit they show.
void CAlarmLinkageBlock::fillLists(const CRecordBytes& record)
{
  // Kept for the rest of the load: showLoaded() and fillPtz() rely on the same counts and flags
  // the lists were filled with.
  m_caps = m_capsOf(record);
  // Items start with false as their data; the mask rows set the real bits afterwards.
  const auto fill = [](SMaskList& list, int count) {
    list.list->clear();
    for (int n = 0; n < count; ++n)
      list.list->addItem(channelText(n + 1, false), false);
  };
  fill(m_alarmOut, m_caps.alarmOuts);
  fill(m_record, m_caps.channels);
  fill(m_snapshot, m_caps.channels);
  fill(m_tour, m_caps.channels);
}

// After the rows loaded: the items' texts from their bits, the first item
// of every list selected, the PTZ list, the rows the device offers, and the
// periods handed to the dialog.
void CAlarmLinkageBlock::showLoaded(const CRecordBytes& record)
{
  // Selecting index 0 emits nothing if it was already current, although its bit may have changed
  // with the load. selectItem() is therefore called directly to bring the check box in line.
  for (SMaskList* list : {&m_alarmOut, &m_record, &m_snapshot, &m_tour}) {
    for (int n = 0; n < list->list->count(); ++n)
      list->list->setItemText(n, channelText(n + 1, list->list->itemData(n).toBool()));
    list->list->setCurrentIndex(list->list->count() > 0 ? 0 : -1);
    selectItem(*list, list->list->currentIndex());
  }
  fillPtz(record);

  alarm_linkage::setShown(m_alarmOut.row, m_caps.alarmOuts > 0);
  alarm_linkage::setShown(m_record.row, m_caps.record);
  alarm_linkage::setShown(m_snapshot.row, m_caps.snapshot);
  // A tour needs at least two channels to move between.
  alarm_linkage::setShown(m_tour.row, m_caps.channels > 1);
  alarm_linkage::setShown(m_ptzRow, m_caps.ptz);
  // Called after the row is shown or hidden, since the number field follows the operation as well
  // as the PTZ flag.
  showPtzNumber(m_ptzOp->currentIndex());
  alarm_linkage::setShown(m_writeLogRow, m_caps.writeLog);
  alarm_linkage::setShown(m_phoneRow, m_caps.phoneReport);
  alarm_linkage::setShown(m_ftpRow, m_caps.ftp);
  alarm_linkage::setShown(m_showMessageRow, g_configDeviceType != alarm_linkage::kCameraDeviceType);
  // The dialog gets a bare pointer with no length, so the size is checked before the bytes are
  // handed over.
  m_dialog->setTimePreiod(m_periods->rawBytes().size() == CAlarmPeriod::kWeekBytes ? m_periods->rawBytes().constData()
                                                                                   : nullptr);
}

// Reads one entry per channel, the op in the first four bytes and the number in the next four. The
// pairs are remembered in m_ptzLoaded, so that a save can tell edited entries from untouched ones.
// Without a block the list stays empty.
void CAlarmLinkageBlock::fillPtz(const CRecordBytes& record)
{
  m_ptzLoaded.clear();
  // Blocks the list's signals while its items are incomplete; the slot is called by hand at the
  // end, when the first entry can be shown.
  const QSignalBlocker blocker(m_ptzList);
  m_ptzList->clear();
  const int entries = base() < 0 ? 0 : m_caps.channels;
  for (int n = 0; n < entries; ++n) {
    const int at = base() + kPtzLink + kPtzEntryBytes * n;
    const qint32 op = record.int32(at);
    const qint32 number = record.int32(at + 4);
    m_ptzLoaded.emplace_back(op, number);
    m_ptzList->addItem(QString());
    setPtzItem(n, op, number, QString::number(number));
  }
  m_ptzList->setCurrentIndex(entries > 0 ? 0 : -1);
  onPTZActivitionChannelSelected(m_ptzList->currentIndex());
}

// Keeps an item's text and its three data roles in step. Index 11 with op 3 and number 255 reads
// "Channel12-Pattern-255" and packs to 3 * 65536 + 255 = 196863. Op 0 leaves the number out of the
// text but not out of the data.
void CAlarmLinkageBlock::setPtzItem(int index, qint32 op, qint32 number, const QString& numberText)
{
  const QString name = alarm_linkage::operationName(op);
  const QString text = op == 0 ? QStringLiteral("%1%2-%3").arg(tr("Channel")).arg(index + 1).arg(name)
                               : QStringLiteral("%1%2-%3-%4").arg(tr("Channel")).arg(index + 1).arg(name, numberText);
  m_ptzList->setItemText(index, text);
  // The item's data as one value, op above the number's low 16 bits; the
  // op and the number keep their own roles, whole.
  m_ptzList->setItemData(index, qint32((quint32(op) << 16) | (quint32(number) & 0xFFFF)), Qt::UserRole);
  // writeDerived() uses these two roles, not the packed value, which would cut a number above
  // 65535.
  m_ptzList->setItemData(index, op, kPtzOpRole);
  m_ptzList->setItemData(index, number, kPtzNumberRole);
}

// "None" takes no number, and -1, an op the box does not list, hides the field as well.
void CAlarmLinkageBlock::showPtzNumber(int op)
{
  m_ptzNumber->setVisible(m_caps.ptz && op >= 1 && op <= 3);
}

// Fills in what no row covers: the enable flags that follow from the masks, and the PTZ entries.
// Without a block in use there is no place to write, and the record stays as it is.
void CAlarmLinkageBlock::writeDerived(CRecordBytes& record) const
{
  if (base() < 0)
    return;
  for (const SMaskList* list : {&m_alarmOut, &m_record, &m_snapshot, &m_tour}) {
    // The flag is 1 when any bit of the mask is set: a mask of 5 gives 1, a mask cleared to 0
    // gives 0. If the mask was not changed, the flag keeps the value the device sent.
    if (list->mask->isChanged()) {
      const int at = list->mask->offset();
      record.setByte(base() + list->enabledAt, record.uint32(at) != 0 ? 1 : 0);
    }
  }
  bool ptzEdited = false;
  for (int n = 0; n < m_ptzList->count() && n < int(m_ptzLoaded.size()); ++n) {
    const qint32 op = m_ptzList->itemData(n, kPtzOpRole).toInt();
    const qint32 number = m_ptzList->itemData(n, kPtzNumberRole).toInt();
    // Entries equal to what was loaded are not written, which also leaves an op the box cannot
    // show as it came.
    if (std::make_pair(op, number) == m_ptzLoaded[n])
      continue;
    const int at = base() + kPtzLink + kPtzEntryBytes * n;
    record.setInt32(at, op);
    record.setInt32(at + 4, number);
    ptzEdited = true;
  }
  if (ptzEdited)
    record.setByte(base() + kPtzEnabled, 1);
}

// setChecked() may set off enableItem() for the current item. That is harmless, as the state
// written back is the one just read from it. An index of -1, from an empty list, clears the box.
void CAlarmLinkageBlock::selectItem(SMaskList& list, int index)
{
  list.enable->setChecked(index >= 0 && list.list->itemData(index).toBool());
}

// Stores the tick in the current item: its text for the operator and its data for the mask row.
// With no current item there is nothing to store, as when a list is cleared before filling.
void CAlarmLinkageBlock::enableItem(SMaskList& list, int state)
{
  const int index = list.list->currentIndex();
  if (index < 0)
    return;
  list.list->setItemText(index, channelText(index + 1, state == Qt::Checked));
  list.list->setItemData(index, state == Qt::Checked);
}

// By the time these run the list's current index is already the new one, so a tick set here lands
// on the newly selected item and not on the one just left.
void CAlarmLinkageBlock::onRecordChannelSelected(int index) { selectItem(m_record, index); }
void CAlarmLinkageBlock::onAlarmOutChannelSelected(int index) { selectItem(m_alarmOut, index); }
void CAlarmLinkageBlock::onSnapshotChannelSelected(int index) { selectItem(m_snapshot, index); }
void CAlarmLinkageBlock::onTourChannelSelected(int index) { selectItem(m_tour, index); }
void CAlarmLinkageBlock::onRecordEnableStatusChanged(int state) { enableItem(m_record, state); }
void CAlarmLinkageBlock::onAlarmOutEnableStatusChanged(int state) { enableItem(m_alarmOut, state); }
void CAlarmLinkageBlock::onSnapshotEnableStatusChanged(int state) { enableItem(m_snapshot, state); }
void CAlarmLinkageBlock::onTourEnableStatusChanged(int state) { enableItem(m_tour, state); }

// Shows the selected channel's op and number. Changing the op box runs onPTZActiveOprSelected(),
// which writes the same pair back to the item, so browsing through channels counts as no edit.
void CAlarmLinkageBlock::onPTZActivitionChannelSelected(int index)
{
  if (index < 0)
    return;
  const qint32 op = m_ptzList->itemData(index, kPtzOpRole).toInt();
  m_ptzNumber->setText(QString::number(m_ptzList->itemData(index, kPtzNumberRole).toInt()));
  // An op the box does not list leaves it without a current item, and the
  // entry as it came.
  m_ptzOp->setCurrentIndex(op >= 0 && op < m_ptzOp->count() ? op : -1);
  // Needed for the case where the op box keeps its index and so emits no signal.
  showPtzNumber(m_ptzOp->currentIndex());
}

// Puts the chosen op into the current channel's item and keeps its number, so going to "None" and
// back to "Preset" brings the old number up again. An op of -1 is ignored; otherwise selecting an
// entry with an unlisted op would overwrite it.
void CAlarmLinkageBlock::onPTZActiveOprSelected(int op)
{
  const int index = m_ptzList->currentIndex();
  if (op < 0 || m_ptzList->count() == 0 || index < 0)
    return;
  showPtzNumber(op);
  const qint32 number = m_ptzList->itemData(index, kPtzNumberRole).toInt();
  m_ptzNumber->setText(QString::number(number));
  setPtzItem(index, op, number, QString::number(number));
}

// The item shows the text as typed while its data holds the value: "007" is listed as such and
// stored as 7, and an emptied field is stored as 0.
void CAlarmLinkageBlock::onPTZActivitionParamEdit(const QString& text)
{
  const int index = m_ptzList->currentIndex();
  const int op = m_ptzOp->currentIndex();
  if (index < 0 || op < 0)
    return;
  setPtzItem(index, op, text.toInt(), text);
}

// The mark is cleared before the dialog is closed, so periods it might send while closing are
// refused by onGetAlarmPeriod().
void CAlarmLinkageBlock::dropDialog()
{
  m_dialogLoad = -1;
  if (m_dialog->isVisible())
    m_dialog->reject();
}

// Opens the dialog on a fresh copy of the row's periods, and does nothing without a loaded record,
// a full week of bytes and a block in use. The load count and base are noted as the mark that
// onGetAlarmPeriod() checks.
void CAlarmLinkageBlock::onBtnPeriodSetting()
{
  const QByteArray periods = m_periods->rawBytes();
  if (!m_page->form().isLoaded() || periods.size() != CAlarmPeriod::kWeekBytes || base() < 0)
    return;
  m_dialog->setTimePreiod(periods.constData());
  m_dialogLoad = m_page->loadCount();
  m_dialogBase = base();
  // A modeless dialog returns at once and its mark must outlive this call; dropDialog() clears it
  // later. After exec() the dialog is closed, so the mark can go right away.
  if (m_modeless) {
    m_dialog->show();
    m_dialog->raise();
    return;
  }
  m_dialog->exec();
  m_dialogLoad = -1;
}

// Periods from a dialog opened at load 5 are dropped once the page is at load 6, and likewise
// after a switch to another block. The row's own offset is compared too, so the bytes cannot land
// in a block the row has not moved to, or has already left.
void CAlarmLinkageBlock::onGetAlarmPeriod()
{
  // Only into the record, and the sub-record, the dialog was opened for.
  if (m_dialogLoad < 0 || m_dialogLoad != m_page->loadCount() || m_dialogBase != base() ||
      m_periods->offset() != m_dialogBase + kPeriods)
    return;
  m_periods->setRawBytes(m_dialog->workingCopy());
}
