// The main window's "Map" page: on the left the tree of the user's maps with
// their sub-maps and cameras ("Maps") and the device tree from which
// channels are dragged onto a map ("All Channels"); on the right the map
// view. The page owns the user's map file, adds and removes maps, keeps the
// tree in step with the file and hands every alarm to the view, so that a
// camera blinks on its map while any alarm of it is on.
#pragma once

#include "emap/MapDocument.h"
#include "widgets/DropWidget.h"

#include "gateway/TarskMetaTypes.h"

#include "TarskRecords.h"

#include <QList>
#include <QPair>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QSet>
#include <QString>

#include <memory>

class CDeviceTreeView;
class CEMapView;
class QAction;
class QStandardItem;
class QStandardItemModel;
class QTabWidget;

namespace tinyxml2 {
class XMLElement;
}

class CEMapWidget : public CDropWidget {
  Q_OBJECT

public:
  static constexpr int kTreeWidth = 240;

  explicit CEMapWidget(QWidget* parent = nullptr);
  ~CEMapWidget() override;

  // Reads the user's map file again (making it the first time) and builds
  // the tree and the view's scenes from it; the view stays on its map.
  void loadMapFile();

  CEMapView* mapView() const { return m_mapView; }
  CDeviceTreeView* mapTree() const { return m_mapTree; }
  CDeviceTreeView* channelList() const { return m_channelList; }
  QTabWidget* tabs() const { return m_tabs; }
  CMapDocument* document() const { return m_document.get(); }
  QAction* addMapAction() const { return m_addMapAction; }
  QAction* removeAction() const { return m_removeAction; }
  bool isDragging() const { return m_dragging; }
  // The (camera id, alarm kind) pairs with an alarm on, and their cameras.
  QSet<QPair<QString, int>> activeAlarms() const { return m_activeAlarms; }
  QSet<QString> alarmedCameras() const;
  // The camera a drag of a row of the channel list carries: a channel, or
  // an IP camera's device row as its channel 0; empty for any other row.
  static QString dragCameraId(const QModelIndex& index);

public slots:
  void onViewItemLClicked(const QModelIndex& index);
  void onChannelItemLClicked(const QModelIndex& index);
  void onViewItemRClicked(const QModelIndex& index);
  void onViewItemDoubleClicked(const QString& id);
  void onItemRemove(const QString& id);
  void onRemove();
  void onAddMap();
  void onMapAdded(const QString& picture, const QString& name);
  void onMapAdded(const QString& parentId, const QString& picture, const QString& name, const QPoint& position);
  void onItemAdded(const QString& mapId, const QString& cameraId, const QPoint& position);
  void onTriggerTreeBackContex();
  void onChannelDraged();
  void onMapChanged();
  void onEmapAlarm(Tarsk_LogInfo record);

private:
  using AlarmKey = QPair<QString, int>;  // camera id, alarm kind

  void buildTrees();
  void followChannelList();
  void rebuildMapTree(const QString& shownId, const QPoint& centre);
  void appendChildRows(tinyxml2::XMLElement* element, QStandardItem* row);
  QStandardItem* makeRow(tinyxml2::XMLElement* element) const;
  void removeRowsWithId(QStandardItem* row, const QString& id);
  QStandardItem* findRow(const QString& id) const;
  void releaseChannelList();
  void reportLoad(CMapDocument::LoadResult result);
  void applyAlarm(const Tarsk_LogInfo& record);
  bool isAlarmed(const QString& cameraId) const;
  void reapplyAlarms();
  QStandardItemModel* mapModel() const;

  std::unique_ptr<CMapDocument> m_document;  // null while nobody is logged in
  QTabWidget* m_tabs = nullptr;
  CEMapView* m_mapView = nullptr;
  CDeviceTreeView* m_mapTree = nullptr;
  CDeviceTreeView* m_channelList = nullptr;
  QAction* m_addMapAction = nullptr;
  QAction* m_removeAction = nullptr;
  QPersistentModelIndex m_currentMapIndex;  // the map row last chosen
  QPersistentModelIndex m_clickedIndex;     // the row last clicked: what "Remove" removes
  QPersistentModelIndex m_channelIndex;     // the channel row last clicked: what a drag carries
  bool m_dragging = false;
  QSet<AlarmKey> m_activeAlarms;
  QList<Tarsk_LogInfo> m_alarmsDuringDrag;  // applied in order once the drop is over
};
