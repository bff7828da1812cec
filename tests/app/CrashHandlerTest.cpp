// The crash handler in a process of its own (ambrel_crash_probe) that faults
// on its main thread, on a worker or by abort(): the dump it leaves, the
// arguments the report program receives and the exit status; and the report
// program ambrel-crashreport keeping what it was given.
#include "AppTestSupport.h"

#include "CrashHandler.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstring>
#include <functional>

namespace crash_handler_test {

const QString kProbe = QStringLiteral(AMBREL_BIN_DIR "/ambrel_crash_probe");
const QString kReporter = QStringLiteral(AMBREL_BIN_DIR "/ambrel-crashreport");
const int kWaitMs = 60000;

// On Unix, Qt reports the owner's rights and those of the current user as separate flags. A file
// of mode 0600 owned by the tester shows both pairs, so an exact comparison needs both.
const QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

// Sleeps without running an event loop, which is enough here: the conditions look at files written
// by other processes.
bool waitFor(const std::function<bool()>& condition)
{
  QDeadlineTimer deadline(kWaitMs);
  while (!condition()) {
    if (deadline.hasExpired())
      return false;
    QThread::msleep(20);
  }
  return true;
}

class CrashHandlerTest : public CAppTest {
protected:
  void SetUp() override
  {
    CAppTest::SetUp();
    // The version and date written here are the ones the tests later look for in the report
    // program's arguments and in the kept report.
    writeHomeFile(QStringLiteral("version.txt"), "[info]\nappname=Ambrel\nversion=V1.2.3.4.5\nreleasedate=20261217\n");
    // A stand-in for the report program: its arguments, each ended by a zero byte.
    writeHomeFile(QStringLiteral("reporter.sh"), "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.args\"\n");
    // The script needs the execute right to be started directly. It writes to a .part file and
    // renames it when complete, so whoever waits for the .args file never reads half of it.
    QFile::setPermissions(homePath(QStringLiteral("reporter.sh")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  struct Outcome {
    bool finished = false;
    int exitCode = -1;
    QString faultAddress;  // the page the probe wrote to, 16 hex digits
  };

  // The probe's signals reach our handler, not the sanitizer's.
  Outcome runProbe(const QString& mode, const QString& reporter, const QStringList& environment = QStringList())
  {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("AMBREL_HOME"), m_home.path());
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("handle_segv=0:handle_sigbus=0:handle_sigill=0:"
                                                              "handle_sigfpe=0:handle_abort=0:detect_leaks=0"));
    // Splits each entry at its first equals sign: "AMBREL_CRASHREPORT_QUIET=1" gives that name and
    // the value "1". Further equals signs stay in the value.
    for (const QString& entry : environment)
      env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.setWorkingDirectory(m_home.path());
    probe.setProcessChannelMode(QProcess::SeparateChannels);
    probe.start(kProbe, {mode, reporter});
    Outcome outcome;
    // A process killed by a signal counts as CrashExit, so finished is true only if the handler
    // turned the fault into an ordinary exit within the time limit.
    outcome.finished = probe.waitForFinished(kWaitMs) && probe.exitStatus() == QProcess::NormalExit;
    outcome.exitCode = probe.exitCode();
    // The first line: the report program, started by the handler, writes to the same output.
    outcome.faultAddress = QString::fromLatin1(probe.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
    return outcome;
  }

  QStringList reporterArguments()
  {
    const QString path = homePath(QStringLiteral("reporter.sh.args"));
    if (!waitFor([&] { return QFileInfo::exists(path); }))
      return {};
    QString all = QString::fromLocal8Bit(readHomeFile(QStringLiteral("reporter.sh.args")));
    // Each argument ends with a zero byte, so the last one is cut off before splitting: "a", zero,
    // "b", zero would otherwise give three parts, the third empty.
    all.chop(1);
    // Removed so that the next case in a loop waits for its own arguments and does not read these
    // again.
    QFile::remove(path);
    return all.split(QChar(0));
  }
};

// Calls the formatter directly, without a crash. The addresses need more than 32 bits or are null,
// which shows a cut to 32 bits and checks the padding to 16 digits; the last case has a negative
// code.
TEST_F(CrashHandlerTest, FaultTextCarriesSignalFullAddressAndCode)
{
  char text[CCrashHandler::kFaultTextBytes];
  const struct {
    const char* name;
    int signal;
    uintptr_t address;
    int code;
    const char* expected;
  } cases[] = {
    {"HighAddress", SIGSEGV, static_cast<uintptr_t>(0x00007f0012345678ULL), 2,
     "Signal:11 (SIGSEGV)\nFault Address:0x00007f0012345678\nSignal Code:2"},
    {"AddressAbove32Bits", SIGBUS, static_cast<uintptr_t>(0xffffffff80000000ULL), 1,
     "Signal:7 (SIGBUS)\nFault Address:0xffffffff80000000\nSignal Code:1"},
    {"NullAddressNegativeCode", SIGABRT, 0, -6, "Signal:6 (SIGABRT)\nFault Address:0x0000000000000000\nSignal Code:-6"},
  };
  for (const auto& c : cases) {
    const size_t length =
        CCrashHandler::formatFaultText(c.signal, reinterpret_cast<const void*>(c.address), c.code, text, sizeof text);
    EXPECT_STREQ(text, c.expected) << c.name;
    EXPECT_EQ(length, std::strlen(c.expected)) << c.name;
  }
  // Twelve bytes hold the 11 characters "Signal:11 (" and the terminating zero. The returned
  // length is that of the shortened text, 11, and not the length the full text would have had.
  char small[12];
  EXPECT_EQ(CCrashHandler::formatFaultText(SIGSEGV, nullptr, 1, small, sizeof small), sizeof small - 1);
  EXPECT_STREQ(small, "Signal:11 (");
}

TEST_F(CrashHandlerTest, FaultLeavesAPrivateDumpStartsTheReportAndEndsWith255)
{
  const struct {
    const char* mode;
    const char* signal;
    bool addressed;  // the fault names the page that was written
  } cases[] = {
    {"gui", "Signal:11 (SIGSEGV)", true},
    {"worker", "Signal:11 (SIGSEGV)", true},
    {"abort", "Signal:6 (SIGABRT)", false},
  };
  const QString dump = homePath(QLatin1String(CCrashHandler::kDumpFileName));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // An older crash's dump, readable by all: replaced, not appended to.
    writeHomeFile(QLatin1String(CCrashHandler::kDumpFileName), "older crash\n");
    QFile::setPermissions(dump, kOwnerOnly | QFile::ReadGroup | QFile::ReadOther);

    const Outcome outcome = runProbe(QLatin1String(c.mode), homePath(QStringLiteral("reporter.sh")));
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.exitCode, CCrashHandler::kCrashExitCode);
    // Checked before the address is used: with an empty string the later search for "Fault
    // Address:0x" plus the address would match any address.
    ASSERT_EQ(outcome.faultAddress.size(), 16);

    // The old dump was readable by all, so this holds only if the handler narrows the rights or
    // makes the file anew; keeping the existing file's mode would fail.
    EXPECT_EQ(QFileInfo(dump).permissions(), kOwnerOnly);
    const QString dumpText = QString::fromLocal8Bit(readHomeFile(QLatin1String(CCrashHandler::kDumpFileName)));
    EXPECT_FALSE(dumpText.contains(QStringLiteral("older crash")));
    EXPECT_TRUE(dumpText.contains(QLatin1String(c.signal))) << dumpText.toStdString();
    EXPECT_TRUE(dumpText.contains(QStringLiteral("Backtrace:\n")));
    // More than two line ends after the heading means at least three lines of backtrace.
    EXPECT_GT(dumpText.section(QStringLiteral("Backtrace:\n"), 1).count(QLatin1Char('\n')), 2);

    const QStringList arguments = reporterArguments();
    // Asserted because the indexes 0 to 6 are read next; a time-out gives an empty list and stops
    // here.
    ASSERT_EQ(arguments.size(), 7);
    EXPECT_EQ(arguments[0], kProbe);
    EXPECT_EQ(arguments[1], QStringLiteral("ambrel_crash_probe"));
    EXPECT_EQ(arguments[2], QStringLiteral("20"));
    EXPECT_EQ(arguments[3], QStringLiteral("V1.2.3.4.5"));
    EXPECT_EQ(arguments[4], QStringLiteral("5"));
    EXPECT_EQ(arguments[5], QStringLiteral("20261217"));
    EXPECT_TRUE(arguments[6].startsWith(QLatin1String(c.signal))) << arguments[6].toStdString();
    // The last argument is the fault text, and the dump must contain it word for word.
    EXPECT_TRUE(dumpText.contains(arguments[6]));
    // abort() touches no page, so the printed address has nothing to match in that case.
    if (c.addressed) {
      EXPECT_TRUE(arguments[6].contains(QStringLiteral("Fault Address:0x") + outcome.faultAddress));
    }
  }
}

TEST_F(CrashHandlerTest, ReportProgramThatCannotBeStartedStillEndsTheProcess)
{
  const QString dump = homePath(QLatin1String(CCrashHandler::kDumpFileName));
  // One reporter is an absolute path where no file exists, the other a bare file name without its
  // folder. Both runs must leave a dump and end with the usual exit code.
  for (const QString& reporter : {homePath(QStringLiteral("missing")), QStringLiteral("reporter.sh")}) {
    SCOPED_TRACE(reporter.toStdString());
    // The previous run's dump is removed, so finding one afterwards proves that this run wrote it.
    QFile::remove(dump);
    const Outcome outcome = runProbe(QStringLiteral("gui"), reporter);
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.exitCode, CCrashHandler::kCrashExitCode);
    EXPECT_TRUE(QFileInfo::exists(dump));
  }
}

// Uses the real report program in place of the script, after a fault on the second thread. The
// environment entry passes from the probe to the report program it starts.
TEST_F(CrashHandlerTest, ReportProgramKeepsTheReportUnderErrorLog)
{
  const Outcome outcome =
      runProbe(QStringLiteral("worker"), kReporter, {QStringLiteral("AMBREL_CRASHREPORT_QUIET=1")});
  ASSERT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.exitCode, CCrashHandler::kCrashExitCode);
  const QDir errorLog(homePath(QStringLiteral("ErrorLog")));
  QString report;
  // The report program may still be writing after the probe has ended. The condition therefore
  // asks for one file with a backtrace and a final line end, and reads it afresh in each round;
  // the last text read stays in report for the checks below.
  ASSERT_TRUE(waitFor([&] {
    const QStringList kept = errorLog.entryList({QStringLiteral("crash-*.txt")}, QDir::Files);
    if (kept.size() != 1)
      return false;
    QFile file(errorLog.filePath(kept[0]));
    report = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    return report.contains(QStringLiteral("Backtrace:")) && report.endsWith(QLatin1Char('\n'));
  }));
  EXPECT_TRUE(report.contains(QStringLiteral("ambrel_crash_probe")));
  EXPECT_TRUE(report.contains(QStringLiteral("V1.2.3.4.5")));
  EXPECT_TRUE(report.contains(QStringLiteral("Fault Address:0x") + outcome.faultAddress));
  const QString kept = errorLog.filePath(errorLog.entryList({QStringLiteral("crash-*.txt")}, QDir::Files).at(0));
  EXPECT_EQ(QFileInfo(kept).permissions(), kOwnerOnly);
}

// Starts the report program directly, so the test writes the dump itself. First six arguments are
// refused with exit code 1 and no ErrorLog folder, then all seven are accepted.
TEST_F(CrashHandlerTest, ReportProgramTakesExactlySevenArgumentsAndNoQtOptions)
{
  writeHomeFile(QLatin1String(CCrashHandler::kDumpFileName), "Signal:11 (SIGSEGV)\nBacktrace:\n#0 here\n");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("AMBREL_HOME"), m_home.path());
  env.insert(QStringLiteral("AMBREL_CRASHREPORT_QUIET"), QStringLiteral("1"));
  // The second argument looks like Qt's own -platform option, which a Qt application given the
  // real command line would take out together with the value after it. Finding it in the report
  // shows that it was treated as plain text. The last argument checks that markup is kept as
  // written.
  const QStringList arguments = {QStringLiteral("/opt/ambrel/Ambrel"), QStringLiteral("-platform"),
                                 QStringLiteral("20"),                 QStringLiteral("V1.0.0.0.0"),
                                 QStringLiteral("0"),                  QStringLiteral("20260101"),
                                 QStringLiteral("<b>Signal:11</b>")};
  QProcess report;
  report.setProcessEnvironment(env);
  report.start(kReporter, arguments.mid(0, 6));
  ASSERT_TRUE(report.waitForFinished(kWaitMs));
  EXPECT_EQ(report.exitCode(), 1);
  EXPECT_FALSE(QFileInfo::exists(homePath(QStringLiteral("ErrorLog"))));

  report.start(kReporter, arguments);
  ASSERT_TRUE(report.waitForFinished(kWaitMs));
  EXPECT_EQ(report.exitCode(), 0);
  // The program prints the path of the file it kept; trimmed() takes off the line end so that the
  // path can be opened.
  const QString kept = QString::fromLocal8Bit(report.readAllStandardOutput()).trimmed();
  EXPECT_TRUE(kept.startsWith(homePath(QStringLiteral("ErrorLog/crash-"))));
  QFile file(kept);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  for (const QString& argument : arguments)
    EXPECT_TRUE(text.contains(argument)) << argument.toStdString();
  // This line stands only in the dump, so it proves that the dump's content was taken into the
  // report.
  EXPECT_TRUE(text.contains(QStringLiteral("#0 here")));
}

}  // namespace crash_handler_test
