/*
 * Turns database rows into one-line insert statements and back. Export asks the database for its
 * tables and their declared column types, and writes each value in a form chosen by that type.
 * Import leaves the reading of the lines to the backup reader and goes to the store only after the
 * whole file was accepted, building its own parameterised insert from the names and values read.
 */
#include "store/DeviceBackupFile.h"

#include <QFile>

#include "store/DeviceBackupReader.h"
#include "store/SqliteStore.h"
#include "util/WriteLogThread.h"

const char* const CDeviceBackupFile::kFileName = "devices.backup";

namespace {

QString quotedName(const QString& name)
{
  QString quoted = name;
  // Inside a quoted SQL name a double quote is written twice, so a"b becomes "a""b".
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void logRefusal(int lineNumber, const QString& why)
{
  CWriteLogThread::GetInstance()->Enqueue(
      QStringLiteral("devices.backup refused, line %1: %2; no device imported").arg(lineNumber).arg(why));
}

}  // namespace

CDeviceBackupFile::CDeviceBackupFile(const QString& table, const QStringList& columns)
    : m_table(table), m_columns(columns)
{
}

QString CDeviceBackupFile::FilePath(const QString& folder)
{
  return folder + QLatin1Char('/') + QLatin1String(kFileName);
}

QString CDeviceBackupFile::ValueText(const QVariant& value, const QString& declaredType)
{
  // The column's declared type picks the form, not the value at hand. Text comes first, so a null
  // in a text column is written as '' and not as null.
  const QString type = declaredType.toUpper();
  if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT")) ||
      type.contains(QLatin1String("CLOB"))) {
    QString text = value.toString();
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
  }
  // An empty value would leave a line the import cannot read back.
  if (value.isNull())
    return QStringLiteral("null");
  // The bytes 01 AB become E'01ab'; toHex writes lower-case digits, the only ones the line parser
  // takes.
  if (type.contains(QLatin1String("BLOB")))
    return QStringLiteral("E'") + QString::fromLatin1(value.toByteArray().toHex()) + QLatin1Char('\'');
  return value.toString();
}

QString CDeviceBackupFile::TableLine(const QString& table, const QStringList& columns, const QStringList& types,
                                     const QVariantList& row)
{
  QStringList values;
  for (int c = 0; c < columns.size() && c < row.size(); ++c)
    values.append(ValueText(row.at(c), types.at(c)));
  return QStringLiteral("insert into %1(%2) values(%3);")
      .arg(table, columns.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
}

QStringList CDeviceBackupFile::ExportLines(CSqliteStore* store) const
{
  QStringList lines;
  if (!store)
    return lines;
  const SqlOutcome tables = store->Run(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
  for (const QVariantList& tableRow : tables.rows) {
    const QString table = tableRow.value(0).toString();
    if (!table.startsWith(m_table))
      continue;
    // The table name is bound here as an ordinary argument, while the select below needs it as a
    // quoted name in the statement's text.
    const SqlOutcome info = store->Run(QStringLiteral("SELECT name,type FROM pragma_table_info(?)"), {table});
    QStringList columns;
    QStringList types;
    for (const QVariantList& column : info.rows) {
      columns.append(column.value(0).toString());
      types.append(column.value(1).toString());
    }
    const SqlOutcome rows = store->Run(QStringLiteral("select * from %1").arg(quotedName(table)));
    for (const QVariantList& row : rows.rows)
      lines.append(TableLine(table, columns, types, row));
  }
  return lines;
}

int CDeviceBackupFile::Export(CSqliteStore* store, const QString& folder) const
{
  const QStringList lines = ExportLines(store);
  QFile file(FilePath(folder));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return -1;
  for (const QString& line : lines)
    file.write(line.toLocal8Bit() + '\n');
  file.close();
  return 0;
}

int CDeviceBackupFile::Import(CSqliteStore* store, const QString& folder) const
{
  CDeviceBackupReader reader(m_table, m_columns);
  // Every line is read before the first insert, so a refusal at the last line still leaves the
  // store untouched.
  if (reader.Read(FilePath(folder)) != 0) {
    if (reader.RefusedLine() > 0)
      logRefusal(reader.RefusedLine(), reader.Error());
    return -1;
  }
  if (!store || reader.Rows().isEmpty())
    return 0;
  // One mark per column, so three columns give VALUES(?,?,?); the values are bound in the order of
  // the file's column list.
  QStringList marks;
  for (int c = 0; c < reader.Columns().size(); ++c)
    marks.append(QStringLiteral("?"));
  const QString insert = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                             .arg(quotedName(m_table), reader.Columns().join(QLatin1Char(',')),
                                  marks.join(QLatin1Char(',')));
  // One transaction: a reader never sees half a restore. A row whose id is
  // taken fails alone and the others go in.
  const bool inTransaction = store->Run(QStringLiteral("BEGIN IMMEDIATE")).ok;
  for (const QVariantList& values : reader.Rows())
    store->Run(insert, values);
  // Sent only when BEGIN succeeded; without it the inserts still run, but there is no transaction
  // of this import to close.
  if (inTransaction)
    store->Run(QStringLiteral("COMMIT"));
  return 0;
}
