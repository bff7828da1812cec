// The maintenance tab over the real core and the device emulator: the board
// rule, the online row, the automatic-maintenance fields and what a save
// writes of them, the firmware path's limits and a local upgrade that
// reaches the panel.
#include "DeviceConfigTestSupport.h"

#include "deviceconfig/DeviceConfigWidget.h"
#include "deviceconfig/framework/ConfigFunctionId.h"
#include "deviceconfig/framework/DeviceConfigPanel.h"
#include "deviceconfig/tools/OtherToolFunctionConfig.h"
#include "deviceconfig/tools/ToolManagerConfig.h"
#include "widgets/ButtonPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace maintenance_test {

// The blocks of the record: automatic maintenance (written), upgrade (read).
constexpr int kMaintenanceBlock = 0x201A;
constexpr int kUpgradeBlock = 0x201B;

}  // namespace maintenance_test

using namespace maintenance_test;

// Fixture for the maintenance tab on the recorder. A test puts a changed block into the emulator,
// opens the tab so that it loads it, looks at the widgets and, for the maintenance block, reads
// back what a save sent. The upgrade block decides about the upgrade group and the online row, the
// maintenance block about the automatic-maintenance fields.
class COtherToolFunctionConfigTest : public CDeviceConfigTest {
protected:
  CToolManagerConfig* tool() { return qobject_cast<CToolManagerConfig*>(hub()->functionPage(ConfigFuncTool)); }
  COtherToolFunctionConfig* page() { return tool()->otherFunctionPage(); }

  // Opens Tool Manager on the maintenance tab and waits for its record.
  void openPage()
  {
    // The load count is read before anything is shown, so the load caused by opening is the one
    // waited for. Going to the panel first makes every call a new opening, even when the tab was
    // already on screen. Tab 2 is the maintenance tab.
    COtherToolFunctionConfig* maintenance = page();
    const int loads = maintenance->loadCount();
    hub()->onReturnMainPanel();
    hub()->onFunctionSelected(ConfigFuncTool);
    tool()->tabWidget()->setCurrentIndex(2);
    // A failed ASSERT leaves only this helper; the calling test goes on and reports its own
    // failures.
    ASSERT_TRUE(waitLoaded(maintenance, loads));
  }

  // The recorder bound as a whole with its upgrade block patched first.
  void openWithUpgrade(const std::vector<std::pair<int, QByteArray>>& patches)
  {
    // Always starts from the seeded copy, so the patches of one opening never leak into the next
    // and an empty list restores the seed. Each patch replaces as many bytes as it brings, which
    // keeps the block's size and all later offsets.
    QByteArray block = m_seededUpgrade;
    for (const auto& [offset, bytes] : patches)
      block.replace(offset, bytes.size(), bytes);
    putEmulatedBlock(kEmuRecorder, kUpgradeBlock, block);
    openPage();
  }

  void openWithMaintenance(const std::vector<std::pair<int, QByteArray>>& patches)
  {
    // Same rule as for the upgrade block: what an earlier save left on the device is replaced by
    // the seed plus these patches.
    QByteArray block = m_seededMaintenance;
    for (const auto& [offset, bytes] : patches)
      block.replace(offset, bytes.size(), bytes);
    putEmulatedBlock(kEmuRecorder, kMaintenanceBlock, block);
    openPage();
  }

  // Saves the tab as Apply does and returns the block the device got.
  QByteArray savedMaintenance()
  {
    // The mark keeps a block written by an earlier save from being taken for this one.
    const size_t mark = writeMark();
    tool()->onApply();
    SDevEmuConfigWrite write;
    EXPECT_TRUE(waitWrite(kEmuRecorder, kMaintenanceBlock, mark, &write));
    return write.data;
  }

  template <typename Widget>
  Widget* child(const char* name)
  {
    return pageChild<Widget>(page(), name);
  }

  // The recorder is bound before any test opens the page, and the seeds are copied before any test
  // changes them. The sizes are asserted because the tests address both blocks by fixed offsets.
  void SetUp() override
  {
    CDeviceConfigTest::SetUp();
    bind(device(kEmuRecorder), -1);
    m_seededUpgrade = emulatedBlock(kEmuRecorder, kUpgradeBlock);
    m_seededMaintenance = emulatedBlock(kEmuRecorder, kMaintenanceBlock);
    ASSERT_EQ(m_seededUpgrade.size(), 2988);
    ASSERT_EQ(m_seededMaintenance.size(), 100);
  }

  // The blocks as the emulator first served them: the base for every patch and the expected value
  // wherever nothing may change.
  QByteArray m_seededUpgrade;
  QByteArray m_seededMaintenance;
};

// The board name and the date must both match, as the 27th with the same name shows. That case has
// to run first: once the 26th has hidden the group, no later load brings it back.
TEST_F(COtherToolFunctionConfigTest, TheFixedBoardOfThatDayHidesTheUpgradeGroupForGood)
{
  const QByteArray board = text("ZX4410B_27K08M_T52_V4.02", 64);
  // The board name takes the first 64 bytes; year, month and day follow at 64 as three 32-bit
  // numbers.
  openWithUpgrade({{0, board}, {64, int32s({2014, 9, 27})}});
  auto* group = child<QGroupBox>("groupBoxUpgrade");
  EXPECT_FALSE(group->isHidden()) << "another day of the same board";
  EXPECT_FALSE(child<QLineEdit>("lineEditFilePath")->isHidden());

  openWithUpgrade({{0, board}, {64, int32s({2014, 9, 26})}});
  EXPECT_TRUE(group->isHidden());
  // isHidden() tells only a widget's own state, not that of its parent, so each of these must have
  // been hidden itself and not just with the group.
  for (const char* name : {"labelLocalUpgrade", "labelFileName", "lineEditFilePath"})
    EXPECT_TRUE(child<QWidget>(name)->isHidden()) << name;
  EXPECT_TRUE(page()->button(QStringLiteral("toolButtonBrowse"))->isHidden());
  EXPECT_TRUE(page()->button(QStringLiteral("toolButtonLocalUpgrade"))->isHidden());

  openWithUpgrade({});
  EXPECT_TRUE(group->isHidden()) << "a later load of other firmware";
}

// The fields involved: the check's result at 96, whether online upgrade exists at 100, whether a
// version is offered at 104, its name at 108 and its date at 236, right behind the name's 128
// bytes. The button needs a successful check, an offer and a date later than the build date.
TEST_F(COtherToolFunctionConfigTest, TheOnlineRowFollowsTheCheckTheOfferedDateAndName)
{
  // The seed: built 2026-01-15, the check answered, "<model>_V2.0.0" of 2026-03-01 offered.
  struct SCase {
    const char* name;
    std::vector<std::pair<int, QByteArray>> patches;
    bool rowShown;
    const char* label;  // null: the offered version as the seed names it
    bool button;
  };
  // Reads up to the first zero byte, so the padding of the name field is left out.
  const QByteArray offeredName = QByteArray(m_seededUpgrade.constData() + 108);
  ASSERT_TRUE(offeredName.contains("_V2.0.0")) << offeredName.constData();
  // The label starts at the V of the first "_V": "A_V_V3" gives "V_V3", and a name without "_V" is
  // shown whole. A check result of 0 or -3 counts as failed, with or without an offer. An offer of
  // 2026-01-15, the build day itself, is not newer; 2026-01-16 is.
  const SCase cases[] = {
      {"offered, newer", {}, true, "V2.0.0", true},
      {"check failed", {{96, le32(0)}}, true, "Online Failed", false},
      {"check failed, nothing offered", {{96, le32(-3)}, {104, le32(0)}}, true, "Online Failed", false},
      {"offered on the build day", {{236, text("2026-01-15", 16)}}, true, "Online Version New", false},
      {"offered a day later", {{236, text("2026-01-16", 16)}}, true, "V2.0.0", true},
      {"no newer version", {{104, le32(0)}}, true, "Online Version New", false},
      {"a name without _V", {{108, text("FIRMWARE-2", 128)}}, true, "FIRMWARE-2", true},
      {"a name of two _V", {{108, text("A_V_V3", 128)}}, true, "V_V3", true},
      {"no online upgrade", {{100, QByteArray(1, '\0')}}, false, nullptr, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    openWithUpgrade(c.patches);
    auto* label = child<QLabel>("labelOnlineUpgradeVersion");
    EXPECT_EQ(!child<QLabel>("labelUpgradeOnlineUpgrade")->isHidden(), c.rowShown);
    EXPECT_EQ(!label->isHidden(), c.rowShown);
    // When the row is hidden its text is of no interest and is not compared.
    if (c.label) {
      EXPECT_EQ(label->text(), QString::fromLatin1(c.label));
    }
    EXPECT_EQ(!page()->button(QStringLiteral("toolButtonOnlineUpgrade"))->isHidden(), c.button);
  }
}

// The signal carries a pointer, a length and a mode, 1 for online. The bytes sent are the block's
// own from offset 108 on, beginning with the offered name.
TEST_F(COtherToolFunctionConfigTest, AnOnlineUpgradeSendsTheOfferedRecordAndReturnsToThePanel)
{
  openWithUpgrade({});
  QSignalSpy upgrades(page(), &COtherToolFunctionConfig::startUpgrade);
  QByteArray sent;
  // The spy would keep only the pointer, so the bytes are copied while the signal is being
  // delivered.
  QObject::connect(page(), &COtherToolFunctionConfig::startUpgrade, page(),
          [&sent](char* data, int length, int) { sent = QByteArray(data, length); });
  page()->button(QStringLiteral("toolButtonOnlineUpgrade"))->click();
  ASSERT_EQ(upgrades.size(), 1);
  EXPECT_EQ(upgrades.first().at(1).toInt(), COtherToolFunctionConfig::kOnlineInfoSize);
  EXPECT_EQ(upgrades.first().at(2).toInt(), 1);
  EXPECT_EQ(sent, m_seededUpgrade.mid(108, COtherToolFunctionConfig::kOnlineInfoSize));
  EXPECT_EQ(hub()->currentPage(), static_cast<QWidget*>(hub()->panel()));
}

// Bytes 0 and 16 decide together whether the row is shown. Byte 88 only sets the check mark, which
// is why it cannot bring the row back when either of them is 0.
TEST_F(COtherToolFunctionConfigTest, TheAutoUpgradeRowNeedsBothBytes)
{
  const struct {
    char first, second, on;
    bool shown;
  } cases[] = {{1, 1, 1, true}, {1, 1, 0, true}, {0, 1, 1, false}, {1, 0, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.first) << int(c.second) << int(c.on));
    openWithMaintenance({{0, QByteArray(1, c.first)}, {16, QByteArray(1, c.second)}, {88, QByteArray(1, c.on)}});
    EXPECT_EQ(!child<QCheckBox>("checkBoxAutoUpgrade")->isHidden(), c.shown);
    EXPECT_EQ(!child<QLabel>("labelOnlineUpgrade")->isHidden(), c.shown);
    if (c.shown) {
      EXPECT_EQ(child<QCheckBox>("checkBoxAutoUpgrade")->isChecked(), c.on != 0);
    }
  }
}

// Day, hour and days are 32-bit numbers at 4, 8 and 12. Each is written only if its widget was
// changed, so a value that no widget can show survives a save. The widgets are fetched once, as
// the page stays the same over all loads.
TEST_F(COtherToolFunctionConfigTest, TheMaintenanceFieldsLoadAndSaveByTheirRules)
{
  auto* day = child<QComboBox>("comboBoxAutoReboot");
  auto* hour = child<QComboBox>("comboBoxAtTime");
  auto* mode = child<QComboBox>("comboBoxAutoDelete");
  auto* days = child<QLineEdit>("lineEditDaysAgo");
  EXPECT_EQ(day->count(), 9);
  EXPECT_EQ(hour->count(), 24);
  EXPECT_EQ(hour->itemText(23), QStringLiteral("23:00"));
  EXPECT_EQ(itemTexts(mode), QStringList({QStringLiteral("DeleteNever"), QStringLiteral("DeleteCustom")}));

  // Sunday 03:00, after 30 days: shown and written back as they came.
  openWithMaintenance({});
  EXPECT_EQ(day->currentText(), QStringLiteral("Sunday"));
  EXPECT_EQ(hour->currentIndex(), 3);
  EXPECT_EQ(mode->currentIndex(), 1);
  EXPECT_EQ(days->text(), QStringLiteral("30"));
  EXPECT_EQ(differences(savedMaintenance(), m_seededMaintenance), QString());

  // Never: the hour hides, and goes back as its index; "DeleteNever" writes 0
  // whatever the days field holds.
  day->setCurrentIndex(0);
  EXPECT_TRUE(hour->isHidden());
  EXPECT_TRUE(child<QLabel>("labelAt")->isHidden());
  mode->setCurrentIndex(0);
  EXPECT_TRUE(days->isHidden());
  // The 12 bytes from offset 4 are the three numbers together: day 0, hour 3 although hidden, days
  // 0.
  QByteArray saved = savedMaintenance();
  EXPECT_EQ(saved.mid(4, 12), int32s({0, 3, 0}));

  // Days 0: "DeleteNever", with "1" in the hidden field.
  openWithMaintenance({{12, le32(0)}});
  EXPECT_EQ(mode->currentIndex(), 0);
  EXPECT_TRUE(days->isHidden());
  EXPECT_EQ(days->text(), QStringLiteral("1"));
  // Switching to "DeleteCustom" brings the field back with its "1", and that is what gets saved
  // without any typing.
  mode->setCurrentIndex(1);
  EXPECT_FALSE(days->isHidden());
  saved = savedMaintenance();
  EXPECT_EQ(saved.mid(12, 4), le32(1));

  // Values no widget shows go back as they came: day 12, hour 30, 300 days
  // (the field shows 255) and -5 days.
  openWithMaintenance({{4, int32s({12, 30, 300})}});
  EXPECT_EQ(day->currentIndex(), -1);
  EXPECT_EQ(hour->currentIndex(), -1);
  EXPECT_EQ(days->text(), QStringLiteral("255"));
  saved = savedMaintenance();
  EXPECT_EQ(saved.mid(4, 12), int32s({12, 30, 300}));
  openWithMaintenance({{12, le32(-5)}});
  // A negative number of days is shown as "DeleteNever" like 0, yet stays -5 when nothing is
  // changed.
  EXPECT_EQ(mode->currentIndex(), 0);
  EXPECT_EQ(savedMaintenance().mid(12, 4), le32(-5));

  // Changed, they are written: Tuesday, and 200 days typed.
  openWithMaintenance({{4, int32s({12, 30, 300})}});
  // The hour is left alone on purpose: 30 has to stay next to the new day 4 and the 200 days, so
  // each field is kept or written on its own.
  day->setCurrentIndex(4);
  days->selectAll();
  typeKeys(days, QStringLiteral("200"));
  saved = savedMaintenance();
  EXPECT_EQ(saved.mid(4, 12), int32s({4, 30, 200}));
  EXPECT_EQ(differences(saved.mid(16), m_seededMaintenance.mid(16)), QString());
}

// The field corrects itself while it is typed in: anything above 255 becomes 255, and 0 or an
// empty field becomes 1. 255 itself is still accepted.
TEST_F(COtherToolFunctionConfigTest, TheDaysFieldTurnsWhatItCannotTakeIntoOneOr255)
{
  openWithMaintenance({});
  auto* days = child<QLineEdit>("lineEditDaysAgo");
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"300", "255"}, {"255", "255"}, {"0", "1"}, {"7", "7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Selected first, so that the keys replace the old number and are not added to it.
    days->selectAll();
    typeKeys(days, QLatin1String(c.typed));
    EXPECT_EQ(days->text(), QLatin1String(c.shown));
  }
  days->selectAll();
  days->del();
  EXPECT_EQ(days->text(), QStringLiteral("1")) << "a cleared field";
}

// Two limits apply at different times: 256 characters when a path is accepted, and a limit in
// bytes when the upgrade is started.
TEST_F(COtherToolFunctionConfigTest, TheFirmwarePathKeepsToItsLimits)
{
  openPage();
  auto* path = child<QLineEdit>("lineEditFilePath");
  QSignalSpy upgrades(page(), &COtherToolFunctionConfig::startUpgrade);
  // The slash and 255 letters make 256 characters, the most that is accepted. With one more the
  // toast appears and the field keeps the path it had.
  const QString longest = QLatin1Char('/') + QString(255, QLatin1Char('a'));
  page()->acceptFirmwarePath(longest);
  EXPECT_EQ(path->text(), longest);
  clearToast();
  page()->acceptFirmwarePath(longest + QLatin1Char('b'));
  EXPECT_EQ(toast(), QStringLiteral("The upgrade filepath is too long!"));
  EXPECT_EQ(path->text(), longest);

  QToolButton* upgrade = page()->button(QStringLiteral("toolButtonLocalUpgrade"));
  // Nothing entered, a file that does not exist, and a directory all get the same message.
  for (const QString& missing : {QString(), longest, QStringLiteral("/")}) {
    SCOPED_TRACE(missing.toStdString());
    path->setText(missing);
    clearToast();
    upgrade->click();
    EXPECT_EQ(toast(), QStringLiteral("Please select a upgrade file!"));
  }

  // 200 characters of three bytes each: more than the core's 511 bytes.
  const QString wide = QLatin1Char('/') + QString(199, QChar(0x20AC));
  // At 200 characters the path is accepted, but in UTF-8 it takes 1 + 199 * 3 = 598 bytes, so it
  // is refused only when the upgrade is started.
  page()->acceptFirmwarePath(wide);
  ASSERT_EQ(path->text(), wide);
  clearToast();
  upgrade->click();
  EXPECT_EQ(toast(), QStringLiteral("The upgrade filepath is too long!"));
  // The spy has listened since the start, so none of the refused attempts sent the signal, and the
  // hub never left Tool Manager.
  EXPECT_EQ(upgrades.size(), 0);
  EXPECT_EQ(hub()->currentPage(), static_cast<QWidget*>(tool()));
}

// The name holds a non-ASCII letter, so the path has more bytes than characters and the length
// sent must count bytes.
TEST_F(COtherToolFunctionConfigTest, ALocalUpgradeOverTheEmulatorShowsOnThePanel)
{
  openPage();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString firmware = folder.filePath(QStringLiteral("Firmwäre.bin"));
  QFile file(firmware);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(4096, 'F'));
  // Closed before the upgrade starts, so that all 4096 bytes are on disk.
  file.close();
  QByteArray sent;
  QObject::connect(page(), &COtherToolFunctionConfig::startUpgrade, page(),
          [&sent](char* data, int length, int mode) { sent = QByteArray(data, length) + QByteArray::number(mode); });
  page()->acceptFirmwarePath(firmware);
  page()->button(QStringLiteral("toolButtonLocalUpgrade"))->click();
  // The mode was appended as a digit, so one comparison covers both path and mode.
  EXPECT_EQ(sent, firmware.toUtf8() + "0") << "the path in bytes, mode 0";
  CDeviceConfigPanel* panel = hub()->panel();
  EXPECT_EQ(hub()->currentPage(), static_cast<QWidget*>(panel));
  // The upgrade's progress disables the panel's groups.
  EXPECT_TRUE(waitFor([panel] { return !panel->group(ConfigGroupGeneral)->isEnabled(); }));
}
