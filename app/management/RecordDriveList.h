// The drives that local recording may write to. Linux has no drive letters:
// the offered drives are the mounted, ready, writable volumes of real file
// systems, each by the folder the operator can write to on it.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CRecordDriveList {
public:
  // The roots ("/media/disk/", "$HOME/") on which a probe folder could be
  // made, in volume order; the probe leaves nothing behind.
  static QStringList writableRoots();
  // Free bytes of the volume that holds root for the operator; -1 when the
  // query fails.
  static qint64 freeBytes(const QString& root);

  // Tests put folders of their own in place of the mounted volumes, and a
  // free-space answer in place of the volume's (null: the real one).
  static void installFolders(const QStringList& roots);
  static void installFreeBytes(std::function<qint64(const QString&)> freeBytes);
  static void uninstall();

  static constexpr const char* kProbeFolder = "drvprobe/";

private:
  static QStringList candidateRoots();
  static bool probe(const QString& root);
};
