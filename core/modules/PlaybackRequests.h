// The message types of the requests the playback module takes: the playback
// handle posts them and the module answers under the same types.
#pragma once

#include <cstdint>

namespace PlaybackRequests {

enum : int32_t {
  kRecordQuery = 402,
  kStart = 403,
  kStop = 404,
  kStopLocalWindow = 405,
  kPause = 406,
  kSeek = 407,
  kFaster = 408,
  kSlower = 409,
  kNextFrame = 410,
  kPrevFrame = 411,
  kDisplayRegion = 412,
  kSoundOn = 413,
  kSoundOff = 414,
  kReplyOnly = 415,
};

// The notification a playback session's reports travel under.
constexpr int32_t kNoteSession = 7;

}  // namespace PlaybackRequests
