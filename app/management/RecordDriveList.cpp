#include "RecordDriveList.h"

#include <QDir>
#include <QSet>
#include <QStorageInfo>

namespace {

QStringList s_installedFolders;
bool s_foldersInstalled = false;
std::function<qint64(const QString&)> s_installedFreeBytes;

// Kernel and in-memory file systems: nothing recorded there survives, or the
// operator cannot write there at all.
bool isPseudoFileSystem(const QByteArray& type)
{
  static const QSet<QByteArray> pseudo{
      "proc",    "sysfs",   "tmpfs",    "devtmpfs", "overlay",   "squashfs", "ramfs",      "devpts",
      "cgroup",  "cgroup2", "securityfs", "debugfs", "tracefs",  "pstore",   "bpf",        "mqueue",
      "hugetlbfs", "fusectl", "configfs", "autofs",  "nsfs",     "efivarfs", "binfmt_misc", "rpc_pipefs"};
  return pseudo.contains(type);
}

QString withSlash(QString path)
{
  if (!path.endsWith(QLatin1Char('/')))
    path += QLatin1Char('/');
  return path;
}

}  // namespace

QStringList CRecordDriveList::candidateRoots()
{
  if (s_foldersInstalled)
    return s_installedFolders;
  // A one-disk desktop has only the volume of the home folder, whose mount
  // point ("/") the operator cannot write to: that volume is offered as the
  // home folder.
  const QString homeVolume = QStorageInfo(QDir::homePath()).rootPath();
  QStringList roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady() || volume.isReadOnly() || isPseudoFileSystem(volume.fileSystemType()))
      continue;
    if (volume.rootPath() == homeVolume)
      roots << withSlash(QDir::homePath());
    else
      roots << withSlash(volume.rootPath());
  }
  roots.removeDuplicates();
  return roots;
}

bool CRecordDriveList::probe(const QString& root)
{
  // mkdir fails on a read-only volume and where the probe folder already
  // stands; a folder that was there before is never removed.
  const QString probePath = root + QLatin1String(kProbeFolder);
  QDir dir;
  if (!dir.mkdir(probePath))
    return false;
  dir.rmdir(probePath);
  return true;
}

QStringList CRecordDriveList::writableRoots()
{
  QStringList roots;
  for (const QString& root : candidateRoots()) {
    if (probe(root))
      roots << root;
  }
  return roots;
}

qint64 CRecordDriveList::freeBytes(const QString& root)
{
  if (s_installedFreeBytes)
    return s_installedFreeBytes(root);
  QStorageInfo volume(root);
  if (!volume.isValid() || !volume.isReady())
    return -1;
  return volume.bytesAvailable();
}

void CRecordDriveList::installFolders(const QStringList& roots)
{
  s_installedFolders.clear();
  for (const QString& root : roots)
    s_installedFolders << withSlash(root);
  s_foldersInstalled = true;
}

void CRecordDriveList::installFreeBytes(std::function<qint64(const QString&)> freeBytes)
{
  s_installedFreeBytes = std::move(freeBytes);
}

void CRecordDriveList::uninstall()
{
  s_installedFolders.clear();
  s_foldersInstalled = false;
  s_installedFreeBytes = nullptr;
}
