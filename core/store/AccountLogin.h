// The account login of the GUI program, for local accounts of users.db and
// for accounts of the maker's cloud service, and the check for a newer
// program build. A login chooses the user's folder, makes the hub follow it
// and runs the hub's start-up again.
#pragma once

#include <QString>

#include <cstdint>

class CAccountLogin {
public:
  static const int32_t kLocalAccount = 0;
  static const int32_t kCloudAccount = 1;
  static const int32_t kUnsupportedAccount = 2;
  // Devices the hub holds at most.
  static const int kDeviceLimit = 1000;
  // Settings of the program directory's config.ini: the maker's update
  // service and its default.
  static const char* const kUpdateServerKey;      // "Cloud/UpdateServer"
  static const char* const kDefaultUpdateServer;  // "update.zentcloud.net"
  // The build stamp the update check sends.
  static const char* const kBuildStamp;
  // The caller's update buffer: version text, short text, long text.
  static const int kUpdateVersionBytes = 32;
  static const int kUpdateTextBytes = 128;
  static const int kUpdateLongTextBytes = 1024;

  // 1 logged in; a negative result code; 0 for an unknown type.
  static int32_t Login(const char* user, const char* password, int32_t type, const char* server);
  // The update record's result; -1 for a null buffer or a failed check.
  static int32_t CheckAppUpdate(char* buffer);

  // Whether a password fits a user record's field with its zero (63 bytes at
  // most); a null one does not.
  static bool FitsPasswordField(const char* password);

  // The user store, its list read from users.db at the first call.
  static class CUserInfoManager* Users();

  // data/users/<name> or data/cloudusers/<name> under the program directory;
  // empty for a name that cannot be a folder name.
  static QString UserFolder(const QString& name, int32_t source);

private:
  static int32_t LoginLocal(const QByteArray& name, const QByteArray& password);
  static int32_t LoginCloud(const QByteArray& name, const QByteArray& password, const char* server);
  static void AddCloudDevices(const QByteArray& list, int count);
  static QString UpdateServer();
};
