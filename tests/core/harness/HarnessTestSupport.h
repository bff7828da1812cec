// The harness run as a real process for the harness tests: its exit code and
// the lines it wrote on standard output.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct HarnessRun {
  int exitCode = -1;
  QStringList lines;
};

// Runs the harness with AMBREL_HOME at home (and DEVEMU_WORLD at world when
// one is given), input on its standard input, and waits for it to end.
HarnessRun RunHarness(const QString& home, const QByteArray& input, const QStringList& arguments = {},
                      const QString& world = QString());
