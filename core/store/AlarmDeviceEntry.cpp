/*
 * Keeps the links of one device channel in a map that owns them, so a pointer from CreateLink or
 * FindLink is valid only until that link is replaced, removed or cleared.
 */
#include "store/AlarmDeviceEntry.h"

CAlarmDeviceEntry::CAlarmDeviceEntry(uint32_t device, int16_t chan, int16_t chanType)
    : deviceId(device), channel(chan), channelType(chanType)
{
}

CAlarmLinkEntry* CAlarmDeviceEntry::CreateLink(int16_t type)
{
  auto& slot = m_links[type];
  slot = std::make_unique<CAlarmLinkEntry>(type);
  return slot.get();
}

bool CAlarmDeviceEntry::HasLink(int16_t type) const
{
  return m_links.count(type) != 0;
}

CAlarmLinkEntry* CAlarmDeviceEntry::FindLink(int16_t type) const
{
  const auto it = m_links.find(type);
  return it == m_links.end() ? nullptr : it->second.get();
}

int CAlarmDeviceEntry::RemoveLink(int16_t type)
{
  return m_links.erase(type) ? 0 : -1;
}

void CAlarmDeviceEntry::ClearLinks()
{
  m_links.clear();
}

int CAlarmDeviceEntry::CopyFrom(const CAlarmDeviceEntry* other)
{
  if (!other)
    return -1;
  // Without this test a self-copy would clear the links it is about to read.
  if (other == this)
    return 0;
  deviceId = other->deviceId;
  channel = other->channel;
  channelType = other->channelType;
  m_links.clear();
  // Each link is cloned because the map owns its entries; the copies start with their policy walk
  // rewound.
  for (const auto& [type, link] : other->m_links)
    m_links[type] = link->Clone();
  return 0;
}

std::unique_ptr<CAlarmDeviceEntry> CAlarmDeviceEntry::Clone() const
{
  auto copy = std::make_unique<CAlarmDeviceEntry>(deviceId, channel, channelType);
  copy->CopyFrom(this);
  return copy;
}
