#include <gtest/gtest.h>

#include <cstdlib>

#include "util/G711.h"

namespace {

struct CodeCase {
  int16_t sample;
  uint8_t alaw;
  uint8_t mulaw;
};

// Codes of G.711: silence, the smallest steps, both ends of the range.
const CodeCase kCodes[] = {
    {0, 0xD5, 0xFF},      {3, 0xD5, 0xFF},      {-3, 0x55, 0x7F},     {-1, 0x55, 0x7F},
    {4, 0xD5, 0xFE},      {16, 0xD4, 0xFD},     {-16, 0x54, 0x7D},    {100, 0xD3, 0xF2},
    {1000, 0xFA, 0xCE},   {-1000, 0x7A, 0x4E},  {32767, 0xAA, 0x80},  {-32767, 0x2A, 0x00},
    // One step past the loudest A-law code: it gets the loudest one.
    {-32768, 0x2A, 0x00},
};

class G711Codes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(G711Codes, MatchTheStandardTables)
{
  const CodeCase& c = GetParam();
  EXPECT_EQ(alawSample(c.sample), c.alaw) << "A-law of " << c.sample;
  EXPECT_EQ(mulawSample(c.sample), c.mulaw) << "mu-law of " << c.sample;
}

INSTANTIATE_TEST_SUITE_P(Samples, G711Codes, ::testing::ValuesIn(kCodes),
                         [](const auto& info) { return "sample" + std::to_string(info.index); });

// Every sample decodes back to within half a step of itself; the step grows
// with the magnitude, one sixteenth of it at most.
TEST(G711, EverySampleDecodesNearItself)
{
  for (int s = -32768; s <= 32767; ++s) {
    const int16_t sample = static_cast<int16_t>(s);
    const int bound = std::max(16, std::abs(s) / 16);
    ASSERT_LE(std::abs(alawDecode(alawSample(sample)) - s), bound) << "A-law " << s;
    ASSERT_LE(std::abs(mulawDecode(mulawSample(sample)) - s), bound) << "mu-law " << s;
  }
}

TEST(G711, EncodersTakeTheLengthInBytes)
{
  const int16_t samples[] = {0, -3, 32767, -32768};
  uint8_t out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
  int count = -1;
  // Seven bytes hold three whole samples; the odd byte is left alone.
  EXPECT_EQ(encodeMuLaw(samples, out, 7, &count), 1);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(out[0], 0xFF);
  EXPECT_EQ(out[1], 0x7F);
  EXPECT_EQ(out[2], 0x80);
  EXPECT_EQ(out[3], 0xEE);

  EXPECT_EQ(encodeALaw(samples, out, 8, &count), 1);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(out[0], 0xD5);
  EXPECT_EQ(out[3], 0x2A);

  EXPECT_EQ(encodeALaw(samples, out, -2, &count), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(encodeALaw(nullptr, out, 8, &count), 1);
  EXPECT_EQ(count, 0);
}

}  // namespace
