#include "PlayerTestStreams.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct QueueCase {
    const char* name;
    size_t limit;
    std::vector<size_t> blocks;
    std::vector<bool> accepted;
};

class BoundedQueue : public ::testing::TestWithParam<QueueCase> {};

// A port that is not playing takes nothing out of its queue, so the queue
// fills; InputData then refuses at once instead of waiting for room.
TEST_P(BoundedQueue, RefusesInputWhenFull) {
    const QueueCase& c = GetParam();
    CPlayerPort port(20);
    ASSERT_TRUE(port.OpenStream(c.limit));
    uint64_t refused = 0;
    size_t queued = 0;
    for (size_t i = 0; i < c.blocks.size(); ++i) {
        std::vector<uint8_t> block(c.blocks[i], 0);
        EXPECT_EQ(port.InputData(block.data(), block.size()), bool(c.accepted[i])) << "block " << i;
        if (c.accepted[i]) queued += c.blocks[i];
        else ++refused;
    }
    EXPECT_EQ(port.QueuedBytes(), queued);
    EXPECT_EQ(port.Counters().inputRefused, refused);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, BoundedQueue,
    ::testing::Values(
        QueueCase{"FillsExactlyThenRefuses", 64 << 10, {16 << 10, 16 << 10, 16 << 10, 16 << 10, 1},
                  {true, true, true, true, false}},
        QueueCase{"SmallBlockStillFitsAfterRefusal", 10000, {6000, 6000, 4000, 1},
                  {true, false, true, false}},
        QueueCase{"BlockLargerThanTheWholeQueue", 4096, {4097, 4096}, {false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoundedQueue, ResetEmptiesItAndClosedPortsRefuse) {
    CPlayerPort port(21);
    const uint8_t byte = 0;
    EXPECT_FALSE(port.InputData(&byte, 1));
    ASSERT_TRUE(port.OpenStream(1));
    ASSERT_TRUE(port.InputData(&byte, 1));
    EXPECT_FALSE(port.InputData(&byte, 1));
    ASSERT_TRUE(port.ResetBuffer());
    EXPECT_EQ(port.QueuedBytes(), 0u);
    EXPECT_TRUE(port.InputData(&byte, 1));
    EXPECT_FALSE(port.InputData(nullptr, 1));
    EXPECT_TRUE(port.CloseStream());
    EXPECT_FALSE(port.InputData(&byte, 1));
}

// A paced stream decodes only a few pictures ahead, so a sender that is
// faster than the pictures are shown meets a full queue.
TEST(BoundedQueue, PausedPacedStreamPushesBack) {
    const auto& units = CachedStream(SmallStream());
    // Room for any one picture, not for the two GOPs beyond the look-ahead.
    size_t largest = 0;
    for (const auto& u : units) largest = std::max(largest, u.bytes.size());
    CPlayerPort port(22);
    ASSERT_TRUE(port.OpenStream(largest));
    ASSERT_TRUE(port.SetPlayMode(EPlayMode::Paced));
    ASSERT_TRUE(port.Pause(true));
    ASSERT_TRUE(port.Play(0));
    SInputInfo framed;
    framed.completeUnit = true;
    size_t accepted = 0;
    for (const auto& u : units) accepted += port.InputData(u.bytes.data(), u.bytes.size(), framed);
    EXPECT_LT(accepted, units.size());
    EXPECT_GT(port.Counters().inputRefused, 0u);
}

}  // namespace
