/*
 * Edits the start and end of daylight saving time as two rules, each given either as a weekday in
 * a certain week of a month or as a plain date, plus a time. fill() loads both rules into two rows
 * of widgets and remembers what the rows then show. onSaveConfig compares the rows with that
 * memory and collects only the changed ones, and readBack copies out the current rules. The rules
 * also convert to and from a little-endian byte form. Both rows share one mode, by week or by
 * date.
 */
#include "DSTSettingDlg.h"

#include "widgets/FramelessDialogChrome.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTime>
#include <QTimeEdit>
#include <QToolButton>
#include <QtEndian>

#include <algorithm>

namespace dst_setting_dlg {

// The weekday's row number is also its stored value, counted from 0 for Sunday.
constexpr int kLastWeekday = 6;
constexpr int kFallbackStartMonth = 5;  // 1 May of this year
constexpr int kFallbackEndMonth = 10;   // 1 October of this year

// The macro only marks the texts for translation; tr() in fillItems looks them up at run time. The
// context has to stay the class name, or the lookup finds nothing.
const char* const kMonths[] = {
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "January"),   QT_TRANSLATE_NOOP("CDSTSettingDlg", "February"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "March"),     QT_TRANSLATE_NOOP("CDSTSettingDlg", "April"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "May"),       QT_TRANSLATE_NOOP("CDSTSettingDlg", "June"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "July"),      QT_TRANSLATE_NOOP("CDSTSettingDlg", "August"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "September"), QT_TRANSLATE_NOOP("CDSTSettingDlg", "October"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "November"),  QT_TRANSLATE_NOOP("CDSTSettingDlg", "December")};
const char* const kWeeks[] = {QT_TRANSLATE_NOOP("CDSTSettingDlg", "First"), QT_TRANSLATE_NOOP("CDSTSettingDlg", "Second"),
                              QT_TRANSLATE_NOOP("CDSTSettingDlg", "Third"), QT_TRANSLATE_NOOP("CDSTSettingDlg", "Fourth"),
                              QT_TRANSLATE_NOOP("CDSTSettingDlg", "Last")};
const char* const kWeekdays[] = {
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Sunday"),   QT_TRANSLATE_NOOP("CDSTSettingDlg", "Monday"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Tuesday"),  QT_TRANSLATE_NOOP("CDSTSettingDlg", "Wednesday"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Thursday"), QT_TRANSLATE_NOOP("CDSTSettingDlg", "Friday"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Saturday")};

}  // namespace dst_setting_dlg

// Input that is too short gives a default rule instead of a partly filled one; bytes beyond the
// rule's size are ignored.
SDstRule SDstRule::fromBytes(const QByteArray& bytes)
{
  SDstRule rule;
  if (bytes.size() < kBytes)
    return rule;
  // The order is the byte layout: year at 0, month at 4, week at 8, day at 12, hour at 16 and
  // minute at 20. toBytes has to list the fields in the same order.
  qint32* fields[] = {&rule.year, &rule.month, &rule.week, &rule.day, &rule.hour, &rule.minute};
  for (int i = 0; i < 6; ++i)
    *fields[i] = qFromLittleEndian<qint32>(bytes.constData() + 4 * i);
  return rule;
}

QByteArray SDstRule::toBytes() const
{
  QByteArray bytes(kBytes, '\0');
  const qint32 fields[] = {year, month, week, day, hour, minute};
  for (int i = 0; i < 6; ++i)
    qToLittleEndian(fields[i], bytes.data() + 4 * i);
  return bytes;
}

bool SDstRule::operator==(const SDstRule& other) const
{
  return year == other.year && month == other.month && week == other.week && day == other.day &&
         hour == other.hour && minute == other.minute;
}

CDSTSettingDlg::CDSTSettingDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
  setObjectName(QStringLiteral("CDSTSettingDlg"));
  setWindowTitle(tr("DST Setting"));
  m_chrome = new CFramelessDialogChrome(this, CFramelessDialogChrome::GreyBand151, true);
  buildForm();
  connect(m_ok, &QToolButton::clicked, this, &QDialog::accept);
  connect(m_cancel, &QToolButton::clicked, this, &QDialog::reject);
  // Connecting one button is enough: the two exclude each other, so choosing the date mode
  // switches this one off and sends the signal with false.
  connect(m_week, &QRadioButton::toggled, this, &CDSTSettingDlg::onSelectWeek);
  for (const Row& row : m_rows) {
    fillItems(row);
    row.time->setDisplayFormat(QStringLiteral("hh:mm"));
  }
  resize(521, 234);
}

CDSTSettingDlg::~CDSTSettingDlg() = default;

void CDSTSettingDlg::buildForm()
{
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(10, 50, 10, 20);
  m_week = new QRadioButton(tr("Week"), this);
  m_week->setObjectName(QStringLiteral("radioButtonWeek"));
  m_date = new QRadioButton(tr("Date"), this);
  m_date->setObjectName(QStringLiteral("radioButtonDate"));
  for (QRadioButton* button : {m_week, m_date})
    button->setMinimumWidth(80);
  // Makes the two buttons exclusive as a group of their own, independent of any other radio
  // buttons in the dialog.
  auto* modes = new QButtonGroup(this);
  modes->addButton(m_week);
  modes->addButton(m_date);
  auto* modeRow = new QHBoxLayout;
  modeRow->addWidget(m_week);
  modeRow->addWidget(m_date);
  modeRow->addStretch(1);
  grid->addLayout(modeRow, 1, 0, 1, 6);

  m_rows[kBeginRow] = buildRow(tr("Begin"), QStringLiteral("Begin"));
  m_rows[kEndRow] = buildRow(tr("End"), QStringLiteral("End"));
  for (int r = 0; r < 2; ++r) {
    // Both modes' widgets are placed side by side in the same row; showMode then hides the set
    // that is not in use.
    const Row& row = m_rows[r];
    int column = 0;
    for (QWidget* widget : std::initializer_list<QWidget*>{row.label, row.month, row.index, row.weekday, row.date,
                                                           row.time})
      grid->addWidget(widget, 2 + r, column++);
  }
  grid->setColumnStretch(6, 1);

  m_ok = new QToolButton(this);
  m_ok->setObjectName(QStringLiteral("CommonToolButton"));
  m_ok->setText(tr("OK"));
  m_cancel = new QToolButton(this);
  m_cancel->setObjectName(QStringLiteral("CommonToolButton"));
  m_cancel->setText(tr("Cancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QToolButton* button : {m_ok, m_cancel}) {
    // At least 80 x 25; wider where a translation needs it ("Abbrechen").
    button->setMinimumSize(80, 25);
    button->setFixedHeight(25);
    button->setAccessibleName(button->text());
    buttons->addWidget(button);
  }
  grid->addLayout(buttons, 4, 0, 1, 7);
}

CDSTSettingDlg::Row CDSTSettingDlg::buildRow(const QString& label, const QString& prefix)
{
  // The values fill Row's members in the order they are declared, so the three combo boxes must
  // stay in the order month, week, weekday; a swap would still compile.
  Row row{new QLabel(label, this), new QComboBox(this), new QComboBox(this),
          new QComboBox(this),     new QDateEdit(this), new QTimeEdit(this)};
  row.label->setFixedWidth(70);
  row.month->setObjectName(QStringLiteral("comboBoxMonth") + prefix);
  row.index->setObjectName(QStringLiteral("comboBoxIndex") + prefix);
  row.weekday->setObjectName(QStringLiteral("comboBoxWeek") + prefix);
  row.date->setObjectName(QStringLiteral("dateEdit") + prefix);
  row.time->setObjectName(QStringLiteral("timeEdit") + prefix);
  row.month->setAccessibleName(label + QLatin1Char(' ') + tr("Month"));
  row.index->setAccessibleName(label + QLatin1Char(' ') + tr("Week"));
  row.weekday->setAccessibleName(label + QLatin1Char(' ') + tr("Weekday"));
  row.date->setAccessibleName(label + QLatin1Char(' ') + tr("Date"));
  row.time->setAccessibleName(label + QLatin1Char(' ') + tr("Time"));
  return row;
}

// Months and weeks carry data from 1, weekdays from 0. collect() works from the row numbers, so
// the items have to stay in this order.
void CDSTSettingDlg::fillItems(const Row& row)
{
  using namespace dst_setting_dlg;
  for (int i = 0; i < 12; ++i)
    row.month->addItem(tr(kMonths[i]), i + 1);
  for (int i = 0; i < 5; ++i)
    row.index->addItem(tr(kWeeks[i]), i + 1);
  for (int i = 0; i <= kLastWeekday; ++i)
    row.weekday->addItem(tr(kWeekdays[i]), i);
}

void CDSTSettingDlg::fill(const SDstRule& start, const SDstRule& end)
{
  using namespace dst_setting_dlg;
  // m_filled keeps the rules exactly as given, while m_rules is what onSaveConfig replaces and
  // readBack returns.
  m_rules[kBeginRow] = m_filled[kBeginRow] = start;
  m_rules[kEndRow] = m_filled[kEndRow] = end;
  // The start rule alone decides the mode for both rows; a week of 0 means a plain date.
  const bool byWeek = start.week != 0;
  // The fill shows the mode itself: onSelectWeek would set the dates anew.
  const QSignalBlocker blockWeek(m_week);
  (byWeek ? m_week : m_date)->setChecked(true);
  // Called directly because the blocked signal does not reach onSelectWeek.
  showMode(byWeek);
  for (int r = 0; r < 2; ++r) {
    const Row& row = m_rows[r];
    const SDstRule& rule = m_rules[r];
    // Month 3 selects row 2; a month outside 1 to 12 leaves the list without a selection instead
    // of showing a wrong month.
    row.month->setCurrentIndex(rule.month - 1 >= 0 && rule.month - 1 < 12 ? rule.month - 1 : -1);
    if (byWeek) {
      row.index->setCurrentIndex(rule.week - 1 >= 0 && rule.week - 1 < 5 ? rule.week - 1 : -1);
      row.weekday->setCurrentIndex(std::clamp(rule.day, -1, kLastWeekday));
    }
    // Needed in week mode too, since collect() takes the year from the date field in both modes.
    resetDate(r);
    row.time->setTime(QTime(rule.hour, rule.minute, 0));
  }
  // Taken last, once both rows are complete, so the memory holds what the widgets really show and
  // not the raw values, which may have been out of range.
  for (int r = 0; r < 2; ++r)
    m_filledState[r] = rowState(r);
}

void CDSTSettingDlg::resetDate(int r)
{
  using namespace dst_setting_dlg;
  const SDstRule& rule = m_rules[r];
  // A week rule's day is a weekday, and Sunday is 0, which no date can have, so 1 stands in: 2024,
  // month 3, day 0 gives 1 March 2024. A rule of all zeros is not a valid date and gets the
  // fallback.
  QDate date(rule.year, rule.month, rule.day == 0 ? 1 : rule.day);
  if (!date.isValid())
    date = QDate(QDate::currentDate().year(), r == kBeginRow ? kFallbackStartMonth : kFallbackEndMonth, 1);
  m_rows[r].date->setDate(date);
}

void CDSTSettingDlg::showMode(bool byWeek)
{
  for (const Row& row : m_rows) {
    row.date->setVisible(!byWeek);
    row.month->setVisible(byWeek);
    row.index->setVisible(byWeek);
    row.weekday->setVisible(byWeek);
  }
}

// Runs for a switch in either direction. Weekday and date are set from m_rules and not from the
// widgets, so a date edited before the switch goes back to the rule's own; the month and week
// lists keep their selection.
void CDSTSettingDlg::onSelectWeek(bool byWeek)
{
  showMode(byWeek);
  for (int r = 0; r < 2; ++r) {
    if (byWeek)
      m_rows[r].weekday->setCurrentIndex(std::clamp(m_rules[r].day, -1, dst_setting_dlg::kLastWeekday));
    resetDate(r);
  }
}

// By week, March, Last and Sunday give month 3, week 5, day 0. By date, week is set to 0, which is
// the mark fill() uses to recognise this mode.
SDstRule CDSTSettingDlg::collect(int r) const
{
  const Row& row = m_rows[r];
  SDstRule rule;
  const QDate date = row.date->date();
  rule.year = date.year();
  if (m_week->isChecked()) {
    rule.month = row.month->currentIndex() + 1;
    rule.week = row.index->currentIndex() + 1;
    rule.day = row.weekday->currentIndex();
  } else {
    rule.month = date.month();
    rule.week = 0;
    rule.day = date.day();
  }
  const QTime time = row.time->time();
  rule.hour = time.hour();
  rule.minute = time.minute();
  return rule;
}

// Includes the mode, so switching between week and date makes both rows count as changed even if
// no other widget was touched.
QVariantList CDSTSettingDlg::rowState(int r) const
{
  const Row& row = m_rows[r];
  return {m_week->isChecked(), row.month->currentIndex(), row.index->currentIndex(), row.weekday->currentIndex(),
          row.date->date(),    row.time->time()};
}

// An untouched row returns the rule exactly as it was filled in. Collecting it again could alter
// values the widgets cannot show: month 13 leaves no selection and would come back as 0.
void CDSTSettingDlg::onSaveConfig()
{
  for (int r = 0; r < 2; ++r)
    m_rules[r] = rowState(r) == m_filledState[r] ? m_filled[r] : collect(r);
  accept();
}

// Either pointer may be null when only one rule is wanted. Until onSaveConfig has run, this
// returns the rules given to fill().
void CDSTSettingDlg::readBack(SDstRule* start, SDstRule* end) const
{
  if (start)
    *start = m_rules[kBeginRow];
  if (end)
    *end = m_rules[kEndRow];
}
