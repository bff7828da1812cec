// The harness's live verbs as the operator would run them against emulated
// maker's devices: a world file of two devices for the device emulator
// behind the Korrin stand-in, the player stand-in decoding, and the
// emulator verbs to drop a device's connections and to read what the
// emulated devices still hold open. Run inside a private network namespace
// (the reachability check pings the devices' addresses on loopback).
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "HarnessTestSupport.h"

namespace {

// Device 1 at 127.0.0.41 and device 2 at 127.0.0.42, one channel each.
const char kLiveWorld[] = R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Front", "address": "127.0.0.41", "port": 9000,
   "serial": "ZLIVE0000001", "mac": "02:5a:45:00:01:01", "deviceType": 1,
   "users": [{"name": "admin", "password": "admin"}],
   "streams": {"main": {"width": 352, "height": 288, "fps": 25, "gop": 25, "codec": "h264"},
               "sub": {"width": 352, "height": 288, "fps": 25, "gop": 25, "codec": "h264"}}},
  {"id": 2, "vendor": "maker", "name": "Yard", "address": "127.0.0.42", "port": 9000,
   "serial": "ZLIVE0000002", "mac": "02:5a:45:00:01:02", "deviceType": 1,
   "users": [{"name": "admin", "password": "admin"}],
   "streams": {"main": {"width": 352, "height": 288, "fps": 25, "gop": 25, "codec": "h264"},
               "sub": {"width": 352, "height": 288, "fps": 25, "gop": 25, "codec": "h264"}}}
]})";

// The lines of the calls in order; events and what the library writes
// beside them (the reachability check's own lines) are left out.
QStringList LiveCallLines(const HarnessRun& run)
{
  const QRegularExpression callLine(QStringLiteral(R"(^(\w+ -> |error: |exit: ))"));
  QStringList calls;
  for (const QString& line : run.lines) {
    if (callLine.match(line).hasMatch())
      calls.append(line);
  }
  return calls;
}

QStringList FilesUnder(const QString& dir)
{
  QStringList files;
  QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext())
    files.append(it.next());
  return files;
}

TEST(HarnessLive, PreviewRecordCaptureAndReopenAfterADroppedConnection)
{
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString world = home.filePath(QStringLiteral("world.json"));
  {
    QFile file(world);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kLiveWorld);
  }
  const QByteArray records = home.filePath(QStringLiteral("records")).toLocal8Bit();
  const QByteArray channelShot = home.filePath(QStringLiteral("shots/channel.bmp")).toLocal8Bit();
  const QByteArray windowShot = home.filePath(QStringLiteral("shots/window.bmp")).toLocal8Bit();
  const HarnessRun run = RunHarness(home.path(),
                                    "init\n"
                                    "login admin admin 0 -\n"
                                    "waitevent 3 21 1\n"
                                    "adddevice 127.0.0.41 9000 admin admin 0 front 0\n"
                                    "adddevice 127.0.0.42 9000 admin admin 0 yard 0\n"
                                    "waitevent 1 3 2\n"
                                    "emulated\n"
                                    "createwindow 0 0 0\n"
                                    "createwindow 1 0 0\n"
                                    "preview 1 0 0 1\n"
                                    "preview 2 1 0 1\n"
                                    "waitevent 3 0 2\n"
                                    "emulated\n"
                                    "record 0 " + records + "\n"
                                    "sleep 1500\n"
                                    "stoprecord 0\n"
                                    "capture 1 0 " + channelShot + "\n"
                                    "waitevent 3 2 1\n"
                                    "capturewnd 0 " + windowShot + "\n"
                                    "stoppreview 0\n"
                                    "waitevent 3 1 1\n"
                                    "dropdevice 2\n"
                                    "waitevent 2 3 1\n"   // the dropped device's window closed
                                    "waitevent 1 3 3\n"   // and the device is logged in again
                                    "reopen\n"
                                    "waitevent 3 0 3\n"
                                    "uninit\n"
                                    "emulated\n",
                                    {}, world);
  const std::string all = run.lines.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(run.exitCode, 0) << all;
  const QStringList expected = {"init -> 0",       "login -> 1",       "waitevent -> 1",
                                "adddevice -> 1",  "adddevice -> 2",   "waitevent -> 1",
                                "emulated -> logins 2 streams 0",
                                "createwindow -> 0", "createwindow -> 0", "preview -> 1",
                                "preview -> 1",    "waitevent -> 1",   "emulated -> logins 2 streams 2",
                                "record -> 1",     "sleep -> 0",       "stoprecord -> 1",
                                "capture -> 1",    "waitevent -> 1",   "capturewnd -> 1",
                                "stoppreview -> 1", "waitevent -> 1",  "dropdevice -> 1",
                                "waitevent -> 1",  "waitevent -> 1",   "reopen -> 1",
                                "waitevent -> 1",  "uninit -> 0",
                                "emulated -> logins 0 streams 0",      "exit: uninit -> 0"};
  EXPECT_EQ(LiveCallLines(run), expected) << all;
  // Window 0 stopped; window 1 closed by the drop and reopened by the
  // script shows device 2 again: 3/0 for window 1 twice.
  EXPECT_EQ(run.lines.filter(QStringLiteral("event 3 1 1 0 0 0 0 0")).size(), 1) << all;
  EXPECT_EQ(run.lines.filter(QStringLiteral("event 2 3 2 0 1 ")).size(), 1) << all;
  EXPECT_EQ(run.lines.filter(QStringLiteral("event 3 0 2 0 1 0 0 0")).size(), 2) << all;

  const QStringList recorded = FilesUnder(QString::fromLocal8Bit(records));
  ASSERT_EQ(recorded.size(), 1) << all;
  EXPECT_TRUE(recorded.first().endsWith(QStringLiteral(".h264"))) << recorded.first().toStdString();
  EXPECT_GT(QFileInfo(recorded.first()).size(), 1024);
  for (const QByteArray& shot : {channelShot, windowShot}) {
    const QImage picture(QString::fromLocal8Bit(shot));
    EXPECT_EQ(picture.width(), 352) << shot.toStdString() << ": " << all;
    EXPECT_EQ(picture.height(), 288) << shot.toStdString();
  }
}

}  // namespace
