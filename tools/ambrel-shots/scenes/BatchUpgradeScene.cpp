// Scene "batchupgrade": the batch upgrade page over the real core in the
// middle of a batch: the recorder upgrading (held at 40 %),
// the yard camera ticked and waiting behind it, and beside them the outcomes
// an earlier batch left on two cameras, one success and one failure.
#include "SceneColors.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "common/ProgramDir.h"
#include "gateway/GlobalLogic.h"
#include "management/BatchUpgradeWidget.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/ModelManager.h"

#include <QFile>
#include <QStandardItemModel>

namespace batch_upgrade_scene {

constexpr int kFailedIncompatible = -11805;

QWidget* batchUpgradeScene(const ShotContext&)
{
  auto* core = new CShotCore(nullptr);
  // Names as an installer gives them: the same in every language.
  const int site = core->addGroup(QStringLiteral("Site A"));
  const int camera = core->addDemoDevice(1, site, QStringLiteral("IPC-01"));
  const int door = core->addDemoDevice(4, site, QStringLiteral("IPC-02"));
  const int recorder = core->addDemoDevice(2, site, QStringLiteral("DVR-01"));
  const int yard = core->addDemoDevice(5, site, QStringLiteral("IPC-03"));
  CShotCore::waitFor([] { return CModelManager::instance()->getModel(UpgradeListModel)->rowCount() >= 4; });
  CShotCore::waitFor([recorder] {
    Tarsk_DeviceInfo info{};
    return CGlobalLogic::instance()->getDeviceInfo(recorder, &info) >= 0 && info.status == 1;
  });

  auto* page = new CBatchUpgradeWidget(nullptr);
  core->setParent(page);
  fillWithWindowBack(page);
  page->resize(1080, 420);
  page->show();

  // What an earlier batch left on the two shop cameras.
  page->onUpdateDeviceBatchUpgradeProgress(camera, 1, 2, 100, 1, 1);
  page->onUpdateDeviceBatchUpgradeProgress(door, 1, 2, 30, 0, kFailedIncompatible);

  const QString firmware = CProgramDir::FilePath(QStringLiteral("FW_IPC_V3.1.0.bin"));
  QFile file(firmware);
  if (file.open(QIODevice::WriteOnly))
    file.write(QByteArray(256 * 1024, '\x5a'));
  file.close();
  page->acceptFirmwarePath(firmware);
  for (int device : {recorder, yard})
    CModelManager::instance()->findItem(UpgradeListModel, device)->setCheckState(Qt::Checked);

  // Hold the table as it stands at 40 % for the picture; the batch goes on
  // unseen. Connected after the page, so the page has shown that report.
  bool held = false;
  QObject::connect(CGlobalLogic::instance(), &CGlobalLogic::updateDeviceBatchUpgradeProgress, page,
                   [page, recorder, &held](long device, long, int, int progress, int, int) {
                     if (held || device != recorder || progress < 40)
                       return;
                     held = true;
                     QObject::disconnect(CGlobalLogic::instance(), nullptr, page, nullptr);
                   },
                   Qt::QueuedConnection);
  page->onBtnUpgrade();
  CShotCore::waitFor([&held] { return held; });
  if (FancyMessageBox* toast = FancyMessageBox::existingInstance())
    toast->hide();
  return page;
}

}  // namespace batch_upgrade_scene

AMBREL_SHOT_SCENE(QStringLiteral("batchupgrade"), batch_upgrade_scene::batchUpgradeScene);
