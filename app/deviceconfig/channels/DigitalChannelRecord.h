// The one view of a recorder's or decoder's digital-channel record (the
// configuration record of type 59): up to 32 network-camera channels, each
// with up to 32 remote sources. It reads and writes the fields by offset in
// the caller's buffer and never past the record: a channel or source index
// outside 0..31 reads as zero or empty and writes nothing, and the record's
// own counts (the channel count, a channel's current source) are bounded
// before they are used as indexes. Bytes no accessor names are never touched.
#pragma once

#include "deviceconfig/framework/RecordBytes.h"

#include <QString>

// One remote source of a digital channel, the fields the pages use.
struct DigitalSource {
  bool enable = false;   // MulLink: the source takes part in the tour
  QString userName;      // login on the remote device
  QString password;      // never logged or shown
  QString address;       // IPv4 text, or the cloud serial for protocol 3; empty: a free entry
  int protocol = 0;      // 0 the maker's, 1 ONVIF, 2 by MAC, 3 by cloud serial
  int port = 0;
  int remoteChannel = 0; // 0-based on the remote device
  QString configName;    // the entry's own name
  int deviceType = 0;    // kind of remote device (0..5)
  int streamType = 0;    // 0 main, 1 extra stream
};

class CDigitalChannelRecord {
public:
  // The record.
  static constexpr int kSize = 619688;
  static constexpr int kMaxChannels = 32;
  static constexpr int kDecodePolicies = 7;
  static constexpr int kChannelCountOffset = 4;
  static constexpr int kChannelBaseOffset = 8;
  static constexpr int kDecodePolicyOffset = 12;    // uint32 × 7
  static constexpr int kChannelDecodeOffset = 40;   // uint32 × 32
  static constexpr int kBlocksOffset = 168;         // 32 channel blocks
  static constexpr int kTimeSyncModeOffset = 619560;  // int32 × 32
  // A channel block.
  static constexpr int kBlockSize = 19356;
  static constexpr int kMaxSources = 32;
  static constexpr int kSourcesOffset = 20;         // within the block
  // A source entry.
  static constexpr int kSourceSize = 604;
  static constexpr int kUserNameOffset = 1, kUserNameBytes = 64;
  static constexpr int kPasswordOffset = 65, kPasswordBytes = 64;
  static constexpr int kAddressOffset = 129, kAddressBytes = 131;
  static constexpr int kProtocolOffset = 260;
  static constexpr int kPortOffset = 264;
  static constexpr int kRemoteChannelOffset = 268;
  static constexpr int kConfigNameOffset = 276, kConfigNameBytes = 64;
  static constexpr int kDeviceTypeOffset = 340;
  static constexpr int kStreamTypeOffset = 344;

  // A view of size bytes at record; a null view (every read zero, every
  // write refused) when the buffer is smaller than the record.
  CDigitalChannelRecord(char* record, int size);

  bool isNull() const { return m_bytes.isNull(); }
  static bool isChannel(int channel) { return channel >= 0 && channel < kMaxChannels; }
  static bool isSource(int source) { return source >= 0 && source < kMaxSources; }

  // Header.
  bool syncLocked() const { return m_bytes.byte(0) != 0; }
  bool hasTimeSyncMode() const { return m_bytes.byte(1) != 0; }
  bool showTimeModeBox() const { return m_bytes.byte(2) != 0; }
  bool hasDecodePolicy() const { return m_bytes.byte(3) != 0; }
  // N as the device wrote it, and bounded to the channels the record holds.
  int channelCount() const { return m_bytes.int32(kChannelCountOffset); }
  int boundedChannelCount() const;
  int channelBase() const { return m_bytes.int32(kChannelBaseOffset); }
  quint32 decodePolicyValue(int index) const;
  quint32 channelDecodeValue(int channel) const;
  bool setChannelDecodeValue(int channel, quint32 value);
  int timeSyncMode(int channel) const;
  bool setTimeSyncMode(int channel, int mode);

  // A channel's block.
  bool channelEnabled(int channel) const;
  bool setChannelEnabled(int channel, bool enable);
  int connectionMode(int channel) const;  // 0 SingleLink, 1 MulLink
  bool setConnectionMode(int channel, int mode);
  int tourTime(int channel) const;
  bool setTourTime(int channel, int seconds);
  // The 1-based source in use as the device wrote it (0 for none).
  int currentSource(int channel) const;
  bool setCurrentSource(int channel, int source);
  // The 0-based entry of the source in use: -1 for none and for a value
  // that names no entry of the table.
  int currentSourceEntry(int channel) const;
  bool timeSync(int channel) const;
  bool setTimeSync(int channel, bool on);
  // Copies the whole block of one channel over another's.
  bool copyChannelBlock(int from, int to);

  // The fields of one 604-byte entry on its own (the remote channel
  // dialog's copy); the entry's other bytes stay.
  static DigitalSource sourceOfEntry(const char* entry);
  static void setSourceOfEntry(char* entry, const DigitalSource& source);

  // A channel's source table.
  DigitalSource source(int channel, int entry) const;
  // Writes the fields of DigitalSource; the entry's other bytes stay.
  bool setSource(int channel, int entry, const DigitalSource& source);
  bool sourceEnabled(int channel, int entry) const;
  bool setSourceEnabled(int channel, int entry, bool enable);
  QString sourceAddress(int channel, int entry) const;
  // A used entry has an address; an empty one is free.
  bool sourceUsed(int channel, int entry) const { return !sourceAddress(channel, entry).isEmpty(); }
  // Zeroes one entry, or every entry of the channel.
  bool clearSource(int channel, int entry);
  bool clearSources(int channel);
  // Removes an entry: the later ones move up, the last becomes free, and
  // the source in use follows (the removed one gives none, a later one is
  // one lower), so that a single-link channel keeps its camera.
  bool removeSource(int channel, int entry);
  // The first free entry of the channel, -1 when all 32 are used.
  int firstFreeSource(int channel) const;

  // Where things lie, for callers that compare bytes.
  static constexpr int blockOffset(int channel) { return kBlocksOffset + channel * kBlockSize; }
  static constexpr int sourceOffset(int channel, int entry)
  {
    return blockOffset(channel) + kSourcesOffset + entry * kSourceSize;
  }

private:
  QString text(int offset, int width) const;
  bool setText(int offset, int width, const QString& text);

  CRecordBytes m_bytes;
};
