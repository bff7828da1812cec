// The decode channels over the real player libraries: tables filled by name,
// and a generated marked stream per open kind that decodes to its size and
// whose capture shows the device, channel and stream it was made for.
#include "StreamGenerator.h"
#include "Eventually.h"
#include "frame_format.h"
#include "media/DecodeChannel.h"
#include "media/DecodeChannelManager.h"
#include "media/PlayerLibrary.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

namespace {

#define COUNT_MISSING(result, member, params) missing += table.member == nullptr ? 1 : 0;

int missingMembers(const VelmoraApi& table)
{
  int missing = 0;
  VELMORA_FUNCTIONS(COUNT_MISSING)
  return missing;
}

int missingMembers(const PlayM4Api& table)
{
  int missing = 0;
  PLAYM4_FUNCTIONS(COUNT_MISSING)
  return missing;
}

int missingMembers(const DahuaPlayApi& table)
{
  int missing = 0;
  DAHUAPLAY_FUNCTIONS(COUNT_MISSING)
  return missing;
}

TEST(PlayerLibrariesTest, EveryFunctionIsFoundByName)
{
  CPlayerLibrary::GetInstance()->Load();
  EXPECT_EQ(missingMembers(CPlayerLibrary::GetInstance()->Velmora()), 0);
  EXPECT_EQ(missingMembers(CPlayerLibrary::GetInstance()->PlayM4()), 0);
  EXPECT_EQ(missingMembers(CPlayerLibrary::GetInstance()->DahuaPlay()), 0);
}

// 2024-03-05 14:07:09 local time, carried by the maker's I-frames.
const FrameTime kFrameTime{24, 3, 5, 14, 7, 9};

std::vector<uint8_t> privateFrame(const SAccessUnit& unit)
{
  std::vector<uint8_t> frame(unit.keyFrame ? FRAME_HEADER_I_LEN : FRAME_HEADER_P_LEN);
  if (unit.keyFrame)
    frame_write_i_header(frame.data(), FRAME_CODEC_H264, 352, 288, 25, &kFrameTime, uint32_t(unit.bytes.size()));
  else
    frame_write_p_header(frame.data(), uint32_t(unit.bytes.size()));
  frame.insert(frame.end(), unit.bytes.begin(), unit.bytes.end());
  return frame;
}

struct KindCase {
  const char* name;
  int kind;
  bool reportsPicture;  // size and capture are offered for this kind
};

class PlayerStreamTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(PlayerStreamTest, GeneratedStreamDecodesToItsSizeAndMarker)
{
  const KindCase& c = GetParam();
  CPlayerLibrary::GetInstance()->Load();
  CDecodeChannelManager* manager = CDecodeChannelManager::GetInstance();
  ASSERT_TRUE(manager->Init(320));

  SStreamSettings settings;
  settings.frameCount = 30;
  settings.gop = 10;
  settings.marker.device = 40 + uint32_t(c.kind);
  settings.marker.channel = 3;
  settings.marker.stream = 1;
  std::vector<SAccessUnit> units;
  std::string error;
  ASSERT_TRUE(CStreamGenerator::Encode(settings, units, &error)) << error;

  CDecodeChannel* channel = manager->GetChannel(10 + c.kind);
  ASSERT_NE(channel, nullptr);
  ASSERT_TRUE(channel->open(0, c.kind, true));
  ASSERT_TRUE(channel->StartPreview(0));
  for (const SAccessUnit& unit : units) {
    const std::vector<uint8_t> block = c.kind == 0 ? privateFrame(unit) : unit.bytes;
    // Input never blocks; a full queue answers false and the block is offered again.
    ASSERT_TRUE(eventually([&] { return channel->InputData(0, block.data(), int(block.size()), 0); }));
  }

  if (c.reportsPicture) {
    int width = 0, height = 0;
    ASSERT_TRUE(eventually([&] { return channel->GetPictureSize(0, &width, &height); }));
    EXPECT_EQ(width, 352);
    EXPECT_EQ(height, 288);

    QTemporaryDir dir;
    const QByteArray path = (dir.path() + "/capture.bmp").toLocal8Bit();
    ASSERT_TRUE(channel->CatchPicture(0, path.constData()));
    QImage picture(QString::fromLocal8Bit(path));
    ASSERT_FALSE(picture.isNull());
    picture = picture.convertToFormat(QImage::Format_RGB32);
    SPictureMarker marker;
    ASSERT_TRUE(CPictureMarker::ReadRgb32(picture.constBits(), int(picture.bytesPerLine()), picture.width(),
                                          picture.height(), marker));
    EXPECT_EQ(marker.device, settings.marker.device);
    EXPECT_EQ(marker.channel, settings.marker.channel);
    EXPECT_EQ(marker.stream, settings.marker.stream);
  }
  if (c.kind == 0) {
    // The picture time arrives in the six fields its readers take. It is the
    // time of the picture the port shows: a live port that is behind skips
    // pictures to catch up and shows only the newest, so a decoded picture
    // (its size, its capture) may come before the first one shown, whose
    // time is still 0, in 1970.
    int32_t fields[6] = {};
    int returned = 0;
    ASSERT_TRUE(eventually([&] {
      return channel->PlayerOp29(0, 1, reinterpret_cast<char*>(fields), int(sizeof fields), &returned) &&
             fields[0] > 1970;
    }));
    EXPECT_EQ(std::vector<int32_t>(fields, fields + 6), (std::vector<int32_t>{2024, 3, 5, 14, 7, 9}));
  }
  EXPECT_TRUE(channel->Stop(0, 0));
  EXPECT_TRUE(channel->CloseStream(0));
}

INSTANTIATE_TEST_SUITE_P(OpenKinds, PlayerStreamTest,
                         ::testing::Values(KindCase{"maker_private_frames", 0, true},
                                           KindCase{"hikvision_annex_b", 2, false},
                                           KindCase{"dahua_annex_b", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#undef COUNT_MISSING
