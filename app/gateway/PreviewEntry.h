// One live preview the GUI started or will reopen: which device channel plays
// in which of the core's play windows, with which stream.
#pragma once

#include <cstdint>

struct PreviewEntry {
  int32_t deviceId = 0;  // the device's id
  int32_t channel = 0;   // 0-based channel
  int32_t window = 0;    // the core's play window; monitor page k has 64k .. 64k + 63
  int32_t stream = 0;    // 0 main, 1 sub stream
  bool record = false;   // as read from the preview file; nothing uses it
  bool audio = false;    // as read from the preview file; nothing uses it

  bool operator==(const PreviewEntry& other) const
  {
    return deviceId == other.deviceId && channel == other.channel && window == other.window &&
           stream == other.stream && record == other.record && audio == other.audio;
  }
};
