// Scenes "grid" and "grid-enlarged": the live-view grid of a monitor page
// over the real core in the 13-window arrangement, the centre cell active
// with its border, idle cells on the skin's background, one cell playing an
// emulated camera with its title bar and buttons and a text over another;
// then that playing cell enlarged to the whole grid.
#include "SceneColors.h"
#include "ShotCore.h"
#include "ShotLivePage.h"
#include "ShotSceneRegistry.h"

#include "liveview/DisplayWidget.h"
#include "liveview/RealPlayWidget.h"
#include "liveview/VideoWnd.h"

#include <QCoreApplication>
#include <QLabel>

#include <memory>

// Named, not anonymous: the scenes share compilation units, and each has
// its own tr() with its own context.
namespace grid_scene {

QString tr(const char* text)
{
  return QCoreApplication::translate("GridScene", text);
}

constexpr int kDemoDoorCamera = 4;
const QSize kSceneSize(1280, 800);
const int kCentreCell = 0;
const int kPlayingCell = 1;  // top left, beside the centre cell
const int kTextCell = 6;     // right of the centre cell

// The grid alone, as it stands on its page.
QWidget* gridSheet(CVideoWnd* grid)
{
  auto* label = new QLabel;
  label->setPixmap(grid->grab());
  label->setFixedSize(grid->size());
  return label;
}

QWidget* scene(bool enlarged)
{
  auto owner = std::make_unique<QWidget>();
  fillWithWindowBack(owner.get());
  auto* core = new CShotCore(owner.get());
  if (!core->loggedIn())
    return owner.release();
  CShotCore::waitForDefaultGroup();
  // A device name as the operator gave it, the channel's as the device reports it.
  const int camera = core->addDemoDevice(kDemoDoorCamera, 0, QStringLiteral("Front Door"));
  CRealPlayWidget* page = CShotLivePage::open(owner.get(), 13, {{camera, 0, kPlayingCell}});
  CVideoWnd* grid = page->displayArea()->grid();
  grid->setFixedSize(kSceneSize);
  grid->setWndMessage(grid->wndHandle(kTextCell), tr("Device offline"));
  page->resize(page->sizeHint().expandedTo(kSceneSize + QSize(400, 200)));
  owner->resize(page->size());
  owner->show();
  void* playing = grid->wndHandle(kPlayingCell);
  if (enlarged) {
    grid->SetActiveWnd(playing, true);
    grid->slot_dbWndClick(playing);
  } else {
    grid->SetActiveWnd(grid->wndHandle(kCentreCell), true);
  }
  CShotLivePage::letVideoRun(grid, {kPlayingCell});
  return gridSheet(grid);
}

}  // namespace grid_scene

AMBREL_SHOT_SCENE(QStringLiteral("grid"), [](const ShotContext&) -> QWidget* { return grid_scene::scene(false); });
AMBREL_SHOT_SCENE(QStringLiteral("grid-enlarged"),
                  [](const ShotContext&) -> QWidget* { return grid_scene::scene(true); });
