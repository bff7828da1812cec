/*
 * Edits the general record: time zone, clock, daylight saving, formats, language, disk and standby
 * settings. The constructor builds the controls, fills the lists that do not depend on the device
 * and ties each control to its bytes in the record form, which then does the loading and saving.
 * Two parts need more than a row: a running clock started from the loaded date and time after each
 * load, and the daylight saving rules, kept as raw bytes that a modal dialog edits. The dialog
 * changes only that row, so its result travels with the page's next save.
 */
#include "SystemConfig.h"

#include "DSTSettingDlg.h"
#include "deviceconfig/framework/ConfigPageLayout.h"
#include "deviceconfig/framework/RecordBytes.h"
#include "deviceconfig/framework/RunningClock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QtEndian>

#include <cstdlib>
#include <iterator>

namespace system_config {

// Fields of the general record.
constexpr int kZoneShown = 0;          // byte: the device offers the zone
constexpr int kZoneSuppressed = 1;     // byte: the device hides it
constexpr int kZoneMinutes = 220;
constexpr int kLanguageCount = 228;
// 128 names of 64 bytes from here end at 8,424, exactly where the count of video standards stands;
// a larger limit would read into it.
constexpr int kLanguageNames = 232;
constexpr int kMostLanguages = 128;
constexpr int kNameWidth = 64;
constexpr int kStandardCount = 8424;
// Three names of 64 bytes from here end at 8,620, where the date begins.
constexpr int kStandardNames = 8428;
constexpr int kMostStandards = 3;
constexpr int kDate = 8620;
constexpr int kTime = 8636;
constexpr int kDiskFull = 8656;
constexpr int kStandbyMinutes = 8732;
constexpr int kStandard = 8736;
constexpr int kLanguage = 8740;
constexpr int kDateFormat = 8744;
constexpr int kDateSeparator = 8748;
constexpr int kTimeFormat = 8752;
constexpr int kDst = 8756;
constexpr int kDstRules = 8764;        // start rule, then end rule at 8788
constexpr int kMostStandbyMinutes = 60;
constexpr int kComboWidth = 120;     // at least; wider where a translation needs it
constexpr int kWidestCombo = 260;
constexpr int kZoneWidth = 280;

// A list entry: the text is the key for translation, the code is hours times 100 plus minutes,
// positive east of UTC, and becomes the item's data.
struct Zone {
  const char* text;
  int code;
};
// The code must agree with its text: -330 is three and a half hours west, 545 is five hours and 45
// minutes east. The record holds minutes instead, so the two functions below convert on the way in
// and out.
const Zone kTimeZones[] = {
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-12:00]"), -1200}, {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-11:00]"), -1100},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-10:00]"), -1000}, {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-09:00]"), -900},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-08:00]"), -800},  {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-07:00]"), -700},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-06:00]"), -600},  {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-05:00]"), -500},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-04:00]"), -400},  {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-03:30]"), -330},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-02:00]"), -200},  {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC-01:00]"), -100},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+00:00]"), 0},     {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+01:00]"), 100},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+02:00]"), 200},   {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+03:00]"), 300},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+03:30]"), 330},   {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+04:00]"), 400},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+04:30]"), 430},   {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+05:00]"), 500},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+05:30]"), 530},   {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+05:45]"), 545},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+06:00]"), 600},   {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+06:30]"), 630},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+07:00]"), 700},   {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+08:00]"), 800},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+09:00]"), 900},   {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+09:30]"), 930},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+10:00]"), 1000},  {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+11:00]"), 1100},
    {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+12:00]"), 1200},  {QT_TRANSLATE_NOOP("CSystemConfig", "[UTC+13:00]"), 1300},
};

// The languages a device may list, by the name it stores; the code is the
// position.
const char* const kLanguageTable[] = {
    QT_TRANSLATE_NOOP("CSystemConfig", "English"),    QT_TRANSLATE_NOOP("CSystemConfig", "SimpChinese"),
    QT_TRANSLATE_NOOP("CSystemConfig", "TradChinese"), QT_TRANSLATE_NOOP("CSystemConfig", "Italian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Spanish"),    QT_TRANSLATE_NOOP("CSystemConfig", "Japanese"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Russian"),    QT_TRANSLATE_NOOP("CSystemConfig", "French"),
    QT_TRANSLATE_NOOP("CSystemConfig", "German"),     QT_TRANSLATE_NOOP("CSystemConfig", "Portugal"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Turkey"),     QT_TRANSLATE_NOOP("CSystemConfig", "Poland"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Romanian"),   QT_TRANSLATE_NOOP("CSystemConfig", "Hungarian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Finnish"),    QT_TRANSLATE_NOOP("CSystemConfig", "Estonian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Korean"),     QT_TRANSLATE_NOOP("CSystemConfig", "Farsi"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Dansk"),      QT_TRANSLATE_NOOP("CSystemConfig", "Thai"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Greek"),      QT_TRANSLATE_NOOP("CSystemConfig", "Vietnamese"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Ukrainian"),  QT_TRANSLATE_NOOP("CSystemConfig", "Brazilian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Hebrew"),     QT_TRANSLATE_NOOP("CSystemConfig", "Indonesian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Arabic"),     QT_TRANSLATE_NOOP("CSystemConfig", "Swedish"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Czech"),      QT_TRANSLATE_NOOP("CSystemConfig", "Bulgarian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Slovakia"),   QT_TRANSLATE_NOOP("CSystemConfig", "Dutch"),
};

// Video standards the devices name; others show as they are stored.
const char* const kKnownStandards[] = {QT_TRANSLATE_NOOP("CSystemConfig", "PAL"),
                                       QT_TRANSLATE_NOOP("CSystemConfig", "NTSC")};

// Adapts zoneCode to the form's converter signature for loading; minutesOfCode is its counterpart
// for saving.
QVariant codeOfMinutes(const QVariant& minutes)
{
  return CSystemConfig::zoneCode(minutes.toLongLong());
}

QVariant minutesOfCode(const QVariant& code)
{
  return CSystemConfig::zoneMinutes(code.toLongLong());
}

QComboBox* combo(QWidget* parent, const char* name)
{
  auto* box = new QComboBox(parent);
  box->setObjectName(QLatin1String(name));
  // Translated items ("Überschreiben", "Chinesisch (vereinfacht)") are wider
  // than the 120 pixels the English ones need.
  box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  box->setMaximumWidth(kWidestCombo);
  return box;
}

// The device's clock as the record holds it, as a plain reading.
QDateTime deviceClock(const QByteArray& date, const QByteArray& time)
{
  if (date.size() < 12 || time.size() < 12)
    return QDateTime();
  // Each field is a little-endian int32, counted by i: year, month, day in the date and hour,
  // minute, second in the time. Going through the bytes avoids any demand on alignment.
  const auto at = [](const QByteArray& bytes, int i) { return qFromLittleEndian<qint32>(bytes.constData() + 4 * i); };
  // UTC keeps the reading as it is: in the computer's local zone a time that a daylight saving
  // change skips would not exist and could be shifted.
  return QDateTime(QDate(at(date, 0), at(date, 1), at(date, 2)), QTime(at(time, 0), at(time, 1), at(time, 2)),
                   Qt::UTC);
}

}  // namespace system_config

// The record counts minutes west of UTC, the list codes run east, so the sign turns: -480 gives
// 800, and 210 gives -330.
qint64 CSystemConfig::zoneCode(qint64 minutesWest)
{
  // In 64 bits: a device may hold any int32, and no zone of the list.
  const qint64 east = -minutesWest;
  const qint64 magnitude = std::abs(east);
  // Hours and minutes are split from the magnitude and the sign goes on last, so both sides of UTC
  // use the same arithmetic: 345 is 5 hours and 45 minutes, hence 545.
  const qint64 code = magnitude / 60 * 100 + magnitude % 60;
  return east < 0 ? -code : code;
}

// The inverse of zoneCode: 545 becomes 5 × 60 + 45 = 345 minutes, returned as -345 because the
// zone lies east. Codes made by zoneCode have last two digits below 60, so they come back to the
// same minutes.
qint64 CSystemConfig::zoneMinutes(qint64 code)
{
  const qint64 magnitude = std::abs(code);
  const qint64 minutes = magnitude / 100 * 60 + magnitude % 100;
  return code > 0 ? -minutes : minutes;
}

CSystemConfig::CSystemConfig(QWidget* parent) : CConfigPageBase(parent)
{
  setObjectName(QStringLiteral("CSystemConfig"));
  setConfigBuffer(CFG_TYPE_GENERAL, kRecordSize);
  // The order matters from here: the lists need their boxes, the clock needs the date and time
  // edits, and the record rows take pointers to the controls.
  buildForm();
  fillFixedLists();
  m_clock = new CRunningClock(m_date, m_time, this);
  describeRecord();
  connect(m_dstSetting, &QToolButton::clicked, this, &CSystemConfig::onBtnDstSetting);
  connect(m_dst, &QCheckBox::stateChanged, this, &CSystemConfig::onEnableDst);
}

void CSystemConfig::describeRecord()
{
  using namespace system_config;
  CRecordForm& f = form();
  // The row matches the zone by item data, not position, because the list holds codes with uneven
  // steps. It shows only if the device offers the zone and does not hide it.
  f.int32(kZoneMinutes, m_timeZone)
      .byData()
      .convert(codeOfMinutes, minutesOfCode)
      .shownIf([](const CRecordBytes& r) { return r.byte(kZoneShown) != 0 && r.byte(kZoneSuppressed) == 0; })
      .label(m_timeZoneLabel);
  f.int32(kDst, m_dst);
  // The date and time rows are kept because the clock and the daylight saving dialog need the
  // bytes as loaded, whatever the edits show by then.
  m_dateRow = &f.date(kDate, m_date);
  m_timeRow = &f.time(kTime, m_time);
  f.int32(kDateFormat, m_dateFormat);
  f.int32(kDateSeparator, m_dateSeparator);
  f.int32(kTimeFormat, m_timeFormat);
  QList<CRecordView::NameEntry> languages;
  // Each entry pairs the name a device stores with its translation and its position in the table.
  // That position is the language code, so entries may be added at the end but not moved.
  for (int code = 0; code < int(std::size(kLanguageTable)); ++code)
    languages.append({QByteArray(kLanguageTable[code]), tr(kLanguageTable[code]), code});
  // This row fills the box with the languages the device lists; the next one selects among them by
  // code, since a device may list only some and in its own order.
  f.names(m_language, kLanguageCount, kMostLanguages, kLanguageNames, kNameWidth).table(languages);
  f.int32(kLanguage, m_language).byData();
  f.int32(kDiskFull, m_diskFull);
  // A name without a translation comes back from tr unchanged, which is how an unfamiliar standard
  // still shows.
  f.names(m_videoStandard, kStandardCount, kMostStandards, kStandardNames, kNameWidth)
      .shownAs([](const QByteArray& name) { return tr(name.constData()); });
  f.int32(kStandard, m_videoStandard);
  f.int32(kStandbyMinutes, m_standbyTime).range(0, kMostStandbyMinutes);
  // Both rules are one raw row without a control; onBtnDstSetting reads and replaces them
  // together.
  m_rules = &f.raw(kDstRules, 2 * SDstRule::kBytes);
  f.afterLoad([this](CRecordBytes&) {
    // Called directly because stateChanged is not emitted when a load leaves the check box as it
    // was, and the button must match after the first load too.
    onEnableDst(m_dst->checkState());
    m_clock->start(system_config::deviceClock(m_dateRow->loadedBytes(), m_timeRow->loadedBytes()));
  });
  // The clock catches up before the save, since the date and time rows are bound to the edits it
  // was given.
  f.beforeSave([this](CRecordBytes&) { m_clock->catchUp(); });
}

void CSystemConfig::buildForm()
{
  using system_config::combo;
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 40, 40, 30);
  grid->setHorizontalSpacing(20);
  grid->setVerticalSpacing(15);
  const auto label = [this](const QString& text, const char* name = nullptr) {
    auto* made = new QLabel(text, this);
    if (name)
      made->setObjectName(QLatin1String(name));
    return made;
  };

  m_timeZoneLabel = label(tr("TimeZone"), "labelTimeZone");
  m_timeZone = new QComboBox(this);
  m_timeZone->setObjectName(QStringLiteral("comboBoxTimeZone"));
  m_timeZone->setMinimumWidth(system_config::kZoneWidth);
  m_timeZone->setMaximumWidth(system_config::kZoneWidth + 40);
  grid->addWidget(m_timeZoneLabel, 0, 0);
  // The zone spans three columns so that its wide box does not stretch the column of the boxes
  // below.
  grid->addWidget(m_timeZone, 0, 1, 1, 3, Qt::AlignLeft);

  m_date = new QDateEdit(this);
  m_date->setObjectName(QStringLiteral("dateEditDate"));
  m_time = new QTimeEdit(this);
  m_time->setObjectName(QStringLiteral("timeEditTime"));
  m_dst = new QCheckBox(tr("DST"), this);
  m_dst->setObjectName(QStringLiteral("checkBoxDST"));
  m_dstSetting = CConfigPageLayout::commonButton(tr("Setting"), this);
  auto* timeRow = new QHBoxLayout;
  timeRow->setSpacing(8);
  timeRow->addWidget(m_date);
  timeRow->addWidget(m_time);
  timeRow->addSpacing(12);
  timeRow->addWidget(m_dst);
  timeRow->addWidget(m_dstSetting);
  timeRow->addStretch(1);
  grid->addWidget(label(tr("System Time")), 1, 0);
  grid->addLayout(timeRow, 1, 1, 1, 3);

  m_dateFormat = combo(this, "comboBoxDateFormat");
  m_dateSeparator = combo(this, "comboBoxDateSeparator");
  m_timeFormat = combo(this, "comboBoxTimeFormat");
  m_language = combo(this, "comboBoxLanguage");
  m_diskFull = combo(this, "comboBoxOprWhenDiskFull");
  m_videoStandard = combo(this, "comboBoxVideoStandard");
  const QList<QPair<QString, QComboBox*>> rows = {
      {tr("Date Format"), m_dateFormat}, {tr("Date Separator"), m_dateSeparator},
      {tr("Time Format"), m_timeFormat}, {tr("Language"), m_language},
      {tr("Operation When Disk Full"), m_diskFull}, {tr("Video Standard"), m_videoStandard}};
  // The six boxes take rows 2 to 7; the standby time, the stretch and the buttons have fixed rows
  // 8, 9 and 10, so another box here means moving those.
  int row = 2;
  for (const auto& [text, box] : rows) {
    box->setMinimumWidth(system_config::kComboWidth);
    box->setAccessibleName(text);
    grid->addWidget(label(text), row, 0);
    grid->addWidget(box, row++, 1, Qt::AlignLeft);
  }

  m_standbyTime = new QLineEdit(this);
  m_standbyTime->setObjectName(QStringLiteral("lineEditStandbyTime"));
  m_standbyTime->setMaximumWidth(system_config::kComboWidth);
  m_standbyTime->setAccessibleName(tr("Standby Time"));
  auto* standbyRow = new QHBoxLayout;
  standbyRow->addWidget(m_standbyTime);
  standbyRow->addWidget(label(tr("Minutes")));
  standbyRow->addStretch(1);
  grid->addWidget(label(tr("Standby Time")), 8, 0);
  grid->addLayout(standbyRow, 8, 1, 1, 3);

  m_timeZone->setAccessibleName(tr("TimeZone"));
  m_date->setAccessibleName(tr("System Date"));
  m_time->setAccessibleName(tr("System Time"));
  grid->setRowStretch(9, 1);
  grid->setColumnStretch(4, 1);
  grid->addLayout(CConfigPageLayout::saveButtonRow(this), 10, 0, 1, 5);
}

void CSystemConfig::fillFixedLists()
{
  for (const system_config::Zone& zone : system_config::kTimeZones)
    m_timeZone->addItem(tr(zone.text), zone.code);
  // Positions in this list and the three below are the values the record stores, so the order is
  // part of the format: date format 1 is month, day, year, and separator 2 is the slash.
  m_dateFormat->addItems({tr("YYMMDD"), tr("MMDDYY"), tr("DDMMYY")});
  m_dateSeparator->addItems({QStringLiteral("."), QStringLiteral("-"), QStringLiteral("/")});
  m_timeFormat->addItems({tr("24H"), tr("12H")});
  m_diskFull->addItems({tr("StopRecord"), tr("OverWrite")});
}

// Runs on each change of the check box and after each load; only a full check enables the button
// for the rules.
void CSystemConfig::onEnableDst(int state)
{
  m_dstSetting->setEnabled(state == Qt::Checked);
}

void CSystemConfig::onBtnDstSetting()
{
  // The rules as loaded (or as an earlier run of the dialog left them), and
  // the system year as loaded, which the dialog shows them in.
  const QByteArray rules = m_rules->rawBytes();
  const QByteArray loadedDate = m_dateRow->loadedBytes();
  // Without two complete rules and at least the four bytes of the year there is nothing to show,
  // and the button does nothing.
  if (rules.size() != 2 * SDstRule::kBytes || loadedDate.size() < 4)
    return;
  const SDstRule start = SDstRule::fromBytes(rules.left(SDstRule::kBytes));
  const SDstRule end = SDstRule::fromBytes(rules.mid(SDstRule::kBytes));
  SDstRule shownStart = start;
  SDstRule shownEnd = end;
  // Only the copies for the dialog get the system year. The untouched start and end stay at hand
  // to restore the stored year later.
  shownStart.year = shownEnd.year = qFromLittleEndian<qint32>(loadedDate.constData());

  // exec runs its own event loop, so a record can arrive while the dialog is open; the count tells
  // whether one did.
  const int loads = loadCount();
  CDSTSettingDlg dialog;
  dialog.fill(shownStart, shownEnd);
  if (dialog.exec() != QDialog::Accepted)
    return;
  // The dialog's own save step comes before readBack fetches the two rules.
  dialog.onSaveConfig();
  // A load while the dialog ran replaced the rules it was filled with.
  if (loadCount() != loads)
    return;
  // Compared with what was shown, not with what was stored: a rule stored with year 2010 and shown
  // as 2024 comes back with 2024, equals the shown copy and so keeps 2010. Start and end are
  // judged separately, so changing one leaves the other's bytes alone.
  SDstRule newStart;
  SDstRule newEnd;
  dialog.readBack(&newStart, &newEnd);
  // A row the operator left as it was keeps its rule, year and all.
  if (newStart == shownStart)
    newStart = start;
  if (newEnd == shownEnd)
    newEnd = end;
  // Start goes before end, the order in which they were split above. Nothing is sent here; the
  // bytes wait in the row, where the next run of the dialog finds them.
  m_rules->setRawBytes(newStart.toBytes() + newEnd.toBytes());
}
