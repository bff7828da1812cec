// Scenes "recordsettings" and "backup": the record settings page over the real
// core with four record drives and window 3's weekday plan, and the backup page
// after a real backup of the administrator's folder with its success toast.
#include "SceneColors.h"
#include "ScenePicture.h"
#include "ShotCore.h"
#include "ShotSceneRegistry.h"
#include "management/BackupWidget.h"
#include "management/RecordDriveList.h"
#include "management/RecordSettings.h"
#include "TarskClient.h"
#include "TarskRecords.h"
#include "common/ProgramDir.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPropertyAnimation>
#include <QToolButton>

namespace record_scenes {

QString folderOfHome(const QString& name)
{
  const QString path = CProgramDir::FilePath(name);
  QDir().mkpath(path);
  return path + QLatin1Char('/');
}

void storeWeekdayPlan(int window)
{
  Tarsk_RecordPlan plan;
  initRecordPlan(&plan);
  plan.WindowNumber = window;
  plan.Enable = 1;
  plan.Begin = 8 * 3600;
  plan.End = 18 * 3600;
  plan.bMon = plan.bTue = plan.bWedn = plan.bThur = plan.bFri = 1;
  Tarsk_Client_SetRecordPlan(&plan);
}

QWidget* recordSettingsScene(const ShotContext&)
{
  auto* core = new CShotCore(nullptr);
  QStringList drives;
  for (const char* name : {"disk1", "disk2", "usb", "nas"})
    drives << folderOfHome(QLatin1String(name));
  CRecordDriveList::installFolders(drives);
  CRecordDriveList::installFreeBytes([](const QString&) { return qint64(120) << 30; });
  storeWeekdayPlan(2);
  Tarsk_RecordSettings settings;
  settings.LeaveSpace = 8000;
  settings.PackageTime = 60;
  settings.IsCover = 1;
  settings.Disks.push_back(drives.at(1).toLocal8Bit().toStdString());
  settings.Disks.push_back(drives.at(3).toLocal8Bit().toStdString());
  Tarsk_Client_SetRecordSettings(&settings);

  auto* page = new CRecordSettings(nullptr);
  core->setParent(page);
  fillWithWindowBack(page);
  page->resize(909, 595);
  page->show();
  CShotCore::settle(100);
  auto* windows = page->findChild<QComboBox*>(QStringLiteral("comboBoxWindow"));
  windows->setCurrentIndex(windows->findData(2));
  return page;
}

// The page with the toast as it stands between fading in and out, drawn where
// the toast shows itself: over the middle of the page.
QWidget* backupScene(const ShotContext&)
{
  auto* core = new CShotCore(nullptr);
  auto* page = new CBackupWidget(nullptr);
  core->setParent(page);
  fillWithWindowBack(page);
  page->resize(909, 300);
  const QString target = folderOfHome(QStringLiteral("backups/2026-12-17"));
  page->backupPathField()->setText(target.chopped(1));
  page->recoveryPathField()->setText(folderOfHome(QStringLiteral("backups/2026-12-01")).chopped(1));
  page->show();
  CShotCore::settle(100);
  page->onDevicesExportClicked();
  FancyMessageBox* toast = FancyMessageBox::instance();
  if (auto* animation = toast->findChild<QPropertyAnimation*>()) {
    animation->pause();
    animation->setCurrentTime(2000);
  }
  CShotCore::settle(100);
  QPixmap picture = page->grab();
  const QPixmap toastPicture = toast->grab();
  {
    QPainter painter(&picture);
    const QSize free = page->size() - toast->size();
    painter.drawPixmap(QPoint(free.width() / 2, free.height() * 2 / 3), toastPicture);
  }
  toast->hide();
  return composedPictureScene(page, picture);
}

}  // namespace record_scenes

AMBREL_SHOT_SCENE(QStringLiteral("recordsettings"), record_scenes::recordSettingsScene);
AMBREL_SHOT_SCENE(QStringLiteral("backup"), record_scenes::backupScene);
