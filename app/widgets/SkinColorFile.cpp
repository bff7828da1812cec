/*
 * Turns skin.xml into name and value pairs, and single values into colours. parse and read differ
 * just in where the XML comes from and share collect, which looks for the "Color" element before
 * it touches the caller's map. parseColor changes its output only for a form it recognises, which
 * lets a caller carry an earlier colour over.
 */
#include "widgets/SkinColorFile.h"

#include "gateway/XmlFile.h"

#include <QStringList>

#include <tinyxml2.h>

namespace {

bool collect(const tinyxml2::XMLDocument& doc, QMap<QString, QString>& names)
{
  const tinyxml2::XMLElement* root = doc.FirstChildElement();
  const tinyxml2::XMLElement* colors = root ? root->FirstChildElement("Color") : nullptr;
  if (!colors)
    return false;
  for (const tinyxml2::XMLElement* e = colors->FirstChildElement(); e; e = e->NextSiblingElement()) {
    const char* name = e->Attribute("name");
    const char* value = e->Attribute("value");
    // An element lacking either attribute is skipped without failing the whole file.
    if (name && value)
      names.insert(QString::fromLatin1(name), QString::fromLatin1(value));
  }
  return true;
}

// The component of an "rgb(...)" part, 0 when it is not a number.
int decimalComponent(const QString& part)
{
  bool ok = false;
  const int value = part.trimmed().toInt(&ok, 10);
  return ok ? value : 0;
}

int hexComponent(const QString& pair)
{
  bool ok = false;
  const int value = pair.toInt(&ok, 16);
  return ok ? value : 0;
}

}  // namespace

bool CSkinColorFile::parse(const QByteArray& xml, QMap<QString, QString>& names)
{
  tinyxml2::XMLDocument doc;
  if (CXmlFile::parse(xml, doc) != XmlFileOk)
    return false;
  return collect(doc, names);
}

bool CSkinColorFile::read(const QString& file, QMap<QString, QString>& names)
{
  tinyxml2::XMLDocument doc;
  if (CXmlFile::load(file, doc) != XmlFileOk)
    return false;
  return collect(doc, names);
}

void CSkinColorFile::parseColor(const QString& text, QColor& color)
{
  if (text.isEmpty())
    return;
  QString value = text.trimmed();
  if (value.startsWith(QLatin1Char('#')) && value.size() == 7) {
    // "#0A1B2C" gives 10, 27 and 44. A pair that is not hexadecimal counts as 0, so the text is
    // still taken as a colour.
    color = QColor(hexComponent(value.mid(1, 2)), hexComponent(value.mid(3, 2)), hexComponent(value.mid(5, 2)), 255);
    return;
  }
  if (value.left(3).toLower() != QLatin1String("rgb"))
    return;
  value.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
  // "rgb(10, 20, 30)" has become "rgb10, 20, 30" by now; dropping three characters and splitting
  // leaves three parts, whose blanks decimalComponent trims. A fourth component, as in an rgba
  // text, leaves the colour alone.
  const QStringList parts = value.mid(3).split(QLatin1Char(','));
  if (parts.size() != 3)
    return;
  // Qt makes a colour with a component outside 0..255 invalid; a skin that
  // says rgb(300,0,0) gets the default colour for that id.
  color.setRgb(decimalComponent(parts[0]), decimalComponent(parts[1]), decimalComponent(parts[2]), 255);
}
