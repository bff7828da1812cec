/*
 * Logs a local or cloud account in and asks the cloud service for application updates. Login
 * checks its arguments, takes the login lock and hands over to one of two paths: a local user is
 * checked by the user manager, a cloud user by fetching the account's device list. Both make the
 * user's folder before SetLoginUser, so a failure up to there keeps the previous user, and both
 * call RestartStartUp last, when the hub holds the new user. CheckAppUpdate takes no login lock
 * and works on fixed fields in the caller's buffer.
 */
#include "store/AccountLogin.h"

#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QSettings>

#include <algorithm>
#include <mutex>
#include <cstring>
#include <memory>
#include <vector>

#include "TarskRecords.h"
#include "common/PathHelpers.h"
#include "common/ProgramDir.h"
#include "common/UserFolder.h"
#include "store/DataHub.h"
#include "store/UserInfoManager.h"
#include "util/CloudResult.h"
#include "util/WriteLogThread.h"
#include "util/ZentCloudApi.h"

namespace {

// What a missing cloud function reports: the service cannot be reached.
const int32_t kCloudUnreachable = -2;
const int32_t kCloudAccountId = 2;
const int32_t kCloudAccountType = 1;
const int32_t kAllRights = 65535;

void logLine(const QString& line)
{
  CWriteLogThread::GetInstance()->Enqueue(line);
}

// At most a field less its zero, from a text of at most limit bytes.
template <size_t N>
void copyField(char (&field)[N], const char* text, size_t limit = N)
{
  // Clearing the whole field first supplies the closing zero and leaves no old bytes behind a
  // shorter text; a null text gives an empty field.
  std::memset(field, 0, N);
  if (text)
    std::memcpy(field, text, qstrnlen(text, std::min(limit, N - 1)));
}

// A text of the service's answer into the caller's field of the same width;
// the service may fill the field, the caller reads up to a zero within it.
template <size_t N>
void copyAnswerText(char* to, const char (&from)[N])
{
  // Writes exactly N bytes whatever the text's length: at most N - 1 of text, the rest zeros. The
  // caller's field must therefore be N bytes wide.
  const size_t length = qstrnlen(from, N - 1);
  std::memcpy(to, from, length);
  std::memset(to + length, 0, N - length);
}

QByteArray fieldBytes(const char* field, size_t size)
{
  // Stops at the field's end when no zero is found, so a completely filled field can be read too.
  return QByteArray(field, static_cast<int>(qstrnlen(field, size)));
}

CDataHub* hub()
{
  return CDataHub::GetInstance();
}

}  // namespace

const char* const CAccountLogin::kUpdateServerKey = "Cloud/UpdateServer";
const char* const CAccountLogin::kDefaultUpdateServer = "update.zentcloud.net";
const char* const CAccountLogin::kBuildStamp = "2015-06-23-15";

CUserInfoManager* CAccountLogin::Users()
{
  // The user list is loaded once per process, at the first login or other use, and later calls go
  // straight to the manager.
  static std::once_flag loaded;
  CUserInfoManager* users = CUserInfoManager::GetInstance();
  std::call_once(loaded, [users] { users->LoadUsers(); });
  return users;
}

QString CAccountLogin::UserFolder(const QString& name, int32_t source)
{
  return CUserFolder::Path(name, source == kCloudAccount ? CUserFolder::CloudAccount : CUserFolder::LocalAccount);
}

int32_t CAccountLogin::Login(const char* user, const char* password, int32_t type, const char* server)
{
  if (type == kUnsupportedAccount)
    return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
  // An unknown type answers 0 before the pointers are looked at, so even null texts give 0 here.
  if (type != kLocalAccount && type != kCloudAccount)
    return 0;
  if (!user || !password)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  // A longer name is cut to what the record can hold, so that the folder, the lookup and the
  // stored name all use the same bytes.
  const QByteArray name(user, static_cast<int>(qstrnlen(user, sizeof(Tarsk_UserInfo::Name) - 1)));
  // A password is compared whole: one longer than the field that keeps it
  // would otherwise pass on its first bytes alone.
  if (!FitsPasswordField(password))
    return TARSK_CLIENT_ERROR_PASSWORD;
  const QByteArray secret(password);
  // The name becomes one folder; anything else could reach outside data/.
  if (!isSafeFolderName(QString::fromLocal8Bit(name)))
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  // One login at a time: a switch ends the previous user's sessions and
  // follows the new user's folder in several steps, which a second login
  // must not interleave with. Recursive for a login from an event that a
  // login raises on its own thread.
  static QRecursiveMutex loginMutex;
  QMutexLocker lock(&loginMutex);
  return type == kLocalAccount ? LoginLocal(name, secret) : LoginCloud(name, secret, server);
}

bool CAccountLogin::FitsPasswordField(const char* password)
{
  // One byte is kept for the closing zero. With a field of N bytes, N - 1 characters pass; with N
  // or more qstrnlen answers N and the text is refused.
  return password && qstrnlen(password, sizeof(Tarsk_UserInfo::Password)) < sizeof(Tarsk_UserInfo::Password);
}

int32_t CAccountLogin::LoginLocal(const QByteArray& name, const QByteArray& password)
{
  CUserInfoManager* users = Users();
  const QString userName = QString::fromLocal8Bit(name);
  // Anything but 1 goes back to the caller as it is.
  const int32_t checked = users->CheckPassword(userName, password);
  if (checked != 1)
    return checked;
  const Tarsk_UserInfo current = hub()->LoginUser();
  // Logging in again as the current local user succeeds without a switch, so running sessions are
  // left alone. The password has been checked by then all the same. The source is compared as
  // well, since a cloud account may carry the same name.
  if (current.Source == kLocalAccount && fieldBytes(current.Name, sizeof(current.Name)) == name)
    return 1;
  const Tarsk_UserInfo* found = users->FindUser(userName);
  if (!found)
    return TARSK_CLIENT_ERROR_USER_NOTEXIST;
  // Copied, so that the switch below does not depend on a pointer into the manager's data.
  const Tarsk_UserInfo record = *found;
  const QString folder = UserFolder(userName, kLocalAccount);
  if (folder.isEmpty() || !makePath(folder)) {
    logLine(QStringLiteral("user login failed, cannot make the user folder"));
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  }
  hub()->SetLoginUser(record, folder);
  hub()->RestartStartUp();
  return 1;
}

int32_t CAccountLogin::LoginCloud(const QByteArray& name, const QByteArray& password, const char* server)
{
  if (!server)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  const ZentCloudApi cloud = CZentCloudApi::GetInstance()->Table();
  const int32_t started =
      cloud.Init ? cloud.Init(server, CZentCloudApi::kPort, CZentCloudApi::kTimeoutMs) : kCloudUnreachable;
  // Init has to answer at least 1; a 0 counts as failure here, unlike the device count below.
  if (started < 1)
    return mapCloudResult(started);

  // Fetched before anything changes, so that a refusal leaves the previous user as it was.
  std::vector<char> list(kZentCloudListBytes, 0);
  const int32_t count = cloud.GetDeviceByUserName
                            ? cloud.GetDeviceByUserName(list.data(), name.constData(), password.constData())
                            : kCloudUnreachable;
  // Only a negative count is a refusal. An account with no devices answers 0 and logs in normally.
  if (count < 0)
    return mapCloudResult(count);
  const QString folder = UserFolder(QString::fromLocal8Bit(name), kCloudAccount);
  if (folder.isEmpty() || !makePath(folder)) {
    logLine(QStringLiteral("cloud login failed, cannot make the user folder"));
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  }

  Tarsk_UserInfo account;
  std::memset(&account, 0, sizeof(account));
  account.ID = kCloudAccountId;
  copyField(account.Name, name.constData());
  copyField(account.Password, password.constData());
  account.Source = kCloudAccount;
  account.Type = kCloudAccountType;
  account.Right = kAllRights;
  hub()->SetLoginUser(account, folder);
  // Comes after SetLoginUser so that the devices join the new user's data. The count is capped at
  // what the list can hold, because AddCloudDevices reads one record per count without checking
  // the list's size.
  AddCloudDevices(QByteArray(list.data(), kZentCloudListBytes), std::min(count, kZentCloudListCapacity));
  hub()->RestartStartUp();
  return 1;
}

void CAccountLogin::AddCloudDevices(const QByteArray& list, int count)
{
  for (int i = 0; i < count; ++i) {
    // Asked again for each device, since every AddDevice may bring the hub closer to the limit.
    // With 10 devices in the list and the limit met at i = 4, the log reports 6 not added.
    if (hub()->GetDeviceCount() >= kDeviceLimit) {
      logLine(QStringLiteral("cloud login: device limit reached, %1 devices not added").arg(count - i));
      return;
    }
    ZentCloudDeviceRecord cloudDevice;
    // Copied out of the byte list because a record in there need not be aligned; record i starts
    // at i times the record size.
    std::memcpy(&cloudDevice, list.constData() + i * static_cast<int>(sizeof(cloudDevice)), sizeof(cloudDevice));
    Tarsk_DeviceInfo record;
    initDeviceInfo(&record);
    // The source's width is passed as the limit: a field the service filled to the last byte has
    // no zero, and the copy must not run on into the next one.
    copyField(record.CloudID, cloudDevice.SerialNumber, sizeof(cloudDevice.SerialNumber));
    copyField(record.Name, cloudDevice.DeviceName, sizeof(cloudDevice.DeviceName));
    copyField(record.UserName, cloudDevice.User, sizeof(cloudDevice.User));
    copyField(record.Password, cloudDevice.Password, sizeof(cloudDevice.Password));
    record.LoginType = 2;
    record.DeviceType = 2;
    record.GroupID = 0;
    record.FromCloudAccount = 1;
    hub()->AddDevice(record);
  }
}

QString CAccountLogin::UpdateServer()
{
  QSettings settings(CProgramDir::FilePath(QStringLiteral("config.ini")), QSettings::IniFormat);
  const QString server = settings.value(QLatin1String(kUpdateServerKey)).toString();
  // A missing key and an empty value both lead to the default server.
  return server.isEmpty() ? QString::fromLatin1(kDefaultUpdateServer) : server;
}

int32_t CAccountLogin::CheckAppUpdate(char* buffer)
{
  if (!buffer)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  const ZentCloudApi cloud = CZentCloudApi::GetInstance()->Table();
  if (cloud.Init)
    cloud.Init(UpdateServer().toLocal8Bit().constData(), CZentCloudApi::kPort, CZentCloudApi::kTimeoutMs);
  if (!cloud.TestUpdate)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;

  auto update = std::make_unique<ZentCloudUpdateRecord>();
  std::memset(update.get(), 0, sizeof(ZentCloudUpdateRecord));
  // The buffer serves both ways: on entry its first kUpdateVersionBytes hold the caller's version,
  // on success the answer's version replaces it.
  copyField(update->Version, buffer, kUpdateVersionBytes);
  auto query = std::make_unique<ZentCloudQueryRecord>();
  std::memset(query.get(), 0, sizeof(ZentCloudQueryRecord));
  copyField(query->Product, "1");
  copyField(query->BuildStamp, kBuildStamp);
  // A negative answer returns before anything is written, so the caller's buffer keeps its
  // contents.
  if (cloud.TestUpdate(update.get(), query.get(), 1) < 0)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;

  // Three fields lie back to back in the buffer: version, text, long text. Each is written at its
  // full width, so the buffer must have room for all three even when the texts are short.
  copyAnswerText(buffer + kUpdateVersionBytes, update->Text);
  copyAnswerText(buffer + kUpdateVersionBytes + kUpdateTextBytes, update->LongText);
  copyAnswerText(buffer, update->Version);
  return update->Result;
}
