// The digital-channel record's view: each field at its offset and width,
// nothing else of the record touched, indexes outside the record refused,
// and texts read with their bound and written cut at a character boundary.
#include "deviceconfig/channels/DigitalChannelRecord.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Record = CDigitalChannelRecord;

// Each test gets a fresh fixture, so every record starts as unbroken 0x5a fill. The view writes
// straight into m_bytes, which lets a test check the raw bytes behind each call.
class DigitalChannelRecordTest : public ::testing::Test {
protected:
  // The fill is neither 0 nor 1, so a cleared byte or a set flag stands out against it. A write
  // that stored 0x5a itself would go unnoticed, so test values avoid that byte.
  DigitalChannelRecordTest() : m_bytes(Record::kSize, '\x5a'), m_record(m_bytes.data(), Record::kSize) {}

  qint32 int32At(int offset) const { return qFromLittleEndian<qint32>(m_bytes.data() + offset); }
  // The offsets whose byte differs from the fill.
  std::vector<int> changedOffsets() const
  {
    std::vector<int> changed;
    for (int i = 0; i < Record::kSize; ++i)
      if (m_bytes[static_cast<size_t>(i)] != '\x5a')
        changed.push_back(i);
    return changed;
  }

  // Must stay declared before m_record, whose constructor takes this buffer's address. Resizing it
  // could move the storage and leave the view pointing at freed memory.
  std::vector<char> m_bytes;
  Record m_record;
};

TEST_F(DigitalChannelRecordTest, EachIntegerFieldLiesAtItsOffsetAndNothingElseChanges)
{
  // Offsets are spelled out as numbers rather than taken from the class, so a shifted layout fails
  // here. Blocks of 19356 bytes start at 168: connectionMode of channel 2 is at 168 + 38712 + 4 =
  // 38884. The 32 blocks end at 619560, where the timeSyncMode values begin.
  const struct {
    const char* field;
    int offset;
    std::function<bool(Record&)> write;
    std::function<qint64(const Record&)> read;
  } cases[] = {
      {"channelDecodeValue[5]", 40 + 4 * 5, [](Record& r) { return r.setChannelDecodeValue(5, 0x01020304); },
       [](const Record& r) { return r.channelDecodeValue(5); }},
      {"timeSyncMode[31]", 619560 + 4 * 31, [](Record& r) { return r.setTimeSyncMode(31, 0x01020304); },
       [](const Record& r) { return r.timeSyncMode(31); }},
      {"connectionMode of channel 2", 168 + 2 * 19356 + 4, [](Record& r) { return r.setConnectionMode(2, 0x01020304); },
       [](const Record& r) { return r.connectionMode(2); }},
      {"tourTime of channel 0", 168 + 8, [](Record& r) { return r.setTourTime(0, 0x01020304); },
       [](const Record& r) { return r.tourTime(0); }},
      {"currentSource of channel 31", 168 + 31 * 19356 + 12, [](Record& r) { return r.setCurrentSource(31, 0x01020304); },
       [](const Record& r) { return r.currentSource(31); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // Wipes the previous case's write, which changedOffsets() would otherwise report against this
    // case.
    std::fill(m_bytes.begin(), m_bytes.end(), '\x5a');
    ASSERT_TRUE(c.write(m_record));
    // The four bytes of 0x01020304 all differ, so a swapped byte order or a narrower write gives
    // another number.
    EXPECT_EQ(int32At(c.offset), 0x01020304);
    EXPECT_EQ(c.read(m_record), 0x01020304);
    for (int offset : changedOffsets())
      EXPECT_TRUE(offset >= c.offset && offset < c.offset + 4) << "byte " << offset << " changed";
  }
}

TEST_F(DigitalChannelRecordTest, FlagsAndHeaderReadTheirBytes)
{
  // Flags that are not set must read as false, which the nonzero fill would prevent.
  std::fill(m_bytes.begin(), m_bytes.end(), '\0');
  m_bytes[0] = 1;
  m_bytes[3] = 1;
  qToLittleEndian<qint32>(4, m_bytes.data() + 4);
  qToLittleEndian<qint32>(16, m_bytes.data() + 8);
  // Entry 6 is the last policy value: it takes bytes 36 to 39, and the channel decode values start
  // at 40. Read as signed, 0xfffffff0 would be -16.
  qToLittleEndian<quint32>(0xfffffff0u, m_bytes.data() + 12 + 4 * 6);
  EXPECT_TRUE(m_record.syncLocked());
  EXPECT_FALSE(m_record.hasTimeSyncMode());
  EXPECT_FALSE(m_record.showTimeModeBox());
  EXPECT_TRUE(m_record.hasDecodePolicy());
  EXPECT_EQ(m_record.channelCount(), 4);
  EXPECT_EQ(m_record.channelBase(), 16);
  EXPECT_EQ(m_record.decodePolicyValue(6), 0xfffffff0u) << "unsigned";

  ASSERT_TRUE(m_record.setChannelEnabled(7, true));
  ASSERT_TRUE(m_record.setTimeSync(7, true));
  // The per-channel flags are single bytes at 0 and 16 of the block, here 135660 and 135676.
  EXPECT_EQ(m_bytes[168 + 7 * 19356], 1);
  EXPECT_EQ(m_bytes[168 + 7 * 19356 + 16], 1);
  EXPECT_TRUE(m_record.channelEnabled(7));
  EXPECT_TRUE(m_record.timeSync(7));
  ASSERT_TRUE(m_record.setSourceEnabled(7, 31, true));
  // Entries of 604 bytes start 20 bytes into a block, hence 188 for channel 0. Entry 31 is the
  // last one.
  EXPECT_EQ(m_bytes[188 + 7 * 19356 + 31 * 604], 1);
}

TEST_F(DigitalChannelRecordTest, ASourceWritesItsFieldsAndKeepsTheBytesNoFieldNames)
{
  DigitalSource hall;
  hall.enable = true;
  hall.userName = "admin";
  hall.password = "secret";
  hall.address = "127.0.0.44";
  hall.protocol = 0;
  hall.port = 34567;
  hall.remoteChannel = 1;
  hall.configName = "Auto";
  hall.deviceType = 1;
  hall.streamType = 1;
  ASSERT_TRUE(m_record.setSource(4, 0, hall));
  const int at = Record::sourceOffset(4, 0);
  EXPECT_EQ(at, 188 + 4 * 19356);
  EXPECT_STREQ(m_bytes.data() + at + 1, "admin");
  EXPECT_STREQ(m_bytes.data() + at + 65, "secret");
  EXPECT_STREQ(m_bytes.data() + at + 129, "127.0.0.44");
  EXPECT_EQ(int32At(at + 264), 34567);
  EXPECT_EQ(int32At(at + 268), 1);
  EXPECT_STREQ(m_bytes.data() + at + 276, "Auto");
  EXPECT_EQ(int32At(at + 340), 1);
  EXPECT_EQ(int32At(at + 344), 1);
  // Not named by any field: the int at 272 and the 256 bytes from 348.
  EXPECT_EQ(int32At(at + 272), 0x5a5a5a5a);
  // Together with the int at 272, this shows that setSource() fills in separate fields and does
  // not overwrite the whole 604-byte entry.
  for (int i = 348; i < 604; ++i)
    ASSERT_EQ(m_bytes[static_cast<size_t>(at + i)], '\x5a') << i;
  const DigitalSource back = m_record.source(4, 0);
  EXPECT_EQ(back.address, hall.address);
  EXPECT_EQ(back.userName, hall.userName);
  EXPECT_EQ(back.password, hall.password);
  EXPECT_EQ(back.configName, hall.configName);
  EXPECT_EQ(back.remoteChannel, 1);
  EXPECT_TRUE(back.enable);
  for (int offset : changedOffsets())
    EXPECT_TRUE(offset >= at && offset < at + 348) << "byte " << offset << " changed";

  ASSERT_TRUE(m_record.clearSources(4));
  // Clearing goes further than setSource(): it zeroes whole entries, including the bytes that no
  // field names.
  for (int i = 0; i < 32 * 604; ++i)
    ASSERT_EQ(m_bytes[static_cast<size_t>(Record::sourceOffset(4, 0) + i)], 0);
  EXPECT_EQ(m_bytes[static_cast<size_t>(Record::sourceOffset(4, 0) - 1)], '\x5a') << "the block's header stays";
  // Index 32 is used only to compute the position just past the last entry. That is 20 + 32 * 604
  // = 19348 into the block, leaving a tail of 8 bytes before the next channel.
  EXPECT_EQ(m_bytes[static_cast<size_t>(Record::sourceOffset(4, 32))], '\x5a') << "the block's tail stays";
}

TEST_F(DigitalChannelRecordTest, IndexesOutsideTheRecordReadNothingAndWriteNothing)
{
  for (int channel : {-1, 32, 1000}) {
    SCOPED_TRACE(channel);
    EXPECT_FALSE(m_record.setChannelEnabled(channel, true));
    EXPECT_FALSE(m_record.setCurrentSource(channel, 1));
    EXPECT_FALSE(m_record.setTimeSyncMode(channel, 1));
    EXPECT_FALSE(m_record.setChannelDecodeValue(channel, 1));
    EXPECT_FALSE(m_record.setSource(channel, 0, DigitalSource{}));
    EXPECT_FALSE(m_record.clearSources(channel));
    EXPECT_FALSE(m_record.copyChannelBlock(0, channel));
    // The buffer still holds 0x5a, so false, 0 and an empty text can only come from the index
    // check, not from bytes that were read.
    EXPECT_FALSE(m_record.channelEnabled(channel));
    EXPECT_EQ(m_record.currentSource(channel), 0);
    EXPECT_EQ(m_record.sourceAddress(channel, 0), QString());
  }
  for (int entry : {-1, 32}) {
    SCOPED_TRACE(entry);
    EXPECT_FALSE(m_record.setSource(0, entry, DigitalSource{}));
    EXPECT_FALSE(m_record.clearSource(0, entry));
    EXPECT_FALSE(m_record.setSourceEnabled(0, entry, true));
    EXPECT_EQ(m_record.source(0, entry).address, QString());
  }
  // There are seven policy values, 0 to 6. An unchecked index 7 would return the fill at offset
  // 40, which belongs to the first channel decode value.
  EXPECT_EQ(m_record.decodePolicyValue(7), 0u);
  // Has to come before the loops below, which write to the record on purpose.
  EXPECT_TRUE(changedOffsets().empty());

  // The record's own counts are bounded before they index it.
  const struct {
    qint32 count;
    int bounded;
  } counts[] = {{-5, 0}, {0, 0}, {4, 4}, {32, 32}, {33, 32}, {1000, 32}};
  for (const auto& c : counts) {
    qToLittleEndian(c.count, m_bytes.data() + 4);
    EXPECT_EQ(m_record.boundedChannelCount(), c.bounded) << c.count;
  }
  // The stored number counts from 1, with 0 for none, while entries count from 0: 32 gives entry
  // 31. The setter stores numbers outside that range too, and the lookup answers -1 for them.
  const struct {
    qint32 current;
    int entry;
  } currents[] = {{0, -1}, {1, 0}, {32, 31}, {33, -1}, {99, -1}, {-1, -1}};
  for (const auto& c : currents) {
    ASSERT_TRUE(m_record.setCurrentSource(3, c.current));
    EXPECT_EQ(m_record.currentSourceEntry(3), c.entry) << c.current;
  }
}

TEST_F(DigitalChannelRecordTest, TextsAreBoundedOnReadAndCutAtACharacterOnWrite)
{
  // A field without a terminating zero reads its own width, not the next field.
  const int at = Record::sourceOffset(0, 0);
  std::memset(m_bytes.data() + at + 1, 'u', 64);
  // The next field follows directly, so reading past the 64 bytes would append 'p' to the name.
  std::memset(m_bytes.data() + at + 65, 'p', 64);
  EXPECT_EQ(m_record.source(0, 0).userName, QString(64, QLatin1Char('u')));

  // 40 two-byte characters are 80 bytes: 31 fit before the terminating zero
  // of the 64-byte field, and half a character is never written.
  DigitalSource source;
  source.userName = QString(40, QChar(0x00e4));
  source.address = QString(200, QLatin1Char('1'));
  ASSERT_TRUE(m_record.setSource(0, 0, source));
  EXPECT_EQ(m_record.source(0, 0).userName, QString(31, QChar(0x00e4)));
  // The 31 characters take bytes 0 to 61. Byte 62 ends the text, and byte 63, too small for
  // another character, is zeroed as well although it held 'u' before.
  EXPECT_EQ(m_bytes[static_cast<size_t>(at + 1 + 62)], 0);
  EXPECT_EQ(m_bytes[static_cast<size_t>(at + 1 + 63)], 0);
  // The address field is 131 bytes wide, from 129 to 259 of the entry, so 130 one-byte characters
  // fit before the zero.
  EXPECT_EQ(m_record.source(0, 0).address, QString(130, QLatin1Char('1')));
  EXPECT_EQ(m_bytes[static_cast<size_t>(at + 129 + 130)], 0) << "always ended";
}

TEST(DigitalChannelRecordBuffer, ABufferSmallerThanTheRecordGivesANullView)
{
  // One byte short is enough to refuse the whole view, even for channel 0, whose bytes would all
  // fit.
  std::vector<char> small(Record::kSize - 1, 0);
  Record record(small.data(), static_cast<int>(small.size()));
  EXPECT_TRUE(record.isNull());
  EXPECT_FALSE(record.setChannelEnabled(0, true));
  EXPECT_FALSE(record.clearSources(0));
  EXPECT_FALSE(record.setSource(0, 0, DigitalSource{}));
  // The size alone does not make a view valid: a null pointer also gives a null view, and reads
  // return 0 without touching memory.
  Record none(nullptr, Record::kSize);
  EXPECT_TRUE(none.isNull());
  EXPECT_EQ(none.channelCount(), 0);
}

TEST_F(DigitalChannelRecordTest, CopyingABlockCopiesItWholeAndOnlyIt)
{
  std::memset(m_bytes.data() + Record::blockOffset(0), 7, Record::kBlockSize);
  ASSERT_TRUE(m_record.copyChannelBlock(0, 2));
  for (int i = 0; i < Record::kBlockSize; ++i)
    ASSERT_EQ(m_bytes[static_cast<size_t>(Record::blockOffset(2) + i)], 7) << i;
  // The first byte after the target block and the last byte before it catch a copy that is too
  // long or starts too early.
  EXPECT_EQ(m_bytes[static_cast<size_t>(Record::blockOffset(3))], '\x5a');
  EXPECT_EQ(m_bytes[static_cast<size_t>(Record::blockOffset(2) - 1)], '\x5a');
}


TEST_F(DigitalChannelRecordTest, RemovingASourceMovesTheLaterOnesUpAndTheSourceInUseFollows)
{
  // Here removed counts from 0 but inUse from 1. In the first case entry 1 goes and source 3,
  // which is entry 2, moves to entry 1 and becomes 2. In the second, source 2 is the removed entry
  // itself.
  const struct {
    const char* name;
    int removed;
    int inUse;
    int inUseAfter;
  } cases[] = {
      {"a later source in use moves down", 1, 3, 2},
      {"the removed one in use leaves none", 1, 2, 0},
      {"an earlier one in use stays", 2, 1, 1},
      {"none in use stays none", 0, 0, 0},
      {"a value naming no entry stays", 0, 99, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Entries beyond the four set below must be empty, both on the first pass, when they hold the
    // fill, and after earlier cases.
    m_record.clearSources(5);
    for (int k = 0; k < 4; ++k) {
      DigitalSource source;
      source.address = QStringLiteral("10.0.0.%1").arg(k + 1);
      m_record.setSource(5, k, source);
    }
    m_record.setCurrentSource(5, c.inUse);
    // Channel 6 lies right behind channel 5, so moving entries from beyond the last one would
    // disturb it or pull in its bytes.
    const std::vector<char> other(m_bytes.begin() + Record::blockOffset(6), m_bytes.begin() + Record::blockOffset(7));
    ASSERT_TRUE(m_record.removeSource(5, c.removed));
    QStringList addresses;
    for (int k = 0; k < 4; ++k)
      addresses << m_record.sourceAddress(5, k);
    QStringList expected{"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4"};
    expected.removeAt(c.removed);
    // The entries close up and the fourth becomes empty: removing 1 leaves .1, .3, .4 and an empty
    // text. That is also why entry 3 is the first free one.
    expected << QString();
    EXPECT_EQ(addresses, expected);
    EXPECT_EQ(m_record.currentSource(5), c.inUseAfter);
    EXPECT_EQ(m_record.firstFreeSource(5), 3);
    // The last entry is zero throughout, and the next channel untouched.
    const char* last = m_bytes.data() + Record::sourceOffset(5, Record::kMaxSources - 1);
    EXPECT_TRUE(std::all_of(last, last + Record::kSourceSize, [](char b) { return b == 0; }));
    EXPECT_TRUE(std::equal(other.begin(), other.end(), m_bytes.begin() + Record::blockOffset(6)));
  }
  EXPECT_FALSE(m_record.removeSource(32, 0));
  EXPECT_FALSE(m_record.removeSource(0, 32));
  // A channel outside the record gives -1, since 0 is a valid entry.
  EXPECT_EQ(m_record.firstFreeSource(-1), -1);
}

}  // namespace
