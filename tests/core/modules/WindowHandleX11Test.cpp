// A live window whose native handle changes keeps its picture: cameras of the
// maker, Hikvision and Dahua in the device emulator play through the core into
// a real widget under X11; registering a second widget's handle for the same
// window number moves the picture there, and the first widget shows it no more.
#include <QApplication>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

#include "DevEmuModuleTest.h"
#include "PictureMarker.h"
#include "frame/ClientContext.h"
#include "frame/PlayWndInfo.h"
#include "store/DataHub.h"
#include "util/Reachability.h"

// Qt's X11 platform plugin opens a D-Bus connection whose buffer libdbus
// keeps until the process ends.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
  return "leak:libdbus-1.so\n";
}

namespace {

constexpr int kWindow = 3;

struct SCameraCase {
  const char* name;
  int emulated;  // 127.0.0.<emulated>
  const char* vendorName;
  int32_t vendor;
  int port;
};

const SCameraCase kCameras[] = {
    {"Maker", 51, "maker", 0, 9000},
    {"Hikvision", 61, "hikvision", 2, 8000},
    {"Dahua", 71, "dahua", 3, 37777},
};

class CCameraReachability : public IReachability {
public:
  bool PingHost(const char* host, int, uint16_t) override
  {
    const QByteArray address(host ? host : "");
    for (const SCameraCase& c : kCameras)
      if (address == "127.0.0." + QByteArray::number(c.emulated))
        return true;
    return false;
  }
};

SDevEmuDeviceConfig camera(const SCameraCase& c)
{
  SDevEmuDeviceConfig d;
  d.id = c.emulated;
  d.vendor = QString::fromLatin1(c.vendorName);
  d.name = QString::fromLatin1(c.name);
  d.address = QStringLiteral("127.0.0.%1").arg(c.emulated);
  d.port = c.port;
  d.deviceType = 2;
  d.users = {{QStringLiteral("admin"), QStringLiteral("admin")}};
  SDevEmuChannel channel;
  channel.main = {704, 576, 25, 25, EDevEmuCodec::H264};
  channel.sub = {352, 288, 25, 25, EDevEmuCodec::H264};
  d.channels.assign(1, channel);
  return d;
}

// One application for the program, ended before the process exits so that
// its X connection thread is gone when the leak check stops the world.
class CApplicationEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    static int argc = 1;
    static char name[] = "tarsk_window_handle_x11_tests";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
      m_app = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override { m_app.reset(); }

private:
  std::unique_ptr<QApplication> m_app;
};

const ::testing::Environment* const g_application =
    ::testing::AddGlobalTestEnvironment(new CApplicationEnvironment);

// A picture area as the GUI makes it: a native child of a top-level window.
struct SFrame {
  QWidget top;
  QWidget* area = nullptr;
  SFrame()
  {
    top.resize(400, 320);
    area = new QWidget(&top);
    area->setAttribute(Qt::WA_NativeWindow);
    area->setAttribute(Qt::WA_DontCreateNativeAncestors);
    area->setGeometry(10, 10, 352, 288);
    top.show();
  }
  uintptr_t Handle() const { return static_cast<uintptr_t>(area->winId()); }
  // The marker the area shows now, read from what it paints.
  bool Shows(SPictureMarker& marker) const
  {
    const QImage shown = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return CPictureMarker::ReadRgb32(shown.constBits(), int(shown.bytesPerLine()), shown.width(), shown.height(),
                                     marker);
  }
};

// Waits while the GUI thread runs, as the player's render bridge paints on it.
bool waitPainting(const std::function<bool()>& condition)
{
  return WaitUntil(
      [&] {
        QCoreApplication::processEvents();
        return condition();
      },
      kEmulatorWaitMs);
}

class WindowHandleX11Test : public DevEmuModuleTest, public ::testing::WithParamInterface<SCameraCase> {
protected:
  void SetUp() override
  {
    ASSERT_NE(qApp, nullptr) << "runs under an X server (xvfb-run -a)";
    SDevEmuWorldSettings world;
    for (const SCameraCase& c : kCameras)
      world.devices.push_back(camera(c));
    ASSERT_NO_FATAL_FAILURE(SetUpWorld(1.0, world, &m_reachability));
    InitLibrary();
  }
  void TearDown() override
  {
    DevEmuModuleTest::TearDown();
    QCoreApplication::processEvents();
  }
  int32_t AddCamera(const SCameraCase& c)
  {
    const QByteArray address = "127.0.0." + QByteArray::number(c.emulated);
    return Tarsk_Client_AddDeviceByIP(address.constData(), c.port, "admin", "admin", c.vendor, c.name, 0);
  }
  bool WaitShown(int32_t id)
  {
    return m_log.WaitFor(
        [=](const SeenEvent& e) {
          return e.eventClass == 3 && e.code == 0 && e.v[0] == id && e.v[2] == kWindow && e.v[5] == 0;
        },
        kEmulatorWaitMs);
  }

  CCameraReachability m_reachability;
};

TEST_P(WindowHandleX11Test, ANewHandleForAPlayingWindowTakesItsPicture)
{
  const SCameraCase& c = GetParam();
  SFrame first;
  SFrame second;
  ASSERT_NE(first.Handle(), second.Handle());
  Tarsk_Client_CreatePlayWindow(kWindow, first.Handle(), 0);
  const int32_t id = AddCamera(c);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(WaitUntil([id] { return CDataHub::GetInstance()->GetDeviceLoginState(id) == 2; }, kEmulatorWaitMs));
  ASSERT_EQ(Tarsk_Client_StartPreview(id, kWindow, 0, 0), 1);
  ASSERT_TRUE(WaitShown(id));
  SPictureMarker marker;
  ASSERT_TRUE(waitPainting([&] { return first.Shows(marker); }));
  EXPECT_EQ(marker.device, static_cast<uint32_t>(c.emulated));

  Tarsk_Client_CreatePlayWindow(kWindow, second.Handle(), 0);
  CClientContext* context = CClientContext::GetInstance();
  EXPECT_EQ(context->GetLiveWindowByHandle(second.Handle()), context->GetLiveWindow(kWindow));
  EXPECT_EQ(context->GetLiveWindowByHandle(first.Handle()), nullptr);

  ASSERT_TRUE(waitPainting([&] { return second.Shows(marker); }));
  EXPECT_EQ(marker.device, static_cast<uint32_t>(c.emulated));
  EXPECT_EQ(marker.channel, 0u);
  EXPECT_EQ(marker.stream, 0u);
  // The first widget is back to its own look and gets no picture after that.
  ASSERT_TRUE(waitPainting([&] { return !first.Shows(marker); }));
  const uint32_t frameThen = [&] {
    SPictureMarker now;
    return second.Shows(now) ? now.frame : 0u;
  }();
  ASSERT_TRUE(waitPainting([&] {
    SPictureMarker now;
    return second.Shows(now) && now.frame != frameThen;
  }));
  EXPECT_FALSE(first.Shows(marker));
  EXPECT_EQ(Tarsk_Client_StopPreviewByWnd(kWindow), 1);
}

INSTANTIATE_TEST_SUITE_P(Vendors, WindowHandleX11Test, ::testing::ValuesIn(kCameras),
                         [](const ::testing::TestParamInfo<SCameraCase>& info) { return info.param.name; });

}  // namespace
