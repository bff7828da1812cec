/*
 * Reads one line as a single fixed form of insert statement and yields its column names and typed
 * values. Parse walks the line once from left to right: the Read methods and Expect share the
 * position m_at, each starting where the last one stopped. The first mismatch records an error and
 * its false travels straight up to Parse's caller. Nothing is skipped or guessed, so spacing and
 * letter case must match exactly.
 */
#include "store/DeviceBackupLine.h"

namespace {

bool isNameStart(QChar c)
{
  // The ranges are spelled out so that only ASCII letters pass; QChar's own letter test would also
  // take letters of other scripts.
  return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
         c == QLatin1Char('_');
}

bool isNameChar(QChar c)
{
  return isNameStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool isDigit(QChar c)
{
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The value of a lower-case digit, so 'c' gives 12; -1 for anything else, capitals included.
int hexDigit(QChar c)
{
  if (isDigit(c))
    return c.unicode() - '0';
  if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
    return c.unicode() - 'a' + 10;
  return -1;
}

}  // namespace

CDeviceBackupLine::CDeviceBackupLine(const QString& table, const QStringList& columns)
    : m_table(table), m_allowedColumns(columns)
{
}

bool CDeviceBackupLine::Fail(const QString& why)
{
  // m_at counts from 0 and the message from 1. The result is always false, so that callers can
  // fail in one return statement.
  m_error = QStringLiteral("%1 at character %2").arg(why).arg(m_at + 1);
  return false;
}

bool CDeviceBackupLine::Parse(const QString& line)
{
  m_line = line;
  m_at = 0;
  // Cleared so that one object can parse line after line. After a failure the lists may hold what
  // was read up to that point, so they count only when Parse returned true.
  m_parsedColumns.clear();
  m_values.clear();
  m_error.clear();
  QString table;
  if (!Expect(QStringLiteral("insert into ")) || !ReadName(table))
    return false;
  if (table != m_table) {
    // Set without Fail, because m_at already stands behind the name and would point to the wrong
    // place.
    m_error = QStringLiteral("table '%1' is not %2").arg(table, m_table);
    return false;
  }
  if (!Expect(QStringLiteral("(")) || !ReadColumns() || !Expect(QStringLiteral(" values(")) || !ReadValues() ||
      !Expect(QStringLiteral(";")))
    return false;
  // Even a single space after the semicolon is refused.
  if (m_at != m_line.size())
    return Fail(QStringLiteral("text after the statement's end"));
  if (m_values.size() != m_parsedColumns.size()) {
    m_error = QStringLiteral("%1 columns but %2 values").arg(m_parsedColumns.size()).arg(m_values.size());
    return false;
  }
  return true;
}

bool CDeviceBackupLine::Expect(const QString& word)
{
  // Near the line's end mid returns a shorter text, which then simply differs. m_at moves only on
  // a match, so the error names the place where the word should have begun.
  if (m_line.mid(m_at, word.size()) != word)
    return Fail(QStringLiteral("'%1' expected").arg(word));
  m_at += word.size();
  return true;
}

bool CDeviceBackupLine::ReadName(QString& name)
{
  const int start = m_at;
  if (m_at >= m_line.size() || !isNameStart(m_line.at(m_at)))
    return Fail(QStringLiteral("a name expected"));
  while (m_at < m_line.size() && isNameChar(m_line.at(m_at)))
    ++m_at;
  name = m_line.mid(start, m_at - start);
  return true;
}

bool CDeviceBackupLine::ReadColumns()
{
  // A name is read before the closing parenthesis is looked for, so an empty list and a trailing
  // comma both fail.
  for (;;) {
    QString column;
    if (!ReadName(column))
      return false;
    if (!m_allowedColumns.contains(column))
      return Fail(QStringLiteral("unknown column '%1'").arg(column));
    if (m_parsedColumns.contains(column))
      return Fail(QStringLiteral("column '%1' named twice").arg(column));
    m_parsedColumns.append(column);
    if (m_at < m_line.size() && m_line.at(m_at) == QLatin1Char(')')) {
      ++m_at;
      return true;
    }
    if (!Expect(QStringLiteral(",")))
      return false;
  }
}

bool CDeviceBackupLine::ReadValues()
{
  for (;;) {
    QVariant value;
    if (!ReadValue(value))
      return false;
    m_values.append(value);
    if (m_at < m_line.size() && m_line.at(m_at) == QLatin1Char(')')) {
      ++m_at;
      return true;
    }
    if (!Expect(QStringLiteral(",")))
      return false;
  }
}

bool CDeviceBackupLine::ReadValue(QVariant& value)
{
  if (m_at >= m_line.size())
    return Fail(QStringLiteral("a value expected"));
  // The first character decides the kind: an apostrophe opens text, E opens bytes, and what is
  // neither of these nor null must be an integer.
  const QChar first = m_line.at(m_at);
  if (first == QLatin1Char('\'')) {
    QString text;
    if (!ReadText(text))
      return false;
    value = text;
    return true;
  }
  if (first == QLatin1Char('E')) {
    QByteArray bytes;
    if (!ReadHex(bytes))
      return false;
    value = bytes;
    return true;
  }
  if (m_line.mid(m_at, 4) == QLatin1String("null")) {
    m_at += 4;
    value = QVariant();
    return true;
  }
  qlonglong number = 0;
  if (!ReadInteger(number))
    return false;
  value = number;
  return true;
}

bool CDeviceBackupLine::ReadText(QString& text)
{
  ++m_at;  // the opening apostrophe
  for (;;) {
    if (m_at >= m_line.size())
      return Fail(QStringLiteral("text without its closing apostrophe"));
    const QChar c = m_line.at(m_at++);
    if (c != QLatin1Char('\'')) {
      text.append(c);
      continue;
    }
    // A doubled apostrophe stands for one and the text goes on; a lone one ends it. So 'it''s'
    // reads as it's, '' is an empty text, and commas or parentheses in between are plain
    // characters.
    if (m_at < m_line.size() && m_line.at(m_at) == QLatin1Char('\'')) {
      text.append(c);
      ++m_at;
      continue;
    }
    return true;
  }
}

bool CDeviceBackupLine::ReadHex(QByteArray& bytes)
{
  if (!Expect(QStringLiteral("E'")))
    return false;
  for (;;) {
    if (m_at >= m_line.size())
      return Fail(QStringLiteral("bytes without their closing apostrophe"));
    if (m_line.at(m_at) == QLatin1Char('\'')) {
      ++m_at;
      return true;
    }
    const int high = hexDigit(m_line.at(m_at));
    // The bounds check covers a line that ends after one digit. An odd count such as E'0a1' fails
    // too, since the closing apostrophe is then taken for the low digit.
    const int low = m_at + 1 < m_line.size() ? hexDigit(m_line.at(m_at + 1)) : -1;
    if (high < 0 || low < 0)
      return Fail(QStringLiteral("two lower-case hexadecimal digits expected"));
    bytes.append(static_cast<char>(high * 16 + low));
    m_at += 2;
  }
}

bool CDeviceBackupLine::ReadInteger(qlonglong& number)
{
  const int start = m_at;
  if (m_at < m_line.size() && m_line.at(m_at) == QLatin1Char('-'))
    ++m_at;
  while (m_at < m_line.size() && isDigit(m_line.at(m_at)))
    ++m_at;
  bool ok = false;
  // The scan may have found no digit or only a minus sign; toLongLong rejects both, as well as
  // numbers beyond 64 bits. m_at then goes back so that the error points at the value's start.
  number = m_line.mid(start, m_at - start).toLongLong(&ok);
  if (!ok) {
    m_at = start;
    return Fail(QStringLiteral("a value expected"));
  }
  return true;
}
