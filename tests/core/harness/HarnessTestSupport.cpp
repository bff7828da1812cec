/*
 * Runs the harness program as a child process and hands back its exit code, output lines and error
 * text, with a regular-expression filter for picking lines out of that output.
 */
#include "HarnessTestSupport.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

QStringList LinesMatching(const QStringList& lines, const QString& pattern)
{
  const QRegularExpression match(pattern);
  QStringList found;
  for (const QString& line : lines)
    if (match.match(line).hasMatch())
      found.append(line);
  return found;
}

HarnessRun RunHarness(const QString& home, const QByteArray& input, const QStringList& arguments, const QString& world)
{
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("AMBREL_HOME"), home);
  if (!world.isEmpty())
    environment.insert(QStringLiteral("DEVEMU_WORLD"), world);
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(TARSK_HARNESS_PATH), arguments);
  HarnessRun run;
  // A harness that did not start gives back the default result, with exit code -1 and no lines.
  if (!process.waitForStarted())
    return run;
  process.write(input);
  // Closing the channel gives the harness end of input once the written script is read; the wait
  // after it has no time limit.
  process.closeWriteChannel();
  process.waitForFinished(-1);
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  run.errors = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}
