/*
 * Works in unsigned arithmetic, so a negative key still yields its channel, 128 to 255.
 */
#include "ChannelKey.h"

#include <cstdint>

int CChannelKey::pack(long device, int channel)
{
  // Device 5, channel 2 gives 0x02000005.
  const uint32_t key = (uint32_t(device) & kDeviceMask) | ((uint32_t(channel) & kChannelMask) << kDeviceBits);
  return int32_t(key);
}

long CChannelKey::deviceOf(long key)
{
  return long(uint32_t(key) & kDeviceMask);
}

int CChannelKey::channelOf(long key)
{
  return int((uint32_t(key) >> kDeviceBits) & kChannelMask);
}
