/*
 * Builds the text of a crash report from the received arguments and the dump, and saves it as a
 * new file. save calls text itself, so the kept file and the displayed report come from the same
 * source.
 */
#include "CrashReport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

CCrashReport::CCrashReport(const QStringList& arguments, const QString& dumpText)
  : m_arguments(arguments)
  , m_dumpText(dumpText)
{
}

QString CCrashReport::argument(int index) const
{
  // An index past the end gives an empty string, so text also works with a short list.
  return index < m_arguments.size() ? m_arguments.at(index) : QString();
}

QString CCrashReport::text() const
{
  QString report;
  report += tr("%1 stopped because of a fault.").arg(argument(1)) + QLatin1Char('\n');
  report += QLatin1Char('\n');
  report += tr("Program: %1").arg(argument(0)) + QLatin1Char('\n');
  // One arg call fills in all three values at once, so a "%2" inside the version is not taken for
  // a place marker.
  report += tr("Version: %1 (build %2, released %3)").arg(argument(3), argument(4), argument(5)) + QLatin1Char('\n');
  report += tr("Report kind: %1").arg(argument(2)) + QLatin1Char('\n');
  report += QLatin1Char('\n') + tr("Fault:") + QLatin1Char('\n') + argument(6) + QLatin1Char('\n');
  if (!m_dumpText.isEmpty())
    report += QLatin1Char('\n') + tr("Dump:") + QLatin1Char('\n') + m_dumpText;
  return report;
}

QString CCrashReport::save(const QString& folder) const
{
  if (!QDir().mkpath(folder))
    return QString();
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
  // The first try has no number, later ones run from -1 to -99, so reports of the same second get
  // separate names. Other open failures also use up the tries and end in an empty path.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString name = attempt == 0 ? QStringLiteral("crash-%1.txt").arg(stamp)
                                      : QStringLiteral("crash-%1-%2.txt").arg(stamp).arg(attempt);
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    // NewOnly: an older report, or anything placed under its name, stays as it is.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
      continue;
    // Set before the text is written, while the file is still empty.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray bytes = text().toUtf8();
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    return written ? path : QString();
  }
  return QString();
}

QString CCrashReport::readDump(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QString();
  return QString::fromLocal8Bit(file.read(kDumpReadLimit));
}
