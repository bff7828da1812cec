// Plain records of the alarm-link file: the global setting of one alarm
// type, one linked policy, and the alarm types with their element names.
#pragma once

#include <cstdint>

// The alarm types that have an element in alarmlink.xml.
enum AlarmLinkType : int16_t {
  kAlarmSensor = 0,
  kAlarmMotionDetect = 1,
  kAlarmVideoShelter = 2,
  kAlarmVideoLost = 3,
};

// The order in which the per-type elements stand in the file.
constexpr int16_t kAlarmLinkFileOrder[] = {kAlarmMotionDetect, kAlarmVideoLost, kAlarmSensor,
                                           kAlarmVideoShelter};

// The element name of an alarm type; null for a type without one.
const char* alarmTypeElementName(int16_t type);

// Global setting of one alarm type.
struct AlarmSetEntry {
  int16_t type = 0;         // the alarm type it was created for
  int16_t enable = 0;       // Enable
  int16_t sound = 0;        // Sound
  char soundPath[256] = {}; // SoundPath, zero-terminated 8-bit text
  int16_t capture = 0;      // Capture
};

// One device channel that an alarm link shows, moves or decodes.
struct AlarmLinkPolicy {
  uint32_t deviceId = 0;       // DevID
  int16_t channel = 0;         // Channel
  int16_t presetPoint = 0;     // Prepoint
  int16_t window = 0;          // window
  int32_t stayTime = 0;        // stayTime
  uint32_t decoder = 0;        // Decoder
  int16_t decoderChannel = 0;  // DecoderChanner
};
