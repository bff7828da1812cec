/*
 * Keeps user accounts in the Users table of users.db and mirrors them in m_users, a map by ID
 * guarded by m_mutex. The constructor opens the database but leaves the map empty, so LoadUsers
 * must run before lookups, the walk, CheckPassword or HasRight can see accounts stored earlier.
 * Adding, editing and removing run their SQL first and change the map only after it succeeded.
 * Passwords are encoded in the table and plain in the map; IDs whose stored password cannot be
 * decoded are kept in m_unreadablePasswords.
 */
#include "store/UserInfoManager.h"

#include "common/PasswordCodec.h"
#include "common/PathHelpers.h"
#include "common/UserFolder.h"
#include "store/CoreSettings.h"
#include "store/SqliteStore.h"
#include "util/TextHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>
#include <cstring>

namespace {

// LoadUsers reads these columns by position, 0 to 4. The UNIQUE on Name is what lets EditUser
// notice a name that is already in use.
const char kCreateUsers[] =
  "CREATE TABLE Users (ID INTEGER PRIMARY KEY AUTOINCREMENT,Name VARCHAR(64) NOT NULL UNIQUE,"
  "Password VARCHAR(64),Type INTEGER NOT NULL,Right INTEGER NOT NULL)";
const char kAdministratorName[] = "admin";
const int32_t kAdministratorType = 0;
const int32_t kAllRights = 65535;
// EditUser's answer when another user already has the new name.
const int32_t kNameTaken = -2;

// SQLite's extended codes of a UNIQUE or PRIMARY KEY failure; the driver
// reports them, and other constraints (NOT NULL) have codes of their own.
bool isUniqueViolation(const SqlOutcome& outcome)
{
  const QString& code = outcome.nativeErrorCode;
  // Both extend SQLite's basic constraint code 19: 19 + 8 * 256 = 2067 for UNIQUE and 19 + 6 * 256
  // = 1555 for PRIMARY KEY.
  return code == QLatin1String("2067") || code == QLatin1String("1555");
}

QByteArray passwordBytes(const Tarsk_UserInfo& user)
{
  // The length is bounded by the field, so a password that fills it without a terminator is still
  // read only to its end.
  return QByteArray(user.Password, static_cast<int>(qstrnlen(user.Password, sizeof user.Password)));
}

// Passwords are compared byte for byte, so they are copied as bytes, not
// through a text conversion.
void setPasswordBytes(Tarsk_UserInfo& user, const QByteArray& plain)
{
  // One byte is kept for the terminator and a longer password is cut. The whole field is zeroed
  // first so that no tail of a longer earlier password remains.
  const size_t length = std::min(sizeof user.Password - 1, static_cast<size_t>(plain.size()));
  std::memset(user.Password, 0, sizeof user.Password);
  std::memcpy(user.Password, plain.constData(), length);
}

}  // namespace

CUserInfoManager* CUserInfoManager::GetInstance()
{
  static CUserInfoManager* instance = new CUserInfoManager;
  return instance;
}

CUserInfoManager::CUserInfoManager()
{
  const QString folder = CUserFolder::Parent(CUserFolder::LocalAccount);
  makePath(folder);
  const QString file = QDir(folder).absolutePath() + QStringLiteral("/users.db");
  // Only a database made now gets the administrator; an existing one is never changed here.
  const QFileInfo before(file);
  // Has to be worked out before Open, which creates the file. A file of zero bytes holds no table
  // yet and counts as new.
  const bool isNew = !before.exists() || before.size() == 0;
  m_store = std::make_unique<CSqliteStore>(file, QStringLiteral("users"), QStringList{QLatin1String(kCreateUsers)});
  m_open = m_store->Open();
  if (m_open && isNew)
    CreateAdministrator();
}

CUserInfoManager::~CUserInfoManager() = default;

void CUserInfoManager::CreateAdministrator()
{
  const SqlOutcome existing = m_store->Run(QStringLiteral("SELECT * FROM Users WHERE Type=0"));
  if (!existing.ok || !existing.rows.isEmpty())
    return;
  QByteArray cipherText;
  if (!EncodeUserPassword(CCoreSettings(QString()).InitialAdminPassword(), cipherText))
    return;
  m_store->Run(QStringLiteral("INSERT INTO Users (Name, Password, Type, Right) VALUES(?, ?, ?, ?)"),
               {QLatin1String(kAdministratorName), QString::fromLatin1(cipherText), kAdministratorType, kAllRights});
}

void CUserInfoManager::LoadUsers()
{
  const SqlOutcome outcome = m_store->Run(QStringLiteral("SELECT * FROM Users"));
  // The select has finished before the lock is taken. Pointers that FindUser or the walk gave out
  // earlier do not survive the clear.
  QMutexLocker lock(&m_mutex);
  m_users.clear();
  m_unreadablePasswords.clear();
  // AUTOINCREMENT IDs start at 1, so a GetNextUser straight after loading gives the first user.
  m_walkId = 0;
  for (const QVariantList& row : outcome.rows) {
    if (row.size() < 5)
      continue;
    Tarsk_UserInfo user{};
    user.ID = row.at(0).toInt();
    setFixedText(user.Name, row.at(1).toString());
    QByteArray plain;
    if (DecodeUserPassword(row.at(2).toString().toLatin1(), plain))
      setPasswordBytes(user, plain);
    else
      m_unreadablePasswords.insert(user.ID);
    user.Source = 0;
    user.Type = row.at(3).toInt();
    user.Right = row.at(4).toInt();
    m_users.insert(user.ID, user);
  }
}

// The caller must hold m_mutex. The map is keyed by ID, so a name takes a scan, and the result
// points into the map.
Tarsk_UserInfo* CUserInfoManager::FindLocked(const QString& name)
{
  for (auto it = m_users.begin(); it != m_users.end(); ++it) {
    if (fixedText(it->Name) == name)
      return &it.value();
  }
  return nullptr;
}

const Tarsk_UserInfo* CUserInfoManager::FindUser(const QString& name)
{
  QMutexLocker lock(&m_mutex);
  return FindLocked(name);
}

const Tarsk_UserInfo* CUserInfoManager::GetFirstUser()
{
  QMutexLocker lock(&m_mutex);
  if (m_users.isEmpty())
    return nullptr;
  const auto first = m_users.begin();
  m_walkId = first.key();
  return &first.value();
}

const Tarsk_UserInfo* CUserInfoManager::GetNextUser()
{
  QMutexLocker lock(&m_mutex);
  // By id rather than by iterator, so that an edit or removal between two
  // steps cannot leave the walk on a dropped record.
  const auto next = m_users.upperBound(m_walkId);
  if (next == m_users.end())
    return nullptr;
  // With IDs 1, 4 and 7 and the walk at 4, the next is 7 even if 4 has been removed meanwhile. At
  // the end the position stays, so a user added later with a higher ID is still reached.
  m_walkId = next.key();
  return &next.value();
}

// Returns the new user's ID, 0 when encoding or a statement fails, or the parameter error for a
// name that isSafeFolderName refuses.
int32_t CUserInfoManager::AddUser(const Tarsk_UserInfo& user)
{
  const QString name = fixedText(user.Name);
  if (!isSafeFolderName(name))
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  QByteArray cipherText;
  if (!EncodeUserPassword(passwordBytes(user), cipherText))
    return 0;
  const SqlOutcome inserted =
    m_store->Run(QStringLiteral("INSERT INTO Users (Name, Password, Type, Right) VALUES(?, ?, ?, ?)"),
                 {name, QString::fromLatin1(cipherText), user.Type, user.Right});
  if (!inserted.ok)
    return 0;
  // The ID is given by the database, so the row is read back by its name, which is unique.
  const SqlOutcome selected = m_store->Run(QStringLiteral("SELECT * FROM Users WHERE Name=?"), {name});
  if (!selected.ok || selected.rows.isEmpty())
    return 0;
  Tarsk_UserInfo added = user;
  added.ID = selected.rows.first().at(0).toInt();
  added.Source = 0;
  QMutexLocker lock(&m_mutex);
  m_users.insert(added.ID, added);
  m_unreadablePasswords.remove(added.ID);
  return added.ID;
}

int32_t CUserInfoManager::EditUser(int32_t id, const Tarsk_UserInfo& user)
{
  const QString name = fixedText(user.Name);
  if (!isSafeFolderName(name))
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  QByteArray cipherText;
  if (!EncodeUserPassword(passwordBytes(user), cipherText))
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  // Type is not among the columns set, so an edit cannot change it in the table.
  const SqlOutcome updated =
    m_store->Run(QStringLiteral("UPDATE Users SET Name=?, Password=?, Right=? WHERE ID=?"),
                 {name, QString::fromLatin1(cipherText), user.Right, id});
  if (!updated.ok)
    return isUniqueViolation(updated) ? kNameTaken : TARSK_CLIENT_ERROR_INVALID_PARAM;
  QMutexLocker lock(&m_mutex);
  auto held = m_users.find(id);
  if (held == m_users.end()) {
    Tarsk_UserInfo entered{};
    entered.ID = id;
    entered.Type = 1;
    held = m_users.insert(id, entered);
  }
  setFixedText(held->Name, name);
  setPasswordBytes(*held, passwordBytes(user));
  held->Right = user.Right;
  // The password has just been replaced by one that could be encoded, so the mark from loading no
  // longer applies.
  m_unreadablePasswords.remove(id);
  return 1;
}

int32_t CUserInfoManager::RemoveUserByName(const QString& name)
{
  // The database decides, so the administrator stays even before LoadUsers.
  const SqlOutcome types = m_store->Run(QStringLiteral("SELECT Type FROM Users WHERE Name=?"), {name});
  for (const QVariantList& row : types.rows) {
    if (row.value(0).toInt() == kAdministratorType)
      return TARSK_CLIENT_ERROR_INVALID_PARAM;
  }
  // The condition on Type protects the administrator in the statement itself; the select before it
  // serves to give that case its own answer. A name without a row still ends in 1.
  const SqlOutcome removed =
    m_store->Run(QStringLiteral("DELETE FROM Users WHERE Name=? AND Type<>?"), {name, kAdministratorType});
  if (!types.ok || !removed.ok)
    return 0;
  QMutexLocker lock(&m_mutex);
  if (const Tarsk_UserInfo* held = FindLocked(name)) {
    // The ID is copied first because removing the record frees what held points to.
    const int32_t id = held->ID;
    m_unreadablePasswords.remove(id);
    m_users.remove(id);
  }
  return 1;
}

int32_t CUserInfoManager::RemoveUserById(int32_t id)
{
  const SqlOutcome types = m_store->Run(QStringLiteral("SELECT Type FROM Users WHERE ID=?"), {id});
  for (const QVariantList& row : types.rows) {
    if (row.value(0).toInt() == kAdministratorType)
      return TARSK_CLIENT_ERROR_INVALID_PARAM;
  }
  // Guarded by Type in the same way as RemoveUserByName.
  const SqlOutcome removed =
    m_store->Run(QStringLiteral("DELETE FROM Users WHERE ID=? AND Type<>?"), {id, kAdministratorType});
  if (!types.ok || !removed.ok)
    return 0;
  QMutexLocker lock(&m_mutex);
  m_users.remove(id);
  m_unreadablePasswords.remove(id);
  return 1;
}

// Asks the map alone, not the database. A refused name, an unknown user and a wrong password each
// have their own error code, and 1 means a match.
int32_t CUserInfoManager::CheckPassword(const QString& name, const QByteArray& password)
{
  if (!isSafeFolderName(name))
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  QMutexLocker lock(&m_mutex);
  const Tarsk_UserInfo* user = FindLocked(name);
  if (user == nullptr)
    return TARSK_CLIENT_ERROR_USER_NOTEXIST;
  // An unreadable stored password reads as empty, which must not let an
  // empty password in.
  if (m_unreadablePasswords.contains(user->ID) || passwordBytes(*user) != password)
    return TARSK_CLIENT_ERROR_PASSWORD;
  return 1;
}

int32_t CUserInfoManager::HasRight(const QString& name, int32_t mask)
{
  QMutexLocker lock(&m_mutex);
  const Tarsk_UserInfo* user = FindLocked(name);
  if (user == nullptr)
    return TARSK_CLIENT_ERROR_USER_NOTEXIST;
  // The answer is the shared bits, not a yes or no: Right 6 with mask 3 gives 2, and 0 means that
  // none of the asked rights is held. Only the low 16 bits count, the range that kAllRights fills.
  return mask & (user->Right & 0xFFFF);
}
