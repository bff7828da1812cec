#include "UserRights.h"

#include "FixedText.h"
#include "FunctionId.h"
#include "widgets/FancyMessageBox.h"

#include "TarskClient.h"

namespace {

// The rights dialog's rows, in bit order; its own context translates them.
const char* const kRowTexts[CUserRights::kRightCount] = {
    QT_TRANSLATE_NOOP("CUserAuthorityWidget", "MonitorProj"),
    QT_TRANSLATE_NOOP("CUserAuthorityWidget", "Playback"),
    QT_TRANSLATE_NOOP("CUserAuthorityWidget", "PTZ"),
    QT_TRANSLATE_NOOP("CUserAuthorityWidget", "DeviceConfig"),
    QT_TRANSLATE_NOOP("CUserAuthorityWidget", "DeviceManger"),
    QT_TRANSLATE_NOOP("CUserAuthorityWidget", "ClientLog"),
    QT_TRANSLATE_NOOP("CUserAuthorityWidget", "AlarmConfig"),
    QT_TRANSLATE_NOOP("CUserAuthorityWidget", "Emap"),
    QT_TRANSLATE_NOOP("CUserAuthorityWidget", "ClientConfig"),
    QT_TRANSLATE_NOOP("CUserAuthorityWidget", "Record"),
};

}  // namespace

const char* CUserRights::rowText(int bit)
{
  return bit >= 0 && bit < kRightCount ? kRowTexts[bit] : nullptr;
}

UserRight CUserRights::rightOfFunction(int functionId)
{
  if (functionId >= FuncMonitor && functionId <= FuncMonitorPage4)
    return RightMonitorProj;
  switch (functionId) {
  case FuncDeviceManager: return RightDeviceManger;
  case FuncPlayback: return RightPlayback;
  case FuncRecordSettings: return RightRecord;
  case FuncLog:
  case FuncSystemConfig: return RightClientLog;
  // The decoder page writes decoder configuration and batch upgrade flashes
  // firmware: the same device operations the configuration hub guards.
  case FuncDeviceConfig:
  case FuncDecoder:
  case FuncBatchUpgrade: return RightDeviceConfig;
  case FuncAlarmConfig: return RightAlarmConfig;
  case FuncMap: return RightEmap;
  // Backup and recovery work on a local account's own data folder, and a
  // recovery replaces the client's configuration.
  case FuncBackup: return RightClientConfig;
  default: return RightNone;
  }
}

CUserRights::FunctionRule CUserRights::ruleOfFunction(int functionId)
{
  // The user manager belongs to the built-in administrator alone, whatever the mask says.
  if (functionId == FuncUserManager)
    return AdministratorOnly;
  if (functionId == FuncBackup)
    return LocalAccountAndRight;
  return rightOfFunction(functionId) == RightNone ? OpenToAll : NeedsRight;
}

UserRight CUserRights::rightOfCommand(Command command)
{
  switch (command) {
  case ShowPtzPanel: return RightPTZ;
  case ManualRecord: return RightRecord;
  case RebootDevice:
  case SyncDeviceTime:
  case SyncGroupTime: return RightDeviceConfig;
  case RemoveGroup: return RightDeviceManger;
  }
  return RightNone;
}

bool CUserRights::hasRight(UserRight right)
{
  return right == RightNone || Tarsk_Client_GetUserPower(right) == 1;
}

bool CUserRights::mayOpenFunction(int functionId)
{
  switch (ruleOfFunction(functionId)) {
  case OpenToAll: return true;
  case NeedsRight: return hasRight(rightOfFunction(functionId));
  case AdministratorOnly: return isAdministrator();
  case LocalAccountAndRight: return isLocalAccount() && hasRight(rightOfFunction(functionId));
  }
  return false;
}

bool CUserRights::mayRun(Command command)
{
  return hasRight(rightOfCommand(command));
}

bool CUserRights::demand(Command command)
{
  if (mayRun(command))
    return true;
  showRefusal();
  return false;
}

void CUserRights::showRefusal()
{
  FancyMessageBox::showMessage(tr("No Power!"));
}

Tarsk_UserInfo CUserRights::loggedInUser()
{
  Tarsk_UserInfo user{};
  if (Tarsk_Client_GetLoginedUser(&user) != 1)
    return Tarsk_UserInfo{};
  return user;
}

QString CUserRights::loggedInUserName()
{
  Tarsk_UserInfo user = loggedInUser();
  const QString name = fixedText(user.Name, sizeof user.Name);
  // The record carries the password in plain text; the name is all that
  // leaves here, and the copy is cleared so that no stack keeps it.
  volatile unsigned char* bytes = reinterpret_cast<volatile unsigned char*>(&user);
  for (size_t i = 0; i < sizeof user; ++i)
    bytes[i] = 0;
  return name;
}

int CUserRights::loggedInAccountKind()
{
  return loggedInUser().Source;
}

bool CUserRights::isLocalAccount()
{
  return loggedInAccountKind() == 0;
}

bool CUserRights::isAdministrator()
{
  return isAdministrator(loggedInUser());
}

bool CUserRights::isAdministrator(const Tarsk_UserInfo& user)
{
  return user.ID > 0 && user.Type == 0;
}
