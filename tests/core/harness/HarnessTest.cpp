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

namespace {

struct HarnessRun {
  int exitCode = -1;
  QStringList lines;
};

HarnessRun RunHarness(const QString& home, const QByteArray& input, const QStringList& arguments = {})
{
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("AMBREL_HOME"), home);
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(TARSK_HARNESS_PATH), arguments);
  HarnessRun run;
  if (!process.waitForStarted())
    return run;
  process.write(input);
  process.closeWriteChannel();
  process.waitForFinished(-1);
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  return run;
}

// The call lines of a run, in order; event lines are checked on their own.
QStringList CallLines(const HarnessRun& run)
{
  QStringList calls;
  for (const QString& line : run.lines) {
    if (!line.startsWith(QStringLiteral("event ")))
      calls.append(line);
  }
  return calls;
}

struct ScriptCase {
  const char* name;
  const char* script;
  std::vector<const char*> calls;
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
  QTemporaryDir m_home;
};

TEST_P(HarnessScript, PrintsEachCallAndEveryEvent)
{
  const ScriptCase& c = GetParam();
  const HarnessRun run = RunHarness(m_home.path(), c.script);
  EXPECT_EQ(run.exitCode, c.exitCode);
  QStringList expected;
  for (const char* line : c.calls)
    expected.append(QString::fromLatin1(line));
  EXPECT_EQ(CallLines(run), expected) << run.lines.join(QLatin1Char('|')).toStdString();

  // Whatever the library reports arrives as whole event lines: class, code
  // and six values, the text event with its text.
  const QRegularExpression eventLine(QStringLiteral(R"(^event -?\d+ -?\d+( -?\d+){6}( ".*")?$)"));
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
  script.write("# start and stop\ninit\n\nuninit\n");
  script.close();
  const HarnessRun run = RunHarness(home.path(), "vendorcap\n", {path});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(CallLines(run), QStringList({QStringLiteral("init -> 0"), QStringLiteral("uninit -> 0"),
                                         QStringLiteral("exit: uninit -> 0")}));
  EXPECT_EQ(RunHarness(home.path(), "", {home.filePath(QStringLiteral("missing"))}).exitCode, 2);
}

}  // namespace
