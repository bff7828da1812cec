/*
 * Checks the Blowfish cipher against known cipher texts and against input it has to refuse. The
 * helpers turn hex into bytes and hand out a keyed cipher, which then works in place on the
 * caller's buffer. A key must be set before anything can be enciphered. The same data runs through
 * the ECB, CBC and CFB modes as one parameterised test, while short remainders and refusals have
 * tests of their own.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "common/BlowfishCipher.h"

namespace {

QByteArray fromHex(const char* hex)
{
  return QByteArray::fromHex(hex);
}

// The call to data() detaches the array from any shared copy, so the in-place cipher changes this
// array alone. The pointer holds only until the array is resized or destroyed.
unsigned char* bytesOf(QByteArray& data)
{
  return reinterpret_cast<unsigned char*>(data.data());
}

// A refused key is reported with EXPECT_TRUE, since the ASSERT macros cannot be used in a function
// that returns a value. Without vectorHex the cipher gets a null vector.
CBlowfishCipher keyedWith(const char* keyHex, const char* vectorHex = nullptr)
{
  const QByteArray key = fromHex(keyHex);
  const QByteArray vector = vectorHex ? fromHex(vectorHex) : QByteArray();
  CBlowfishCipher cipher;
  EXPECT_TRUE(cipher.SetKey(reinterpret_cast<const unsigned char*>(key.constData()), static_cast<size_t>(key.size()),
                            vectorHex ? reinterpret_cast<const unsigned char*>(vector.constData()) : nullptr));
  return cipher;
}

// The 32 bytes "7654321 Now is the time for " and four zeros, under key
// 0123456789ABCDEF and vector FEDCBA9876543210; the cipher texts come from
// Python's cryptography package.
const char kChainKey[] = "0123456789ABCDEF";
const char kChainVector[] = "FEDCBA9876543210";
// The text is 32 bytes, four whole blocks of eight, so no remainder is left out of the comparison.
const char kChainPlain[] = "37363534333231204E6F77206973207468652074696D6520666F722000000000";

struct ModeCase {
  // The name becomes the last part of the test's name, so it must be unique and free of spaces.
  const char* name;
  int mode;
  const char* cipherHex;
};

class BlowfishModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(BlowfishModes, EnciphersToTheReferenceAndBack)
{
  const ModeCase& c = GetParam();
  const CBlowfishCipher cipher = keyedWith(kChainKey, kChainVector);
  QByteArray data = fromHex(kChainPlain);
  ASSERT_TRUE(cipher.Encipher(bytesOf(data), static_cast<size_t>(data.size()), c.mode));
  EXPECT_EQ(data.toHex().toUpper(), QByteArray(c.cipherHex));
  // Each call starts from the vector again, so deciphering is independent.
  ASSERT_TRUE(cipher.Decipher(bytesOf(data), static_cast<size_t>(data.size()), c.mode));
  EXPECT_EQ(data, fromHex(kChainPlain));
}

INSTANTIATE_TEST_SUITE_P(
  Reference, BlowfishModes,
  ::testing::Values(
    ModeCase{"Ecb", CBlowfishCipher::ModeEcb, "13A23AAC00AAEC15CB08E682C67E32E28FCB010AC2CE9B1DB677E6C37925974B"},
    ModeCase{"Cbc", CBlowfishCipher::ModeCbc, "D74EC1C79DE8CE1DF1CCBB71C99721784D3D79CDD360179479262D2F990C7844"},
    ModeCase{"Cfb", CBlowfishCipher::ModeCfb, "A86999677A1C3641757F8EAE1A5D598D30524AE1FF2437216947CCD7597AA3E1"}),
  [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST(BlowfishCipher, StandardEightByteKeyVectors)
{
  const struct {
    const char* key;
    const char* plain;
    const char* cipher;
  } cases[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
  };
  for (const auto& c : cases) {
    QByteArray data = fromHex(c.plain);
    // A single block in ECB mode needs no vector, so the result depends on key and plain text
    // alone.
    ASSERT_TRUE(keyedWith(c.key).Encipher(bytesOf(data), 8, CBlowfishCipher::ModeEcb));
    EXPECT_EQ(data.toHex().toUpper(), QByteArray(c.cipher)) << c.key;
  }
}

TEST(BlowfishCipher, ARemainderShorterThanABlockIsLeftAsItIs)
{
  const CBlowfishCipher cipher = keyedWith("0000000000000000");
  for (int mode : {CBlowfishCipher::ModeEcb, CBlowfishCipher::ModeCbc, CBlowfishCipher::ModeCfb}) {
    // These are 15 bytes: one block of eight zeros and a remainder of seven. A zero block gives
    // the same cipher text in all three modes as long as the null vector counts as zeros: CBC then
    // enciphers zero xor zero, and CFB xors the enciphered zero vector with zero.
    QByteArray data = fromHex("000000000000000001020304050607");
    ASSERT_TRUE(cipher.Encipher(bytesOf(data), static_cast<size_t>(data.size()), mode));
    EXPECT_EQ(data.left(8).toHex().toUpper(), QByteArray("4EF997456198DD78")) << mode;
    EXPECT_EQ(data.mid(8), fromHex("01020304050607")) << mode;
  }
}

TEST(BlowfishCipher, RefusesWhatItCannotDo)
{
  CBlowfishCipher cipher;
  unsigned char block[8] = {};
  // This has to come before any accepted SetKey, or the cipher would no longer be unkeyed.
  EXPECT_FALSE(cipher.Encipher(block, 8, CBlowfishCipher::ModeEcb)) << "unkeyed";
  // Blowfish takes keys of up to 56 bytes, so 57 is the first length too long; the array really
  // has that many bytes.
  const unsigned char key[57] = {};
  EXPECT_FALSE(cipher.SetKey(key, 0));
  EXPECT_FALSE(cipher.SetKey(key, 57));
  EXPECT_FALSE(cipher.SetKey(nullptr, 8));
  // A good key is needed here so that the next two refusals come from the mode and the null data,
  // not from a missing key.
  ASSERT_TRUE(cipher.SetKey(key, 8));
  EXPECT_FALSE(cipher.Encipher(block, 8, 3)) << "unknown mode";
  EXPECT_FALSE(cipher.Decipher(nullptr, 8, CBlowfishCipher::ModeEcb));
}

}  // namespace
