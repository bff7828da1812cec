// A live decode channel whose player refused a picture hands over nothing
// that depends on it: the pictures up to the next I-frame are left out, so
// the player picks up again, whole, at that I-frame; the record file still
// holds every block. Over the real player libraries with generated streams.
#include "Eventually.h"
#include "StreamGenerator.h"
#include "Velmora.h"
#include "frame_format.h"
#include "media/DecodeChannel.h"
#include "media/DecodeChannelManager.h"
#include "media/PlayerLibrary.h"
#include "media/StreamBlockKind.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// libx265 keeps some encoder tables until the process ends.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
  return "leak:libx265.so\n";
}

namespace {

const FrameTime kLiveFrameTime{24, 3, 5, 14, 7, 9};

std::vector<uint8_t> framedUnit(const SAccessUnit& unit, const SStreamSettings& settings, size_t padding = 0)
{
  const uint32_t payload = uint32_t(unit.bytes.size() + padding);
  std::vector<uint8_t> frame(unit.keyFrame ? FRAME_HEADER_I_LEN : FRAME_HEADER_P_LEN);
  const int codec = settings.codec == EVideoCodec::H265 ? FRAME_CODEC_H265 : FRAME_CODEC_H264;
  if (unit.keyFrame)
    frame_write_i_header(frame.data(), codec, uint32_t(settings.width), uint32_t(settings.height),
                         uint32_t(settings.fps), &kLiveFrameTime, payload);
  else
    frame_write_p_header(frame.data(), payload);
  frame.insert(frame.end(), unit.bytes.begin(), unit.bytes.end());
  frame.resize(frame.size() + padding, 0);
  return frame;
}

std::vector<SAccessUnit> encodedUnits(const SStreamSettings& settings)
{
  std::vector<SAccessUnit> units;
  std::string error;
  EXPECT_TRUE(CStreamGenerator::Encode(settings, units, &error)) << error;
  return units;
}

// Every access unit of both codecs, bare and in the private frame format,
// is told apart as the encoder made it; sound and stream headers are neither.
TEST(StreamBlockKindTest, PicturesOfBothCodecsAndTheFrameFormats)
{
  for (EVideoCodec codec : {EVideoCodec::H264, EVideoCodec::H265}) {
    SCOPED_TRACE(codec == EVideoCodec::H264 ? "H.264" : "H.265");
    if (CStreamGenerator::EncoderName(codec).empty())
      continue;
    SStreamSettings settings;
    settings.codec = codec;
    settings.gop = 4;
    settings.frameCount = 12;
    settings.look = EPictureLook::Scene;
    settings.title = "Yard";
    for (const SAccessUnit& unit : encodedUnits(settings)) {
      const EStreamBlockKind expected =
          unit.keyFrame ? EStreamBlockKind::KeyFrame : EStreamBlockKind::DependentFrame;
      EXPECT_EQ(StreamBlockKind(false, unit.bytes.data(), int(unit.bytes.size())), expected) << unit.pts;
      const std::vector<uint8_t> framed = framedUnit(unit, settings);
      EXPECT_EQ(StreamBlockKind(true, framed.data(), int(framed.size())), expected) << unit.pts;
    }
  }
  uint8_t sound[FRAME_HEADER_AUDIO_LEN + 4] = {};
  frame_write_audio_header(sound, FRAME_AUDIO_ALAW, 4);
  EXPECT_EQ(StreamBlockKind(true, sound, int(sizeof sound)), EStreamBlockKind::Other);
  const uint8_t hikHeader[] = {0x34, 0x48, 0x4B, 0x48, 0xFE, 0xB3, 0xD0, 0xD6, 0x08, 0x03, 0x04, 0x20};
  EXPECT_EQ(StreamBlockKind(false, hikHeader, int(sizeof hikHeader)), EStreamBlockKind::Other);
  const uint8_t cut[] = {0, 0, 1};
  EXPECT_EQ(StreamBlockKind(false, cut, int(sizeof cut)), EStreamBlockKind::Other);
  EXPECT_EQ(StreamBlockKind(true, nullptr, 0), EStreamBlockKind::Other);
}

struct FeedCase {
  const char* name;
  int kind;              // open kind: the player and the frame format
  EVideoCodec codec;
  bool countsPictures;   // the maker's player tells how many pictures it decoded
};

class LivePlayerFeedTest : public ::testing::TestWithParam<FeedCase> {};

// Two groups of 25 pictures. The eleventh picture is larger than the
// player's whole queue, which refuses it at once as it refuses any picture
// when the queue is full. Without it, the rest of its group would decode
// against a picture the player never had; they are not handed over, and the
// second group plays whole.
TEST_P(LivePlayerFeedTest, ARefusedPictureSkipsTheRestOfItsGroup)
{
  const FeedCase& c = GetParam();
  if (CStreamGenerator::EncoderName(c.codec).empty())
    GTEST_SKIP() << "no encoder for the codec";
  CPlayerLibrary::GetInstance()->Load();
  CDecodeChannelManager* manager = CDecodeChannelManager::GetInstance();
  ASSERT_TRUE(manager->Init(320));
  SStreamSettings settings;
  settings.codec = c.codec;
  settings.gop = 25;
  settings.frameCount = 50;
  settings.marker.device = 60 + uint32_t(c.kind);
  const std::vector<SAccessUnit> units = encodedUnits(settings);
  ASSERT_EQ(units.size(), 50u);
  ASSERT_TRUE(units[0].keyFrame && units[25].keyFrame && !units[10].keyFrame);

  const int port = 40 + int(c.codec == EVideoCodec::H265) * 8 + c.kind;
  VelmoraTestPictureCounts before{};
  Velmora_TestHook_GetPictureCounts(port, &before);
  CDecodeChannel* channel = manager->GetChannel(port);
  ASSERT_NE(channel, nullptr);
  ASSERT_TRUE(channel->open(0, c.kind, true));
  ASSERT_TRUE(channel->StartPreview(0));
  QTemporaryDir dir;
  const QByteArray recordPath = (dir.path() + "/live.h264").toLocal8Bit();
  ASSERT_TRUE(channel->StartRecordToDir(0, recordPath.constData()));

  const size_t tooLarge = 4096000;  // the queue the channel opens its players with
  const bool privateFrames = c.kind == DecodeOpenKind_Maker;
  qint64 recorded = 0;
  std::vector<bool> handedOver;
  for (size_t i = 0; i < units.size(); ++i) {
    const size_t padding = i == 10 ? tooLarge : 0;
    std::vector<uint8_t> block = units[i].bytes;
    block.resize(block.size() + padding, 0);
    if (privateFrames)
      block = framedUnit(units[i], settings, padding);
    recorded += qint64(block.size());
    handedOver.push_back(channel->InputData(0, block.data(), int(block.size()), 0));
  }
  for (size_t i = 0; i < units.size(); ++i)
    EXPECT_EQ(handedOver[i], i < 10 || i >= 25) << "picture " << i;

  if (c.countsPictures) {
    // The last picture shown is the last one sent; then everything is decoded.
    const QString capture = dir.path() + "/last.bmp";
    SPictureMarker marker;
    ASSERT_TRUE(eventually([&] {
      if (!channel->CatchPicture(0, capture.toLocal8Bit().constData()))
        return false;
      const QImage picture = QImage(capture).convertToFormat(QImage::Format_RGB32);
      return !picture.isNull() &&
             CPictureMarker::ReadRgb32(picture.constBits(), int(picture.bytesPerLine()), picture.width(),
                                       picture.height(), marker) &&
             marker.frame == 49;
    }));
    VelmoraTestPictureCounts counts{};
    ASSERT_EQ(Velmora_TestHook_GetPictureCounts(port, &counts), 1);
    EXPECT_EQ(counts.decoded - before.decoded, 35u) << "ten of the first group, all of the second";
  }
  // The record file is the stream as it came; the player's refusals leave it whole.
  EXPECT_TRUE(channel->CloseRecordFile(0));
  EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(recordPath)).size(), recorded);
  EXPECT_TRUE(channel->Stop(0, 0));
  EXPECT_TRUE(channel->CloseStream(0));
}

INSTANTIATE_TEST_SUITE_P(
    OpenKinds, LivePlayerFeedTest,
    ::testing::Values(FeedCase{"maker_h264", DecodeOpenKind_Maker, EVideoCodec::H264, true},
                      FeedCase{"maker_h265", DecodeOpenKind_Maker, EVideoCodec::H265, true},
                      FeedCase{"hikvision_h264", DecodeOpenKind_Hikvision, EVideoCodec::H264, false},
                      FeedCase{"dahua_h265", DecodeOpenKind_Dahua, EVideoCodec::H265, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
