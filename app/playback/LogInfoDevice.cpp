/*
 * Turns a device's numeric log entries into table rows and decides when the paging buttons can be
 * pressed. A search or page request reads the controls and goes to the gateway, which answers
 * through signals: one slot receives a record, translates it through the constant tables and
 * appends it, the other receives which page directions are open. Those two flags and the criteria
 * of the last Search are the state the slots share; an edit of the controls re-evaluates the
 * buttons from both. A row's position in the tables is its code, so the order of the rows carries
 * meaning.
 */
#include "LogInfoDevice.h"

#include "LogTabParts.h"
#include "gateway/FixedText.h"
#include "gateway/GlobalLogic.h"
#include "gateway/SqlLogManager.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include <iterator>

namespace device_log {

// Looks the text up at the time of the call. The tables below hold the plain source strings,
// merely marked by QT_TRANSLATE_NOOP, so each text must pass through here with the same context
// before it is shown.
QString tx(const char* text)
{
  return QCoreApplication::translate("CLogInfoDevice", text);
}

// How the remark is made from the sub-type text and the detail text.
enum RemarkForm {
  WithDetail,       // "[" sub-type "]" detail
  SubTypeOnly,      // the sub-type text alone
  WithConfigName,   // "[" sub-type "]" the configuration's display name
  RecordOperation,  // "[Record]" sub-type, the detail unused
};

// One sub-type of a main type. The code is not stored: it is the row's zero-based position in its
// table.
struct SubTypeRow {
  const char* text;
  RemarkForm form;
};

// Sub-type codes 0..11. systemDetail() tests codes 1 and 4 by number, so a row inserted before
// "NTP" would break that match as well as shift the meaning of the codes after it.
const SubTypeRow kSystemManager[] = {
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Shut Down"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Time Changed"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Modify Time"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Recover Time"), SubTypeOnly},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "NTP"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Clear Log"), WithDetail},
    // A reboot's detail says what rebooted it; shown like the others.
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Reboot"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Upgrade"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Update"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Set Time"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Nat Server"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Save System State"), WithDetail},
};
// The detail of this sub-type is a configuration keyword, which configurationName() turns into a
// display name: "Play" gives "[Save Config]Play Back".
const SubTypeRow kConfigOperation[] = {
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Save Config"), WithConfigName},
};
// "Disk Over" drops its detail; the other rows append it after the bracketed text.
const SubTypeRow kStorageManager[] = {
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Set Driver"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "ClearDriver"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Disk Over"), SubTypeOnly},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Disk Changed"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Disk Error"), WithDetail},
};
// The rows share one form, so code 0 reads "[Record]Manual Record" whatever the detail says.
const SubTypeRow kRecordOperation[] = {
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Manual Record"), RecordOperation},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Timing Record"), RecordOperation},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Close Record"), RecordOperation},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Unknow"), RecordOperation},
};
const SubTypeRow kUserManager[] = {
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Login"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Logout"), SubTypeOnly},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Restore"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Add User"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Modify User"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Delete User"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Modify Password"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Add Group"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Delete Group"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Modify Group"), WithDetail},
};
const SubTypeRow kFileAccess[] = {
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "File Access Error"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "File Search"), WithDetail},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "File Access"), WithDetail},
};

// One main type with its table of sub-types. The pointer and the count belong together:
// logTypeText() checks the code against the count before it touches the pointer, so a null table
// needs a count of 0.
struct MainTypeRow {
  const char* text;
  const SubTypeRow* subTypes;  // null for the alarm events, which are composed
  int subTypeCount;
};

// Takes the row count from the array's own type, so a row added to a sub-type table widens the
// accepted range of codes without a second number to maintain.
template <size_t N>
constexpr MainTypeRow mainType(const char* text, const SubTypeRow (&rows)[N])
{
  return {text, rows, static_cast<int>(N)};
}

// By main type code 1..7; also the type combo box's items after "All".
const MainTypeRow kMainTypes[] = {
    mainType(QT_TRANSLATE_NOOP("CLogInfoDevice", "SystemManager"), kSystemManager),
    mainType(QT_TRANSLATE_NOOP("CLogInfoDevice", "ConfigOperation"), kConfigOperation),
    mainType(QT_TRANSLATE_NOOP("CLogInfoDevice", "StorageManager"), kStorageManager),
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "AlarmEvent"), nullptr, 0},
    mainType(QT_TRANSLATE_NOOP("CLogInfoDevice", "RecordOperation"), kRecordOperation),
    mainType(QT_TRANSLATE_NOOP("CLogInfoDevice", "UserManager"), kUserManager),
    mainType(QT_TRANSLATE_NOOP("CLogInfoDevice", "FileAccess"), kFileAccess),
};
// Upper bound of the main type codes as well as the row count, because codes start at 1 and the
// row for a code is at code - 1.
constexpr int kMainTypeCount = static_cast<int>(std::size(kMainTypes));
// Must stay the one-based position of the "AlarmEvent" row: alarmTexts() reads its type text from
// index 4 - 1 = 3.
constexpr int kAlarmEvent = 4;
constexpr int kSystemManagerCode = 1;

// Indexed by the alarm code divided by 12.
const char* const kAlarmPhases[] = {
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Event Start"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Event Stop"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Event Latch"),
};
// Indexed by the alarm code modulo 12. The number of rows equals that divisor, and the kinds that
// concern a channel must stay together at the front, because alarmTexts() tells them apart by
// position.
const char* const kAlarmKinds[] = {
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Local Alarm"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Alarm Net"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Alarm Manual"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Motion Detect"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Loss Detect"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Camera Masking"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Video Split"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Storage Failure"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Storage Low Space"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Net Abort"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Storage Not Exist"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "IP Conflict"),
};
constexpr int kAlarmKindCount = static_cast<int>(std::size(kAlarmKinds));
constexpr int kAlarmKindsOfChannel = 6;  // kinds 0..5 concern a channel

// Links a keyword, which arrives as an entry's detail, with the text shown for it. A null display
// also means that the keyword is shown untranslated.
struct ConfigName {
  const char* keyword;
  const char* display;  // null: the keyword itself
};

// Compared in this order, exactly.
const ConfigName kConfigNames[] = {
    {"NetCommon", nullptr},
    {"NetDNS", nullptr},
    {"MotionDetect", nullptr},
    {"Record", nullptr},
    {"GUISet", QT_TRANSLATE_NOOP("CLogInfoDevice", "GUI")},
    {"Play", QT_TRANSLATE_NOOP("CLogInfoDevice", "Play Back")},
    {"VideoWidget", QT_TRANSLATE_NOOP("CLogInfoDevice", "Video Widget")},
    {"VideoColor", QT_TRANSLATE_NOOP("CLogInfoDevice", "Video Color")},
    {"OSDInfo", QT_TRANSLATE_NOOP("CLogInfoDevice", "OSD Info")},
    {"NetDHCP", nullptr},
    {"General", nullptr},
    {"Location", nullptr},
    {"BlindDetect", QT_TRANSLATE_NOOP("CLogInfoDevice", "Camera Masking")},
    {"LossDetect", QT_TRANSLATE_NOOP("CLogInfoDevice", "Loss Detect")},
    {"AlarmOut", QT_TRANSLATE_NOOP("CLogInfoDevice", "Alarm Out")},
    {"LocalAlarm", QT_TRANSLATE_NOOP("CLogInfoDevice", "Local Alarm")},
    {"EncodeStaticParam", nullptr},
    {"EncodeStaticParamV2", nullptr},
    {"Encode", nullptr},
    {"NetDDNS", nullptr},
    {"NetEmail", nullptr},
    {"NetNTP", nullptr},
    {"NetPPPoE", nullptr},
    {"Wifi", nullptr},
    {"Nat", nullptr},
    {"RS485", nullptr},
    {"Param", nullptr},
    {"ClearDriver", QT_TRANSLATE_NOOP("CLogInfoDevice", "Clear Driver")},
    {"StorageNotExist", nullptr},
    {"NetIPConflict", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetIP Conflict")},
    {"StorageLowSpace", QT_TRANSLATE_NOOP("CLogInfoDevice", "Storage Low Space")},
    {"Snapshot", nullptr},
    {"RemoteDeviceV3", nullptr},
    {"Analyze", nullptr},
    {"StorageFailure", QT_TRANSLATE_NOOP("CLogInfoDevice", "Storage Failure")},
    {"Net3G", nullptr},
    {"AlarmServer", nullptr},
    {"DecodeParam", nullptr},
    {"Correspondent", nullptr},
    {"NetAlarm", nullptr},
    {"PTZAlarmProtocol", nullptr},
    {"AccountManual", nullptr},
    {"ExUserMap", nullptr},
    {"Guide", nullptr},
    {"TimeZone", nullptr},
    {"VideoOut", nullptr},
    {"CarPlate", nullptr},
    {"ParameterEx", nullptr},
    {"NetAbort", nullptr},
    {"ParamEx", nullptr},
    {"FtpAutoUpload", nullptr},
    {"TranCommData", nullptr},
};
// Adding or removing a keyword stops the build until this number is changed with it.
static_assert(std::size(kConfigNames) == 52, "every configuration keyword");

// Empty text still gives the pair of brackets, "[]".
QString bracketed(const QString& text)
{
  return QLatin1Char('[') + text + QLatin1Char(']');
}

// The few details of the system manager that the device sends as keywords.
QString systemDetail(int subType, const QString& detail)
{
  // Both the sub-type and the exact keyword must match: "TimeChanged" under code 1 becomes "Check
  // Time", while the same word under code 2 stays as it is.
  if (subType == 1 && detail == QLatin1String("TimeChanged"))
    return tx(QT_TRANSLATE_NOOP("CLogInfoDevice", "Check Time"));
  if (subType == 4 && detail == QLatin1String("ServerError"))
    return tx(QT_TRANSLATE_NOOP("CLogInfoDevice", "Server Error"));
  return detail;
}

// Splits one code into phase and kind, as code = phase * 12 + kind. Code 15 gives phase 1 and kind
// 3, so with the detail "2" the remark is "[Event Stop]Motion Detect2 Channel".
CLogInfoDevice::LogTexts alarmTexts(int code, const QString& detail)
{
  CLogInfoDevice::LogTexts texts;
  texts.type = tx(kMainTypes[kAlarmEvent - 1].text);
  // Division and remainder both truncate toward zero, so a negative code can leave a negative
  // kind: -1 gives phase 0 and kind -1, which the range check below catches.
  const int phase = code / 12;
  const int kind = code % 12;
  // A code without a kind of the table says nothing the detail would not.
  if (kind < 0 || kind >= kAlarmKindCount) {
    texts.remark = detail;
    return texts;
  }
  texts.subType = tx(kAlarmKinds[kind]);
  // A phase beyond the table does not discard the entry. Code 36 gives phase 3 and kind 0, and its
  // remark starts with "[]Local Alarm".
  const QString phaseText = phase >= 0 && phase < static_cast<int>(std::size(kAlarmPhases)) ? tx(kAlarmPhases[phase])
                                                                                           : QString();
  texts.remark = bracketed(phaseText) + texts.subType + detail;
  // Kinds 0..5 get the word "Channel" after the detail; kind 6, "Video Split", and those after it
  // end with the detail itself.
  if (kind < kAlarmKindsOfChannel)
    texts.remark += QLatin1Char(' ') + tx(QT_TRANSLATE_NOOP("CLogInfoDevice", "Channel"));
  return texts;
}

// Expects texts that are already translated, apart from the configuration keyword, which is looked
// up here. With "Login" and the detail "admin", WithDetail gives "[Login]admin"; SubTypeOnly with
// "Logout" gives "Logout".
QString remarkOf(RemarkForm form, const QString& subTypeText, const QString& detail)
{
  switch (form) {
  case WithDetail: return bracketed(subTypeText) + detail;
  case SubTypeOnly: return subTypeText;
  case WithConfigName: return bracketed(subTypeText) + CLogInfoDevice::configurationName(detail);
  case RecordOperation: return bracketed(tx(QT_TRANSLATE_NOOP("CLogInfoDevice", "Record"))) + subTypeText;
  }
  // Reached only by a value outside the enumeration; the switch has no default label, which lets a
  // compiler warn about a form added without a case.
  return detail;
}

}  // namespace device_log

// The main type counts from 1 and the sub-type from 0. Type 1, sub-type 1 and detail "TimeChanged"
// select the "Time Changed" row, systemDetail() rewords the detail, and the remark becomes "[Time
// Changed]Check Time".
CLogInfoDevice::LogTexts CLogInfoDevice::logTypeText(int type, int subType, const QString& detail)
{
  // Codes the table does not know keep the device's own detail, so that
  // nothing the device said is lost.
  if (type < 1 || type > device_log::kMainTypeCount)
    return {QString(), QString(), detail};
  // Must come before the table lookup: the alarm row has a count of 0, so the range check below
  // would reduce each alarm to its bare detail.
  if (type == device_log::kAlarmEvent)
    return device_log::alarmTexts(subType, detail);
  const device_log::MainTypeRow& typeRow = device_log::kMainTypes[type - 1];
  LogTexts texts;
  texts.type = device_log::tx(typeRow.text);
  // An unknown sub-type keeps the main type's text. For the system manager, codes 0..11 pass and
  // 12 ends here with an empty sub-type text.
  if (subType < 0 || subType >= typeRow.subTypeCount) {
    texts.remark = detail;
    return texts;
  }
  const device_log::SubTypeRow& subRow = typeRow.subTypes[subType];
  texts.subType = device_log::tx(subRow.text);
  // The keyword rewording is limited to the system manager, since the same sub-type numbers mean
  // other things under the other main types.
  const QString shownDetail =
      type == device_log::kSystemManagerCode ? device_log::systemDetail(subType, detail) : detail;
  texts.remark = device_log::remarkOf(subRow.form, texts.subType, shownDetail);
  return texts;
}

// Walks the table from the top and stops at the first equal keyword. The comparison is
// case-sensitive and covers the whole string, so "Encode" does not match the "EncodeStaticParam"
// row before it.
QString CLogInfoDevice::configurationName(const QString& keyword)
{
  for (const device_log::ConfigName& name : device_log::kConfigNames) {
    if (keyword == QLatin1String(name.keyword))
      return name.display ? device_log::tx(name.display) : keyword;
  }
  return keyword;
}

// Two criteria without a search are unequal even when their fields agree. The default m_searched
// therefore matches nothing, and the criteria rule keeps paging off until a Search has stored real
// criteria.
bool CLogInfoDevice::Criteria::operator==(const Criteria& other) const
{
  return searched && other.searched && begin == other.begin && end == other.end && type == other.type &&
         device == other.device;
}

// The order matters: buildTable() configures the view that buildControls() creates, and connecting
// last keeps the index changes caused by filling the type box from reaching the slots.
CLogInfoDevice::CLogInfoDevice(QWidget* parent) : QWidget(parent), m_gateway(CGlobalLogic::instance())
{
  buildControls();
  buildTable();
  connectControls();
}

void CLogInfoDevice::buildControls()
{
  auto* grid = new QGridLayout(this);
  auto* beginLabel = new QLabel(tr("Begin Time:"), this);
  beginLabel->setFixedWidth(120);
  m_begin = LogTabParts::dayEdit(this, QTime(0, 0, 0), 150);
  m_end = LogTabParts::dayEdit(this, QTime(23, 59, 59), 150);
  m_search = LogTabParts::searchButton(this, tr("Search"));
  auto* spacer = new QWidget(this);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  grid->addWidget(beginLabel, 0, 0);
  grid->addWidget(m_begin, 0, 1);
  auto* endLabel = new QLabel(tr("End Time:"), this);
  // The labels name their fields for screen readers.
  beginLabel->setBuddy(m_begin);
  endLabel->setBuddy(m_end);
  grid->addWidget(endLabel, 0, 2);
  grid->addWidget(m_end, 0, 3);
  // Search spans both criteria rows, as does the stretching spacer beside it, which takes the
  // spare width so that the fields stay at the left.
  grid->addWidget(m_search, 0, 4, 2, 1);
  grid->addWidget(spacer, 0, 5, 2, 1);

  m_type = new QComboBox(this);
  m_type->setFixedWidth(200);
  // "All" takes index 0, which moves each main type to the index equal to its code. The queries
  // send currentIndex() as the type, so no item may be put in between or sorted.
  m_type->addItem(tr("All"));
  for (const device_log::MainTypeRow& typeRow : device_log::kMainTypes)
    m_type->addItem(device_log::tx(typeRow.text));
  m_device = new QComboBox(this);
  m_device->setFixedWidth(200);
  auto* typeLabel = new QLabel(tr("Type:"), this);
  typeLabel->setBuddy(m_type);
  auto* deviceLabel = new QLabel(tr("Device Name:"), this);
  deviceLabel->setBuddy(m_device);
  grid->addWidget(typeLabel, 1, 0);
  grid->addWidget(m_type, 1, 1);
  grid->addWidget(deviceLabel, 1, 2);
  grid->addWidget(m_device, 1, 3);

  m_table = new QTableView(this);
  m_table->setAccessibleName(tr("Device Log"));
  // Lets the Tab key leave the table instead of stepping through its cells.
  m_table->setTabKeyNavigation(false);
  grid->addWidget(m_table, 2, 0, 1, 7);

  auto* pages = new QHBoxLayout;
  m_previous = LogTabParts::pageButton(this, tr("Previous Page"));
  m_next = LogTabParts::pageButton(this, tr("Next Page"));
  pages->addStretch();
  pages->addWidget(m_previous);
  pages->addWidget(m_next);
  pages->addStretch();
  grid->addLayout(pages, 3, 0, 1, 7);
}

// The labels and the widths run in the same column order as the row built in
// onDeviceLogInfoSearch(); a new column has to be added in all three lists.
void CLogInfoDevice::buildTable()
{
  m_model = new QStandardItemModel(this);
  LogTabParts::setUpTable(m_table, m_model, {tr("No."), tr("Time"), tr("User Name"), tr("Type"), tr("Remark")},
                          {40, 150, 100, 150, 300});
}

void CLogInfoDevice::connectControls()
{
  connect(m_search, &QToolButton::clicked, this, &CLogInfoDevice::onSearchDeviceLogInfo);
  connect(m_previous, &QToolButton::clicked, this, &CLogInfoDevice::onSearchPreviousLogInfo);
  connect(m_next, &QToolButton::clicked, this, &CLogInfoDevice::onSearchNextLogInfo);
  connect(m_device, &QComboBox::currentIndexChanged, this, &CLogInfoDevice::onCurrenIndexDeviceName);
  connect(m_type, &QComboBox::currentIndexChanged, this, &CLogInfoDevice::onCurrenIndexType);
  // Both edits report their changes, so each step of a date or time is compared with the last
  // Search at once.
  connect(m_end, &QDateTimeEdit::dateTimeChanged, this, &CLogInfoDevice::onDateTimeChangedEnd);
  connect(m_begin, &QDateTimeEdit::dateTimeChanged, this, &CLogInfoDevice::onDateTimeChangedBegin);
  connect(m_gateway, &CGlobalLogic::deviceLogInfoSearch, this, &CLogInfoDevice::onDeviceLogInfoSearch);
  connect(m_gateway, &CGlobalLogic::emitLoginfoDeviceBtnState, this, &CLogInfoDevice::onSetBtnState);
}

void CLogInfoDevice::clearTable()
{
  // Removes the rows and keeps the headers, which the model's clear() would drop along with the
  // columns.
  m_model->removeRows(0, m_model->rowCount());
}

void CLogInfoDevice::onSearchDeviceLogInfo()
{
  // Equal times are refused too, so the range must span at least some time. On refusal the rows
  // and the criteria of the previous Search stay as they were.
  if (m_begin->dateTime() >= m_end->dateTime()) {
    FancyMessageBox::showMessage(tr("Begin time more than end time"));
    return;
  }
  // Records are appended as they arrive, so the old rows have to go before the query starts.
  clearTable();
  // Stored before the device check, so these criteria become the reference for the paging rule
  // even when no query follows.
  m_searched = currentCriteria();
  // The box is empty until the log page fills it with the logged-in devices at a change of tab.
  if (m_device->count() == 0) {
    FancyMessageBox::showMessage(tr("There is no device!"));
    return;
  }
  m_gateway->queryDeviceLogInfo(m_device->currentText(), 0, m_type->currentIndex(),
                                               m_begin->dateTime(), m_end->dateTime(), CSqlLogManager::QueryNew);
}

void CLogInfoDevice::onSearchPreviousLogInfo()
{
  page(CSqlLogManager::QueryPrevious);
}

void CLogInfoDevice::onSearchNextLogInfo()
{
  page(CSqlLogManager::QueryNext);
}

// Both buttons stay off until the core answers for the new page, so that a
// second press cannot run ahead of the first.
void CLogInfoDevice::page(int direction)
{
  clearTable();
  m_previous->setEnabled(false);
  m_next->setEnabled(false);
  // The remembered flags are cleared along with the buttons. Otherwise changing a criterion and
  // changing it back while the answer is pending would let applyCriteriaRule() enable them again.
  m_previousState = false;
  m_nextState = false;
  // On this path no query is sent, so both buttons stay off until onSetBtnState() is called again.
  if (m_device->count() == 0) {
    FancyMessageBox::showMessage(tr("There is no device!"));
    return;
  }
  // Repeats the whole query with the controls' present values; the direction is what tells it from
  // a new Search.
  m_gateway->queryDeviceLogInfo(m_device->currentText(), 0, m_type->currentIndex(),
                                               m_begin->dateTime(), m_end->dateTime(), direction);
}

// Adds one record per call. The count is compared with 0 alone, and in that case the record is not
// read.
void CLogInfoDevice::onDeviceLogInfoSearch(Tarsk_LogInfo record, int count)
{
  if (count == 0) {
    FancyMessageBox::showMessage(tr("No logs"));
    return;
  }
  // Both texts fill their 64 bytes without a terminator when they are long.
  const LogTexts texts = logTypeText(record.SubType, record.Status, fixedText(record.Text, sizeof record.Text));
  // The running number comes from the rows present, so it starts again at 1 on each page after
  // clearTable(). The items must follow the header's column order.
  const QList<QStandardItem*> row{
      LogTabParts::centredItem(QString::number(m_model->rowCount() + 1)),
      LogTabParts::centredItem(LogTabParts::recordTime(record.Year, record.Month, record.Day, record.Hour,
                                                       record.Minute, record.Second)),
      LogTabParts::centredItem(fixedText(record.FirstText, sizeof record.FirstText)),
      LogTabParts::centredItem(texts.type),
      LogTabParts::centredItem(texts.remark),
  };
  // The model takes ownership of the items here.
  m_model->appendRow(row);
}

// Keeps the answer as well as applying it, since the criteria rule may switch the buttons off
// later and needs the flags to restore them. Any non-zero value counts as available; the first
// argument is not used.
void CLogInfoDevice::onSetBtnState(long, int previous, int next)
{
  m_previousState = previous != 0;
  m_nextState = next != 0;
  m_previous->setEnabled(m_previousState);
  m_next->setEnabled(m_nextState);
}

CLogInfoDevice::Criteria CLogInfoDevice::currentCriteria() const
{
  Criteria now;
  // Marks the snapshot as comparable; without it operator== would be false for any pair.
  now.searched = true;
  now.begin = m_begin->dateTime();
  now.end = m_end->dateTime();
  now.type = m_type->currentIndex();
  now.device = m_device->currentIndex();
  return now;
}

// Paging goes on only with the criteria of the last Search: any other look
// turns both buttons off, going back to those criteria brings them back.
void CLogInfoDevice::applyCriteriaRule(const Criteria& now)
{
  // Example: after a Search with type 2 and a next page available, choosing type 3 disables both
  // buttons, and choosing 2 again enables Next. The flags themselves are left unchanged.
  const bool same = now == m_searched;
  m_previous->setEnabled(same && m_previousState);
  m_next->setEnabled(same && m_nextState);
}

// Devices are compared by their position in the box, not by name. Clearing the box reports index
// -1, which differs from any selected device and so turns paging off.
void CLogInfoDevice::onCurrenIndexDeviceName(int index)
{
  Criteria now = currentCriteria();
  now.device = index;
  applyCriteriaRule(now);
}

// The four change slots work alike: they take a snapshot of the controls, put the signalled value
// in its field and let the rule decide.
void CLogInfoDevice::onCurrenIndexType(int index)
{
  Criteria now = currentCriteria();
  now.type = index;
  applyCriteriaRule(now);
}

void CLogInfoDevice::onDateTimeChangedEnd(const QDateTime& end)
{
  Criteria now = currentCriteria();
  now.end = end;
  applyCriteriaRule(now);
}

void CLogInfoDevice::onDateTimeChangedBegin(const QDateTime& begin)
{
  Criteria now = currentCriteria();
  now.begin = begin;
  applyCriteriaRule(now);
}
