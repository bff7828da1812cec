// The tour and device-control verbs through the harness against an emulated
// maker's camera: the Korrin stand-in, the device emulator and the player
// stand-in (whose tone stands in for the microphone) beside the harness.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "HarnessTestSupport.h"

namespace {

// The one device the emulator serves. Its address, port, user and password must agree with the
// adddevice line of the script below, or the login that the script waits for does not come.
const char kWorld[] = R"({"devices": [
  {"id": 1, "vendor": "maker", "name": "Gate", "address": "127.0.0.45", "port": 9000,
   "serial": "ZCTRL0000001", "mac": "02:5a:45:00:02:01", "deviceType": 1,
   "users": [{"name": "admin", "password": "admin"}],
   "upgrade": {"rebootMs": 1000},
   "streams": {"main": {"width": 352, "height": 288, "fps": 25, "gop": 25, "codec": "h264"},
               "sub": {"width": 352, "height": 288, "fps": 25, "gop": 25, "codec": "h264"},
               "audio": "pcma"}}
]})";

TEST(HarnessControl, TourTalkClockAndRebootOfAnEmulatedCamera)
{
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString world = home.filePath(QStringLiteral("world.json"));
  {
    // The inner block destroys the file object, and so closes it, before the harness starts; the
    // whole text is on disk by the time it is read.
    QFile file(world);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kWorld);
  }
  // The verbs return before their outcome is known, so each is followed by a wait for its event.
  // The last number of waitevent is a total since the start of the run: the camera's first login
  // gives event 1 3 once, so after the reboot the script waits for 2.
  const HarnessRun run = RunHarness(home.path(),
                                    "init\n"
                                    "login admin admin 0 -\n"
                                    "waitevent 3 21 1\n"
                                    "adddevice 127.0.0.45 9000 admin admin 0 gate 0\n"
                                    "waitevent 1 3 1\n"
                                    "createwindow 0 0 0\n"
                                    "addtour gate 3 1 0 1 0 1\n"
                                    "istouring\n"
                                    "starttour 0\n"
                                    "istouring\n"
                                    "waitevent 3 17 1\n"
                                    "waitevent 3 0 1\n"
                                    "stoptour\n"
                                    "istouring\n"
                                    "talk 1\n"
                                    "waitevent 1 5 1\n"
                                    "stoptalk 1\n"
                                    "waitevent 1 6 1\n"
                                    "synctime 1\n"
                                    "waitevent 1 9 1\n"
                                    "reboot 1\n"
                                    "waitevent 1 7 1\n"
                                    "waitevent 1 4 1\n"
                                    "waitevent 1 3 2\n"
                                    "talk\n"
                                    "uninit\n",
                                    {}, world);
  const std::string all = run.lines.join(QLatin1Char('|')).toStdString();
  // The bare talk near the end is a deliberate bad line. It makes the exit code 1, but the script
  // goes on to uninit.
  EXPECT_EQ(run.exitCode, 1) << all;
  const QStringList expected = {
      "init -> 0",      "login -> 1",     "waitevent -> 1", "adddevice -> 1",   "waitevent -> 1",
      "createwindow -> 0", "addtour -> 1 index 1", "istouring -> 0", "starttour -> 1", "istouring -> 1",
      "waitevent -> 1", "waitevent -> 1", "stoptour -> 1",  "istouring -> 0",   "talk -> 1",
      "waitevent -> 1", "stoptalk -> 1",  "waitevent -> 1", "synctime -> 1",    "waitevent -> 1",
      "reboot -> 1",    "waitevent -> 1", "waitevent -> 1", "waitevent -> 1",
      "error: line 25: usage: talk <device>", "uninit -> 0", "exit: uninit -> 0"};
  // Only results, errors and the exit line are compared in order. Event lines arrive at times of
  // their own and are checked one by one below.
  EXPECT_EQ(LinesMatching(run, QStringLiteral(R"(^(\w+ -> |error: |exit: ))")), expected) << all;
  // The tour's layout, the talk's start and stop, and results of 1 for the
  // clock and the reboot.
  EXPECT_EQ(LinesMatching(run, QStringLiteral("^event 3 17 0 0 1 ")).size(), 1) << all;
  EXPECT_EQ(LinesMatching(run, QStringLiteral("^event 1 5 1 ")).size(), 1) << all;
  EXPECT_EQ(LinesMatching(run, QStringLiteral("^event 1 6 1 0 1 ")).size(), 1) << all;
  EXPECT_EQ(LinesMatching(run, QStringLiteral("^event 1 9 1 0 1 ")).size(), 1) << all;
  // This is the result of the reboot request alone. That the camera went away and logged in again
  // is shown by the waits for events 1 4 and the second 1 3.
  EXPECT_EQ(LinesMatching(run, QStringLiteral("^event 1 7 1 0 1 ")).size(), 1) << all;
}

// Without a world file the harness meets the emulator's demo world; the verb
// lists its devices under their world's two groups.
TEST(HarnessControl, TheDemoWorldFillsTheDeviceListInItsGroups)
{
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  // No world is passed here. addemulated runs twice to show that repeating it changes nothing in
  // the list.
  const HarnessRun run = RunHarness(home.path(),
                                    "init\n"
                                    "login admin admin 0 -\n"
                                    "waitevent 3 21 1\n"
                                    "addemulated\n"
                                    "addemulated\n"
                                    "groups\n"
                                    "devices\n"
                                    "uninit\n");
  const std::string all = run.lines.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(run.exitCode, 0) << all;
  const QStringList added = LinesMatching(run, QStringLiteral("^addemulated "));
  // Each addemulated prints one line for each of the 7 devices and then a total, so two runs give
  // 2 * 8 = 16 lines. The totals are at index 7 and index 15.
  ASSERT_EQ(added.size(), 16) << all;
  EXPECT_EQ(added[0], QStringLiteral("addemulated 1 -> 1 group 1 Demo IP camera"));
  EXPECT_EQ(added[6], QStringLiteral("addemulated 7 -> 7 group 2 Demo Dahua camera"));
  EXPECT_EQ(added[7], QStringLiteral("addemulated -> 7"));
  // A second run finds the groups and refuses the names the list holds.
  EXPECT_EQ(added[15], QStringLiteral("addemulated -> 0"));
  // The default group is there besides the two from the world, and the second addemulated has not
  // made either of them again.
  EXPECT_EQ(LinesMatching(run, QStringLiteral("^group ")),
            QStringList({"group 0 Default Group", "group 1 Demo shop", "group 2 Demo office"}))
      << all;
  // 4 devices here and 3 in the other group make up the 7 added by the first run, so none is
  // listed twice.
  EXPECT_EQ(LinesMatching(run, QStringLiteral("^device \\d+ group 1 ")).size(), 4) << all;
  EXPECT_EQ(LinesMatching(run, QStringLiteral("^device \\d+ group 2 ")).size(), 3) << all;
}

}  // namespace
