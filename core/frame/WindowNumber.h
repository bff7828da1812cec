// How the exports name a window (WindowNumber) and a device channel in one
// number (ChannelKey).
#pragma once

#include <cstdint>

using WindowNumber = int32_t;

constexpr WindowNumber kLiveWindowCount = 256;       // live windows 0..255
constexpr WindowNumber kFirstPlaybackWindow = 256;   // playback windows from here
constexpr WindowNumber kPlaybackWindowRecords = 64;  // playback records made at start
constexpr WindowNumber kAuxWindowCount = 9;          // extra records 0..8
constexpr WindowNumber kAllLiveWindows = -1;

inline bool IsPlaybackWindowNumber(WindowNumber number)
{
  return number >= kFirstPlaybackWindow;
}

// Device id in the low 24 bits, channel in the high 8 bits.
using ChannelKey = int32_t;

inline ChannelKey MakeChannelKey(int32_t deviceId, int32_t channel)
{
  return static_cast<ChannelKey>((static_cast<uint32_t>(deviceId) & 0xFFFFFFu) |
                                 (static_cast<uint32_t>(channel) << 24));
}

inline int32_t ChannelKeyDevice(ChannelKey key)
{
  return static_cast<int32_t>(static_cast<uint32_t>(key) & 0xFFFFFFu);
}

inline int32_t ChannelKeyChannel(ChannelKey key)
{
  return static_cast<int32_t>(static_cast<uint32_t>(key) >> 24);
}
