// The link of one alarm type of one device channel: what the alarm records,
// shows and sounds, and the policies it drives, in insertion order.
#pragma once

#include "store/AlarmLinkRecords.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CAlarmLinkEntry
{
public:
  explicit CAlarmLinkEntry(int16_t type);
  virtual ~CAlarmLinkEntry() = default;

  int AddPolicy(AlarmLinkPolicy policy);
  bool IsEmpty() const;
  int FindPolicy(uint32_t deviceId, int16_t channel, AlarmLinkPolicy& out) const;
  bool HasPolicy(uint32_t deviceId, int16_t channel) const;
  int UpdatePolicy(const AlarmLinkPolicy& policy);
  int RemovePolicy(uint32_t deviceId, int16_t channel);
  void ClearPolicies();
  // Walk the policies; -1 for an empty list or at the end.
  int FirstPolicy(AlarmLinkPolicy& out);
  int NextPolicy(AlarmLinkPolicy& out);

  int CopyFrom(const CAlarmLinkEntry* other);
  std::unique_ptr<CAlarmLinkEntry> Clone() const;

  int16_t type;             // the alarm type it was created for
  int16_t emap = 0;         // Emap
  int16_t capture = 0;      // Capture
  int16_t sound = 0;        // Sound
  int16_t alarmRecord = 0;  // AlarmRecord
  int16_t timeBefore = 10;  // TimeBefore, seconds recorded before the alarm
  int16_t timeAfter = 60;   // TimeAfter, seconds recorded after it

private:
  int IndexOf(uint32_t deviceId, int16_t channel) const;

  std::vector<AlarmLinkPolicy> m_policies;  // in insertion order
  size_t m_cursor = 0;                      // policy the walk stands on
};
