// The harness run as the operator would run it: a real process loading the
// real library, fed a script on standard input or from a file.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "HarnessTestSupport.h"

namespace {

// The call lines of a run, in order; event lines are checked on their own.
QStringList CallLines(const HarnessRun& run)
{
  QStringList calls;
  for (const QString& line : run.lines) {
    // Drops event lines only. Lines that the library writes itself stay in, so tests that meet
    // such lines filter the result once more.
    if (!line.startsWith(QStringLiteral("event ")))
      calls.append(line);
  }
  return calls;
}

struct ScriptCase {
  const char* name;
  const char* script;
  // The expected output in order, without events. It ends with the exit line, which the harness
  // prints even if the script has called uninit itself or never called init.
  std::vector<const char*> calls;
  // 1 when a script line could not be used, otherwise 0. A call that returns an error does not
  // count: wndchannel gives -37 in a script that still exits with 0.
  int exitCode;
};

const ScriptCase kScripts[] = {
    {"start_and_stop",
     "init\nvendorcap\nplatformcap\nuninit\n",
     {"init -> 0", "vendorcap -> 15", "platformcap -> 3", "uninit -> 0", "exit: uninit -> 0"},
     0},
    {"capabilities_without_init",
     "vendorcap\nplatformcap\n",
     {"vendorcap -> 15", "platformcap -> 3", "exit: uninit -> 0"},
     0},
    {"init_twice_with_user_values",
     "init 5\ninit 6 # replaces the callback\nsleep 20\nuninit\nuninit\n",
     {"init -> 0", "init -> 0", "sleep -> 0", "uninit -> 0", "uninit -> 0", "exit: uninit -> 0"},
     0},
    {"the_script_ends_with_uninit_itself",
     "init\n",
     {"init -> 0", "exit: uninit -> 0"},
     0},
    {"play_windows",
     "init\ncreatewindow 3 4096 0\niswindowplaying 3\nwndchannel 3\nwndchannel 300\nissounding 3\n",
     {"init -> 0", "createwindow -> 0", "iswindowplaying -> 0", "wndchannel -> 0 device 0 channel 0",
      "wndchannel -> -37 device 0 channel 0", "issounding -> 0", "exit: uninit -> 0"},
     0},
    {"bad_lines_are_reported_and_skipped",
     "fly\ninit\nsleep\nsleep soon\nsleep -1\nvendorcap 1\nplatformcap\n",
     {"error: line 1: unknown verb 'fly'", "init -> 0", "error: line 3: usage: sleep <ms>",
      "error: line 4: not an integer: 'soon'", "error: line 5: sleep needs a time of 0 ms or more",
      "error: line 6: usage: vendorcap", "platformcap -> 3", "exit: uninit -> 0"},
     1},
};

class HarnessScript : public ::testing::TestWithParam<ScriptCase> {
protected:
  // GoogleTest builds a new fixture for each case, so each script starts in an empty program
  // directory and cannot see what another one stored.
  QTemporaryDir m_home;
};

TEST_P(HarnessScript, PrintsEachCallAndEveryEvent)
{
  const ScriptCase& c = GetParam();
  const HarnessRun run = RunHarness(m_home.path(), c.script);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.errors.toStdString();
  QStringList expected;
  for (const char* line : c.calls)
    expected.append(QString::fromLatin1(line));
  EXPECT_EQ(CallLines(run), expected) << run.lines.join(QLatin1Char('|')).toStdString();

  // Whatever the library reports arrives as whole event lines: class, code
  // and six values, the text event with its text.
  const QRegularExpression eventLine(QStringLiteral(R"(^event -?\d+ -?\d+( -?\d+){6}( ".*")?$)"));
  // The number of events is left open; only their form is checked. For example, "event 3 21 -1 -1
  // -1 0 0 0" has class 3, code 21 and six values, with no text after them.
  for (const QString& line : run.lines) {
    if (line.startsWith(QStringLiteral("event "))) {
      EXPECT_TRUE(eventLine.match(line).hasMatch()) << line.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, HarnessScript, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HarnessFile, ReadsTheScriptFromItsArgument)
{
  QTemporaryDir home;
  const QString path = home.filePath(QStringLiteral("start.script"));
  QFile script(path);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  // The comment and the empty line must give no output and no error, which leaves two call lines
  // and the exit line.
  script.write("# start and stop\ninit\n\nuninit\n");
  // Closed before the harness starts, so that the other process finds the complete text in the
  // file.
  script.close();
  // Standard input holds a different script. As no vendorcap line shows up in the output, the file
  // named in the argument is read in its place.
  const HarnessRun run = RunHarness(home.path(), "vendorcap\n", {path});
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_EQ(CallLines(run), QStringList({QStringLiteral("init -> 0"), QStringLiteral("uninit -> 0"),
                                         QStringLiteral("exit: uninit -> 0")}));
  // A script file that cannot be opened gives 2, which keeps it apart from the 1 for bad script
  // lines.
  EXPECT_EQ(RunHarness(home.path(), "", {home.filePath(QStringLiteral("missing"))}).exitCode, 2);
}

// The login scenario: the lines of the calls in order; what the library
// writes beside them (the reachability check's own lines) is skipped.
TEST(HarnessLogin, LogsInAddsAndListsPerUser)
{
  QTemporaryDir home;
  // Every accepted login raises event 3 21, and waitevent counts from the start of the run, so the
  // number waited for rises from 1 to 4. The script goes from admin to bob, to demo with another
  // login source, and back to admin, listing the devices each time to show that every user has a
  // list of their own.
  const HarnessRun run = RunHarness(home.path(),
                                    "init\n"
                                    "login admin admin 0 -\n"
                                    "waitevent 3 21 1\n"
                                    "loginuser\n"
                                    "addgroup G1\n"
                                    "adddevice 127.0.0.1 34567 admin pa'ss 0 cam1 1\n"
                                    "adddevice 127.0.0.1 34567 admin x 0 cam1 1\n"
                                    "adddevice 127.0.0.1 34567 admin x 0 cam2 99\n"
                                    "devices\n"
                                    "adduser bob pw 7\n"
                                    "adduser ../bob pw 7\n"
                                    "users\n"
                                    "login bob pw 0 -\n"
                                    "waitevent 3 21 2\n"
                                    "devices\n"
                                    "login demo demo 1 127.0.0.1\n"
                                    "waitevent 3 21 3\n"
                                    "devices\n"
                                    "login admin admin 0 -\n"
                                    "waitevent 3 21 4\n"
                                    "devices\n"
                                    "login a/b x 0 -\n"
                                    "groups\n");
  EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
  // The second cam1 is refused with -12 as the name is taken, and cam2 with -6 as there is no
  // group 99. The names ../bob and a/b, which would not stay a single path component, give -1.
  // After the refused login the groups are still those of admin, G1 among them.
  const QStringList expected = {
      "init -> 0", "login -> 1", "waitevent -> 1", "loginuser -> 1 admin source 0", "addgroup -> 1",
      "adddevice -> 1", "adddevice -> -12", "adddevice -> -6", "devices -> 1", "device 1 group 1 logintype 0 cam1",
      "adduser -> 2", "adduser -> -1", "users -> 2", "user 1 type 0 admin", "user 2 type 1 bob", "login -> 1",
      "waitevent -> 1", "devices -> 0", "login -> 1", "waitevent -> 1", "devices -> 3",
      "device 1 group 0 logintype 2 Demo gate", "device 2 group 0 logintype 2 Demo yard",
      "device 3 group 0 logintype 2 Demo hall", "login -> 1", "waitevent -> 1", "devices -> 1",
      "device 1 group 1 logintype 0 cam1", "login -> -1", "groups -> 2", "group 0 Default Group", "group 1 G1",
      "exit: uninit -> 0"};
  const QRegularExpression callLine(QStringLiteral(R"(^(\w+ -> |device |user |group |exit: ))"));
  QStringList calls;
  for (const QString& line : CallLines(run)) {
    // Error lines do not pass this filter and would go unseen here; the exit code of 0 checked
    // above rules them out.
    if (callLine.match(line).hasMatch())
      calls.append(line);
  }
  EXPECT_EQ(calls, expected) << run.lines.join(QLatin1Char('|')).toStdString();
  int startUps = 0;
  // Compares the whole line, so a start-up event with other values is not counted.
  for (const QString& line : run.lines)
    startUps += line == QStringLiteral("event 3 21 -1 -1 -1 0 0 0") ? 1 : 0;
  // One for each accepted login: admin, bob, demo and admin again. The refused a/b must not raise
  // a fifth.
  EXPECT_EQ(startUps, 4);
}

// Tours and views through the harness, and the tours again in a second
// process on the same program directory.
TEST(HarnessProjects, ToursAndViewsAndATourListAfterARestart)
{
  QTemporaryDir home;
  // Both processes begin with these lines. Events are counted anew in each process, so both wait
  // for the first start-up event.
  const QByteArray login = "init\nlogin admin admin 0 -\nwaitevent 3 21 1\n";
  // After the name come the stay, the mode, the window and three values for what it shows: "again
  // 5 1 0 1 0 0" is listed later as stay 5, mode 1, windows 0:1/0/0. A new tour gets one more than
  // the highest index in use. With 3 removed, 2 is the highest and the next tour is 3 again; with
  // 2 removed, 3 is still the highest and the next is 4, so the gap stays.
  const HarnessRun first = RunHarness(home.path(), login +
                                                       "addtour it's 10 4 0 1 0 1\n"
                                                       "addtour Yard 20 9 8 2 3 0\n"
                                                       "addtour third 5 1 0 1 0 0\n"
                                                       "removetour 3\n"
                                                       "addtour again 5 1 0 1 0 0\n"
                                                       "removetour 2\n"
                                                       "addtour fourth 5 1 0 1 0 0\n"
                                                       "edittour 1 it's_edited 15 4 1 5 6 1\n"
                                                       "edittour 9 x 1 1 0 0 0 0\n"
                                                       "edittour 1 x 1 1 64 0 0 0\n"
                                                       "createview front 0 4\n"
                                                       "createview front 490 10\n"
                                                       "createview front 0 65\n"
                                                       "views\n");
  // The one bad line is the edittour with window 64. Editing tour 9, which does not exist, is a
  // call that returns 0 and leaves the exit code alone.
  EXPECT_EQ(first.exitCode, 1);
  const QStringList firstCalls = {
      "init -> 0", "login -> 1", "waitevent -> 1", "addtour -> 1 index 1", "addtour -> 1 index 2",
      "addtour -> 1 index 3", "removetour -> 1", "addtour -> 1 index 3", "removetour -> 1", "addtour -> 1 index 4",
      "edittour -> 1", "edittour -> 0", "error: line 13: a tour window is 0 to 63", "createview -> -23",
      "createview -> -1", "createview -> -1", "views -> 0", "exit: uninit -> 0"};
  EXPECT_EQ(CallLines(first), firstCalls) << first.lines.join(QLatin1Char('|')).toStdString();

  // A new process on the same directory, so the tours it lists can only come from what the first
  // one stored.
  const HarnessRun second = RunHarness(home.path(), login + "tours\nremoveview 1\n");
  EXPECT_EQ(second.exitCode, 0) << second.errors.toStdString();
  // Tours 1, 3 and 4 are left, with the gap at 2 kept. Tour 1 has its edited values, and the
  // apostrophe in its name has survived being stored. removeview returns 1 although no view was
  // created.
  const QStringList secondCalls = {"init -> 0",
                                   "login -> 1",
                                   "waitevent -> 1",
                                   "tours -> 3 count 3",
                                   "tour 1 stay 15 mode 4 windows 1:5/6/1 it's_edited",
                                   "tour 3 stay 5 mode 1 windows 0:1/0/0 again",
                                   "tour 4 stay 5 mode 1 windows 0:1/0/0 fourth",
                                   "removeview -> 1",
                                   "exit: uninit -> 0"};
  EXPECT_EQ(CallLines(second), secondCalls) << second.lines.join(QLatin1Char('|')).toStdString();
}

// Record plans and settings, alarm settings and the device backup through
// the harness: one user's data, and a backup restored into another user.
TEST(HarnessRecords, PlansSettingsAlarmsAndTheDeviceBackup)
{
  QTemporaryDir home;
  // Serves as the backup folder too, so the export and the later import meet in the program
  // directory.
  const QByteArray folder = home.path().toLocal8Bit();
  // The plan, the settings and the backup are made as admin. Bob then asks for the same plan and
  // imports the backup; the script logs in as admin and as bob again before it lists the devices,
  // so the list shown is the one bob gets at a fresh login.
  const HarnessRun run = RunHarness(home.path(),
                                    "init\n"
                                    "login admin admin 0 -\n"
                                    "waitevent 3 21 1\n"
                                    "setrecordplan 3 1 3600 7200 0 0000001\n"
                                    "recordplan 3\n"
                                    "recordplan 4\n"
                                    "setrecordplan 3 1 0 0 1 2\n"
                                    "setrecordsettings 1 100 10 /a,/b\n"
                                    "recordsettings\n"
                                    "localrecords 1 0 0 2000000000 0\n"
                                    "createwindow 5 4096 0\n"
                                    "setalarm 5 2 1 0 1 bell.wav\n"
                                    "setalarm 300 2 1 0 1 -\n"
                                    "alarm 5\n"
                                    "adddevice 127.0.0.1 34567 admin x 0 cam1 0\n"
                                    "exportdevices " + folder + "\n"
                                    "importdevices " + folder + "/none\n"
                                    "adduser bob pw 7\n"
                                    "login bob pw 0 -\n"
                                    "waitevent 3 21 2\n"
                                    "recordplan 3\n"
                                    "importdevices " + folder + "\n"
                                    "login admin admin 0 -\n"
                                    "waitevent 3 21 3\n"
                                    "login bob pw 0 -\n"
                                    "waitevent 3 21 4\n"
                                    "devices\n");
  EXPECT_EQ(run.exitCode, 1);
  // Window 4 has no plan, so recordplan gives -1 and the default span of a whole day, 0 to 86399
  // seconds (24 * 3600 - 1). Bob gets the same for window 3, as the plan set there was admin's. In
  // 0000001 the last digit is Sunday, since Monday comes first. alarm prints all seven types
  // though only type 2 was set, and the others show their defaults.
  const QStringList expected = {
      "init -> 0", "login -> 1", "waitevent -> 1", "setrecordplan -> 1",
      "recordplan -> 1 window 3 enable 1 begin 3600 end 7200 everyday 0 days 0000001",
      "recordplan -> -1 window 0 enable 0 begin 0 end 86399 everyday 0 days 0000000",
      "error: line 7: day flags are seven 0 or 1 digits, Monday first", "setrecordsettings -> 1",
      "recordsettings -> 1 cover 1 leavespace 100 packagetime 10 disks /a,/b", "localrecords -> 0",
      "createwindow -> 0", "setalarm -> 1", "setalarm -> -1", "alarm -> 1 device 0 channel 0",
      "alarmtype 0 enable 0 sound 1 maxwnd 0 -", "alarmtype 1 enable 0 sound 1 maxwnd 0 -",
      "alarmtype 2 enable 1 sound 0 maxwnd 1 bell.wav", "alarmtype 3 enable 0 sound 1 maxwnd 0 -",
      "alarmtype 4 enable 0 sound 1 maxwnd 0 -", "alarmtype 5 enable 0 sound 1 maxwnd 0 -",
      "alarmtype 6 enable 0 sound 1 maxwnd 0 -", "adddevice -> 1", "exportdevices -> 0", "importdevices -> -1",
      "adduser -> 2", "login -> 1", "waitevent -> 1",
      "recordplan -> -1 window 0 enable 0 begin 0 end 86399 everyday 0 days 0000000", "importdevices -> 0",
      "login -> 1", "waitevent -> 1", "login -> 1", "waitevent -> 1", "devices -> 1",
      "device 1 group 0 logintype 0 cam1", "exit: uninit -> 0"};
  const QRegularExpression callLine(QStringLiteral(R"(^(\w+ -> |device |alarmtype |error: |exit: ))"));
  QStringList calls;
  for (const QString& line : CallLines(run)) {
    if (callLine.match(line).hasMatch())
      calls.append(line);
  }
  EXPECT_EQ(calls, expected) << run.lines.join(QLatin1Char('|')).toStdString();
}

}  // namespace
