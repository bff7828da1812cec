#pragma once

#include "widgets/DropWidget.h"

class QLineEdit;
class QToolButton;

// The main window's "Backup" page: backs the logged-in user's data folder up
// into a folder the operator chooses, and hands a backup folder to the
// data-restore program, which restores it once the program has ended.
class CBackupWidget : public CDropWidget {
  Q_OBJECT

public:
  explicit CBackupWidget(QWidget* parent = nullptr);

  static constexpr const char* kRestoreProgramName = "ambrel-restore";
  // The data-restore program beside the executable; tests put one of their own.
  static QString restoreProgram();
  static void setRestoreProgram(const QString& path);

  // <program dir>/data/users/<name> of the logged-in user; empty without a
  // usable name.
  static QString userDataFolder();

  QLineEdit* backupPathField() const { return m_backupPath; }
  QLineEdit* recoveryPathField() const { return m_recoveryPath; }

public slots:
  void onDevicesExportPathBtnClicked();
  void onDevicesExportClicked();
  void onDevicesImportPathBtnClicked();
  void onDevicesImportClicked();

private:
  QString chooseFolder();
  bool holdsBackup(const QString& folder) const;

  QLineEdit* m_backupPath = nullptr;
  QLineEdit* m_recoveryPath = nullptr;
};
