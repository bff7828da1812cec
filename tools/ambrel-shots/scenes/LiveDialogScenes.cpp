// Scenes "capture" and "saveview": the live view's two dialogs. The capture
// dialog shows a real snapshot, a .bmp the player wrote of the demo camera's
// stream through the core; the save-view dialog has a name typed in.
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "gateway/GlobalLogic.h"
#include "liveview/AddViewProjectDlg.h"
#include "liveview/CaptureDialog.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMetaObject>

// Named, not anonymous: the scenes share compilation units, and each has
// its own tr() with its own context.
namespace live_dialog_scenes {

QString tr(const char* text)
{
  return QCoreApplication::translate("LiveDialogScenes", text);
}

constexpr int kDemoCamera = 1;

bool connected(int device)
{
  Tarsk_DeviceInfo info{};
  return CGlobalLogic::instance()->getDeviceInfo(device, &info) == 1 && info.status == 1 && info.LoginHandle > 0;
}

// Asks the core for a snapshot of the camera's channel and waits for the
// path it reports; empty when none came.
QString snapshotOf(int camera)
{
  QString path;
  const auto note = [&](long device, int, int, const QString& picture) {
    if (device == camera)
      path = picture;
  };
  // A capture of a channel that no window shows comes back on the
  // configuration pages' signal.
  const QMetaObject::Connection reported[] = {
      QObject::connect(CGlobalLogic::instance(), &CGlobalLogic::capturePicture, note),
      QObject::connect(CGlobalLogic::instance(), &CGlobalLogic::capturePictureByDeviceConfig, note)};
  if (CGlobalLogic::instance()->captureByChannel(camera, 0, 0) >= 0)
    CShotCore::waitFor([&] { return !path.isEmpty(); });
  for (const QMetaObject::Connection& connection : reported)
    QObject::disconnect(connection);
  return path;
}

QWidget* capture(const ShotContext&)
{
  auto* dialog = new CCaptureDialog;
  // The core goes with the dialog, after it.
  auto* core = new CShotCore(dialog);
  if (!core->loggedIn())
    return dialog;
  // The core makes the default group during its start-up after the login.
  CShotCore::waitFor([] {
    Tarsk_DeviceGroupInfo group{};
    return CGlobalLogic::instance()->getGroupInfo(0, &group) == 1;
  });
  const int camera = core->addDemoDevice(kDemoCamera, 0, tr("Entrance camera"));
  CShotCore::waitFor([&] { return camera > 0 && connected(camera); });
  const QString path = snapshotOf(camera);
  if (!path.isEmpty())
    dialog->setPicture(camera, 0, 0, path);
  return dialog;
}

QWidget* saveView(const ShotContext&)
{
  auto* dialog = new CAddViewProjectDlg;
  dialog->nameEdit()->setText(tr("Entrance overview"));
  return dialog;
}

}  // namespace live_dialog_scenes

AMBREL_SHOT_SCENE(QStringLiteral("capture"), live_dialog_scenes::capture);
AMBREL_SHOT_SCENE(QStringLiteral("saveview"), live_dialog_scenes::saveView);
