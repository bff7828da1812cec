/*
 * Fills a settings page from one device record and writes back the parts the operator may change.
 * The constructor builds the widgets, fills the lists and registers load and save steps on the
 * form; a load clears the selections so that the change signals bring the dependent widgets up to
 * date. Upgrades leave as a signal that carries a pointer into a member buffer of the page.
 * Configuration files go through one exchange object, whose busy state switches both of its
 * buttons.
 */
#include "OtherToolFunctionConfig.h"

#include "ConfigFileExchange.h"
#include "deviceconfig/framework/ConfigPageLayout.h"
#include "deviceconfig/framework/RecordBytes.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

namespace other_tool_function {

// The automatic-maintenance block (the first 100 bytes, which a save writes).
constexpr int kAutoUpgradeOffered = 0;    // byte, with kAutoUpgradeShown: the row is shown
constexpr int kRebootDay = 4;             // 0 never, 1 every day, 2 Sunday ... 8 Saturday
constexpr int kRebootHour = 8;
constexpr int kDeleteDays = 12;           // 0 never
constexpr int kAutoUpgradeShown = 16;
constexpr int kAutoUpgrade = 88;          // shown, never written
// The upgrade block after it, only read.
constexpr int kVersion = 100;
constexpr int kVersionWidth = 64;
constexpr int kBuiltYear = 164;
constexpr int kBuiltMonth = 168;
constexpr int kBuiltDay = 172;
constexpr int kOnlineCheck = 196;         // 0 or below: the device's check failed
constexpr int kOnlineOffered = 200;       // byte
constexpr int kNewerVersion = 204;
constexpr int kOnlineInfo = 208;          // passed on whole for an online upgrade
constexpr int kOfferedName = 208;
// Name and date both lie inside the block at kOnlineInfo: 208 + 128 = 336 is where the date
// starts, and 336 + 16 = 352 is the end of the 144 bytes passed on.
constexpr int kOfferedNameWidth = 128;
constexpr int kOfferedDate = 336;
constexpr int kOfferedDateWidth = 16;

// A board whose firmware of that day cannot take an upgrade from here.
const char kFixedBoard[] = "ZX4410B_27K08M_T52";
constexpr int kFixedYear = 2014, kFixedMonth = 9, kFixedDay = 26;

constexpr int kUpgradeMode = 0;
constexpr int kOnlineMode = 1;
// Index of the "DeleteCustom" item in the deletion list; index 0 is "DeleteNever", so the order in
// fillLists must stay in step.
constexpr int kDeleteCustom = 1;
constexpr int kComboWidth = 130;

// The position in this list is the value in the record: 0 is "Never", 2 "Sunday", 8 "Saturday".
// Reordering the entries would change the meaning of a stored day.
const char* const kRebootDays[] = {
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Never"),     QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Everyday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Sunday"),    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Monday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Tuesday"),   QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Wednesday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Thursday"),  QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Friday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Saturday"),
};

// The offered version from the "V" of its first "_V"; a name without one
// is shown whole.
QString offeredVersion(const QByteArray& name)
{
  // Skipping one character drops the underscore but keeps the "V": "AB_V2.1" becomes "V2.1".
  const int at = name.indexOf("_V");
  return QString::fromLocal8Bit(at < 0 ? name : name.mid(at + 1));
}

}  // namespace other_tool_function

// The exchange is a child of the page and goes with it. The widgets must exist before
// describeRecord binds them to record offsets. The lists are filled before the signals are
// connected, because adding the first item to an empty combo box selects it and would already run
// the change slots.
COtherToolFunctionConfig::COtherToolFunctionConfig(QWidget* parent)
    : CConfigPageBase(parent), m_exchange(new CConfigFileExchange(this))
{
  setObjectName(QStringLiteral("COtherToolFunctionConfig"));
  setConfigBuffer(CFG_TYPE_AUTO_MAINTAIN, kRecordSize);
  buildForm();
  fillLists();
  describeRecord();
  connect(m_browse, &QToolButton::clicked, this, &COtherToolFunctionConfig::onBtnLocalUpgradeBrowse);
  connect(m_localUpgrade, &QToolButton::clicked, this, &COtherToolFunctionConfig::onBtnLocalUpgradeUpgrade);
  connect(m_onlineUpgrade, &QToolButton::clicked, this, &COtherToolFunctionConfig::onBtnOnlineUpgradeUpgrade);
  connect(m_rebootDay, &QComboBox::currentIndexChanged, this, &COtherToolFunctionConfig::onAutoRebootDayChanged);
  connect(m_deleteMode, &QComboBox::currentIndexChanged, this, &COtherToolFunctionConfig::onAutoDeleteChanged);
  connect(m_daysAgo, &QLineEdit::textChanged, this, &COtherToolFunctionConfig::onDaysAgoChanged);
  connect(m_import, &QToolButton::clicked, this, &COtherToolFunctionConfig::onBtnImportConfig);
  connect(m_export, &QToolButton::clicked, this, &COtherToolFunctionConfig::onBtnExportConfig);
  connect(m_exchange, &CConfigFileExchange::busyChanged, this, &COtherToolFunctionConfig::onExchangeBusy);
  // The hub brings the save state up to date whenever it binds a pair.
  connect(this, &CConfigPageBase::saveStateChanged, m_exchange, &CConfigFileExchange::onBindingChanged);
}

// Compares the accessible name that makeButton set, not the object name, which belongs to the
// skin. An unknown name gives null, so a caller has to check.
QToolButton* COtherToolFunctionConfig::button(const QString& name) const
{
  for (QToolButton* made : m_buttons) {
    if (made->accessibleName() == name)
      return made;
  }
  return nullptr;
}

// ---- The form -----------------------------------------------------------------

QToolButton* COtherToolFunctionConfig::makeButton(const char* name, const QString& text)
{
  // The skin styles it by its object name; the form's name is its accessible one.
  QToolButton* made = CConfigPageLayout::commonButton(text, this);
  made->setAccessibleName(QLatin1String(name));
  // Without this entry button() cannot find the new button.
  m_buttons << made;
  return made;
}

void COtherToolFunctionConfig::buildForm()
{
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(40, 30, 40, 20);
  column->setSpacing(18);
  column->addWidget(buildUpgradeGroup());
  column->addWidget(buildMaintenanceGroup());
  column->addWidget(buildExchangeGroup());
  column->addStretch(1);
}

// The buttons are made with the page as their parent; adding them to the grid moves them into the
// group box, so hiding the group hides them too.
QGroupBox* COtherToolFunctionConfig::buildUpgradeGroup()
{
  m_upgradeGroup = new QGroupBox(tr("Upgrade"), this);
  m_upgradeGroup->setObjectName(QStringLiteral("groupBoxUpgrade"));
  auto* grid = new QGridLayout(m_upgradeGroup);
  grid->setContentsMargins(20, 20, 20, 15);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(12);
  m_localLabel = new QLabel(tr("Local Upgrade:"), m_upgradeGroup);
  m_localLabel->setObjectName(QStringLiteral("labelLocalUpgrade"));
  m_fileLabel = new QLabel(tr("FileName"), m_upgradeGroup);
  m_fileLabel->setObjectName(QStringLiteral("labelFileName"));
  m_filePath = new QLineEdit(m_upgradeGroup);
  m_filePath->setObjectName(QStringLiteral("lineEditFilePath"));
  m_filePath->setAccessibleName(tr("FileName"));
  m_filePath->setMinimumWidth(320);
  m_browse = makeButton("toolButtonBrowse", tr("Browse"));
  m_localUpgrade = makeButton("toolButtonLocalUpgrade", tr("Upgrade"));
  grid->addWidget(m_localLabel, 0, 0);
  grid->addWidget(m_fileLabel, 0, 1);
  grid->addWidget(m_filePath, 0, 2);
  grid->addWidget(m_browse, 0, 3);
  grid->addWidget(m_localUpgrade, 0, 4);

  m_onlineLabel = new QLabel(tr("Online Upgrade:"), m_upgradeGroup);
  m_onlineLabel->setObjectName(QStringLiteral("labelUpgradeOnlineUpgrade"));
  m_onlineVersion = new QLabel(m_upgradeGroup);
  m_onlineVersion->setObjectName(QStringLiteral("labelOnlineUpgradeVersion"));
  // The device's own text.
  m_onlineVersion->setTextFormat(Qt::PlainText);
  m_onlineUpgrade = makeButton("toolButtonOnlineUpgrade", tr("Upgrade"));
  // Stays hidden until a load finds a newer version on offer (showOnlineRow).
  m_onlineUpgrade->hide();
  grid->addWidget(m_onlineLabel, 1, 0);
  grid->addWidget(m_onlineVersion, 1, 1, 1, 3);
  grid->addWidget(m_onlineUpgrade, 1, 4);
  grid->setColumnStretch(2, 1);
  return m_upgradeGroup;
}

QGroupBox* COtherToolFunctionConfig::buildMaintenanceGroup()
{
  using namespace other_tool_function;
  auto* group = new QGroupBox(tr("Auto Maintenance"), this);
  group->setObjectName(QStringLiteral("groupBoxAutoMaintenance"));
  auto* grid = new QGridLayout(group);
  grid->setContentsMargins(20, 20, 20, 15);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(12);
  const auto label = [group](const QString& text, const char* name) {
    auto* made = new QLabel(text, group);
    made->setObjectName(QLatin1String(name));
    return made;
  };
  const auto combo = [group](const char* name, const QString& accessible) {
    auto* made = new QComboBox(group);
    made->setObjectName(QLatin1String(name));
    made->setAccessibleName(accessible);
    made->setMinimumWidth(kComboWidth);
    made->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return made;
  };
  m_rebootDay = combo("comboBoxAutoReboot", tr("AutoReboot"));
  m_atLabel = label(tr("At"), "labelAt");
  m_rebootHour = combo("comboBoxAtTime", tr("At"));
  grid->addWidget(label(tr("AutoReboot"), "labelAutoReboot"), 0, 0);
  grid->addWidget(m_rebootDay, 0, 1);
  grid->addWidget(m_atLabel, 0, 2);
  grid->addWidget(m_rebootHour, 0, 3);

  m_deleteMode = combo("comboBoxAutoDelete", tr("AutoDelete"));
  m_daysAgo = new QLineEdit(group);
  m_daysAgo->setObjectName(QStringLiteral("lineEditDaysAgo"));
  m_daysAgo->setAccessibleName(tr("DaysAgo"));
  // The validator limits what is typed, not what setText puts in, and it lets 0 through.
  // onDaysAgoChanged covers both cases and keeps the field within 1 to 255.
  m_daysAgo->setValidator(new QIntValidator(0, kMostDaysAgo, m_daysAgo));
  m_daysAgo->setFixedWidth(70);
  m_daysAgoLabel = label(tr("DaysAgo"), "labelDaysAgo");
  grid->addWidget(label(tr("AutoDelete"), "labelAutoDelete"), 1, 0);
  grid->addWidget(m_deleteMode, 1, 1);
  grid->addWidget(m_daysAgo, 1, 2);
  grid->addWidget(m_daysAgoLabel, 1, 3);

  m_autoUpgradeLabel = label(tr("OnLineUpgrade"), "labelOnlineUpgrade");
  m_autoUpgrade = new QCheckBox(tr("AutoUpgrade"), group);
  m_autoUpgrade->setObjectName(QStringLiteral("checkBoxAutoUpgrade"));
  grid->addWidget(m_autoUpgradeLabel, 2, 0);
  grid->addWidget(m_autoUpgrade, 2, 1, 1, 3);
  grid->setColumnStretch(4, 1);
  return group;
}

QGroupBox* COtherToolFunctionConfig::buildExchangeGroup()
{
  auto* group = new QGroupBox(tr("Import and Export"), this);
  group->setObjectName(QStringLiteral("groupBoxImportAndExport"));
  auto* row = new QHBoxLayout(group);
  row->setContentsMargins(20, 20, 20, 15);
  row->setSpacing(12);
  m_import = makeButton("toolButtonImportConfig", tr("ImportConfig"));
  m_export = makeButton("toolButtonExportConfig", tr("ExportConfig"));
  row->addWidget(m_import);
  row->addWidget(m_export);
  row->addStretch(1);
  return group;
}

// List positions double as record values, so no separate mapping exists. Hour 7 is item 7 and
// reads "07:00"; the padding to two digits is for display only.
void COtherToolFunctionConfig::fillLists()
{
  for (const char* day : other_tool_function::kRebootDays)
    m_rebootDay->addItem(tr(day));
  for (int hour = 0; hour < 24; ++hour)
    m_rebootHour->addItem(QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')));
  m_deleteMode->addItems({tr("DeleteNever"), tr("DeleteCustom")});
}

// ---- Load and save --------------------------------------------------------------

void COtherToolFunctionConfig::describeRecord()
{
  using namespace other_tool_function;
  CRecordForm& f = form();
  // Setting a combo box to the index it already has emits nothing. If the last record and this one
  // both say "Never", the visibility slots would not run without the reset to -1.
  f.beforeLoad([this](CRecordBytes& record) {
    applyBoardRule(record);
    showOnlineRow(record);
    // Through no selection, so that the dependent widgets follow every load.
    for (QComboBox* box : {m_rebootDay, m_rebootHour, m_deleteMode})
      box->setCurrentIndex(-1);
  });
  // A day or hour no item stands for goes back as it came (the keep rule).
  f.int32(kRebootDay, m_rebootDay);
  f.int32(kRebootHour, m_rebootHour);
  f.flag(kAutoUpgrade, m_autoUpgrade).readOnly();
  // The deletion mode has no row of its own, as one number feeds two widgets. It is set here,
  // after the reset in beforeLoad, so onAutoDeleteChanged runs even when the mode is the same as
  // in the last load.
  f.afterLoad([this](CRecordBytes& record) {
    showDeletion(record);
    showAutoUpgradeRow(record);
  });
  f.afterSave([this](CRecordBytes& record) { saveDeletion(record); });
}

// Board name and exact build date must all match: the named board built on 2014-09-27 keeps its
// upgrade group. Once the rule has matched, later loads return at once and nothing shows the group
// again, even for another device's record.
void COtherToolFunctionConfig::applyBoardRule(const CRecordBytes& record)
{
  using namespace other_tool_function;
  if (m_boardHidden || !record.text(kVersion, kVersionWidth).contains(kFixedBoard) ||
      record.int32(kBuiltYear) != kFixedYear || record.int32(kBuiltMonth) != kFixedMonth ||
      record.int32(kBuiltDay) != kFixedDay)
    return;
  for (QWidget* local : {static_cast<QWidget*>(m_localLabel), static_cast<QWidget*>(m_fileLabel),
                         static_cast<QWidget*>(m_filePath), static_cast<QWidget*>(m_browse),
                         static_cast<QWidget*>(m_localUpgrade)})
    local->hide();
  m_upgradeGroup->hide();
  m_boardHidden = true;
}

// Two separate questions are answered here: whether the device offers online upgrades at all,
// which shows the row, and whether the offered version is newer, which shows the button. The text
// is set even while the row is hidden.
void COtherToolFunctionConfig::showOnlineRow(const CRecordBytes& record)
{
  using namespace other_tool_function;
  const bool offered = record.byte(kOnlineOffered) != 0;
  m_onlineLabel->setVisible(offered);
  m_onlineVersion->setVisible(offered);
  bool upgradable = false;
  if (record.int32(kOnlineCheck) <= 0) {
    m_onlineVersion->setText(tr("Online Failed"));
  } else {
    // The zero padding is what makes the byte comparison work: "2014-10-08" sorts after
    // "2014-09-26", but it would sort before "2014-9-26". An offered version of the same date does
    // not count as newer.
    const QByteArray built = QString::asprintf("%04d-%02d-%02d", record.int32(kBuiltYear), record.int32(kBuiltMonth),
                                               record.int32(kBuiltDay))
                                 .toLatin1();
    // Dates in that form compare as their bytes do.
    upgradable = record.int32(kNewerVersion) > 0 && record.text(kOfferedDate, kOfferedDateWidth) > built;
    m_onlineVersion->setText(upgradable ? offeredVersion(record.text(kOfferedName, kOfferedNameWidth))
                                        : tr("Online Version New"));
  }
  // A newer version alone is not enough: without the offer byte the button would stand alone
  // beside a hidden label.
  m_onlineUpgrade->setVisible(offered && upgradable);
}

// Zero and negative days both show as "DeleteNever". The hidden field then gets "1", so that the
// operator finds a valid number on switching to "DeleteCustom".
void COtherToolFunctionConfig::showDeletion(const CRecordBytes& record)
{
  const qint32 days = record.int32(other_tool_function::kDeleteDays);
  m_deleteMode->setCurrentIndex(days > 0 ? other_tool_function::kDeleteCustom : 0);
  // The field corrects what it is given (300 shows as 255).
  m_daysAgo->setText(days > 0 ? QString::number(days) : QStringLiteral("1"));
  // Read back from the widgets rather than taken from the record, because the field may have
  // corrected the number by now. For a record of 300 the remembered text is "255", which is what
  // saveDeletion will find if nobody touches it.
  m_loadedDeleteMode = m_deleteMode->currentIndex();
  m_loadedDaysAgo = m_daysAgo->text();
}

// Both bytes must be nonzero for the row to appear. The tick itself comes from the read-only row
// in describeRecord, whether or not it can be seen.
void COtherToolFunctionConfig::showAutoUpgradeRow(const CRecordBytes& record)
{
  using namespace other_tool_function;
  const bool shown = record.byte(kAutoUpgradeOffered) != 0 && record.byte(kAutoUpgradeShown) != 0;
  m_autoUpgradeLabel->setVisible(shown);
  m_autoUpgrade->setVisible(shown);
}

void COtherToolFunctionConfig::saveDeletion(CRecordBytes& record) const
{
  // Days the widgets could not show (300, -1) go back as loaded until the
  // operator changes one of the two.
  if (m_deleteMode->currentIndex() == m_loadedDeleteMode && m_daysAgo->text() == m_loadedDaysAgo)
    return;
  // Reached only when mode or text differs from the load. The comparison looks at the state now,
  // not at what was touched: 300 shown as 255, changed to 30 and back to 255, still leaves 300 in
  // the record. "DeleteNever" writes 0 whatever number the hidden field holds.
  const bool custom = m_deleteMode->currentIndex() == other_tool_function::kDeleteCustom;
  record.setInt32(other_tool_function::kDeleteDays, custom ? m_daysAgo->text().toInt() : 0);
}

// ---- Dependent widgets ------------------------------------------------------------

void COtherToolFunctionConfig::onAutoRebootDayChanged(int index)
{
  // The reset before a load passes -1 here; the widgets keep their visibility until a real
  // selection follows, which avoids flicker.
  if (index < 0)
    return;
  // Index 0 is "Never", which needs no hour. Hiding the hour box leaves its selection as it is.
  m_atLabel->setVisible(index > 0);
  m_rebootHour->setVisible(index > 0);
}

void COtherToolFunctionConfig::onAutoDeleteChanged(int index)
{
  if (index < 0)
    return;
  // The number and its label belong to "DeleteCustom" only; the text survives hiding and is there
  // again when the mode comes back.
  m_daysAgo->setVisible(index > 0);
  m_daysAgoLabel->setVisible(index > 0);
}

void COtherToolFunctionConfig::onDaysAgoChanged(const QString& text)
{
  // setText emits textChanged again, so this slot calls itself once more and stops because the
  // corrected number is in range. Empty text, "0" and "-3" become "1", and 300 becomes "255". A
  // number too large for an int fails to convert and so becomes "1", not "255".
  bool number = false;
  const int days = text.toInt(&number);
  if (!number || days <= 0)
    m_daysAgo->setText(QStringLiteral("1"));
  else if (days > kMostDaysAgo)
    m_daysAgo->setText(QString::number(kMostDaysAgo));
}

// ---- Upgrades ---------------------------------------------------------------------

void COtherToolFunctionConfig::onBtnLocalUpgradeBrowse()
{
  // A cancelled dialog returns an empty path, which acceptFirmwarePath ignores, so an earlier
  // choice stays in the field.
  acceptFirmwarePath(
      QFileDialog::getOpenFileName(this, tr("Upgrade File"), QStringLiteral("/"), QStringLiteral("Bin (*.bin)")));
}

void COtherToolFunctionConfig::acceptFirmwarePath(const QString& path)
{
  if (path.isEmpty())
    return;
  // Counts characters, so 256 pass and 257 are refused with the old path left in place. The field
  // can also be typed into, past this check; the byte limit is tested when the upgrade starts.
  if (path.size() > kMostPathCharacters) {
    FancyMessageBox::showMessage(tr("The upgrade filepath is too long!"));
    return;
  }
  m_filePath->setText(path);
}

void COtherToolFunctionConfig::onBtnLocalUpgradeUpgrade()
{
  const QString path = m_filePath->text();
  // The core takes the path as text in the local code page (UTF-8 here),
  // counted in bytes.
  const QByteArray bytes = path.toLocal8Bit();
  // Characters and bytes differ outside ASCII: 200 characters of three bytes each pass the limit
  // of 256 characters but make 600 bytes, over the 511 allowed.
  if (bytes.size() > kMostPathBytes) {
    FancyMessageBox::showMessage(tr("The upgrade filepath is too long!"));
    return;
  }
  // isFile is false for a folder and for a path that does not exist, so both get the same message
  // as an empty field.
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    FancyMessageBox::showMessage(tr("Please select a upgrade file!"));
    return;
  }
  // The signal carries a bare pointer, so the bytes are kept in a member that outlives this slot.
  // They stay put until the next local upgrade replaces them.
  m_firmwarePath = bytes;
  emit startUpgrade(m_firmwarePath.data(), int(m_firmwarePath.size()), other_tool_function::kUpgradeMode);
  emit returnToMainPanel();
}

void COtherToolFunctionConfig::onBtnOnlineUpgradeUpgrade()
{
  // The array is one byte longer than the 144 copied, so the zero at its end remains as a
  // terminator. The length sent does not count it. Copying out of the page's buffer keeps the sent
  // block apart from a later load.
  m_onlineInfo.fill(0);
  std::memcpy(m_onlineInfo.data(), buffer() + other_tool_function::kOnlineInfo, kOnlineInfoSize);
  emit startUpgrade(m_onlineInfo.data(), kOnlineInfoSize, other_tool_function::kOnlineMode);
  emit returnToMainPanel();
}

// ---- Configuration file -------------------------------------------------------------

void COtherToolFunctionConfig::onBtnExportConfig()
{
  if (m_exchange->isBusy())
    return;
  // The dialog runs its own event loop, so the page's record can change while it is open. That is
  // why canSave is asked in exportInto, after the dialog has closed, and not here.
  exportInto(QFileDialog::getExistingDirectory(this, tr("Export Config File"), QStringLiteral("/"),
                                               QFileDialog::ShowDirsOnly));
}

void COtherToolFunctionConfig::exportInto(const QString& folder)
{
  // Only while the page holds the bound pair's record: a device that
  // answered it is one of the maker's, which answers this one too.
  if (canSave())
    m_exchange->startExport(folder);
}

void COtherToolFunctionConfig::onUpdateExportDeviceConfig(long device, int channel, int type, char* data, int result)
{
  // Passed on without asking canSave: the exchange has to see the answer even if the page has lost
  // its record since the request.
  m_exchange->onExported(device, channel, type, data, result);
}

void COtherToolFunctionConfig::onBtnImportConfig()
{
  if (m_exchange->isBusy())
    return;
  importFrom(QFileDialog::getOpenFileName(this, tr("Import Config File"), QStringLiteral("/"),
                                          QStringLiteral("Cfg (*.cfg)")));
}

void COtherToolFunctionConfig::importFrom(const QString& path)
{
  // Asked after the dialog closed, as for an export; without the bound pair's record the chosen
  // file is dropped without a message.
  if (canSave())
    m_exchange->startImport(path);
}

void COtherToolFunctionConfig::onUpdateDeviceImportConfigResult(long device, int channel, int type, int result)
{
  m_exchange->onImported(device, channel, type, result);
}

void COtherToolFunctionConfig::onExchangeBusy(bool busy)
{
  // Either kind of exchange disables both buttons, because export and import share one buffer.
  m_import->setEnabled(!busy);
  m_export->setEnabled(!busy);
}
