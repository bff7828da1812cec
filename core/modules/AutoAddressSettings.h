// The device login that the automatic address change sends with a new
// address: settings of the core in the application-wide config.ini (group
// AutoModifyIP), read at each change; the password never goes to a log.
#pragma once

#include <QString>

struct AutoAddressLogin {
  QString user;      // AutoModifyIP/UserName, default "admin"
  QString password;  // AutoModifyIP/Password, default empty
};

class CAutoAddressSettings {
public:
  static const char* const kGroup;            // "AutoModifyIP"
  static const char* const kUserKey;          // "UserName"
  static const char* const kPasswordKey;      // "Password"
  static const char* const kDefaultUser;      // "admin"

  // The program directory's file; a missing key keeps its default.
  static AutoAddressLogin Read();
  static AutoAddressLogin ReadFile(const QString& iniPath);
};
