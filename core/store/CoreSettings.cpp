/*
 * Reads and writes the groups of one config.ini and puts defaults in place of values that are
 * missing or unusable. Reads go through CIniGroupReader, writes through writeGroup, which folds
 * differently spelled copies of a group into one. The object holds nothing but the folder of the
 * file, so each call sees the file as it is at that moment. Unusable program-wide values are
 * logged and replaced, while unusable record numbers fall back silently.
 */
#include "store/CoreSettings.h"

#include "common/IniGroupReader.h"
#include "common/PathHelpers.h"
#include "common/ProgramDir.h"
#include "util/WriteLogThread.h"

#include <QDir>
#include <QSettings>
#include <QVariant>

#include <utility>
#include <vector>

const char* const CCoreSettings::kFileName = "config.ini";
const char* const CCoreSettings::kAdminPasswordKey = "AdminInitialPassword";
const char* const CCoreSettings::kDefaultAdminPassword = "admin";
const char* const CCoreSettings::kUpgradeTimeoutKey = "ProgressTimeoutSeconds";

namespace {

const char kPathGroup[] = "Path";
const char kRecordGroup[] = "Record";
const char kSecurityGroup[] = "Security";
const char kUpgradeGroup[] = "Upgrade";

using Values = std::vector<std::pair<QString, QVariant>>;

// Writes values into group under its canonical spelling. Every other spelling
// of the group goes, and its other keys move into the canonical group, so
// that one group remains and a later read finds the values just written.
void writeGroup(const QString& file, const char* group, const Values& values)
{
  QSettings settings(file, QSettings::IniFormat);
  const QString canonical = QLatin1String(group);
  Values kept;
  // childGroups returns a list of its own, so groups can be removed while the loop runs. With
  // [path] holding CapturePath and Foo, a save of the three folders keeps only Foo from it and
  // writes it back under [Path].
  for (const QString& spelling : settings.childGroups()) {
    if (spelling.compare(canonical, Qt::CaseInsensitive) != 0)
      continue;
    settings.beginGroup(spelling);
    for (const QString& key : settings.allKeys()) {
      bool replaced = false;
      for (const auto& value : values)
        replaced = replaced || key.compare(value.first, Qt::CaseInsensitive) == 0;
      if (!replaced)
        kept.emplace_back(key, settings.value(key));
    }
    settings.endGroup();
    // remove works relative to the open group, so it has to come after endGroup. The canonical
    // spelling is removed here too and is rebuilt below from kept and values.
    settings.remove(spelling);
  }
  settings.beginGroup(canonical);
  for (const auto& value : kept)
    settings.setValue(value.first, value.second);
  for (const auto& value : values)
    settings.setValue(value.first, value.second);
  settings.endGroup();
  // Brings the file up to date before the call returns, so that a read that opens the file next
  // finds the new values.
  settings.sync();
}

// A missing value counts as no number as well: "45" gives 45, while "abc" or an invalid QVariant
// gives fallback.
int intOr(const QVariant& value, int fallback)
{
  bool ok = false;
  const int number = value.toInt(&ok);
  return ok ? number : fallback;
}

// A folder named in the file is returned without being created. An empty one under the base folder
// /data/u with the default name pictures becomes /data/u/pictures, which is made on the spot.
QString folderOrDefault(const QString& fromFile, const QString& folder, const char* defaultName)
{
  if (!fromFile.isEmpty())
    return fromFile;
  const QString made = folder + QLatin1Char('/') + QLatin1String(defaultName);
  // A folder that cannot be made is not reported: the text is used all the same.
  makePath(made);
  return made;
}

}  // namespace

// A relative folder is resolved once, here, so a later change of the working directory does not
// move the file.
CCoreSettings::CCoreSettings(const QString& baseFolder)
  : m_folder(baseFolder.isEmpty() ? CProgramDir::Root() : QDir(baseFolder).absolutePath())
{
}

QString CCoreSettings::FilePath() const
{
  return m_folder + QLatin1Char('/') + QLatin1String(kFileName);
}

CoreFolders CCoreSettings::LoadFolders() const
{
  const CIniGroupReader path(FilePath(), kPathGroup);
  CoreFolders folders;
  folders.capture = folderOrDefault(path.Value("CapturePath").toString(), m_folder, "pictures");
  folders.download = folderOrDefault(path.Value("DownloadPath").toString(), m_folder, "downloads");
  return folders;
}

void CCoreSettings::SaveFolders(const CoreFolders& folders) const
{
  // Empty members are written as empty values; for captures and downloads LoadFolders turns those
  // into the defaults again.
  writeGroup(FilePath(), kPathGroup,
             {{QStringLiteral("CapturePath"), folders.capture},
              {QStringLiteral("RecordPath"), folders.record},
              {QStringLiteral("DownloadPath"), folders.download}});
}

CoreRecordSettings CCoreSettings::LoadRecordSettings() const
{
  const CIniGroupReader record(FilePath(), kRecordGroup);
  CoreRecordSettings settings;
  // An invalid QVariant would convert to false, so the check is what lets the default of the
  // struct decide for a missing key.
  const QVariant cover = record.Value("IsCover");
  if (cover.isValid())
    settings.isCover = cover.toBool();
  settings.leaveSpace = intOr(record.Value("LeaveSpace"), settings.leaveSpace);
  settings.packageTime = intOr(record.Value("PackageTime"), settings.packageTime);
  settings.disks = record.Value("Disks").toStringList();
  return settings;
}

void CCoreSettings::SaveRecordSettings(const CoreRecordSettings& settings) const
{
  writeGroup(FilePath(), kRecordGroup,
             {{QStringLiteral("IsCover"), settings.isCover},
              {QStringLiteral("LeaveSpace"), settings.leaveSpace},
              {QStringLiteral("PackageTime"), settings.packageTime},
              {QStringLiteral("Disks"), settings.disks}});
}

QByteArray CCoreSettings::InitialAdminPassword() const
{
  const QVariant value = CIniGroupReader(FilePath(), kSecurityGroup).Value(kAdminPasswordKey);
  if (!value.isValid())
    return QByteArray(kDefaultAdminPassword);
  // An unquoted comma makes QSettings read a list, which must not turn into
  // an empty password.
  const QByteArray password = value.typeId() == QMetaType::QString ? value.toString().toLocal8Bit() : QByteArray();
  // The limit counts bytes after the conversion to the local 8-bit encoding, not characters: 63
  // bytes pass, 64 give the default. The type is tested as well because a list leaves password
  // empty, which the size test alone would accept.
  if (value.typeId() != QMetaType::QString || password.size() > kPasswordLimit) {
    CWriteLogThread::GetInstance()->Enqueue(
      QStringLiteral("config.ini [%1]: %2 is not one text of at most %3 bytes, the built-in default is used")
        .arg(QLatin1String(kSecurityGroup), QLatin1String(kAdminPasswordKey))
        .arg(kPasswordLimit));
    return QByteArray(kDefaultAdminPassword);
  }
  return password;
}

int CCoreSettings::UpgradeTimeoutSeconds() const
{
  const QVariant value = CIniGroupReader(FilePath(), kUpgradeGroup).Value(kUpgradeTimeoutKey);
  if (!value.isValid())
    return kDefaultUpgradeTimeoutSeconds;
  // The fallback 0 sends text that is no number down the same path as 0 and negative numbers, so
  // one check covers them; "90" gives 90, "abc" gives the default.
  const int seconds = intOr(value, 0);
  if (seconds <= 0) {
    CWriteLogThread::GetInstance()->Enqueue(
      QStringLiteral("config.ini [%1]: %2 is not a whole number of seconds above 0, %3 is used")
        .arg(QLatin1String(kUpgradeGroup), QLatin1String(kUpgradeTimeoutKey))
        .arg(kDefaultUpgradeTimeoutSeconds));
    return kDefaultUpgradeTimeoutSeconds;
  }
  return seconds;
}
