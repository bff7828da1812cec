// The local accounts: users.db in data/users of the program directory, shared
// by every local user, and the list in memory that the exports and the local
// login read. Passwords are kept enciphered by the user-password codec.
#pragma once

#include "TarskRecords.h"

#include <QByteArray>
#include <QMap>
#include <QRecursiveMutex>
#include <QSet>
#include <QString>

#include <memory>

class CSqliteStore;

class CUserInfoManager {
public:
  // The store of the program directory, made at the first call (no lock).
  static CUserInfoManager* GetInstance();

  // Opens (and on its first start fills) users.db under the program
  // directory's data/users, making the folders it needs. Whether it opened
  // or not, the list stays empty until LoadUsers.
  CUserInfoManager();
  ~CUserInfoManager();

  // True when users.db opened.
  bool IsOpen() const { return m_open; }

  // Reads every row into the list, which it empties first.
  void LoadUsers();

  // The record named exactly name; null when none. Records stay valid until
  // their user is edited, removed or the list is loaded again.
  const Tarsk_UserInfo* FindUser(const QString& name);
  // The list in id order; null at the end.
  const Tarsk_UserInfo* GetFirstUser();
  const Tarsk_UserInfo* GetNextUser();

  // Adds a user with the record's name, password, type and right. The new
  // id; -1 for a name that may not name a user folder; 0 when the database
  // refused it.
  int32_t AddUser(const Tarsk_UserInfo& user);
  // Gives the user with that id the record's name, password and right.
  // 1; -2 when another user has the name; -1 for a name that may not name a
  // user folder, or another database error.
  int32_t EditUser(int32_t id, const Tarsk_UserInfo& user);
  // 1 removed; 0 when the database refused it; -1 for the built-in
  // administrator, which always stays.
  int32_t RemoveUserByName(const QString& name);
  int32_t RemoveUserById(int32_t id);

  // The check of a local login: 1 when the password equals the stored one
  // byte for byte; -1 for a name that may not name a user folder; -8 no such
  // user; -7 a different password, or a stored one that could not be read.
  int32_t CheckPassword(const QString& name, const QByteArray& password);
  // mask AND the user's right (low 16 bits); -8 no such user.
  int32_t HasRight(const QString& name, int32_t mask);

private:
  void CreateAdministrator();
  Tarsk_UserInfo* FindLocked(const QString& name);
  CUserInfoManager(const CUserInfoManager&) = delete;
  CUserInfoManager& operator=(const CUserInfoManager&) = delete;

  std::unique_ptr<CSqliteStore> m_store;  // users.db; statements run without m_mutex
  bool m_open = false;                    // users.db opened at construction

  QRecursiveMutex m_mutex;                // guards the three below; taken alone
  QMap<int32_t, Tarsk_UserInfo> m_users;  // by id, passwords plain
  QSet<int32_t> m_unreadablePasswords;    // ids whose stored password did not decode
  int32_t m_walkId = 0;                   // id last handed out by the walk
};
