// The maker's player's test hook: the counts it reads back are the port's
// own, and asking about a port never used neither answers nor creates one.
#include "Eventually.h"
#include "StreamGenerator.h"
#include "Velmora.h"
#include "frame_format.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <thread>
#include <vector>

namespace {

// Far from the numbers the decode channel tests take.
constexpr int32_t kFedPort = 400;
constexpr int32_t kUnusedPort = 511;
constexpr int32_t kFilePort = 401;

std::vector<uint8_t> makerFrame(const SAccessUnit& unit)
{
  static const FrameTime time{24, 3, 5, 14, 7, 9};
  std::vector<uint8_t> frame(unit.keyFrame ? FRAME_HEADER_I_LEN : FRAME_HEADER_P_LEN);
  if (unit.keyFrame)
    frame_write_i_header(frame.data(), FRAME_CODEC_H264, 352, 288, 25, &time, uint32_t(unit.bytes.size()));
  else
    frame_write_p_header(frame.data(), uint32_t(unit.bytes.size()));
  frame.insert(frame.end(), unit.bytes.begin(), unit.bytes.end());
  return frame;
}

VelmoraTestPictureCounts countsOf(int32_t port)
{
  VelmoraTestPictureCounts counts{};
  EXPECT_EQ(Velmora_TestHook_GetPictureCounts(port, &counts), 1);
  return counts;
}

// Thirty pictures in groups of ten: key frames at 0, 10 and 20.
void encodeThreeGroups(std::vector<SAccessUnit>& units)
{
  SStreamSettings settings;
  settings.frameCount = 30;
  settings.gop = 10;
  std::string error;
  ASSERT_TRUE(CStreamGenerator::Encode(settings, units, &error)) << error;
}

TEST(VelmoraTestHookTest, DecodedCountMatchesTheFedStream)
{
  std::vector<SAccessUnit> units;
  ASSERT_NO_FATAL_FAILURE(encodeThreeGroups(units));

  ASSERT_EQ(Velmora_OpenStream(kFedPort, nullptr, 0, 1 << 20), 1);
  ASSERT_EQ(Velmora_SetStreamOpenMode(kFedPort, 0), 1);
  ASSERT_EQ(Velmora_Play(kFedPort, 0), 1);
  const VelmoraTestPictureCounts before = countsOf(kFedPort);
  const VelmoraTestPictureCounts allBefore = countsOf(-1);
  for (const SAccessUnit& unit : units) {
    const std::vector<uint8_t> frame = makerFrame(unit);
    // A full queue refuses the frame whole; it is offered again.
    ASSERT_TRUE(eventually([&] { return Velmora_InputData(kFedPort, frame.data(), uint32_t(frame.size())) == 1; }));
  }
  ASSERT_TRUE(eventually([&] { return countsOf(kFedPort).decoded - before.decoded >= units.size(); }));
  const VelmoraTestPictureCounts after = countsOf(kFedPort);
  EXPECT_EQ(after.decoded - before.decoded, units.size());
  EXPECT_LE(after.dropped - before.dropped, after.decoded - before.decoded);
  EXPECT_EQ(after.ports, 1);

  const VelmoraTestPictureCounts all = countsOf(-1);
  EXPECT_GE(all.ports, 1);
  EXPECT_EQ(all.decoded - allBefore.decoded, units.size());
  EXPECT_EQ(Velmora_Stop(kFedPort), 1);
  EXPECT_EQ(Velmora_CloseStream(kFedPort), 1);
}

// A recording starts with whatever block came first, often the middle of a
// group of pictures: the file is still the maker's, and the pictures before
// its first key frame, which nothing can decode, are left out.
TEST(VelmoraTestHookTest, RecordingStartingInsideAGroupOpensAsPrivateFramesFromItsFirstKeyFrame)
{
  std::vector<SAccessUnit> units;
  ASSERT_NO_FATAL_FAILURE(encodeThreeGroups(units));
  std::vector<uint8_t> file;
  const auto append = [&file](const SAccessUnit& unit) {
    const std::vector<uint8_t> frame = makerFrame(unit);
    file.insert(file.end(), frame.begin(), frame.end());
  };
  for (size_t i = 5; i < 10; ++i)  // the tail of a group the recording came in on
    append(units[i]);
  for (const SAccessUnit& unit : units)
    append(unit);
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/manual.h264");
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  ASSERT_EQ(out.write(reinterpret_cast<const char*>(file.data()), qint64(file.size())), qint64(file.size()));
  out.close();

  ASSERT_EQ(Velmora_OpenFile(kFilePort, path.toLocal8Bit().constData()), 1);
  EXPECT_EQ(Velmora_GetKeyFrameCount(kFilePort), 3);
  const VelmoraTestPictureCounts before = countsOf(kFilePort);
  ASSERT_EQ(Velmora_Play(kFilePort, 0), 1);
  ASSERT_TRUE(eventually([&] { return countsOf(kFilePort).decoded - before.decoded >= units.size(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(countsOf(kFilePort).decoded - before.decoded, units.size());
  // The shown picture carries the time of the key frames, read from their headers.
  EXPECT_EQ(qint64(Velmora_GetPlayedTime(kFilePort)),
            QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)).toSecsSinceEpoch());
  EXPECT_EQ(Velmora_Stop(kFilePort), 1);
  EXPECT_EQ(Velmora_CloseFile(kFilePort), 1);
}

struct RefusedCase {
  const char* name;
  int32_t port;
  bool nullCounts;
};

class VelmoraTestHookRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(VelmoraTestHookRefusalTest, AnswersZeroAndLeavesTheCountsAlone)
{
  const RefusedCase& c = GetParam();
  VelmoraTestPictureCounts counts{7, 7, 7};
  EXPECT_EQ(Velmora_TestHook_GetPictureCounts(c.port, c.nullCounts ? nullptr : &counts), 0);
  EXPECT_EQ(counts.decoded, 7u);
  EXPECT_EQ(counts.ports, 7);
  // Asking did not bring the port into use.
  if (c.port == kUnusedPort) {
    EXPECT_EQ(Velmora_TestHook_GetPictureCounts(c.port, &counts), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Refusals, VelmoraTestHookRefusalTest,
                         ::testing::Values(RefusedCase{"never_used", kUnusedPort, false},
                                           RefusedCase{"below_range", -2, false},
                                           RefusedCase{"above_range", 512, false},
                                           RefusedCase{"null_counts", kFedPort, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
