// Whether an alarm that the core reports begins or ends, read from its kind
// and its state: one rule for the alarm list and the e-map.
#pragma once

// kind: the alarm kind (Tarsk_LogInfo::SubType, the class-8 event's code);
// status: its state (Tarsk_LogInfo::Status). The devices report an alarm
// input's state the other way round from every other kind's: the state
// index is the state, plus 2 for an alarm input; 0 to 3 are known.
int alarmStateIndex(int kind, int status);
// True for the state indexes 0 and 3: an alarm input begins with the state
// 1, every other kind with the state 0 (the devices send no other states).
bool isAlarmStart(int kind, int status);
