// The alarm links of one device channel, one per alarm type.
#pragma once

#include "store/AlarmLinkEntry.h"

#include <cstdint>
#include <map>
#include <memory>

class CAlarmDeviceEntry
{
public:
  CAlarmDeviceEntry(uint32_t deviceId, int16_t channel, int16_t channelType);
  virtual ~CAlarmDeviceEntry() = default;

  // A new default link stored under type, replacing an earlier one.
  CAlarmLinkEntry* CreateLink(int16_t type);
  bool HasLink(int16_t type) const;
  // The link of type, or null.
  CAlarmLinkEntry* FindLink(int16_t type) const;
  int RemoveLink(int16_t type);
  void ClearLinks();

  int CopyFrom(const CAlarmDeviceEntry* other);
  std::unique_ptr<CAlarmDeviceEntry> Clone() const;

  uint32_t deviceId;    // DevID
  int16_t channel;      // Channel
  int16_t channelType;  // ChannelType

private:
  std::map<int16_t, std::unique_ptr<CAlarmLinkEntry>> m_links;  // by alarm type
};
