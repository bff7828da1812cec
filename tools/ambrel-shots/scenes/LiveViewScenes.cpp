// Scenes "liveview" and "liveview-4": the first monitor page over the real
// core with emulated video. "liveview" shows 16 windows, nine of them with
// the pictures of three devices, the active cell with its border and bar,
// one cell digitally zoomed and the PTZ panel open, beside the tree with
// its playing channels; "liveview-4" the page as it starts, in 4 windows.
#include "ShotCore.h"
#include "ShotLivePage.h"
#include "SceneColors.h"
#include "ShotSceneRegistry.h"

#include "liveview/DisplayWidget.h"
#include "liveview/PtzCtrlPanel.h"
#include "liveview/RealPlayWidget.h"
#include "liveview/SubWidget.h"
#include "liveview/VideoWidget.h"
#include "liveview/VideoWnd.h"

#include <QLabel>
#include <QPainter>

#include <memory>

namespace liveview_scene {

constexpr int kDemoCamera = 1;
constexpr int kDemoRecorder = 2;         // four analog channels
constexpr int kDemoNetworkRecorder = 3;  // four digital channels
const QSize kSceneSize(1440, 860);

// The page as the screen shows it, with the floating PTZ panel (a window of
// its own, which a grab of the page leaves out) painted where it stands.
QWidget* sheetOf(QWidget* owner, CRealPlayWidget* page)
{
  QPixmap sheet = owner->grab();
  CPtzCtrlPanel* ptz = page->displayArea()->grid()->ptzPanel();
  if (ptz && ptz->isVisible()) {
    QPainter painter(&sheet);
    const QPoint at = owner->mapFromGlobal(ptz->mapToGlobal(QPoint(0, 0)));
    painter.drawPixmap(at, ptz->grab());
  }
  auto* label = new QLabel;
  label->setPixmap(sheet);
  label->setFixedSize(sheet.size());
  return label;
}

QWidget* scene(int split)
{
  auto owner = std::make_unique<QWidget>();
  owner->resize(kSceneSize);
  fillWithWindowBack(owner.get());
  auto* core = new CShotCore(owner.get());
  if (!core->loggedIn())
    return owner.release();
  CShotCore::waitForDefaultGroup();
  const int shop = core->addGroup(QStringLiteral("Shop"));
  const int camera = core->addDemoDevice(kDemoCamera, 0, QStringLiteral("Lobby Camera"));
  const int recorder = core->addDemoDevice(kDemoRecorder, shop > 0 ? shop : 0, QStringLiteral("Shop Recorder"));
  const int network =
      core->addDemoDevice(kDemoNetworkRecorder, shop > 0 ? shop : 0, QStringLiteral("Warehouse NVR"));
  QList<CShotLivePage::Opened> wanted{{camera, 0, 0}, {recorder, 0, 1}, {recorder, 1, 2}, {recorder, 2, 3}};
  if (split > 4)
    wanted << CShotLivePage::Opened{recorder, 3, 4} << CShotLivePage::Opened{network, 0, 5}
           << CShotLivePage::Opened{network, 1, 6} << CShotLivePage::Opened{network, 2, 7}
           << CShotLivePage::Opened{network, 3, 8};
  CRealPlayWidget* page = CShotLivePage::open(owner.get(), split, wanted);
  CVideoWnd* grid = page->displayArea()->grid();
  grid->SetActiveWnd(grid->wndHandle(split > 4 ? 5 : 0), true);
  page->setGeometry(QRect(QPoint(0, 0), kSceneSize));
  owner->show();
  if (split > 4) {
    // The recorder's second channel zoomed into its upper left quarter.
    void* zoomed = grid->wndHandle(2);
    CVideoWidget* cell = grid->wndWidget(zoomed);
    const int width = cell->subWidget()->width();
    const int height = cell->subWidget()->height();
    page->displayArea()->slot_SelectRegion(zoomed, QPoint(0, CDisplayWidget::kLiveTitleHeight),
                                           QPoint(width / 2, CDisplayWidget::kLiveTitleHeight + (height - 20) / 2),
                                           width, height);
    page->displayArea()->slot_PtzClicked();
  }
  QList<int> cells;
  for (const CShotLivePage::Opened& channel : wanted)
    cells << channel.cell;
  CShotLivePage::letVideoRun(grid, cells);
  return sheetOf(owner.get(), page);
}

}  // namespace liveview_scene

AMBREL_SHOT_SCENE(QStringLiteral("liveview"), [](const ShotContext&) -> QWidget* { return liveview_scene::scene(16); });
AMBREL_SHOT_SCENE(QStringLiteral("liveview-4"),
                  [](const ShotContext&) -> QWidget* { return liveview_scene::scene(4); });
