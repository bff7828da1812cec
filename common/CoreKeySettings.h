// The three 8-byte Blowfish keys of the password codecs, settings of the
// program in the application-wide config.ini (group Security, 16 hex digits
// each), the same for the core and the GUI. Read once; the values never go to
// a log, and a key that could not be read is only named in InvalidKeys().
#pragma once

#include <QString>

#include <array>
#include <cstdint>

class CCoreKeySettings {
public:
  using Key = std::array<unsigned char, 8>;

  static const char* const kGroup;       // "Security"
  static const char* const kDeviceKeyA;  // "DeviceKeyA": device passwords in devices.db
  static const char* const kDeviceKeyB;  // "DeviceKeyB": the device codec's second key
  static const char* const kUserKey;     // "UserKey": user passwords in users.db

  // The keys of the program directory's config.ini, read at the first call.
  static const CCoreKeySettings& GetInstance();

  // The keys of an INI file; group and key names match without regard to
  // case. A key that is missing keeps its built-in default; one that is not
  // exactly 16 hex digits keeps it too and adds its name (never its value)
  // to InvalidKeys().
  static CCoreKeySettings ReadFile(const QString& iniPath);
  // The built-in defaults.
  CCoreKeySettings();

  const Key& DeviceKeyA() const { return m_deviceKeyA; }
  const Key& DeviceKeyB() const { return m_deviceKeyB; }
  const Key& UserKey() const { return m_userKey; }
  // Names of the keys whose setting could not be read as a key.
  const QString& InvalidKeys() const { return m_invalidKeys; }

private:
  Key m_deviceKeyA;      // device codec, flag 1
  Key m_deviceKeyB;      // device codec, flag 0
  Key m_userKey;         // user codec
  QString m_invalidKeys; // comma-separated names, empty when all were good
};
