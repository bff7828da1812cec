// Reads devices.backup without executing it: every line must be the insert
// statement the export writes, and all of them must name the same columns;
// the first line that is not such a statement refuses the whole file.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "store/DeviceBackupLine.h"

class CDeviceBackupReader {
public:
  // table: the one table a line may name; columns: the names it may use.
  CDeviceBackupReader(const QString& table, const QStringList& columns);

  // Reads the file at path. 0 with the rows read (none for an empty file);
  // -1 when it is missing or unreadable, or when a line is refused, which
  // RefusedLine() and Error() then name.
  int Read(const QString& path);

  // The columns of the first line, which every line names in the same order.
  const QStringList& Columns() const { return m_columns; }
  // One list of values per line, in file order.
  const QList<QVariantList>& Rows() const { return m_rows; }
  // The refused line, from 1; 0 when none was refused.
  int RefusedLine() const { return m_refusedLine; }
  const QString& Error() const { return m_error; }

private:
  bool ReadLine(const QByteArray& bytes, int lineNumber);
  bool Refuse(int lineNumber, const QString& why);

  CDeviceBackupLine m_parser;  // reads one line at a time
  QStringList m_columns;
  QList<QVariantList> m_rows;
  int m_refusedLine = 0;
  QString m_error;
};
