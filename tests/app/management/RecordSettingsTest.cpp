// The record settings page over the real core: drive boxes from folders of
// the test's own, the free-space rule, plans stored in the user's real
// storage.db and settings in the user's config.ini, the bounds file.
#include "management/RecordSettings.h"

#include "GatewayTestSupport.h"
#include "common/UserFolder.h"
#include "management/RecordDriveList.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <unistd.h>

namespace RecordSettingsTest {

// The cast comes before the shift, so 5 * kGiB (5368709120) is computed in 64 bits; a plain int
// could not hold it.
constexpr qint64 kGiB = qint64(1) << 30;

// The drive list the page reads is static state of CRecordDriveList, so a test installs its
// folders before it builds a CRecordSettings.
class CRecordSettingsTest : public CGatewayTest {
protected:
  void TearDown() override
  {
    // The installed folders and the free-space function outlive the test that set them. They go
    // first, so that the next test does not start with drives of this one.
    CRecordDriveList::uninstall();
    CGatewayTest::TearDown();
  }

  // The trailing slash matters: the page shows a drive under exactly the text installed here, and
  // the tests compare the two.
  QString drive(const QString& name)
  {
    const QString path = homePath(QStringLiteral("drives/") + name);
    QDir().mkpath(path);
    return path + QLatin1Char('/');
  }

  static QString userFolder() { return CUserFolder::Path(QStringLiteral("admin"), CUserFolder::LocalAccount); }

  // Finds a button by its visible text, since the page's Apply and Restore Default are looked up
  // by caption. The result is nullptr when no caption matches exactly.
  static QToolButton* button(QWidget& page, const QString& text)
  {
    for (QToolButton* candidate : page.findChildren<QToolButton*>())
      if (candidate->text() == text)
        return candidate;
    return nullptr;
  }

  // The message box is one shared instance and keeps its last text, so a test that reads it more
  // than once has to clear it in between.
  static QString toast() { return FancyMessageBox::instance()->text(); }

  // Rows of the Plan table: Wnd -> "Enable Begin End bDaysWeek bMon..bSun".
  static QMap<int, QString> planRows()
  {
    QMap<int, QString> rows;
    {
      // This inner block destroys the QSqlDatabase and QSqlQuery before removeDatabase() runs; Qt
      // warns about a connection still in use and breaks its queries otherwise.
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plan-test"));
      db.setDatabaseName(userFolder() + QStringLiteral("/storage.db"));
      // A database that does not open, or one without a Plan table, gives no rows. An empty map
      // therefore also means that nothing was ever stored.
      if (db.open()) {
        QSqlQuery query(db);
        query.exec(QStringLiteral("SELECT Wnd, Enable, DaysOfWeek, Begin, End, bDaysWeek, bMon, bTue, bWedn, "
                                  "bThur, bFri, bSat, bSun FROM Plan"));
        while (query.next()) {
          QStringList values;
          // Column 0 is the window, used as the key. The joined text follows the SELECT, so
          // DaysOfWeek is the second value, before Begin and End.
          for (int column = 1; column < 13; ++column)
            values << query.value(column).toString();
          // A second row for the same window would replace the first, so the size of the map
          // counts distinct windows.
          rows.insert(query.value(0).toInt(), values.join(QLatin1Char(' ')));
        }
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plan-test"));
    return rows;
  }

  // Selects by item data and not by position, because the list has an entry more than there are
  // windows. Data 2 is the window shown as "3".
  static void selectWindow(CRecordSettings& page, int window)
  {
    auto* list = page.findChild<QComboBox*>(QStringLiteral("comboBoxWindow"));
    list->setCurrentIndex(list->findData(window));
  }

  static void setTimes(CRecordSettings& page, QTime start, QTime end)
  {
    page.findChild<QTimeEdit*>(QStringLiteral("m_teStart"))->setTime(start);
    page.findChild<QTimeEdit*>(QStringLiteral("m_teEnd"))->setTime(end);
  }
};

TEST_F(CRecordSettingsTest, OffersWritableFoldersNineToARowAndLeavesAProbeFolderAlone)
{
  QStringList roots;
  // Ten folders are one more than a row holds, so the last box has to wrap to row 1, column 0.
  for (int n = 0; n < 10; ++n)
    roots << drive(QStringLiteral("d%1").arg(n));
  const QString holdsProbe = drive(QStringLiteral("probe"));
  // The name the page uses for its own write probe is already taken here, by a folder with
  // something in it.
  QDir().mkpath(holdsProbe + QStringLiteral("drvprobe/kept"));
  const QString missing = homePath(QStringLiteral("drives/missing/"));
  writeHomeFile(QStringLiteral("drives/file"), "not a folder");
  // Three ways to be refused: the probe's name is taken, the folder does not exist, and the path
  // names a regular file.
  QStringList refused{holdsProbe, missing, homePath(QStringLiteral("drives/file/"))};
  if (geteuid() != 0) {  // root writes through any mode
    refused << drive(QStringLiteral("readonly"));
    // Read and execute without write: the folder can be entered and listed, but nothing can be
    // created in it.
    QFile::setPermissions(refused.last(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  }
  // The refused folders come after the good ones, so the boxes expected are simply the first ten
  // of the list, in the same order.
  CRecordDriveList::installFolders(QStringList(roots) << refused);

  CRecordSettings page;
  auto* grid = page.findChild<QGridLayout*>(QStringLiteral("gridLayout"));
  ASSERT_NE(grid, nullptr);
  QStringList shown;
  for (int n = 0; n < 10; ++n) {
    auto* box = qobject_cast<QCheckBox*>(grid->itemAtPosition(n / 9, n % 9)->widget());
    ASSERT_NE(box, nullptr) << n;
    shown << box->text();
  }
  EXPECT_EQ(shown, roots);
  // Counts the whole grid, so a refused folder cannot hide in a cell the loop above did not look
  // at.
  EXPECT_EQ(grid->count(), 10);
  // Checking for write access must not remove a folder that was there before, nor what it holds.
  EXPECT_TRUE(QDir(holdsProbe + QStringLiteral("drvprobe/kept")).exists());
  for (const QString& root : roots)
    EXPECT_FALSE(QDir(root + QStringLiteral("drvprobe")).exists()) << root.toStdString();
}

TEST_F(CRecordSettingsTest, ChecksTheFreeSpaceEveryCheckedDriveNeeds)
{
  const QString root = drive(QStringLiteral("d"));
  CRecordDriveList::installFolders({root});
  // The space needed follows the leave-space value: 5000 asks for 5 * 2^30 bytes and 6000 for 6 *
  // 2^30. Exactly that much passes and one byte less is refused. A free size of -1 means it could
  // not be read.
  struct Case {
    int leaveSpace;
    qint64 freeBytes;
    QString toast;
  } cases[] = {
      {5000, 5 * kGiB, QStringLiteral("Success!")},
      {5000, 5 * kGiB - 1, QStringLiteral("disk %1 was not enough free space, the free space must be more than 5GB")},
      {6000, 6 * kGiB - 1, QStringLiteral("disk %1 was not enough free space, the free space must be more than 6GB")},
      {6000, 6 * kGiB, QStringLiteral("Success!")},
      {5000, -1, QStringLiteral("the free space of disk %1 could not be read")},
  };
  CRecordSettings page;
  page.show();
  // The order of the cases counts. The last success stores 6000 and the refusal after it has 5000
  // in the box, so the 6000 read back at the end shows that a refused Apply leaves the file alone.
  for (const Case& c : cases) {
    // The function refers to an element of cases, which lives until the test body ends; TearDown()
    // uninstalls it after that.
    CRecordDriveList::installFreeBytes([&c](const QString&) { return c.freeBytes; });
    page.findChild<QSpinBox*>(QStringLiteral("m_sbLeaveSpace"))->setValue(c.leaveSpace);
    page.findChild<QCheckBox*>(QStringLiteral("driveBox"))->setChecked(true);
    // Without this, a "Success!" left from an earlier case could pass for the answer to this one.
    FancyMessageBox::instance()->setText(QString());
    button(page, QStringLiteral("Apply"))->click();
    // arg() is used only where the text has a %1, because Qt warns about an argument without a
    // place marker.
    EXPECT_EQ(toast(), c.toast.contains(QLatin1String("%1")) ? c.toast.arg(root) : c.toast) << c.freeBytes;
  }
  // The last success stored the drive; the refusals after it stored nothing.
  QSettings ini(userFolder() + QStringLiteral("/config.ini"), QSettings::IniFormat);
  EXPECT_EQ(ini.value(QStringLiteral("Record/Disks")).toStringList(), QStringList{root});
  EXPECT_EQ(ini.value(QStringLiteral("Record/LeaveSpace")).toInt(), 6000);
}

TEST_F(CRecordSettingsTest, ApplyOnAllStoresSixtyFourEqualPlans)
{
  CRecordDriveList::installFolders({});
  CRecordSettings page;
  page.show();
  // 64 windows and the entry for all of them. The page opens on that entry, so the Apply below
  // needs no window selected.
  EXPECT_EQ(page.findChild<QComboBox*>(QStringLiteral("comboBoxWindow"))->count(), 65);
  setTimes(page, QTime(8, 0, 0), QTime(17, 30, 0));
  page.findChild<QCheckBox*>(QStringLiteral("m_ckbEnable"))->setChecked(true);
  page.findChild<QCheckBox*>(QStringLiteral("m_ckbTuesday"))->setChecked(true);
  button(page, QStringLiteral("Apply"))->click();
  EXPECT_EQ(toast(), QStringLiteral("Success!"));
  const QMap<int, QString> rows = planRows();
  ASSERT_EQ(rows.size(), 64);
  EXPECT_EQ(rows.firstKey(), 0);
  EXPECT_EQ(rows.lastKey(), 63);
  // Times are stored as seconds of the day: 8:00 is 8 * 3600 = 28800 and 17:30 is 17.5 * 3600 =
  // 63000. The lone 1 after bDaysWeek and bMon is bTue.
  for (const QString& row : rows)
    EXPECT_EQ(row, QStringLiteral("1 1 28800 63000 0 0 1 0 0 0 0 0"));
}

TEST_F(CRecordSettingsTest, StartNotBeforeEndWarnsAndStoresNothing)
{
  CRecordDriveList::installFolders({});
  CRecordSettings page;
  page.show();
  selectWindow(page, 2);
  // Equal times are the edge of the rule: an end has to be later than its start, not just no
  // earlier.
  setTimes(page, QTime(8, 0, 0), QTime(8, 0, 0));
  // The warning is modal and blocks inside click(), so whatever answers it must exist before the
  // click.
  CMessageBoxAnswerer answer(0);
  button(page, QStringLiteral("Apply"))->click();
  EXPECT_EQ(answer.question(),
            QStringLiteral("warning: the start time is larger than or equal to the end time,please select the right time!"));
  EXPECT_TRUE(planRows().isEmpty());
  // The refusal comes before both stores: neither a plan nor the package time of the same page is
  // written.
  EXPECT_FALSE(QSettings(userFolder() + QStringLiteral("/config.ini"), QSettings::IniFormat)
                   .contains(QStringLiteral("Record/PackageTime")));
}

TEST_F(CRecordSettingsTest, RestoreDefaultResetsEveryStoredPlan)
{
  CRecordDriveList::installFolders({});
  CRecordSettings page;
  page.show();
  // Stores a plan that differs from the defaults in all 64 windows, so that a window left out by
  // the reset would show.
  setTimes(page, QTime(1, 0, 0), QTime(2, 0, 0));
  page.findChild<QCheckBox*>(QStringLiteral("m_ckbEnable"))->setChecked(true);
  page.findChild<QCheckBox*>(QStringLiteral("m_ckbFriday"))->setChecked(true);
  button(page, QStringLiteral("Apply"))->click();
  ASSERT_EQ(planRows().size(), 64);

  // A later session views only window "3".
  CRecordSettings later;
  later.show();
  selectWindow(later, 2);
  {
    // Answer 1 declines. The block ends this answerer before the next one is made, so the two
    // never wait for the same question.
    CMessageBoxAnswerer no(1);
    button(later, QStringLiteral("Restore Default"))->click();
    EXPECT_EQ(no.question(), QStringLiteral("Prompt: Do you want to delete the record plan?"));
  }
  // Window 40 stands for the others: still 1:00 to 2:00 (3600 to 7200) on Friday, so declining
  // changed nothing.
  EXPECT_EQ(planRows().value(40), QStringLiteral("1 1 3600 7200 0 0 0 0 0 1 0 0"));
  CMessageBoxAnswerer yes(0);
  button(later, QStringLiteral("Restore Default"))->click();
  const QMap<int, QString> rows = planRows();
  ASSERT_EQ(rows.size(), 64);
  // All 64 rows are reset although the page shows a single window. Enable, DaysOfWeek and both
  // times go to 0, while the Friday flag, the tenth value, stays as it was stored.
  for (const QString& row : rows)
    EXPECT_EQ(row, QStringLiteral("0 0 0 0 0 0 0 0 0 1 0 0"));
  QSettings ini(userFolder() + QStringLiteral("/config.ini"), QSettings::IniFormat);
  EXPECT_EQ(ini.value(QStringLiteral("Record/LeaveSpace")).toInt(), 5000);
  EXPECT_EQ(ini.value(QStringLiteral("Record/PackageTime")).toInt(), 30);
  EXPECT_TRUE(ini.value(QStringLiteral("Record/IsCover")).toBool());
  EXPECT_TRUE(ini.value(QStringLiteral("Record/Disks")).toStringList().isEmpty());
  EXPECT_FALSE(later.findChild<QCheckBox*>(QStringLiteral("m_ckbEnable"))->isChecked());
  // The page shows the end of the day here, although the End stored in the row is 0.
  EXPECT_EQ(later.findChild<QTimeEdit*>(QStringLiteral("m_teEnd"))->time(), QTime(23, 59, 59));
}

TEST_F(CRecordSettingsTest, StoredLeaveSpaceBelowTheBoundShowsTheBound)
{
  CRecordDriveList::installFolders({});
  Tarsk_RecordSettings settings;
  // Both values lie outside the default bounds, one below and one above: 0 is shown as 5000 and
  // 300 as 120. They go in through the core, because the page would not let them be typed.
  settings.LeaveSpace = 0;
  settings.PackageTime = 300;
  ASSERT_EQ(Tarsk_Client_SetRecordSettings(&settings), 1);
  CRecordSettings page;
  page.show();
  EXPECT_EQ(page.findChild<QSpinBox*>(QStringLiteral("m_sbLeaveSpace"))->value(), 5000);
  EXPECT_EQ(page.findChild<QSpinBox*>(QStringLiteral("m_sbPackageTime"))->value(), 120);
  EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("labelReseveSpace"))->text(), QStringLiteral("5000-5000000(MB)"));
  EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("labelPacketTime"))->text(), QStringLiteral("5-120(minute)"));
}

TEST_F(CRecordSettingsTest, HostileBoundsGiveTheDefaults)
{
  // Each case is the body of a [Record] section and the bounds expected from it: nothing set, a
  // valid set, a negative minimum with a maximum beyond 32 bits, minimum above maximum, and text
  // or zero as a minimum.
  struct Case {
    QByteArray record;
    int minLeave, maxLeave, minPackage, maxPackage;
  } cases[] = {
      {"", 5000, 5000000, 5, 120},
      {"MinLeaveSpace=1000\nMaxLeaveSpace=9000\nMinPackageTime=1\nMaxPackageTime=60\n", 1000, 9000, 1, 60},
      {"MinLeaveSpace=-1\nMaxLeaveSpace=99999999999\n", 5000, 5000000, 5, 120},
      {"MinLeaveSpace=9000\nMaxLeaveSpace=1000\nMinPackageTime=60\nMaxPackageTime=10\n", 5000, 5000000, 5, 120},
      {"MinLeaveSpace=abc\nMinPackageTime=0\n", 5000, 5000000, 5, 120},
  };
  for (const Case& c : cases) {
    // Replaces the whole file, so no key of the case before is left to influence this one.
    writeHomeFile(QStringLiteral("data/users/admin/config.ini"), "[Record]\n" + c.record);
    const CRecordSettings::Bounds bounds = CRecordSettings::readBounds(QStringLiteral("admin"));
    EXPECT_EQ(bounds.minLeaveSpace, c.minLeave) << c.record.constData();
    EXPECT_EQ(bounds.maxLeaveSpace, c.maxLeave) << c.record.constData();
    EXPECT_EQ(bounds.minPackageTime, c.minPackage) << c.record.constData();
    EXPECT_EQ(bounds.maxPackageTime, c.maxPackage) << c.record.constData();
  }
}

// The mounted volumes as the page sees them: folders the operator can write
// to, never a kernel or in-memory file system.
TEST(CRecordDriveListTest, OffersWritableFoldersOfRealVolumesOnly)
{
  // This test has no fixture to reset the drive list, so it drops installed folders itself and
  // looks at the machine's own volumes.
  CRecordDriveList::uninstall();
  // A machine with no writable volume gives an empty list, and the test then passes without
  // checking a folder.
  for (const QString& root : CRecordDriveList::writableRoots()) {
    SCOPED_TRACE(root.toStdString());
    EXPECT_TRUE(root.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(root).isDir());
    // The write check has to clean up after itself on real volumes too.
    EXPECT_FALSE(QDir(root + QLatin1String(CRecordDriveList::kProbeFolder)).exists());
    const QByteArray type = QStorageInfo(root).fileSystemType();
    for (const char* pseudo : {"proc", "sysfs", "tmpfs", "devtmpfs", "overlay", "squashfs"})
      EXPECT_NE(type, QByteArray(pseudo));
  }
}

}  // namespace RecordSettingsTest
