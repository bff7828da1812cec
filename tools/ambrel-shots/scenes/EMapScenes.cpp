// Scenes "emap", "emap-de", "emap-edit" and "emap-add-map": the e-map page
// over the real core and devices of the demo world. The shop's floor plan
// with three cameras placed by drops and the link to the office floor; in
// "emap" one camera blinks for a motion alarm and the overview is open; in
// "emap-edit" the pointer rests on a camera in edit mode, which shows its
// close button; "emap-add-map" shows the add-map dialog over the page.
#include "SceneColors.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "emap/EMapView.h"
#include "emap/EMapWidget.h"
#include "emap/EditMapSources.h"
#include "emap/MapLabelItem.h"
#include "emap/MapScene.h"
#include "emap/MyMimeData.h"
#include "emap/Thumbnail.h"
#include "widgets/DeviceTreeView.h"
#include "widgets/ModelManager.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QStandardItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace emap_scene {

QString tr(const char* text)
{
  return QCoreApplication::translate("EMapScene", text);
}

constexpr int kDemoCamera = 1;    // one channel
constexpr int kDemoRecorder = 2;  // four channels
constexpr int kDemoDoor = 4;      // one channel
const QSize kSheetSize(1280, 760);

struct Cameras {
  int entrance = 0;
  int recorder = 0;
  int door = 0;
};

QString demoPicture(const char* name)
{
  return QCoreApplication::applicationDirPath() + QStringLiteral("/demo/") + QLatin1String(name);
}

Cameras connectCameras(CShotCore& core)
{
  Cameras c;
  if (!core.loggedIn())
    return c;
  CShotCore::waitForDefaultGroup();
  c.entrance = core.addDemoDevice(kDemoCamera, 0, tr("Entrance camera"));
  c.recorder = core.addDemoDevice(kDemoRecorder, 0, tr("Shop recorder"));
  c.door = core.addDemoDevice(kDemoDoor, 0, tr("Loading door"));
  CModelManager* models = CModelManager::instance();
  CShotCore::waitFor([&] {
    for (int device : {c.entrance, c.door}) {
      const QStandardItem* item = models->findItem(LiveTreeModel, device);
      if (!item || item->data(ItemRole::Connected).toInt() != 1)
        return false;
    }
    return models->findChannelItem(LiveTreeModel, c.recorder, 3, ChannelItemKind) != nullptr;
  });
  return c;
}

// A channel let go over the map, as a drag from the channel list ends.
void dropCamera(CEMapView* view, long device, int channel, const QPoint& scenePoint)
{
  MyMimeData data;
  data.setData(QStringLiteral("id"), QStringLiteral("%1_%2").arg(device).arg(channel).toUtf8());
  const QPoint at = view->mapFromScene(scenePoint);
  // A widget takes a drop only after it took the drag's entry.
  QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view->viewport(), &enter);
  QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view->viewport(), &drop);
}

struct Page {
  QWidget* sheet = nullptr;
  CEMapWidget* page = nullptr;
  Cameras cameras;
};

// The shop (map 1) with the office floor (map 2) linked at the stairs and
// three cameras on it, shown whole.
Page buildPage()
{
  Page p;
  p.sheet = new QWidget;
  p.sheet->setObjectName(QStringLiteral("EMapSheet"));
  fillWithWindowBack(p.sheet);
  p.sheet->setFixedSize(kSheetSize);
  auto* core = new CShotCore(p.sheet);
  p.cameras = connectCameras(*core);
  auto* layout = new QVBoxLayout(p.sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  p.page = new CEMapWidget(p.sheet);
  layout->addWidget(p.page);
  p.sheet->show();
  CShotCore::settle(200);
  p.page->onMapAdded(demoPicture("shop-floor-plan.png"), tr("Shop"));
  p.page->onMapAdded(QStringLiteral("1"), demoPicture("office-floor-plan.png"), tr("Office"), QPoint(700, 560));
  CEMapView* view = p.page->mapView();
  if (QStandardItem* shop = CModelManager::instance()->getModel(EmapTreeModel)->item(0))
    p.page->mapTree()->selectIndex(shop->index());
  view->setEditMode(true);
  dropCamera(view, p.cameras.entrance, 0, QPoint(350, 600));
  dropCamera(view, p.cameras.recorder, 1, QPoint(190, 300));
  dropCamera(view, p.cameras.door, 0, QPoint(880, 250));
  view->setEditMode(false);
  view->zoomSlider()->setValue(CEMapView::kZoomNeutral - 1);
  view->translateto(QPoint(500, 350));
  p.page->mapTree()->expandAll();
  CShotCore::settle(200);
  return p;
}

// The X server's pointer rests away from the page unless a scene puts it
// somewhere on purpose.
void parkPointer()
{
  QCursor::setPos(kSheetSize.width() + 200, kSheetSize.height() + 200);
}

QWidget* emapScene(const ShotContext&)
{
  parkPointer();
  Page p = buildPage();
  p.page->onEmapAlarm(CShotCore::demoAlarm(2, 0, p.cameras.door, 0, QTime(9, 41, 7)));
  CEMapView* view = p.page->mapView();
  view->translateto(QPoint(500, 350));
  view->overview()->toggle()->click();
  const CMapScene* shop = view->sceneOf(QStringLiteral("1"));
  const CMapLabelItem* door = shop ? shop->item(QStringLiteral("%1_0").arg(p.cameras.door)) : nullptr;
  CShotCore::waitFor([door] { return door && door->textColor() != Qt::white; });
  return p.sheet;
}

QWidget* editScene(const ShotContext&)
{
  parkPointer();
  Page p = buildPage();
  CEMapView* view = p.page->mapView();
  view->setEditMode(true);
  const CMapScene* shop = view->sceneOf(QStringLiteral("1"));
  if (const CMapLabelItem* entrance = shop ? shop->item(QStringLiteral("%1_0").arg(p.cameras.entrance)) : nullptr)
    QCursor::setPos(view->viewport()->mapToGlobal(view->mapFromScene(entrance->pos() + QPointF(30, -9))));
  CShotCore::settle(300);
  return p.sheet;
}

QWidget* addMapScene(const ShotContext&)
{
  parkPointer();
  Page p = buildPage();
  auto* dialog = new CEditMapSources(p.sheet);
  dialog->setWindowFlags(Qt::Dialog);
  dialog->setPicturePath(demoPicture("office-floor-plan.png"));
  dialog->nameEdit()->setText(tr("Warehouse"));
  dialog->show();
  CShotCore::settle(300);
  QPixmap picture = p.sheet->grab();
  {
    const QPixmap dialogPicture = dialog->grab();
    QPainter painter(&picture);
    const QPoint at((kSheetSize.width() - dialogPicture.width()) / 2, (kSheetSize.height() - dialogPicture.height()) / 3);
    painter.fillRect(QRect(at, dialogPicture.size()).adjusted(-1, -1, 1, 1), QColor(0, 0, 0, 120));
    painter.drawPixmap(at, dialogPicture);
  }
  dialog->hide();
  auto* label = new QLabel;
  label->setPixmap(picture);
  label->setFixedSize(picture.size() / picture.devicePixelRatio());
  // The page and its core go with the picture.
  p.sheet->hide();
  QObject::connect(label, &QObject::destroyed, [sheet = p.sheet] { delete sheet; });
  return label;
}

}  // namespace emap_scene

AMBREL_SHOT_SCENE(QStringLiteral("emap"), emap_scene::emapScene);
AMBREL_SHOT_SCENE(QStringLiteral("emap-de"), emap_scene::emapScene, QString(), QStringLiteral("de_DE"));
AMBREL_SHOT_SCENE(QStringLiteral("emap-edit"), emap_scene::editScene);
AMBREL_SHOT_SCENE(QStringLiteral("emap-add-map"), emap_scene::addMapScene);
