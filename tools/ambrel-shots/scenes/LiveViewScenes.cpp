// Scenes "liveview" and "liveview-4": the first monitor page over the real
// core with emulated video. "liveview" shows 16 windows, nine of them with
// the pictures of three devices, the active cell with its border and bar,
// one cell digitally zoomed and the PTZ panel open, beside the tree with
// its playing channels; "liveview-4" the page as it starts, in 4 windows.
#include "ShotCore.h"
#include "SceneColors.h"
#include "ShotSceneRegistry.h"

#include "gateway/GlobalLogic.h"
#include "liveview/DisplayWidget.h"
#include "liveview/PtzCtrlPanel.h"
#include "liveview/RealPlayWidget.h"
#include "liveview/SubWidget.h"
#include "liveview/VideoFrame.h"
#include "liveview/VideoWidget.h"
#include "liveview/VideoWnd.h"

#include "widgets/ModelManager.h"
#include "widgets/ModelRoles.h"

#include "TarskClient.h"

#include <QLabel>
#include <QPainter>


#include <memory>
#include <vector>

namespace liveview_scene {

constexpr int kDemoCamera = 1;
constexpr int kDemoRecorder = 2;         // four analog channels
constexpr int kDemoNetworkRecorder = 3;  // four digital channels
const QSize kSceneSize(1440, 860);

struct Opened {
  int device;
  int channel;
};

QImage pictureOf(CVideoWidget* cell)
{
  return cell->subWidget()->videoFrame()->grab().toImage();
}

// Every emulated picture has white in it (the captions, the marker's cells);
// the idle look has none.
bool showsPicture(const QImage& image)
{
  for (int y = 0; y < image.height(); y += 4)
    for (int x = 0; x < image.width(); x += 4)
      if (qGray(image.pixel(x, y)) > 220)
        return true;
  return false;
}

// Lets the player paint pictures into every playing cell. The first
// pictures may have been made for the size a cell had before the page was
// laid out and come out blurred; a cell whose picture has changed twice
// since it showed one has had a picture made for its size.
void letVideoRun(CVideoWnd* grid, int cells)
{
  std::vector<QImage> seen(static_cast<size_t>(cells));
  std::vector<int> changes(static_cast<size_t>(cells), 0);
  CShotCore::waitFor([&] {
    bool settled = true;
    for (int cell = 0; cell < cells; ++cell) {
      if (changes[size_t(cell)] >= 2)
        continue;
      const QImage now = pictureOf(grid->wndWidget(grid->wndHandle(cell)));
      if (showsPicture(now)) {
        if (!seen[size_t(cell)].isNull() && now != seen[size_t(cell)])
          ++changes[size_t(cell)];
        seen[size_t(cell)] = now;
      }
      settled = settled && changes[size_t(cell)] >= 2;
    }
    return settled;
  }, 8000);
}

CRealPlayWidget* monitorPage(QWidget* owner, int split, const QList<Opened>& wanted, int activeCell)
{
  auto* page = new CRealPlayWidget(owner, 0);
  page->setWindowMode(split);
  CVideoWnd* grid = page->displayArea()->grid();
  for (int cell = 0; cell < wanted.size(); ++cell)
    CGlobalLogic::instance()->startPreview(wanted[cell].device, wanted[cell].channel, cell, 0);
  CShotCore::waitFor([&] {
    for (int cell = 0; cell < wanted.size(); ++cell)
      if (!grid->wndWidget(grid->wndHandle(cell))->isPlaying())
        return false;
    return true;
  });
  grid->SetActiveWnd(grid->wndHandle(activeCell), true);
  return page;
}

// The core makes the default group during its start-up after the login;
// when the first listing came too early, the groups are listed once more.
void waitForDefaultGroup()
{
  CShotCore::waitFor([] {
    Tarsk_DeviceGroupInfo group{};
    return CGlobalLogic::instance()->getGroupInfo(0, &group) == 1;
  });
  if (!CModelManager::instance()->findGroupItem(LiveTreeModel, 0))
    CGlobalLogic::instance()->loadDevices();
}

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
  waitForDefaultGroup();
  const int shop = core->addGroup(QStringLiteral("Shop"));
  const int camera = core->addDemoDevice(kDemoCamera, 0, QStringLiteral("Lobby Camera"));
  const int recorder = core->addDemoDevice(kDemoRecorder, shop > 0 ? shop : 0, QStringLiteral("Shop Recorder"));
  const int network =
      core->addDemoDevice(kDemoNetworkRecorder, shop > 0 ? shop : 0, QStringLiteral("Warehouse NVR"));
  QList<Opened> wanted{{camera, 0}, {recorder, 0}, {recorder, 1}, {recorder, 2}};
  if (split > 4)
    wanted << Opened{recorder, 3} << Opened{network, 0} << Opened{network, 1} << Opened{network, 2}
           << Opened{network, 3};
  CRealPlayWidget* page = monitorPage(owner.get(), split, wanted, split > 4 ? 5 : 0);
  page->setGeometry(QRect(QPoint(0, 0), kSceneSize));
  owner->show();
  if (split > 4) {
    // The recorder's second channel zoomed into its upper left quarter.
    CVideoWnd* grid = page->displayArea()->grid();
    void* zoomed = grid->wndHandle(2);
    CVideoWidget* cell = grid->wndWidget(zoomed);
    const int width = cell->subWidget()->width();
    const int height = cell->subWidget()->height();
    page->displayArea()->slot_SelectRegion(zoomed, QPoint(0, CDisplayWidget::kLiveTitleHeight),
                                           QPoint(width / 2, CDisplayWidget::kLiveTitleHeight + (height - 20) / 2),
                                           width, height);
    page->displayArea()->slot_PtzClicked();
  }
  letVideoRun(page->displayArea()->grid(), int(wanted.size()));
  return sheetOf(owner.get(), page);
}

}  // namespace liveview_scene

AMBREL_SHOT_SCENE(QStringLiteral("liveview"), [](const ShotContext&) -> QWidget* { return liveview_scene::scene(16); });
AMBREL_SHOT_SCENE(QStringLiteral("liveview-4"),
                  [](const ShotContext&) -> QWidget* { return liveview_scene::scene(4); });
