// An emulated Hikvision and an emulated Dahua camera show live video: what
// the connector delivers is taken by the vendor's player stand-in and
// decodes to the picture marker of the device, channel and stream.
#include "VendorConnectorTestSupport.h"

#include "DahuaPlay.h"
#include "PictureMarker.h"
#include "PlayM4.h"
#include "VideoDecoder.h"
#include "connectors/DHConnect.h"
#include "connectors/DahuaNetLibrary.h"
#include "connectors/HKConnect.h"
#include "connectors/HikNetLibrary.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <QImage>

#include <thread>

namespace {

constexpr int32_t kVendorStreamHeaderKind = 1;
constexpr uint32_t kPlayerBuffer = 4096000;

// Waits without judging speed: a generous bound only keeps a broken player from hanging the run.
template <typename Fn>
bool eventually(Fn done)
{
  for (int i = 0; i < 2000; ++i) {
    if (done())
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Pictures of a stream, collected until it is stopped and then fed on the test's thread.
std::vector<SStreamData> streamOf(ISocketInterFace& connector, int32_t login, int32_t channel, int32_t stream,
                                  size_t pictures)
{
  CStreamCollector data;
  const int32_t handle = connector.ConnectChanel(login, channel, stream, 0, &collectStreamData, &data);
  EXPECT_GT(handle, 0);
  EXPECT_TRUE(data.WaitFor(pictures));
  EXPECT_EQ(connector.StopRealPlay(handle, login, channel), 1);
  return data.Values();
}

bool readMarker(const std::vector<SStreamData>& blocks, int32_t videoKind, SPictureMarker& marker)
{
  CVideoDecoder decoder;
  if (!decoder.Open(EVideoCodec::H264))
    return false;
  bool read = false;
  for (const SStreamData& block : blocks) {
    if (block.kind != videoKind)
      continue;
    decoder.Decode(block.bytes.data(), block.bytes.size(), [&](const AVFrame* frame) {
      if (!read)
        read = CPictureMarker::ReadLuma(frame->data[0], frame->linesize[0], frame->width, frame->height, marker);
    });
  }
  return read;
}

class VendorLiveVideoTest : public VendorConnectorTest {};

TEST_F(VendorLiveVideoTest, AHikvisionCameraStreamPlaysInPlayM4AndShowsItsMarker)
{
  CHikNetLibrary::GetInstance()->Load();
  CHKConnect connector(CHikNetLibrary::GetInstance()->Table());
  Tarsk_DeviceInfo device{};
  const int32_t login = connector.Login(vendorRecord(HikRecorder, DeviceVendorHikvision), &device);
  ASSERT_GT(login, 0);
  const auto blocks = streamOf(connector, login, 2, 1, 30);
  ASSERT_FALSE(blocks.empty());
  ASSERT_EQ(blocks[0].kind, kVendorStreamHeaderKind);

  // The player takes the stream by the header the SDK sent, then the pictures behind it.
  const int32_t port = 40;
  ASSERT_EQ(PlayM4_OpenStream(port, blocks[0].bytes.data(), uint32_t(blocks[0].bytes.size()), kPlayerBuffer), 1);
  ASSERT_EQ(PlayM4_SetStreamOpenMode(port, 0), 1);
  ASSERT_EQ(PlayM4_Play(port, 0), 1);
  for (size_t i = 1; i < blocks.size(); ++i) {
    const SStreamData& block = blocks[i];
    ASSERT_TRUE(eventually([&] { return PlayM4_InputData(port, block.bytes.data(), uint32_t(block.bytes.size())); }));
  }
  EXPECT_EQ(PlayM4_Stop(port), 1);
  EXPECT_EQ(PlayM4_CloseStream(port), 1);

  // PlayM4 shows no picture to its caller; the same pictures decode to the device's marker.
  SPictureMarker marker;
  ASSERT_TRUE(readMarker(blocks, 2, marker));
  EXPECT_EQ(marker.device, uint32_t(HikRecorder));
  EXPECT_EQ(marker.channel, 2u);
  EXPECT_EQ(marker.stream, 1u);
  EXPECT_EQ(connector.Logout(login), 1);
}

TEST_F(VendorLiveVideoTest, ADahuaCameraStreamPlaysInDahuaPlayAndItsCaptureShowsTheMarker)
{
  CDahuaNetLibrary::GetInstance()->Load();
  CDHConnect connector(CDahuaNetLibrary::GetInstance()->Table());
  Tarsk_DeviceInfo device{};
  const int32_t login = connector.Login(vendorRecord(DahuaCamera, DeviceVendorDahua), &device);
  ASSERT_EQ(login, 1);
  const auto blocks = streamOf(connector, login, 0, 0, 30);
  ASSERT_FALSE(blocks.empty());

  const int32_t port = 41;
  ASSERT_EQ(DahuaPlay_SetStreamOpenMode(port, 0), 1);
  ASSERT_EQ(DahuaPlay_OpenStream(port, nullptr, 0, kPlayerBuffer), 1);
  ASSERT_EQ(DahuaPlay_Play(port, 0), 1);
  for (const SStreamData& block : blocks)
    ASSERT_TRUE(eventually([&] { return DahuaPlay_InputData(port, block.bytes.data(), uint32_t(block.bytes.size())); }));
  int32_t width = 0, height = 0;
  ASSERT_TRUE(eventually([&] { return DahuaPlay_GetPictureSize(port, &width, &height) == 1 && width > 0; }));
  EXPECT_EQ(width, 176);
  EXPECT_EQ(height, 144);

  QTemporaryDir folder;
  const QByteArray path = (folder.path() + QStringLiteral("/capture.bmp")).toLocal8Bit();
  ASSERT_EQ(DahuaPlay_CatchPicture(port, path.constData()), 1);
  QImage picture(QString::fromLocal8Bit(path));
  ASSERT_FALSE(picture.isNull());
  picture = picture.convertToFormat(QImage::Format_RGB32);
  SPictureMarker marker;
  ASSERT_TRUE(CPictureMarker::ReadRgb32(picture.constBits(), int(picture.bytesPerLine()), picture.width(),
                                        picture.height(), marker));
  EXPECT_EQ(marker.device, uint32_t(DahuaCamera));
  EXPECT_EQ(marker.channel, 0u);
  EXPECT_EQ(marker.stream, 0u);
  EXPECT_EQ(DahuaPlay_Stop(port), 1);
  EXPECT_EQ(DahuaPlay_CloseStream(port), 1);
  EXPECT_EQ(connector.Logout(login), 1);
}

}  // namespace
