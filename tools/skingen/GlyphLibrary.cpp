/*
 * Turns pictogram names into drawings. Loading fills a map from name to SVG body, and painting
 * wraps one body in a complete SVG document, puts the colours in and renders it through Qt Svg, so
 * a body must be loaded before its name can be painted.
 */
#include "GlyphLibrary.h"

#include <QFile>
#include <QSvgRenderer>

bool CGlyphLibrary::load(const QString& file, QString* error)
{
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
    *error = QStringLiteral("cannot read %1").arg(file);
    return false;
  }
  while (!in.atEnd()) {
    const QString line = QString::fromUtf8(in.readLine()).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
      continue;
    const int gap = line.indexOf(QLatin1Char(' '));
    if (gap < 0)
      continue;
    // The name ends at the first space and the rest is the body. A repeated name replaces the
    // earlier body.
    m_bodies.insert(line.left(gap), line.mid(gap).trimmed());
  }
  return true;
}

bool CGlyphLibrary::contains(const QString& name) const
{
  return m_bodies.contains(name);
}

bool CGlyphLibrary::paint(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color,
                          const QColor& second) const
{
  const auto it = m_bodies.constFind(name);
  if (it == m_bodies.cend())
    return false;
  QString body = it.value();
  body.replace(QLatin1String("{c}"), color.name(QColor::HexRgb));
  body.replace(QLatin1String("{a}"), second.name(QColor::HexRgb));
  // HexRgb drops alpha, so the alpha of color is applied as painter opacity below; that of second
  // has no effect.
  const QString svg = QStringLiteral(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" width=\"24\" height=\"24\" "
      "fill=\"none\" stroke=\"%1\" stroke-width=\"1.5\" stroke-linecap=\"round\" "
      "stroke-linejoin=\"round\">%2</svg>").arg(color.name(QColor::HexRgb), body);
  QSvgRenderer renderer(svg.toUtf8());
  if (!renderer.isValid())
    return false;
  painter.save();
  painter.setOpacity(painter.opacity() * color.alphaF());
  renderer.render(&painter, rect);
  painter.restore();
  return true;
}
