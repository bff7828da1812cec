#include "CrashHandler.h"

#include "common/ProgramDir.h"
#include "gateway/AppVersionInfo.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

const char* const CCrashHandler::kDumpFileName = "CrashDumpFile.dmp";
const char* const CCrashHandler::kReporterName = "ambrel-crashreport";
const char* const CCrashHandler::kReportKind = "20";

namespace crash_handler {

const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
const int kFixedArguments = 6;
const int kBacktraceFrames = 64;

// What the handler reads; made once at installation and never freed, so
// that a fault during the program's exit still finds it.
struct Prepared {
  QByteArray arguments[kFixedArguments];  // the report program's first six arguments
  QByteArray reporter;                    // its absolute path
  QByteArray dump;                        // the dump file's path
};

std::atomic<Prepared*> g_prepared{nullptr};
std::atomic<CCrashHandler::Callback> g_callback{nullptr};
std::atomic<bool> g_handling{false};  // the first fault owns the handler

// The faulting thread may have no room left on its own stack; the handler
// needs only a little, but instrumented builds use more.
alignas(16) char g_alternateStack[256 * 1024];

// Appends text to buffer[size] at *at, keeping room for the terminating zero.
void append(char* buffer, size_t size, size_t* at, const char* text)
{
  while (*text && *at + 1 < size)
    buffer[(*at)++] = *text++;
  buffer[*at] = '\0';
}

void appendDecimal(char* buffer, size_t size, size_t* at, long value)
{
  char digits[24];
  int count = 0;
  unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude && count < 23);
  if (value < 0)
    digits[count++] = '-';
  char text[24];
  for (int i = 0; i < count; ++i)
    text[i] = digits[count - 1 - i];
  text[count] = '\0';
  append(buffer, size, at, text);
}

// All 16 digits: an address is never shortened to 32 bits.
void appendHex64(char* buffer, size_t size, size_t* at, uint64_t value)
{
  static const char kDigits[] = "0123456789abcdef";
  char text[17];
  for (int i = 15; i >= 0; --i) {
    text[i] = kDigits[value & 0xF];
    value >>= 4;
  }
  text[16] = '\0';
  append(buffer, size, at, "0x");
  append(buffer, size, at, text);
}

const char* signalName(int signal)
{
  switch (signal) {
  case SIGSEGV: return "SIGSEGV";
  case SIGBUS: return "SIGBUS";
  case SIGILL: return "SIGILL";
  case SIGFPE: return "SIGFPE";
  case SIGABRT: return "SIGABRT";
  default: return "signal";
  }
}

void writeAll(int fd, const char* text, size_t length)
{
  while (length > 0) {
    const ssize_t written = ::write(fd, text, length);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return;
    text += written;
    length -= static_cast<size_t>(written);
  }
}

void writeText(int fd, const char* text)
{
  writeAll(fd, text, std::strlen(text));
}

// Made anew, never through a link an older file left in its place, and
// readable by the owner only: the backtrace tells where things live in memory.
void writeDump(const Prepared& prepared, const char* faultText)
{
  if (prepared.dump.isEmpty())
    return;
  const char* path = prepared.dump.constData();
  ::unlink(path);
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0)
    return;
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  writeText(fd, "Crash of ");
  writeText(fd, prepared.arguments[1].constData());
  writeText(fd, " ");
  writeText(fd, prepared.arguments[3].constData());
  writeText(fd, "\n");
  writeText(fd, faultText);
  writeText(fd, "\nBacktrace:\n");
  void* frames[kBacktraceFrames];
  const int count = ::backtrace(frames, kBacktraceFrames);
  ::backtrace_symbols_fd(frames, count, fd);
  ::close(fd);
}

void onFatalSignal(int signal, siginfo_t* info, void*)
{
  // A second thread that faults meanwhile waits for the first to end the process.
  if (g_handling.exchange(true)) {
    for (;;)
      ::pause();
  }
  char faultText[CCrashHandler::kFaultTextBytes];
  CCrashHandler::formatFaultText(signal, info ? info->si_addr : nullptr, info ? info->si_code : 0, faultText,
                                 sizeof faultText);
  if (const Prepared* prepared = g_prepared.load())
    writeDump(*prepared, faultText);
  if (const CCrashHandler::Callback callback = g_callback.load())
    callback(faultText);
  ::_exit(CCrashHandler::kCrashExitCode);
}

Prepared* prepare(const QString& reporterPath)
{
  const CAppVersionInfo version(CProgramDir::FilePath(QStringLiteral("version.txt")));
  auto* prepared = new Prepared;
  prepared->arguments[0] = QCoreApplication::applicationFilePath().toLocal8Bit();
  prepared->arguments[1] = QCoreApplication::applicationName().toLocal8Bit();
  prepared->arguments[2] = QByteArray(CCrashHandler::kReportKind);
  prepared->arguments[3] = version.versionText().toLocal8Bit();
  prepared->arguments[4] = QByteArray::number(version.versionNumber(5));
  prepared->arguments[5] = version.releaseDate().toString(QStringLiteral("yyyyMMdd")).toLocal8Bit();
  const QString reporter = reporterPath.isEmpty()
                               ? CProgramDir::ExecutableDir() + QLatin1Char('/') + QLatin1String(CCrashHandler::kReporterName)
                               : reporterPath;
  // Only an absolute path: the handler must not search for the program.
  if (reporter.startsWith(QLatin1Char('/')))
    prepared->reporter = reporter.toLocal8Bit();
  prepared->dump = CProgramDir::FilePath(QLatin1String(CCrashHandler::kDumpFileName)).toLocal8Bit();
  return prepared;
}

bool installHandlers()
{
  stack_t stack{};
  stack.ss_sp = g_alternateStack;
  stack.ss_size = sizeof g_alternateStack;
  ::sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_sigaction = &onFatalSignal;
  sigemptyset(&action.sa_mask);
  // A fault inside the handler ends the process the default way.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  bool installed = true;
  for (int signal : kFatalSignals)
    installed = ::sigaction(signal, &action, nullptr) == 0 && installed;
  return installed;
}

}  // namespace crash_handler

bool CCrashHandler::install(const QString& reporterPath)
{
  crash_handler::Prepared* fresh = crash_handler::prepare(reporterPath);
  // A handler may already read the previous one: it is left in place.
  crash_handler::g_prepared.exchange(fresh);
  setCallback(&CCrashHandler::launchReport);
  // The first backtrace loads the unwinder, which allocates; do it now.
  void* frame[1];
  ::backtrace(frame, 1);
  return crash_handler::installHandlers();
}

void CCrashHandler::setCallback(Callback callback)
{
  crash_handler::g_callback.store(callback);
}

void CCrashHandler::launchReport(const char* faultText)
{
  using namespace crash_handler;
  const Prepared* prepared = g_prepared.load();
  if (!prepared)
    return;
  const char* text = faultText ? faultText : "";
  writeText(STDERR_FILENO, "App ");
  writeText(STDERR_FILENO, prepared->arguments[1].constData());
  writeText(STDERR_FILENO, " Crashed, Report Error ");
  writeText(STDERR_FILENO, text);
  writeText(STDERR_FILENO, "\n");
  if (prepared->reporter.isEmpty() || ::access(prepared->reporter.constData(), X_OK) != 0)
    return;
  char* argv[kFixedArguments + 3];
  argv[0] = const_cast<char*>(prepared->reporter.constData());
  for (int i = 0; i < kFixedArguments; ++i)
    argv[i + 1] = const_cast<char*>(prepared->arguments[i].constData());
  argv[kFixedArguments + 1] = const_cast<char*>(text);
  argv[kFixedArguments + 2] = nullptr;
  // _Fork runs no fork handlers: the fault may have struck inside the
  // allocator or another library that holds a lock its handlers would take.
  const pid_t child = ::_Fork();
  if (child == 0) {
    // Its own session: the report outlives the crashed program's terminal group.
    ::setsid();
    ::execve(argv[0], argv, environ);
    ::_exit(127);
  }
}

QStringList CCrashHandler::preparedArguments()
{
  QStringList arguments;
  if (const crash_handler::Prepared* prepared = crash_handler::g_prepared.load()) {
    for (const QByteArray& argument : prepared->arguments)
      arguments << QString::fromLocal8Bit(argument);
  }
  return arguments;
}

QString CCrashHandler::reporterPath()
{
  const crash_handler::Prepared* prepared = crash_handler::g_prepared.load();
  return prepared ? QString::fromLocal8Bit(prepared->reporter) : QString();
}

QString CCrashHandler::dumpPath()
{
  const crash_handler::Prepared* prepared = crash_handler::g_prepared.load();
  return prepared ? QString::fromLocal8Bit(prepared->dump) : QString();
}

size_t CCrashHandler::formatFaultText(int signal, const void* address, int code, char* buffer, size_t size)
{
  using namespace crash_handler;
  if (!buffer || size == 0)
    return 0;
  size_t at = 0;
  buffer[0] = '\0';
  append(buffer, size, &at, "Signal:");
  appendDecimal(buffer, size, &at, signal);
  append(buffer, size, &at, " (");
  append(buffer, size, &at, signalName(signal));
  append(buffer, size, &at, ")\nFault Address:");
  appendHex64(buffer, size, &at, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(address)));
  append(buffer, size, &at, "\nSignal Code:");
  appendDecimal(buffer, size, &at, code);
  return at;
}
