// One line of devices.backup read without executing it: exactly the insert
// statement the export writes, "insert into <table>(<columns>) values(<values>);"
// with integers, 'text' (an apostrophe doubled inside), null and E'<hex>'.
// Anything else, even one character more, is refused with the reason.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class CDeviceBackupLine {
public:
  // table: the one table a line may name; columns: the names it may use,
  // each at most once.
  CDeviceBackupLine(const QString& table, const QStringList& columns);

  // Reads line; false with Error() set when it is not such a statement.
  bool Parse(const QString& line);

  const QStringList& Columns() const { return m_parsedColumns; }
  // One per column: qlonglong, QString, QByteArray or a null QVariant.
  const QVariantList& Values() const { return m_values; }
  const QString& Error() const { return m_error; }

private:
  bool Expect(const QString& word);
  bool ReadName(QString& name);
  bool ReadColumns();
  bool ReadValues();
  bool ReadValue(QVariant& value);
  bool ReadText(QString& text);
  bool ReadHex(QByteArray& bytes);
  bool ReadInteger(qlonglong& number);
  bool Fail(const QString& why);

  const QString m_table;
  const QStringList m_allowedColumns;
  QString m_line;           // the line being read
  int m_at = 0;             // position of the next character
  QStringList m_parsedColumns;
  QVariantList m_values;
  QString m_error;
};
