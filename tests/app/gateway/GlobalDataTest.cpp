// The application data's bookkeeping of previews and device records.
#include "gateway/GlobalData.h"

#include <gtest/gtest.h>

namespace {

// The data is one shared instance, so it is released after each test; otherwise previews and
// device states would leak into the next.
class GlobalDataTest : public ::testing::Test {
protected:
  void TearDown() override { CGlobalData::release(); }
  CGlobalData* data() { return CGlobalData::instance(); }
};

TEST_F(GlobalDataTest, InitialState)
{
  EXPECT_EQ(data()->talkDevice(), -1);
  EXPECT_FALSE(data()->resumePreview());
  EXPECT_TRUE(data()->soundDir().isEmpty());
  for (int i = 0; i < CGlobalData::kMonitorPages; ++i) {
    EXPECT_FALSE(data()->monitorPageOpen(i));
    EXPECT_EQ(data()->monitorPageWndCount(i), 0);
  }
  // Indexes outside the pages, 4 and -1, are ignored when set, and reading them gives false or 0.
  data()->setMonitorPageOpen(4, true);
  data()->setMonitorPageWndCount(-1, 9);
  EXPECT_FALSE(data()->monitorPageOpen(4));
  EXPECT_EQ(data()->monitorPageWndCount(-1), 0);
}

TEST_F(GlobalDataTest, TakeResumePreviewWithoutAnEntryLeavesTheOutputs)
{
  // Arbitrary values that a default such as 0 or -1 could not imitate, so any write to the outputs
  // shows.
  int window = 17;
  int stream = 23;
  EXPECT_FALSE(data()->takeResumePreview(1, 0, window, stream));
  EXPECT_EQ(window, 17);
  EXPECT_EQ(stream, 23);
}

TEST_F(GlobalDataTest, InsertDeviceStateKeepsTheFirst)
{
  EXPECT_TRUE(data()->insertDeviceState(DeviceState{3, 8, 0}));
  // The same device 8 with other values: the insert is refused, and the entry keeps vendor 3 and
  // talking 0.
  EXPECT_FALSE(data()->insertDeviceState(DeviceState{5, 8, 1}));
  ASSERT_NE(data()->deviceState(8), nullptr);
  EXPECT_EQ(data()->deviceState(8)->vendor, 3);
  EXPECT_EQ(data()->deviceState(8)->talking, 0);
  // The pointer leads to the stored entry itself, so a write through it is seen by the next
  // lookup.
  data()->deviceState(8)->talking = 1;
  EXPECT_EQ(data()->deviceState(8)->talking, 1);
  data()->removeDeviceState(8);
  EXPECT_EQ(data()->deviceState(8), nullptr);
}

TEST_F(GlobalDataTest, OpenAndClosedPreviews)
{
  data()->addPreview(1, 0, 0, 0, false, false);
  data()->addPreview(1, 1, 1, 1, false, false);
  data()->addPreview(2, 0, 1, 0, false, false);
  // Window 1 holds two previews of different devices and both go, which leaves only device 1,
  // channel 0.
  data()->removePreviewByWnd(1);
  ASSERT_EQ(data()->previews().size(), 1);
  data()->removePreview(1, 0);
  EXPECT_TRUE(data()->previews().isEmpty());

  data()->addClosedPreview(PreviewEntry{4, 2, 9, 1, false, false});
  // A second entry for the same channel; the search still answers with the first one, window 9 and
  // stream 1.
  data()->addClosedPreview(PreviewEntry{4, 2, 10, 0, false, false});
  int window = -1;
  int stream = -1;
  // Finding leaves the entry; removing drops every entry of the channel.
  EXPECT_TRUE(data()->findClosedPreview(4, 2, window, stream));
  EXPECT_EQ(window, 9);
  EXPECT_EQ(stream, 1);
  EXPECT_TRUE(data()->findClosedPreview(4, 2, window, stream));
  data()->removeClosedPreview(4, 2);
  EXPECT_FALSE(data()->findClosedPreview(4, 2, window, stream));
}

}  // namespace
