// The message types of the requests the live-view module takes: the
// live-view handle posts them and the module answers under the same types.
#pragma once

#include <cstdint>

namespace LiveViewRequests {

enum : int32_t {
  kStopWindow = 152,
  kStopChannel = 153,
  kCloseDevice = 154,
  kStartManualRecord = 157,
  kStopManualRecord = 158,
  kStartPlanRecord = 159,
  kStopPlanRecord = 160,
  kStopAllPlanRecords = 161,
  kMarkAlarmRecord = 162,
  kStub163 = 163,
  kOpenVideo = 165,
  kCapture = 167,
  kSoundOn = 168,
  kSoundOff = 169,
  kColour = 170,
  kSetVolume = 171,
  kReadVolume = 172,
  kReserved173 = 173,
  kDigitalZoom = 174,
  kDeviceRemoved = 175,
};

}  // namespace LiveViewRequests
