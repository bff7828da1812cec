// One map as a graphics scene: its picture with a margin of 500 around it,
// and one item per camera or sub-map the map shows, kept by id. The scene
// makes its items from the map's element, puts newly placed cameras into
// it, removes items with their elements and passes the items' clicks on to
// the view, which owns every scene.
#pragma once

#include <QGraphicsScene>
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStringList>

class CEMapView;
class CMapDocument;
class CMapLabelItem;
class QGraphicsPixmapItem;
class QGraphicsWidget;

namespace tinyxml2 {
class XMLElement;
}

class CMapScene : public QGraphicsScene {
  Q_OBJECT

public:
  static constexpr int kMargin = 500;

  // view: asked to build the scenes of sub-maps; document: the elements' owner.
  CMapScene(CEMapView* view, CMapDocument* document, bool editMode, bool subMap);
  ~CMapScene() override;

  bool isSubMap() const { return m_subMap; }
  QString mapId() const { return m_mapId; }
  void setMapId(const QString& id) { m_mapId = id; }
  tinyxml2::XMLElement* mapElement() const { return m_mapElement; }

  // Loads the map's picture (only from the document's picture folder) as
  // the background; a null picture, and the background as it was, when it
  // cannot be read.
  QPixmap loadPicture(const tinyxml2::XMLElement* map);
  QPixmap picture() const { return m_background; }

  // Makes the items of what the map shows, in place of any the scene had.
  void loadItems(tinyxml2::XMLElement* map);
  // Places a dropped camera's new element at (x, y); false (the caller
  // still owns the element) when it has no id or the id is taken.
  bool addItemFromElement(tinyxml2::XMLElement* element, int x, int y);

  // The items by id, sub-maps under their map ids and cameras under theirs.
  QMap<QString, QGraphicsWidget*> mapItems() const { return m_itemMap; }
  // The item with that id; null when the scene has none.
  CMapLabelItem* item(const QString& id) const;

  bool editMode() const { return m_editMode; }
  void setEditMode(bool editMode);

  // The ids of the sub-maps on this map, in file order.
  QStringList subMapIds() const;
  // Deletes the map's element, with its sub-maps and their pictures.
  void removeMapElement();

  using QGraphicsScene::removeItem;

public slots:
  // Removes the item with that id and its element; a sub-map's scene goes
  // first, then its element with its picture.
  void removeItem(const QString& id);
  // Removes one of the scene's items with its element.
  void removeMapItem(QGraphicsItem* item);

signals:
  void itemClicked();
  void itemRClicked();
  void itemDoubleClicked();
  void itemClicked(const QString& id);
  void itemRClicked(const QString& id);
  void itemDoubleClicked(const QString& id);
  void itemClicked(void* item);
  void itemRClicked(void* item);
  void itemDoubleClicked(void* item);
  // An item had a left release in edit mode, or was removed.
  void itemChanged();
  // The items after one was added or removed.
  void updateItems(const QMap<QString, QGraphicsWidget*>& items);
  void itemRemove(const QString& id);

protected:
  // Every drag is welcome: the view decides on the drop.
  void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
  void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;

private:
  void fileItem(CMapLabelItem* item, const QString& id, const QPoint& position);
  void dropItems();

  CEMapView* m_view;
  CMapDocument* m_document;
  QPixmap m_background;
  QGraphicsPixmapItem* m_backgroundItem = nullptr;
  tinyxml2::XMLElement* m_mapElement = nullptr;  // in the page's document; not owned
  QMap<QString, QGraphicsWidget*> m_itemMap;     // never null
  bool m_editMode;
  bool m_subMap;
  QString m_mapId;
};
