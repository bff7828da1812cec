#include "modules/AutoAddressSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include "util/ProgramDir.h"

const char* const CAutoAddressSettings::kGroup = "AutoModifyIP";
const char* const CAutoAddressSettings::kUserKey = "UserName";
const char* const CAutoAddressSettings::kPasswordKey = "Password";
const char* const CAutoAddressSettings::kDefaultUser = "admin";

namespace {

// Names in the file match without regard to case.
QString findName(const QStringList& names, const char* wanted)
{
  for (const QString& name : names)
    if (name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0)
      return name;
  return QString();
}

}  // namespace

AutoAddressLogin CAutoAddressSettings::Read()
{
  return ReadFile(CProgramDir::FilePath(QStringLiteral("config.ini")));
}

AutoAddressLogin CAutoAddressSettings::ReadFile(const QString& iniPath)
{
  AutoAddressLogin login{QString::fromLatin1(kDefaultUser), QString()};
  if (!QFileInfo(iniPath).isFile())
    return login;
  QSettings settings(iniPath, QSettings::IniFormat);
  const QString group = findName(settings.childGroups(), kGroup);
  if (group.isEmpty())
    return login;
  settings.beginGroup(group);
  const QStringList names = settings.childKeys();
  const QString user = findName(names, kUserKey);
  if (!user.isEmpty())
    login.user = settings.value(user).toString();
  const QString password = findName(names, kPasswordKey);
  if (!password.isEmpty())
    login.password = settings.value(password).toString();
  return login;
}
