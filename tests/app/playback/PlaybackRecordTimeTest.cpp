// The time-line record panel over the real core: rows per searched channel
// titled by the core's device records, segments and cursors, the records a
// click or a row play hands to the page, synchronised or not.
#include "playback/PlaybackRecordTime.h"

#include "GatewayTestSupport.h"
#include "playback/TimeAxle.h"
#include "playback/TimePanel.h"
#include "playback/TimePanelItem.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/Skin.h"

#include <QSignalSpy>
#include <QTreeWidget>

#include <cstring>

namespace PlaybackRecordTimeTest {

// Every time in the tests falls on this one day, so the literal keys such as 20260310090000 and
// the cut at 23:59:59 depend on it.
const QDate kDay(2026, 3, 10);

// Builds a record from clock times alone. An end earlier than the begin means the next day, so
// 23:00 to 00:30 becomes a record of ninety minutes.
Tarsk_RecordInfo record(int device, int channel, QTime begin, QTime end, int type = 3, QDate day = kDay)
{
  Tarsk_RecordInfo info;
  // The struct is filled field by field below, so whatever is not named there has to read as zero.
  std::memset(&info, 0, sizeof info);
  info.DeviceId = device;
  info.Channel = channel;
  info.Source = 1;
  info.RecordType = type;
  info.BeginTime = QDateTime(day, begin).toSecsSinceEpoch();
  QDateTime endTime(day, end);
  // The comparison is strict: equal begin and end give a record of no length, not one of a whole
  // day.
  if (end < begin)
    endTime = endTime.addDays(1);
  info.EndTime = endTime.toSecsSinceEpoch();
  // The name carries channel and begin time, so channel 0 at 09:00 becomes ch00_090000. The tests
  // tell played records apart by this name alone.
  std::snprintf(info.FileName, sizeof info.FileName, "ch%02d_%s", channel, qPrintable(begin.toString("hhmmss")));
  return info;
}

QDateTime at(QTime time)
{
  return QDateTime(kDay, time);
}

// Keeps the order of the list, so comparing the result checks the order of play as well as the
// choice of records.
QStringList fileNames(const QList<Tarsk_RecordInfo>& records)
{
  QStringList names;
  for (const Tarsk_RecordInfo& info : records)
    names << QString::fromLatin1(info.FileName);
  return names;
}

}  // namespace PlaybackRecordTimeTest

using namespace PlaybackRecordTimeTest;

class CPlaybackRecordTimeTest : public CGatewayTest {
protected:
  void SetUp() override
  {
    CGatewayTest::SetUp();
    m_recorderId = addEmulatedDevice(kRecorder);
    ASSERT_GT(m_recorderId, 0);
    // The message box is a singleton, and several tests read an empty text as "nothing was said",
    // so text left by an earlier test has to go.
    FancyMessageBox::instance()->setText(QString());
  }

  // Calls the panel's slot directly, without a search in the core. With the default result of 0
  // the record is taken; the tests pass -1 for a search that brought none.
  void search(const Tarsk_RecordInfo& info, int result = 0) { m_panel.onRecordSearched(0, 0, info, result); }
  QString title(int row) const { return m_panel.timePanel()->tree()->topLevelItem(row)->text(0); }
  CTimePanelItem* row(int index) const { return m_panel.timePanel()->item(index); }

  int m_recorderId = 0;
  // Built with the fixture object and therefore before SetUp runs. The same 256 is handed to
  // StopPlayback further down.
  CPlaybackRecordTime m_panel{256};
};

TEST_F(CPlaybackRecordTimeTest, SearchedRecordsOpenOneRowPerChannelTitledByTheDevice)
{
  EXPECT_EQ(m_panel.timePanel()->objectName(), QStringLiteral("TimePanel"));
  search(record(m_recorderId, 0, QTime(9, 0), QTime(9, 30), 1));
  search(record(m_recorderId, 0, QTime(9, 0), QTime(9, 20), 2));  // same begin second
  // The helper puts this end at 00:30 on the next day, which is what makes the cut at 23:59:59
  // observable.
  search(record(m_recorderId, 0, QTime(23, 0), QTime(0, 30)));    // runs past midnight
  search(record(m_recorderId, 1, QTime(8, 0), QTime(8, 10), 4));
  // Arrives second but begins an hour earlier than the channel's first record, so the row's cursor
  // has to move back from 08:00 to 07:00.
  search(record(m_recorderId, 1, QTime(7, 0), QTime(7, 10), 9));
  // Had this record counted, 06:00 would be the earliest begin. The checks for 07:00 and for only
  // two keys in the first row would then fail.
  search(record(m_recorderId, 0, QTime(6, 0), QTime(6, 10)), -1);  // a search that found nothing

  EXPECT_EQ(m_panel.highestRow(), 1);
  EXPECT_EQ(m_panel.rowKeys(), QStringList({QStringLiteral("%1-0").arg(m_recorderId), QStringLiteral("%1-1").arg(m_recorderId)}));
  // Both numbers in a title count from one: row 0 shows (1) and channel 0 shows as 1 after the
  // device name.
  EXPECT_EQ(title(0), QStringLiteral("(1) dev2-1"));
  EXPECT_EQ(title(1), QStringLiteral("(2) dev2-2"));
  EXPECT_EQ(m_panel.panelDay(), kDay);
  EXPECT_EQ(m_panel.timePanel()->axle()->anchor().date(), kDay);

  // The map is keyed by the begin time written as digits from year to second, so key order is time
  // order and a second record with the same begin replaces the first.
  const QMap<QString, Tarsk_RecordInfo> first = m_panel.records(0);
  ASSERT_EQ(first.keys(), QStringList({QStringLiteral("20260310090000"), QStringLiteral("20260310230000")}));
  EXPECT_EQ(first.first().RecordType, 2) << "the later record of the same second is kept";

  const QList<CTimePanelItem::Segment>& segments = row(0)->segments();
  // Segments are kept apart from the map: three are drawn here while the map above holds two
  // records.
  ASSERT_EQ(segments.size(), 3) << "both records of the same second are drawn";
  EXPECT_EQ(segments[0].color, skinColor(SkinRecordIOAlarm));
  EXPECT_EQ(segments[1].color, skinColor(SkinRecordMotion));
  EXPECT_EQ(segments[2].color, skinColor(SkinRecordRegular));
  EXPECT_EQ(segments[2].end, at(QTime(23, 59, 59))) << "a searched record is cut at the end of its day";
  EXPECT_EQ(row(1)->segments()[0].color, skinColor(SkinRecordMannal));
  EXPECT_EQ(row(1)->segments()[1].color, skinColor(SkinRecordMannal)) << "unknown types draw as manual";

  EXPECT_EQ(row(0)->currentTime(), at(QTime(9, 0)));
  EXPECT_EQ(row(1)->currentTime(), at(QTime(7, 0))) << "the earliest begin seen so far";
  EXPECT_EQ(m_panel.earliestBegin(), at(QTime(7, 0)));
}

TEST_F(CPlaybackRecordTimeTest, NineChannelsFillNineRowsAndATenthIsDropped)
{
  // Devices the core does not know leave the name empty.
  for (int channel = 0; channel < 10; ++channel)
    for (int hour : {1, 2})
      search(record(900, channel, QTime(hour + channel, 0), QTime(hour + channel, 30)));
  // A channel's late record lands in the row opened last.
  search(record(900, 0, QTime(20, 0), QTime(20, 30)));

  // Rows count from zero, so 8 is the ninth. Channels 0 to 8 took them in order and channel 9
  // found none left.
  EXPECT_EQ(m_panel.highestRow(), 8);
  EXPECT_EQ(m_panel.rowKeys().size(), 9);
  EXPECT_EQ(m_panel.timePanel()->rowCount(), 9);
  EXPECT_EQ(title(8), QStringLiteral("(9) -1")) << "the late record of the first channel titles the row it landed in";
  // Channel 8 brought two records, at 09:00 and 10:00, and the 20:00 record of channel 0 makes
  // three. Row 0 therefore keeps its own two.
  EXPECT_EQ(m_panel.records(8).size(), 3);
  EXPECT_EQ(row(8)->segments().size(), 3);
  EXPECT_EQ(m_panel.records(0).size(), 2);

  // Clearing drops records, keys, titles and times but not the row widgets, so the checks below
  // read row 8 again after the clear.
  m_panel.onClearRecordList();
  EXPECT_EQ(m_panel.highestRow(), -1);
  EXPECT_TRUE(m_panel.rowKeys().isEmpty());
  EXPECT_TRUE(m_panel.records(8).isEmpty());
  EXPECT_FALSE(m_panel.earliestBegin().isValid());
  EXPECT_TRUE(m_panel.panelDay().isNull());
  EXPECT_EQ(title(8), QStringLiteral("(9)"));
  EXPECT_TRUE(row(8)->segments().isEmpty());
  EXPECT_EQ(m_panel.timePanel()->rowCount(), 9) << "rows stay";
}

TEST_F(CPlaybackRecordTimeTest, AClickPlaysTheRowsRecordsThatEndAfterIt)
{
  search(record(m_recorderId, 0, QTime(9, 0), QTime(9, 30)));
  search(record(m_recorderId, 0, QTime(10, 0), QTime(10, 30)));
  search(record(m_recorderId, 0, QTime(11, 0), QTime(11, 30)));
  search(record(m_recorderId, 0, QTime(12, 0), QTime(12, 30)));
  search(record(m_recorderId, 1, QTime(11, 5), QTime(11, 40)));
  QSignalSpy plays(&m_panel, &CPlaybackRecordTime::playRecords);

  // A record is chosen when its end lies after the click. At 10:45 the one ending 10:30 is out and
  // 11:00 and 12:00 remain. A click at exactly 12:30 finds nothing, because an end equal to the
  // click does not count. A click before the row's first begin plays nothing, even by one second.
  const struct {
    const char* name;
    int row;
    QDateTime time;
    QStringList files;  // empty: nothing is played
  } cases[] = {
      {"inside the third", 0, at(QTime(11, 10)), {"ch00_110000", "ch00_120000"}},
      {"between records", 0, at(QTime(10, 45)), {"ch00_110000", "ch00_120000"}},
      {"at the first begin", 0, at(QTime(9, 0)), {"ch00_090000", "ch00_100000", "ch00_110000", "ch00_120000"}},
      {"before the first", 0, at(QTime(8, 59, 59)), {}},
      {"after the last", 0, at(QTime(12, 30)), {}},
      {"a row past the searched ones", 2, at(QTime(11, 10)), {}},
      {"no row", -1, at(QTime(11, 10)), {}},
      {"no time", 0, QDateTime(), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plays.clear();
    m_panel.onSeekTime(c.row, c.time);
    if (c.files.isEmpty()) {
      EXPECT_EQ(plays.size(), 0);
      continue;
    }
    ASSERT_EQ(plays.size(), 1);
    // The signal carries the row, the chosen records and the clicked time, in that order.
    EXPECT_EQ(plays[0][0].toInt(), c.row);
    EXPECT_EQ(fileNames(plays[0][1].value<QList<Tarsk_RecordInfo>>()), c.files);
    EXPECT_EQ(plays[0][2].toDateTime(), c.time);
  }

  // A click on the time line itself reaches the same selection.
  plays.clear();
  emit m_panel.timePanel()->currentTimeChanged(1, at(QTime(11, 10)));
  ASSERT_EQ(plays.size(), 1);
  EXPECT_EQ(fileNames(plays[0][1].value<QList<Tarsk_RecordInfo>>()), QStringList({"ch01_110500"}));

  m_panel.onSynPlayStateChanged(1);
  plays.clear();
  // Row 5 holds no records, yet both searched rows play: once synchronised, the row passed in no
  // longer decides what is played.
  m_panel.onSeekTime(5, at(QTime(11, 10)));
  ASSERT_EQ(plays.size(), 2) << "synchronised: every searched row from the time on";
  EXPECT_EQ(plays[0][0].toInt(), 0);
  EXPECT_EQ(plays[1][0].toInt(), 1);
  plays.clear();
  // Row 1 begins at 11:05, three minutes after this time, so the rule that a click before the
  // first begin plays nothing holds for each row on its own.
  m_panel.onSeekTime(0, at(QTime(11, 2)));
  ASSERT_EQ(plays.size(), 1) << "a row whose first record begins later is skipped";
  EXPECT_EQ(plays[0][0].toInt(), 0);
}

TEST_F(CPlaybackRecordTimeTest, PlayingARowPlaysAllItsRecordsAndAnEmptyRowSaysSo)
{
  // The later record is handed over first, so the order checked below comes from the panel and not
  // from the order of arrival.
  search(record(m_recorderId, 0, QTime(10, 0), QTime(10, 30)));
  search(record(m_recorderId, 0, QTime(9, 0), QTime(9, 30)));
  QSignalSpy plays(&m_panel, &CPlaybackRecordTime::playRecords);

  m_panel.onPlayRecord(0);
  ASSERT_EQ(plays.size(), 1);
  EXPECT_EQ(fileNames(plays[0][1].value<QList<Tarsk_RecordInfo>>()), QStringList({"ch00_090000", "ch00_100000"}))
      << "in begin order";
  EXPECT_TRUE(plays[0][2].toDateTime().isNull());

  m_panel.onPlayRecord(3);
  EXPECT_EQ(plays.size(), 1);
  EXPECT_TRUE(FancyMessageBox::instance()->text().isEmpty()) << "a row past the searched ones does nothing";

  m_panel.onClearRecordList();
  // After the clear, a failed search opens no row, so the calls below meet a synchronised panel
  // that has nothing to play.
  search(record(m_recorderId, 0, QTime(9, 0), QTime(9, 30)), -1);
  m_panel.onSynPlayStateChanged(1);
  m_panel.onPlayRecord(0);
  m_panel.onPlayOrPause(0);
  m_panel.StopPlayback(256);
  m_panel.onPlaybackFasted(0);
  m_panel.onPlaybackSlowed(0);
  // The one play counted is still that of the first onPlayRecord, since the spy is not cleared in
  // between.
  EXPECT_EQ(plays.size(), 1);
  EXPECT_TRUE(FancyMessageBox::instance()->text().isEmpty()) << "synchronised with no rows: nothing, silently";
  EXPECT_TRUE(m_panel.isSynchronised()) << "a clear keeps the synchronised state";
}

TEST_F(CPlaybackRecordTimeTest, ADirectFillShowsOnlyTheFirstRecordAndLeavesTheSearchedRowsAlone)
{
  search(record(m_recorderId, 0, QTime(9, 0), QTime(9, 30)));
  // The first record crosses midnight on purpose: a searched one would be cut at the end of its
  // day, and this one must keep its end at 01:00.
  const QList<Tarsk_RecordInfo> played = {record(m_recorderId, 1, QTime(22, 0), QTime(1, 0)),
                                          record(m_recorderId, 1, QTime(23, 0), QTime(23, 30)),
                                          record(m_recorderId, 1, QTime(23, 40), QTime(23, 50))};
  m_panel.onPlayRecordsDirect(4, played);

  // Only searches raise the highest row, so it stays 0 although row 4 is now filled.
  EXPECT_EQ(m_panel.highestRow(), 0);
  EXPECT_EQ(m_panel.records(4).keys(), QStringList({QStringLiteral("20260310220000")}));
  ASSERT_EQ(row(4)->segments().size(), 1);
  EXPECT_EQ(row(4)->segments()[0].end, QDateTime(kDay.addDays(1), QTime(1, 0))) << "a direct fill is not cut";
  EXPECT_EQ(row(4)->currentTime(), at(QTime(22, 0)));
  EXPECT_EQ(title(4), QStringLiteral("(5) dev2-2"));
  EXPECT_EQ(m_panel.rowKeys().last(), QStringLiteral("%1-1").arg(m_recorderId));
  // The searched row begins at 09:00, so this shows that a direct fill replaces the earliest begin
  // instead of taking the smaller one.
  EXPECT_EQ(m_panel.earliestBegin(), at(QTime(22, 0)));

  m_panel.onPlayRecordsDirect(4, played);
  EXPECT_EQ(m_panel.rowKeys().count(QStringLiteral("%1-1").arg(m_recorderId)), 1) << "the key is kept once";
  // Index 9 is the first past the nine rows. The count stays at the five that filling row 4 had
  // opened.
  m_panel.onPlayRecordsDirect(9, played);
  EXPECT_EQ(m_panel.timePanel()->rowCount(), 5) << "a row past the nine is refused";

  QSignalSpy plays(&m_panel, &CPlaybackRecordTime::playRecords);
  // Row 4 lies above the highest searched row, which is 0, so neither a row play nor a seek
  // reaches its record.
  m_panel.onPlayRecord(4);
  m_panel.onSeekTime(4, at(QTime(22, 30)));
  EXPECT_EQ(plays.size(), 0) << "a directly filled row above the searched ones is not played by row";
}

TEST_F(CPlaybackRecordTimeTest, TheActiveCellSelectsItsRowAndTheRowsSelectionIsRelayed)
{
  QSignalSpy rows(&m_panel, &CPlaybackRecordTime::currentItemChanged);
  m_panel.onChangeCurrentItem(2);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0][0].toInt(), 2);
  // Row 2 was never searched, so the cursor can be set on a row without records.
  m_panel.setItemCurrentTime(2, at(QTime(13, 14, 15)));
  EXPECT_EQ(row(2)->currentTime(), at(QTime(13, 14, 15)));
}
