/*
 * Turns the manifest text into a flat list of entries. Each line that is neither blank nor a
 * comment is cut into fields, checked, and expanded into one entry per value in the braces of its
 * path; a bad line stops the reading. The recipes then read the options of an entry by key.
 */
#include "SkinManifest.h"

#include <QFile>
#include <QRegularExpression>

// The first match wins. The "=" is part of the prefix, so "col" does not match "color=text". A key
// with nothing after "=" gives an empty string, not the fallback.
QString SkinManifestEntry::option(const QString& key, const QString& fallback) const
{
  const QString prefix = key + QLatin1Char('=');
  for (const QString& o : options) {
    if (o.startsWith(prefix))
      return o.mid(prefix.size());
  }
  return fallback;
}

bool SkinManifestEntry::hasFlag(const QString& flag) const
{
  return options.contains(flag);
}

bool CSkinManifest::load(const QString& file, QString* error)
{
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
    *error = QStringLiteral("cannot read %1").arg(file);
    return false;
  }
  int number = 0;
  while (!in.atEnd()) {
    // Blank and comment lines count too, so the number in a message matches the file.
    ++number;
    const QString line = QString::fromUtf8(in.readLine()).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
      continue;
    // Entries from the lines before a bad one stay in the list.
    if (!addLine(line, number, error))
      return false;
  }
  return true;
}

// Whitespace separates fields; a field in double quotes may hold spaces.
QStringList CSkinManifest::tokens(const QString& line)
{
  QStringList out;
  QString current;
  bool quoted = false;
  for (const QChar ch : line) {
    // Quotes are dropped and may open inside a field. An empty pair gives no field, so an empty
    // glyph is written "-".
    if (ch == QLatin1Char('"')) {
      quoted = !quoted;
    } else if (ch.isSpace() && !quoted) {
      if (!current.isEmpty())
        out << current;
      current.clear();
    } else {
      current += ch;
    }
  }
  if (!current.isEmpty())
    out << current;
  return out;
}

// "split{1,4,9}.png" and "TimeDownload{1..16}.png" stand for one path per
// value; the values replace "$" in the other fields.
QStringList CSkinManifest::expand(const QString& path, QStringList* values)
{
  static const QRegularExpression braces(QStringLiteral("\\{([^}]*)\\}"));
  const QRegularExpressionMatch m = braces.match(path);
  if (!m.hasMatch()) {
    *values = QStringList{QString()};
    return {path};
  }
  const QString inner = m.captured(1);
  QStringList list;
  static const QRegularExpression range(QStringLiteral("^(\\d+)\\.\\.(\\d+)$"));
  const QRegularExpressionMatch r = range.match(inner);
  if (r.hasMatch()) {
    // Both ends are included; a range that runs down gives no paths, and so no entries.
    for (int i = r.captured(1).toInt(); i <= r.captured(2).toInt(); ++i)
      list << QString::number(i);
  } else {
    list = inner.split(QLatin1Char(','));
  }
  QStringList paths;
  for (const QString& v : list)
    paths << QString(path).replace(m.capturedStart(), m.capturedLength(), v);
  *values = list;
  return paths;
}

bool CSkinManifest::addLine(const QString& line, int number, QString* error)
{
  const QStringList t = tokens(line);
  static const QRegularExpression sizePattern(QStringLiteral("^(\\d+)(?:x(\\d+))?$"));
  // The fifth field is looked at only if it exists. "24" means 24 x 24, "120x40" has both sides.
  const QRegularExpressionMatch size = t.size() >= 5 ? sizePattern.match(t[4]) : QRegularExpressionMatch();
  if (t.size() < 5 || !size.hasMatch() || !QStringList{"skin", "res", "sound", "demo"}.contains(t[0])) {
    *error = QStringLiteral("manifest line %1: expected \"skin|res|sound|demo path recipe glyph size [options]\"").arg(number);
    return false;
  }
  QStringList values;
  const QStringList paths = expand(t[1], &values);
  for (int i = 0; i < paths.size(); ++i) {
    SkinManifestEntry e;
    e.target = t[0];
    e.path = paths[i];
    e.recipe = t[2];
    // With "split{1,4}.png" and glyph "$", the entries are split1.png with glyph "1" and
    // split4.png with "4".
    e.glyph = t[3] == QLatin1String("-") ? QString() : QString(t[3]).replace(QLatin1Char('$'), values[i]);
    const int w = size.captured(1).toInt();
    e.size = QSize(w, size.captured(2).isEmpty() ? w : size.captured(2).toInt());
    for (int k = 5; k < t.size(); ++k)
      e.options << QString(t[k]).replace(QLatin1Char('$'), values[i]);
    e.line = number;
    m_entries << e;
  }
  return true;
}
