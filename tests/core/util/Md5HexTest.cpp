/*
 * Checks one MD5 helper against published vectors in its four output forms, then at its edges: a
 * text holding a zero byte, and form numbers it does not know. The shorter forms are derived here
 * from the full digest, so the table needs one digest per text.
 */
#include <gtest/gtest.h>

#include "util/Md5Hex.h"

namespace {

// The test suite of RFC 1321, appendix A.5.
struct Md5Case {
  const char* text;
  const char* digest;
};

const Md5Case kRfc1321[] = {
  {"", "d41d8cd98f00b204e9800998ecf8427e"},
  {"a", "0cc175b9c0f1b6a831c399e269772661"},
  {"abc", "900150983cd24fb0d6963f7d28e17f72"},
  {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
  {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
  {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
  {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
   "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5Hex, Rfc1321VectorsInAllFourForms)
{
  for (const Md5Case& c : kRfc1321) {
    const QByteArray full(c.digest);
    // The 16-digit forms are digits 8 to 23 of the 32: for the empty text, 8f00b204e9800998.
    const QByteArray middle = full.mid(8, 16);
    EXPECT_EQ(md5Hex(c.text, Md5HexMiddleLower), middle) << c.text;
    EXPECT_EQ(md5Hex(c.text, Md5HexMiddleUpper), middle.toUpper()) << c.text;
    EXPECT_EQ(md5Hex(c.text, Md5HexFullLower), full) << c.text;
    EXPECT_EQ(md5Hex(c.text, Md5HexFullUpper), full.toUpper()) << c.text;
  }
}

TEST(Md5Hex, DigestsEveryByteAndRefusesAnUnknownForm)
{
  // A zero byte inside the text is digested like any other byte.
  EXPECT_NE(md5Hex(QByteArray("a\0b", 3), Md5HexFullLower), md5Hex("a", Md5HexFullLower));
  // An unknown form gives an empty result, which cannot be mistaken for a digest of 16 or 32
  // digits.
  EXPECT_TRUE(md5Hex("abc", -1).isEmpty());
  EXPECT_TRUE(md5Hex("abc", 4).isEmpty());
}

}  // namespace
