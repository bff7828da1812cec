// The channel key: device id in the low 24 bits, channel in the high 8, the
// same masking wherever a key is made or read.
#include "gateway/ChannelKey.h"

#include <gtest/gtest.h>

TEST(CChannelKey, PacksAndUnpacksWithOneMaskingRule)
{
  const struct {
    long device;
    int channel;
    int key;
    long deviceBack;
    int channelBack;
  } cases[] = {
      {0, 0, 0, 0, 0},
      {2, 1, 2 | (1 << 24), 2, 1},
      {0x123456, 7, 0x123456 | (7 << 24), 0x123456, 7},
      {0xFFFFFF, 127, 0x7FFFFFFF, 0xFFFFFF, 127},
      // Channels from 128 on set the sign bit and still come back.
      {0x42, 200, int(0x42u | (200u << 24)), 0x42, 200},
      {0x42, 255, int(0x42u | (255u << 24)), 0x42, 255},
      // A device id beyond 24 bits or a channel beyond 8 does not spill into the other field.
      {0x1000002, 3, 2 | (3 << 24), 2, 3},
      {5, 0x101, 5 | (1 << 24), 5, 1},
      {5, -1, int(5u | (0xFFu << 24)), 5, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "device " << c.device << ", channel " << c.channel);
    const int key = CChannelKey::pack(c.device, c.channel);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(CChannelKey::deviceOf(key), c.deviceBack);
    EXPECT_EQ(CChannelKey::channelOf(key), c.channelBack);
  }
}

TEST(CChannelKey, ReadsAKeyCarriedInALongAsItsThirtyTwoBits)
{
  // The gateway's signals carry keys as long; a key widened with or without
  // its sign reads the same.
  const int key = CChannelKey::pack(0x42, 200);
  const long signedKey = key;
  const long unsignedKey = long(uint32_t(key));
  for (const long carried : {signedKey, unsignedKey}) {
    EXPECT_EQ(CChannelKey::deviceOf(carried), 0x42);
    EXPECT_EQ(CChannelKey::channelOf(carried), 200);
  }
}
