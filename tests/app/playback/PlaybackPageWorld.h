// The world of the playback page's tests: a one-channel camera, and a
// two-channel and a four-channel recorder holding half an hour of records
// every hour of the last day, in each of the record kinds.
#pragma once

namespace PlaybackPageWorld {

inline constexpr char kWorld[] = R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Cam", "address": "127.0.0.31", "port": 9000,
   "analogChannels": 1, "digitalChannels": 0, "alarmInputs": 1, "alarmOutputs": 1,
   "users": [{"name": "admin", "password": "admin"}]},
  {"id": 2, "vendor": "maker", "name": "Rec", "address": "127.0.0.32", "port": 9000,
   "analogChannels": 2, "digitalChannels": 0, "alarmInputs": 2, "alarmOutputs": 1,
   "records": [{"channel": -1, "days": 1, "everyMinutes": 60, "lengthMinutes": 30,
                "kinds": "RMHA-", "fileSize": 4194304}],
   "users": [{"name": "admin", "password": "admin"}]},
  {"id": 3, "vendor": "maker", "name": "Rec4", "address": "127.0.0.33", "port": 9000,
   "analogChannels": 4, "digitalChannels": 0, "alarmInputs": 4, "alarmOutputs": 1,
   "records": [{"channel": -1, "days": 1, "everyMinutes": 60, "lengthMinutes": 30,
                "kinds": "RMHA-", "fileSize": 4194304}],
   "users": [{"name": "admin", "password": "admin"}]}
]})";

// The four-channel recorder, added as emulated device 3.
inline constexpr int kFourChannelRecorder = 3;

}  // namespace PlaybackPageWorld
