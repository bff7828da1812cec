/*
 * Checks that passwords become upper-case hex cipher texts and come back unchanged. Encoding cuts
 * the text at its first zero byte, pads it with zeros to whole eight-byte blocks, enciphers it and
 * writes two digits per byte; decoding goes the other way. Device passwords use key A for flag 1
 * and key B for flag 0, while user passwords have their own key and a length limit. The free
 * functions must agree with a codec built from the shared core settings.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/CoreKeySettings.h"
#include "common/PasswordCodec.h"

namespace {

// Cipher texts under the built-in keys ("AmbrelDA", "AmbrelDB", "AmbrelUK"),
// computed with Python's cryptography package over the zero-padded texts.
struct VectorCase {
  const char* name;
  QByteArray plain;
  const char* deviceA;
  const char* deviceB;
  const char* user;
};

// At least one zero is always added: 7 bytes pad to 8 and give 16 digits, 8 bytes pad to 16 and
// give 32, and the 13 bytes of the UTF-8 text also give 32. The second half of each text for
// "password" equals the one for the empty password, since both are a block of padding enciphered
// independently of its neighbours.
const VectorCase kVectors[] = {
  {"EmptyGivesOneBlock", "", "E9C90D6A771332F2", "3C041EC3F9813044", "B66791759C7C41CD"},
  {"SevenCharactersGiveSixteenDigits", "secret7", "F60C564388282314", "C37792DAB6B270CB", "EA94FAC26134883C"},
  {"EightCharactersGiveThirtyTwoDigits", "password", "B16702D018003346E9CE7C55C4FF36DE",
   "6D47A570F89F1C333C041EC3F9813044", "C57375FBEAF01AF8B66791759C7C41CD"},
  {"NonAsciiUtf8", QByteArray("p\xC3\xA4ssw\xC3\xB6rd\xE2\x82\xAC"), "341B980A3BDE9C3F48D4A5F5A59DAD3A",
   "5C602632C55B9CA3F3A67D2909BBF21D", "ED6673B6C11391E41E24ED89FDC59FAD"},
};

class PasswordCodec : public ::testing::Test {
protected:
  // Default-constructed settings carry the built-in keys, so the fixed cipher texts hold whatever
  // a configuration file on the machine says.
  const CPasswordCodec m_codec{CCoreKeySettings()};
};

TEST_F(PasswordCodec, EncodesToTheReferenceAndDecodesBack)
{
  for (const VectorCase& c : kVectors) {
    QByteArray text;
    QByteArray plain;
    ASSERT_TRUE(m_codec.EncodeDevicePassword(c.plain, text, 1)) << c.name;
    EXPECT_EQ(text, QByteArray(c.deviceA)) << c.name;
    ASSERT_TRUE(m_codec.DecodeDevicePassword(text, plain, 1)) << c.name;
    EXPECT_EQ(plain, c.plain) << c.name;

    ASSERT_TRUE(m_codec.EncodeDevicePassword(c.plain, text, 0)) << c.name;
    EXPECT_EQ(text, QByteArray(c.deviceB)) << c.name;
    ASSERT_TRUE(m_codec.DecodeDevicePassword(text, plain, 0)) << c.name;
    EXPECT_EQ(plain, c.plain) << c.name;

    ASSERT_TRUE(m_codec.EncodeUserPassword(c.plain, text)) << c.name;
    EXPECT_EQ(text, QByteArray(c.user)) << c.name;
    ASSERT_TRUE(m_codec.DecodeUserPassword(text, plain)) << c.name;
    EXPECT_EQ(plain, c.plain) << c.name;
  }
}

TEST_F(PasswordCodec, TextsThatAreNotCipherTextsAreUndecodable)
{
  // Most rows spoil the valid text F60C564388282314 in one way. NotWholeBlocks has 14 good digits,
  // but these make 7 bytes, one short of a block. ZeroByteInside passes its length of 16
  // explicitly, as the array would otherwise end at the zero.
  const struct {
    const char* name;
    QByteArray text;
  } cases[] = {
    {"Empty", ""},
    {"LowerCaseHex", "f60c564388282314"},
    {"OddLength", "F60C56438828231"},
    {"NotWholeBlocks", "F60C5643882823"},
    {"NotHex", "F60C56438828231G"},
    {"ZeroByteInside", QByteArray("F60C5643\0" "8828231", 16)},
    {"Spaces", " F60C564388282314"},
  };
  for (const auto& c : cases) {
    // The old content shows that a failed decode empties the output, so a caller cannot mistake an
    // earlier password for the result.
    QByteArray plain = "left over";
    EXPECT_FALSE(m_codec.DecodeDevicePassword(c.text, plain, 1)) << c.name;
    EXPECT_TRUE(plain.isEmpty()) << c.name;
    plain = "left over";
    EXPECT_FALSE(m_codec.DecodeUserPassword(c.text, plain)) << c.name;
    EXPECT_TRUE(plain.isEmpty()) << c.name;
  }
}

// Only flags 0 and 1 select a key; a value above or below them is refused in both directions
// instead of falling back to one of the keys.
TEST_F(PasswordCodec, UnknownDeviceFlagIsRefused)
{
  QByteArray text;
  QByteArray plain;
  EXPECT_FALSE(m_codec.EncodeDevicePassword("secret7", text, 2));
  EXPECT_FALSE(m_codec.DecodeDevicePassword("F60C564388282314", plain, -1));
}

TEST_F(PasswordCodec, UserCodecKeepsToWhatItCanDecode)
{
  QByteArray text;
  QByteArray plain;
  // 95 bytes pad to 96: 192 digits, within the 200 the decoder takes.
  const QByteArray longest(95, 'x');
  ASSERT_TRUE(m_codec.EncodeUserPassword(longest, text));
  EXPECT_EQ(text.size(), 192);
  ASSERT_TRUE(m_codec.DecodeUserPassword(text, plain));
  EXPECT_EQ(plain, longest);
  // 96 bytes would pad to 104, beyond the decoder: refused when written.
  EXPECT_FALSE(m_codec.EncodeUserPassword(QByteArray(96, 'x'), text));
  // A longer stored text is refused, not read past the decoder's bound.
  ASSERT_TRUE(m_codec.EncodeDevicePassword(QByteArray(100, 'x'), text, 1));
  // 100 bytes pad to 104, which makes 208 digits, eight more than the user decoder takes.
  EXPECT_EQ(text.size(), 208);
  EXPECT_FALSE(m_codec.DecodeUserPassword(text, plain));
  // The device codec has no such bound.
  ASSERT_TRUE(m_codec.DecodeDevicePassword(text, plain, 1));
  EXPECT_EQ(plain, QByteArray(100, 'x'));
}

TEST_F(PasswordCodec, PlainTextEndsAtItsFirstZeroByte)
{
  QByteArray text;
  QByteArray plain;
  // The 12 bytes are "secret7", a zero and "tail". The result equals that of "secret7" alone, so
  // whatever follows the zero is lost without an error.
  ASSERT_TRUE(m_codec.EncodeDevicePassword(QByteArray("secret7\0tail", 12), text, 1));
  EXPECT_EQ(text, QByteArray("F60C564388282314"));
}

TEST_F(PasswordCodec, OnlyTheSameKeyReadsWhatItWrote)
{
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("config.ini"));
  QFile file(ini);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Key A and the user key are replaced while key B is left out, so one codec shows both a changed
  // key and a kept default.
  file.write("[Security]\nDeviceKeyA=0011223344556677\nUserKey=8899AABBCCDDEEFF\n");
  file.close();
  const CPasswordCodec site{CCoreKeySettings::ReadFile(ini)};

  QByteArray written;
  QByteArray plain;
  ASSERT_TRUE(site.EncodeDevicePassword("secret7", written, 1));
  EXPECT_NE(written, QByteArray("F60C564388282314"));
  ASSERT_TRUE(site.DecodeDevicePassword(written, plain, 1));
  EXPECT_EQ(plain, QByteArray("secret7"));
  // Decoding with the wrong key still returns true, because the text is well formed. Success
  // therefore says nothing about the key; only the plain text differs.
  ASSERT_TRUE(m_codec.DecodeDevicePassword(written, plain, 1));
  EXPECT_NE(plain, QByteArray("secret7"));
  // Key B was not set: the site keeps the default.
  ASSERT_TRUE(site.EncodeDevicePassword("secret7", written, 0));
  EXPECT_EQ(written, QByteArray("C37792DAB6B270CB"));
}

TEST_F(PasswordCodec, LibraryFunctionsUseTheCoreKeySettings)
{
  // The expected texts come from this codec and not from the fixed table, so the test holds for
  // whichever keys the shared settings carry.
  const CPasswordCodec core{CCoreKeySettings::GetInstance()};
  QByteArray expected;
  QByteArray text;
  QByteArray plain;
  ASSERT_TRUE(core.EncodeDevicePassword("secret7", expected, 1));
  ASSERT_TRUE(EncodeDevicePassword("secret7", text, 1));
  EXPECT_EQ(text, expected);
  ASSERT_TRUE(DecodeDevicePassword(text, plain, 1));
  EXPECT_EQ(plain, QByteArray("secret7"));
  ASSERT_TRUE(core.EncodeUserPassword("secret7", expected));
  ASSERT_TRUE(EncodeUserPassword("secret7", text));
  EXPECT_EQ(text, expected);
  ASSERT_TRUE(DecodeUserPassword(text, plain));
  EXPECT_EQ(plain, QByteArray("secret7"));
  // The free function must keep the strict upper-case rule too.
  EXPECT_FALSE(DecodeUserPassword("f60c564388282314", plain));
}

}  // namespace
