/*
 * Builds the login from two keys of an ini file, starting from the defaults and replacing each
 * field whose key yields a value.
 */
#include "modules/AutoAddressSettings.h"

#include <QFileInfo>

#include "common/IniGroupReader.h"
#include "common/ProgramDir.h"

const char* const CAutoAddressSettings::kGroup = "AutoModifyIP";
const char* const CAutoAddressSettings::kUserKey = "UserName";
const char* const CAutoAddressSettings::kPasswordKey = "Password";
const char* const CAutoAddressSettings::kDefaultUser = "admin";

AutoAddressLogin CAutoAddressSettings::Read()
{
  return ReadFile(CProgramDir::FilePath(QStringLiteral("config.ini")));
}

AutoAddressLogin CAutoAddressSettings::ReadFile(const QString& iniPath)
{
  AutoAddressLogin login{QString::fromLatin1(kDefaultUser), QString()};
  // A missing file, or a directory at that path, gives the user admin and an empty password.
  if (!QFileInfo(iniPath).isFile())
    return login;
  const CIniGroupReader group(iniPath, kGroup);
  const QVariant user = group.Value(kUserKey);
  // Validity is tested, not content: a valid but empty value replaces the default.
  if (user.isValid())
    login.user = user.toString();
  const QVariant password = group.Value(kPasswordKey);
  if (password.isValid())
    login.password = password.toString();
  return login;
}
