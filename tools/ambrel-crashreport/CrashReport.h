// The crash report that ambrel-crashreport keeps: the crashed build's data
// and fault as the GUI's crash handler passed them, and the text dump the
// handler left in the program directory.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class CCrashReport {
  Q_DECLARE_TR_FUNCTIONS(CCrashReport)

public:
  // The handler passes seven: program path, application name, report kind,
  // version, build number, release date, fault text.
  static constexpr int kArguments = 7;
  static constexpr qint64 kDumpReadLimit = 1024 * 1024;  // bytes of the dump that are kept

  // arguments are the handler's seven; dumpText may be empty.
  CCrashReport(const QStringList& arguments, const QString& dumpText);

  bool isComplete() const { return m_arguments.size() == kArguments; }
  // The report as the operator reads it and as it is kept.
  QString text() const;
  // Writes the report into folder (made when missing) as a new file
  // "crash-<yyyyMMdd-hhmmss>[-n].txt", readable by its owner only; answers
  // its path, empty when it could not be written.
  QString save(const QString& folder) const;

  // The program directory's dump (CrashDumpFile.dmp) as text, at most
  // kDumpReadLimit bytes; empty when there is none.
  static QString readDump(const QString& path);

private:
  QString argument(int index) const;

  QStringList m_arguments;  // as received
  QString m_dumpText;       // the handler's dump
};
