// devices.backup: the device table of devices.db as one insert statement
// per row, and its import. The import never executes the file's text: each
// line is read as the statement the export writes and inserted with bound
// values; a file with any other line is refused whole and nothing changes.
#pragma once

#include <QString>
#include <QStringList>

class CSqliteStore;

class CDeviceBackupFile {
public:
  static const char* const kFileName;  // "devices.backup"

  // The device table and the columns its lines may name.
  CDeviceBackupFile(const QString& table, const QStringList& columns);

  // Writes a line per row of every table of store whose name begins with the
  // device table's name (none without a store: an empty file). 0 written;
  // -1 when the file cannot be opened for writing.
  int Export(CSqliteStore* store, const QString& folder) const;
  // Inserts every line's row; a row whose id is taken stays as it was. 0
  // read to its end (also without a store); -1 when the file is missing or
  // unreadable, or when a line is not such a statement (the error log names
  // the line and why, and no row is inserted).
  int Import(CSqliteStore* store, const QString& folder) const;

private:
  QStringList ExportLines(CSqliteStore* store) const;
  static QString TableLine(const QString& table, const QStringList& columns, const QStringList& types,
                           const QVariantList& row);
  static QString ValueText(const QVariant& value, const QString& declaredType);
  static QString FilePath(const QString& folder);

  const QString m_table;
  const QStringList m_columns;
};
