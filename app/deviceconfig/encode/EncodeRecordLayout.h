// Where the encoding record (ENCODE_CONFIG_INFO, types 37 and 39) keeps what
// the encoding pages read and write, and the walk from a list position to
// the code it stands for. The stream encoding page, its capacity fit and the
// snapshot page share it; the record itself stays a byte buffer of the page.
#pragma once

#include "deviceconfig/framework/RecordBytes.h"

#include <QVector>

class CEncodeRecordLayout {
public:
  static constexpr int kRecordSize = 1294324;

  static constexpr int kProfileMode = 6;         // byte: one profile a channel from the fixed list
  static constexpr int kCountExtraStreams = 7;   // byte: even sharing counts every extra stream
  static constexpr int kChannelCount = 12;
  static constexpr int kMainFpsLimit = 24;
  static constexpr int kExtraFpsLimit = 28;
  static constexpr int kTotalCapacity = 626276;  // pixels per second, all streams
  static constexpr int kEvenSharing = 626280;
  static constexpr int kChannelLimits = 626284;  // + 4 c
  static constexpr int kSnapMask = 626412;
  static constexpr int kSnapMaskSecond = 626680;
  static constexpr int kDeviceExtraMasks = 626832;  // + 128 c + 4 main resolution
  static constexpr int kDeviceMaskStride = 128;
  static constexpr int kChannelBlocks = 1275920;
  static constexpr int kChannelBlockSize = 396;
  static constexpr int kStreamBlockSize = 132;
  static constexpr int kVideoStandard = 1288708;  // 0: the 25-frame family
  static constexpr int kProfiles = 1293204;       // + 24 c: profile, value
  static constexpr int kProfileEntrySize = 24;
  static constexpr int kProfileAbility = 1293972;
  static constexpr int kProfilePosition = 1293976;
  static constexpr int kMainResolutions = 1293996;
  static constexpr int kExtraResolutions = 1294124;
  static constexpr int kMainCompressions = 1294252;
  static constexpr int kExtraCompressions = 1294288;

  static constexpr int kChannels = 32;
  static constexpr int kResolutionCodes = 32;
  static constexpr int kCompressionCodes = 9;

  // A stream block's fields: the video format (seven int32), then the two
  // flags.
  static constexpr int kCompression = 0;
  static constexpr int kResolution = 4;
  static constexpr int kControl = 8;
  static constexpr int kQuality = 12;
  static constexpr int kFps = 16;
  static constexpr int kBitRate = 20;
  static constexpr int kIFrameInterval = 24;
  static constexpr int kFormatSize = 28;
  static constexpr int kVideo = 40;
  static constexpr int kAudio = 41;

  static constexpr int kMainStream = 0;
  static constexpr int kExtraStream = 1;

  // The first byte of a channel's block, and of one of its streams.
  static int channelBlock(int channel) { return kChannelBlocks + kChannelBlockSize * channel; }
  static int streamBlock(int channel, int stream)
  {
    return channelBlock(channel) + (stream == kMainStream ? 0 : kStreamBlockSize);
  }
  // The stream's table of offered resolutions or compressions.
  static int resolutionTable(int stream) { return stream == kMainStream ? kMainResolutions : kExtraResolutions; }
  static int compressionTable(int stream) { return stream == kMainStream ? kMainCompressions : kExtraCompressions; }

  // The codes whose word in the table of count int32 is nonzero, in code
  // order: the k-th item of a list of offered codes stands for the k-th.
  static QVector<int> offeredCodes(const CRecordBytes& record, int table, int count);
  // The code at a list position, -1 for none; the position of a code, -1
  // when it is not offered.
  static int codeAt(const CRecordBytes& record, int table, int count, int position);
  static int positionOf(const CRecordBytes& record, int table, int count, int code);
};
