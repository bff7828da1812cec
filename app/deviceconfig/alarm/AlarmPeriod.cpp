/*
 * A dialog that edits the time sections of a week and draws them as a chart. setTimePreiod copies
 * the caller's block into m_working and m_backup and selects today's weekday, which fills the rows
 * through onWeekChanged. Each edit goes straight into m_working, from which the chart is painted;
 * m_shownDay says which day, or all of them, the rows stand for. OK checks the ranges, closes the
 * dialog and emits getAlarmPeriod, while Cancel puts m_backup back.
 */
#include "AlarmPeriod.h"

#include "widgets/DesktopPlacement.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogChrome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtEndian>

#include <algorithm>

namespace alarm_period {

// Sunday comes first because the position here is also the day's index in the block and in the
// week box.
const char* const kDayNames[] = {
    QT_TRANSLATE_NOOP("CAlarmPeriod", "Sunday"),   QT_TRANSLATE_NOOP("CAlarmPeriod", "Monday"),
    QT_TRANSLATE_NOOP("CAlarmPeriod", "Tuesday"),  QT_TRANSLATE_NOOP("CAlarmPeriod", "Wednesday"),
    QT_TRANSLATE_NOOP("CAlarmPeriod", "Thursday"), QT_TRANSLATE_NOOP("CAlarmPeriod", "Friday"),
    QT_TRANSLATE_NOOP("CAlarmPeriod", "Saturday")};
const char* const kDayLabelNames[] = {"labelSunday",   "labelMonday", "labelTuesday", "labelWednesday",
                                      "labelThursday", "labelFriday", "labelSaturday"};
// Hour and minute alternate, begin before end. fillRows lists its values in this order, and
// buildForm picks the validator by whether the position is even.
const char* const kEditNames[] = {"lineEditBeginHour", "lineEditBeginMinter", "lineEditEndHour", "lineEditEndMinter"};
// The labels between the edits of row r: label_(2 + 3r + i).
constexpr int kFirstSeparatorLabel = 2;

constexpr int kDialogWidth = 611;
constexpr int kDialogHeight = 467;
constexpr int kEditWidth = 32;
constexpr int kMinutesPerDay = 24 * 60;
constexpr int kColumns = 12;  // two hours each
constexpr int kTickLength = 7;
constexpr int kHighestHour = 24;
constexpr int kHighestMinute = 59;

// Typed values: up to two digits, hours at most 24 and minutes at most 60
// (60 becomes 59 by the typing rule). No minus: a typed negative time would
// reach the device as it stands.
const char* const kHourPattern = "^(24|[0-9]?\\d?)$";
const char* const kMinutePattern = "^(60|[0-9]?\\d?)$";

// One source shared by all dialogs; while it is empty, the system's date is used.
std::function<QDate()>& todaySource()
{
  static std::function<QDate()> source;
  return source;
}

}  // namespace alarm_period

// Takes effect at the next setTimePreiod; an empty function goes back to the system's date.
void CAlarmPeriod::setTodaySource(const std::function<QDate()>& source)
{
  alarm_period::todaySource() = source;
}

CAlarmPeriod::CAlarmPeriod(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_working(kWeekBytes, '\0'),
      m_backup(kWeekBytes, '\0')
{
  setObjectName(QStringLiteral("PeriodSettingDlg"));
  setWindowTitle(tr("Time Period Setting"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  m_chrome = new CFramelessDialogChrome(this, CFramelessDialogChrome::GreyBand151, true);
  buildForm();
  connect(m_ok, &QToolButton::clicked, this, &CAlarmPeriod::onbtnOK);
  connect(m_cancel, &QToolButton::clicked, this, &CAlarmPeriod::onbtnCancel);
  // Connected only after buildForm: adding the first item to an empty combo box selects it, and
  // that signal would reach onWeekChanged before any block was loaded.
  connect(m_week, qOverload<int>(&QComboBox::currentIndexChanged), this, &CAlarmPeriod::onWeekChanged);
  resize(alarm_period::kDialogWidth, alarm_period::kDialogHeight);
  CDesktopPlacement::centre(this);
}

CAlarmPeriod::~CAlarmPeriod() = default;

void CAlarmPeriod::buildForm()
{
  using namespace alarm_period;
  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout"));
  grid->setSpacing(6);
  grid->setContentsMargins(40, 40, 40, 20);

  auto* weekLabel = new QLabel(tr("Week"), this);
  weekLabel->setObjectName(QStringLiteral("labelWeek"));
  m_week = new QComboBox(this);
  m_week->setObjectName(QStringLiteral("comboBoxWeek"));
  m_week->setMaximumWidth(100);
  m_week->setStyleSheet(QStringLiteral("QComboBox::drop-list{height:30}"));
  // Items are added in day order with "All days" last, since onWeekChanged takes the item's index
  // as the day.
  for (int day = 0; day < kDays; ++day)
    m_week->addItem(tr(kDayNames[day]), day);
  m_week->addItem(tr("All days"), kAllDays);
  auto* weekRow = new QHBoxLayout;
  weekRow->addWidget(weekLabel);
  weekRow->addWidget(m_week);
  weekRow->addStretch(1);
  grid->addLayout(weekRow, 0, 0, 1, 2);

  auto* hourValidator = new QRegularExpressionValidator(QRegularExpression(QLatin1String(kHourPattern)), this);
  auto* minuteValidator = new QRegularExpressionValidator(QRegularExpression(QLatin1String(kMinutePattern)), this);
  const char* const separators[] = {":", "--", ":"};
  QHBoxLayout* lines[2] = {new QHBoxLayout, new QHBoxLayout};
  lines[0]->setObjectName(QStringLiteral("horizontalLayout"));
  lines[1]->setObjectName(QStringLiteral("horizontalLayout_2"));
  for (int row = 0; row < kRows; ++row) {
    // Two sections to a line: rows 0 and 1 on the first, 2 and 3 on the second.
    QHBoxLayout* line = lines[row / 2];
    if (row % 2 == 1)
      line->addSpacing(30);
    m_enable[row] = new QCheckBox(this);
    m_enable[row]->setObjectName(QStringLiteral("checkBoxTime%1").arg(row + 1));
    line->addWidget(m_enable[row]);
    for (int e = 0; e < 4; ++e) {
      auto* edit = new QLineEdit(this);
      edit->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(kEditNames[e])).arg(row + 1));
      edit->setMaxLength(2);
      edit->setFixedWidth(kEditWidth);
      edit->setAlignment(Qt::AlignCenter);
      edit->setContextMenuPolicy(Qt::NoContextMenu);
      edit->setValidator(e % 2 == 0 ? hourValidator : minuteValidator);
      m_edits[row][e] = edit;
      line->addWidget(edit);
      if (e < 3) {
        auto* separator = new QLabel(QLatin1String(separators[e]), this);
        // Row 0 has label_2 to label_4; the "--" of row 2 is 2 + 3 * 2 + 1, label_9.
        separator->setObjectName(QStringLiteral("label_%1").arg(kFirstSeparatorLabel + 3 * row + e));
        line->addWidget(separator);
      }
    }
  }
  for (QHBoxLayout* line : lines) {
    line->addStretch(1);
    grid->addLayout(line, grid->rowCount(), 0, 1, 2);
  }

  auto* dayLabels = new QVBoxLayout;
  // No spacing and equal stretch give each name the same share of the height, so the names line up
  // with the chart's day rows.
  dayLabels->setSpacing(0);
  for (int day = 0; day < kDays; ++day) {
    auto* label = new QLabel(tr(kDayNames[day]), this);
    label->setObjectName(QLatin1String(kDayLabelNames[day]));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dayLabels->addWidget(label, 1);
  }
  // This widget only reserves the chart's place in the layout. The dialog itself paints there,
  // using the edges measureChart takes from it.
  m_timeLine = new QWidget(this);
  m_timeLine->setObjectName(QStringLiteral("widgetTimeLine"));
  // At this size a two-hour column is 420 / 12 = 35 pixels wide and a day is 26 high.
  m_timeLine->setMinimumSize(420, 7 * 26);
  m_timeLine->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  const int chartRow = grid->rowCount();
  grid->addLayout(dayLabels, chartRow, 0);
  grid->addWidget(m_timeLine, chartRow, 1);
  grid->setRowStretch(chartRow, 1);
  grid->setColumnStretch(1, 1);

  const auto button = [this](const QString& text, const char* name) {
    auto* made = new QToolButton(this);
    made->setObjectName(QLatin1String(name));
    made->setText(text);
    // At least 80 x 30: "Abbrechen" needs more with the skin's padding.
    made->setMinimumSize(80, 30);
    made->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return made;
  };
  // Named as the skin styles the program's dialog buttons.
  m_ok = button(tr("OK"), "CommonToolButton");
  m_cancel = button(tr("Cancel"), "CommonToolButton");
  auto* buttons = new QHBoxLayout;
  buttons->setObjectName(QStringLiteral("horizontalLayout_7"));
  buttons->addStretch(1);
  buttons->addWidget(m_ok);
  buttons->addSpacing(20);
  buttons->addWidget(m_cancel);
  buttons->addStretch(1);
  grid->addLayout(buttons, grid->rowCount(), 0, 1, 2);
}

// Must run only once, which m_connected ensures: a second connection would call each slot twice
// per change.
void CAlarmPeriod::connectRows()
{
  for (int row = 0; row < kRows; ++row) {
    for (QLineEdit* edit : m_edits[row])
      connect(edit, &QLineEdit::textChanged, this, &CAlarmPeriod::onTimeChanged);
    connect(m_enable[row], &QCheckBox::stateChanged, this, &CAlarmPeriod::onTimeStateChanged);
  }
  m_connected = true;
}

void CAlarmPeriod::setTimePreiod(const char* periods)
{
  // Reads exactly kWeekBytes from periods, so the caller's block must be at least that long. Null
  // gives a week of zeros, with every section off.
  m_working = periods ? QByteArray(periods, kWeekBytes) : QByteArray(kWeekBytes, '\0');
  m_backup = m_working;
  const std::function<QDate()>& source = alarm_period::todaySource();
  const QDate today = source ? source() : QDate::currentDate();
  const int weekday = today.dayOfWeek() % 7;  // Monday 1 .. Sunday 7, Sunday to 0
  // A load shows the block it brings, whatever the rows held: no range
  // check on rows that belonged to the block before.
  m_loading = true;
  // Selecting the index a box already has emits nothing. Going through -1, which onWeekChanged
  // ignores, makes the second call refill the rows even when today's weekday was already shown.
  m_week->setCurrentIndex(-1);
  m_week->setCurrentIndex(weekday);
  m_loading = false;
  if (!m_connected)
    connectRows();
}

// The enumerators of Field are byte offsets within a section, so they are added as they stand.
int CAlarmPeriod::offsetOf(int day, int section, Field field) const
{
  return kDayBytes * day + kSectionBytes * section + field;
}

qint32 CAlarmPeriod::field(int day, int section, Field which) const
{
  // The fields are 32-bit little-endian; this conversion works on any host and needs no alignment.
  return qFromLittleEndian<qint32>(m_working.constData() + offsetOf(day, section, which));
}

void CAlarmPeriod::setField(int day, int section, Field which, qint32 value)
{
  // m_working and m_backup share their bytes after a load. The non-const data() detaches m_working
  // first, so the backup keeps what was loaded.
  qToLittleEndian(value, m_working.data() + offsetOf(day, section, which));
}

// The days an edit is written to: the one in the week box, or all seven under "All days".
QList<int> CAlarmPeriod::shownDays() const
{
  if (m_shownDay != kAllDays)
    return {m_shownDay};
  QList<int> days;
  for (int day = 0; day < kDays; ++day)
    days.append(day);
  return days;
}

void CAlarmPeriod::onWeekChanged(int index)
{
  if (index < 0 || index > kAllDays)
    return;
  if (!m_loading && !rangeOk()) {
    // The rows still hold the shown day's sections: keep them under that
    // day, or the next keystroke would store them into the new one.
    const QSignalBlocker blocker(m_week);
    m_week->setCurrentIndex(m_shownDay);
    FancyMessageBox::showMessage(tr("begin time bigger than the end time"));
    return;
  }
  // Filling fires the rows' change signals while m_shownDay is still the old day. Without this
  // flag, moving from Monday to Tuesday would store Tuesday's first hour into Monday.
  m_filling = true;
  fillRows(index);
  m_shownDay = index;
  m_filling = false;
  update();
}

// "All days" shows Sunday's sections. Choosing it changes no data yet; the other days follow on
// the next edit or on OK.
void CAlarmPeriod::fillRows(int index)
{
  const int day = index == kAllDays ? 0 : index;
  for (int row = 0; row < kRows; ++row) {
    const qint32 values[] = {field(day, row, StartHour), field(day, row, StartMinute), field(day, row, EndHour),
                             field(day, row, EndMinute)};
    for (int e = 0; e < 4; ++e)
      m_edits[row][e]->setText(QString::number(values[e]));
    m_enable[row]->setChecked(field(day, row, Enable) != 0);
    if (index != kAllDays)
      qDebug() << "Week:" << index << "Time Section:" << row << "Enable:" << field(day, row, Enable)
               << "StartHour:" << values[0] << "StartMinter:" << values[1] << "EndHour:" << values[2]
               << "EndMinter" << values[3];
  }
}

// Brings one row into range after typing. The validators let any two digits through, so the limits
// are applied here: 27:45 and 24:30 both become 24:00, 9:75 becomes 9:59, and an empty field
// becomes 0. The hour goes first because it can reset its minute.
void CAlarmPeriod::correctRow(int row)
{
  const auto set = [](QLineEdit* edit, const char* text) {
    // Unblocked, setText would call onTimeChanged again from inside the correction.
    const QSignalBlocker blocker(edit);
    edit->setText(QLatin1String(text));
  };
  // Relies on each minute edit directly following its hour in the row.
  for (int pair : {BeginHour, EndHourEdit}) {
    QLineEdit* hour = m_edits[row][pair];
    QLineEdit* minute = m_edits[row][pair + 1];
    if (hour->text().isEmpty())
      set(hour, "0");
    else if (hour->text().toInt() > alarm_period::kHighestHour) {
      set(hour, "24");
      set(minute, "0");
    } else if (hour->text().toInt() == alarm_period::kHighestHour)
      set(minute, "0");
    if (minute->text().isEmpty())
      set(minute, "0");
    else if (minute->text().toInt() > alarm_period::kHighestMinute)
      set(minute, "59");
  }
}

// Writes the rows as they stand, even with a begin after the end: that may be a time still being
// typed, and rangeOk checks it when the day changes or OK is pressed.
void CAlarmPeriod::storeRows()
{
  for (int day : shownDays()) {
    for (int row = 0; row < kRows; ++row) {
      setField(day, row, Enable, m_enable[row]->isChecked() ? 1 : 0);
      setField(day, row, StartHour, m_edits[row][BeginHour]->text().toInt());
      setField(day, row, StartMinute, m_edits[row][BeginMinute]->text().toInt());
      setField(day, row, EndHour, m_edits[row][EndHourEdit]->text().toInt());
      setField(day, row, EndMinute, m_edits[row][EndMinuteEdit]->text().toInt());
    }
  }
}

void CAlarmPeriod::onTimeChanged(const QString&)
{
  if (m_filling)
    return;
  // All rows are corrected, not just the edited one, because storeRows reads them all.
  for (int row = 0; row < kRows; ++row)
    correctRow(row);
  storeRows();
  update();
}

// Writes only the Enable fields. Under "All days" a tick reaches all seven days, while their times
// stay their own until a time is edited or OK is pressed.
void CAlarmPeriod::onTimeStateChanged(int)
{
  if (m_filling)
    return;
  for (int day : shownDays()) {
    for (int row = 0; row < kRows; ++row)
      setField(day, row, Enable, m_enable[row]->isChecked() ? 1 : 0);
  }
  update();
}

// Looks at the rows on screen and skips those that are off. Equal times pass. A section cannot run
// past midnight: 22:00 to 6:00 compares 1320 with 360 and fails, so it has to be split over two
// days.
bool CAlarmPeriod::rangeOk() const
{
  for (int row = 0; row < kRows; ++row) {
    if (!m_enable[row]->isChecked())
      continue;
    const auto minutes = [this, row](int hour, int minute) {
      return qint64(m_edits[row][hour]->text().toInt()) * 60 + m_edits[row][minute]->text().toInt();
    };
    if (minutes(BeginHour, BeginMinute) > minutes(EndHourEdit, EndMinuteEdit))
      return false;
  }
  return true;
}

void CAlarmPeriod::onbtnOK()
{
  if (!rangeOk()) {
    FancyMessageBox::showMessage(tr("begin time bigger than the end time"));
    return;
  }
  // If "All days" was chosen but no time edited, only the rows show Sunday's sections, so they are
  // copied to the other six days here.
  if (m_shownDay == kAllDays) {
    for (int day = 1; day < kDays; ++day) {
      for (int row = 0; row < kRows; ++row) {
        for (Field which : {Enable, StartHour, StartMinute, EndHour, EndMinute})
          setField(day, row, which, field(0, row, which));
      }
    }
  }
  // Closing comes first, so whatever receives getAlarmPeriod runs with the dialog already hidden.
  accept();
  emit getAlarmPeriod();
}

void CAlarmPeriod::onbtnCancel()
{
  m_working = m_backup;
  reject();
}

void CAlarmPeriod::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  measureChart();
}

void CAlarmPeriod::measureChart()
{
  // Settles the layout now; otherwise the positions read below could date from before the dialog
  // got its size.
  if (layout())
    layout()->activate();
  const QRect area(m_timeLine->mapTo(this, QPoint(0, 0)), m_timeLine->size());
  const int x1 = area.left();
  const int x2 = area.right();
  const int y1 = area.top();
  const int y2 = area.bottom();
  m_left = x1;
  // QRect's right() and bottom() are the last pixel inside, so 1 is added to reach the outer edge.
  m_right = x2 + 1;
  m_top = y1;
  m_bottom = y2 + 1;
  m_width = x2 - x1 + 1;
  // Whole-pixel division leaves a remainder, which goes to the last row because its lower line is
  // set to the edge: a height of 185 gives six rows of 26 and one of 29. The columns work the same
  // way.
  const int rowHeight = (y2 + 1 - y1) / kDays;
  for (int d = 0; d < kDays; ++d)
    m_rowLines[d] = y1 + d * rowHeight;
  m_rowLines[kDays] = y2 + 1;
  const int columnWidth = (x2 + 1 - x1) / alarm_period::kColumns;
  for (int c = 0; c < alarm_period::kColumns; ++c)
    m_columnLines[c] = x1 + c * columnWidth;
  m_columnLines[alarm_period::kColumns] = x2 + 1;
}

void CAlarmPeriod::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  m_chrome->paintBand(painter);
  // The width is 0 until measureChart has run.
  if (m_width > 0)
    drawChart(painter);
}

// Paints the background, then the bars, then the lines, so that the grid stays visible over the
// bars.
void CAlarmPeriod::drawChart(QPainter& painter) const
{
  using alarm_period::kMinutesPerDay;
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(QRect(QPoint(m_left, m_top), QPoint(m_right, m_bottom)), QColor(255, 255, 255));
  const QColor green(0, 128, 0);
  for (int day = 0; day < kDays; ++day) {
    for (int section = 0; section < kRows; ++section) {
      if (field(day, section, Enable) == 0)
        continue;
      const qint64 start = qint64(field(day, section, StartHour)) * 60 + field(day, section, StartMinute);
      const qint64 end = qint64(field(day, section, EndHour)) * 60 + field(day, section, EndMinute);
      // Scales minutes to pixels: in a chart 480 wide, 6:00 is 360 minutes and lies 480 * 360 /
      // 1440 = 120 from the left edge.
      const qint64 xs = m_left + m_width * start / kMinutesPerDay;
      qint64 xe = m_left + m_width * end / kMinutesPerDay;
      // A section that begins after its end gets no bar; this can happen while a time is being
      // typed.
      if (xs > xe)
        continue;
      // Loaded hours are not limited, so an end past 24:00 is cut at the right edge.
      xe = std::min<qint64>(xe, m_right);
      // Keeps the bar between the two row lines without touching them.
      const int first = m_rowLines[day] + 1;
      const int last = m_rowLines[day + 1] - 1;
      if (first <= last)
        painter.fillRect(QRect(QPoint(int(xs), first), QPoint(int(xe), last)), green);
    }
  }
  painter.setPen(QPen(QColor(0, 0, 0), 1));
  for (int line : m_rowLines)
    painter.drawLine(m_left, line, m_right, line);
  painter.drawLine(m_left, m_top, m_left, m_bottom);
  // Starts at 1 because the left edge already has a full line. Each tick marks two hours and hangs
  // 7 pixels down from the top of its day row.
  for (int c = 1; c < alarm_period::kColumns; ++c) {
    for (int day = 0; day < kDays; ++day)
      painter.drawLine(m_columnLines[c], m_rowLines[day], m_columnLines[c],
                       m_rowLines[day] + alarm_period::kTickLength - 1);
  }
  painter.drawLine(m_right, m_top, m_right, m_bottom);
}
