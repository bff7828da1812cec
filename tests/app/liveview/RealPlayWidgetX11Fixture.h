// The monitor page under an X server over the real core and the device
// emulator: the world of the page's tests and the fixture that shows pages,
// logs devices in and reads the emulated pictures back from the screen.
#pragma once

#include "GatewayTestSupport.h"

#include "gateway/AppSettings.h"
#include "gateway/GlobalData.h"
#include "liveview/DisplayWidget.h"
#include "liveview/RealPlayWidget.h"
#include "liveview/SubWidget.h"
#include "liveview/VideoFrame.h"
#include "liveview/VideoWidget.h"
#include "liveview/VideoWnd.h"
#include "widgets/DeviceTreeTypes.h"
#include "widgets/MessageBox.h"
#include "widgets/ModelManager.h"
#include "widgets/Skin.h"

#include "DevEmuWorld.h"
#include "PictureMarker.h"
#include "TarskClient.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QSignalSpy>
#include <QTimer>
#include <QDir>
#include <QDirIterator>

#include <memory>

namespace RealPlayWidgetX11TestFile {

// A recorder with four channels and a camera of the maker, and a camera of
// Hikvision, which speaks its own protocol on its own port.
const char kWorld[] = R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Rec4", "address": "127.0.0.31", "port": 9000,
   "analogChannels": 4, "digitalChannels": 0, "alarmInputs": 1, "alarmOutputs": 1,
   "users": [{"name": "admin", "password": "admin"}]},
  {"id": 2, "vendor": "maker", "name": "Cam", "address": "127.0.0.32", "port": 9000,
   "analogChannels": 1, "digitalChannels": 0, "alarmInputs": 1, "alarmOutputs": 1,
   "users": [{"name": "admin", "password": "admin"}]},
  {"id": 3, "vendor": "hikvision", "name": "Hik", "address": "127.0.0.33", "port": 8000, "deviceType": 2,
   "analogChannels": 1, "digitalChannels": 0, "alarmInputs": 1, "alarmOutputs": 0,
   "users": [{"name": "admin", "password": "admin"}]}
]})";

const int kRecorderEmu = 1;
const int kCameraEmu = 2;
const int kHikvisionEmu = 3;
const int kHikvisionVendor = 2;

class CRealPlayWidgetX11Test : public CGatewayTest {
protected:
  QByteArray emulatedWorld() const override { return kWorld; }

  void SetUp() override
  {
    CGatewayTest::SetUp();
    linkBuildSkins();
    loadSkin();
    // The models exist from the start, as in the program: the trees and the
    // cells' titles see every device the test adds.
    CModelManager::instance();
    gateway()->loadDevices();
  }

  void TearDown() override
  {
    m_pages.clear();
    QCoreApplication::processEvents();
    CGatewayTest::TearDown();
    CModelManager::release();
  }

  CRealPlayWidget* showPage(int firstWindow)
  {
    auto page = std::make_unique<CRealPlayWidget>(nullptr, firstWindow);
    page->resize(1000, 640);
    page->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    m_pages.push_back(std::move(page));
    return m_pages.back().get();
  }

  int addLoggedIn(int emulated, int group = 0)
  {
    const int id = addEmulatedDevice(emulated, group);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(waitLoggedIn(id));
    return id;
  }

  int addHikvisionCamera(const QString& name, int group = 0)
  {
    const int id = gateway()->addDevice(group, 0, QStringLiteral("127.0.0.33"), 8000, QString(),
                                        QStringLiteral("admin"), QStringLiteral("admin"), name, kHikvisionVendor);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(waitLoggedIn(id));
    return id;
  }

  static CVideoWidget* cell(CRealPlayWidget* page, int index)
  {
    CVideoWnd* grid = page->displayArea()->grid();
    return grid->wndWidget(grid->wndHandle(index));
  }

  static QImage screenOf(QWidget* widget)
  {
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }

  static bool markerOf(CVideoWidget* videoCell, SPictureMarker& marker)
  {
    const QImage image = screenOf(videoCell->subWidget()->videoFrame());
    return CPictureMarker::ReadRgb32(image.constBits(), int(image.bytesPerLine()), image.width(), image.height(),
                                     marker);
  }

  // Waits until the cell's picture on the screen carries a marker.
  static bool waitMarker(CVideoWidget* videoCell, SPictureMarker& marker)
  {
    return waitFor([&] { return markerOf(videoCell, marker); }, 10000);
  }

  int recorderSignals(const QByteArray& signature) const { return m_recorder->count(signature); }

  std::vector<std::unique_ptr<CRealPlayWidget>> m_pages;
};

}  // namespace RealPlayWidgetX11TestFile
