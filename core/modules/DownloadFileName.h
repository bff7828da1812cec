// Names of the files that downloads write: the device name, the channel
// counted from 1 and the local start time, inside the download folder.
#pragma once

#include <QString>

#include <cstdint>
#include <ctime>

class CDownloadFileName {
public:
  static constexpr int kPathBytes = 256;      // the session's local-path buffer
  static constexpr int kDevicePartChars = 64;  // a device name longer than this is cut

  // "<device>_<channel + 1>_<year><month><day><hour><minute><second><extension>",
  // the numbers in decimal without padding. The device name loses what could
  // leave the folder or upset a file system: separators, "..", control
  // characters.
  static QString FileName(const QString& deviceName, int32_t channel, const std::tm& local,
                          const QString& extension);
  // The part of a file name that a device gave, made safe to stand alone.
  static QString SanitisePart(const QString& part);
  // folder/name, made distinct from every file there and every path this
  // process gave out before ("_2", "_3" ... before the extension). Empty when
  // the folder is empty, the path would leave it, or it does not fit the
  // session's buffer in the local code page.
  static QString UniquePath(const QString& folder, const QString& fileName);
  // Forgets the paths given out; for tests.
  static void ForgetGivenPaths();

private:
  static bool Fits(const QString& path);
  static bool InsideFolder(const QString& folder, const QString& path);
};
