// What a playback session reports to its owner, on the session's own threads.
#pragma once

#include <cstdint>

class CPlaybackSession;

// Report kinds of OnSessionEvent.
enum PlaybackReport : int32_t {
  PlaybackReport_Position = 3,        // a playback's position; a download finished after a stall
  PlaybackReport_Download = 4,        // a download's progress in per mille
  PlaybackReport_Bytes = 6,           // bytes done and total
  PlaybackReport_StalledEarly = 9,    // a download stopped advancing well before its end
};

class IPlaybackListener {
public:
  virtual ~IPlaybackListener() = default;
  virtual void OnSessionEvent(int32_t kind, CPlaybackSession* session, int32_t value) = 0;
};
