/*
 * Checks the text helpers that cut, copy and convert between QString, fixed-size char fields and
 * UTF-8 bytes. The common theme is bounds: buffers are filled with a marker or followed by other
 * data, so a write past the given size or a read past the end of a field shows up as a wrong
 * value. Two tables drive parameterized tests, one for copying into a small buffer and one for
 * decoding a single character. The expected bytes assume that the local 8-bit encoding is UTF-8.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "util/TextHelpers.h"

namespace {

TEST(ColonHelpers, CutAtTheFirstColon)
{
  EXPECT_EQ(colonPrefix(QStringLiteral("D:/Records/1")), QStringLiteral("D"));
  EXPECT_EQ(colonPrefix(QStringLiteral("a:b:c")), QStringLiteral("a"));
  EXPECT_TRUE(colonPrefix(QStringLiteral("/records/1")).isEmpty());

  struct SplitCase {
    const char* text;
    int result;
    const char* before;
    const char* after;
  };
  // An empty part after the colon is accepted, an empty part before it is refused like a missing
  // colon. On refusal both outputs keep what they held, which the "keep" texts make visible.
  const SplitCase cases[] = {
      {"10.0.0.1:34567", 0, "10.0.0.1", "34567"},
      {"a:b:c", 0, "a", "b:c"},
      {"a:", 0, "a", ""},
      {":34567", -1, "keep", "keep"},
      {"no colon", -1, "keep", "keep"},
      {"", -1, "keep", "keep"},
  };
  for (const SplitCase& c : cases) {
    QString before = QStringLiteral("keep");
    QString after = QStringLiteral("keep");
    EXPECT_EQ(splitAtColon(QString::fromUtf8(c.text), before, after), c.result) << c.text;
    EXPECT_EQ(before, QString::fromUtf8(c.before)) << c.text;
    EXPECT_EQ(after, QString::fromUtf8(c.after)) << c.text;
  }
}

struct CopyCase {
  const char* name;
  const char* text;  // UTF-8
  // Counts the closing zero, so size 4 leaves room for three bytes. "ab\xC3\xA9" needs four, and
  // its last character is dropped whole instead of leaving a lone C3.
  int size;
  // Bytes stored, without the closing zero.
  int result;
  const char* stored;
};

// "é" is two bytes and "€" three in the locale's UTF-8.
const CopyCase kCopies[] = {
    {"fits with its zero", "abc", 4, 3, "abc"},
    {"one byte too long is cut", "abcd", 4, 3, "abc"},
    {"empty text", "", 1, 0, ""},
    {"never splits a two byte character", "ab\xC3\xA9", 4, 2, "ab"},
    {"keeps a whole two byte character", "ab\xC3\xA9", 5, 4, "ab\xC3\xA9"},
    {"never splits a three byte character", "\xE2\x82\xAC\xE2\x82\xAC", 6, 3, "\xE2\x82\xAC"},
};

class CopyLocal8Bit : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyLocal8Bit, AlwaysTerminatesWithinTheBuffer)
{
  const CopyCase& c = GetParam();
  // Has to be larger than any size in the table, because the byte just after that size is
  // inspected too.
  char buffer[16];
  std::memset(buffer, '#', sizeof(buffer));
  EXPECT_EQ(copyLocal8Bit(QString::fromUtf8(c.text), buffer, c.size), c.result);
  EXPECT_STREQ(buffer, c.stored);
  // Nothing beyond the given size is touched.
  EXPECT_EQ(buffer[c.size], '#');
}

std::string CopyName(const ::testing::TestParamInfo<CopyCase>& info)
{
  // GoogleTest accepts only letters, digits and underscores in these names, and they must differ
  // from one another after the replacement as well.
  std::string name = info.param.name;
  for (char& ch : name)
    if (!isalnum(static_cast<unsigned char>(ch)))
      ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyLocal8Bit, ::testing::ValuesIn(kCopies), CopyName);

TEST(FixedText, StopsAtTheFieldEndWhenUnterminated)
{
  // The field has no closing zero and is followed directly by more text, so reading on would give
  // "abcdxyz".
  struct {
    char field[4];
    char next[4];
  } record = {{'a', 'b', 'c', 'd'}, {'x', 'y', 'z', 0}};
  EXPECT_EQ(fixedText(record.field), QStringLiteral("abcd"));
  EXPECT_EQ(fixedText(record.field, 2), QStringLiteral("ab"));
  EXPECT_EQ(ansiToUtf8Text(record.field, sizeof(record.field)), QStringLiteral("abcd"));

  char name[8];
  // Eight bytes hold seven characters and the closing zero, so "camera-entrance" is cut to
  // "camera-".
  EXPECT_EQ(setFixedText(name, QStringLiteral("camera-entrance")), 7);
  EXPECT_EQ(fixedText(name), QStringLiteral("camera-"));
  EXPECT_EQ(prependAscii("Add: ", QStringLiteral("ok")), QStringLiteral("Add: ok"));
}

struct DecodeCase {
  const char* name;
  const char* bytes;
  size_t available;
  // The bytes used by the character, 8 for a malformed or cut sequence, or -1 when no byte is
  // available. As a valid character here takes at most four bytes, 8 cannot be confused with a
  // length.
  int result;
  uint16_t code;
};

// The code is 16 bits wide, so a four byte character loses its upper part: F0 9F 98 80 is U+1F600
// and is returned as 0xF600.
const DecodeCase kDecodes[] = {
    {"ascii", "A", 1, 1, 0x41},
    {"two bytes", "\xC3\xA9", 2, 2, 0xE9},
    {"three bytes", "\xE2\x82\xAC", 3, 3, 0x20AC},
    {"four bytes truncated to 16 bits", "\xF0\x9F\x98\x80", 4, 4, 0xF600},
    {"continuation byte cannot begin", "\x80", 1, 8, 0},
    {"0xFE cannot begin", "\xFE", 1, 8, 0},
    {"terminator inside the sequence", "\xE2\x82\0\x41", 4, 8, 0},
    {"bound inside the sequence", "\xE2\x82\xAC", 2, 8, 0},
    {"nothing available", "A", 0, -1, 0},
};

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, NeverReadsPastTheBoundOrAZero)
{
  const DecodeCase& c = GetParam();
  uint16_t code = 0;
  EXPECT_EQ(utf8DecodeChar(c.bytes, c.available, &code), c.result);
  // The code is compared for decoded characters only; what a failed call leaves in it is not part
  // of the contract tested here.
  if (c.result > 0 && c.result != 8) {
    EXPECT_EQ(code, c.code);
  }
}

std::string DecodeName(const ::testing::TestParamInfo<DecodeCase>& info)
{
  std::string name = info.param.name;
  for (char& ch : name)
    if (!isalnum(static_cast<unsigned char>(ch)))
      ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decode, ::testing::ValuesIn(kDecodes), DecodeName);

TEST(Utf8Encode, WritesOneToThreeBytes)
{
  char out[4] = {};
  EXPECT_EQ(utf8EncodeChar(out, 0x41), 1);
  EXPECT_EQ(out[0], 'A');
  EXPECT_EQ(utf8EncodeChar(out, 0xE9), 2);
  EXPECT_EQ(std::string(out, 2), "\xC3\xA9");
  EXPECT_EQ(utf8EncodeChar(out, 0x20AC), 3);
  EXPECT_EQ(std::string(out, 3), "\xE2\x82\xAC");
  EXPECT_EQ(utf8EncodeChar(out, 0), -1);
  // The values on either side of each length change: 0x7F takes one byte, 0x80 and 0x7FF take two,
  // 0x800 and 0xFFFF take three. Decoding must use the same number of bytes and return the same
  // value.
  for (uint16_t code : {uint16_t(0x7F), uint16_t(0x80), uint16_t(0x7FF), uint16_t(0x800), uint16_t(0xFFFF)}) {
    uint16_t back = 0;
    const int n = utf8EncodeChar(out, code);
    EXPECT_EQ(utf8DecodeChar(out, static_cast<size_t>(n), &back), n);
    EXPECT_EQ(back, code);
  }
}

TEST(ToLocal8Bit, SkipsBadBytesAndStaysInsideTheBuffer)
{
  char out[8];
  std::memset(out, '#', sizeof(out));
  // The literal is split because a hex escape takes in every hex digit that follows, so "\x80b"
  // would be read as one escape.
  toLocal8Bit("a\x80" "b\xC3\xA9", out, sizeof(out));
  EXPECT_STREQ(out, "ab\xC3\xA9");

  // A sequence cut by the terminator is dropped, not read past.
  const char cut[] = {'x', '\xE2', '\x82', '\0', 'y', '\0'};
  toLocal8Bit(cut, out, sizeof(out));
  EXPECT_STREQ(out, "x");

  // Two letters, the three byte sign and the zero need six bytes. With four, the sign is left out
  // whole although one byte is still free.
  char small[4];
  std::memset(small, '#', sizeof(small));
  toLocal8Bit("ab\xE2\x82\xAC", small, sizeof(small));
  EXPECT_STREQ(small, "ab");
}

}  // namespace
