#include "HeldBlockWriter.h"
#include "PlayerTestStreams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::vector<uint8_t> Block(char tag, size_t size) { return std::vector<uint8_t>(size, uint8_t(tag)); }

std::vector<uint8_t> Joined(const std::vector<std::vector<uint8_t>>& blocks) {
    std::vector<uint8_t> all;
    for (const auto& b : blocks) all.insert(all.end(), b.begin(), b.end());
    return all;
}

// The held block reaches its own file when that file closes; the next file
// starts empty-handed.
TEST(HeldBlockWriter, EveryBlockLandsInItsOwnFileIncludingTheLast) {
    const std::string first = TestFolder() + "/first.h264";
    const std::string second = TestFolder() + "/second.h264";
    const std::vector<std::vector<uint8_t>> a = {Block('a', 10), Block('b', 1000), Block('c', 7)};
    const std::vector<std::vector<uint8_t>> b = {Block('d', 3), Block('e', CHeldBlockWriter::kMaxBlock)};

    CHeldBlockWriter writer;
    EXPECT_FALSE(writer.Write(a[0].data(), a[0].size()));
    ASSERT_TRUE(writer.Open(first));
    EXPECT_FALSE(writer.Open(second));
    for (const auto& block : a) ASSERT_TRUE(writer.Write(block.data(), block.size()));
    ASSERT_TRUE(writer.Close());
    EXPECT_FALSE(writer.Close());
    ASSERT_TRUE(writer.Open(second));
    for (const auto& block : b) ASSERT_TRUE(writer.Write(block.data(), block.size()));
    const std::vector<uint8_t> tooLarge = Block('x', CHeldBlockWriter::kMaxBlock + 1);
    EXPECT_FALSE(writer.Write(tooLarge.data(), tooLarge.size()));
    ASSERT_TRUE(writer.Close());

    EXPECT_EQ(ReadFile(first), Joined(a));
    EXPECT_EQ(ReadFile(second), Joined(b));
}

// The port's own recording starts at the next I-frame and, once stopped,
// holds every picture it was given up to the last.
TEST(PortRecord, StartsAtTheNextIFrameAndKeepsTheLastPicture) {
    const auto& units = CachedStream(SmallStream());
    const std::string path = TestFolder() + "/local.h264";
    CPlayerPort port(30);
    ASSERT_TRUE(port.OpenStream(8 << 20));
    ASSERT_TRUE(port.StartRecord(path));
    EXPECT_FALSE(port.StartRecord(path));
    ASSERT_TRUE(port.Play(0));
    ASSERT_TRUE(FeedUnits(port, units, 3));
    // Pictures before the first I-frame cannot be decoded; the last one can.
    ASSERT_TRUE(WaitFor([&] {
        const SPortCounters c = port.Counters();
        return c.markerValid && c.lastMarker.frame == units.size() - 1;
    }));
    ASSERT_TRUE(port.StopRecord());
    EXPECT_FALSE(port.IsRecording());

    std::vector<SAccessUnit> expected(units.begin() + 10, units.end());
    EXPECT_EQ(ReadFile(path), CStreamGenerator::Concatenate(expected));

    // The file plays back: all of its pictures, the last one included.
    CPlayerPort player(31);
    ASSERT_TRUE(player.OpenFile(path));
    EXPECT_EQ(player.FrameCount(), int(expected.size()));
}

}  // namespace
