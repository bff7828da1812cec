/*
 * Checks the conversion between bytes and upper-case hex text in both directions. Writing adds no
 * terminator, while reading takes terminated text, a capacity and an optional count, and refuses
 * anything but whole upper-case pairs that fit. A round trip over all 256 byte values joins the
 * two.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "common/HexText.h"

namespace {

TEST(HexText, WritesUpperCaseHighNibbleFirstWithoutTerminator)
{
  const unsigned char bytes[] = {0x00, 0x0F, 0xA5, 0xFF, 0x10};
  // Five bytes give ten digits; the '#' at index 10 shows that nothing was written behind them.
  char text[12];
  std::memset(text, '#', sizeof(text));
  ASSERT_TRUE(toHexText(bytes, text, sizeof(bytes)));
  EXPECT_EQ(std::string(text, 10), "000FA5FF10");
  EXPECT_EQ(text[10], '#');
}

struct FromHexCase {
  const char* name;
  const char* text;
  // Counted in bytes, not digits: AABBCC needs three and is refused at two, while AABB just fits.
  size_t capacity;
  bool ok;
  std::string bytes;
};

const FromHexCase kFromHex[] = {
    {"one lower case digit spoils it", "00A5FF7e", 8, false, ""},
    {"upper case digits", "00A5FF7E", 8, true, std::string("\x00\xA5\xFF\x7E", 4)},
    {"lower case is refused", "ab", 8, false, ""},
    {"odd length is refused", "ABC", 8, false, ""},
    {"outside 0-9 A-F", "0G", 8, false, ""},
    {"empty text is no bytes", "", 8, true, ""},
    {"more pairs than room", "AABBCC", 2, false, ""},
    {"exactly the room", "AABB", 2, true, "\xAA\xBB"},
};

class FromHex : public ::testing::TestWithParam<FromHexCase> {};

TEST_P(FromHex, ReadsOnlyUpperCasePairs)
{
  const FromHexCase& c = GetParam();
  unsigned char out[8] = {};
  // No case yields 99 bytes, so a match proves that the count was written, even as 0 for the empty
  // text.
  size_t written = 99;
  EXPECT_EQ(fromHexText(c.text, out, c.capacity, &written), c.ok);
  if (c.ok) {
    ASSERT_EQ(written, c.bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), written), c.bytes);
  }
}

std::string CaseName(const ::testing::TestParamInfo<FromHexCase>& info)
{
  std::string name = info.param.name;
  // GoogleTest accepts only letters, digits and underscores in these names, so spaces and dashes
  // are replaced.
  for (char& ch : name)
    if (!isalnum(static_cast<unsigned char>(ch)))
      ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, FromHex, ::testing::ValuesIn(kFromHex), CaseName);

TEST(HexText, RoundTripsEveryByte)
{
  unsigned char bytes[256];
  for (int i = 0; i < 256; ++i)
    bytes[i] = static_cast<unsigned char>(i);
  // Room for 512 digits and one zero. The zeroed array supplies the terminator that fromHexText
  // needs to find the end.
  char text[513] = {};
  ASSERT_TRUE(toHexText(bytes, text, 256));
  unsigned char back[256] = {};
  ASSERT_TRUE(fromHexText(text, back, sizeof(back)));
  EXPECT_EQ(std::memcmp(bytes, back, 256), 0);
}

}  // namespace
