/*
 * Builds file names for downloads and picks a path that is neither on disk nor already given out.
 * FileName joins the cleaned device name, the channel and the time; UniquePath then adds a number
 * where needed and checks folder and length. Paths given out are remembered in a mutex-guarded set
 * shared by all callers, because the file may not exist yet when the next caller asks.
 */
#include "modules/DownloadFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

namespace {
constexpr int kMaxVariants = 1000;

QMutex g_givenMutex;  // guards g_given
QSet<QString> g_given;  // every path handed out by UniquePath

bool IsUnsafe(QChar c)
{
  return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f;
}
}  // namespace

QString CDownloadFileName::SanitisePart(const QString& part)
{
  QString out;
  out.reserve(part.size());
  for (QChar c : part.left(kDevicePartChars))
    out.append(IsUnsafe(c) ? QLatin1Char('_') : c);
  // Runs of dots become one underscore, so that no "." or ".." survives.
  QString collapsed;
  // For example "a...b" becomes "a_b", while the single dot in "a.b" is kept.
  for (int i = 0; i < out.size();) {
    int run = 0;
    while (i + run < out.size() && out.at(i + run) == QLatin1Char('.'))
      ++run;
    if (run >= 2) {
      collapsed.append(QLatin1Char('_'));
      i += run;
    } else {
      collapsed.append(out.at(i));
      ++i;
    }
  }
  return collapsed;
}

QString CDownloadFileName::FileName(const QString& deviceName, int32_t channel, const std::tm& local,
                                    const QString& extension)
{
  // The channel is counted from 1 in the name, and widening it first keeps the largest 32-bit
  // value from overflowing.
  return QStringLiteral("%1_%2_%3%4%5%6%7%8%9")
      .arg(SanitisePart(deviceName))
      .arg(static_cast<int64_t>(channel) + 1)
      .arg(local.tm_year + 1900)
      .arg(local.tm_mon + 1)
      .arg(local.tm_mday)
      .arg(local.tm_hour)
      .arg(local.tm_min)
      .arg(local.tm_sec)
      .arg(extension);
}

bool CDownloadFileName::Fits(const QString& path)
{
  // Measured in local 8-bit bytes, not characters; the strict comparison leaves one byte for a
  // terminator.
  return path.toLocal8Bit().size() < kPathBytes;
}

bool CDownloadFileName::InsideFolder(const QString& folder, const QString& path)
{
  // Cleaning resolves ".." before the comparison: with folder "/d", "/d/../x" becomes "/x" and is
  // refused. "/d/a/b" is refused as well, because the file must lie directly in the folder.
  const QString base = QDir::cleanPath(folder);
  const QString clean = QDir::cleanPath(path);
  const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
  return clean.startsWith(prefix) && clean.indexOf(QLatin1Char('/'), prefix.size()) < 0;
}

QString CDownloadFileName::UniquePath(const QString& folder, const QString& fileName)
{
  if (folder.isEmpty() || fileName.isEmpty())
    return QString();
  // A leading dot does not start an extension, so ".bin" is all stem. "a.mp4" splits and gives
  // "a_2.mp4" as its second variant.
  const int dot = fileName.lastIndexOf(QLatin1Char('.'));
  const QString stem = dot > 0 ? fileName.left(dot) : fileName;
  const QString extension = dot > 0 ? fileName.mid(dot) : QString();
  QMutexLocker lock(&g_givenMutex);
  for (int n = 1; n <= kMaxVariants; ++n) {
    const QString name = n == 1 ? fileName : QStringLiteral("%1_%2%3").arg(stem).arg(n).arg(extension);
    const QString path = folder + QLatin1Char('/') + name;
    if (!InsideFolder(folder, path) || !Fits(path))
      return QString();
    // The check and the insert share one lock, so two threads cannot receive the same path.
    if (g_given.contains(path) || QFileInfo::exists(path))
      continue;
    g_given.insert(path);
    return path;
  }
  return QString();
}

void CDownloadFileName::ForgetGivenPaths()
{
  QMutexLocker lock(&g_givenMutex);
  // Files on disk are still avoided afterwards; only paths without a file become available again.
  g_given.clear();
}
