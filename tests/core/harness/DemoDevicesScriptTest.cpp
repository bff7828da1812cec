// scripts/list-demo-devices.sh, with which scripts/run.sh fills a new program
// directory: it lists the demo world's devices (and the ONVIF camera) in the
// administrator's device list once, under their names and groups, and at the
// next login they log in with the passwords it listed and play. Run inside a
// private network namespace (the reachability check pings the devices'
// addresses on loopback).
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "HarnessTestSupport.h"
#include "PictureMarker.h"

namespace {

const QString kDemoWorldFile = QStringLiteral(DEVEMU_DEMO_WORLD_FILE);

struct DemoScriptRun {
  int exitCode = -1;
  QStringList lines;
};

DemoScriptRun ListDemoDevices(const QString& home)
{
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("AMBREL_HOME"), home);
  environment.insert(QStringLiteral("DEVEMU_WORLD"), kDemoWorldFile);
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QStringLiteral("bash"), {QStringLiteral(DEMO_DEVICES_SCRIPT),
                                         QFileInfo(QStringLiteral(TARSK_HARNESS_PATH)).absolutePath(),
                                         QStringLiteral("--onvif")});
  DemoScriptRun run;
  if (!process.waitForStarted() || !process.waitForFinished(-1))
    return run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  return run;
}

// How many lines hold the text. The core's reachability check writes to the
// harness's output from threads of its own, so a line of the harness may
// have the check's text before or after it.
int LinesWith(const QStringList& lines, const QString& text)
{
  int count = 0;
  for (const QString& line : lines)
    count += line.contains(text);
  return count;
}

TEST(HarnessDemoDevices, ListsTheDemoWorldOnceAndItsDevicesLogInAndPlay)
{
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const DemoScriptRun first = ListDemoDevices(home.path());
  const std::string firstAll = first.lines.join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(first.exitCode, 0) << firstAll;
  EXPECT_EQ(LinesWith(first.lines, QStringLiteral("addemulated -> 7")), 1) << firstAll;
  EXPECT_EQ(LinesWith(first.lines, QStringLiteral("adddevice -> 8")), 1) << firstAll;
  // A second run finds every name in the list and adds nothing.
  const DemoScriptRun second = ListDemoDevices(home.path());
  const std::string secondAll = second.lines.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(second.exitCode, 0) << secondAll;
  EXPECT_EQ(LinesWith(second.lines, QStringLiteral("addemulated -> 0")), 1) << secondAll;
  EXPECT_EQ(LinesWith(second.lines, QStringLiteral("adddevice -> -")), 1) << secondAll;

  // The next login reads the list back: the devices under their names and
  // groups, every emulated one logged in with its password, and the first
  // camera's picture the scene of its own channel.
  const QByteArray shot = home.filePath(QStringLiteral("camera.bmp")).toLocal8Bit();
  const HarnessRun run = RunHarness(home.path(),
                                    "init\n"
                                    "login admin admin 0 -\n"
                                    "waitevent 3 21 1\n"
                                    "groups\n"
                                    "devices\n"
                                    "waitevent 1 3 7\n"
                                    "capture 1 0 " + shot + "\n"
                                    "waitevent 3 2 1\n"
                                    "uninit\n",
                                    {}, kDemoWorldFile);
  const std::string all = run.lines.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(run.exitCode, 0) << all;
  EXPECT_EQ(LinesWith(run.lines, QStringLiteral("waitevent -> 1")), 3) << all;
  EXPECT_EQ(LinesWith(run.lines, QStringLiteral("devices -> 8")), 1) << all;
  for (const char* group : {"group 0 Default Group", "group 1 Demo shop", "group 2 Demo office"})
    EXPECT_EQ(LinesWith(run.lines, QString::fromLatin1(group)), 1) << group << " in " << all;
  const char* const devices[] = {"1 group 1 Demo IP camera",      "2 group 1 Demo 4-channel recorder",
                                 "3 group 1 Demo network recorder", "4 group 1 Demo door camera",
                                 "5 group 2 Demo yard camera",    "6 group 2 Demo Hikvision camera",
                                 "7 group 2 Demo Dahua camera",   "8 group 2 Demo ONVIF camera"};
  for (const char* device : devices) {
    const QString text = QString::fromLatin1(device);
    const QString listed = QStringLiteral("device ") + text.section(QLatin1Char(' '), 0, 2) +
                           QStringLiteral(" logintype ");
    int found = 0;
    for (const QString& line : run.lines)
      found += line.contains(listed) && line.contains(text.section(QLatin1Char(' '), 3));
    EXPECT_EQ(found, 1) << device << " in " << all;
  }
  QImage picture(QString::fromLocal8Bit(shot));
  ASSERT_FALSE(picture.isNull()) << all;
  picture = picture.convertToFormat(QImage::Format_RGB32);
  SPictureMarker marker;
  ASSERT_TRUE(CPictureMarker::ReadRgb32(picture.constBits(), int(picture.bytesPerLine()), picture.width(),
                                        picture.height(), marker));
  EXPECT_EQ(marker.device, 1u);
  EXPECT_EQ(marker.channel, 0u);
}

}  // namespace
