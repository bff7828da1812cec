// The extra-stream capacity fit over encoding records built here: the budget
// it leaves, the sizes and frame rates it offers and the offered words it
// writes, also for device data that counts past the record's channels, names
// sizes without pixels or claims more than the device has.
#include "deviceconfig/encode/EncodeRecordLayout.h"
#include "deviceconfig/encode/ExtraStreamFit.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <functional>

namespace {

using L = CEncodeRecordLayout;
constexpr int kD1 = 0, kHd1 = 1, kCif = 3, kQcif = 4, kWuxga = 15, kRes1 = 26, kRes6 = 31;

// An encoding record of one channel: D1 at 25 fps with video on, the extra
// stream CIF at 25 fps with video on, the device allowing D1, HD1, CIF and
// QCIF with every main size.
struct SRecord {
  QByteArray bytes = QByteArray(L::kRecordSize, '\0');

  SRecord()
  {
    set(L::kChannelCount, 1);
    set(L::kTotalCapacity, 12672000);
    stream(0, L::kMainStream, kD1, 25, true);
    stream(0, L::kExtraStream, kCif, 25, true);
    for (int main = 0; main < 32; ++main)
      set(L::kDeviceExtraMasks + 4 * main, 27);
  }
  void set(int offset, qint32 value) { view().setInt32(offset, value); }
  void stream(int channel, int which, qint32 resolution, qint32 fps, bool video)
  {
    const int block = L::streamBlock(channel, which);
    set(block + L::kResolution, resolution);
    set(block + L::kFps, fps);
    set(block + L::kQuality, 4);
    set(block + L::kIFrameInterval, 5);
    view().setByte(block + L::kVideo, video ? 1 : 0);
  }
  CRecordBytes view() { return CRecordBytes(bytes.data(), bytes.size()); }
};

struct SFitCase {
  const char* name;
  std::function<void(SRecord&)> patch;
  qint64 budget;
  QVector<int> codes;
  int fps;
  bool extraVideo = true;
  int lowerResolution = -1;
};

const SFitCase kCases[] = {
    {"D1 main at 25 fps leaves 2,534,400", [](SRecord&) {}, 2534400, {kD1, kHd1, kCif, kQcif}, 25},
    {"a smaller device leaves ten frames of CIF", [](SRecord& r) { r.set(L::kTotalCapacity, 11151360); }, 1013760,
     {kD1, kHd1, kCif, kQcif}, 10},
    {"the 30-frame family caps at 30",
     [](SRecord& r) {
       r.set(L::kVideoStandard, 1);
       r.set(L::kTotalCapacity, 40000000);
     },
     40000000 - 10137600, {kD1, kHd1, kCif, kQcif}, 30},
    {"extra video off", [](SRecord& r) { r.stream(0, L::kExtraStream, kCif, 25, false); }, 2534400,
     {kD1, kHd1, kCif, kQcif}, 25, false},
    // A size without pixels divides nothing: the frame-rate cap holds.
    {"extra stream at RES1", [](SRecord& r) { r.stream(0, L::kExtraStream, kRes1, 25, true); }, 2534400,
     {kD1, kHd1, kCif, kQcif}, 25},
    // RES6 as the main size allows no extra size and costs no capacity.
    {"main stream at RES6", [](SRecord& r) { r.stream(0, L::kMainStream, kRes6, 25, true); }, 12672000, {}, 25},
    {"channel count 0 with even sharing",
     [](SRecord& r) {
       r.set(L::kChannelCount, 0);
       r.set(L::kEvenSharing, 1);
     },
     2534400, {kD1, kHd1, kCif, kQcif}, 25},
    // Forty channels count as the record's 32; the share is the total's 32nd.
    {"channel count 40 with even sharing",
     [](SRecord& r) {
       r.set(L::kChannelCount, 40);
       r.set(L::kEvenSharing, 1);
       r.set(L::kTotalCapacity, 320000000);
     },
     10000000, {kD1, kHd1, kCif, kQcif}, 25},
    // The other channel claims more than the device has: nothing is left,
    // and the extra stream keeps its size and rate.
    {"other channels above the total",
     [](SRecord& r) {
       r.set(L::kChannelCount, 2);
       r.stream(1, L::kMainStream, kWuxga, 25, true);
     },
     -10137600, {kCif, kQcif}, 25},
    // Less left than the current size needs: it keeps its size and rate.
    {"nothing fits", [](SRecord& r) { r.set(L::kTotalCapacity, 10137600 + 50000); }, 50000, {kCif, kQcif}, 25},
    {"a keep never lists more than 60 rates",
     [](SRecord& r) {
       r.set(L::kTotalCapacity, 0);
       r.stream(0, L::kExtraStream, kCif, 1000, true);
     },
     -10137600, {kCif, kQcif}, 60},
    {"the channel's limit caps",
     [](SRecord& r) {
       r.set(L::kTotalCapacity, 40000000);
       r.set(L::kChannelLimits, 12672000);
     },
     2534400, {kD1, kHd1, kCif, kQcif}, 25},
    // The device allows CIF and QCIF only: a D1 extra stream comes down to CIF.
    {"the device's largest allowed size lowers the extra stream",
     [](SRecord& r) {
       r.stream(0, L::kExtraStream, kD1, 25, true);
       r.set(L::kDeviceExtraMasks + 4 * kD1, 0x18);
     },
     2534400, {kCif, kQcif}, 25, true, kCif},
};

}  // namespace

TEST(ExtraStreamFitTest, BudgetListsAndWordsFollowTheRecord)
{
  const CExtraStreamFit fit = CExtraStreamFit::withPageTables();
  for (const SFitCase& c : kCases) {
    SCOPED_TRACE(c.name);
    SRecord record;
    c.patch(record);
    const CExtraStreamFit::SResult result = fit.fit(record.view(), 0);
    EXPECT_EQ(result.budget, c.budget);
    EXPECT_EQ(result.codes, c.codes);
    EXPECT_EQ(result.fps, c.fps);
    EXPECT_EQ(result.extraVideo, c.extraVideo);
    EXPECT_EQ(result.lowerResolution, c.lowerResolution);
    EXPECT_TRUE(result.cuts);
    for (int code = 0; code < CExtraStreamFit::kCodes; ++code)
      EXPECT_EQ(result.offered[size_t(code)], c.codes.contains(code) ? 1 : 0) << "code " << code;
  }
}

TEST(ExtraStreamFitTest, SettingsThatNameNoCodeCutNothing)
{
  const CExtraStreamFit fit = CExtraStreamFit::withPageTables();
  for (qint32 code : {32, -1, 1 << 30}) {
    SRecord record;
    record.stream(0, L::kExtraStream, code, 25, true);
    const CExtraStreamFit::SResult result = fit.fit(record.view(), 0);
    EXPECT_FALSE(result.cuts) << code;
    EXPECT_TRUE(result.codes.isEmpty()) << code;
    EXPECT_EQ(result.settings.resolution, code);
  }
}
