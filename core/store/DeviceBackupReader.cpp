/*
 * Reads a backup file whole, splits it at line feeds and passes each line to the one-line parser,
 * collecting value lists until the end or the first refusal. Rows are positional, so the first
 * statement fixes the column order for the rest.
 */
#include "store/DeviceBackupReader.h"

#include <QFile>

CDeviceBackupReader::CDeviceBackupReader(const QString& table, const QStringList& columns)
    : m_parser(table, columns)
{
}

bool CDeviceBackupReader::Refuse(int lineNumber, const QString& why)
{
  // A refusal leaves no partial rows, so a caller cannot take half a file.
  m_refusedLine = lineNumber;
  m_error = why;
  m_columns.clear();
  m_rows.clear();
  return false;
}

int CDeviceBackupReader::Read(const QString& path)
{
  m_columns.clear();
  m_rows.clear();
  m_refusedLine = 0;
  m_error.clear();
  QFile file(path);
  if (!file.exists() || !file.open(QIODevice::ReadOnly))
    return -1;
  const QList<QByteArray> lines = file.readAll().split('\n');
  file.close();
  for (int i = 0; i < lines.size(); ++i) {
    if (!ReadLine(lines.at(i), i + 1))
      return -1;
  }
  return 0;
}

bool CDeviceBackupReader::ReadLine(const QByteArray& line, int lineNumber)
{
  QByteArray bytes = line;
  if (bytes.endsWith('\r'))
    bytes.chop(1);
  // Blank lines are skipped but still counted.
  if (bytes.isEmpty())
    return true;
  if (!m_parser.Parse(QString::fromLocal8Bit(bytes)))
    return Refuse(lineNumber, m_parser.Error());
  if (m_rows.isEmpty())
    m_columns = m_parser.Columns();
  else if (m_parser.Columns() != m_columns)
    return Refuse(lineNumber, QStringLiteral("other columns than the first line's"));
  m_rows.append(m_parser.Values());
  return true;
}
