/*
 * Keeps a table with one slot for each of the four vendors. A lookup fills an empty slot and hands
 * the same object to later callers; a release empties the slot and then deletes the object, so the
 * next lookup builds a new one. The table owns the objects, so a caller must not use its pointer
 * after a release of that vendor.
 */
#include "connectors/ConnectorFactory.h"

#include "connectors/DHConnect.h"
#include "connectors/DahuaNetLibrary.h"
#include "connectors/HKConnect.h"
#include "connectors/HikNetLibrary.h"
#include "connectors/KorrinLibrary.h"
#include "connectors/OnvifConnect.h"
#include "connectors/QuillonLibrary.h"
#include "connectors/ZentConnect.h"

#include <QMutex>

#include <array>

namespace {

constexpr int kVendorCount = 4;

QMutex g_connectorsMutex;                                // guards g_connectors; taken alone
std::array<ISocketInterFace*, kVendorCount> g_connectors{}; // by vendor

ISocketInterFace* createConnector(int32_t vendor)
{
  switch (vendor) {
  case DeviceVendorZent:
    return new CZentConnect(CKorrinLibrary::GetInstance()->Table());
  case DeviceVendorOnvif:
    return new COnvifConnect(CQuillonLibrary::GetInstance()->Table());
  case DeviceVendorHikvision:
    return new CHKConnect(CHikNetLibrary::GetInstance()->Table());
  case DeviceVendorDahua:
    return new CDHConnect(CDahuaNetLibrary::GetInstance()->Table());
  default:
    // The other vendors' connectors are not part of this library yet.
    return nullptr;
  }
}

bool isReleasable(int32_t vendor)
{
  // Vendor 2 is left out, so releasing it does nothing. The list also keeps numbers outside the
  // table away from the array index in ReleaseConnector.
  return vendor == DeviceVendorZent || vendor == DeviceVendorOnvif || vendor == DeviceVendorDahua;
}

}  // namespace

ISocketInterFace* GetConnector(int32_t, int32_t vendor)
{
  if (vendor < 0 || vendor >= kVendorCount)
    return nullptr;
  // Held across the creation too, so two first callers cannot build two connectors.
  QMutexLocker lock(&g_connectorsMutex);
  ISocketInterFace*& connector = g_connectors[static_cast<size_t>(vendor)];
  if (connector == nullptr)
    connector = createConnector(vendor);
  return connector;
}

void ReleaseConnector(int32_t vendor)
{
  if (!isReleasable(vendor))
    return;
  ISocketInterFace* released = nullptr;
  {
    QMutexLocker lock(&g_connectorsMutex);
    released = g_connectors[static_cast<size_t>(vendor)];
    g_connectors[static_cast<size_t>(vendor)] = nullptr;
  }
  // Deleted outside the lock: the destructor waits for the connector's own threads.
  delete released;
}
