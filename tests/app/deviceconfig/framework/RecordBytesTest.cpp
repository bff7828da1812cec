// The bounded view of a record and the byte order of IPv4 fields.
#include "RecordFormTestSupport.h"
#include "deviceconfig/framework/IpByteOrder.h"
#include "deviceconfig/framework/RecordBytes.h"

#include <gtest/gtest.h>

#include <climits>

TEST(CRecordBytes, ReadsLittleEndianFieldsInsideTheRecordOnly)
{
  CTestRecord record(8);
  // The first four bytes read as 0x12345678, lowest byte first. The other four serve both signs:
  // fe ff is -2 as a signed and 0xfffe as an unsigned 16-bit field.
  record.put(0, QByteArray::fromHex("78563412feff0180"));
  const CRecordBytes bytes(record.data(), record.size());
  EXPECT_EQ(bytes.int32(0), 0x12345678);
  EXPECT_EQ(bytes.uint32(4), 0x8001fffeu);
  EXPECT_EQ(bytes.int32(4), qint32(0x8001fffe));
  EXPECT_EQ(bytes.int16(4), -2);
  EXPECT_EQ(bytes.uint16(4), 0xfffe);
  EXPECT_EQ(bytes.byte(7), 0x80);

  struct Outside {
    const char* name;
    int offset;
    int width;
  };
  // The last two cases would pass a check that adds offset and width in int: 4 + INT_MAX overflows
  // and may come out negative, hence below the size.
  const Outside cases[] = {
      {"last int crossing the end", 5, 4}, {"past the end", 8, 1},          {"negative offset", -1, 1},
      {"negative width", 0, -1},           {"width wrapping round", 4, INT_MAX}, {"offset wrapping round", INT_MAX, 2},
  };
  for (const Outside& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(bytes.contains(c.offset, c.width));
    EXPECT_TRUE(bytes.bytes(c.offset, c.width).isEmpty());
  }
  // Bytes 5 to 8 are asked for and the record ends at 7. The result is 0, the same as for a stored
  // zero, so a caller who must tell them apart asks contains first.
  EXPECT_EQ(bytes.int32(5), 0);
  EXPECT_EQ(bytes.byte(8), 0);
  EXPECT_TRUE(bytes.contains(4, 4));
  // An empty range may start right at the end, since it touches no byte.
  EXPECT_TRUE(bytes.contains(8, 0));
}

TEST(CRecordBytes, WritesInsideTheRecordAndRefusesWhatLeavesIt)
{
  CTestRecord record(8);
  const QByteArray before = record.bytes();
  CRecordBytes bytes(record.data(), record.size());
  // Bytes 6 and 7 would still fit, but a write is refused whole: the comparison below finds
  // neither of them changed.
  EXPECT_FALSE(bytes.setInt32(6, 1));
  EXPECT_FALSE(bytes.setBytes(4, QByteArray(5, 'x')));
  EXPECT_FALSE(bytes.setByte(-1, 1));
  EXPECT_FALSE(bytes.setInt16(7, 1));
  EXPECT_EQ(record.bytes(), before);

  EXPECT_TRUE(bytes.setInt32(4, -2));
  EXPECT_TRUE(bytes.setInt16(0, 0x0102));
  // The two writes cover bytes 4 to 7 and 0 to 1, so bytes 2 and 3 must keep what they held.
  EXPECT_EQ(record.bytes(), patched(patched(before, 4, le32(-2)), 0, le16(0x0102)));
  EXPECT_TRUE(CRecordBytes(nullptr, 8).isNull());
  // A size given along with a null pointer counts for nothing.
  EXPECT_FALSE(CRecordBytes(nullptr, 8).contains(0, 1));
}

TEST(CRecordBytes, TextEndsAtTheFirstZeroOrTheFieldsEnd)
{
  CTestRecord record(12);
  record.put(0, QByteArray("abc\0def", 7));
  record.put(7, QByteArray("ghijk"));
  const CRecordBytes bytes(record.data(), record.size());
  EXPECT_EQ(bytes.text(0, 7), QByteArray("abc"));
  EXPECT_EQ(bytes.text(7, 5), QByteArray("ghijk"));
  // The field would end at 13 in a record of 12, and the result is empty instead of the five
  // letters that are there.
  EXPECT_TRUE(bytes.text(7, 6).isEmpty());
}

TEST(SwapIpByteOrder, ReversesTheFourBytes)
{
  struct Case {
    QByteArray memory;
    QByteArray swapped;
  };
  const Case cases[] = {
      {QByteArray::fromHex("c0a80001"), QByteArray::fromHex("0100a8c0")},
      {QByteArray::fromHex("00000000"), QByteArray::fromHex("00000000")},
      {QByteArray::fromHex("7f7f7f7f"), QByteArray::fromHex("7f7f7f7f")},
  };
  for (const Case& c : cases) {
    CTestRecord record(4);
    record.put(0, c.memory);
    const int value = CRecordBytes(record.data(), 4).int32(0);
    EXPECT_EQ(le32(swapIpByteOrder(value)), c.swapped);
    EXPECT_EQ(swapIpByteOrder(swapIpByteOrder(value)), value);
  }
  // The swapped value is the host-order number of the octets as stored.
  CTestRecord record(4);
  record.put(0, QByteArray::fromHex("c0a80001"));
  // The cast is needed because the top bit is set, which makes the int negative.
  EXPECT_EQ(quint32(swapIpByteOrder(CRecordBytes(record.data(), 4).int32(0))), 0xc0a80001u);
}
