#include "DigitalChannelRecord.h"

#include "gateway/FixedText.h"

#include <algorithm>
#include <cstring>

using Record = CDigitalChannelRecord;

// The layout adds up: header, 32 blocks, then the time-sync modes to the end;
// in a block the 32 sources end 8 bytes before the next block; in an entry
// the last field ends 256 bytes before the next entry.
static_assert(Record::kChannelDecodeOffset + 4 * Record::kMaxChannels == Record::kBlocksOffset);
static_assert(Record::kDecodePolicyOffset + 4 * Record::kDecodePolicies == Record::kChannelDecodeOffset);
static_assert(Record::kBlocksOffset + Record::kMaxChannels * Record::kBlockSize == Record::kTimeSyncModeOffset);
static_assert(Record::kTimeSyncModeOffset + 4 * Record::kMaxChannels == Record::kSize);
static_assert(Record::kSourcesOffset + Record::kMaxSources * Record::kSourceSize + 8 == Record::kBlockSize);
static_assert(Record::kAddressOffset + Record::kAddressBytes == Record::kProtocolOffset);
static_assert(Record::kConfigNameOffset + Record::kConfigNameBytes == Record::kDeviceTypeOffset);
static_assert(Record::kStreamTypeOffset + 4 + 256 == Record::kSourceSize);
static_assert(Record::sourceOffset(Record::kMaxChannels - 1, Record::kMaxSources) + 8 ==
              Record::kTimeSyncModeOffset);

namespace {

// Offsets inside a block.
constexpr int kEnable = 0;
constexpr int kConnectionMode = 4;
constexpr int kTourTime = 8;
constexpr int kCurrentSource = 12;
constexpr int kTimeSync = 16;

}  // namespace

CDigitalChannelRecord::CDigitalChannelRecord(char* record, int size)
    : m_bytes(record && size >= kSize ? CRecordBytes(record, kSize) : CRecordBytes())
{
}

int CDigitalChannelRecord::boundedChannelCount() const
{
  return std::clamp(channelCount(), 0, kMaxChannels);
}

quint32 CDigitalChannelRecord::decodePolicyValue(int index) const
{
  if (index < 0 || index >= kDecodePolicies)
    return 0;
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
  if (!isChannel(from) || !isChannel(to) || isNull())
    return false;
  if (from != to)
    std::memcpy(m_bytes.data() + blockOffset(to), m_bytes.data() + blockOffset(from), kBlockSize);
  return true;
}

DigitalSource CDigitalChannelRecord::source(int channel, int entry) const
{
  DigitalSource source;
  if (!isChannel(channel) || !isSource(entry))
    return source;
  const int at = sourceOffset(channel, entry);
  source.enable = m_bytes.byte(at) != 0;
  source.userName = text(at + kUserNameOffset, kUserNameBytes);
  source.password = text(at + kPasswordOffset, kPasswordBytes);
  source.address = text(at + kAddressOffset, kAddressBytes);
  source.protocol = m_bytes.int32(at + kProtocolOffset);
  source.port = m_bytes.int32(at + kPortOffset);
  source.remoteChannel = m_bytes.int32(at + kRemoteChannelOffset);
  source.configName = text(at + kConfigNameOffset, kConfigNameBytes);
  source.deviceType = m_bytes.int32(at + kDeviceTypeOffset);
  source.streamType = m_bytes.int32(at + kStreamTypeOffset);
  return source;
}

bool CDigitalChannelRecord::setSource(int channel, int entry, const DigitalSource& source)
{
  if (!isChannel(channel) || !isSource(entry) || isNull())
    return false;
  const int at = sourceOffset(channel, entry);
  m_bytes.setByte(at, source.enable ? 1 : 0);
  setText(at + kUserNameOffset, kUserNameBytes, source.userName);
  setText(at + kPasswordOffset, kPasswordBytes, source.password);
  setText(at + kAddressOffset, kAddressBytes, source.address);
  m_bytes.setInt32(at + kProtocolOffset, source.protocol);
  m_bytes.setInt32(at + kPortOffset, source.port);
  m_bytes.setInt32(at + kRemoteChannelOffset, source.remoteChannel);
  setText(at + kConfigNameOffset, kConfigNameBytes, source.configName);
  m_bytes.setInt32(at + kDeviceTypeOffset, source.deviceType);
  m_bytes.setInt32(at + kStreamTypeOffset, source.streamType);
  return true;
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
  if (!isChannel(channel) || !isSource(entry))
    return QString();
  return text(sourceOffset(channel, entry) + kAddressOffset, kAddressBytes);
}

bool CDigitalChannelRecord::clearSource(int channel, int entry)
{
  if (!isChannel(channel) || !isSource(entry) || isNull())
    return false;
  std::memset(m_bytes.data() + sourceOffset(channel, entry), 0, kSourceSize);
  return true;
}

bool CDigitalChannelRecord::clearSources(int channel)
{
  if (!isChannel(channel) || isNull())
    return false;
  std::memset(m_bytes.data() + sourceOffset(channel, 0), 0, static_cast<size_t>(kMaxSources) * kSourceSize);
  return true;
}

QString CDigitalChannelRecord::text(int offset, int width) const
{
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
