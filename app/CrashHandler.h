// The GUI's last act when it dies of a fault (SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT): a text dump beside the program's files, the crash-report program
// started with what it needs to describe the build and the fault, and an exit
// that runs none of the program's shutdown. Everything the handler needs is
// prepared at installation, so that it makes only async-signal-safe calls.
#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>

class CCrashHandler {
public:
  // Called with the fault text (zero-terminated, 8-bit) once the dump is
  // written; it must be async-signal-safe.
  using Callback = void (*)(const char* faultText);

  static const char* const kDumpFileName;   // "CrashDumpFile.dmp", in the program directory
  static const char* const kReporterName;   // the crash-report program beside the executable
  static const char* const kReportKind;     // "20", the report's third argument
  static constexpr int kFaultTextBytes = 128;
  static constexpr int kCrashExitCode = 255;  // the exit status -1 leaves on Linux

  // Right after the application object exists: prepares the report program's
  // six fixed arguments (program path, application name, "20", version, its
  // fifth part, release date "yyyyMMdd" of version.txt), sets the launcher as
  // the callback and installs the handler on an alternate stack of the calling
  // thread. reporterPath is absolute; empty means kReporterName beside the
  // executable. False when a signal's handler could not be installed.
  static bool install(const QString& reporterPath = QString());
  // Replaces the crash callback (null: none).
  static void setCallback(Callback callback);

  // The crash-report launcher: writes "App <name> Crashed, Report Error
  // <text>" to standard error and starts the report program by its absolute
  // path with the six prepared arguments and faultText; a program that is
  // missing is not started. Async-signal-safe.
  static void launchReport(const char* faultText);

  // The prepared arguments and paths (empty before install).
  static QStringList preparedArguments();
  static QString reporterPath();
  static QString dumpPath();

  // "Signal:<n> (<name>)\nFault Address:0x<16 hex digits>\nSignal Code:<n>",
  // cut to fit and always zero-terminated; answers its length. Async-signal-safe.
  static size_t formatFaultText(int signal, const void* address, int code, char* buffer, size_t size);
};
