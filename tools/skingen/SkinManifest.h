// The list of every picture and sound the build draws (data/manifest.txt):
// where it goes, which recipe draws it, with which pictogram, size and
// options. Later pages add their pictures there.
#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

struct SkinManifestEntry {
  QString target;       // "skin" (every skin folder), "res" (built-in resources), "sound", "demo"
  QString path;         // relative to the skin folder, the resource root or the sound folder
  QString recipe;       // how it is drawn
  QString glyph;        // pictogram name, or empty
  QSize size;           // size at scale 1
  QStringList options;  // "flag" or "key=value"
  int line = 0;         // line in the manifest, for messages

  QString option(const QString& key, const QString& fallback = QString()) const;
  bool hasFlag(const QString& flag) const;
};

class CSkinManifest {
public:
  // Reads the manifest; false with a message naming the bad line.
  bool load(const QString& file, QString* error);
  const QList<SkinManifestEntry>& entries() const { return m_entries; }

private:
  bool addLine(const QString& line, int number, QString* error);
  static QStringList tokens(const QString& line);
  static QStringList expand(const QString& path, QStringList* values);

  QList<SkinManifestEntry> m_entries;
};
