// The message types the configuration module takes and the notifications
// it sends to the app side, in one place for the module and the handles
// that post to it.
#pragma once

#include <cstdint>

namespace ConfigureRequests {

// Requests (252..349 reach the configuration module).
enum : int32_t {
  kSetPreset = 253,
  kDeletePreset = 254,
  kGotoPreset = 255,
  kAddTourPoint = 257,
  kRemoveTourPoint = 258,
  kClearTour = 259,
  kPanTilt = 260,
  kZoomFocusIris = 261,
  kRunTour = 262,
  kReadConfig = 263,
  kSaveConfig = 264,
  kCodeStreamRates = 265,
  kFrameChangeRates = 266,
  kChannelNames = 267,
  kUpgrade = 268,
  kFishEyeMode = 269,
  kLanSearch = 270,
  kDeviceLog = 271,
  kDecoderChannelNames = 273,
  kDecoderReserved274 = 274,
  kReadChannelTours = 275,
  kSaveChannelTours = 276,
  kDecoderReserved277 = 277,
  kDecoderSetting = 278,
  kDecoderReserved279 = 279,
  kDecoderChannelState = 280,
};

// Notifications to the app side.
enum : int32_t {
  kNoteLanSearchDone = 9,
  kNoteConfigRead = 16,
  kNoteConfigSaved = 17,
  kNoteStreamRates = 18,
  kNoteChannelNames = 19,
  kNoteQueryRates = 21,
  kNotePanTiltStarted = 25,
};

// The bit-rate table of notifications 18 and 21 travels in the message's
// Data, so that it outlives the handler that filled it.
constexpr int kRateTableBytes = 128;

}  // namespace ConfigureRequests
