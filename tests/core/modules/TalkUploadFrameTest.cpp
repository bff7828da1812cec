// The talk upload frame of each audio kind, built from captured blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "modules/TalkUploadFrame.h"
#include "util/G711.h"

namespace {

// Builds a ramp of 16-bit samples in the machine's own byte order. The cast wraps values that
// leave the 16-bit range, so even the 10000-sample block of the 20000-byte case is well filled.
std::vector<uint8_t> Samples16(int count, int16_t first, int16_t step)
{
  std::vector<uint8_t> block(size_t(count) * 2);
  for (int i = 0; i < count; ++i) {
    const int16_t sample = static_cast<int16_t>(first + i * step);
    std::memcpy(block.data() + 2 * i, &sample, sizeof sample);
  }
  return block;
}

struct FrameCase {
  const char* name;
  int32_t kind;
  int32_t bits;
  int blockBytes;
  std::vector<uint8_t> head;  // the first six bytes
  // Bytes expected after the 8-byte header. The A-law and mu-law kinds turn each 16-bit sample
  // into one byte, so 640 captured bytes give 320; kinds 0 and 1 keep the byte count.
  int payload;
};

const FrameCase kCases[] = {
    {"A-law, 640 bytes", 2, 0, 640, {0x00, 0x00, 0x01, 0xFA, 0x0E, 0x02}, 320},
    {"mu-law", 4, 0, 640, {0x00, 0x00, 0x01, 0xF0, 0x0A, 0x02}, 320},
    {"8-bit", 0, 0, 640, {0x00, 0x00, 0x01, 0xF0, 0x07, 0x02}, 640},
    {"8-bit, other kind", 1, 0, 100, {0x00, 0x00, 0x01, 0xF0, 0x07, 0x02}, 100},
    {"8-bit from a 16-bit capture", 0, 16, 100, {0x00, 0x00, 0x01, 0xF0, 0x0C, 0x02}, 100},
    {"unknown kind sends an empty block", 3, 0, 640, {0x00, 0x00, 0x01, 0xF0, 0x00, 0x02}, 0},
    {"A-law block too large for the buffer is cut", 2, 0, 20000,
     {0x00, 0x00, 0x01, 0xFA, 0x0E, 0x02}, CTalkUploadFrame::kBufferSize - 8},
    {"8-bit block too large for the buffer is cut", 0, 0, 5000,
     {0x00, 0x00, 0x01, 0xF0, 0x07, 0x02}, CTalkUploadFrame::kBufferSize - 8},
};

TEST(TalkUploadFrameTest, EachKindGetsItsHeaderLengthAndPayload)
{
  for (const FrameCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // Two bytes per sample, so blockBytes must be even for the block to hold as many bytes as
    // Build is told to read.
    const std::vector<uint8_t> block = Samples16(c.blockBytes / 2, -3000, 37);
    // One byte more than the frame may use: it must stay untouched.
    std::vector<uint8_t> out(CTalkUploadFrame::kBufferSize + 1, 0xAA);
    const int length = CTalkUploadFrame::Build(c.kind, c.bits, block.data(), c.blockBytes, out.data(),
                                               CTalkUploadFrame::kBufferSize);
    ASSERT_EQ(length, 8 + c.payload);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 6), c.head);
    // The payload length is stored low byte first: 320 is 0x0140, so out[6] is 0x40 and out[7] is
    // 0x01.
    EXPECT_EQ(out[6] | out[7] << 8, c.payload);
    EXPECT_EQ(out[CTalkUploadFrame::kBufferSize], 0xAA);
  }
}

TEST(TalkUploadFrameTest, PayloadsAreTheEncodedSamples)
{
  // The ramp runs from -12000 through 0 to 11925 without wrapping, so both signs reach the
  // encoders.
  const std::vector<uint8_t> block = Samples16(320, -12000, 75);
  uint8_t out[CTalkUploadFrame::kBufferSize];
  ASSERT_EQ(CTalkUploadFrame::Build(2, 0, block.data(), 640, out, sizeof out), 328);
  for (int i = 0; i < 320; ++i) {
    int16_t sample;
    std::memcpy(&sample, block.data() + 2 * i, sizeof sample);
    ASSERT_EQ(out[8 + i], alawSample(sample)) << i;
  }
  ASSERT_EQ(CTalkUploadFrame::Build(4, 0, block.data(), 640, out, sizeof out), 328);
  for (int i = 0; i < 320; ++i) {
    int16_t sample;
    std::memcpy(&sample, block.data() + 2 * i, sizeof sample);
    ASSERT_EQ(out[8 + i], mulawSample(sample)) << i;
  }
  // Each 8-bit sample moves by 128 modulo 256, which flips its top bit: 127 becomes 255, and 128
  // wraps to 0.
  const uint8_t pcm[] = {0, 127, 128, 255};
  ASSERT_EQ(CTalkUploadFrame::Build(0, 0, pcm, 4, out, sizeof out), 12);
  EXPECT_EQ(out[8], 128);
  EXPECT_EQ(out[9], 255);
  EXPECT_EQ(out[10], 0);
  EXPECT_EQ(out[11], 127);
}

TEST(TalkUploadFrameTest, NoRoomForTheHeaderWritesNothing)
{
  const uint8_t pcm[16] = {};
  // One byte short of the 8-byte header.
  uint8_t out[7];
  std::memset(out, 0xAA, sizeof out);
  EXPECT_EQ(CTalkUploadFrame::Build(2, 0, pcm, 16, out, sizeof out), 0);
  EXPECT_EQ(out[0], 0xAA);
  // A null output buffer gives 0 as well, even though the stated size of 100 would have room for
  // the header.
  EXPECT_EQ(CTalkUploadFrame::Build(2, 0, pcm, 16, nullptr, 100), 0);
}

}  // namespace
