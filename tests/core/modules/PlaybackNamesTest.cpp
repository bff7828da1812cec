// Download file names and the per-mille arithmetic of a session's position
// callback, without a device.
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

#include "modules/DownloadFileName.h"
#include "modules/PlaybackSession.h"

namespace {

// Checks how download file names are cleaned and made unique, and how a playback session turns raw
// position callbacks into per-mille reports. The name tests feed a fixed date from At into
// CDownloadFileName and compare whole names and paths. The session test calls the static position
// callback directly with the session's address as user data and reads what reaches the listener,
// so neither a device nor a running playback is involved.
std::tm At(int year, int month, int day, int hour, int minute, int second)
{
  std::tm t{};
  // tm counts years from 1900 and months from 0, so March 2016 is stored as 116 and 2.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(DownloadFileNameTest, NamesAreBuiltFromCleanedParts)
{
  struct Case {
    const char* device;
    int channel;
    const char* expected;
  };
  // The date parts are joined without padding: 2016, 3, 7, 9, 5, 2 becomes 201637952. Channels
  // count from 0 but are written from 1. A separator, a control character or a pair of dots each
  // becomes one underscore, so "../../" gives four, while a single dot or a space stays.
  const Case cases[] = {
      {"Gate", 0, "Gate_1_201637952.h264"},
      {"a/b", 1, "a_b_2_201637952.h264"},
      {"..\\x", 0, "__x_1_201637952.h264"},
      {"../../etc/passwd", 0, "____etc_passwd_1_201637952.h264"},
      {"..", 3, "__4_201637952.h264"},
      {"\x01\tcam\x7f", 0, "__cam__1_201637952.h264"},
      {"v1.2 hall", 0, "v1.2 hall_1_201637952.h264"},
      {"", 0, "_1_201637952.h264"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    EXPECT_EQ(CDownloadFileName::FileName(QString::fromLatin1(c.device), c.channel, At(2016, 3, 7, 9, 5, 2),
                                          QStringLiteral(".h264")),
              QString::fromLatin1(c.expected));
  }
  // An overlong device part is cut to kDevicePartChars, and the channel, date and extension after
  // it stay whole.
  const QString longName(200, QLatin1Char('n'));
  EXPECT_EQ(CDownloadFileName::FileName(longName, 0, At(2016, 3, 7, 9, 5, 2), QStringLiteral(".bmp")),
            QString(CDownloadFileName::kDevicePartChars, QLatin1Char('n')) + QStringLiteral("_1_201637952.bmp"));
}

TEST(DownloadFileNameTest, PathsStayInTheFolderFitTheBufferAndNeverRepeat)
{
  // The paths given out are remembered beyond a single call and shared by the whole process, so
  // the list is emptied before and after the test.
  CDownloadFileName::ForgetGivenPaths();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.path();
  const QString name = QStringLiteral("Gate_1_201637952.h264");

  const QString first = CDownloadFileName::UniquePath(folder, name);
  EXPECT_EQ(first, folder + QStringLiteral("/Gate_1_201637952.h264"));
  // Given out already, though not yet written.
  const QString second = CDownloadFileName::UniquePath(folder, name);
  EXPECT_EQ(second, folder + QStringLiteral("/Gate_1_201637952_2.h264"));
  // A file already in the folder from an earlier run.
  QFile existing(folder + QStringLiteral("/Old_1_1.h264"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  // The number goes before the extension and starts at 2, the same as for a path already given
  // out.
  EXPECT_EQ(CDownloadFileName::UniquePath(folder, QStringLiteral("Old_1_1.h264")),
            folder + QStringLiteral("/Old_1_1_2.h264"));

  // An empty result means refusal: no folder, a name that contains a separator, or a path longer
  // than kPathBytes.
  EXPECT_TRUE(CDownloadFileName::UniquePath(QString(), name).isEmpty());
  EXPECT_TRUE(CDownloadFileName::UniquePath(folder, QStringLiteral("../x.h264")).isEmpty());
  EXPECT_TRUE(CDownloadFileName::UniquePath(folder, QStringLiteral("a/x.h264")).isEmpty());
  const QString deep = folder + QLatin1Char('/') + QString(CDownloadFileName::kPathBytes, QLatin1Char('d'));
  EXPECT_TRUE(CDownloadFileName::UniquePath(deep, name).isEmpty());
  CDownloadFileName::ForgetGivenPaths();
}

// Keeps each report as kind and value in order of arrival; the lock lets reports be added and
// copied from different threads.
class CReportLog : public IPlaybackListener {
public:
  void OnSessionEvent(int32_t kind, CPlaybackSession*, int32_t value) override
  {
    QMutexLocker lock(&m_mutex);
    m_reports.push_back({kind, value});
  }
  std::vector<std::pair<int32_t, int32_t>> Reports()
  {
    QMutexLocker lock(&m_mutex);
    return m_reports;
  }

private:
  QMutex m_mutex;
  std::vector<std::pair<int32_t, int32_t>> m_reports;
};

TEST(PlaybackSessionProgressTest, PerMilleIsComputedWithoutOverflow)
{
  struct Case {
    int32_t total;
    int32_t done;
    int32_t perMille;
  };
  // 1500000000 * 1000 doesn't fit 32 bits, so the product needs a wider type. The quotient is cut,
  // not rounded: 1999999999 of 2000000000 gives 999. A done value of -1 means finished and reports
  // 1000.
  const Case cases[] = {
      {1000, 500, 500},
      {2000000000, 1500000000, 750},
      {2000000000, 1999999999, 999},
      {7, 7, 1000},
      {300, -1, 1000},
  };
  // Declared before the session so that it is destroyed after it, as the session holds its
  // address.
  CReportLog log;
  CPlaybackSession session(&log);
  for (const Case& c : cases)
    CPlaybackSession::PositionCallback(1, c.total, c.done, &session);
  CPlaybackSession::PositionCallback(1, 0, 5, &session);  // no total: nothing to report
  const auto reports = log.Reports();
  // Equal sizes also prove that the call with a total of 0 added no report, and let reports and
  // cases share an index.
  ASSERT_EQ(reports.size(), std::size(cases));
  for (size_t i = 0; i < reports.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reports[i].first, PlaybackReport_Position);
    EXPECT_EQ(reports[i].second, cases[i].perMille);
  }
  // Finished: done takes the total.
  CPlaybackSession::PositionCallback(1, 300, -1, &session);
  EXPECT_EQ(session.Done(), 300);
}

}  // namespace
