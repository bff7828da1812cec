/*
 * Shows and edits two things the core keeps: a recording plan for each window and one set of
 * storage settings. The constructor builds the controls, sets their bounds and probes the drives;
 * each show then reloads the storage settings and refills the window list, which in turn loads a
 * plan through onCurrentWindow. m_plans caches plans by window index, with key kAllWindows for the
 * "All" entry, and m_currentKey names the plan on screen. Edits stay in the controls until onApply
 * checks them and sends first the plans, then the storage settings. onDefault clears the core's
 * plans and puts fixed storage values in place.
 */
#include "RecordSettings.h"

#include "TarskClient.h"
#include "gateway/AppSettings.h"
#include "gateway/GlobalLogic.h"
#include "gateway/UserRights.h"
#include "management/RecordDriveList.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/MessageBox.h"
#include "widgets/TabLeavingEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTime>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

namespace {

constexpr int kDrivesPerRow = 9;
constexpr int kSecondsPerDay = 86400;
constexpr int kDefaultLeaveSpace = 5000;
constexpr int kDefaultPackageTime = 30;

// A bound of the user's config.ini: the file is outside input, so a value
// that is no unsigned number or does not fit the record's field gives the
// default.
int readBound(const QString& userName, const char* key, int defaultValue)
{
  // A missing or empty entry becomes an empty string, which fails the conversion below and so
  // takes the same way to the default as a malformed one.
  const QString text = userSettingValue(userName, QString::fromLatin1(key), QString()).toString().trimmed();
  bool ok = false;
  const qulonglong value = text.toULongLong(&ok);
  if (!ok || value > qulonglong(INT_MAX))
    return defaultValue;
  return int(value);
}

// The unit of a plan's Begin and End. 23:59:59 gives 23 * 3600 + 59 * 60 + 59 = 86399, the highest
// value possible; milliseconds are dropped.
int secondOfDay(const QTime& time)
{
  return time.hour() * 3600 + time.minute() * 60 + time.second();
}

// Reverse of secondOfDay: 3661 gives 01:01:01. The clamp keeps the QTime valid for any stored
// number: 86400 would otherwise ask for hour 24, and becomes 23:59:59 instead.
QTime timeOfSecond(int second)
{
  second = qBound(0, second, kSecondsPerDay - 1);
  return QTime(second / 3600, (second % 3600) / 60, second % 60);
}

QSpinBox* plainSpinBox(const char* name)
{
  auto* box = new QSpinBox;
  box->setObjectName(QLatin1String(name));
  box->setButtonSymbols(QAbstractSpinBox::NoButtons);
  box->setContextMenuPolicy(Qt::NoContextMenu);
  return box;
}

QToolButton* commonButton(const QString& text)
{
  auto* button = new QToolButton;
  button->setText(text);
  button->setObjectName(QStringLiteral("CommonToolButton"));
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

}  // namespace

// The order matters: the bounds and the drive boxes need the controls that buildForm creates. The
// user name is taken once, so the bounds stay those of the user logged in when the page was made.
CRecordSettings::CRecordSettings(QWidget* parent) : CDropWidget(parent), m_userName(CUserRights::loggedInUserName())
{
  buildForm();
  m_bounds = readBounds(m_userName);
  applyBounds();
  probeDrives();
  // Connected before the first show, because filling the window list there is what loads the first
  // plan through this signal.
  connect(m_comboBoxWindow, qOverload<int>(&QComboBox::currentIndexChanged), this, &CRecordSettings::onCurrentWindow);
  connect(m_btnApply, &QToolButton::clicked, this, &CRecordSettings::onApply);
  connect(m_btnDefault, &QToolButton::clicked, this, &CRecordSettings::onDefault);
  connect(m_ckbEveryDay, &QCheckBox::stateChanged, this, &CRecordSettings::onCheckEveryDay);
}

CRecordSettings::~CRecordSettings() = default;

// Reads each bound on its own, then checks the bounds in pairs. A pair that contradicts itself
// falls back as a whole, since replacing one side could still leave the minimum above the maximum.
// With only MaxPackageTime set to 3, the minimum stays 5, 5 > 3 holds, and the pair becomes 5 and
// 120 again.
CRecordSettings::Bounds CRecordSettings::readBounds(const QString& userName)
{
  Bounds bounds;
  const Bounds defaults;
  bounds.minLeaveSpace = readBound(userName, "Record/MinLeaveSpace", defaults.minLeaveSpace);
  bounds.maxLeaveSpace = readBound(userName, "Record/MaxLeaveSpace", defaults.maxLeaveSpace);
  if (bounds.minLeaveSpace > bounds.maxLeaveSpace) {
    bounds.minLeaveSpace = defaults.minLeaveSpace;
    bounds.maxLeaveSpace = defaults.maxLeaveSpace;
  }
  bounds.minPackageTime = readBound(userName, "Record/MinPackageTime", defaults.minPackageTime);
  bounds.maxPackageTime = readBound(userName, "Record/MaxPackageTime", defaults.maxPackageTime);
  // A file of no minutes would never end.
  if (bounds.minPackageTime < 1 || bounds.minPackageTime > bounds.maxPackageTime) {
    bounds.minPackageTime = defaults.minPackageTime;
    bounds.maxPackageTime = defaults.maxPackageTime;
  }
  return bounds;
}

// ---- Form ----------------------------------------------------------------------

void CRecordSettings::buildForm()
{
  setObjectName(QStringLiteral("CRecordSettings"));
  resize(909, 595);
  auto* column = new QVBoxLayout(this);
  column->addWidget(buildStorageGroup());
  column->addWidget(buildPlanningGroup());
  column->addWidget(buildRecordGroup());
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  m_btnApply = commonButton(tr("Apply"));
  m_btnApply->setMinimumSize(70, 35);
  m_btnDefault = commonButton(tr("Restore Default"));
  m_btnDefault->setMinimumSize(60, 35);
  bottom->addWidget(m_btnApply);
  bottom->addWidget(m_btnDefault);
  column->addLayout(bottom);
  column->addStretch();
}

QGroupBox* CRecordSettings::buildStorageGroup()
{
  auto* group = new QGroupBox(tr("Storage Setting"));
  group->setObjectName(QStringLiteral("ButtonPanelGroup"));
  auto* layout = new QGridLayout(group);

  auto* driveGroup = new QGroupBox;
  driveGroup->setObjectName(QStringLiteral("gridGroupBox"));
  driveGroup->setStyleSheet(QStringLiteral("QGroupBox{border:0px;}"));
  m_driveGrid = new QGridLayout(driveGroup);
  m_driveGrid->setObjectName(QStringLiteral("gridLayout"));
  m_driveGrid->setContentsMargins(9, 15, 9, 9);
  layout->addWidget(driveGroup, 0, 0, 1, 4);

  // The record-path row has no function; it stays hidden.
  auto* pathLabel = new QLabel(tr("Record Path"));
  pathLabel->setObjectName(QStringLiteral("labelRecordPath"));
  auto* pathEdit = new QLineEdit;
  pathEdit->setObjectName(QStringLiteral("lineEditRecordPaths"));
  auto* browse = new QPushButton(tr("Browse"));
  browse->setObjectName(QStringLiteral("pushButtonBrowse"));
  auto* goTo = new QPushButton(tr("Goto"));
  goTo->setObjectName(QStringLiteral("pushButtonGoto"));
  int column = 0;
  // Hidden explicitly, each widget stays hidden when the page itself is shown.
  for (QWidget* widget : {static_cast<QWidget*>(pathLabel), static_cast<QWidget*>(pathEdit),
                          static_cast<QWidget*>(browse), static_cast<QWidget*>(goTo)}) {
    layout->addWidget(widget, 1, column++);
    widget->hide();
  }

  auto* leaveLabel = new QLabel(tr("Disk Reserve Space:"));
  leaveLabel->setObjectName(QStringLiteral("label"));
  m_sbLeaveSpace = plainSpinBox("m_sbLeaveSpace");
  m_sbLeaveSpace->setMaximumWidth(60);
  m_labelReserveSpace = new QLabel;
  m_labelReserveSpace->setObjectName(QStringLiteral("labelReseveSpace"));
  auto* packetLabel = new QLabel(tr("File Packet Time:"));
  packetLabel->setObjectName(QStringLiteral("label_2"));
  m_sbPackageTime = plainSpinBox("m_sbPackageTime");
  m_sbPackageTime->setSingleStep(5);
  m_labelPacketTime = new QLabel;
  m_labelPacketTime->setObjectName(QStringLiteral("labelPacketTime"));
  auto* fullLabel = new QLabel(tr("When the storage space is full"));
  fullLabel->setObjectName(QStringLiteral("label_4"));
  m_rbStopRec = new QRadioButton(tr("Stop recording"));
  m_rbStopRec->setObjectName(QStringLiteral("m_rbStopRec"));
  m_rbRecover = new QRadioButton(tr("Overwrite"));
  m_rbRecover->setObjectName(QStringLiteral("m_rbRecover"));
  // Both radio buttons end up with the group box as their parent, so Qt makes them exclude each
  // other without a button group.
  m_rbStopRec->setChecked(true);

  leaveLabel->setBuddy(m_sbLeaveSpace);
  packetLabel->setBuddy(m_sbPackageTime);
  auto* rows = new QGridLayout;
  rows->addWidget(leaveLabel, 0, 0);
  rows->addWidget(m_sbLeaveSpace, 0, 1);
  rows->addWidget(m_labelReserveSpace, 0, 2);
  rows->addWidget(packetLabel, 1, 0);
  rows->addWidget(m_sbPackageTime, 1, 1);
  rows->addWidget(m_labelPacketTime, 1, 2);
  rows->addWidget(fullLabel, 2, 0);
  rows->addWidget(m_rbStopRec, 2, 1);
  rows->addWidget(m_rbRecover, 2, 2);
  rows->setColumnStretch(3, 1);
  layout->addLayout(rows, 2, 0, 1, 4);
  return group;
}

QGroupBox* CRecordSettings::buildPlanningGroup()
{
  auto* group = new QGroupBox(tr("Record Planing"));
  group->setObjectName(QStringLiteral("ButtonPanelGroup"));
  auto* layout = new QHBoxLayout(group);
  m_ckbEveryDay = new QCheckBox(tr("RePlanEveryday"));
  m_ckbEveryDay->setObjectName(QStringLiteral("m_ckbEveryDay"));
  layout->addWidget(m_ckbEveryDay);

  m_weekFrame = new QFrame;
  m_weekFrame->setObjectName(QStringLiteral("m_weekFrame"));
  m_weekFrame->setFrameShape(QFrame::StyledPanel);
  m_weekFrame->setFrameShadow(QFrame::Raised);
  auto* week = new QHBoxLayout(m_weekFrame);
  // Each entry carries the address of a member pointer, so the loop below both creates the box and
  // stores it in its member. The members must be set before dayBoxes is used.
  const struct {
    QCheckBox** box;
    const char* name;
    QString text;
  } days[] = {
      {&m_ckbMonday, "m_ckbMonday", tr("RePlanMonday")},          {&m_ckbTuesday, "m_ckbTuesday", tr("RePlanTuesday")},
      {&m_ckbWednesday, "m_ckbWednesday", tr("RePlanWednesday")}, {&m_ckbThursday, "m_ckbThursday", tr("RePlanThursday")},
      {&m_ckbFriday, "m_ckbFriday", tr("RePlanFriday")},          {&m_ckbSaturday, "m_ckbSaturday", tr("RePlanSaturday")},
      {&m_ckbSunday, "m_ckbSunday", tr("RePlanSunday")},
  };
  for (const auto& day : days) {
    *day.box = new QCheckBox(day.text);
    (*day.box)->setObjectName(QLatin1String(day.name));
    week->addWidget(*day.box);
  }
  layout->addWidget(m_weekFrame);
  layout->addStretch();
  return group;
}

QGroupBox* CRecordSettings::buildRecordGroup()
{
  auto* group = new QGroupBox(tr("Record Setting"));
  group->setObjectName(QStringLiteral("ButtonPanelGroup"));
  auto* layout = new QHBoxLayout(group);
  m_ckbEnable = new QCheckBox(tr("Enable Record"));
  m_ckbEnable->setObjectName(QStringLiteral("m_ckbEnable"));
  auto* spanLabel = new QLabel(tr("Time Span:"));
  spanLabel->setObjectName(QStringLiteral("label_6"));
  m_teStart = new CTabLeavingTimeEdit;
  m_teStart->setObjectName(QStringLiteral("m_teStart"));
  m_teStart->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  m_teStart->setContextMenuPolicy(Qt::NoContextMenu);
  auto* toLabel = new QLabel(tr("To"));
  toLabel->setObjectName(QStringLiteral("label_5"));
  m_teEnd = new CTabLeavingTimeEdit;
  m_teEnd->setObjectName(QStringLiteral("m_teEnd"));
  m_teEnd->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  m_teEnd->setContextMenuPolicy(Qt::NoContextMenu);
  // A new time edit starts at 00:00:00, so with this end the form begins with the widest span a
  // plan can have.
  m_teEnd->setTime(QTime(23, 59, 59));
  auto* windowLabel = new QLabel(tr("Windows"));
  windowLabel->setObjectName(QStringLiteral("label_3"));
  windowLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  windowLabel->setMargin(10);
  m_comboBoxWindow = new QComboBox;
  m_comboBoxWindow->setObjectName(QStringLiteral("comboBoxWindow"));

  // The span's two ends, and the window the plan is for, each named apart.
  m_teStart->setAccessibleName(tr("Time span begin"));
  m_teEnd->setAccessibleName(tr("Time span end"));
  windowLabel->setBuddy(m_comboBoxWindow);
  layout->addWidget(m_ckbEnable);
  layout->addWidget(spanLabel);
  layout->addWidget(m_teStart);
  layout->addWidget(toLabel);
  layout->addWidget(m_teEnd);
  // The page offers no copying of plans: these buttons stay hidden.
  const struct {
    QString text;
    void (CRecordSettings::*slot)();
  } copyButtons[] = {{tr("Copy Plan"), &CRecordSettings::onCopy},
                     {tr("Paste Plan"), &CRecordSettings::onPaste},
                     {tr("Copy To Others"), &CRecordSettings::onCopyAll}};
  for (const auto& copy : copyButtons) {
    QToolButton* button = commonButton(copy.text);
    connect(button, &QToolButton::clicked, this, copy.slot);
    layout->addWidget(button);
    button->hide();
  }
  layout->addWidget(windowLabel);
  layout->addWidget(m_comboBoxWindow);
  layout->addStretch();
  return group;
}

// readBounds has made sure that each minimum is not above its maximum. A fresh spin box ends at
// 99, so setting a minimum of 5000 first pushes its maximum up to 5000 as well; the second call
// then opens the full range.
void CRecordSettings::applyBounds()
{
  m_sbLeaveSpace->setMinimum(m_bounds.minLeaveSpace);
  m_sbLeaveSpace->setMaximum(m_bounds.maxLeaveSpace);
  m_sbPackageTime->setMinimum(m_bounds.minPackageTime);
  m_sbPackageTime->setMaximum(m_bounds.maxPackageTime);
  m_labelReserveSpace->setText(
      QStringLiteral("%1-%2(MB)").arg(m_bounds.minLeaveSpace).arg(m_bounds.maxLeaveSpace));
  m_labelPacketTime->setText(QStringLiteral("%1-%2(%3)")
                                 .arg(m_bounds.minPackageTime)
                                 .arg(m_bounds.maxPackageTime)
                                 .arg(tr("minute")));
}

// Makes one check box for each root that passed the write probe. It runs from the constructor, not
// on each show, so the choice of drives is that of the moment the page was built. The root's text
// is the key by which the boxes are later matched with the core's disks.
void CRecordSettings::probeDrives()
{
  // Deleting a box also takes it out of the grid, so the cells are free for the new ones. The map
  // must be cleared right after, as it would still hold the deleted pointers.
  qDeleteAll(m_driveBoxes);
  m_driveBoxes.clear();
  int index = 0;
  for (const QString& root : CRecordDriveList::writableRoots()) {
    auto* box = new QCheckBox(root);
    box->setObjectName(QStringLiteral("driveBox"));
    // Fills the rows from the left, nine to a row: index 8 goes to row 0, column 8, and index 9 to
    // row 1, column 0.
    m_driveGrid->addWidget(box, index / kDrivesPerRow, index % kDrivesPerRow);
    m_driveBoxes.insert(root, box);
    ++index;
  }
}

// ---- Showing ---------------------------------------------------------------------

void CRecordSettings::showEvent(QShowEvent* event)
{
  CDropWidget::showEvent(event);
  reloadStorageControls();
  rebuildWindowList();
}

// Copies the core's storage settings into the controls. The spin boxes clamp to their bounds, so a
// stored value outside them shows as the nearest bound, and that is what the next Apply sends.
void CRecordSettings::reloadStorageControls()
{
  Tarsk_RecordSettings settings;
  Tarsk_Client_GetRecordSettings(&settings);
  m_sbLeaveSpace->setValue(settings.LeaveSpace);
  m_sbPackageTime->setValue(settings.PackageTime);
  // One button is checked rather than the other cleared: in an exclusive pair, the checked button
  // ignores being unchecked.
  if (settings.IsCover)
    m_rbRecover->setChecked(true);
  else
    m_rbStopRec->setChecked(true);
  QStringList disks;
  for (const std::string& disk : settings.Disks)
    disks << QString::fromLocal8Bit(disk.c_str());
  // The match is on the exact text, trailing slash included. A box whose root is not among the
  // stored disks is unticked, which also removes ticks that were never applied.
  for (auto it = m_driveBoxes.cbegin(); it != m_driveBoxes.cend(); ++it)
    it.value()->setChecked(disks.contains(it.key()));
}

// The item data holds the key and the text the number people see: index 0 is "All" with key -1,
// index 1 is "1" with key 0, and index 64 is "64" with key 63.
void CRecordSettings::rebuildWindowList()
{
  // Clearing a filled list reports index -1, which onCurrentWindow ignores. Adding the first item
  // then makes it current and reports index 0, so "All" is loaded at that point; the last call
  // below finds it already current.
  m_comboBoxWindow->clear();
  m_comboBoxWindow->addItem(tr("All"), kAllWindows);
  for (int window = 0; window < kWindows; ++window)
    m_comboBoxWindow->addItem(QString::number(window + 1), window);
  m_comboBoxWindow->setCurrentIndex(0);
}

// Returns the cache entry for key, first creating it with the initial values if there is none. The
// reference points into m_plans, so changes made through it change the cache.
Tarsk_RecordPlan& CRecordSettings::cachedPlan(int key)
{
  auto it = m_plans.find(key);
  if (it == m_plans.end()) {
    Tarsk_RecordPlan plan;
    initRecordPlan(&plan);
    plan.WindowNumber = key;
    it = m_plans.insert(key, plan);
  }
  return it.value();
}

// Makes the chosen entry current and shows its plan. The core's plan replaces the cached one
// whenever the core returns 1; otherwise the cached or freshly initialised plan is shown. Edits
// left in the controls for the former window are not kept.
void CRecordSettings::onCurrentWindow(int index)
{
  if (index < 0)
    return;
  m_currentKey = m_comboBoxWindow->itemData(index).toInt();
  Tarsk_RecordPlan& entry = cachedPlan(m_currentKey);
  // "All" shows window 1's plan but stays the entry of all windows: it is
  // never sent as window 0 of its own.
  Tarsk_RecordPlan stored;
  if (Tarsk_Client_GetRecordPlan(m_currentKey == kAllWindows ? 0 : m_currentKey, &stored) == 1) {
    entry = stored;
    entry.WindowNumber = m_currentKey;
  }
  showPlan(entry);
}

// Puts a plan into the controls. For an every-day plan the single day flags are not read: ticking
// the every-day box makes onCheckEveryDay tick all seven. If that box was ticked already, no
// signal comes, but the seven are still ticked because their frame has been disabled since.
void CRecordSettings::showPlan(const Tarsk_RecordPlan& plan)
{
  m_ckbEnable->setChecked(plan.Enable != 0);
  m_teStart->setTime(timeOfSecond(plan.Begin));
  m_teEnd->setTime(timeOfSecond(plan.End));
  if (plan.bDaysWeek) {
    m_ckbEveryDay->setChecked(true);
    return;
  }
  // Enables the week frame again through onCheckEveryDay, which leaves the day boxes as they are;
  // the loop below sets them from the plan.
  m_ckbEveryDay->setChecked(false);
  const uint8_t days[] = {plan.bMon, plan.bTue, plan.bWedn, plan.bThur, plan.bFri, plan.bSat, plan.bSun};
  const QList<QCheckBox*> boxes = dayBoxes();
  for (int day = 0; day < boxes.size(); ++day)
    boxes[day]->setChecked(days[day] != 0);
}

// Monday first. showPlan and takeDays pair this list by position with their arrays of day flags,
// so all three must keep the same order.
QList<QCheckBox*> CRecordSettings::dayBoxes() const
{
  return {m_ckbMonday, m_ckbTuesday, m_ckbWednesday, m_ckbThursday, m_ckbFriday, m_ckbSaturday, m_ckbSunday};
}

// State 0 is unchecked. Unticking gives the seven boxes back for editing with their ticks in
// place, so the user starts from a full week and removes days.
void CRecordSettings::onCheckEveryDay(int state)
{
  m_weekFrame->setEnabled(state == 0);
  if (state == 0)
    return;
  for (QCheckBox* box : dayBoxes())
    box->setChecked(true);
}

// ---- Apply -----------------------------------------------------------------------

void CRecordSettings::takeDays(Tarsk_RecordPlan& plan) const
{
  plan.Enable = m_ckbEnable->isChecked() ? 1 : 0;
  plan.bDaysWeek = m_ckbEveryDay->isChecked() ? 1 : 0;
  uint8_t* days[] = {&plan.bMon, &plan.bTue, &plan.bWedn, &plan.bThur, &plan.bFri, &plan.bSat, &plan.bSun};
  const QList<QCheckBox*> boxes = dayBoxes();
  for (int day = 0; day < boxes.size(); ++day)
    *days[day] = boxes[day]->isChecked() ? 1 : 0;
}

// Stops at the first checked drive that fails, leaving settings partly filled, so the caller must
// drop it on false. With no drive checked it succeeds and adds no disk.
bool CRecordSettings::takeStorageSettings(Tarsk_RecordSettings& settings) const
{
  settings.IsCover = m_rbRecover->isChecked() ? 1 : 0;
  settings.LeaveSpace = m_sbLeaveSpace->value();
  settings.PackageTime = m_sbPackageTime->value();
  // Whole GiB, rounded down: a reserve of 5000 MB gives 4.
  const qint64 leaveGiB = settings.LeaveSpace / 1024;
  for (auto it = m_driveBoxes.cbegin(); it != m_driveBoxes.cend(); ++it) {
    if (!it.value()->isChecked())
      continue;
    const qint64 bytes = CRecordDriveList::freeBytes(it.key());
    if (bytes < 0) {
      FancyMessageBox::showMessage(tr("the free space of disk %1 could not be read").arg(it.key()));
      return false;
    }
    // The free space is rounded down to whole GiB too and must exceed the reserve by at least one.
    // With a reserve of 4, a drive with 5.9 GiB free counts as 5 and passes, while one with 4.9
    // GiB counts as 4 and is refused; the message then names 5 GB.
    if ((bytes >> 30) - leaveGiB < 1) {
      FancyMessageBox::showMessage(tr("disk %1 was not enough free space, the free space must be more than %2GB")
                                       .arg(it.key())
                                       .arg(leaveGiB + 1));
      return false;
    }
    // Encoded in the local 8-bit form that reloadStorageControls decodes, so the names match the
    // box keys again on the next load.
    settings.Disks.push_back(it.key().toLocal8Bit().toStdString());
  }
  return true;
}

// Sends the plans in rising window order and stops at the first the core does not accept. The
// windows before it stay changed, in the core and in the cache alike; nothing is rolled back. The
// negative key of "All" is skipped, as it is no window of the core.
bool CRecordSettings::storePlans(const QMap<int, Tarsk_RecordPlan>& plans)
{
  for (auto it = plans.cbegin(); it != plans.cend(); ++it) {
    if (it.key() < 0)
      continue;
    if (Tarsk_Client_SetRecordPlan(&it.value()) != 1) {
      FancyMessageBox::showMessage(tr("The record plan of window %1 could not be saved!").arg(it.key() + 1));
      return false;
    }
    // The cache follows what the core holds.
    m_plans[it.key()] = it.value();
  }
  return true;
}

void CRecordSettings::onApply()
{
  const int begin = secondOfDay(m_teStart->time());
  const int end = secondOfDay(m_teEnd->time());
  qDebug() << "record plan" << m_teStart->time() << m_teEnd->time() << begin << end << "window" << m_currentKey;
  // A plan that starts at or after its end never records: nothing is stored.
  if (begin >= end) {
    CMessageBox::warning(QApplication::activeWindow(), tr("warning"),
                         tr("the start time is larger than or equal to the end time,please select the right time!"),
                         tr("OK"));
    return;
  }
  // Collected and checked before the plans are sent, so a drive without enough space stops Apply
  // while the core is still untouched.
  Tarsk_RecordSettings settings;
  if (!takeStorageSettings(settings))
    return;

  // A working copy, so that m_plans takes over only what the core has accepted. It also holds the
  // plans of windows viewed earlier, and storePlans sends those again along with the changed ones.
  QMap<int, Tarsk_RecordPlan> plans = m_plans;
  QList<int> changed{m_currentKey};
  // With "All" the controls' values go to 65 entries: the "All" entry itself and windows 0 to 63.
  if (m_currentKey == kAllWindows) {
    for (int window = 0; window < kWindows; ++window)
      changed << window;
  }
  for (int key : changed) {
    auto it = plans.find(key);
    if (it == plans.end()) {
      Tarsk_RecordPlan plan;
      initRecordPlan(&plan);
      plan.WindowNumber = key;
      it = plans.insert(key, plan);
    }
    it->Begin = begin;
    it->End = end;
    takeDays(*it);
  }
  if (!storePlans(plans))
    return;
  // "All" is never sent: it follows once the core took the windows' plans.
  if (m_currentKey == kAllWindows)
    m_plans[kAllWindows] = plans.value(kAllWindows);
  // The plans are already stored by now, and stay so if this call fails.
  if (Tarsk_Client_SetRecordSettings(&settings) != 1) {
    FancyMessageBox::showMessage(tr("The storage settings could not be saved!"));
    return;
  }
  FancyMessageBox::showMessage(tr("Success!"));
}

// ---- Restore Default ---------------------------------------------------------------

void CRecordSettings::resetStoredPlans()
{
  // Every window the core holds a plan for, viewed this session or not.
  for (int window = 0; window < kWindows; ++window) {
    Tarsk_RecordPlan plan;
    if (Tarsk_Client_GetRecordPlan(window, &plan) != 1)
      continue;
    plan.WindowNumber = window;
    plan.Enable = 0;
    plan.DaysOfWeek = 0;
    plan.Begin = 0;
    plan.End = 0;
    if (Tarsk_Client_SetRecordPlan(&plan) == 1)
      m_plans[window] = plan;
    else
      FancyMessageBox::showMessage(tr("The record plan of window %1 could not be saved!").arg(window + 1));
  }
}

void CRecordSettings::onDefault()
{
  // Yes is the first button, and only the answer 0 goes on to the reset.
  if (CMessageBox::question(QApplication::activeWindow(), tr("Prompt"), tr("Do you want to delete the record plan?"),
                            tr("Yes"), tr("No"), QString()) != 0)
    return;
  resetStoredPlans();
  // Loads the current entry again from the core, so that the controls and its cached plan follow
  // the reset.
  onCurrentWindow(m_comboBoxWindow->currentIndex());
  Tarsk_RecordSettings settings;
  settings.LeaveSpace = kDefaultLeaveSpace;
  settings.PackageTime = kDefaultPackageTime;
  settings.IsCover = 1;
  if (Tarsk_Client_SetRecordSettings(&settings) != 1)
    FancyMessageBox::showMessage(tr("The storage settings could not be saved!"));
  // Reads the settings back instead of showing the values sent, so the controls are right even if
  // the core refused them.
  reloadStorageControls();
  // Must come after the reload above, which shows a reset plan as 00:00:00 to 00:00:00. onApply
  // refuses such a span, so the controls get the full day, ready for a new plan; the core's plan
  // is not changed by this.
  m_ckbEnable->setChecked(false);
  m_teStart->setTime(QTime(0, 0, 0));
  m_teEnd->setTime(QTime(23, 59, 59));
}
