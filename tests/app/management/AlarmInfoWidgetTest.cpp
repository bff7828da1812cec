// The alarm information page over the real core: alarms the emulator raises
// fill the list, the limit read from the user's config.ini empties it, the
// counter button marks everything processed and a double click in the status
// column toggles one entry.
#include "management/AlarmInfoWidget.h"

#include "DevEmuWorld.h"
#include "GatewayTestSupport.h"
#include "gateway/AppSettings.h"
#include "widgets/ModelManager.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace AlarmInfoWidgetTest {

constexpr int kMakerMotion = 4;  // the maker's event number the emulator raises

// The record starts value-initialised, so a field that is not set here keeps its empty value.
// Records made for different channels differ in the channel alone.
Tarsk_LogInfo alarm(int channel)
{
  Tarsk_LogInfo record{};
  record.LogType = 1;
  record.SubType = 2;
  record.Channel = channel;
  record.Year = 2026;
  record.Month = 12;
  record.Day = 17;
  return record;
}

// The model manager is a single shared object: it is fetched after the base fixture is up and
// released after the base has torn down, so the models still exist while the base shuts down.
class CAlarmInfoWidgetTest : public CGatewayTest {
protected:
  void SetUp() override
  {
    CGatewayTest::SetUp();
    m_models = CModelManager::instance();
  }
  void TearDown() override
  {
    CGatewayTest::TearDown();
    CModelManager::release();
  }

  // The value goes into the file of the user admin. Tests that need a stored limit call this
  // before they construct the page. The assertion inside leaves only this helper, not the calling
  // test.
  static void storeLimit(const QVariant& value)
  {
    ASSERT_TRUE(setUserSettingValue(QStringLiteral("admin"), QStringLiteral("System/MaxAlarmInfoNum"), value));
  }
  QStandardItemModel* alarms() const { return m_models->getModel(AlarmListModel); }
  // Hands records straight to the model manager, without emulator or core. The rows can be checked
  // as soon as the call returns. Channels start at 0 on each call, and repeated channels still add
  // rows: 2 alarms and then 1 give 3.
  void addAlarms(int count)
  {
    for (int n = 0; n < count; ++n)
      m_models->onAlarmInfo(alarm(n));
  }
  // Reads the flag behind the status text in column 1. The row must exist, because the item is
  // used without a null check.
  bool processed(int row) const { return alarms()->item(row, 1)->data(ItemRole::Processed).toBool(); }
  static void doubleClickCell(QTableView& table, int row, int column)
  {
    // The header's height settles with the first layout after show.
    QCoreApplication::processEvents();
    // The rectangle is in viewport coordinates, which is why the clicks go to the viewport and not
    // to the table itself.
    const QRect cell = table.visualRect(table.model()->index(row, column));
    // The first press and release of a double click, then the second.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  }
  int alarmsHeard() const { return m_recorder->count("alarmInfo(Tarsk_LogInfo)"); }
  // The core subscribes to a device's alarms after its login: the first
  // alarm is raised again until one comes through.
  void raiseMotion(int emulated)
  {
    // Earlier alarms stay counted in the recorder, so success is a count above this starting value
    // and not a fixed number.
    const int heard = alarmsHeard();
    for (int attempt = 0; attempt < 40 && alarmsHeard() == heard; ++attempt) {
      // A fatal assertion in a helper returns from the helper only. Callers therefore wrap the
      // call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
      ASSERT_TRUE(CDevEmuWorld::Instance().RaiseAlarm(emulated, {kMakerMotion, 0, true}));
      waitFor([&] { return alarmsHeard() > heard; }, 500);
    }
    ASSERT_GT(alarmsHeard(), heard);
    // The recorder may have heard the signal before queued receivers did; this delivers what is
    // already queued to them.
    QCoreApplication::sendPostedEvents();
  }

  CModelManager* m_models = nullptr;
};

TEST_F(CAlarmInfoWidgetTest, TheLimitComesFromTheUsersSettingsAndIsNeverZeroOrNegative)
{
  // The cases share one settings file and each stored value stays there, so the case without a key
  // has to come first.
  struct Case {
    const char* shows;
    QVariant stored;  // invalid: no key
    int limit;
  } cases[] = {
      {"no key", QVariant(), 30000},
      {"zero", 0, 30000},
      {"negative", -5, 30000},
      {"not a number", QStringLiteral("many"), 30000},
      {"three", 3, 3},
      {"a large limit", 100000, 100000},
  };
  for (const Case& c : cases) {
    if (c.stored.isValid())
      storeLimit(c.stored);
    CAlarmInfoWidget page;
    EXPECT_EQ(page.maxAlarmInfoNum(), c.limit) << c.shows;
  }
  // The file still holds 100000 from the last case. Getting 30000 after 0 and after -1 shows that
  // the setter falls back to the default and not to the stored value.
  CAlarmInfoWidget page;
  page.setMaxAlarmInfoNum(12);
  EXPECT_EQ(page.maxAlarmInfoNum(), 12);
  page.setMaxAlarmInfoNum(0);
  EXPECT_EQ(page.maxAlarmInfoNum(), 30000);
  page.setMaxAlarmInfoNum(-1);
  EXPECT_EQ(page.maxAlarmInfoNum(), 30000);
}

TEST_F(CAlarmInfoWidgetTest, LaysOutTheCounterTheClearButtonAndTheTable)
{
  addAlarms(2);
  CAlarmInfoWidget page;
  // The text is unprocessed alarms over all alarms. These two were in the model before the page
  // existed, so the page has to count on construction.
  EXPECT_EQ(page.countButton()->text(), QStringLiteral("2/2"));
  EXPECT_EQ(page.countButton()->objectName(), QStringLiteral("CommonToolButton"));
  EXPECT_EQ(page.clearButton()->objectName(), QStringLiteral("CommonToolButton"));
  EXPECT_EQ(page.clearButton()->text(), QStringLiteral("Clear List"));
  EXPECT_EQ(page.layout()->contentsMargins(), QMargins(35, 30, 35, 30));
  QTableView* table = page.alarmTable();
  EXPECT_EQ(table->model(), alarms());
  EXPECT_TRUE(table->verticalHeader()->isHidden());
  EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(table->selectionMode(), QAbstractItemView::NoSelection);
  QList<int> widths;
  for (int column = 0; column < 6; ++column)
    widths << table->columnWidth(column);
  EXPECT_EQ(widths, (QList<int>{40, 300, 180, 180, 180, 180}));
  // An alarm that arrives while the page exists must update the counter without a reload.
  addAlarms(1);
  EXPECT_EQ(page.countButton()->text(), QStringLiteral("3/3"));
}

TEST_F(CAlarmInfoWidgetTest, AlarmsOfTheEmulatorFillRowsAndTheFourthPastALimitOfThreeStartsAnew)
{
  setSettingAlarmMotionDetect(true);
  storeLimit(3);
  CAlarmInfoWidget page;
  const int camera = addEmulatedDevice(kCamera);
  ASSERT_TRUE(waitLoggedIn(camera));
  // One alarm per pass, and the row is awaited before the next is raised, so the count climbs
  // through 1, 2 and 3 and stays within the limit.
  for (int n = 1; n <= 3; ++n) {
    ASSERT_NO_FATAL_FAILURE(raiseMotion(kCamera));
    ASSERT_TRUE(waitFor([&] { return alarms()->rowCount() == n; })) << n;
    EXPECT_EQ(page.countButton()->text(), QStringLiteral("%1/%1").arg(n));
  }
  EXPECT_EQ(alarms()->item(0, 4)->text(), QStringLiteral("dev1"));
  // Column 0 is a running number starting at 1, so row 2 shows 3.
  EXPECT_EQ(alarms()->item(2, 0)->text(), QStringLiteral("3"));
  // With this alarm the total would be 4, past the limit of 3. The old rows go and the new alarm
  // becomes row 0, numbered 1 again.
  ASSERT_NO_FATAL_FAILURE(raiseMotion(kCamera));
  ASSERT_TRUE(waitFor([&] { return alarms()->rowCount() == 1; }));
  // Gives late events time to arrive, so that a second clearing or a doubled row would show up in
  // the checks below.
  settle(100);
  EXPECT_EQ(alarms()->rowCount(), 1);
  EXPECT_EQ(alarms()->item(0, 0)->text(), QStringLiteral("1"));
  EXPECT_EQ(alarms()->item(0, 4)->text(), QStringLiteral("dev1"));
  EXPECT_EQ(page.countButton()->text(), QStringLiteral("1/1"));
}

TEST_F(CAlarmInfoWidgetTest, TheDefaultLimitKeepsThirtyThousandAndEmptiesPastIt)
{
  CAlarmInfoWidget page;
  addAlarms(2);
  // The slot is called directly with a total of 30000 and 2 unprocessed, which saves adding that
  // many alarms. A total equal to the limit keeps the two real rows; one more empties the list.
  page.onUpdateAlarmNum(30000, 2);
  EXPECT_EQ(alarms()->rowCount(), 2);
  EXPECT_EQ(page.countButton()->text(), QStringLiteral("2/30000"));
  page.onUpdateAlarmNum(30001, 2);
  EXPECT_EQ(alarms()->rowCount(), 0);
  EXPECT_EQ(page.countButton()->text(), QStringLiteral("0/0"));
}

TEST_F(CAlarmInfoWidgetTest, ANegativeLimitInTheFileEmptiesOnceAndNotForever)
{
  // The stored -1 counts as the default of 30000, so three alarms stay in the list until the
  // button clears them.
  storeLimit(-1);
  CAlarmInfoWidget page;
  addAlarms(3);
  EXPECT_EQ(alarms()->rowCount(), 3);
  page.clearButton()->click();
  EXPECT_EQ(alarms()->rowCount(), 0);
  EXPECT_EQ(page.countButton()->text(), QStringLiteral("0/0"));
  // Counting restarts from the emptied list: one alarm gives 1/1, not 4/4.
  addAlarms(1);
  EXPECT_EQ(page.countButton()->text(), QStringLiteral("1/1"));
}

TEST_F(CAlarmInfoWidgetTest, ALowerLimitEmptiesOnlyAtTheNextReport)
{
  CAlarmInfoWidget page;
  addAlarms(5);
  // Setting the limit does not look at the five rows already there. The status change below makes
  // the model report its total, and 5 is past 2, so the list is emptied then.
  page.setMaxAlarmInfoNum(2);
  EXPECT_EQ(alarms()->rowCount(), 5);
  m_models->onProcessSatusChanged(0, true);
  EXPECT_EQ(alarms()->rowCount(), 0);
  EXPECT_EQ(page.countButton()->text(), QStringLiteral("0/0"));
}

TEST_F(CAlarmInfoWidgetTest, TheCounterMarksAllAndADoubleClickInTheStatusColumnToggles)
{
  addAlarms(3);
  CAlarmInfoWidget page;
  // The window must be large enough and really shown, because the clicks below need cells with a
  // position on screen.
  page.resize(1200, 500);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  QTableView* table = page.alarmTable();

  // The first double click sets the flag and leaves 2 of 3 unprocessed; the second on the same
  // cell takes it back.
  doubleClickCell(*table, 1, 1);
  EXPECT_TRUE(processed(1));
  EXPECT_EQ(alarms()->item(1, 1)->text(), QStringLiteral("Processed"));
  EXPECT_EQ(page.countButton()->text(), QStringLiteral("2/3"));
  doubleClickCell(*table, 1, 1);
  EXPECT_FALSE(processed(1));
  EXPECT_EQ(page.countButton()->text(), QStringLiteral("3/3"));
  // Every column but the status column is tried on row 2, which was not touched before, so a wrong
  // toggle would show in its flag and in the counter.
  for (int column : {0, 2, 3, 4, 5})
    doubleClickCell(*table, 2, column);
  EXPECT_FALSE(processed(2));
  EXPECT_EQ(page.countButton()->text(), QStringLiteral("3/3"));
  // Below the last row: no entry.
  const QPoint belowRows(table->columnViewportPosition(1) + 5, table->viewport()->height() - 3);
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, belowRows);
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, belowRows);
  EXPECT_EQ(page.countButton()->text(), QStringLiteral("3/3"));

  // The counter is a button too: one click marks all three rows, and the rows themselves stay
  // until the list is cleared.
  page.countButton()->click();
  EXPECT_TRUE(processed(0) && processed(1) && processed(2));
  EXPECT_EQ(page.countButton()->text(), QStringLiteral("0/3"));
  page.clearButton()->click();
  EXPECT_EQ(alarms()->rowCount(), 0);
  EXPECT_EQ(page.countButton()->text(), QStringLiteral("0/0"));
}

}  // namespace AlarmInfoWidgetTest
