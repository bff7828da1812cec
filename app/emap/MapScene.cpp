/*
 * Shows one map of the document: loadPicture sets the background and the scene's size, and
 * loadItems makes an item for each element the map shows. Items are filed by id in m_itemMap and
 * point into elements the document owns, so both must go together when something is removed.
 * Changes are reported through signals; nothing here saves the document.
 */
#include "emap/MapScene.h"

#include "emap/EMapView.h"
#include "emap/MapDocument.h"
#include "emap/MapImageItem.h"
#include "emap/MapLabelItem.h"

#include <QDebug>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneDragDropEvent>

#include <tinyxml2.h>

CMapScene::CMapScene(CEMapView* view, CMapDocument* document, bool editMode, bool subMap)
    : QGraphicsScene(view), m_view(view), m_document(document), m_editMode(editMode), m_subMap(subMap)
{
}

CMapScene::~CMapScene() = default;

// When the picture cannot be loaded, the result is null and the earlier background and scene
// rectangle stay as they were.
QPixmap CMapScene::loadPicture(const tinyxml2::XMLElement* map)
{
  const QString path = m_document->picturePath(map);
  const QPixmap picture = path.isEmpty() ? QPixmap() : QPixmap(path);
  if (picture.isNull()) {
    qDebug().noquote() << tr("Load picture from %1 false!").arg(CMapDocument::attribute(map, "image"));
    return QPixmap();
  }
  m_background = picture;
  if (m_backgroundItem) {
    QGraphicsScene::removeItem(m_backgroundItem);
    delete m_backgroundItem;
  }
  setSceneRect(-kMargin, -kMargin, picture.width() + 2 * kMargin, picture.height() + 2 * kMargin);
  m_backgroundItem = addPixmap(picture);
  m_backgroundItem->setTransformationMode(Qt::SmoothTransformation);
  // Keeps the picture beneath the items, which have the default value 0.
  m_backgroundItem->setZValue(-1);
  // The picture's top left corner is the scene's origin, so item positions count from there and
  // the margin lies at negative coordinates.
  m_backgroundItem->setPos(0, 0);
  return m_background;
}

// The items of a scene built again are made anew; their elements stay.
void CMapScene::dropItems()
{
  for (QGraphicsWidget* item : std::as_const(m_itemMap)) {
    QGraphicsScene::removeItem(item);
    delete item;
  }
  m_itemMap.clear();
}

void CMapScene::loadItems(tinyxml2::XMLElement* map)
{
  dropItems();
  for (tinyxml2::XMLElement* child : m_document->children(map)) {
    CMapLabelItem* item = nullptr;
    if (CMapDocument::isMap(child)) {
      item = new CMapImageItem(child, m_editMode);
      if (m_view)
        m_view->setMapScene(child, false);
    } else {
      item = new CMapLabelItem(child, m_editMode);
    }
    fileItem(item, CMapDocument::idOf(child), CMapDocument::position(child));
  }
  // From here on, adding an item, listing sub-maps and removeMapElement work on this map.
  m_mapElement = map;
}

void CMapScene::fileItem(CMapLabelItem* item, const QString& id, const QPoint& position)
{
  item->setPos(position);
  addItem(item);
  // Has to follow addItem, because the item finds its receiver through scene().
  item->connectToScene();
  m_itemMap.insert(id, item);
  item->setId(id);
}

bool CMapScene::addItemFromElement(tinyxml2::XMLElement* element, int x, int y)
{
  const QString id = CMapDocument::idOf(element);
  // place() comes last so that the document changes only after the id has passed the scene's own
  // checks. On false the element still belongs to the caller.
  if (id.isEmpty() || m_itemMap.contains(id) || !m_document->place(m_mapElement, element, QPoint(x, y)))
    return false;
  fileItem(new CMapLabelItem(element, m_editMode), id, QPoint(x, y));
  emit updateItems(m_itemMap);
  return true;
}

CMapLabelItem* CMapScene::item(const QString& id) const
{
  return static_cast<CMapLabelItem*>(m_itemMap.value(id));
}

void CMapScene::setEditMode(bool editMode)
{
  for (QGraphicsWidget* item : std::as_const(m_itemMap)) {
    static_cast<CMapLabelItem*>(item)->setEditable(editMode);
    item->update();
  }
  // Items made later take the mode from here.
  m_editMode = editMode;
}

QStringList CMapScene::subMapIds() const
{
  QStringList ids;
  for (const tinyxml2::XMLElement* child : m_document->children(m_mapElement)) {
    if (CMapDocument::isMap(child))
      ids.append(CMapDocument::idOf(child));
  }
  return ids;
}

void CMapScene::removeMapElement()
{
  if (!m_mapElement)
    return;
  // The items point into the element.
  dropItems();
  m_document->remove(m_mapElement);
  // Makes a second call do nothing instead of removing a deleted element.
  m_mapElement = nullptr;
}

void CMapScene::removeItem(const QString& id)
{
  CMapLabelItem* found = item(id);
  if (!found)
    return;
  // The sub-map's scene points into the element that goes with the item.
  if (CMapDocument::isMap(found->element()) && m_view)
    m_view->forgetScene(id);
  removeMapItem(found);
  emit itemRemove(id);
}

void CMapScene::removeMapItem(QGraphicsItem* graphicsItem)
{
  auto* labelItem = qobject_cast<CMapLabelItem*>(graphicsItem ? graphicsItem->toGraphicsObject() : nullptr);
  // Only the item filed under its id takes its element along; an item no longer filed leaves the
  // document untouched.
  if (labelItem && m_itemMap.value(labelItem->id()) == labelItem) {
    m_itemMap.remove(labelItem->id());
    // The element is deleted here while the item lives on until deleteLater takes effect, so its
    // element() must not be used after this.
    m_document->remove(labelItem->element());
  }
  QGraphicsScene::removeItem(graphicsItem);
  // Its own handler may still be running (a close button).
  if (labelItem)
    labelItem->deleteLater();
  else
    delete graphicsItem;
  emit itemChanged();
  emit updateItems(m_itemMap);
}

void CMapScene::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
  event->accept();
}

// Each move has to be accepted too: the base class ignores moves where no item takes drops, and
// the drag would be refused there.
void CMapScene::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
  event->accept();
}
