// Scenes "home" and "about": the home page with the main window's function
// buttons in their three groups, and the about dialog of a build whose
// version file names every value.
#include "AboutDialog.h"
#include "FuncWidgetManager.h"
#include "HomeWidget.h"
#include "SceneColors.h"
#include "ShotSceneRegistry.h"
#include "common/ProgramDir.h"
#include "gateway/AppVersionInfo.h"
#include "widgets/Skin.h"

#include <QCoreApplication>
#include <QFile>

// Named, not anonymous: the scenes share compilation units, and each has
// its own tr() with its own context.
namespace home_scenes {

QString tr(const char* text)
{
  return QCoreApplication::translate("HomeScenes", text);
}

struct FunctionButton {
  int group;
  const char* name;
  const char* icon;
  int id;
};

// The main window's buttons in its order, for the built-in administrator.
const FunctionButton kButtons[] = {
    {0, QT_TRANSLATE_NOOP("HomeScenes", "Monitor"), "/buttons/Monitor.png", FuncMonitor},
    {0, QT_TRANSLATE_NOOP("HomeScenes", "Device Manager"), "/buttons/DeviceManager.png", FuncDeviceManager},
    {0, QT_TRANSLATE_NOOP("HomeScenes", "Playback"), "/buttons/PlayBack.png", FuncPlayback},
    {0, QT_TRANSLATE_NOOP("HomeScenes", "Record Settings"), "/buttons/RecordSettings.png", FuncRecordSettings},
    {0, QT_TRANSLATE_NOOP("HomeScenes", "Log"), "/buttons/Log.png", FuncLog},
    {0, QT_TRANSLATE_NOOP("HomeScenes", "Alarm Info"), "/buttons/AlarmInfo.png", FuncAlarmInfo},
    {1, QT_TRANSLATE_NOOP("HomeScenes", "Device Config"), "/buttons/DeviceConfig.png", FuncDeviceConfig},
    {1, QT_TRANSLATE_NOOP("HomeScenes", "Alarm Config"), "/buttons/AlarmConfig.png", FuncAlarmConfig},
    {1, QT_TRANSLATE_NOOP("HomeScenes", "Tour Config"), "/buttons/TourConfig.png", FuncTourConfig},
    {1, QT_TRANSLATE_NOOP("HomeScenes", "User Manager"), "/buttons/UserManager.png", FuncUserManager},
    {1, QT_TRANSLATE_NOOP("HomeScenes", "System Config"), "/buttons/SystemConfig.png", FuncSystemConfig},
    {2, QT_TRANSLATE_NOOP("HomeScenes", "Map"), "/buttons/Map.png", FuncMap},
    {2, QT_TRANSLATE_NOOP("HomeScenes", "Decoder"), "/buttons/decoder.png", FuncDecoder},
    {2, QT_TRANSLATE_NOOP("HomeScenes", "Backup"), "/buttons/Backup.png", FuncBackup},
    {2, QT_TRANSLATE_NOOP("HomeScenes", "Batch Upgrade"), "/buttons/BatchUpgrade.png", FuncBatchUpgrade},
};

QWidget* homeScene()
{
  auto* home = new CHomeWidget;
  fillWithWindowBack(home);
  for (const FunctionButton& button : kButtons) {
    const QString name = tr(button.name);
    home->addFunctionButton(button.group, name, name, skinIcon(QLatin1String(button.icon)), button.id);
  }
  home->resize(1280, 730);
  return home;
}

QWidget* aboutScene()
{
  const QString path = CProgramDir::FilePath(QStringLiteral("version.txt"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return nullptr;
  file.write("[info]\nappname=Ambrel\nversion=V1.4.2.0.0\nreleasedate=20261217\n"
             "email=support@ambrel.example\nhomepage=https://ambrel.example\n");
  file.close();
  const CAppVersionInfo info(path);
  QCoreApplication::setApplicationName(QStringLiteral("Ambrel"));
  return new CAboutDialog(info, nullptr);
}

}  // namespace home_scenes

AMBREL_SHOT_SCENE(QStringLiteral("home"), [](const ShotContext&) -> QWidget* { return home_scenes::homeScene(); });
AMBREL_SHOT_SCENE(QStringLiteral("about"), [](const ShotContext&) -> QWidget* { return home_scenes::aboutScene(); });
