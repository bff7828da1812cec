// Reads a skin's colour file skin.xml (outside input: it comes with the skin
// folder) into its name table, and reads the two colour forms of its values.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QMap>
#include <QString>

class CSkinColorFile {
public:
  // Adds the entries of the root's first "Color" element to names (a later
  // entry replaces an earlier one; names and values as Latin-1); false, with
  // names untouched, when the text does not parse or has no such element.
  static bool parse(const QByteArray& xml, QMap<QString, QString>& names);
  // The same for a file; false when it cannot be read.
  static bool read(const QString& file, QMap<QString, QString>& names);
  // "#RRGGBB" or "rgb(r,g,b)" into color; any other text leaves it alone.
  static void parseColor(const QString& text, QColor& color);
};
