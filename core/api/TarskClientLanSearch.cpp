/*
 * Finds devices on the local network and changes their address without a login. A change starts
 * from the shared cache of searched devices: the key must be found there, the cached record
 * becomes the base of the request, and after a success the changed record goes back under the same
 * key.
 */
#include "TarskClient.h"

#include <QNetworkInterface>

#include <cstring>

#include "TarskRecords.h"
#include "connectors/ConnectorRecords.h"
#include "modules/ConfigureHandle.h"
#include "store/SearchedDeviceCache.h"
#include "util/TextHelpers.h"

namespace {

// The hardware address of this computer's first network interface that is
// up, which the maker's devices take as the changer of their address.
QString firstUpInterfaceMac()
{
  for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
    if (iface.flags() & QNetworkInterface::IsUp)
      return iface.hardwareAddress();
  }
  // With no interface up the text is empty, and the change request still goes out with it.
  return QString();
}

QString textOrEmpty(const char* text)
{
  return text ? QString::fromLocal8Bit(text) : QString();
}

IpChangeRecord changeOf(const Tarsk_LanDeviceInfo& searched, const char* address, int32_t port, const char* mask,
                        const char* gateway, const char* user, const char* password)
{
  IpChangeRecord change;
  std::memset(&change, 0, sizeof change);
  // The found record is the base, so fields not set below keep what the search gave. A null mask
  // or gateway becomes an empty text; it does not keep the searched value.
  change.Device = searched;
  setFixedText(change.Device.IP, textOrEmpty(address));
  setFixedText(change.Device.Mask, textOrEmpty(mask));
  setFixedText(change.Device.Gateway, textOrEmpty(gateway));
  change.Device.Port = port;
  setFixedText(change.UserName, textOrEmpty(user));
  setFixedText(change.Password, textOrEmpty(password));
  setFixedText(change.Extra, firstUpInterfaceMac());
  change.Flag = 1;
  return change;
}

}  // namespace

int32_t TARSK_CALL Tarsk_Client_SearchDevice(Tarsk_LanDeviceInfo* devices, int32_t* count, int32_t includeListed,
                                             int32_t timeoutMs)
{
  CConfigureHandle::GetInstance()->SearchDevice(devices, count, includeListed != 0, true, timeoutMs);
  return 0;
}

int32_t TARSK_CALL Tarsk_Client_ModifyIPWithoutLogin(const char* deviceKey, const char* address, int32_t port,
                                                     const char* mask, const char* gateway, const char* user,
                                                     const char* password)
{
  if (deviceKey == nullptr || address == nullptr)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  const QByteArray key(deviceKey);
  CSearchedDeviceCache* cache = CSearchedDeviceCache::GetInstance();
  Tarsk_LanDeviceInfo searched;
  initLanDeviceInfo(&searched);
  // A miss ends the call with the cache's own result, 0 or negative, and no request is sent.
  const int32_t found = cache->FindSearchedDevice(key, &searched);
  if (found <= 0)
    return found;
  const IpChangeRecord change = changeOf(searched, address, port, mask, gateway, user, password);
  const int32_t result = CConfigureHandle::GetInstance()->ModifyIPWithoutLogin(&change);
  // Without this the cache would go on giving the old address, and a later
  // Tarsk_Client_AddDeviceByID with the same key would store it.
  if (result > 0)
    cache->UpdateSearchedDevice(key, change.Device);
  return result;
}
