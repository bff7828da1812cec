// Scenes "grid" and "grid-enlarged": a live-view grid of video cells in the
// 13-window arrangement, the centre cell active with its border, idle cells
// on the skin's background, one playing cell with its title bar and buttons
// and a text over another; then that playing cell enlarged to the page.
#include "ShotSceneRegistry.h"
#include "liveview/VideoWidget.h"
#include "liveview/VideoWnd.h"

#include <QCoreApplication>

// Named, not anonymous: the scenes share compilation units, and each has
// its own tr() with its own context.
namespace grid_scene {

QString tr(const char* text)
{
  return QCoreApplication::translate("GridScene", text);
}

const QSize kSceneSize(1280, 800);
const int kPlayingCell = 1;  // top left, beside the centre cell
const int kTextCell = 6;     // right of the centre cell

CVideoWnd* liveGrid()
{
  auto* grid = new CVideoWnd;
  grid->setFixedSize(kSceneSize);
  grid->setAttribute(Qt::WA_StyledBackground);
  grid->initWnd(DisplayLive, CVideoWnd::kMaxWindows, 6);
  grid->SetShowWndNum(13);
  grid->SetActiveWnd(grid->wndHandle(0), true);
  void* playing = grid->wndHandle(kPlayingCell);
  grid->setWndPlaying(playing, true);
  // A channel name as the device reports it: shown as it stands.
  grid->setWndTitle(playing, QStringLiteral("Front Door - CH01"));
  grid->setWndMessage(grid->wndHandle(kTextCell), tr("Device offline"));
  return grid;
}

QWidget* grid(const ShotContext&)
{
  return liveGrid();
}

QWidget* enlargedGrid(const ShotContext&)
{
  CVideoWnd* grid = liveGrid();
  void* playing = grid->wndHandle(kPlayingCell);
  grid->SetActiveWnd(playing, true);
  grid->slot_dbWndClick(playing);
  return grid;
}

}  // namespace grid_scene

AMBREL_SHOT_SCENE(QStringLiteral("grid"), grid_scene::grid);
AMBREL_SHOT_SCENE(QStringLiteral("grid-enlarged"), grid_scene::enlargedGrid);
