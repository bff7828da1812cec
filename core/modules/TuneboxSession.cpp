/*
 * Ties one session of the configuration library to one device and serves the library's requests
 * for raw blocks. The constructor registers both callbacks with the session's own address as user
 * value, so the object must not move or go away before its destructor has called UnInit. Each
 * callback turns the address back into the session and copies the device's record afresh, so a new
 * login handle is picked up at the next call.
 */
#include "modules/TuneboxSession.h"

#include "connectors/ConnectorFactory.h"
#include "connectors/KorrinLibrary.h"
#include "connectors/SdkErrorMap.h"
#include "connectors/SocketInterFace.h"
#include "store/DeviceInfoManager.h"

namespace {

// The configuration file's write goes straight to the maker's SDK, with the
// long time-out an import takes on the device.
constexpr int32_t kImportCommand = 29;
// Five minutes.
constexpr int32_t kImportTimeoutMs = 300000;

const TuneboxSession* sessionOf(intptr_t user)
{
  return reinterpret_cast<const TuneboxSession*>(user);
}

}  // namespace

TuneboxSession::TuneboxSession(const QString& key, int32_t deviceId, int32_t first, int32_t second,
                               const TuneboxApi& api)
    : CKeyedSession(key, deviceId, first, second), m_api(api)
{
  // The library may call back from within init, so m_api and the base with the device id must be
  // set by now.
  if (m_api.init)
    m_api.init(reinterpret_cast<void*>(&configGetCallback), reinterpret_cast<void*>(&configSetCallback),
               reinterpret_cast<intptr_t>(this), LibraryId());
}

TuneboxSession::~TuneboxSession()
{
  if (m_api.UnInit)
    m_api.UnInit(LibraryId());
}

int32_t configGetCallback(int32_t command, int32_t channel, void* buffer, int32_t size, intptr_t session,
                          int32_t* returned)
{
  const TuneboxSession* owner = sessionOf(session);
  if (owner == nullptr)
    return 0;
  Tarsk_DeviceInfo device{};
  if (!CDeviceInfoManager::GetInstance()->CopyDevice(owner->DeviceId(), device) || device.LoginHandle <= 0)
    return 0;
  ISocketInterFace* connector = GetConnector(0, device.Vendor);
  if (connector == nullptr)
    return 0;
  int32_t length = 0;
  const int32_t result =
      connector->GetDevConfig(device.LoginHandle, device.ID, command, channel, buffer, size, &length);
  // Reached only after the connector was asked; the early exits above leave the caller's value
  // untouched.
  if (returned != nullptr)
    *returned = length;
  return result;
}

int32_t configSetCallback(int32_t command, int32_t channel, void* buffer, int32_t size, intptr_t session, int32_t)
{
  const TuneboxSession* owner = sessionOf(session);
  if (owner == nullptr)
    return -1;
  Tarsk_DeviceInfo device{};
  if (!CDeviceInfoManager::GetInstance()->CopyDevice(owner->DeviceId(), device))
    return -2;
  if (device.LoginHandle <= 0)
    return -3;
  ISocketInterFace* connector = GetConnector(0, device.Vendor);
  if (connector == nullptr)
    return 0;
  // Even an import needs a connector to exist, since that test comes first; the connector is then
  // bypassed and the SDK's own result mapped to the client's codes.
  if (command == kImportCommand) {
    const KorrinApi korrin = CKorrinLibrary::GetInstance()->Table();
    if (korrin.SetConfig == nullptr)
      return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
    return MapSdkError(korrin.SetConfig(device.LoginHandle, command, channel, buffer, size, kImportTimeoutMs),
                       DeviceVendorZent);
  }
  return connector->SetDevConfig(device.LoginHandle, device.ID, command, channel, buffer, size);
}
