// The PTZ preset and tour cache: presets kept once per number, tours that
// keep duplicates, removals by preset and by position, the whole-list block
// forms and the tour-state record.
#include "store/PtzCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

const QByteArray kKey("7:2");
const QByteArray kOtherKey("7:3");

// The filler goes in first and bytes 0 and 1 are set over it, so preset(5, 0x22) reads 02 05 22 22
// and so on. Byte 1 is what PresetNumber() gives back; the filler tells two records of the same
// number apart.
PtzPresetRecord preset(uint8_t number, uint8_t filler = 0)
{
  PtzPresetRecord record;
  std::memset(record.Bytes, filler, sizeof(record.Bytes));
  record.Bytes[0] = 2;
  record.Bytes[1] = number;
  return record;
}

PtzTourPointRequest point(uint8_t tour, uint8_t presetNumber, uint8_t filler = 0)
{
  return PtzTourPointRequest{tour, preset(presetNumber, filler)};
}

class PtzCacheTest : public ::testing::Test {
protected:
  // The cache is a process-wide singleton and the tests share kKey. Without the release, a test
  // such as ClearTourLeavesTheOtherTours, which starts by expecting no tours, would see what an
  // earlier one stored.
  void TearDown() override { CPtzCache::Release(); }
  CPtzCache& cache() { return *CPtzCache::GetInstance(); }
  QByteArray tour(const QByteArray& key, int32_t number)
  {
    QByteArray presets;
    // An absent tour fails the test here, so a caller that gets an empty array back knows that the
    // tour exists and has no points.
    EXPECT_TRUE(cache().GetTourPresets(key, number, presets));
    return presets;
  }
};

TEST_F(PtzCacheTest, PresetOfTheSameNumberIsOverwrittenNotAdded)
{
  cache().AddPreset(kKey, preset(5, 0x11));
  cache().AddPreset(kKey, preset(6));
  // The second 5 takes the slot of the first, so the order stays 5, 6 and the count stays 2.
  cache().AddPreset(kKey, preset(5, 0x22));

  PtzPresetBlock block{};
  // An arbitrary value, set to show that GetPresets leaves Head as the caller filled it.
  block.Head = 0x12345678;
  ASSERT_TRUE(cache().GetPresets(kKey, block));
  EXPECT_EQ(block.Head, 0x12345678);
  ASSERT_EQ(block.Count, 2);
  EXPECT_EQ(block.Records[0].PresetNumber(), 5);
  // A byte far behind the number shows that the record's contents were replaced as well.
  EXPECT_EQ(block.Records[0].Bytes[67], 0x22);
  EXPECT_EQ(block.Records[1].PresetNumber(), 6);

  PtzPresetRecord found{};
  ASSERT_TRUE(cache().FindPreset(kKey, 5, found));
  EXPECT_EQ(std::memcmp(found.Bytes, preset(5, 0x22).Bytes, sizeof(found.Bytes)), 0);
  // The number is compared as a whole int32, so 256 + 5 is another preset.
  EXPECT_FALSE(cache().FindPreset(kKey, 256 + 5, found));
  EXPECT_FALSE(cache().FindPreset(kOtherKey, 5, found));
  EXPECT_FALSE(cache().GetPresets(kOtherKey, block));
}

TEST_F(PtzCacheTest, RemovingAPresetClearsItFromEveryTourOfItsKeyOnly)
{
  cache().AddPreset(kKey, preset(5));
  cache().AddPreset(kKey, preset(6));
  // Tour 1 becomes 5, 6, 5 and tour 2 becomes 5, so the removal meets a repeated point and a tour
  // that holds nothing else.
  for (const PtzTourPointRequest& request : {point(1, 5), point(1, 6), point(1, 5), point(2, 5)})
    cache().AddTourPoint(kKey, request);
  cache().AddTourPoint(kOtherKey, point(1, 5));

  cache().RemovePreset(kKey, preset(5));
  cache().RemovePresetFromTours(kKey, preset(5));

  PtzPresetRecord found{};
  EXPECT_FALSE(cache().FindPreset(kKey, 5, found));
  EXPECT_TRUE(cache().FindPreset(kKey, 6, found));
  // Both 5s are gone from 5, 6, 5. RemoveTourPoint differs here: it takes out one point at most.
  EXPECT_EQ(tour(kKey, 1), QByteArray("\x06", 1));
  EXPECT_EQ(tour(kKey, 2), QByteArray());  // emptied, still there
  EXPECT_EQ(tour(kOtherKey, 1), QByteArray("\x05", 1));
}

// One removal from tour 1. Position -1 selects by the request's preset, 0 and above select by
// index and ignore the preset, and another negative value such as -2 removes nothing.
struct RemovePointCase {
  const char* name;
  uint8_t tour;
  uint8_t presetNumber;  // the request's preset
  int32_t position;
  QByteArray expected;   // preset numbers of tour 1 afterwards
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class PtzTourRemovalTest : public PtzCacheTest, public ::testing::WithParamInterface<RemovePointCase> {};

TEST_P(PtzTourRemovalTest, RemovesAtMostOnePoint)
{
  const RemovePointCase& c = GetParam();
  // Tour 1 visits 5, 6, 5: the same point twice is kept twice.
  for (uint8_t number : {5, 6, 5})
    cache().AddTourPoint(kKey, point(1, number));
  // With -1 and preset 5 the first 5 goes, leaving 6, 5. With position 1 and preset 9 the 6 goes,
  // leaving 5, 5, although the tour has no 9.
  cache().RemoveTourPoint(kKey, point(c.tour, c.presetNumber), c.position);
  EXPECT_EQ(tour(kKey, 1), c.expected);
}

// Position 3 is the first index behind the three points. The case names become part of the test
// names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PtzTourRemovalTest,
    ::testing::Values(RemovePointCase{"ByPresetTakesTheFirstMatch", 1, 5, -1, QByteArray("\x06\x05", 2)},
                      RemovePointCase{"ByPresetWithoutMatch", 1, 9, -1, QByteArray("\x05\x06\x05", 3)},
                      RemovePointCase{"ByPositionIgnoresThePreset", 1, 9, 1, QByteArray("\x05\x05", 2)},
                      RemovePointCase{"PositionPastTheEnd", 1, 5, 3, QByteArray("\x05\x06\x05", 3)},
                      RemovePointCase{"NegativePosition", 1, 5, -2, QByteArray("\x05\x06\x05", 3)},
                      RemovePointCase{"AbsentTour", 4, 5, -1, QByteArray("\x05\x06\x05", 3)}),
    [](const ::testing::TestParamInfo<RemovePointCase>& info) { return std::string(info.param.name); });

TEST_F(PtzCacheTest, TourOfTwoPointsByPosition)
{
  cache().AddTourPoint(kKey, point(1, 5));
  cache().AddTourPoint(kKey, point(1, 6));
  // Position 2 equals the number of points, one past the last index, so nothing is removed.
  cache().RemoveTourPoint(kKey, point(1, 5), 2);
  EXPECT_EQ(tour(kKey, 1), QByteArray("\x05\x06", 2));
  // The point at index 1 is the 6; the request's preset 5 plays no part.
  cache().RemoveTourPoint(kKey, point(1, 5), 1);
  EXPECT_EQ(tour(kKey, 1), QByteArray("\x05", 1));
  cache().RemoveTourPoint(kKey, point(1, 5), 0);
  EXPECT_EQ(tour(kKey, 1), QByteArray());
  // Removing the last point leaves an empty tour behind, so the key still counts as having tours.
  EXPECT_TRUE(cache().HasTours(kKey));
}

TEST_F(PtzCacheTest, ClearTourLeavesTheOtherTours)
{
  EXPECT_FALSE(cache().HasTours(kKey));
  cache().AddTourPoint(kKey, point(1, 5));
  cache().AddTourPoint(kKey, point(2, 6));
  // Tour 3 was never added; clearing it must neither fail nor touch tours 1 and 2.
  cache().ClearTour(kKey, 3);
  cache().ClearTour(kKey, 1);
  QByteArray presets;
  // ClearTour drops the tour itself, so the look-up fails. A tour emptied point by point is still
  // found, with no presets.
  EXPECT_FALSE(cache().GetTourPresets(kKey, 1, presets));
  EXPECT_EQ(tour(kKey, 2), QByteArray("\x06", 1));
  cache().ClearTours(kKey);
  EXPECT_FALSE(cache().GetTourPresets(kKey, 2, presets));
  // HasTours still holds after ClearTours: it tells a key that has had tours from one that never
  // did, as in the first check of this test, not whether a tour is left.
  EXPECT_TRUE(cache().HasTours(kKey));
}

TEST_F(PtzCacheTest, PresetBlockStoresEachRecordOnceAndAnEmptyList)
{
  PtzPresetBlock block{};
  block.Count = 3;
  block.Records[0] = preset(1);
  block.Records[1] = preset(2);
  // Number 1 comes twice in the block. The later record wins but keeps the first one's place, so
  // the result is 1 with filler 0x33, then 2.
  block.Records[2] = preset(1, 0x33);
  cache().SetPresets(kKey, block);
  PtzPresetBlock out{};
  ASSERT_TRUE(cache().GetPresets(kKey, out));
  ASSERT_EQ(out.Count, 2);
  EXPECT_EQ(out.Records[0].Bytes[5], 0x33);

  // UpdatePresetBytes takes over bytes 2 and 3 for the preset of that number. The 0xCC in byte 4
  // is there to show that it is not copied: the stored byte stays 0.
  PtzPresetRecord bytes = preset(2);
  bytes.Bytes[2] = 0xAA;
  bytes.Bytes[3] = 0xBB;
  bytes.Bytes[4] = 0xCC;
  cache().UpdatePresetBytes(kKey, bytes);
  PtzPresetRecord found{};
  ASSERT_TRUE(cache().FindPreset(kKey, 2, found));
  EXPECT_EQ(found.Bytes[2], 0xAA);
  EXPECT_EQ(found.Bytes[3], 0xBB);
  EXPECT_EQ(found.Bytes[4], 0);

  // A count of 0 leaves an empty list; one out of range reads no further than the block.
  PtzPresetBlock empty{};
  // A key without a list differs from a key with an empty one: after the empty block is stored,
  // GetPresets succeeds with a count of 0.
  EXPECT_FALSE(cache().HasPresets(kOtherKey));
  cache().SetPresets(kOtherKey, empty);
  ASSERT_TRUE(cache().GetPresets(kOtherKey, out));
  EXPECT_EQ(out.Count, 0);
  empty.Count = 100000;
  cache().SetPresets(kOtherKey, empty);
  ASSERT_TRUE(cache().GetPresets(kOtherKey, out));
  EXPECT_EQ(out.Count, 1);  // 256 zero records are one preset, number 0
}

QByteArray int32Bytes(std::vector<int32_t> values)
{
  // This constructor copies the bytes, so the result outlives the vector. The integers are laid
  // out in the host's byte order.
  return QByteArray(reinterpret_cast<const char*>(values.data()), static_cast<int>(values.size() * sizeof(int32_t)));
}

TEST_F(PtzCacheTest, DeviceTourBlockReplacesTheTours)
{
  cache().AddTourPoint(kKey, point(9, 1));
  // Behind the leading int32, a tour is its number, its point count and one byte per point: tour 1
  // has 3 points (5, 6, 5) and tour 4 has 1 point (7).
  QByteArray block = int32Bytes({2, 1, 3}) + QByteArray("\x05\x06\x05", 3) + int32Bytes({4, 1}) + QByteArray("\x07", 1);
  // A third tour cut short is not read.
  block += int32Bytes({3, 50}) + QByteArray("\x01", 1);
  cache().SetTours(kKey, block);
  QByteArray presets;
  // Tour 9 was added before the block came in; it is not in the block, so it is gone.
  EXPECT_FALSE(cache().GetTourPresets(kKey, 9, presets));
  EXPECT_EQ(tour(kKey, 1), QByteArray("\x05\x06\x05", 3));
  EXPECT_EQ(tour(kKey, 4), QByteArray("\x07", 1));
  EXPECT_FALSE(cache().GetTourPresets(kKey, 3, presets));
}

TEST_F(PtzCacheTest, TourStateIsReplacedAndAbsentLeavesTheOutputAlone)
{
  // The nines are a marker: after the failed read they must all still be there.
  PtzTourState state{9, 9, 9, 9};
  EXPECT_EQ(cache().GetTourState(kKey, state), -1);
  EXPECT_EQ(state, (PtzTourState{9, 9, 9, 9}));
  EXPECT_EQ(cache().SetTourState(kKey, {1, 2, 3, 4}), 0);
  // Differs from the first state in the third value alone, so the read below shows which of the
  // two was kept.
  EXPECT_EQ(cache().SetTourState(kKey, {1, 2, 7, 4}), 0);
  EXPECT_EQ(cache().GetTourState(kKey, state), 0);
  EXPECT_EQ(state, (PtzTourState{1, 2, 7, 4}));
}

}  // namespace
