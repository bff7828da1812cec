// The harness run as a real process for the harness tests: its exit code,
// the lines it wrote on standard output and what it wrote on its error
// stream (where a sanitiser's report goes).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct HarnessRun {
  int exitCode = -1;
  QStringList lines;
  QString errors;
};

// The lines that match the regular expression, in order.
QStringList LinesMatching(const QStringList& lines, const QString& pattern);
inline QStringList LinesMatching(const HarnessRun& run, const QString& pattern)
{
  return LinesMatching(run.lines, pattern);
}

// Runs the harness with AMBREL_HOME at home (and DEVEMU_WORLD at world when
// one is given), input on its standard input, and waits for it to end.
HarnessRun RunHarness(const QString& home, const QByteArray& input, const QStringList& arguments = {},
                      const QString& world = QString());
