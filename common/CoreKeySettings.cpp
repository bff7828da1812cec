/*
 * Builds the program's three cipher keys by starting from the built-in defaults and replacing
 * those that an INI file sets to a well-formed value. ReadFile does this on a fresh object;
 * GetInstance runs it once on the program directory's config.ini and hands out that same const
 * object afterwards, so a later edit of the file has no effect on a running process.
 */
#include "common/CoreKeySettings.h"

#include "common/IniGroupReader.h"
#include "common/ProgramDir.h"

#include <QFileInfo>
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

// Writes key only after every check has passed, so on false the default already stored there
// survives.
bool parseKey(const QString& text, CCoreKeySettings::Key& key)
{
  const QByteArray digits = text.trimmed().toLatin1();
  if (digits.size() != 16)
    return false;
  // fromHex skips characters that are not hex digits, so without this test a bad text would give
  // fewer than 8 bytes and overwrite only the front of the key.
  for (char c : digits) {
    if (!std::isxdigit(static_cast<unsigned char>(c)))
      return false;
  }
  const QByteArray bytes = QByteArray::fromHex(digits);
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
  static const CCoreKeySettings instance = ReadFile(CProgramDir::FilePath(QStringLiteral("config.ini")));
  return instance;
}

CCoreKeySettings CCoreKeySettings::ReadFile(const QString& iniPath)
{
  CCoreKeySettings keys;
  if (!QFileInfo(iniPath).isFile())
    return keys;
  const CIniGroupReader group(iniPath, kGroup);
  const struct {
    const char* name;
    Key* key;
  } wanted[] = {{kDeviceKeyA, &keys.m_deviceKeyA}, {kDeviceKeyB, &keys.m_deviceKeyB}, {kUserKey, &keys.m_userKey}};
  QStringList invalid;
  for (const auto& item : wanted) {
    const QVariant value = group.Value(item.name);
    // Only an absent entry is skipped silently; one that is present but empty goes on to parseKey,
    // fails its length test and is listed.
    if (!value.isValid())
      continue;
    if (!parseKey(value.toString(), *item.key))
      invalid << QLatin1String(item.name);
  }
  keys.m_invalidKeys = invalid.join(QStringLiteral(", "));
  return keys;
}
