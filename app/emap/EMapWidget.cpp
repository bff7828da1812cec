/*
 * Keeps the map file held by CMapDocument, the rows of the map tree and the scenes of the map view
 * in agreement. loadMapFile is the full rebuild: it drops what points into the document, reads the
 * file, then makes scenes, rows and alarm marks again. Adding a map or a camera takes a shorter
 * way and appends one row. Rows carry ids instead of element pointers, so they are matched to the
 * document by id. A channel drag uses the row remembered at the last click, and alarms arriving
 * while it runs are queued and applied after it.
 */
#include "emap/EMapWidget.h"

#include "common/UserFolder.h"
#include "emap/EMapView.h"
#include "emap/EditMapSources.h"
#include "emap/MapLabelItem.h"
#include "emap/MapScene.h"
#include "emap/MyMimeData.h"
#include "gateway/AlarmState.h"
#include "gateway/GlobalLogic.h"
#include "gateway/UserRights.h"
#include "widgets/DeviceTreeDelegate.h"
#include "widgets/DeviceTreeView.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ModelManager.h"
#include "widgets/Skin.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QDrag>
#include <QGridLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTabWidget>

#include <tinyxml2.h>

#include <algorithm>
#include <utility>

namespace EMapWidgetFile {

constexpr int kIndentation = 15;

const QString kMapType = QStringLiteral("Map");
const QString kCameraType = QStringLiteral("Camera");
const QString kDeviceType = QStringLiteral("Device");

// Both trees get the same looks and are read-only to the user. The view does not own the model, so
// the model must outlive it; the delegate is a child of the view and goes with it.
void setUpTree(CDeviceTreeView* view, QStandardItemModel* model)
{
  view->setIndentation(kIndentation);
  view->setItemDelegate(new CDeviceTreeDelegate(view));
  view->setModel(model);
  view->setHeaderHidden(true);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  // Qt's own drag handling stays off because onChannelDraged builds the drag itself when the list
  // emits dragStart.
  view->setDragDropMode(QAbstractItemView::NoDragDrop);
}

// An invalid index, such as the parent of a top row, gives an empty string.
QString idOfRow(const QModelIndex& index)
{
  return index.data(ItemRole::MapItemId).toString();
}

}  // namespace EMapWidgetFile

using namespace EMapWidgetFile;

// The order matters: buildTrees needs m_tabs, the connections need the trees and the view, and
// loadMapFile fills both, so it comes after all of them.
CEMapWidget::CEMapWidget(QWidget* parent) : CDropWidget(parent)
{
  auto* grid = new QGridLayout(this);
  grid->setSpacing(6);
  grid->setContentsMargins(11, 11, 11, 11);
  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("EMapTabs"));
  buildTrees();
  m_tabs->setFixedWidth(kTreeWidth);
  grid->addWidget(m_tabs, 0, 0);

  m_removeAction = new QAction(tr("Remove"), this);
  m_addMapAction = new QAction(tr("Add Map"), this);
  connect(m_removeAction, &QAction::triggered, this, &CEMapWidget::onRemove);
  connect(m_addMapAction, &QAction::triggered, this, &CEMapWidget::onAddMap);

  m_mapView = new CEMapView(false, this);
  m_mapView->setObjectName(QStringLiteral("EMapView"));
  grid->addWidget(m_mapView, 0, 1, 2, 1);
  connect(m_mapTree, &CDeviceTreeView::leftClicked, this, &CEMapWidget::onViewItemLClicked);
  connect(m_mapTree, &CDeviceTreeView::rightClicked, this, &CEMapWidget::onViewItemRClicked);
  connect(m_mapTree, &CDeviceTreeView::triggerBackContext, this, &CEMapWidget::onTriggerTreeBackContex);
  connect(m_channelList, &CDeviceTreeView::leftClicked, this, &CEMapWidget::onChannelItemLClicked);
  // A right press chooses the row as well, so that a drag following it carries the row under the
  // cursor.
  connect(m_channelList, &CDeviceTreeView::rightClicked, this, &CEMapWidget::onChannelItemLClicked);
  connect(m_channelList, &CDeviceTreeView::dragStart, this, &CEMapWidget::onChannelDraged);
  connect(m_mapView, &CEMapView::itemDoubleClicked, this, &CEMapWidget::onViewItemDoubleClicked);
  connect(m_mapView, &CEMapView::itemRemove, this, &CEMapWidget::onItemRemove);
  connect(m_mapView, &CEMapView::mapChanged, this, &CEMapWidget::onMapChanged);
  connect(m_mapView, &CEMapView::addMap, this,
          qOverload<const QString&, const QString&, const QString&, const QPoint&>(&CEMapWidget::onMapAdded));
  connect(m_mapView, &CEMapView::addItem, this, &CEMapWidget::onItemAdded);

  // Without a folder m_document stays null; the slots that change or save maps test for that.
  const QString folder = CUserFolder::Path(CUserRights::loggedInUserName(), CUserFolder::LocalAccount);
  if (!folder.isEmpty()) {
    m_document = std::make_unique<CMapDocument>(folder);
    loadMapFile();
  }
  m_mapTree->expandAll();
  connect(CGlobalLogic::instance(), &CGlobalLogic::alarmInfo, this, &CEMapWidget::onEmapAlarm);
}

// This body runs while m_document still exists. The view is a child widget and would otherwise be
// deleted by the QWidget base, after the members, leaving its scenes with pointers into a document
// already gone.
CEMapWidget::~CEMapWidget()
{
  // The scenes point into the document.
  m_mapView->clearScenes();
}

void CEMapWidget::buildTrees()
{
  CModelManager* models = CModelManager::instance();
  m_channelList = new CDeviceTreeView(m_tabs);
  m_channelList->setObjectName(QStringLiteral("EMapChannelList"));
  setUpTree(m_channelList, models->getModel(LiveTreeModel));
  m_channelList->expandAll();
  // Has to follow setUpTree, since it connects to the model the list shows.
  followChannelList();
  m_mapTree = new CDeviceTreeView(m_tabs);
  m_mapTree->setObjectName(QStringLiteral("EMapTree"));
  setUpTree(m_mapTree, models->getModel(EmapTreeModel));
  // A screen reader names each tree by its tab.
  const QString maps = tr("Maps");
  const QString channels = tr("All Channels");
  m_mapTree->setAccessibleName(maps);
  m_channelList->setAccessibleName(channels);
  m_tabs->addTab(m_mapTree, maps);
  m_tabs->addTab(m_channelList, channels);
}

// Devices connect after the page is made: their channels are shown open too.
void CEMapWidget::followChannelList()
{
  QAbstractItemModel* model = m_channelList->model();
  // With this page as the context object the connection ends with the page, so the lambda never
  // runs on a destroyed list.
  connect(model, &QAbstractItemModel::rowsInserted, this, [this, model](const QModelIndex& parent, int first, int last) {
    // expandRecursively opens what lies below the new rows; the parent has to be opened too, or
    // the new rows themselves stay out of sight.
    m_channelList->expand(parent);
    for (int row = first; row <= last; ++row)
      m_channelList->expandRecursively(model->index(row, 0, parent));
  });
}

QStandardItemModel* CEMapWidget::mapModel() const
{
  return CModelManager::instance()->getModel(EmapTreeModel);
}

// ---- The map file and the tree ---------------------------------------------------

void CEMapWidget::loadMapFile()
{
  if (!m_document)
    return;
  // The shown map and its centre are read before clearScenes, which takes away the scene they come
  // from; rebuildMapTree uses them to return to the same place.
  const CMapScene* shown = m_mapView->currentScene();
  const QString shownId = shown ? shown->mapId() : QString();
  const QPoint centre = shown ? m_mapView->rememberedCentre() : QPoint();
  // Nothing may point into the document while it is read again.
  m_clickedIndex = QPersistentModelIndex();
  m_currentMapIndex = QPersistentModelIndex();
  m_mapView->clearScenes();
  // The model is emptied before the load so that rebuildMapTree starts from no rows; otherwise
  // each reload would add the maps once more.
  mapModel()->removeRows(0, mapModel()->rowCount());
  reportLoad(m_document->load());
  rebuildMapTree(shownId, centre);
  reapplyAlarms();
}

// Speaks up for the two results in which the user's maps did not load; a file that was read or
// newly created passes in silence.
void CEMapWidget::reportLoad(CMapDocument::LoadResult result)
{
  if (result == CMapDocument::RecoveredFile)
    FancyMessageBox::showMessage(tr("The map file could not be read and was kept as %1; the maps begin anew.")
                                     .arg(QDir::toNativeSeparators(m_document->backupPath())));
  else if (result == CMapDocument::UnsavedFile)
    FancyMessageBox::showMessage(tr("The map file %1 could not be read; changes to the maps are not saved.")
                                     .arg(QDir::toNativeSeparators(m_document->filePath())));
}

void CEMapWidget::rebuildMapTree(const QString& shownId, const QPoint& centre)
{
  // The scenes come first, because switchMapScene can go back to the former map only once that map
  // has a scene again.
  m_mapView->loadMaps(m_document.get());
  if (!shownId.isEmpty())
    m_mapView->switchMapScene(shownId, centre);
  QStandardItem* root = mapModel()->invisibleRootItem();
  for (tinyxml2::XMLElement* map : m_document->topMaps()) {
    QStandardItem* row = makeRow(map);
    root->appendRow(row);
    appendChildRows(map, row);
  }
}

// The recursion ends by itself: children() gives no maps for a sub-map, so the deepest path is top
// map, sub-map, camera.
void CEMapWidget::appendChildRows(tinyxml2::XMLElement* element, QStandardItem* row)
{
  for (tinyxml2::XMLElement* child : m_document->children(element)) {
    QStandardItem* childRow = makeRow(child);
    row->appendRow(childRow);
    if (CMapDocument::isMap(child))
      appendChildRows(child, childRow);
  }
}

// The caller must append the row to a parent, which then owns it. Text and icon follow the
// element's name; an element that is neither map nor camera shows its id.
QStandardItem* CEMapWidget::makeRow(tinyxml2::XMLElement* element) const
{
  const QString id = CMapDocument::idOf(element);
  const QString type = QString::fromUtf8(element->Name());
  auto* row = new QStandardItem;
  row->setEditable(false);
  row->setData(id, ItemRole::MapItemId);
  row->setData(type, ItemRole::MapItemType);
  if (type == kMapType) {
    row->setText(CMapDocument::attribute(element, "name"));
    row->setIcon(skinIcon(QStringLiteral("/icons/map.png")));
  } else if (type == kCameraType) {
    long device = 0;
    int channel = 0;
    CMapDocument::splitCameraId(id, &device, &channel);
    // Channels count from 0 in the id and from 1 on screen: the id "5_0" shows as the name of
    // device 5 followed by ":1".
    row->setText(QStringLiteral("%1:%2").arg(CMapLabelItem::deviceName(device)).arg(channel + 1));
    row->setIcon(skinIcon(QStringLiteral("/icons/IPC_Connected.png")));
  } else {
    row->setText(id);
    if (type == kDeviceType)
      row->setIcon(skinIcon(QStringLiteral("/icons/DVR_Connected.png")));
  }
  // A top map lies on no other map and so gets no position. Sub-maps, cameras and other items keep
  // theirs for lookAt.
  if (CMapDocument::isSubMap(element) || type != kMapType) {
    const QPoint at = CMapDocument::position(element);
    row->setData(at.x(), ItemRole::MapPosX);
    row->setData(at.y(), ItemRole::MapPosY);
  }
  return row;
}

// Per level the first row of the id goes; rows that are not it are searched
// below before the next row.
void CEMapWidget::removeRowsWithId(QStandardItem* row, const QString& id)
{
  for (int r = 0; r < row->rowCount(); ++r) {
    QStandardItem* child = row->child(r);
    if (child->data(ItemRole::MapItemId).toString() == id) {
      // removeRow deletes the child and moves the later rows up, so neither child nor r may be
      // used afterwards. The return ends this level alone; the callers above go on with their next
      // rows.
      row->removeRow(r);
      return;
    }
    removeRowsWithId(child, id);
  }
}

QStandardItem* CEMapWidget::findRow(const QString& id) const
{
  // Searches level by level: all top maps are compared before anything placed on them, and an id
  // found nowhere gives null.
  QList<QStandardItem*> pending{mapModel()->invisibleRootItem()};
  while (!pending.isEmpty()) {
    QStandardItem* row = pending.takeFirst();
    for (int r = 0; r < row->rowCount(); ++r) {
      QStandardItem* child = row->child(r);
      if (child->data(ItemRole::MapItemId).toString() == id)
        return child;
      pending.append(child);
    }
  }
  return nullptr;
}

// ---- The map tree ----------------------------------------------------------------

void CEMapWidget::onViewItemLClicked(const QModelIndex& index)
{
  // Remembered for onRemove. It is a persistent index, so it follows its row when others are
  // inserted and turns invalid when its own row goes.
  m_clickedIndex = index;
  if (index.data(ItemRole::MapItemType).toString() == kMapType) {
    m_mapView->showMap(idOfRow(index));
    m_currentMapIndex = index;
    return;
  }
  // The row of a camera lies directly under the map it is placed on, so the parent's id names the
  // map to show before the view is moved to the camera.
  m_mapView->showMap(idOfRow(index.parent()));
  m_mapView->lookAt(index.data(ItemRole::MapPosX).toInt(), index.data(ItemRole::MapPosY).toInt());
}

void CEMapWidget::onViewItemRClicked(const QModelIndex& index)
{
  // The row is chosen as by a left click first, because the menu's "Remove" works on
  // m_clickedIndex.
  onViewItemLClicked(index);
  QMenu menu(this);
  menu.addAction(m_removeAction);
  menu.exec(QCursor::pos());
}

void CEMapWidget::onTriggerTreeBackContex()
{
  QMenu menu(this);
  menu.addAction(m_addMapAction);
  menu.exec(QCursor::pos());
}

// Two levels are enough to find any map, since top maps are the first level of rows and sub-maps
// the second. An id without a row leaves the tree's selection as it was.
void CEMapWidget::onViewItemDoubleClicked(const QString& id)
{
  m_mapView->showMap(id);
  QStandardItem* root = mapModel()->invisibleRootItem();
  for (int r = 0; r < root->rowCount(); ++r) {
    QStandardItem* top = root->child(r);
    if (top->data(ItemRole::MapItemId).toString() == id) {
      m_mapTree->selectIndex(top->index());
      return;
    }
    for (int c = 0; c < top->rowCount(); ++c) {
      if (top->child(c)->data(ItemRole::MapItemId).toString() == id) {
        m_mapTree->selectIndex(top->child(c)->index());
        return;
      }
    }
  }
}

// Drops the rows and writes the file; the element itself is not taken out of the document here.
void CEMapWidget::onItemRemove(const QString& id)
{
  removeRowsWithId(mapModel()->invisibleRootItem(), id);
  if (m_document)
    m_document->save();
}

// No question first: what goes is one map or one camera, chosen by a right
// click on its row.
void CEMapWidget::onRemove()
{
  // The action can fire when the clicked row has gone since, which the persistent index shows by
  // being invalid.
  if (!m_clickedIndex.isValid() || !m_document)
    return;
  const QString id = idOfRow(m_clickedIndex);
  // A row with a parent is a camera or a sub-map placed on a map; a row without one is a top map.
  if (m_clickedIndex.parent().isValid())
    m_mapView->removeItemFromAllScenes(id);
  else
    m_mapView->removeMap(id);
  // This reads from disk, so a removal that had not been saved by now would come back. The reload
  // also clears m_clickedIndex, so a second "Remove" needs a new click.
  loadMapFile();
}

void CEMapWidget::onMapChanged()
{
  if (m_document)
    m_document->save();
}

// ---- Adding maps and cameras -----------------------------------------------------

void CEMapWidget::onAddMap()
{
  // The lambda picks the overload with two arguments, which adds a top map.
  CEditMapSources::askForMap(this, [this](const QString& picture, const QString& name) { onMapAdded(picture, name); });
}

void CEMapWidget::onMapAdded(const QString& picture, const QString& name)
{
  // An empty parent id means a top map, for which the document ignores the position.
  onMapAdded(QString(), picture, name, QPoint());
}

void CEMapWidget::onMapAdded(const QString& parentId, const QString& picture, const QString& name,
                             const QPoint& position)
{
  tinyxml2::XMLElement* map = nullptr;
  // A missing document, an unknown parent and a refused name or picture all end here with the same
  // message. map is set only when addMap returned MapAdded.
  if (!m_document || m_document->addMap(parentId, picture, name, position, &map) != CMapDocument::MapAdded) {
    FancyMessageBox::showMessage(tr("FileName Error or File is Exist!"));
    return;
  }
  // A sub-map's parent is built again so that it shows the link.
  if (!parentId.isEmpty())
    m_mapView->setMapScene(m_document->findMap(parentId), false);
  m_mapView->setMapScene(map, true);
  m_document->save();
  // The scenes just built have fresh items that know nothing of the alarms already on.
  reapplyAlarms();
  // From here on only the tree is concerned: if the parent has no row, the new map is still in the
  // document and has been handed to save.
  QStandardItem* parentRow = parentId.isEmpty() ? mapModel()->invisibleRootItem() : findRow(parentId);
  if (!parentRow)
    return;
  QStandardItem* row = makeRow(map);
  parentRow->appendRow(row);
  m_mapTree->selectIndex(row->index());
}

// The row goes under the map the camera was placed on, which an alarm may
// have made another than the one chosen in the tree.
void CEMapWidget::onItemAdded(const QString& mapId, const QString& cameraId, const QPoint&)
{
  QStandardItem* mapRow = findRow(mapId);
  tinyxml2::XMLElement* camera = nullptr;
  // The signal brings ids alone, so the element is fetched from the item in the scene. The row is
  // made only when both the map's row and that element are found.
  if (CMapScene* scene = m_mapView->sceneOf(mapId)) {
    if (CMapLabelItem* item = scene->item(cameraId))
      camera = item->element();
  }
  if (mapRow && camera)
    mapRow->appendRow(makeRow(camera));
  // An alarm may have begun before the camera was placed. The last argument is false because
  // applyAlarm passes true there for an alarm just starting.
  if (isAlarmed(cameraId))
    m_mapView->showAlarm(cameraId, true, false);
}

// ---- Dragging a channel ----------------------------------------------------------

QString CEMapWidget::dragCameraId(const QModelIndex& index)
{
  // The remembered row may have been removed with its device, which makes the index invalid.
  if (!index.isValid() || index.model() != CModelManager::instance()->getModel(LiveTreeModel))
    return QString();
  const int kind = index.data(ItemRole::Kind).toInt();
  // For example, channel 2 of device 7 gives "7_2".
  if (kind == ChannelItemKind)
    return CMapDocument::cameraId(index.data(ItemRole::ChannelDeviceId).toInt(), index.data(ItemRole::Id).toInt());
  // On a device row the Id role is the device itself, so a device 7 with one channel gives "7_0".
  if (kind == DeviceItemKind && index.data(ItemRole::SingleChannel).toInt() == 1)
    return CMapDocument::cameraId(index.data(ItemRole::Id).toInt(), 0);
  return QString();
}

void CEMapWidget::onChannelItemLClicked(const QModelIndex& index)
{
  m_channelIndex = index;
}

void CEMapWidget::onChannelDraged()
{
  // drag->exec runs its own event loop, in which another dragStart can arrive; the flag keeps a
  // second drag from starting inside the first.
  if (m_dragging)
    return;
  m_dragging = true;
  const QString cameraId = dragCameraId(m_channelIndex);
  if (!cameraId.isEmpty()) {
    auto* data = new MyMimeData;
    data->setData(QStringLiteral("id"), cameraId.toUtf8());
    // Nothing is deleted here: the drag owns its data, and Qt deletes the drag object once the
    // drag is over.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const QIcon icon = m_channelIndex.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull())
      drag->setPixmap(icon.pixmap(24, 24));
    drag->exec(Qt::MoveAction);
    releaseChannelList();
  }
  m_dragging = false;
  // What the devices reported meanwhile counts once the drop is over.
  const QList<Tarsk_LogInfo> pending = std::exchange(m_alarmsDuringDrag, {});
  // Arrival order must hold: a start followed by the end of the same alarm leaves it off, while
  // the reverse would leave it on. The member list was emptied first, so this loop runs over a
  // list nobody else changes.
  for (const Tarsk_LogInfo& record : pending)
    applyAlarm(record);
}

// The drop took the release of the press that began the drag: without it
// the list would take the next press for part of that one, and the next
// drag would carry the row chosen before. Posted, so that it comes after
// the move that began the drag has been handled.
void CEMapWidget::releaseChannelList()
{
  // Mouse events of an item view go to its viewport, so the position is mapped to that widget.
  QWidget* viewport = m_channelList->viewport();
  const QPoint global = QCursor::pos();
  // The event must come from new, because postEvent takes ownership and deletes it after delivery.
  // The buttons are given as none, the state after a release.
  QCoreApplication::postEvent(viewport, new QMouseEvent(QEvent::MouseButtonRelease, viewport->mapFromGlobal(global),
                                                        global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// ---- Alarms ----------------------------------------------------------------------

void CEMapWidget::onEmapAlarm(Tarsk_LogInfo record)
{
  // The record is kept whole, since the view must not be told of it until the drop is over.
  if (m_dragging) {
    m_alarmsDuringDrag.append(record);
    return;
  }
  applyAlarm(record);
}

// Alarms are kept per camera and kind. If kinds 1 and 2 are on for "5_0" and kind 1 ends, the pair
// with kind 2 remains and the camera stays alarmed. A repeated start adds nothing to the set, so a
// single end clears it.
void CEMapWidget::applyAlarm(const Tarsk_LogInfo& record)
{
  const QString cameraId = CMapDocument::cameraId(record.DeviceId, record.Channel);
  const bool started = isAlarmStart(record.SubType, record.Status);
  const AlarmKey key(cameraId, record.SubType);
  if (started)
    m_activeAlarms.insert(key);
  else
    m_activeAlarms.remove(key);
  // The second argument is the camera's state over all kinds, the third whether this very record
  // began an alarm; the set must therefore be updated before this call.
  m_mapView->showAlarm(cameraId, isAlarmed(cameraId), started);
}

bool CEMapWidget::isAlarmed(const QString& cameraId) const
{
  return std::any_of(m_activeAlarms.begin(), m_activeAlarms.end(),
                     [&](const AlarmKey& key) { return key.first == cameraId; });
}

// A set, so that a camera with several kinds on is shown once in reapplyAlarms.
QSet<QString> CEMapWidget::alarmedCameras() const
{
  QSet<QString> cameras;
  for (const AlarmKey& key : m_activeAlarms)
    cameras.insert(key.first);
  return cameras;
}

// New items (after a reload, or a map built again) blink for the alarms on.
void CEMapWidget::reapplyAlarms()
{
  // Runs over a copy of the ids, so changes to m_activeAlarms meanwhile do not disturb the loop.
  for (const QString& cameraId : alarmedCameras())
    m_mapView->showAlarm(cameraId, true, false);
}
