/*
 * Gives typed access to one recorder record held in a caller's raw buffer. The constructor makes a
 * bounded view, and the other methods turn a channel and entry index into a byte offset and go
 * through that view or, for texts and whole blocks, straight to its bytes. Channels and entries
 * count from 0 in the calls, while the stored source in use counts from 1 with 0 for none, so
 * currentSourceEntry and removeSource convert between the two. Nothing is cached: a setter changes
 * the buffer at once, and the next getter reads it back.
 */
#include "DigitalChannelRecord.h"

#include "gateway/FixedText.h"

#include <algorithm>
#include <cstring>

using Record = CDigitalChannelRecord;

// The layout adds up: header, 32 blocks, then the time-sync modes to the end;
// in a block the 32 sources end 8 bytes before the next block; in an entry
// the last field ends 256 bytes before the next entry.
static_assert(Record::kChannelDecodeOffset + 4 * Record::kMaxChannels == Record::kBlocksOffset);
// 12 + 4 × 7 = 40.
static_assert(Record::kDecodePolicyOffset + 4 * Record::kDecodePolicies == Record::kChannelDecodeOffset);
// 168 + 32 × 19356 = 619560.
static_assert(Record::kBlocksOffset + Record::kMaxChannels * Record::kBlockSize == Record::kTimeSyncModeOffset);
// 619560 + 4 × 32 = 619688, so the modes of the 32 channels end the record exactly.
static_assert(Record::kTimeSyncModeOffset + 4 * Record::kMaxChannels == Record::kSize);
// 20 + 32 × 604 + 8 = 19356.
static_assert(Record::kSourcesOffset + Record::kMaxSources * Record::kSourceSize + 8 == Record::kBlockSize);
// 129 + 131 = 260: the address text runs right up to the protocol, with no padding between.
static_assert(Record::kAddressOffset + Record::kAddressBytes == Record::kProtocolOffset);
static_assert(Record::kConfigNameOffset + Record::kConfigNameBytes == Record::kDeviceTypeOffset);
// 344 + 4 + 256 = 604.
static_assert(Record::kStreamTypeOffset + 4 + 256 == Record::kSourceSize);
// The same sum made through sourceOffset, so that the helper itself is checked: entry 32 of
// channel 31 would start at 619552, 8 bytes before the modes.
static_assert(Record::sourceOffset(Record::kMaxChannels - 1, Record::kMaxSources) + 8 ==
              Record::kTimeSyncModeOffset);

namespace {

// Offsets inside a block.
constexpr int kEnable = 0;
// The enable flag is a single byte at 0; bytes 1 to 3 are not written by its setter.
constexpr int kConnectionMode = 4;
constexpr int kTourTime = 8;
constexpr int kCurrentSource = 12;
// Also a single byte; the sources start at 20, so 17 to 19 stay as they came.
constexpr int kTimeSync = 16;

}  // namespace

// A larger buffer is cut to kSize, so later bounds checks are against the record and not the
// allocation.
CDigitalChannelRecord::CDigitalChannelRecord(char* record, int size)
    : m_bytes(record && size >= kSize ? CRecordBytes(record, kSize) : CRecordBytes())
{
}

int CDigitalChannelRecord::boundedChannelCount() const
{
  // A device count of 40 gives 32 and one of -1 gives 0, so loops over the result stay inside the
  // blocks.
  return std::clamp(channelCount(), 0, kMaxChannels);
}

quint32 CDigitalChannelRecord::decodePolicyValue(int index) const
{
  if (index < 0 || index >= kDecodePolicies)
    return 0;
  // The index is checked above because index 7 would read at 40, which is already the first
  // channel's decode value.
  return m_bytes.uint32(kDecodePolicyOffset + 4 * index);
}

quint32 CDigitalChannelRecord::channelDecodeValue(int channel) const
{
  return isChannel(channel) ? m_bytes.uint32(kChannelDecodeOffset + 4 * channel) : 0;
}

bool CDigitalChannelRecord::setChannelDecodeValue(int channel, quint32 value)
{
  return isChannel(channel) && m_bytes.setUInt32(kChannelDecodeOffset + 4 * channel, value);
}

int CDigitalChannelRecord::timeSyncMode(int channel) const
{
  return isChannel(channel) ? m_bytes.int32(kTimeSyncModeOffset + 4 * channel) : 0;
}

bool CDigitalChannelRecord::setTimeSyncMode(int channel, int mode)
{
  return isChannel(channel) && m_bytes.setInt32(kTimeSyncModeOffset + 4 * channel, mode);
}

bool CDigitalChannelRecord::channelEnabled(int channel) const
{
  return isChannel(channel) && m_bytes.byte(blockOffset(channel) + kEnable) != 0;
}

bool CDigitalChannelRecord::setChannelEnabled(int channel, bool enable)
{
  return isChannel(channel) && m_bytes.setByte(blockOffset(channel) + kEnable, enable ? 1 : 0);
}

int CDigitalChannelRecord::connectionMode(int channel) const
{
  return isChannel(channel) ? m_bytes.int32(blockOffset(channel) + kConnectionMode) : 0;
}

bool CDigitalChannelRecord::setConnectionMode(int channel, int mode)
{
  return isChannel(channel) && m_bytes.setInt32(blockOffset(channel) + kConnectionMode, mode);
}

int CDigitalChannelRecord::tourTime(int channel) const
{
  return isChannel(channel) ? m_bytes.int32(blockOffset(channel) + kTourTime) : 0;
}

bool CDigitalChannelRecord::setTourTime(int channel, int seconds)
{
  return isChannel(channel) && m_bytes.setInt32(blockOffset(channel) + kTourTime, seconds);
}

int CDigitalChannelRecord::currentSource(int channel) const
{
  return isChannel(channel) ? m_bytes.int32(blockOffset(channel) + kCurrentSource) : 0;
}

bool CDigitalChannelRecord::setCurrentSource(int channel, int source)
{
  return isChannel(channel) && m_bytes.setInt32(blockOffset(channel) + kCurrentSource, source);
}

int CDigitalChannelRecord::currentSourceEntry(int channel) const
{
  const int source = currentSource(channel);
  // The stored 1 gives entry 0 and 32 gives entry 31; 0, 33 or a negative number gives -1.
  return source >= 1 && source <= kMaxSources ? source - 1 : -1;
}

bool CDigitalChannelRecord::timeSync(int channel) const
{
  return isChannel(channel) && m_bytes.byte(blockOffset(channel) + kTimeSync) != 0;
}

bool CDigitalChannelRecord::setTimeSync(int channel, bool on)
{
  return isChannel(channel) && m_bytes.setByte(blockOffset(channel) + kTimeSync, on ? 1 : 0);
}

bool CDigitalChannelRecord::copyChannelBlock(int from, int to)
{
  // memcpy goes past the view's own checks, so a null view has to be refused here.
  if (!isChannel(from) || !isChannel(to) || isNull())
    return false;
  // memcpy must not get overlapping ranges, hence no copy onto itself. The decode value and
  // time-sync mode of a channel lie outside its block and are not copied with it.
  if (from != to)
    std::memcpy(m_bytes.data() + blockOffset(to), m_bytes.data() + blockOffset(from), kBlockSize);
  return true;
}

DigitalSource CDigitalChannelRecord::source(int channel, int entry) const
{
  if (!isChannel(channel) || !isSource(entry) || isNull())
    return DigitalSource();
  return sourceOfEntry(m_bytes.data() + sourceOffset(channel, entry));
}

bool CDigitalChannelRecord::setSource(int channel, int entry, const DigitalSource& source)
{
  if (!isChannel(channel) || !isSource(entry) || isNull())
    return false;
  setSourceOfEntry(m_bytes.data() + sourceOffset(channel, entry), source);
  return true;
}

DigitalSource CDigitalChannelRecord::sourceOfEntry(const char* entry)
{
  DigitalSource source;
  if (!entry)
    return source;
  // The view takes a writable pointer; the cast is only for that, and nothing is written through
  // it here.
  const CRecordBytes bytes(const_cast<char*>(entry), kSourceSize);
  const auto text = [entry](int offset, int width) { return fixedText(entry + offset, static_cast<size_t>(width)); };
  source.enable = bytes.byte(0) != 0;
  source.userName = text(kUserNameOffset, kUserNameBytes);
  source.password = text(kPasswordOffset, kPasswordBytes);
  source.address = text(kAddressOffset, kAddressBytes);
  source.protocol = bytes.int32(kProtocolOffset);
  source.port = bytes.int32(kPortOffset);
  source.remoteChannel = bytes.int32(kRemoteChannelOffset);
  source.configName = text(kConfigNameOffset, kConfigNameBytes);
  source.deviceType = bytes.int32(kDeviceTypeOffset);
  source.streamType = bytes.int32(kStreamTypeOffset);
  return source;
}

void CDigitalChannelRecord::setSourceOfEntry(char* entry, const DigitalSource& source)
{
  if (!entry)
    return;
  // Numbers go through this view, texts straight to the entry. Bytes 272 to 275 and 348 to 603 are
  // not written, so they survive an edit.
  CRecordBytes bytes(entry, kSourceSize);
  const auto setText = [entry](int offset, int width, const QString& text) {
    setFixedText(entry + offset, static_cast<size_t>(width), text);
  };
  bytes.setByte(0, source.enable ? 1 : 0);
  setText(kUserNameOffset, kUserNameBytes, source.userName);
  setText(kPasswordOffset, kPasswordBytes, source.password);
  setText(kAddressOffset, kAddressBytes, source.address);
  bytes.setInt32(kProtocolOffset, source.protocol);
  bytes.setInt32(kPortOffset, source.port);
  bytes.setInt32(kRemoteChannelOffset, source.remoteChannel);
  setText(kConfigNameOffset, kConfigNameBytes, source.configName);
  bytes.setInt32(kDeviceTypeOffset, source.deviceType);
  bytes.setInt32(kStreamTypeOffset, source.streamType);
}

bool CDigitalChannelRecord::sourceEnabled(int channel, int entry) const
{
  return isChannel(channel) && isSource(entry) && m_bytes.byte(sourceOffset(channel, entry)) != 0;
}

bool CDigitalChannelRecord::setSourceEnabled(int channel, int entry, bool enable)
{
  return isChannel(channel) && isSource(entry) && m_bytes.setByte(sourceOffset(channel, entry), enable ? 1 : 0);
}

QString CDigitalChannelRecord::sourceAddress(int channel, int entry) const
{
  // The index test cannot be left to the range check in text(): entry 32 of channel 0 would give
  // an offset inside the record, but in the next channel's block.
  if (!isChannel(channel) || !isSource(entry))
    return QString();
  return text(sourceOffset(channel, entry) + kAddressOffset, kAddressBytes);
}

bool CDigitalChannelRecord::clearSource(int channel, int entry)
{
  if (!isChannel(channel) || !isSource(entry) || isNull())
    return false;
  // Zeroing empties the address, which is what marks the entry as free. The later entries keep
  // their places and the source in use is not adjusted, unlike in removeSource.
  std::memset(m_bytes.data() + sourceOffset(channel, entry), 0, kSourceSize);
  return true;
}

bool CDigitalChannelRecord::clearSources(int channel)
{
  if (!isChannel(channel) || isNull())
    return false;
  // Clears 32 × 604 = 19328 bytes; the 20 bytes before the sources, with mode and source in use,
  // and the 8 after them stay.
  std::memset(m_bytes.data() + sourceOffset(channel, 0), 0, static_cast<size_t>(kMaxSources) * kSourceSize);
  return true;
}

bool CDigitalChannelRecord::removeSource(int channel, int entry)
{
  if (!isChannel(channel) || !isSource(entry) || isNull())
    return false;
  char* first = m_bytes.data() + sourceOffset(channel, entry);
  // Bytes of the entries behind the removed one: 604 for entry 30, and 0 for entry 31, where only
  // the clearing below does the work.
  const size_t later = static_cast<size_t>(kMaxSources - 1 - entry) * kSourceSize;
  // Source and target overlap as soon as two entries move, so this has to be memmove.
  std::memmove(first, first + kSourceSize, later);
  // Without this the last entry would remain as a second copy of the one that moved up.
  std::memset(m_bytes.data() + sourceOffset(channel, kMaxSources - 1), 0, kSourceSize);
  const int inUse = currentSource(channel);
  // Entry 4 is stored as 5. Removing it turns a stored 5 into 0 and a 6 into 5; a 3 stays, and so
  // does a number above 32, which names no entry.
  if (inUse == entry + 1)
    setCurrentSource(channel, 0);
  else if (inUse > entry + 1 && inUse <= kMaxSources)
    setCurrentSource(channel, inUse - 1);
  return true;
}

int CDigitalChannelRecord::firstFreeSource(int channel) const
{
  if (!isChannel(channel) || isNull())
    return -1;
  for (int entry = 0; entry < kMaxSources; ++entry) {
    // Used means having an address, so a gap left by clearSource is found before the free entries
    // at the end.
    if (!sourceUsed(channel, entry))
      return entry;
  }
  return -1;
}

QString CDigitalChannelRecord::text(int offset, int width) const
{
  // The pointer below is used without the view, so the whole width is checked first.
  if (!m_bytes.contains(offset, width))
    return QString();
  return fixedText(m_bytes.data() + offset, static_cast<size_t>(width));
}

bool CDigitalChannelRecord::setText(int offset, int width, const QString& text)
{
  if (!m_bytes.contains(offset, width))
    return false;
  setFixedText(m_bytes.data() + offset, static_cast<size_t>(width), text);
  return true;
}
