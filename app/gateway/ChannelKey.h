// A device channel named in one 32-bit number, as the video cells keep it and
// the core's open answers carry it: the device id in the low 24 bits, the
// channel in the high 8 (device | channel << 24). A key is made and read only
// here, so every place masks the two fields alike: a device id beyond 24 bits
// or a channel beyond 8 cannot spill into the other field.
#pragma once

class CChannelKey {
public:
  static constexpr int kDeviceBits = 24;
  static constexpr unsigned kDeviceMask = 0xFFFFFFu;
  static constexpr unsigned kChannelMask = 0xFFu;

  // The key of a device channel; channels 128 and up give a negative key.
  static int pack(long device, int channel);
  static long deviceOf(long key);
  static int channelOf(long key);
};
