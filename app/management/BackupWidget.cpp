/*
 * Lets the operator choose one folder to back the user's data up into and another to recover it
 * from. A backup runs inside this program through CUserDataBackup, and its status picks the
 * message shown. A recovery only checks the chosen folder here, then starts a separate program
 * with the source and target folders and ends this one. Both actions read their path from a field
 * that the matching Browse button fills, and check it again when they run.
 */
#include "BackupWidget.h"

#include "TarskRecords.h"
#include "common/ProgramDir.h"
#include "common/UserFolder.h"
#include "gateway/GlobalLogic.h"
#include "gateway/UserRights.h"
#include "management/UserDataBackup.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QToolButton>


namespace {

// Shared by the whole process, not kept per page. Empty means the default program beside the
// executable.
QString s_restoreProgram;

QToolButton* backupPageButton(const QString& text)
{
  auto* button = new QToolButton;
  button->setText(text);
  button->setObjectName(QStringLiteral("CommonToolButton"));
  return button;
}

}  // namespace

CBackupWidget::CBackupWidget(QWidget* parent) : CDropWidget(parent)
{
  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(20, 20, 20, 4);
  auto* group = new QGroupBox;
  group->setObjectName(QStringLiteral("ButtonPanelGroup"));
  page->addWidget(group);
  // The group has no layout, so this panel is placed by hand and keeps its size when the page is
  // resized.
  auto* inner = new QWidget(group);
  inner->setFixedSize(700, 120);
  inner->move(30, 30);
  auto* grid = new QGridLayout(inner);

  m_backupPath = new QLineEdit;
  // Both fields are disabled, so the operator cannot type a path and fills them only through the
  // folder dialog.
  m_backupPath->setEnabled(false);
  m_recoveryPath = new QLineEdit;
  m_recoveryPath->setEnabled(false);
  QToolButton* backupBrowse = backupPageButton(tr("Browse"));
  QToolButton* backup = backupPageButton(tr("Backup"));
  QToolButton* recoveryBrowse = backupPageButton(tr("Browse"));
  QToolButton* recovery = backupPageButton(tr("Recovery"));
  // The labels name the paths; the two Browse buttons say which they browse.
  auto* backupLabel = new QLabel(tr("Backup data path:"));
  backupLabel->setBuddy(m_backupPath);
  auto* recoveryLabel = new QLabel(tr("Recovery data path:"));
  recoveryLabel->setBuddy(m_recoveryPath);
  backupBrowse->setAccessibleName(tr("Browse backup data path"));
  recoveryBrowse->setAccessibleName(tr("Browse recovery data path"));
  grid->addWidget(backupLabel, 0, 0);
  grid->addWidget(m_backupPath, 0, 1);
  grid->addWidget(backupBrowse, 0, 2);
  grid->addWidget(backup, 0, 3);
  grid->addWidget(recoveryLabel, 1, 0);
  grid->addWidget(m_recoveryPath, 1, 1);
  grid->addWidget(recoveryBrowse, 1, 2);
  grid->addWidget(recovery, 1, 3);

  connect(backupBrowse, &QToolButton::clicked, this, &CBackupWidget::onDevicesExportPathBtnClicked);
  connect(backup, &QToolButton::clicked, this, &CBackupWidget::onDevicesExportClicked);
  connect(recoveryBrowse, &QToolButton::clicked, this, &CBackupWidget::onDevicesImportPathBtnClicked);
  connect(recovery, &QToolButton::clicked, this, &CBackupWidget::onDevicesImportClicked);
}

QString CBackupWidget::restoreProgram()
{
  if (!s_restoreProgram.isEmpty())
    return s_restoreProgram;
  return CProgramDir::ExecutableDir() + QLatin1Char('/') + QLatin1String(kRestoreProgramName);
}

void CBackupWidget::setRestoreProgram(const QString& path)
{
  // An empty path brings the default program back.
  s_restoreProgram = path;
}

QString CBackupWidget::userDataFolder()
{
  const QString user = CUserRights::loggedInUserName();
  // Without a logged-in user the result is empty rather than a path built from an empty name; the
  // recovery tests for that before it uses the folder.
  return user.isEmpty() ? QString() : CUserFolder::Path(user, CUserFolder::LocalAccount);
}

QString CBackupWidget::chooseFolder()
{
  // A cancelled dialog empties the field on purpose: the next action then
  // asks for a path instead of using a stale one.
  return QFileDialog::getExistingDirectory(this, tr("browse folder"), QStringLiteral("/"),
                                           QFileDialog::ShowDirsOnly);
}

void CBackupWidget::onDevicesExportPathBtnClicked()
{
  m_backupPath->setText(chooseFolder());
}

void CBackupWidget::onDevicesImportPathBtnClicked()
{
  m_recoveryPath->setText(chooseFolder());
}

void CBackupWidget::onDevicesExportClicked()
{
  const QString target = m_backupPath->text();
  // The folder may have been deleted or unmounted since it was chosen, so its existence is tested
  // at the moment of use.
  if (target.isEmpty() || !QFileInfo(target).isDir()) {
    FancyMessageBox::showMessage(tr("please select file path"));
    return;
  }
  const CUserDataBackup::Result result = CUserDataBackup::backup(userDataFolder(), target);
  // There is no default branch, so a compiler that warns about unhandled enumerators points here
  // when a status is added.
  switch (result.status) {
  case CUserDataBackup::Written: FancyMessageBox::showMessage(tr("Backup data succeed")); break;
  case CUserDataBackup::SomeFailed:
    FancyMessageBox::showMessage(tr("Backup data failed: %1 file(s) could not be written").arg(result.failed));
    break;
  case CUserDataBackup::NoUserFolder: FancyMessageBox::showMessage(tr("The user's data folder is missing")); break;
  case CUserDataBackup::TargetRefused:
    FancyMessageBox::showMessage(tr("The backup cannot be kept in the program folder or its data folder"));
    break;
  case CUserDataBackup::MapsRefused:
    FancyMessageBox::showMessage(tr("The maps folder is a link or not a folder"));
    break;
  }
}

bool CBackupWidget::holdsBackup(const QString& folder) const
{
  // Looks at regular files directly in the folder; links are left out and subfolders are not
  // searched. One file with a data file name is enough, so a true result does not mean that the
  // backup is complete.
  const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks);
  for (const QFileInfo& entry : entries) {
    if (CUserDataBackup::isDataFileName(entry.fileName()))
      return true;
  }
  return false;
}

void CBackupWidget::onDevicesImportClicked()
{
  const QString source = m_recoveryPath->text();
  if (source.isEmpty() || !QFileInfo(source).isDir()) {
    FancyMessageBox::showMessage(tr("please select file path"));
    return;
  }
  const QString userFolder = userDataFolder();
  // The canonical path has links and ".." resolved, so the user's own folder is recognised as the
  // source even when it was chosen through a link. It is also the path handed to the restore
  // program.
  const QString canonicalSource = QFileInfo(source).canonicalFilePath();
  if (userFolder.isEmpty() || canonicalSource == QFileInfo(userFolder).canonicalFilePath() ||
      !holdsBackup(canonicalSource)) {
    FancyMessageBox::showMessage(tr("The folder holds no backup"));
    return;
  }
  // Only the result 0 goes on. With any other the program keeps running and nothing has been
  // changed.
  if (CMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                            tr("Recovery data need reboot the application, do you reboot application now?"),
                            tr("Yes"), tr("No"), QString()) != 0)
    return;
  // By absolute path with an argument list: no shell sees the paths.
  if (!QProcess::startDetached(restoreProgram(), {canonicalSource, userFolder})) {
    FancyMessageBox::showMessage(tr("The data-restore program could not be started"));
    return;
  }
  // Reached only after the restore program has started, so a failed start leaves this program
  // running. A successful start says nothing about how the restore ends. exit() makes the event
  // loop return, so this handler still finishes normally.
  QCoreApplication::exit(0);
}
