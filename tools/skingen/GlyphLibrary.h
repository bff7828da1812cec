// The pictograms of the skins, read from data/glyphs.txt (SVG bodies on one
// 24-unit grid) and drawn in any colour and size through Qt Svg.
#pragma once

#include <QColor>
#include <QMap>
#include <QPainter>
#include <QRectF>
#include <QString>

class CGlyphLibrary {
public:
  // Reads the file; false with a message when it cannot be read.
  bool load(const QString& file, QString* error);
  bool contains(const QString& name) const;

  // Draws the pictogram into rect in color, with second for its {a} parts;
  // false when the name is unknown or the SVG does not parse.
  bool paint(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color,
             const QColor& second) const;

private:
  QMap<QString, QString> m_bodies;  // name -> SVG body with {c} and {a}
};
