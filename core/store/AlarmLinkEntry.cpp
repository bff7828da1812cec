/*
 * Holds one alarm type's settings and a list of policies looked up by device and channel. IndexOf
 * is the linear search behind find, test, update and remove, so where two policies share a device
 * and channel, the first one counts. FirstPolicy and NextPolicy share one cursor kept in the
 * object, so only one walk can run at a time, and it has to start with FirstPolicy.
 */
#include "store/AlarmLinkEntry.h"

CAlarmLinkEntry::CAlarmLinkEntry(int16_t linkType) : type(linkType) {}

int CAlarmLinkEntry::AddPolicy(AlarmLinkPolicy policy)
{
  m_policies.push_back(policy);
  return 0;
}

bool CAlarmLinkEntry::IsEmpty() const
{
  return m_policies.empty();
}

int CAlarmLinkEntry::IndexOf(uint32_t deviceId, int16_t channel) const
{
  for (size_t i = 0; i < m_policies.size(); ++i)
    if (m_policies[i].deviceId == deviceId && m_policies[i].channel == channel)
      return static_cast<int>(i);
  return -1;
}

int CAlarmLinkEntry::FindPolicy(uint32_t deviceId, int16_t channel, AlarmLinkPolicy& out) const
{
  const int index = IndexOf(deviceId, channel);
  if (index < 0)
    return -1;
  out = m_policies[static_cast<size_t>(index)];
  return 0;
}

bool CAlarmLinkEntry::HasPolicy(uint32_t deviceId, int16_t channel) const
{
  return IndexOf(deviceId, channel) >= 0;
}

int CAlarmLinkEntry::UpdatePolicy(const AlarmLinkPolicy& policy)
{
  const int index = IndexOf(policy.deviceId, policy.channel);
  if (index < 0)
    return -1;
  m_policies[static_cast<size_t>(index)] = policy;
  return 0;
}

int CAlarmLinkEntry::RemovePolicy(uint32_t deviceId, int16_t channel)
{
  const int index = IndexOf(deviceId, channel);
  if (index < 0)
    return -1;
  m_policies.erase(m_policies.begin() + index);
  // Erasing shifts the later policies down, so the cursor is put at the end: the next NextPolicy
  // gives -1 instead of skipping one.
  m_cursor = m_policies.size();
  return 0;
}

void CAlarmLinkEntry::ClearPolicies()
{
  m_policies.clear();
  m_cursor = 0;
}

int CAlarmLinkEntry::FirstPolicy(AlarmLinkPolicy& out)
{
  m_cursor = 0;
  if (m_policies.empty())
    return -1;
  out = m_policies.front();
  return 0;
}

int CAlarmLinkEntry::NextPolicy(AlarmLinkPolicy& out)
{
  // Adding 1 to the cursor avoids size() - 1, which would wrap for an empty list. With three
  // policies, cursors 0 and 1 advance; at 2, 3 >= 3 ends the walk.
  if (m_cursor + 1 >= m_policies.size()) {
    m_cursor = m_policies.size();
    return -1;
  }
  out = m_policies[++m_cursor];
  return 0;
}

int CAlarmLinkEntry::CopyFrom(const CAlarmLinkEntry* other)
{
  if (!other)
    return -1;
  type = other->type;
  emap = other->emap;
  capture = other->capture;
  sound = other->sound;
  alarmRecord = other->alarmRecord;
  timeBefore = other->timeBefore;
  timeAfter = other->timeAfter;
  m_policies = other->m_policies;
  m_cursor = 0;
  return 0;
}

std::unique_ptr<CAlarmLinkEntry> CAlarmLinkEntry::Clone() const
{
  auto copy = std::make_unique<CAlarmLinkEntry>(type);
  copy->CopyFrom(this);
  return copy;
}
