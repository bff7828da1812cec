/*
 * Reads three keys from the Security group of config.ini and falls back to the built-in defaults
 * key by key. ReadFile starts from an object that holds the defaults and overwrites only the keys
 * that parse, so a missing file, group or entry changes nothing. GetInstance does this on first
 * use and keeps the result, so later edits of the file need a restart.
 */
#include "util/CoreKeySettings.h"

#include "util/ProgramDir.h"
#include "util/WriteLogThread.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <cctype>

const char* const CCoreKeySettings::kGroup = "Security";
const char* const CCoreKeySettings::kDeviceKeyA = "DeviceKeyA";
const char* const CCoreKeySettings::kDeviceKeyB = "DeviceKeyB";
const char* const CCoreKeySettings::kUserKey = "UserKey";

namespace {

// The defaults spell "AmbrelDA", "AmbrelDB" and "AmbrelUK". A site that
// changes a key must do so before anything is stored under the old one.
const CCoreKeySettings::Key kDefaultDeviceKeyA = {0x41, 0x6D, 0x62, 0x72, 0x65, 0x6C, 0x44, 0x41};
const CCoreKeySettings::Key kDefaultDeviceKeyB = {0x41, 0x6D, 0x62, 0x72, 0x65, 0x6C, 0x44, 0x42};
const CCoreKeySettings::Key kDefaultUserKey = {0x41, 0x6D, 0x62, 0x72, 0x65, 0x6C, 0x55, 0x4B};

// QSettings on Linux compares names with case; the file is matched without.
QString findName(const QStringList& names, const char* wanted)
{
  // Returns the file's own spelling, which the case-sensitive lookup needs; an empty result means
  // not found.
  for (const QString& name : names) {
    if (name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0)
      return name;
  }
  return QString();
}

bool parseKey(const QString& text, CCoreKeySettings::Key& key)
{
  const QByteArray digits = text.trimmed().toLatin1();
  if (digits.size() != 16)
    return false;
  // fromHex skips characters that are not hex digits, so without this check a mistyped key would
  // give wrong bytes instead of an error.
  for (char c : digits) {
    if (!std::isxdigit(static_cast<unsigned char>(c)))
      return false;
  }
  const QByteArray bytes = QByteArray::fromHex(digits);
  // The key is written only here, after all checks, so a failed parse leaves the default in place.
  std::copy(bytes.begin(), bytes.end(), key.begin());
  return true;
}

}  // namespace

CCoreKeySettings::CCoreKeySettings()
  : m_deviceKeyA(kDefaultDeviceKeyA)
  , m_deviceKeyB(kDefaultDeviceKeyB)
  , m_userKey(kDefaultUserKey)
{
}

const CCoreKeySettings& CCoreKeySettings::GetInstance()
{
  // A function-local static: read once, safely, by whichever thread asks first.
  static const CCoreKeySettings instance = [] {
    CCoreKeySettings keys = ReadFile(CProgramDir::FilePath(QStringLiteral("config.ini")));
    // The message names the rejected entries but not their text, which keeps key material out of
    // the log.
    if (!keys.InvalidKeys().isEmpty()) {
      CWriteLogThread::GetInstance()->Enqueue(
        QStringLiteral("config.ini [%1]: %2 not 16 hex digits, the built-in default is used")
          .arg(QLatin1String(kGroup), keys.InvalidKeys()));
    }
    return keys;
  }();
  return instance;
}

CCoreKeySettings CCoreKeySettings::ReadFile(const QString& iniPath)
{
  CCoreKeySettings keys;
  if (!QFileInfo(iniPath).isFile())
    return keys;
  QSettings settings(iniPath, QSettings::IniFormat);
  const QString group = findName(settings.childGroups(), kGroup);
  if (group.isEmpty())
    return keys;
  settings.beginGroup(group);
  const QStringList names = settings.childKeys();
  const struct {
    const char* name;
    Key* key;
  } wanted[] = {{kDeviceKeyA, &keys.m_deviceKeyA}, {kDeviceKeyB, &keys.m_deviceKeyB}, {kUserKey, &keys.m_userKey}};
  QStringList invalid;
  for (const auto& item : wanted) {
    const QString name = findName(names, item.name);
    if (name.isEmpty())
      continue;
    // An entry that is present but empty is reported as invalid, while an absent one keeps its
    // default silently.
    if (!parseKey(settings.value(name).toString(), *item.key))
      invalid << QLatin1String(item.name);
  }
  keys.m_invalidKeys = invalid.join(QStringLiteral(", "));
  return keys;
}
