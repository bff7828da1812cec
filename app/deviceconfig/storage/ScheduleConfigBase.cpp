/*
 * Shows and edits a week of time sections and a recording mode that live as raw bytes in the
 * page's buffer, at offsets the derived page supplies. An arriving record selects a day, and
 * showDay() fills the controls and remembers both the bytes and the values shown. Switching the
 * day or saving calls storeShown(), which writes the controls back through storeInto(), for one
 * day or for the whole week. The mode goes into the buffer as soon as a button is clicked.
 * m_shownDay names the day whose sections the controls hold, and must change together with them.
 */
#include "ScheduleConfigBase.h"

#include "deviceconfig/framework/ConfigPageLayout.h"
#include "deviceconfig/framework/ConfigToday.h"
#include "widgets/FancyMessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace schedule_config {

// The position is the day number used in the record and as the combo box index, with the
// whole-week entry last. The strings are only marked here; tr() looks them up at run time under
// this class's context.
const char* const kDayNames[] = {
    QT_TRANSLATE_NOOP("CScheduleConfigBase", "Sunday"),    QT_TRANSLATE_NOOP("CScheduleConfigBase", "Monday"),
    QT_TRANSLATE_NOOP("CScheduleConfigBase", "Tuesday"),   QT_TRANSLATE_NOOP("CScheduleConfigBase", "Wednesday"),
    QT_TRANSLATE_NOOP("CScheduleConfigBase", "Thursday"),  QT_TRANSLATE_NOOP("CScheduleConfigBase", "Friday"),
    QT_TRANSLATE_NOOP("CScheduleConfigBase", "Saturday"),  QT_TRANSLATE_NOOP("CScheduleConfigBase", "All days")};
const char* const kTickNames[] = {"checkBoxGeneral", "checkBoxDetect", "checkBoxAlarm"};
const char* const kHeadingNames[] = {"labelGeneral", "labelDetect", "labelAlarm"};
const char* const kHeadingTexts[] = {QT_TRANSLATE_NOOP("CScheduleConfigBase", "General"),
                                     QT_TRANSLATE_NOOP("CScheduleConfigBase", "Detect"),
                                     QT_TRANSLATE_NOOP("CScheduleConfigBase", "Alarm")};
constexpr int kDayBytes = CScheduleConfigBase::kSections * CScheduleConfigBase::kSectionBytes;
constexpr int kMaskBytes = 4;
// QTime cannot hold 24:00, so the last minute of the day stands for it on the page.
const QTime kEndOfDay(23, 59);
constexpr int kDayEndHour = 24;

// The record's integers are little-endian whatever the host is, and the pointer needs no
// alignment.
qint32 readInt(const char* at)
{
  return qFromLittleEndian<qint32>(at);
}

void writeInt(char* at, qint32 value)
{
  qToLittleEndian<qint32>(value, at);
}

// An hour and minute as an edit can show them.
QTime shownTime(qint32 hour, qint32 minute)
{
  // Out-of-range numbers would make an invalid QTime; 25:70 becomes 23:59 instead. The record does
  // not suffer, because storeInto() puts the original bytes back while the edit is untouched.
  return QTime(std::clamp<qint32>(hour, 0, 23), std::clamp<qint32>(minute, 0, 59));
}

}  // namespace schedule_config

CScheduleConfigBase::CScheduleConfigBase(QWidget* parent, const SLayout& layout)
    : CConfigPageBase(parent), m_layout(layout)
{
  setConfigBuffer(layout.type, layout.size);
  buildForm();
  // clicked comes from the operator's choice and not from setChecked(), so loading a record does
  // not write the mode back into it.
  for (QRadioButton* mode : m_modes)
    connect(mode, &QRadioButton::clicked, this, &CScheduleConfigBase::onModeChanged);
  // Connected after buildForm(), as adding the first combo item already changes the index. Unlike
  // clicked, this signal also follows setCurrentIndex(), which is why onUpdateConfig() raises
  // m_loading.
  connect(m_week, qOverload<int>(&QComboBox::currentIndexChanged), this, &CScheduleConfigBase::onWeekChanged);
}

void CScheduleConfigBase::buildForm()
{
  using namespace schedule_config;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(40, 30, 40, 30);
  column->setSpacing(16);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(18);
  grid->setVerticalSpacing(10);
  m_weekLabel = new QLabel(tr("Week"), this);
  m_weekLabel->setObjectName(QStringLiteral("labelWeek"));
  m_week = new QComboBox(this);
  m_week->setObjectName(QStringLiteral("comboBoxWeek"));
  m_week->setAccessibleName(m_weekLabel->text());
  m_week->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  for (int day = 0; day <= kAllDays; ++day)
    m_week->addItem(tr(kDayNames[day]), day);
  grid->addWidget(m_weekLabel, 0, 0);
  grid->addWidget(m_week, 0, 1, 1, 3, Qt::AlignLeft);

  for (int which = 0; which < kTicks; ++which) {
    m_headings[which] = new QLabel(tr(kHeadingTexts[which]), this);
    m_headings[which]->setObjectName(QLatin1String(kHeadingNames[which]));
    m_headings[which]->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_headings[which], 1, 4 + which);
  }
  m_alarmHeading = m_headings[Alarm];

  for (int s = 0; s < kSections; ++s) {
    const int row = 2 + s;
    m_sectionLabels[s] = new QLabel(tr("TimeSection%1").arg(s + 1), this);
    m_sectionLabels[s]->setObjectName(QStringLiteral("labelTimeSection%1").arg(s + 1));
    const auto edit = [this, s](const char* name, const QString& accessible) {
      auto* made = new QTimeEdit(this);
      made->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(s + 1));
      made->setDisplayFormat(QStringLiteral("HH:mm"));
      made->setAccessibleName(accessible);
      return made;
    };
    m_begin[s] = edit("timeEditBeginTime", tr("TimeSection%1 begin").arg(s + 1));
    m_end[s] = edit("timeEditEndTime", tr("TimeSection%1 end").arg(s + 1));
    grid->addWidget(m_sectionLabels[s], row, 0);
    grid->addWidget(m_begin[s], row, 1);
    auto* dash = new QLabel(QStringLiteral("-"), this);
    grid->addWidget(dash, row, 2, Qt::AlignCenter);
    grid->addWidget(m_end[s], row, 3);
    for (int which = 0; which < kTicks; ++which) {
      auto* box = new QCheckBox(this);
      box->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(kTickNames[which])).arg(s + 1));
      box->setAccessibleName(QStringLiteral("%1 %2").arg(m_sectionLabels[s]->text(), m_headings[which]->text()));
      m_ticks[s][which] = box;
      grid->addWidget(box, row, 4 + which, Qt::AlignCenter);
    }
    // The device keeps six sections a day; the page shows four.
    if (s >= kShownSections) {
      // The hidden rows are still filled and stored like the others, so that their values survive
      // a save and are copied along when all days are written.
      m_sectionLabels[s]->hide();
      dash->hide();
      m_begin[s]->hide();
      m_end[s]->hide();
      for (QCheckBox* box : m_ticks[s])
        box->hide();
    }
  }
  // Columns 0 to 3 hold label and times, 4 to 6 the ticks; the empty column 7 takes the spare
  // width.
  grid->setColumnStretch(7, 1);
  column->addLayout(grid);

  auto* modeRow = new QHBoxLayout;
  modeRow->setSpacing(18);
  auto* modeLabel = new QLabel(tr("Mode"), this);
  modeLabel->setObjectName(QStringLiteral("labelMode"));
  modeRow->addWidget(modeLabel);
  m_modeGroup = new QButtonGroup(this);
  const struct {
    EMode mode;
    const char* name;
    QString text;
  } modes[] = {{ModeAuto, "radioButtonAuto", tr("Auto")},
               {ModeManual, "radioButtonManual", tr("Manual")},
               {ModeClosed, "radioButtonClosed", tr("Close")}};
  for (const auto& mode : modes) {
    auto* button = new QRadioButton(mode.text, this);
    button->setObjectName(QLatin1String(mode.name));
    // Indexed by the mode's value, so a mode read from the record finds its button directly once
    // it is known to be one of the three.
    m_modes[mode.mode] = button;
    m_modeGroup->addButton(button, mode.mode);
    modeRow->addWidget(button);
  }
  modeRow->addStretch(1);
  column->addLayout(modeRow);

  // Stays empty here; a derived page puts its own controls into it.
  m_options = new QGridLayout;
  m_options->setHorizontalSpacing(10);
  m_options->setVerticalSpacing(10);
  column->addLayout(m_options);
  column->addStretch(1);

  CConfigPageLayout::Buttons buttons{};
  column->addLayout(CConfigPageLayout::saveButtonRow(this, &buttons));
  m_ok = buttons.ok;
  m_apply = buttons.apply;
  m_cancel = buttons.cancel;
}

// Days follow one another without a gap, each as a block of kSections sections.
int CScheduleConfigBase::sectionOffset(int day, int section) const
{
  return m_layout.sections + schedule_config::kDayBytes * day + kSectionBytes * section;
}

// The masks form a table of their own, one 32-bit integer per section, day after day. With six
// sections a day and the masks at 1200, day 1, section 2 lies at 1200 + 4 * (6 + 2) = 1232.
int CScheduleConfigBase::maskOffset(int day, int section) const
{
  return m_layout.typeMasks + schedule_config::kMaskBytes * (kSections * day + section);
}

// Chains Tab from the last mode button through the given options to Apply, OK and Cancel. The
// controls must exist by then, so a derived page calls this after building its options.
void CScheduleConfigBase::orderOptions(const QList<QWidget*>& options)
{
  QList<QWidget*> chain = options;
  chain << m_apply << m_ok << m_cancel;
  QWidget* previous = m_modes[ModeClosed];
  for (QWidget* next : std::as_const(chain)) {
    setTabOrder(previous, next);
    previous = next;
  }
}

// The ticks are hidden but keep working: showDay() still sets them and storeInto() still counts
// them, so the alarm bits the device sent are not lost.
void CScheduleConfigBase::hideAlarmColumn()
{
  m_alarmHeading->hide();
  for (int s = 0; s < kShownSections; ++s)
    m_ticks[s][Alarm]->hide();
}

// Fills all sections from one day and takes the snapshot that storeInto() compares with. The
// snapshot is needed because the controls cannot show everything the bytes may hold, such as hour
// 24, a number out of range or an unknown mask bit.
void CScheduleConfigBase::showDay(int day)
{
  using namespace schedule_config;
  const char* record = buffer();
  for (int s = 0; s < kSections; ++s) {
    const char* section = record + sectionOffset(day, s);
    SShown& shown = m_shown[s];
    // Eight bytes cover the hour and the minute, two neighbouring 32-bit integers.
    shown.beginBytes = QByteArray(section + kStartHour, 8);
    shown.endBytes = QByteArray(section + kEndHour, 8);
    shown.maskBytes = QByteArray(record + maskOffset(day, s), kMaskBytes);
    m_begin[s]->setTime(shownTime(readInt(section + kStartHour), readInt(section + kStartMinute)));
    const qint32 endHour = readInt(section + kEndHour);
    // An end at hour 24 appears as 23:59, whatever its minute says; without this case the clamp
    // would turn 24:00 into 23:00.
    m_end[s]->setTime(endHour == kDayEndHour ? kEndOfDay : shownTime(endHour, readInt(section + kEndMinute)));
    const qint32 mask = readInt(shown.maskBytes.constData());
    for (int which = 0; which < kTicks; ++which)
      m_ticks[s][which]->setChecked((mask & kTickBits[which]) != 0);
    // Read back from the controls, not taken from the record, so that a later comparison tells
    // whether the operator changed something.
    shown.begin = m_begin[s]->time();
    shown.end = m_end[s]->time();
    for (int which = 0; which < kTicks; ++which)
      shown.ticks[which] = m_ticks[s][which]->isChecked();
  }
  m_filled = true;
}

// Writes the controls into the given day, which need not be the day they were filled from. Only
// hours, minutes and masks are touched; other bytes of a section stay as that day had them.
void CScheduleConfigBase::storeInto(int day)
{
  using namespace schedule_config;
  char* record = buffer();
  for (int s = 0; s < kSections; ++s) {
    char* section = record + sectionOffset(day, s);
    const SShown& shown = m_shown[s];
    const QTime begin = m_begin[s]->time();
    // An untouched time goes back as its original bytes. They are copied, not just left in place,
    // because with all days selected the target is also the six other days.
    if (begin == shown.begin) {
      std::memcpy(section + kStartHour, shown.beginBytes.constData(), 8);
    } else {
      writeInt(section + kStartHour, begin.hour());
      writeInt(section + kStartMinute, begin.minute());
    }
    const QTime end = m_end[s]->time();
    if (end == shown.end) {
      std::memcpy(section + kEndHour, shown.endBytes.constData(), 8);
    } else if (end == kEndOfDay) {
      writeInt(section + kEndHour, kDayEndHour);
      writeInt(section + kEndMinute, 0);
    } else {
      writeInt(section + kEndHour, end.hour());
      writeInt(section + kEndMinute, end.minute());
    }
    bool ticksAsShown = true;
    // Once a tick differs, the mask is built anew from the tick bits alone.
    qint32 mask = 0;
    for (int which = 0; which < kTicks; ++which) {
      const bool ticked = m_ticks[s][which]->isChecked();
      ticksAsShown = ticksAsShown && ticked == shown.ticks[which];
      if (ticked)
        mask += kTickBits[which];
    }
    // Unchanged ticks keep bits no tick stands for.
    if (ticksAsShown)
      std::memcpy(record + maskOffset(day, s), shown.maskBytes.constData(), kMaskBytes);
    else
      writeInt(record + maskOffset(day, s), mask);
  }
}

// Stores the controls for a combo box index: all seven days for the last entry, one day otherwise.
// An index of -1, an empty selection, stores nothing.
void CScheduleConfigBase::storeShown(int shownDay)
{
  // Before the first record arrived the sections show nothing to store.
  if (!m_filled)
    return;
  if (shownDay == kAllDays) {
    for (int day = 0; day < kDays; ++day)
      storeInto(day);
  } else if (shownDay >= 0 && shownDay < kDays) {
    storeInto(shownDay);
  }
}

// Compares the raw bytes of days 1 to 6 with those of day 0. Hidden sections count too, so a week
// that looks the same on the page may still differ here and open on a single day.
bool CScheduleConfigBase::allDaysEqual() const
{
  using schedule_config::kDayBytes;
  const char* record = buffer();
  const int masksPerDay = kSections * schedule_config::kMaskBytes;
  for (int day = 1; day < kDays; ++day) {
    if (std::memcmp(record + sectionOffset(0, 0), record + sectionOffset(day, 0), kDayBytes) != 0 ||
        std::memcmp(record + maskOffset(0, 0), record + maskOffset(day, 0), masksPerDay) != 0)
      return false;
  }
  return true;
}

void CScheduleConfigBase::setSectionsEnabled(bool enabled)
{
  for (int s = 0; s < kSections; ++s) {
    m_sectionLabels[s]->setEnabled(enabled);
    m_begin[s]->setEnabled(enabled);
    m_end[s]->setEnabled(enabled);
    for (QCheckBox* box : m_ticks[s])
      box->setEnabled(enabled);
  }
}

// An answer meant for another type, device or channel changes nothing. The record is read through
// buffer(), so a derived page's loadOptions() sees the same bytes as the sections.
void CScheduleConfigBase::onUpdateConfig(int type, long device, int channel, char* data)
{
  if (!isOwnAnswer(type, device, channel))
    return;
  loadOptions();
  // The load picks the day itself: the switch stores and shows nothing.
  m_loading = true;
  // Used both as combo box index and as day in the record, so Sunday must be 0.
  int day = CConfigToday::weekdayFromSunday();
  if (allDaysEqual())
    day = kAllDays;
  m_week->setCurrentIndex(day);
  // onWeekChanged() returns early during a load, so the shown day has to be set here.
  m_shownDay = day;
  m_loading = false;
  // With all days equal, day 0 can stand for the whole week.
  showDay(day == kAllDays ? 0 : day);
  // The mode lives in the record, apart from the buttons: a value none of
  // them stands for leaves them, and the sections, as they were, and goes
  // back as it came.
  const qint32 mode = schedule_config::readInt(buffer() + m_layout.recordMode);
  if (mode == ModeClosed || mode == ModeManual || mode == ModeAuto) {
    m_modes[mode]->setChecked(true);
    setSectionsEnabled(mode == ModeAuto);
  }
  CConfigPageBase::onUpdateConfig(type, device, channel, data);
}

// Keeps the edits of the day being left in the buffer before the controls are refilled; nothing is
// sent yet. Going from Monday to all days stores day 1 and then shows Sunday's sections. From then
// on a store writes those sections to all seven days, so the next switch or save makes the week
// uniform.
void CScheduleConfigBase::onWeekChanged(int index)
{
  if (m_loading || index < 0 || index > kAllDays)
    return;
  if (index != m_shownDay)
    storeShown(m_shownDay);
  showDay(index == kAllDays ? 0 : index);
  // Set last, because storeShown() above needs the index of the day being left.
  m_shownDay = index;
}

// Finds the mode from the button that sent the signal; in a direct call sender() is null and
// nothing happens. The value goes straight into the buffer, so onSaveConfig() has no mode to
// collect.
void CScheduleConfigBase::onModeChanged()
{
  auto* clicked = qobject_cast<QRadioButton*>(sender());
  if (!clicked)
    return;
  const bool automatic = clicked == m_modes[ModeAuto];
  const EMode mode = automatic ? ModeAuto : clicked == m_modes[ModeManual] ? ModeManual : ModeClosed;
  schedule_config::writeInt(buffer() + m_layout.recordMode, mode);
  // Sections can be edited in automatic mode alone; their values stay in the controls and are
  // still stored on a save.
  setSectionsEnabled(automatic);
  m_week->setEnabled(automatic);
  m_weekLabel->setEnabled(automatic);
  for (QLabel* heading : m_headings)
    heading->setEnabled(automatic);
}

// Manual and closed modes skip the test, as does a section without a tick, whose times may stand
// in any order.
bool CScheduleConfigBase::sectionsPass() const
{
  if (!m_modes[ModeAuto]->isChecked())
    return true;
  // Only the sections the operator sees: a hidden one the device sent
  // reversed would block every save over a row nobody can mend; it goes
  // back as it came.
  for (int s = 0; s < kShownSections; ++s) {
    const bool ticked = m_ticks[s][General]->isChecked() || m_ticks[s][Detect]->isChecked() ||
                        m_ticks[s][Alarm]->isChecked();
    // Equal times fail as well. A section cannot run past midnight: 22:00 to 06:00 is refused and
    // has to be entered as two sections. A full day, 00:00 to 23:59, passes.
    if (ticked && m_begin[s]->time() >= m_end[s]->time()) {
      FancyMessageBox::showMessage(tr("begin time bigger than or equal to the end time"));
      return false;
    }
  }
  return true;
}

// The tests come first, so a refused save leaves the buffer as it was. They stop at the first
// failure, and the operator gets one message at a time.
void CScheduleConfigBase::onSaveConfig()
{
  if (!canSave() || !optionsPass() || !sectionsPass())
    return;
  storeOptions();
  // Edits of the day on screen are not in the buffer until now, so this must happen before the
  // base class goes on with the save.
  storeShown(m_week->currentIndex());
  CConfigPageBase::onSaveConfig();
}
