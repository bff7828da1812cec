// The harness as the operator would run it against an ONVIF camera: the ONVIF
// device emulator and GStreamer's RTSP server stand for the camera at
// 127.0.0.82; the script adds it as vendor 1, previews it into a window and
// captures that window. Run inside a private network namespace as root (the
// reachability check pings the camera's address on loopback).
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <string>

#include "gst_peer.h"
#include "onvif_emulator.h"

namespace {

constexpr int kWidth = 320;  // the RTSP server's test pattern
constexpr int kHeight = 240;
const char kAddress[] = "127.0.0.82";

// Describes one emulated camera with a single profile to the emulator. The RTSP port goes into the
// text, so the RTSP server has to be running before this is called. The camera's own port is given
// as 0, and the test asks the emulator for the port to use once it has started.
std::string cameraJson(int rtspPort)
{
  // The size comes from the same constants as the RTSP server's options, so the profile announces
  // the picture size that the stream really has.
  const std::string profile = "\"width\": " + std::to_string(kWidth) + ", \"height\": " + std::to_string(kHeight) +
                              ", \"fps\": 10, \"bitrate\": 512, \"gov\": 10, \"quality\": 3, \"mount\": \"/h264\"";
  return std::string("[{\"address\": \"") + kAddress +
         "\", \"port\": 0, \"auth\": \"wsse\", \"user\": \"admin\", \"password\": \"Harness-Onvif-2\", "
         "\"rtsp_port\": " +
         std::to_string(rtspPort) + ", \"profiles\": [{\"token\": \"main\", " + profile + "}]}]";
}

// Feeds the whole script to the harness at once, waits without a time limit and returns the
// non-empty output lines. The exit code stays -1 when the process does not start or ends in a
// crash, so neither can pass for a clean exit with 0.
QStringList RunHarness(const QString& home, const QByteArray& script, int* exitCode)
{
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("AMBREL_HOME"), home);
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(TARSK_HARNESS_PATH), {});
  *exitCode = -1;
  if (!process.waitForStarted())
    return {};
  process.write(script);
  process.closeWriteChannel();
  process.waitForFinished(-1);
  if (process.exitStatus() == QProcess::NormalExit)
    *exitCode = process.exitCode();
  return QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(HarnessOnvif, PreviewsAndCapturesAnOnvifCamera)
{
  GstPeerOptions options;
  options.address = kAddress;
  options.width = kWidth;
  options.height = kHeight;
  GstPeer rtsp(options);
  if (!rtsp.start()) {
    // A machine without GStreamer's RTSP server skips the test, while a server that is there but
    // does not start fails it.
    if (rtsp.unavailable())
      GTEST_SKIP() << "GStreamer's RTSP server is not available";
    FAIL() << "the RTSP server did not start: " << rtsp.why_not();
  }
  OnvifEmulator emulator(cameraJson(rtsp.port()));
  ASSERT_TRUE(emulator.start());

  QTemporaryDir home;
  const QString shot = home.filePath(QStringLiteral("onvif.bmp"));
  // The waitevent lines hold the script back until the result of the step before has arrived: the
  // login, the device, the opened window and the closed window. The sleep before capturewnd leaves
  // time for pictures to reach the window. The device is removed before uninit, which is what the
  // subscription count at the end relies on.
  const QByteArray script = "init\n"
                            "login admin admin 0 -\n"
                            "waitevent 3 21 1\n"
                            "adddevice " +
                            QByteArray(kAddress) + " " + QByteArray::number(emulator.port()) +
                            " admin Harness-Onvif-2 1 onvif 0\n"
                            "waitevent 1 3 1\n"
                            "createwindow 1 0 0\n"
                            "preview 1 1 0 0\n"
                            "waitevent 3 0 1\n"
                            "sleep 3000\n"
                            "capturewnd 1 " +
                            shot.toLocal8Bit() +
                            "\n"
                            "sleep 2000\n"
                            "stoppreview 1\n"
                            "waitevent 3 1 1\n"
                            "removedevice 1\n"
                            "uninit\n";
  int exitCode = -1;
  const QStringList lines = RunHarness(home.path(), script, &exitCode);
  const std::string all = lines.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(exitCode, 0) << all;
  for (const char* expected :
       {"adddevice -> 1", "preview -> 1", "capturewnd -> 1", "stoppreview -> 1", "removedevice -> 1", "uninit -> 0"})
    EXPECT_TRUE(lines.contains(QString::fromLatin1(expected))) << expected << ": " << all;
  // The filter matches part of a line, so a single wait that answered 0 anywhere in the script
  // fails the test.
  EXPECT_FALSE(lines.filter(QStringLiteral("waitevent -> 0")).size() > 0) << all;
  // The login's result (1/3 with 1), the open (2/0 with 0) and the window (3/0 with 0).
  EXPECT_TRUE(lines.contains(QStringLiteral("event 1 3 1 0 1 0 0 0"))) << all;
  EXPECT_FALSE(lines.filter(QRegularExpression(QStringLiteral(R"(^event 2 0 1 0 0 0 0 0$)"))).isEmpty()) << all;
  EXPECT_FALSE(lines.filter(QRegularExpression(QStringLiteral(R"(^event 3 0 1 0 1 0 0 0$)"))).isEmpty()) << all;
  // The picture is loaded after the harness has ended, and a missing or unreadable file shows up
  // as a null image.
  const QImage picture(shot);
  ASSERT_FALSE(picture.isNull()) << all;
  EXPECT_EQ(picture.width(), kWidth);
  EXPECT_EQ(picture.height(), kHeight);
  int subscriptions = 0;
  // Adds one for a Subscribe and takes one off for an Unsubscribe, so one of each gives 1 - 1 = 0.
  // The quotes are part of the searched text, which keeps the two operation names from matching
  // each other.
  for (const std::string& line : emulator.requests()) {
    subscriptions += line.find("\"op\": \"Subscribe\"") != std::string::npos;
    subscriptions -= line.find("\"op\": \"Unsubscribe\"") != std::string::npos;
  }
  EXPECT_EQ(subscriptions, 0) << "the removed camera kept a subscription";
}

}  // namespace
