// The cloud client stand-in: accounts and their devices live in memory,
// loaded from the "cloud" section of the world file. Changes last until the
// next load; nothing is written back and nothing is sent anywhere.
#include "ZentCloudClientAPI.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QVersionNumber>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The texts are held as byte strings of any length. They are cut to the fixed fields of the public
// records only when a list is filled.
struct CloudDevice {
  QByteArray serial;
  QByteArray name;
  QByteArray user;
  QByteArray password;
};

// Devices stay in the order they were read or added, and lists come out in that order.
struct CloudAccount {
  QByteArray name;
  QByteArray password;
  std::vector<CloudDevice> devices;
};

struct UpdateOffer {
  QByteArray version;
  QByteArray address;
  QByteArray notes;
};

// The defaults matter: a freshly built world is reachable, empty and not connected, so replacing
// g_world also drops an earlier Init.
struct CloudWorld {
  std::vector<CloudAccount> accounts;
  UpdateOffer update;
  bool offline = false;       // every Init fails as unreachable
  bool timeout = false;       // every Init fails as timed out
  bool connected = false;     // a successful Init happened
  bool loaded = false;        // accounts read (from a file or the demo)
};

// The mutex is not recursive. Exported calls take it once, and the helpers ending in Locked expect
// it to be held already.
QMutex g_mutex;     // guards g_world; no call runs user code under it
CloudWorld g_world;

// A caller may fill a field to its last byte without a terminator, so the scan stops at size: 32
// characters in a 32-byte field give 32 bytes and no read beyond it. The result is a copy and
// outlives the field.
QByteArray fieldText(const char* field, size_t size)
{
  return QByteArray(field, static_cast<int>(qstrnlen(field, size)));
}

// Cuts by bytes and always leaves a terminator: a 20-byte text put in a 16-byte field keeps its
// first 15. The rest is zeroed, so no old bytes reach the caller. The size must be at least 1,
// since size - 1 would wrap at 0, and a cut can split a UTF-8 character.
void putText(char* field, size_t size, const QByteArray& text)
{
  const size_t length = std::min(size - 1, static_cast<size_t>(text.size()));
  std::memcpy(field, text.constData(), length);
  std::memset(field + length, 0, size - length);
}

// A missing key or a value that is not a string, such as a number, gives an empty text rather than
// an error.
QByteArray jsonText(const QJsonObject& object, const char* key)
{
  return object.value(QLatin1String(key)).toString().toUtf8();
}

CloudWorld demoWorld()
{
  CloudWorld world;
  CloudAccount demo{"demo", "demo", {}};
  demo.devices.push_back({"ZC1000000001", "Demo gate", "admin", "admin1"});
  demo.devices.push_back({"ZC1000000002", "Demo yard", "admin", "admin2"});
  demo.devices.push_back({"ZC1000000003", "Demo hall", "admin", "admin3"});
  world.accounts.push_back(demo);
  world.update = {"1.0.0", "", ""};
  return world;
}

// Absent keys fall back quietly: the flags to false, the lists to empty, the texts to empty.
// Account names and serials are not checked for duplicates here; lookups take the first match.
CloudWorld worldFromJson(const QJsonObject& cloud)
{
  CloudWorld world;
  world.offline = cloud.value(QLatin1String("offline")).toBool();
  world.timeout = cloud.value(QLatin1String("timeout")).toBool();
  const QJsonObject update = cloud.value(QLatin1String("update")).toObject();
  world.update = {jsonText(update, "version"), jsonText(update, "address"), jsonText(update, "notes")};
  for (const QJsonValue& a : cloud.value(QLatin1String("accounts")).toArray()) {
    const QJsonObject accountObject = a.toObject();
    CloudAccount account{jsonText(accountObject, "name"), jsonText(accountObject, "password"), {}};
    for (const QJsonValue& d : accountObject.value(QLatin1String("devices")).toArray()) {
      const QJsonObject device = d.toObject();
      account.devices.push_back({jsonText(device, "serial"), jsonText(device, "name"),
                                 jsonText(device, "user"), jsonText(device, "password")});
    }
    world.accounts.push_back(account);
  }
  return world;
}

// The world of the file at path; an empty path or a missing file gives the demo.
int32_t loadWorld(const QString& path, CloudWorld& world)
{
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    world = demoWorld();
    return 1;
  }
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
  // Text that does not parse gives a null document, so it ends here just like a top-level array.
  // The old world is cleared rather than kept.
  if (!document.isObject()) {
    world = CloudWorld();
    return ZENTCLOUD_ERROR_FAILED;
  }
  const QJsonValue cloud = document.object().value(QLatin1String("cloud"));
  world = cloud.isObject() ? worldFromJson(cloud.toObject()) : demoWorld();
  return 1;
}

// Replaces the whole world, so callers must Init again afterwards. Only a null path consults the
// environment; an empty one goes straight to the demo.
int32_t loadWorldLocked(const char* path)
{
  const QString file = path ? QString::fromLocal8Bit(path) : qEnvironmentVariable("DEVEMU_WORLD");
  const int32_t result = loadWorld(file, g_world);
  // Set after the load, because loadWorld overwrites the flag along with everything else. It is
  // set on failure too, so a bad file is not read again by each later call.
  g_world.loaded = true;
  return result;
}

// The load result is dropped: after a bad file Init can still succeed, and account calls then
// answer that the user does not exist.
void loadOnceLocked()
{
  if (!g_world.loaded)
    loadWorldLocked(nullptr);
}

// The account the caller names, after the checks every account call makes.
int32_t findAccountLocked(const char* user, const char* password, CloudAccount** account)
{
  // Loading comes before the connection test, and that test before the argument checks, so null
  // names without an Init answer NOT_CONNECTED. The pointer is written only on success and points
  // into g_world, so it is good only while the lock is held.
  loadOnceLocked();
  if (!g_world.connected)
    return ZENTCLOUD_ERROR_NOT_CONNECTED;
  if (user == nullptr || password == nullptr)
    return ZENTCLOUD_ERROR_FAILED;
  for (CloudAccount& candidate : g_world.accounts) {
    if (candidate.name == user) {
      if (candidate.password != password)
        return ZENTCLOUD_ERROR_WRONG_PASSWORD;
      *account = &candidate;
      return 1;
    }
  }
  return ZENTCLOUD_ERROR_NO_SUCH_USER;
}

// Answers end() when nothing matches, which callers must test before use. Adding or erasing a
// device invalidates the iterator.
std::vector<CloudDevice>::iterator findDevice(CloudAccount& account, const QByteArray& serial)
{
  return std::find_if(account.devices.begin(), account.devices.end(),
                      [&](const CloudDevice& d) { return d.serial == serial; });
}

// Compares number by number, not as text: 1.10.0 is newer than 1.9.0. An offer that does not start
// with a number is never newer, while such a current version loses to any readable offer. Trailing
// zeros count, so 2.1.0 is newer than 2.1.
bool newerThan(const QByteArray& offered, const QByteArray& current)
{
  const QVersionNumber a = QVersionNumber::fromString(QString::fromUtf8(offered));
  const QVersionNumber b = QVersionNumber::fromString(QString::fromUtf8(current));
  return !a.isNull() && QVersionNumber::compare(a, b) > 0;
}

}  // namespace

ZENTCLOUD_API int32_t ZENTCLOUD_CALL ZentCloudClient_Init(const char* server, int32_t port, int32_t timeoutMs)
{
  (void)port;
  (void)timeoutMs;
  QMutexLocker lock(&g_mutex);
  loadOnceLocked();
  // Cleared before the checks, so a failed Init also ends an earlier connection.
  g_world.connected = false;
  if (server == nullptr || server[0] == '\0')
    return ZENTCLOUD_ERROR_NO_SERVER;
  // Offline wins when both flags are set.
  if (g_world.offline)
    return ZENTCLOUD_ERROR_UNREACHABLE;
  if (g_world.timeout)
    return ZENTCLOUD_ERROR_TIMEOUT;
  g_world.connected = true;
  return 1;
}

ZENTCLOUD_API int32_t ZENTCLOUD_CALL ZentCloudClient_GetDeviceByUserName(void* buffer, const char* user, const char* password)
{
  QMutexLocker lock(&g_mutex);
  CloudAccount* account = nullptr;
  const int32_t found = findAccountLocked(user, password, &account);
  // Failure codes are negative and success is 1, so this passes on the code unchanged. An account
  // without devices gets past it and answers 0.
  if (found < 1)
    return found;
  if (buffer == nullptr)
    return ZENTCLOUD_ERROR_FAILED;
  auto* records = static_cast<ZentCloudDevice*>(buffer);
  // An account with 130 devices answers 100, and the last 30 are left out. Records past the count
  // are not touched.
  const size_t count = std::min<size_t>(account->devices.size(), ZENTCLOUD_LIST_CAPACITY);
  for (size_t i = 0; i < count; ++i) {
    const CloudDevice& device = account->devices[i];
    // Zeroed first, so the reserved bytes go out as zeros.
    ZentCloudDevice record{};
    putText(record.SerialNumber, sizeof record.SerialNumber, device.serial);
    putText(record.DeviceName, sizeof record.DeviceName, device.name);
    putText(record.User, sizeof record.User, device.user);
    putText(record.Password, sizeof record.Password, device.password);
    std::memcpy(&records[i], &record, sizeof record);
  }
  return static_cast<int32_t>(count);
}

ZENTCLOUD_API int32_t ZENTCLOUD_CALL ZentCloudClient_AddDevice(ZentCloudNewDevice device, const char* user, const char* password)
{
  QMutexLocker lock(&g_mutex);
  CloudAccount* account = nullptr;
  const int32_t found = findAccountLocked(user, password, &account);
  if (found < 1)
    return found;
  // The field here has 32 bytes but the list record has 20: a serial of 19 bytes is accepted and
  // one of 20 is refused.
  const QByteArray serial = fieldText(device.SerialNumber, sizeof device.SerialNumber);
  // A serial longer than the list record holds could never be listed again.
  if (serial.isEmpty() || serial.size() >= static_cast<int>(sizeof(ZentCloudDevice::SerialNumber)) ||
      findDevice(*account, serial) != account->devices.end())
    return ZENTCLOUD_ERROR_FAILED;
  account->devices.push_back({serial, fieldText(device.DeviceName, sizeof device.DeviceName),
                              fieldText(device.User, sizeof device.User),
                              fieldText(device.Password, sizeof device.Password)});
  return 1;
}

ZENTCLOUD_API int32_t ZENTCLOUD_CALL ZentCloudClient_ChangeDevInfo(const ZentCloudDevice* device, const char* user, const char* password)
{
  QMutexLocker lock(&g_mutex);
  CloudAccount* account = nullptr;
  const int32_t found = findAccountLocked(user, password, &account);
  if (found < 1)
    return found;
  if (device == nullptr)
    return ZENTCLOUD_ERROR_FAILED;
  // The serial is the key and cannot be changed by this call.
  const auto held = findDevice(*account, fieldText(device->SerialNumber, sizeof device->SerialNumber));
  if (held == account->devices.end())
    return ZENTCLOUD_ERROR_FAILED;
  // All three texts are replaced, so a field left empty blanks the stored value.
  held->name = fieldText(device->DeviceName, sizeof device->DeviceName);
  held->user = fieldText(device->User, sizeof device->User);
  held->password = fieldText(device->Password, sizeof device->Password);
  return 1;
}

ZENTCLOUD_API int32_t ZENTCLOUD_CALL ZentCloudClient_DeleteDevice(const char* serialNumber, const char* user, const char* password)
{
  QMutexLocker lock(&g_mutex);
  CloudAccount* account = nullptr;
  const int32_t found = findAccountLocked(user, password, &account);
  if (found < 1)
    return found;
  if (serialNumber == nullptr)
    return ZENTCLOUD_ERROR_FAILED;
  const auto held = findDevice(*account, QByteArray(serialNumber));
  if (held == account->devices.end())
    return ZENTCLOUD_ERROR_FAILED;
  // Later devices move up one place, so positions from an earlier list no longer hold.
  account->devices.erase(held);
  return 1;
}

ZENTCLOUD_API int32_t ZENTCLOUD_CALL ZentCloudClient_TestUpdate(ZentCloudUpdate* update, const ZentCloudUpdateQuery* query, int32_t flag)
{
  (void)flag;
  QMutexLocker lock(&g_mutex);
  loadOnceLocked();
  // Needs a successful Init but no account.
  if (!g_world.connected)
    return ZENTCLOUD_ERROR_NOT_CONNECTED;
  if (update == nullptr || query == nullptr)
    return ZENTCLOUD_ERROR_FAILED;
  // Copied before the answer is written, because the same field carries the version both ways.
  const QByteArray current = fieldText(update->Version, sizeof update->Version);
  const UpdateOffer& offer = g_world.update;
  const bool newer = newerThan(offer.version, current);
  update->Result = newer ? 1 : 0;
  // With 2.1.0 on offer, a caller at 2.0.5 gets Result 1 and the offer's texts. A caller at 2.1.0
  // gets Result 0, its own version back, and an empty address and notes.
  putText(update->Version, sizeof update->Version, newer ? offer.version : current);
  putText(update->Address, sizeof update->Address, newer ? offer.address : QByteArray());
  putText(update->Notes, sizeof update->Notes, newer ? offer.notes : QByteArray());
  return 1;
}

ZENTCLOUD_API int32_t ZENTCLOUD_CALL ZentCloudStandin_LoadWorld(const char* path)
{
  // Held for the whole load, so calls on other threads see either the old world or the new one.
  QMutexLocker lock(&g_mutex);
  return loadWorldLocked(path);
}
