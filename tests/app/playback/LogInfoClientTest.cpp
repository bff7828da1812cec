// The log page's Client tab over the real core and the logged-in user's real
// logs.db: fixtures written in one transaction and read back through the log
// manager, paged 128 at a time.
#include "playback/LogInfoClient.h"

#include "GatewayTestSupport.h"
#include "gateway/SqlLogManager.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QToolButton>

#include <cstring>
#include <vector>

namespace LogInfoClientTest {

// Tests the client log tab by writing rows straight into the user's database and searching them
// through the tab's own widgets. writeRows uses a connection of its own beside the log manager's,
// and kindRows mixes two kinds so that filtering and paging are tested together. The remark of a
// row usually carries its number in the fixture, which identifies the record even though the tab
// numbers each page from one. Rows start at 08:00 on a fixed day, and SetUp sets the tab's range
// to that day, so a test that writes to another day must move the range too.
const QDate kDay(2026, 3, 1);
const QDateTime kFirst(kDay, QTime(8, 0, 0));
const QString kConnection = QStringLiteral("client-log-fixture");

// One row of the operation log as a fixture writes it.
struct FixtureRow {
  int subType;
  // Zero or a negative number leaves the device column empty.
  int device = 0;
  // Counted from 0 here and from 1 in the table; -1 stands for no channel and shows an empty cell.
  int channel = 0;
  QString info;
};

class CLogInfoClientTest : public CGatewayTest {
protected:
  void SetUp() override
  {
    CGatewayTest::SetUp();
    // writeRows opens this path. A fatal failure in SetUp keeps the test body from running, so no
    // test starts without a database.
    ASSERT_FALSE(CSqlLogManager::instance()->databasePath().isEmpty());
    m_tab = std::make_unique<CLogInfoClient>();
    m_tab->beginEdit()->setDateTime(QDateTime(kDay, QTime(0, 0, 0)));
    m_tab->endEdit()->setDateTime(QDateTime(kDay, QTime(23, 59, 59)));
    FancyMessageBox::instance()->setText(QString());
  }
  void TearDown() override
  {
    m_tab.reset();
    // writeRows returns early when one of its assertions fails and then skips its own removal;
    // this clears the leftover connection.
    QSqlDatabase::removeDatabase(kConnection);
    CGatewayTest::TearDown();
  }

  // Writes the rows a second apart from 08:00 of the fixture's day (or a
  // day after it), in one transaction, beside the manager's own connection.
  static void writeRows(const std::vector<FixtureRow>& rows, int day = 0)
  {
    {
      // As long as the handle or the query exists the connection counts as in use, so both stay in
      // this block and the removal comes after it.
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
      db.setDatabaseName(CSqlLogManager::instance()->databasePath());
      // Waits up to five seconds if the manager's connection holds a lock, instead of failing at
      // once.
      db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
      ASSERT_TRUE(db.open());
      // Without a transaction SQLite would commit each insert separately, which is very slow for
      // the thousands of rows of the largest fixture.
      ASSERT_TRUE(db.transaction());
      QSqlQuery query(db);
      query.prepare(QStringLiteral("INSERT INTO operateLogInfo(time,DeviceID,ChannelID,LogType,SubLogType,Info,"
                                   "Status) VALUES (?,?,?,0,?,?,0)"));
      // The values are bound by position, so their order must follow the placeholders: time,
      // device, channel, kind, remark.
      for (size_t i = 0; i < rows.size(); ++i) {
        // Written in the manager's own time format so that its range search matches. Row i falls i
        // seconds after 08:00:00, so even the 16512 rows of the largest fixture end at 12:35:11,
        // on the same day.
        query.addBindValue(
            kFirst.addDays(day).addSecs(static_cast<int>(i)).toString(QLatin1String(CSqlLogManager::kTimeFormat)));
        query.addBindValue(rows[i].device);
        query.addBindValue(rows[i].channel);
        query.addBindValue(rows[i].subType);
        query.addBindValue(rows[i].info);
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
      }
      ASSERT_TRUE(db.commit());
      db.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
  }

  // count rows of the kind, each remark its number from 1, after every
  // other row a row of another kind.
  static std::vector<FixtureRow> kindRows(int kind, int count, int otherKind)
  {
    // Gives count + count / 2 rows in all: 10 become 15, and 128 become 192.
    std::vector<FixtureRow> rows;
    for (int i = 1; i <= count; ++i) {
      rows.push_back({kind, 0, 0, QString::number(i)});
      if (i % 2 == 0)
        rows.push_back({otherKind, 0, 0, QStringLiteral("other")});
    }
    return rows;
  }

  // Works because each entry's index equals its code. Codes 19 to 21 have a text but no entry, so
  // they cannot be selected.
  void selectKind(int code) { m_tab->subTypeBox()->setCurrentIndex(code); }
  int rows() const { return m_tab->model()->rowCount(); }
  QString cell(int row, int column) const { return m_tab->model()->item(row, column)->text(); }
  QString numbers() const
  {
    // Joins the first and last values of the number column, such as "1-128". An empty table has no
    // items to read, hence the early empty string.
    return rows() == 0 ? QString() : cell(0, 0) + QLatin1Char('-') + cell(rows() - 1, 0);
  }
  bool previousOn() const { return m_tab->previousButton()->isEnabled(); }
  bool nextOn() const { return m_tab->nextButton()->isEnabled(); }
  static QString toast() { return FancyMessageBox::instance()->text(); }
  static void clearToast() { FancyMessageBox::instance()->setText(QString()); }

  std::unique_ptr<CLogInfoClient> m_tab;
};

TEST_F(CLogInfoClientTest, BuildsTheGridWithTodaysRangeAndTheKindsOfTheFilter)
{
  // A new tab, because SetUp has already moved the range of the fixture's own away from today.
  CLogInfoClient fresh;
  EXPECT_EQ(fresh.beginEdit()->dateTime(), QDateTime(QDate::currentDate(), QTime(0, 0, 0)));
  EXPECT_EQ(fresh.endEdit()->dateTime(), QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
  EXPECT_EQ(fresh.beginEdit()->contextMenuPolicy(), Qt::NoContextMenu);
  EXPECT_EQ(fresh.endEdit()->contextMenuPolicy(), Qt::NoContextMenu);
  QComboBox* kinds = fresh.subTypeBox();
  // "All" and the 18 kinds that can be filtered.
  ASSERT_EQ(kinds->count(), 19);
  EXPECT_EQ(kinds->itemText(0), QStringLiteral("All"));
  EXPECT_EQ(kinds->itemText(1), QStringLiteral("Login"));
  EXPECT_EQ(kinds->itemText(18), QStringLiteral("Call View"));
  for (int i = 0; i < kinds->count(); ++i)
    EXPECT_EQ(kinds->itemData(i).toInt(), i);
  const QStringList labels{"No.", "Time", "User Name", "Type", "Device", "Channel", "Remark"};
  for (int column = 0; column < labels.size(); ++column)
    EXPECT_EQ(fresh.model()->horizontalHeaderItem(column)->text(), labels[column]);
  EXPECT_EQ(fresh.searchButton()->objectName(), QStringLiteral("CommonToolButton"));
  EXPECT_EQ(fresh.previousButton()->objectName(), QStringLiteral("EnableToolButton"));
  EXPECT_EQ(fresh.nextButton()->objectName(), QStringLiteral("EnableToolButton"));
  EXPECT_FALSE(fresh.previousButton()->isEnabled());
  EXPECT_FALSE(fresh.nextButton()->isEnabled());
}

TEST_F(CLogInfoClientTest, TheKindTextsByTheirCodes)
{
  // Codes 19 to 21 have texts although the filter does not list them; a code outside the table
  // gives an empty text.
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {0, "All"},          {1, "Login"},         {3, "Start Preview"}, {9, "Download Record"},
      {14, "PTZ Control"}, {15, "Change Video Color"}, {18, "Call View"},     {19, "Save Tour Node"},
      {20, "Remove Tour Node"}, {21, "Call Tour"}, {22, ""},            {-1, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CLogInfoClient::operationKindText(c.code), QString::fromLatin1(c.text)) << c.code;
}

// A kind selected: the page is full at 128, and a following empty page says so.
TEST_F(CLogInfoClientTest, AKindPagesByTheRowsThatArrived)
{
  const struct {
    const char* name;
    int records;
    int firstPageRows;
    bool nextOnFirstPage;
  } cases[] = {
      {"127 records fill one page", 127, 127, false},
      {"128 records offer a next page", 128, 128, true},
  };
  // Each case on a day of its own.
  int day = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ++day;
    // Every second record is followed by a row of kind 6, so 127 records lie among 190 rows.
    // Counting all the rows would wrongly offer a next page.
    writeRows(kindRows(5, c.records, 6), day);
    m_tab->beginEdit()->setDateTime(QDateTime(kDay.addDays(day), QTime(0, 0, 0)));
    m_tab->endEdit()->setDateTime(QDateTime(kDay.addDays(day), QTime(23, 59, 59)));
    selectKind(5);
    clearToast();
    m_tab->searchButton()->click();
    EXPECT_EQ(rows(), c.firstPageRows);
    EXPECT_EQ(cell(0, 6), QStringLiteral("1"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("Start Record"));
    EXPECT_FALSE(previousOn());
    EXPECT_EQ(nextOn(), c.nextOnFirstPage);
    EXPECT_EQ(toast(), QString());
    if (!c.nextOnFirstPage)
      continue;
    // 128 records fill the page exactly, and a full page alone cannot tell whether more follow.
    // Next is therefore offered and leads to an empty page, from which Previous still goes back.
    m_tab->nextButton()->click();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(toast(), QStringLiteral("No logs"));
    EXPECT_TRUE(previousOn());
    EXPECT_FALSE(nextOn());
    m_tab->previousButton()->click();
    EXPECT_EQ(rows(), 128);
    EXPECT_EQ(cell(127, 6), QStringLiteral("128"));
    EXPECT_FALSE(previousOn());
    EXPECT_TRUE(nextOn());
  }
}

TEST_F(CLogInfoClientTest, AllPagesThroughEveryKindAndNumbersEachPageFromOne)
{
  std::vector<FixtureRow> fixture;
  // Runs through codes 1 to 21, including those the filter does not list. The 200 rows split into
  // pages of 128 and 72.
  for (int i = 0; i < 200; ++i)
    fixture.push_back({1 + i % 21, 0, 0, QString::number(i + 1)});
  writeRows(fixture);
  selectKind(0);
  m_tab->searchButton()->click();
  EXPECT_EQ(rows(), 128);
  EXPECT_EQ(numbers(), QStringLiteral("1-128"));
  EXPECT_EQ(cell(0, 6), QStringLiteral("1"));
  EXPECT_FALSE(previousOn());
  EXPECT_TRUE(nextOn());

  m_tab->nextButton()->click();
  EXPECT_EQ(rows(), 72);
  EXPECT_EQ(numbers(), QStringLiteral("1-72"));
  // The page is numbered from 1 again, so the remark is what shows that it starts with record 129.
  EXPECT_EQ(cell(0, 6), QStringLiteral("129"));
  EXPECT_EQ(cell(71, 6), QStringLiteral("200"));
  EXPECT_TRUE(previousOn());
  EXPECT_FALSE(nextOn());

  m_tab->previousButton()->click();
  EXPECT_EQ(rows(), 128);
  EXPECT_EQ(cell(0, 6), QStringLiteral("1"));
  EXPECT_FALSE(previousOn());
  EXPECT_TRUE(nextOn());
}

// Under "All" the manager's count and ids cannot tell an empty page from a
// full one; the rows that arrived can, in both modes.
TEST_F(CLogInfoClientTest, AnEmptyPageAfterAFullOneSaysNoLogsUnderAllAndUnderAKind)
{
  writeRows(kindRows(2, 128, 2));  // 192 rows, all of them "Logout"
  // All the rows have code 2, so both modes see the same 192: a full page, then 64 rows that
  // switch Next off.
  for (int kind : {0, 2}) {
    SCOPED_TRACE(kind);
    selectKind(kind);
    m_tab->searchButton()->click();
    ASSERT_TRUE(nextOn());
    m_tab->nextButton()->click();
    ASSERT_EQ(rows(), 64);
    EXPECT_FALSE(nextOn());
  }
  // Exactly one full page on the next day, so that the page after it is empty.
  writeRows(std::vector<FixtureRow>(128, FixtureRow{2, 0, 0, QString()}), 1);
  // setDate changes the day and keeps the times, so the range still covers the whole day.
  m_tab->beginEdit()->setDate(kDay.addDays(1));
  m_tab->endEdit()->setDate(kDay.addDays(1));
  for (int kind : {0, 2}) {
    SCOPED_TRACE(kind);
    selectKind(kind);
    m_tab->searchButton()->click();
    ASSERT_EQ(rows(), 128);
    EXPECT_TRUE(nextOn());
    clearToast();
    m_tab->nextButton()->click();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(toast(), QStringLiteral("No logs"));
    EXPECT_TRUE(previousOn());
    EXPECT_FALSE(nextOn());
  }
}

TEST_F(CLogInfoClientTest, NoMatchLeavesAnEmptyTableWithBothButtonsOff)
{
  writeRows(kindRows(3, 10, 4));
  // Under "All" the date alone rules the rows out; kind 7 does not occur in the fixture at all.
  for (int kind : {0, 7}) {
    SCOPED_TRACE(kind);
    selectKind(kind);
    m_tab->beginEdit()->setDate(kDay.addDays(1));
    m_tab->endEdit()->setDate(kDay.addDays(1));
    clearToast();
    m_tab->searchButton()->click();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(toast(), QStringLiteral("No logs"));
    EXPECT_FALSE(previousOn());
    EXPECT_FALSE(nextOn());
  }
}

TEST_F(CLogInfoClientTest, BeginNotBeforeEndIsRefusedAndTheRowsStay)
{
  writeRows(kindRows(3, 10, 4));
  m_tab->searchButton()->click();
  // Ten rows of kind 3 and five of kind 4: no kind was selected, so the tab searches them all.
  ASSERT_EQ(rows(), 15);
  // The first begin equals the end and the second lies one second after it, so equality is refused
  // as well.
  for (const QDateTime& begin : {QDateTime(kDay, QTime(23, 59, 59)), QDateTime(kDay.addDays(1), QTime(0, 0, 0))}) {
    m_tab->beginEdit()->setDateTime(begin);
    clearToast();
    m_tab->searchButton()->click();
    EXPECT_EQ(toast(), QStringLiteral("Begin time more than end time"));
    EXPECT_EQ(rows(), 15);
  }
}

// The manager keeps the row ids of pages 0..127 only: page 127 offers no next.
TEST_F(CLogInfoClientTest, NextStopsOnTheLastPageTheManagerKeeps)
{
  // 129 pages of 128 rows, one page more than the manager keeps. The last page it keeps is
  // therefore full, and Next can go off only because of the limit.
  std::vector<FixtureRow> fixture(16512, FixtureRow{4, 0, 0, QString()});
  for (size_t i = 0; i < fixture.size(); ++i)
    fixture[i].info = QString::number(i + 1);
  writeRows(fixture);
  selectKind(4);
  m_tab->searchButton()->click();
  int pages = 1;
  // The bound of 200 ends the loop if Next never switches off; the page count below then fails.
  while (nextOn() && pages < 200) {
    m_tab->nextButton()->click();
    ++pages;
  }
  EXPECT_EQ(pages, 128);
  EXPECT_EQ(rows(), 128);
  // Page 127, counted from 0, starts with record 16257.
  EXPECT_EQ(cell(0, 6), QString::number(127 * 128 + 1));
  EXPECT_TRUE(previousOn());
  EXPECT_FALSE(nextOn());
}

TEST_F(CLogInfoClientTest, RowsShowTheLoggedInUserTheDeviceAndTheChannelFromOne)
{
  const int camera = addEmulatedDevice(kCamera);
  const int removed = addEmulatedDevice(kRecorder);
  ASSERT_GT(camera, 0);
  ASSERT_GT(removed, 0);
  ASSERT_GE(gateway()->removeDevice(removed), 0);
  Tarsk_DeviceInfo gone{};
  // Confirms that the core no longer knows the device, so its row must show the text for a missing
  // one.
  ASSERT_EQ(gateway()->getDeviceInfo(removed, &gone), -2);
  // Longer than the record's text field: the table shows 63 of the 70 characters.
  const QString longRemark(70, QLatin1Char('r'));
  writeRows({
      {20, camera, 0, QStringLiteral("tour node")},
      {0, removed, -1, QString()},
      {22, 0, 3, QString::fromUtf8("\xC3\xA4rger")},
      {1, -4, 7, longRemark},
  });
  // "All" is needed here, because codes 20 and 22 have no entry of their own.
  selectKind(0);
  m_tab->searchButton()->click();
  ASSERT_EQ(rows(), 4);
  // The time column shows the second-by-second spacing of writeRows. Code 0 is "All" in the
  // filter, but as the kind of a row it shows an empty cell.
  const struct {
    const char* name;
    QStringList cells;
  } expected[] = {
      {"a kind shown only under All, a known device, channel 0",
       {"1", "2026-03-01 08:00:00", "admin", "Remove Tour Node", "dev1", "1", "tour node"}},
      {"code 0 has no kind text; a removed device; no channel",
       {"2", "2026-03-01 08:00:01", "admin", "", "Device Not Exist", "", ""}},
      {"a code past the table; no device", {"3", "2026-03-01 08:00:02", "admin", "", "", "4", "\xC3\xA4rger"}},
      {"a negative device; the remark as the record's field holds it",
       {"4", "2026-03-01 08:00:03", "admin", "Login", "", "8", QString(63, QLatin1Char('r'))}},
  };
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(expected[row].name);
    for (int column = 0; column < 7; ++column) {
      EXPECT_EQ(cell(row, column), expected[row].cells[column]) << column;
      EXPECT_EQ(m_tab->model()->item(row, column)->textAlignment(), Qt::AlignCenter);
    }
  }
}

// A record whose text fills all 64 bytes carries no terminator.
TEST_F(CLogInfoClientTest, AFullRemarkFieldIsReadWithItsBound)
{
  Tarsk_LogInfo record{};
  record.SubType = 3;
  record.Channel = -1;
  // Fills the field to its last byte. A remark read from the database is cut to 63 characters, so
  // this state is built by hand and passed straight to the slot.
  std::memset(record.Text, 'x', sizeof record.Text);
  // None of its bytes is zero, so a read running past the field would lengthen the text and fail
  // the comparison.
  record.Status = 0x41414141;  // what would follow an unbounded read
  m_tab->onQueryLogInfoResult(record);
  ASSERT_EQ(rows(), 1);
  EXPECT_EQ(cell(0, 6), QString(64, QLatin1Char('x')));
}

}  // namespace LogInfoClientTest
