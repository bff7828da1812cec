/*
 * Logs users in, manages the user list and sets or reads the capture, download and record folders.
 * Login and the list are reached through CAccountLogin, the logged-in user and the power bits
 * through the data hub, and the folders through the core paths. Names and paths arrive as local
 * 8-bit text and become Qt strings for lookups and folder changes. Editing and removing first look
 * the user up by name, so an unknown one gets its own error code.
 */
#include "TarskClient.h"

#include <cstring>

#include "ExportHelpers.h"
#include "TarskRecords.h"
#include "store/AccountLogin.h"
#include "store/CorePaths.h"
#include "store/DataHub.h"
#include "store/UserInfoManager.h"

namespace {

using TarskExports::hub;

CUserInfoManager* users()
{
  return CAccountLogin::Users();
}

QString localText(const char* text)
{
  return QString::fromLocal8Bit(text);
}

using TarskExports::copyField;

// The caller receives a copy, not a pointer into the list. When there is no user to copy the
// result is 0 and the caller's record stays untouched.
int32_t copyUser(const Tarsk_UserInfo* held, Tarsk_UserInfo* user)
{
  if (!held)
    return 0;
  *user = *held;
  return 1;
}

// A folder that does not fit whole with its zero is not cut, since a cut
// path names another folder: the caller gets an empty text and -1.
int32_t copyFolder(const QString& folder, char* buffer, int32_t length)
{
  if (!buffer || length <= 0)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  const QByteArray bytes = folder.toLocal8Bit();
  // The length includes the zero: a folder of 9 bytes needs a length of 10, and with 9 it is
  // refused.
  if (bytes.size() >= length) {
    buffer[0] = '\0';
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  }
  // The extra byte is the zero that QByteArray keeps behind its data.
  std::memcpy(buffer, bytes.constData(), static_cast<size_t>(bytes.size()) + 1);
  return 1;
}

}  // namespace

int32_t TARSK_CALL Tarsk_Client_UserLogin(const char* user, const char* password, int32_t type, const char* server)
{
  return CAccountLogin::Login(user, password, type, server);
}

int32_t TARSK_CALL Tarsk_Client_GetLoginedUser(Tarsk_UserInfo* user)
{
  if (!user)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  *user = hub()->LoginUser();
  return 1;
}

int32_t TARSK_CALL Tarsk_Client_GetFirstUser(Tarsk_UserInfo* user)
{
  // A null pointer gives the same 0 as a list with no user to return.
  return user ? copyUser(users()->GetFirstUser(), user) : 0;
}

int32_t TARSK_CALL Tarsk_Client_GetNextUser(Tarsk_UserInfo* user)
{
  return user ? copyUser(users()->GetNextUser(), user) : 0;
}

int32_t TARSK_CALL Tarsk_Client_AddUser(const char* name, const char* password, int32_t right)
{
  // A password the record cannot keep whole would let in its first bytes alone.
  if (!name || !CAccountLogin::FitsPasswordField(password))
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  // The name must be free; a taken one is refused before any record is built.
  if (users()->FindUser(localText(name)))
    return TARSK_CLIENT_ERROR_USER_HASEXIST;
  Tarsk_UserInfo record;
  // Fields that are not set below, the ID among them, reach AddUser as zero.
  std::memset(&record, 0, sizeof(record));
  copyField(record.Name, name);
  copyField(record.Password, password);
  // Users added here get type 1 whatever the caller passes; the right is the caller's choice.
  record.Type = 1;
  record.Right = right;
  return users()->AddUser(record);
}

int32_t TARSK_CALL Tarsk_Client_EditUser(const char* name, const char* newName, const char* newPassword,
                                         int32_t right)
{
  if (!name || !newName || !CAccountLogin::FitsPasswordField(newPassword))
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  const Tarsk_UserInfo* held = users()->FindUser(localText(name));
  if (!held)
    return TARSK_CLIENT_ERROR_USER_NOTEXIST;
  // Starting from a copy keeps the ID, the type and other fields that the caller cannot set, and
  // the held record is not altered by the lines below.
  Tarsk_UserInfo record = *held;
  copyField(record.Name, newName);
  copyField(record.Password, newPassword);
  record.Right = right;
  // The record is picked by ID because the copy may already carry a new name.
  return users()->EditUser(record.ID, record);
}

int32_t TARSK_CALL Tarsk_Client_RemoveUser(const char* name)
{
  if (!name)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  if (!users()->FindUser(localText(name)))
    return TARSK_CLIENT_ERROR_USER_NOTEXIST;
  return users()->RemoveUserByName(localText(name));
}

int32_t TARSK_CALL Tarsk_Client_CheckUserExist(const char* name)
{
  // This groups as (name && found) ? 1 : 0, so a null name answers 0 without a lookup.
  return name && users()->FindUser(localText(name)) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_GetUserPower(int32_t bit)
{
  return hub()->GetUserPower(bit);
}

int32_t TARSK_CALL Tarsk_Client_AddDeviceToUser(intptr_t, intptr_t)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t TARSK_CALL Tarsk_Client_RemoveDeviceFromUser(intptr_t, intptr_t)
{
  return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
}

int32_t TARSK_CALL Tarsk_Client_CheckAppUpdate(char* buffer)
{
  return CAccountLogin::CheckAppUpdate(buffer);
}

int32_t TARSK_CALL Tarsk_Client_SetCapturePath(const char* path)
{
  if (!path)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  CCorePaths::GetInstance()->SetCaptureFolder(localText(path));
  return 1;
}

int32_t TARSK_CALL Tarsk_Client_SetDownloadPath(const char* path)
{
  if (!path)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  CCorePaths::GetInstance()->SetDownloadFolder(localText(path));
  return 1;
}

int32_t TARSK_CALL Tarsk_Client_GetCapturePath(char* buffer, int32_t length)
{
  return copyFolder(CCorePaths::GetInstance()->CaptureFolder(), buffer, length);
}

int32_t TARSK_CALL Tarsk_Client_GetDownloadPath(char* buffer, int32_t length)
{
  return copyFolder(CCorePaths::GetInstance()->DownloadFolder(), buffer, length);
}

// Works in both directions: a non-zero set reads the buffer as the new record folder, and zero
// fills the buffer with the current one. Failures answer 0 either way, including the error code of
// copyFolder.
int32_t TARSK_CALL Tarsk_Client_RecordPath(char* buffer, int32_t set)
{
  if (!buffer)
    return 0;
  if (set) {
    const QString folder = localText(buffer);
    // An empty text is refused, so this call cannot blank the record folder.
    if (folder.isEmpty())
      return 0;
    CCorePaths::GetInstance()->SetRecordFolder(folder);
    return 1;
  }
  // The caller's buffer holds TARSK_RECORD_PATH_BYTES.
  return copyFolder(CCorePaths::GetInstance()->RecordFolder(), buffer, TARSK_RECORD_PATH_BYTES) == 1 ? 1 : 0;
}
