// One user's e-map file: map.xml in the user's folder (the maps, the
// sub-maps placed on them and the cameras placed on both) and the folder
// maps/ beside it with one picture per map. The file is outside input: each
// id counts once (the first in the file), maps nest two levels at most, and
// pictures are read and deleted only as regular files inside maps/. The page
// owns the document; scenes, items and tree rows point into its elements.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <memory>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}

class CMapDocument {
public:
  static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;  // a larger map.xml counts as unreadable
  static constexpr int kMaxNameLength = 16;                 // characters of a map's name

  enum LoadResult {
    LoadedFile,     // read as it was
    CreatedFile,    // there was none; a new one was written
    RecoveredFile,  // unreadable: kept as backupPath(), a new document begun, written at the first change
    UnsavedFile     // unreadable and not kept: a new document that is never written over it
  };

  // folder: the user's folder (data/users/<name>).
  explicit CMapDocument(const QString& folder);
  ~CMapDocument();
  CMapDocument(const CMapDocument&) = delete;
  CMapDocument& operator=(const CMapDocument&) = delete;

  QString filePath() const;       // <folder>/map.xml
  QString pictureFolder() const;  // <folder>/maps
  // Where load() kept the unreadable file; empty unless it returned RecoveredFile.
  QString backupPath() const { return m_backupPath; }

  // Makes the folders, creates the file when there is none and reads it.
  LoadResult load();
  // Takes bytes as the file's text; false (and a new document) when they
  // are no map file. The fuzz target's entry, and load's second half.
  bool parse(const QByteArray& bytes);
  // Writes the document to filePath(); false when it could not, or when the
  // file there could not be read and was not kept.
  bool save();
  bool savesAllowed() const { return m_savesAllowed; }

  // The element whose children are the top-level maps.
  tinyxml2::XMLElement* mapsElement() const;
  // The top-level maps in file order.
  QList<tinyxml2::XMLElement*> topMaps() const;
  // What a map shows, in file order: the elements with an id (cameras and
  // the like and, on a top-level map, its sub-maps).
  QList<tinyxml2::XMLElement*> children(const tinyxml2::XMLElement* map) const;
  // The map with that id, top-level or sub-map; null when none.
  tinyxml2::XMLElement* findMap(const QString& id) const;
  // Whether a map or something a map shows has that id.
  bool holds(const QString& id) const;

  // The id the next map gets: the counter, but never one a map in the file has.
  qint64 nextMapId() const;

  enum AddResult { MapAdded, MapRefused, NoSuchParent };
  // Copies the picture into pictureFolder() as name + the picture's suffix
  // (never over a file) and adds the map: at the top when parentId is
  // empty, else on that top-level map at position. Advances the counter.
  // MapRefused when the name cannot be a file name, the file is no picture
  // of a known kind or the copy failed. The caller saves.
  AddResult addMap(const QString& parentId, const QString& picture, const QString& name, const QPoint& position,
                   tinyxml2::XMLElement** added = nullptr);
  // A new "Camera" element for that id, not yet on a map; the caller places
  // or discards it.
  tinyxml2::XMLElement* newCamera(const QString& id);
  // Puts a new element (as newCamera made it) on a map at position; false
  // (the caller still owns it) when it has no id or the id is taken.
  bool place(tinyxml2::XMLElement* map, tinyxml2::XMLElement* element, const QPoint& position);
  // Deletes an element no map holds.
  void discard(tinyxml2::XMLElement* element);
  // Deletes an element with everything inside it, and the pictures of the
  // maps among them that no other map shows.
  void remove(tinyxml2::XMLElement* element);

  // The file the map's picture is read from: its "image" attribute's file
  // name inside pictureFolder(), when that is a regular file there (links
  // followed); empty otherwise. The attribute itself is left as written.
  QString picturePath(const tinyxml2::XMLElement* map) const;
  // The last component of an "image" attribute, either separator; empty
  // when it cannot be a file name.
  static QString pictureFileName(const QString& image);

  // Attributes as text (UTF-8); empty when missing.
  static QString attribute(const tinyxml2::XMLElement* element, const char* name);
  static QString idOf(const tinyxml2::XMLElement* element) { return attribute(element, "id"); }
  static bool isMap(const tinyxml2::XMLElement* element);
  // A map that lies on another map.
  static bool isSubMap(const tinyxml2::XMLElement* element);
  // "pos" of an element: x before the first ":", y after it, each 0 when it
  // is no 32-bit number.
  static QPoint position(const tinyxml2::XMLElement* element);
  static QPoint parsePosition(const QByteArray& text);
  static void setPosition(tinyxml2::XMLElement* element, const QPoint& position);
  // A scene point as a position: rounded, and held within a billion units
  // (far beyond any picture) so that no conversion overflows.
  static QPoint toPosition(const QPointF& point);
  // The id of a device's channel, "device_channel", and back (0 for a part
  // that is no number).
  static QString cameraId(long device, int channel);
  static void splitCameraId(const QString& id, long* device, int* channel);

private:
  void beginNew();
  bool adopt();
  void acceptIds();
  void accept(tinyxml2::XMLElement* element);
  bool accepted(const tinyxml2::XMLElement* element) const;
  tinyxml2::XMLElement* nextMapElement() const;
  QString keepUnreadableFile();
  bool pictureShownElsewhere(const QString& path, const tinyxml2::XMLElement* leaving) const;
  QString copyPicture(const QString& picture, const QString& name) const;

  QString m_folder;
  std::unique_ptr<tinyxml2::XMLDocument> m_document;
  QHash<QString, tinyxml2::XMLElement*> m_ids;  // id -> the one element that counts for it
  QString m_backupPath;
  bool m_savesAllowed = true;
};
