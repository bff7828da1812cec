// A program directory for the idle benchmark: a world of three emulated
// devices, the build's skins and texts linked in, the three devices in the
// administrator's device list, and the GUI's automatic login of the
// administrator, as an operator leaves it after setting up.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

class CIdleHome {
public:
  // bin: the folder of the built programs (tarsk-harness, Ambrel).
  explicit CIdleHome(const QString& bin);

  // False with why when a step failed.
  bool Make(QString* why);
  // The environment the programs run in: AMBREL_HOME and DEVEMU_WORLD.
  QProcessEnvironment Environment() const;
  // The administrator's log database, which the GUI opens once logged in.
  QString LogDatabase() const;
  QString Harness() const { return m_bin + QStringLiteral("/tarsk-harness"); }
  QString Gui() const { return m_bin + QStringLiteral("/Ambrel"); }

  // The harness script that logs the administrator in and waits until the
  // three devices of the list are logged in too.
  static QByteArray LoginScript();
  // What the harness prints for each wait that was met.
  static const char* const kWaitMet;

private:
  bool WriteWorld();
  bool LinkBuildFolders();
  bool AddDevices(QString* why);
  bool WriteGuiLogin();

  QString m_bin;
  QTemporaryDir m_dir;
};
