// The e-map page's view: one scene per map of the map file, one of them
// shown. The operator pans and zooms with the mouse, the wheel, the control
// panel in the top-left corner and the overview in the bottom-right corner;
// the button in the bottom-left corner switches edit mode, in which
// channels are dropped onto the map and items move. A right click on a
// top-level map offers "Add Map" for a sub-map at that point. Cameras with
// an alarm on blink, and the view brings their map to the front.
#pragma once

#include <QGraphicsView>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>

#include <memory>

class CMapDocument;
class CMapScene;
class CThumbnail;
class QAction;
class QSlider;
class QToolButton;

namespace Ui {
class ContralPanel;
}
namespace tinyxml2 {
class XMLElement;
}

class CEMapView : public QGraphicsView {
  Q_OBJECT

public:
  static constexpr double kZoomFactor = 1.125;  // one zoom step
  static constexpr int kZoomMin = 1;
  static constexpr int kZoomMax = 100;
  static constexpr int kZoomNeutral = 50;       // the picture at 100 %
  static constexpr int kPanStep = 50;
  static constexpr int kWheelNotch = 120;

  explicit CEMapView(bool editMode, QWidget* parent = nullptr);
  ~CEMapView() override;

  // Drops every scene and builds one per map of the document (none shown).
  void loadMaps(CMapDocument* document);
  // Leaves edit mode and shows the map centred on its picture.
  void showMap(const QString& id);
  // Centres the view on a point; the remembered centre stays.
  void lookAt(const QPointF& point);
  void lookAt(int x, int y);
  // Removes a top-level map with its sub-maps and their pictures.
  void removeMap(const QString& id);
  // Removes what has that id from every scene.
  void removeItemFromAllScenes(const QString& id);
  void clearScenes();
  // Places a camera's new element on the shown map.
  bool placeItem(tinyxml2::XMLElement* element, const QPoint& point);
  // Takes a sub-map's scene out before its element goes.
  void forgetScene(const QString& id);

  // Shows a camera's alarm state: its item blinks while active. A start
  // (started) brings the camera into view: on the shown map it is centred;
  // on another map the view goes there unless a camera of the shown map
  // still has an alarm on. -1 when a start finds the camera on no map.
  int showAlarm(const QString& cameraId, bool active, bool started);

  bool editMode() const { return m_editMode; }
  void setEditMode(bool on);

  CMapScene* currentScene() const { return m_current; }
  CMapScene* sceneOf(const QString& id) const { return m_scenes.value(id); }
  QList<CMapScene*> scenes() const { return m_scenes.values(); }
  QPoint rememberedCentre() const { return m_centre; }
  double zoom() const { return m_zoom; }
  CThumbnail* overview() const { return m_overview; }
  QToolButton* editButton() const { return m_editButton; }
  QWidget* controlPanel() const { return m_panel; }
  QSlider* zoomSlider() const;
  QAction* addMapAction() const { return m_addMapAction; }

public slots:
  // Builds (or builds again) the scene of a map and, with show, shows it.
  // -1 for an element without an id.
  int setMapScene(tinyxml2::XMLElement* element, bool show = true);
  bool switchMapScene(const QString& id, const QPointF& centre);
  bool switchMapScene(CMapScene* scene, const QPointF& centre);
  void on_moveCenterUp();
  void on_moveCenterRight();
  void on_moveCenterDown();
  void on_moveCenterLeft();
  void on_zoomLarger();
  void on_zoomSmaller();
  void on_zoomChanged(int value);
  void translateto(const QPoint& point);
  void onEdit(bool on);
  void onAddMap();
  void onMapAdded(const QString& picture, const QString& name);

signals:
  void itemClicked(const QString& id);
  void itemRClicked(const QString& id);
  void itemDoubleClicked(const QString& id);
  void itemRemove(const QString& id);
  void mapChanged();
  // parentId: the shown map; position: where the menu was opened, in the scene.
  void addMap(const QString& parentId, const QString& picture, const QString& name, const QPoint& position);
  void addItem(const QString& mapId, const QString& cameraId, const QPoint& position);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void buildEditButton();
  void buildControlPanel();
  void showScene(CMapScene* scene, const QPoint& centre);
  void centreOnRemembered();
  void moveCentre(int dx, int dy);
  double absoluteScale() const;
  void updateOverviewScale();
  void deleteScene(CMapScene* scene);
  bool isPlaced(const QString& cameraId) const;
  bool hasActiveAlarm(const CMapScene* scene) const;
  QList<CMapScene*> scenesInIdOrder() const;
  static QPoint pictureCentre(const QPixmap& picture);

  CMapDocument* m_document = nullptr;
  double m_zoom = kZoomNeutral;
  QMap<QString, CMapScene*> m_scenes;  // by map id; never null
  CMapScene* m_current = nullptr;
  QPoint m_pressPosition;              // viewport coordinates
  bool m_pressOnItem = false;          // the last press was an item's, not a hand drag
  bool m_editMode;
  QPoint m_centre;                     // remembered centre, scene coordinates
  QPoint m_menuPosition;               // viewport coordinates
  int m_wheelRest = 0;                 // wheel turn short of a notch
  std::unique_ptr<Ui::ContralPanel> m_ui;
  QWidget* m_panel = nullptr;
  CThumbnail* m_overview = nullptr;
  QToolButton* m_editButton = nullptr;
  QAction* m_addMapAction = nullptr;
};
