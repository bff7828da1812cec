// map.xml as the e-map reads it: whatever the bytes, the walk that the map
// tree and the scenes take gives each id once, maps two levels deep at
// most, picture names that stay inside the picture folder and a next map id
// above every map's; removing what it shows leaves none of its ids behind.
#include "emap/MapDocument.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool holds)
{
  if (!holds)
    std::abort();
}

// A picture's file name is one component: no separator, no "." or "..".
void checkPictureName(const tinyxml2::XMLElement* map)
{
  const QString name = CMapDocument::pictureFileName(CMapDocument::attribute(map, "image"));
  check(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != QLatin1String(".") &&
        name != QLatin1String(".."));
}

void checkMapId(const CMapDocument& document, const tinyxml2::XMLElement* map)
{
  bool number = false;
  const qint64 id = CMapDocument::idOf(map).toLongLong(&number);
  if (number && id >= 0 && id < 1000000000000LL)
    check(document.nextMapId() > id);
}

// The tree's and the scenes' walk: top-level maps, what each shows, and
// what its sub-maps show.
QSet<QString> walk(const CMapDocument& document)
{
  QSet<QString> seen;
  const auto see = [&seen](const tinyxml2::XMLElement* element) {
    const QString id = CMapDocument::idOf(element);
    check(!id.isEmpty() && !seen.contains(id));
    seen.insert(id);
    CMapDocument::position(element);
  };
  for (const tinyxml2::XMLElement* top : document.topMaps()) {
    check(CMapDocument::isMap(top) && !CMapDocument::isSubMap(top));
    see(top);
    checkPictureName(top);
    checkMapId(document, top);
    for (const tinyxml2::XMLElement* child : document.children(top)) {
      see(child);
      if (!CMapDocument::isMap(child))
        continue;
      check(CMapDocument::isSubMap(child));
      checkPictureName(child);
      checkMapId(document, child);
      for (const tinyxml2::XMLElement* item : document.children(child)) {
        check(!CMapDocument::isMap(item));
        see(item);
      }
    }
  }
  for (const QString& id : seen)
    check(document.holds(id));
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // A folder that is not there: no picture is ever read or deleted.
  CMapDocument document(QStringLiteral("/nonexistent/ambrel-fuzz/data/users/fuzz"));
  const bool parsed = document.parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  check(document.mapsElement() != nullptr);
  check(document.nextMapId() >= 1);
  const QSet<QString> seen = walk(document);
  check(parsed || seen.isEmpty());
  const QList<tinyxml2::XMLElement*> tops = document.topMaps();
  if (!tops.isEmpty()) {
    QSet<QString> inside;
    inside.insert(CMapDocument::idOf(tops.first()));
    for (const tinyxml2::XMLElement* child : document.children(tops.first())) {
      inside.insert(CMapDocument::idOf(child));
      for (const tinyxml2::XMLElement* item : document.children(child))
        inside.insert(CMapDocument::idOf(item));
    }
    document.remove(tops.first());
    for (const QString& id : inside)
      check(!document.holds(id));
    walk(document);
  }
  return 0;
}
