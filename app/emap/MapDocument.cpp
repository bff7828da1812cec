/*
 * Holds the user's maps as an XML tree in memory, together with m_ids, a table from id to the
 * element that counts for it. load and parse read a tree, and adopt completes it and fills the
 * table; lookups and changes then go through the table, and changes keep both in step. Changes
 * reach the disk only when save is called. Element pointers handed out belong to the current tree
 * and die when it is read again or begun anew. Map pictures are copied into a folder beside the
 * file and deleted with the last map showing them.
 */
#include "emap/MapDocument.h"

#include "common/PathHelpers.h"
#include "gateway/XmlFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QtMath>
#include <QStringList>

#include <tinyxml2.h>

#include <algorithm>

using tinyxml2::XMLElement;

namespace MapDocumentFile {

const char kMapInfo[] = "MapInfo";
const char kMaps[] = "Maps";
const char kNextMap[] = "NextMap";
const char kMap[] = "Map";
const char kCamera[] = "Camera";

// Map ids are counted up from 1; a larger number is no id the program
// made, and keeps the counter far from overflowing.
constexpr qint64 kLargestId = 999999999999LL;
// Room for ".bak" and for ".bak.1" to ".bak.99".
constexpr int kBackupNames = 100;

// Gives -1 for a missing, unreadable, negative or too large number. nextMapId adds 1 to it, so
// such an id counts as 0 and never raises the next one.
qint64 idNumber(const char* text)
{
  bool ok = false;
  const qint64 value = QByteArray(text ? text : "").toLongLong(&ok);
  return ok && value >= 0 && value <= kLargestId ? value : -1;
}

bool isPictureSuffix(const QString& suffix)
{
  static const QStringList kinds = {QStringLiteral("png"), QStringLiteral("xpm"), QStringLiteral("jpg"),
                                    QStringLiteral("jpeg"), QStringLiteral("bmp")};
  return kinds.contains(suffix, Qt::CaseInsensitive);
}

// Decodes the picture instead of trusting its suffix, so a text file renamed to .png is refused,
// as is a folder.
bool readsAsPicture(const QString& path)
{
  if (!QFileInfo(path).isFile())
    return false;
  QImageReader reader(path);
  return !reader.read().isNull();
}

// The next element of the tree under root in document order; iterative, so
// that a deeply nested file needs no deep stack.
const XMLElement* nextInOrder(const XMLElement* element, const XMLElement* root)
{
  if (const XMLElement* child = element->FirstChildElement())
    return child;
  // Climbs until an ancestor has a next sibling, and stops at root so that the walk never leaves
  // its subtree. For a root holding a and c, with b inside a, the order is root, a, b, c, then
  // null.
  while (element && element != root) {
    if (const XMLElement* sibling = element->NextSiblingElement())
      return sibling;
    element = element->Parent() ? element->Parent()->ToElement() : nullptr;
  }
  return nullptr;
}

// An element counts as inside itself; pictureShownElsewhere relies on this to leave out the very
// map being removed.
bool isInside(const XMLElement* element, const XMLElement* ancestor)
{
  for (const tinyxml2::XMLNode* node = element; node; node = node->Parent()) {
    if (node == ancestor)
      return true;
  }
  return false;
}

// Different sizes settle it without reading. Equal files are compared in pieces of 64 KiB, so
// neither is held in memory whole; two empty files are the same.
bool sameContent(const QString& a, const QString& b)
{
  QFile first(a);
  QFile second(b);
  if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
    return false;
  constexpr qint64 kChunk = 64 * 1024;
  while (!first.atEnd()) {
    if (first.read(kChunk) != second.read(kChunk))
      return false;
  }
  return true;
}

}  // namespace MapDocumentFile

using namespace MapDocumentFile;

// Starts with an empty but complete tree, so that lookups work before load is called: mapsElement
// goes through the root without a test.
CMapDocument::CMapDocument(const QString& folder) : m_folder(folder)
{
  beginNew();
}

CMapDocument::~CMapDocument() = default;

QString CMapDocument::filePath() const
{
  return m_folder + QStringLiteral("/map.xml");
}

QString CMapDocument::pictureFolder() const
{
  return m_folder + QStringLiteral("/maps");
}

// ---- Reading and writing ---------------------------------------------------------

CMapDocument::LoadResult CMapDocument::load()
{
  // Both members tell of the last load, so a reload after the file was repaired may save again.
  m_backupPath.clear();
  m_savesAllowed = true;
  makePath(pictureFolder());
  const QString path = filePath();
  const QFileInfo info(path);
  if (!info.exists()) {
    beginNew();
    save();
    return CreatedFile;
  }
  // Whatever stands there and is no file (a folder, a pipe) is neither read
  // nor replaced.
  if (info.isFile()) {
    // A file that parses but has no document element is treated like an unreadable one.
    if (CXmlFile::load(path, *m_document, kMaxFileBytes) == XmlFileOk && adopt())
      return LoadedFile;
    m_backupPath = keepUnreadableFile();
  }
  // A failed read may have left the document without a root or half filled, so it is replaced in
  // either case below.
  beginNew();
  // No copy exists, so the file on disk is the only one. Saving is turned off to keep the new
  // empty maps from replacing it.
  if (m_backupPath.isEmpty()) {
    m_savesAllowed = false;
    return UnsavedFile;
  }
  // The unreadable file is still in its place and is replaced by the next save; its copy is
  // already made.
  return RecoveredFile;
}

// Does for bytes in memory what load does for the file, without touching the disk. On failure the
// document is empty, not what it was before.
bool CMapDocument::parse(const QByteArray& bytes)
{
  if (CXmlFile::parse(bytes, *m_document) == XmlFileOk && adopt())
    return true;
  beginNew();
  return false;
}

// False both when load turned saving off and when writing failed.
bool CMapDocument::save()
{
  return m_savesAllowed && CXmlFile::save(filePath(), *m_document) == XmlFileOk;
}

// Replacing the document frees its elements, so pointers taken from it earlier are dead. That
// includes the values of m_ids, hence the clear at the end.
void CMapDocument::beginNew()
{
  m_document = std::make_unique<tinyxml2::XMLDocument>();
  CXmlFile::addDeclaration(*m_document);
  XMLElement* root = m_document->NewElement(kMapInfo);
  m_document->InsertEndChild(root);
  root->InsertEndChild(m_document->NewElement(kMaps));
  XMLElement* next = m_document->NewElement(kNextMap);
  next->SetAttribute("id", "1");
  root->InsertEndChild(next);
  m_ids.clear();
}

// A parsed file becomes the document when it has a document element; the
// "Maps" and "NextMap" it lacks are made in their places.
bool CMapDocument::adopt()
{
  // Its name is not compared with "MapInfo"; whatever element is the root is taken.
  XMLElement* root = m_document->RootElement();
  if (!root)
    return false;
  XMLElement* maps = root->FirstChildElement(kMaps);
  if (!maps) {
    maps = m_document->NewElement(kMaps);
    root->InsertFirstChild(maps);
  }
  if (!root->FirstChildElement(kNextMap)) {
    XMLElement* next = m_document->NewElement(kNextMap);
    next->SetAttribute("id", "1");
    root->InsertAfterChild(maps, next);
  }
  // Must come last, as it starts from the "Maps" element that may just have been made.
  acceptIds();
  return true;
}

// The copy is never made over another file: each failure leaves its own,
// and one already kept with the same bytes serves again.
QString CMapDocument::keepUnreadableFile()
{
  const QString path = filePath();
  for (int n = 0; n < kBackupNames; ++n) {
    const QString candidate = n == 0 ? path + QStringLiteral(".bak") : QStringLiteral("%1.bak.%2").arg(path).arg(n);
    const QFileInfo info(candidate);
    // exists() follows links and is false for one whose target is gone, so links are asked for
    // separately; the name is taken all the same.
    if (info.exists() || info.isSymLink()) {
      if (info.isFile() && !info.isSymLink() && sameContent(path, candidate))
        return candidate;
      continue;
    }
    // The first free name decides. If copying to it fails, the others are not tried, and the empty
    // result makes load turn saving off.
    return QFile::copy(path, candidate) ? candidate : QString();
  }
  return QString();
}

// ---- Which elements count --------------------------------------------------------

// In file order, the first element of each id counts and the later ones are
// left alone; a map on a sub-map, and whatever lies inside a camera, is too
// deep to count.
void CMapDocument::acceptIds()
{
  m_ids.clear();
  // One table serves the whole file, so a camera "5_0" on the first map hides another "5_0" on the
  // second.
  for (XMLElement* top = mapsElement()->FirstChildElement(kMap); top; top = top->NextSiblingElement(kMap)) {
    accept(top);
    // A second map with an id already taken is skipped with all it holds, so its cameras do not
    // claim ids either.
    if (!accepted(top))
      continue;
    for (XMLElement* child = top->FirstChildElement(); child; child = child->NextSiblingElement()) {
      accept(child);
      if (!isMap(child) || !accepted(child))
        continue;
      for (XMLElement* item = child->FirstChildElement(); item; item = item->NextSiblingElement()) {
        if (!isMap(item))
          accept(item);
      }
    }
  }
}

// The first element of an id stays; one without an id never enters the table.
void CMapDocument::accept(XMLElement* element)
{
  const QString id = idOf(element);
  if (!id.isEmpty() && !m_ids.contains(id))
    m_ids.insert(id, element);
}

// Compares the pointer, not just the id: a later duplicate finds its id in the table, but under
// another element.
bool CMapDocument::accepted(const XMLElement* element) const
{
  const QString id = idOf(element);
  return !id.isEmpty() && m_ids.value(id) == element;
}

XMLElement* CMapDocument::mapsElement() const
{
  return m_document->RootElement()->FirstChildElement(kMaps);
}

XMLElement* CMapDocument::nextMapElement() const
{
  return m_document->RootElement()->FirstChildElement(kNextMap);
}

// In file order, which is also the order of the rows in the tree.
QList<XMLElement*> CMapDocument::topMaps() const
{
  QList<XMLElement*> maps;
  for (XMLElement* top = mapsElement()->FirstChildElement(kMap); top; top = top->NextSiblingElement(kMap)) {
    if (accepted(top))
      maps.append(top);
  }
  return maps;
}

// Lists what counts directly on the map, in file order. Null, an element that is no map and a map
// that does not count give an empty list.
QList<XMLElement*> CMapDocument::children(const XMLElement* map) const
{
  QList<XMLElement*> shown;
  if (!map || !isMap(map) || !accepted(map))
    return shown;
  const bool subMap = isSubMap(map);
  for (const XMLElement* child = map->FirstChildElement(); child; child = child->NextSiblingElement()) {
    // Maps on a sub-map are left out, as in acceptIds, which keeps maps at two levels.
    if ((isMap(child) && subMap) || !accepted(child))
      continue;
    shown.append(const_cast<XMLElement*>(child));
  }
  return shown;
}

// An unknown id gives null from the table, and isMap answers false for null; the id of a camera
// gives null too.
XMLElement* CMapDocument::findMap(const QString& id) const
{
  XMLElement* element = m_ids.value(id);
  return isMap(element) ? element : nullptr;
}

bool CMapDocument::holds(const QString& id) const
{
  return m_ids.contains(id);
}

// Takes the larger of the stored counter and the highest map id plus 1. With a counter of 4 and
// maps 2 and 7 the result is 8. The walk covers maps that do not count as well, so their ids are
// not given out again.
qint64 CMapDocument::nextMapId() const
{
  qint64 next = std::max<qint64>(1, idNumber(nextMapElement() ? nextMapElement()->Attribute("id") : nullptr));
  const XMLElement* root = m_document->RootElement();
  for (const XMLElement* e = root; e; e = nextInOrder(e, root)) {
    if (isMap(e))
      next = std::max(next, idNumber(e->Attribute("id")) + 1);
  }
  return next;
}

// ---- Changes ---------------------------------------------------------------------

CMapDocument::AddResult CMapDocument::addMap(const QString& parentId, const QString& picture, const QString& name,
                                             const QPoint& position, XMLElement** added)
{
  // Cleared first, so that each refusal below leaves the caller with null.
  if (added)
    *added = nullptr;
  XMLElement* parent = mapsElement();
  if (!parentId.isEmpty()) {
    parent = findMap(parentId);
    // A sub-map cannot hold maps; one put there would not be counted at the next load.
    if (!parent || isSubMap(parent))
      return NoSuchParent;
  }
  const qint64 id = nextMapId();
  if (id > kLargestId)
    return MapRefused;
  // The picture is copied before the tree is touched, so a refusal leaves the document as it was.
  const QString copy = copyPicture(picture, name);
  if (copy.isEmpty())
    return MapRefused;
  XMLElement* map = m_document->NewElement(kMap);
  map->SetAttribute("id", QByteArray::number(id).constData());
  setPosition(map, parentId.isEmpty() ? QPoint() : position);
  map->SetAttribute("name", name.toUtf8().constData());
  map->SetAttribute("image", copy.toUtf8().constData());
  parent->InsertEndChild(map);
  // Without the entry in the table, findMap and children would not see the new map.
  accept(map);
  // The counter moves on, so the id is not used again even after this map is removed.
  nextMapElement()->SetAttribute("id", QByteArray::number(id + 1).constData());
  if (added)
    *added = map;
  return MapAdded;
}

// The copy's name is the map's name with the picture's own suffix; the
// name becomes a file name only when it is a safe one.
QString CMapDocument::copyPicture(const QString& picture, const QString& name) const
{
  const QString suffix = QFileInfo(picture).suffix();
  // The tests run from cheap to costly, with the decoding of the picture last.
  if (name.isEmpty() || name.size() > kMaxNameLength || !isSafeFolderName(name) || !isPictureSuffix(suffix) ||
      !readsAsPicture(picture))
    return QString();
  const QString copy = pictureFolder() + QLatin1Char('/') + name + QLatin1Char('.') + suffix;
  const QFileInfo target(copy);
  // An existing file or link of that name is a refusal, never overwritten: with "Hall.png"
  // present, a second map "Hall" from a png fails, while one from a jpg gets "Hall.jpg".
  if (target.exists() || target.isSymLink() || !makePath(pictureFolder()) || !QFile::copy(picture, copy))
    return QString();
  return copy;
}

// The element belongs to the document but lies nowhere in the tree yet; it must go to place or to
// discard.
XMLElement* CMapDocument::newCamera(const QString& id)
{
  XMLElement* camera = m_document->NewElement(kCamera);
  camera->SetAttribute("id", id.toUtf8().constData());
  camera->SetAttribute("type", "1");
  camera->SetAttribute("direction", "0");
  return camera;
}

// Tests everything before changing anything, so on false the element is still free and the caller
// can discard it. An id already on any map is refused, which limits a camera to one place in the
// document.
bool CMapDocument::place(XMLElement* map, XMLElement* element, const QPoint& position)
{
  const QString id = idOf(element);
  if (!element || id.isEmpty() || m_ids.contains(id) || !isMap(map) || !accepted(map) || element->Parent())
    return false;
  setPosition(element, position);
  map->InsertEndChild(element);
  m_ids.insert(id, element);
  return true;
}

void CMapDocument::discard(XMLElement* element)
{
  // An element already in the tree is left alone, since m_ids would keep a pointer to it; remove
  // is for those.
  if (element && !element->Parent())
    m_document->DeleteNode(element);
}

void CMapDocument::remove(XMLElement* element)
{
  if (!element || element->GetDocument() != m_document.get())
    return;
  // DeleteNode frees the whole subtree, so each element in it must leave the table first.
  for (const XMLElement* e = element; e; e = nextInOrder(e, element)) {
    // The table entry of a duplicate's id belongs to another element and must stay.
    if (!accepted(e))
      continue;
    if (isMap(e)) {
      const QString picture = picturePath(e);
      // The test gets the root of the part being removed, not e, so maps that go together do not
      // keep each other's picture alive.
      if (!picture.isEmpty() && !pictureShownElsewhere(picture, element))
        QFile::remove(picture);
    }
    m_ids.remove(idOf(e));
  }
  m_document->DeleteNode(element);
}

// Two maps of a hand-edited file may name one picture: it stays while a map
// outside the part being removed shows it.
bool CMapDocument::pictureShownElsewhere(const QString& path, const XMLElement* leaving) const
{
  // Canonical paths make two spellings of the same file compare equal.
  const QString target = QFileInfo(path).canonicalFilePath();
  for (const XMLElement* element : m_ids) {
    if (isMap(element) && !isInside(element, leaving) &&
        QFileInfo(picturePath(element)).canonicalFilePath() == target)
      return true;
  }
  return false;
}

// ---- Pictures --------------------------------------------------------------------

QString CMapDocument::pictureFileName(const QString& image)
{
  // Both kinds of slash count on any platform, so "old/maps\Hall.png" gives "Hall.png". Without a
  // separator the index is -1 and the whole text is taken.
  const qsizetype separator = std::max(image.lastIndexOf(QLatin1Char('/')), image.lastIndexOf(QLatin1Char('\\')));
  const QString name = image.mid(separator + 1);
  return isSafeFolderName(name) ? name : QString();
}

// Gives the path of a picture that exists as a file inside the picture folder, otherwise an empty
// string; remove deletes a file only after this test.
QString CMapDocument::picturePath(const XMLElement* map) const
{
  const QString name = pictureFileName(attribute(map, "image"));
  const QString folder = QFileInfo(pictureFolder()).canonicalFilePath();
  if (name.isEmpty() || folder.isEmpty())
    return QString();
  const QString path = pictureFolder() + QLatin1Char('/') + name;
  // Links are resolved before comparing, so one that leads out of the folder is refused. The slash
  // added to the folder keeps a neighbour such as "maps2" from passing as "maps".
  const QFileInfo target(QFileInfo(path).canonicalFilePath());
  if (!target.filePath().startsWith(folder + QLatin1Char('/')) || !target.isFile())
    return QString();
  return path;
}

// ---- Attributes ------------------------------------------------------------------

QString CMapDocument::attribute(const XMLElement* element, const char* name)
{
  const char* value = element ? element->Attribute(name) : nullptr;
  return value ? QString::fromUtf8(value) : QString();
}

// Null is no map, so results of lookups can be passed in untested.
bool CMapDocument::isMap(const XMLElement* element)
{
  return element && qstrcmp(element->Name(), kMap) == 0;
}

// Looks at the parent alone: a camera on a map gives true as well, so callers that need a map test
// the element itself too.
bool CMapDocument::isSubMap(const XMLElement* element)
{
  const tinyxml2::XMLNode* parent = element ? element->Parent() : nullptr;
  return isMap(parent ? parent->ToElement() : nullptr);
}

QPoint CMapDocument::position(const XMLElement* element)
{
  const char* text = element ? element->Attribute("pos") : nullptr;
  return parsePosition(QByteArray(text ? text : ""));
}

// "120:45" gives (120, 45), "120" gives (120, 0) and "x:45" gives (0, 45); an empty text gives the
// origin.
QPoint CMapDocument::parsePosition(const QByteArray& text)
{
  const auto number = [](const QByteArray& part) {
    bool ok = false;
    const int value = part.toInt(&ok);
    return ok ? value : 0;
  };
  const qsizetype colon = text.indexOf(':');
  if (colon < 0)
    return QPoint(number(text), 0);
  return QPoint(number(text.left(colon)), number(text.mid(colon + 1)));
}

// Writes the form parsePosition reads back, x and y with a colon between them.
void CMapDocument::setPosition(XMLElement* element, const QPoint& position)
{
  const QByteArray text = QByteArray::number(position.x()) + ':' + QByteArray::number(position.y());
  element->SetAttribute("pos", text.constData());
}

QPoint CMapDocument::toPosition(const QPointF& point)
{
  static constexpr double kLimit = 1e9;
  // The limit of 1e9 fits an int, so rounding cannot overflow. NaN is tested first because clamp
  // would let it through.
  const auto held = [](double value) { return qIsNaN(value) ? 0 : qRound(std::clamp(value, -kLimit, kLimit)); };
  return QPoint(held(point.x()), held(point.y()));
}

// The channel counts from 0, and splitCameraId undoes this form.
QString CMapDocument::cameraId(long device, int channel)
{
  return QStringLiteral("%1_%2").arg(device).arg(channel);
}

// "7_2" gives device 7 and channel 2; "7" without an underscore gives channel 0, and a part that
// is no number becomes 0. Either pointer may be null when that part is not wanted.
void CMapDocument::splitCameraId(const QString& id, long* device, int* channel)
{
  const qsizetype underscore = id.indexOf(QLatin1Char('_'));
  if (device)
    *device = id.left(underscore < 0 ? id.size() : underscore).toLong();
  if (channel)
    *channel = underscore < 0 ? 0 : id.mid(underscore + 1).toInt();
}
