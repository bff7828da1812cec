/*
 * Holds one zeroed buffer per device while its request runs and finds the device again by the
 * buffer's address. start() returns null if one is already running and notes the repeat, which
 * finish() reports when it frees the buffer.
 */
#include "ChannelNameRequests.h"

#include "gateway/FixedText.h"

CChannelNameRequests::~CChannelNameRequests() = default;

char* CChannelNameRequests::start(long device)
{
  auto found = m_requests.find(device);
  if (found != m_requests.end()) {
    found->second.again = true;
    return nullptr;
  }
  Request& request = m_requests[device];
  request.buffer = std::make_unique<char[]>(kBufferBytes);  // value-initialised: all zero
  return request.buffer.get();
}

bool CChannelNameRequests::owner(const char* buffer, long* device) const
{
  if (!buffer)
    return false;
  for (const auto& [id, request] : m_requests) {
    if (request.buffer.get() == buffer) {
      if (device)
        *device = id;
      return true;
    }
  }
  return false;
}

bool CChannelNameRequests::finish(const char* buffer)
{
  long device = 0;
  if (!owner(buffer, &device))
    return false;
  const auto found = m_requests.find(device);
  // Read before the erase, which destroys the entry and its buffer.
  const bool again = found->second.again;
  m_requests.erase(found);
  return again;
}

QString CChannelNameRequests::slotText(const char* names, int slot)
{
  // Slots lie end to end, so slot 2 starts at 2 * kSlotBytes.
  if (!names || slot < 0 || slot >= kSlots)
    return QString();
  return fixedText(names + slot * kSlotBytes, kSlotBytes);
}
