/*
 * Shows one scene per map in a single graphics view and keeps the view, the zoom slider and the
 * overview in step. Scenes live in m_scenes by map id, and showScene() is where one becomes
 * m_current. Every zoom goes through the slider, whose valueChanged signal scales the view, while
 * panning changes m_centre and then recentres. Because m_centre is the position that resizing and
 * panning start from, code that moves the view for good must update it. Edits go to the map
 * document, which is saved when edit mode is left.
 */
#include "emap/EMapView.h"

#include "emap/EditMapSources.h"
#include "emap/MapDocument.h"
#include "emap/MapLabelItem.h"
#include "emap/MapScene.h"
#include "emap/Thumbnail.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/Skin.h"

#include "ui_ContralPanel.h"

#include <QAction>
#include <QDebug>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QSlider>
#include <QTime>
#include <QToolButton>
#include <QWheelEvent>

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>

namespace EMapViewFile {

constexpr int kEditButtonWidth = 150;
constexpr int kEditButtonHeight = 25;

// Map ids are numbers: 2 comes before 10.
bool beforeById(const CMapScene* a, const CMapScene* b)
{
  // toLongLong() clears the flag for text that is no number. Two numbers compare by value, a
  // number comes before other text, and the rest, including equal numbers written differently such
  // as "2" and "02", compare as text, so the order stays strict as the sort requires.
  bool aNumber = false;
  bool bNumber = false;
  const qlonglong x = a->mapId().toLongLong(&aNumber);
  const qlonglong y = b->mapId().toLongLong(&bNumber);
  if (aNumber && bNumber && x != y)
    return x < y;
  if (aNumber != bNumber)
    return aNumber;
  return a->mapId() < b->mapId();
}

// Only the ids the page makes for a device's channel: anything else that a
// drop carries under "id" is no camera.
bool isCameraId(const QString& id)
{
  // These start values fail the test below unless the split fills them in. Building the id again
  // from the parts and comparing it also rejects text that splits into valid numbers but is
  // spelled differently.
  long device = 0;
  int channel = -1;
  CMapDocument::splitCameraId(id, &device, &channel);
  return device > 0 && channel >= 0 && CMapDocument::cameraId(device, channel) == id;
}

}  // namespace EMapViewFile

using namespace EMapViewFile;

CEMapView::CEMapView(bool editMode, QWidget* parent) : QGraphicsView(parent), m_editMode(editMode)
{
  buildEditButton();
  setAttribute(Qt::WA_MouseTracking);
  setDragMode(QGraphicsView::ScrollHandDrag);
  setAcceptDrops(true);
  setStyleSheet(QStringLiteral("QGraphicsView{border-top:1px solid rgb(176, 176, 176);}"));
  // The overview and the panel move the map; scroll bars would sit under the overview.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The panel sets the slider to its neutral value before valueChanged is connected below, so
  // building it causes no zoom step.
  buildControlPanel();
  m_overview = new CThumbnail(this);
  m_addMapAction = new QAction(tr("Add Map"), this);
  connect(m_addMapAction, &QAction::triggered, this, &CEMapView::onAddMap);
  connect(m_ui->up, &QToolButton::clicked, this, &CEMapView::on_moveCenterUp);
  connect(m_ui->down, &QToolButton::clicked, this, &CEMapView::on_moveCenterDown);
  connect(m_ui->left, &QToolButton::clicked, this, &CEMapView::on_moveCenterLeft);
  connect(m_ui->right, &QToolButton::clicked, this, &CEMapView::on_moveCenterRight);
  connect(m_ui->larger, &QToolButton::clicked, this, &CEMapView::on_zoomLarger);
  connect(m_ui->smaller, &QToolButton::clicked, this, &CEMapView::on_zoomSmaller);
  connect(m_ui->slider, &QSlider::valueChanged, this, &CEMapView::on_zoomChanged);
  connect(m_overview, &CThumbnail::translateto, this, &CEMapView::translateto);
}

// Defined here because the header only declares Ui::ContralPanel, and the unique_ptr needs the
// complete type to delete it.
CEMapView::~CEMapView() = default;

void CEMapView::buildEditButton()
{
  m_editButton = new QToolButton(this);
  // 150 wide, or as wide as its text needs in the language shown.
  m_editButton->setMinimumWidth(kEditButtonWidth);
  m_editButton->setFixedHeight(kEditButtonHeight);
  m_editButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_editButton->setCheckable(true);
  m_editButton->setChecked(false);
  m_editButton->setObjectName(QStringLiteral("CommonToolButton"));
  m_editButton->setText(tr("Enter the edit mode"));
  // clicked() comes from the operator's click and not from setChecked(), so setEditMode() can set
  // the button without calling itself again.
  connect(m_editButton, &QToolButton::clicked, this, &CEMapView::onEdit);
  // The skin's padding counts in the width the layout gives it.
  m_editButton->ensurePolished();
  auto* corner = new QHBoxLayout(this);
  corner->setContentsMargins(10, 0, 0, 30);
  corner->addWidget(m_editButton, 0, Qt::AlignLeft | Qt::AlignBottom);
}

void CEMapView::buildControlPanel()
{
  m_panel = new QWidget(this);
  m_ui = std::make_unique<Ui::ContralPanel>();
  m_ui->setupUi(m_panel);
  const struct {
    QToolButton* button;
    const char* icon;
  } icons[] = {{m_ui->up, ":/images/up.png"},         {m_ui->down, ":/images/down.png"},
               {m_ui->left, ":/images/left.png"},     {m_ui->right, ":/images/right.png"},
               {m_ui->larger, ":/images/larger.png"}, {m_ui->smaller, ":/images/smaller.png"}};
  for (const auto& entry : icons)
    entry.button->setIcon(skinIcon(QLatin1String(entry.icon)));
  m_panel->move(10, 10);
  m_ui->slider->setRange(kZoomMin, kZoomMax);
  m_ui->slider->setValue(kZoomNeutral);
}

QSlider* CEMapView::zoomSlider() const
{
  return m_ui->slider;
}

// ---- Scenes ----------------------------------------------------------------------

void CEMapView::loadMaps(CMapDocument* document)
{
  // The old scenes were built on the previous document, so they go before m_document changes. A
  // null document leaves the view empty.
  clearScenes();
  m_document = document;
  if (!document)
    return;
  for (tinyxml2::XMLElement* map : document->topMaps())
    setMapScene(map, false);
}

int CEMapView::setMapScene(tinyxml2::XMLElement* element, bool show)
{
  if (!element || !m_document)
    return 0;
  const QString id = CMapDocument::idOf(element);
  if (id.isEmpty())
    return -1;
  // A map that already has a scene keeps that object and only has its picture and items loaded
  // again, so pointers to the scene stay valid.
  CMapScene* scene = m_scenes.value(id);
  const bool created = !scene;
  if (created)
    scene = new CMapScene(this, m_document, m_editMode, CMapDocument::isSubMap(element));
  scene->setMapId(id);
  scene->loadPicture(element);
  scene->loadItems(element);
  m_scenes.insert(id, scene);
  // Connected only once per scene; connecting again on a reload would deliver each signal twice.
  if (created) {
    connect(scene, qOverload<const QString&>(&CMapScene::itemClicked), this, &CEMapView::itemClicked);
    connect(scene, qOverload<const QString&>(&CMapScene::itemRClicked), this, &CEMapView::itemRClicked);
    connect(scene, qOverload<const QString&>(&CMapScene::itemDoubleClicked), this, &CEMapView::itemDoubleClicked);
    connect(scene, &CMapScene::itemChanged, this, &CEMapView::mapChanged);
    connect(scene, &CMapScene::itemRemove, this, &CEMapView::itemRemove);
    connect(scene, &CMapScene::updateItems, m_overview, &CThumbnail::updateItems);
  }
  if (show)
    showScene(scene, pictureCentre(scene->picture()));
  return 0;
}

void CEMapView::clearScenes()
{
  // The view and m_current let go of the scene before any scene is deleted, so neither points to
  // freed memory.
  setScene(nullptr);
  m_current = nullptr;
  while (!m_scenes.isEmpty())
    delete m_scenes.take(m_scenes.firstKey());
  m_overview->setPixmap(QPixmap());
}

void CEMapView::deleteScene(CMapScene* scene)
{
  if (scene == m_current) {
    setScene(nullptr);
    m_current = nullptr;
    m_overview->setPixmap(QPixmap());
  }
  // The key is read from the scene, so the entry must go before the delete. Removing a key that is
  // already gone does nothing, which removeMap() relies on.
  m_scenes.remove(scene->mapId());
  delete scene;
}

void CEMapView::forgetScene(const QString& id)
{
  if (CMapScene* scene = m_scenes.value(id))
    deleteScene(scene);
}

void CEMapView::removeMap(const QString& id)
{
  CMapScene* scene = m_scenes.value(id);
  if (!scene)
    return;
  // Sub-maps go first, while the parent scene that lists them still exists.
  for (const QString& subId : scene->subMapIds()) {
    CMapScene* subScene = m_scenes.value(subId);
    if (!subScene)
      continue;
    subScene->removeMapElement();
    // Taken out before the signal, so a slot that calls forgetScene() for this id finds nothing
    // and the scene is deleted once, below.
    m_scenes.remove(subId);
    emit itemRemove(subId);
    deleteScene(subScene);
  }
  scene->removeMapElement();
  emit itemRemove(id);
  deleteScene(scene);
}

void CEMapView::removeItemFromAllScenes(const QString& id)
{
  // Removing a sub-map's link deletes that sub-map's scene on the way.
  QList<QPointer<CMapScene>> all;
  // The list is a copy, so scenes may leave m_scenes during the loop below; a QPointer turns null
  // when its scene is deleted.
  for (CMapScene* scene : std::as_const(m_scenes))
    all.append(scene);
  for (const QPointer<CMapScene>& scene : all) {
    if (scene)
      scene->removeItem(id);
  }
}

QList<CMapScene*> CEMapView::scenesInIdOrder() const
{
  // The map sorts its keys as text, giving 1, 10, 2; the sort turns this into 1, 2, 10.
  QList<CMapScene*> ordered = m_scenes.values();
  std::stable_sort(ordered.begin(), ordered.end(), beforeById);
  return ordered;
}

// ---- Showing ---------------------------------------------------------------------

QPoint CEMapView::pictureCentre(const QPixmap& picture)
{
  return QPoint(picture.width() / 2, picture.height() / 2);
}

// Every map is shown through here: the overview follows the shown map's
// picture (or folds when it has none), and the remembered centre is the
// point asked for.
void CEMapView::showScene(CMapScene* scene, const QPoint& centre)
{
  // The scene and m_current are set first because updateOverviewScale() reads the picture from
  // m_current. The zoom is left alone, so it carries over from map to map.
  setScene(scene);
  m_current = scene;
  m_centre = centre;
  centreOnRemembered();
  m_overview->setPixmap(scene->picture());
  m_overview->setItems(scene->mapItems());
  updateOverviewScale();
  m_overview->translate(m_centre);
}

void CEMapView::showMap(const QString& id)
{
  CMapScene* scene = m_scenes.value(id);
  // Asking for the map already shown changes nothing: edit mode and the position stay.
  if (!scene || scene == m_current)
    return;
  setEditMode(false);
  showScene(scene, pictureCentre(scene->picture()));
}

bool CEMapView::switchMapScene(const QString& id, const QPointF& centre)
{
  return switchMapScene(m_scenes.value(id), centre);
}

bool CEMapView::switchMapScene(CMapScene* scene, const QPointF& centre)
{
  if (!scene)
    return false;
  // QPointF::isNull() is true for (0, 0), so that point means "no point given" and the middle of
  // the picture is used. Unlike showMap(), this path leaves the edit mode as it is.
  showScene(scene, centre.isNull() ? pictureCentre(scene->picture()) : CMapDocument::toPosition(centre));
  return true;
}

void CEMapView::lookAt(const QPointF& point)
{
  // m_centre is not touched, so the next pan step or resize starts again from the remembered
  // centre.
  centerOn(point);
  m_overview->translate(CThumbnail::truncated(point.x()), CThumbnail::truncated(point.y()));
}

void CEMapView::lookAt(int x, int y)
{
  lookAt(QPointF(x, y));
}

void CEMapView::centreOnRemembered()
{
  centerOn(m_centre);
  m_overview->translate(m_centre);
}

// ---- Edit mode -------------------------------------------------------------------

// Every scene follows the mode, so that a map reached by an alarm or a new
// map is as editable as the one left.
void CEMapView::setEditMode(bool on)
{
  // With no map shown there is nothing to edit. The click has already toggled the checkable
  // button, so its state and text are put back, and m_editMode stays as it was.
  if (!m_current) {
    m_editButton->setChecked(false);
    m_editButton->setText(tr("Enter the edit mode"));
    return;
  }
  m_editMode = on;
  m_editButton->setChecked(on);
  m_editButton->setText(on ? tr("Cancel the editor") : tr("Enter the edit mode"));
  // Each call with on false saves the document, even when the mode was already off.
  if (!on && m_document)
    m_document->save();
  for (CMapScene* scene : std::as_const(m_scenes))
    scene->setEditMode(on);
}

void CEMapView::onEdit(bool on)
{
  setEditMode(on);
}

// ---- Zoom and pan ----------------------------------------------------------------

double CEMapView::absoluteScale() const
{
  // Each step multiplies the scale by 1.125: slider value 50 gives 1, 51 gives 1.125 and 56 about
  // 2.03.
  return std::pow(kZoomFactor, m_zoom - kZoomNeutral);
}

void CEMapView::updateOverviewScale()
{
  const QPixmap picture = m_current ? m_current->picture() : QPixmap();
  if (picture.isNull() || width() <= 0)
    return;
  // The ratio of the picture's width on screen to the view's width: a 2000 pixel picture at scale
  // 1 in an 800 pixel view gives 2.5.
  m_overview->scaled(absoluteScale() * picture.width() / width());
}

void CEMapView::on_zoomChanged(int value)
{
  // Without a picture the zoom must not change, so the slider is set back. The blocker keeps that
  // correction from entering this slot again.
  const bool hasPicture = m_current && !m_current->picture().isNull();
  if (!hasPicture) {
    // The slider shows the zoom that holds.
    const QSignalBlocker blocker(m_ui->slider);
    m_ui->slider->setValue(int(m_zoom));
    return;
  }
  if (value == m_zoom || value < kZoomMin || value > kZoomMax)
    return;
  // scale() multiplies the transform the view already has, so only the difference counts: from 50
  // to 53 the factor is 1.125 cubed, about 1.42.
  const double factor = std::pow(kZoomFactor, value - m_zoom);
  scale(factor, factor);
  m_zoom = value;
  updateOverviewScale();
  m_overview->translate(m_centre);
}

void CEMapView::on_zoomLarger()
{
  // The slider limits the value to its range, so at kZoomMax nothing changes and no signal is
  // sent. Otherwise valueChanged leads to on_zoomChanged(), which does the scaling.
  m_ui->slider->setValue(int(m_zoom + 1));
}

void CEMapView::on_zoomSmaller()
{
  m_ui->slider->setValue(int(m_zoom - 1));
}

// One step per notch; a fine wheel's smaller turns add up to notches.
void CEMapView::wheelEvent(QWheelEvent* event)
{
  m_wheelRest += event->angleDelta().y();
  // Division truncates toward zero, so the rest keeps its sign in both directions. Three turns of
  // 50 add up to 150: one notch, with 30 left over.
  const int notches = m_wheelRest / kWheelNotch;
  m_wheelRest -= notches * kWheelNotch;
  // A turn away from the operator is positive and lowers the zoom; a turn towards the operator
  // raises it.
  if (notches != 0)
    m_ui->slider->setValue(int(m_zoom - notches));
  event->accept();
}

void CEMapView::moveCentre(int dx, int dy)
{
  m_centre += QPoint(dx, dy);
  centreOnRemembered();
}

void CEMapView::on_moveCenterUp()
{
  // The buttons name the way the picture moves. Moving the centre down by 50 scene units makes the
  // picture go up, and the other three are reversed in the same way.
  moveCentre(0, kPanStep);
}

void CEMapView::on_moveCenterDown()
{
  moveCentre(0, -kPanStep);
}

void CEMapView::on_moveCenterLeft()
{
  moveCentre(kPanStep, 0);
}

void CEMapView::on_moveCenterRight()
{
  moveCentre(-kPanStep, 0);
}

void CEMapView::translateto(const QPoint& point)
{
  m_centre = point;
  centreOnRemembered();
}

void CEMapView::mousePressEvent(QMouseEvent* event)
{
  m_pressPosition = event->position().toPoint();
  const QGraphicsItem* under = itemAt(m_pressPosition);
  // Only widget items count as items here; a press on anything else is taken as the start of a
  // hand drag.
  m_pressOnItem = under && under->isWidget();
  QGraphicsView::mousePressEvent(event);
}

// A hand drag moved the map by the drag distance in screen pixels: the
// remembered centre moves by that distance at the shown scale.
void CEMapView::mouseReleaseEvent(QMouseEvent* event)
{
  QGraphicsView::mouseReleaseEvent(event);
  const QPoint release = event->position().toPoint();
  if (event->button() == Qt::LeftButton && !m_pressOnItem) {
    // Dragging from x 300 to x 200 pulls the map left, so the centre moves right: by 100 scene
    // units at scale 1, and by about 49 at zoom 56.
    const QPointF moved = QPointF(m_pressPosition - release) / absoluteScale();
    m_centre += CMapDocument::toPosition(moved);
  }
  m_overview->translate(m_centre);
  // Sub-maps get no menu, so a sub-map cannot be given sub-maps of its own from here.
  if (event->button() == Qt::RightButton && m_current && !m_current->isSubMap()) {
    // Stored before exec(), because choosing the action starts onAddMap(), and onMapAdded() reads
    // this position.
    m_menuPosition = release;
    QMenu menu(this);
    menu.addAction(m_addMapAction);
    menu.exec(event->globalPosition().toPoint());
  }
}

void CEMapView::resizeEvent(QResizeEvent* event)
{
  QGraphicsView::resizeEvent(event);
  const QSize size = event->size();
  // Height over width, so 800 by 600 gives 0.75; the test prevents a division by zero.
  if (size.width() > 0)
    m_overview->setAspect(double(size.height()) / size.width());
  m_overview->placeInCorner();
  // A resize can shift what lies in the middle, so the remembered centre is applied again. The
  // overview's scale follows because it depends on the view's width.
  centreOnRemembered();
  updateOverviewScale();
  m_overview->translate(m_centre);
}

// ---- Sub-maps --------------------------------------------------------------------

void CEMapView::onAddMap()
{
  CEditMapSources::askForMap(this, [this](const QString& picture, const QString& name) { onMapAdded(picture, name); });
}

void CEMapView::onMapAdded(const QString& picture, const QString& name)
{
  // Tested when the answer arrives, not when the question is asked; the map shown at that time
  // becomes the parent.
  if (!m_current)
    return;
  emit addMap(m_current->mapId(), picture, name, CMapDocument::toPosition(mapToScene(m_menuPosition)));
}

// ---- Cameras ---------------------------------------------------------------------

void CEMapView::dragEnterEvent(QDragEnterEvent* event)
{
  // The base class forwards the event to the scene, so accepting the drag is decided there.
  QGraphicsView::dragEnterEvent(event);
}

bool CEMapView::isPlaced(const QString& cameraId) const
{
  // A camera may be placed once across all maps, not once per map. The scenes are searched too,
  // for an item the document does not report.
  if (m_document && m_document->holds(cameraId))
    return true;
  return std::any_of(m_scenes.begin(), m_scenes.end(), [&](const CMapScene* scene) { return scene->item(cameraId); });
}

void CEMapView::dropEvent(QDropEvent* event)
{
  if (!m_editMode) {
    FancyMessageBox::showMessage(tr("Not edit mode are not allowed to drag and drop the device"));
    return;
  }
  const QMimeData* data = event->mimeData();
  if (!data || !data->hasFormat(QStringLiteral("id")) || !m_document)
    return;
  const QPoint point = CMapDocument::toPosition(mapToScene(event->position().toPoint()));
  const QString cameraId = QString::fromUtf8(data->data(QStringLiteral("id")));
  if (!isCameraId(cameraId))
    return;
  if (isPlaced(cameraId)) {
    FancyMessageBox::showMessage(tr("Channel has been placed!"));
    return;
  }
  // The element is created before it is known whether it can be placed, so a refused one has to be
  // discarded.
  tinyxml2::XMLElement* camera = m_document->newCamera(cameraId);
  if (placeItem(camera, point))
    emit addItem(m_current->mapId(), cameraId, point);
  else
    m_document->discard(camera);
  // IgnoreAction tells the drag's source that nothing was moved, so it has no reason to remove its
  // own entry.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
}

bool CEMapView::placeItem(tinyxml2::XMLElement* element, const QPoint& point)
{
  // On false the element stays the caller's to deal with, as dropEvent() does with discard().
  if (CMapDocument::idOf(element).isEmpty() || !m_current)
    return false;
  const bool placed = m_current->addItemFromElement(element, point.x(), point.y());
  if (placed)
    emit mapChanged();
  return placed;
}

// ---- Alarms ----------------------------------------------------------------------

bool CEMapView::hasActiveAlarm(const CMapScene* scene) const
{
  if (!scene)
    return false;
  const QMap<QString, QGraphicsWidget*> items = scene->mapItems();
  // The cast is unchecked: it relies on each widget in mapItems() being a CMapLabelItem.
  return std::any_of(items.begin(), items.end(),
                     [](const QGraphicsWidget* item) { return static_cast<const CMapLabelItem*>(item)->isBlinking(); });
}

int CEMapView::showAlarm(const QString& cameraId, bool active, bool started)
{
  // The shown map wins if it holds the camera, which avoids a needless switch. Otherwise the first
  // map in id order is taken, so the choice is repeatable.
  CMapScene* holder = m_current && m_current->item(cameraId) ? m_current : nullptr;
  if (!holder) {
    for (CMapScene* scene : scenesInIdOrder()) {
      if (scene->item(cameraId)) {
        holder = scene;
        break;
      }
    }
  }
  if (!holder)
    return started ? -1 : 0;
  CMapLabelItem* item = holder->item(cameraId);
  const QPointF at = item->pos();
  // The shown map's own alarms are weighed before this camera's state changes.
  const bool stay = holder != m_current && hasActiveAlarm(m_current);
  if (active)
    item->start();
  else
    item->stop();
  qDebug().noquote() << QTime::currentTime().toString(QStringLiteral("mm:ss"))
                     << (started ? "Alarm accept" : "Alarm miss") << cameraId;
  // Without a start only the blinking changes and the view stays put. It also stays when the shown
  // map has an alarm on and the camera is on another map.
  if (!started || stay)
    return 0;
  // Switching makes the camera's position the remembered centre; on the map already shown, only
  // lookAt() moves the view and m_centre stays. lookAt() also corrects a camera at (0, 0), for
  // which switchMapScene() centres the picture.
  if (holder != m_current)
    switchMapScene(holder, at);
  lookAt(QPointF(CMapDocument::toPosition(at)));
  return 0;
}
