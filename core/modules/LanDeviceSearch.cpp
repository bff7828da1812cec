/*
 * Finds devices on the local network by asking three connectors in turn and hands the caller one
 * merged list. Run gathers the answers in a work list of its own, and the records then pass
 * through two sorted maps, keyed first by identity and then by address, before Output filters
 * them. The order of the searches matters, because ONVIF answers are compared with the maker's
 * records gathered before them. The device cache and the data hub are touched only in Output.
 */
#include "modules/LanDeviceSearch.h"

#include <QDebug>
#include <QString>

#include <algorithm>
#include <cstring>

#include "connectors/ConnectorFactory.h"
#include "connectors/ConnectorRecords.h"
#include "connectors/SocketInterFace.h"
#include "store/DataHub.h"
#include "store/SearchedDeviceCache.h"

namespace {

constexpr int kMacTextLength = 17;

// A connector may fill a field to its last byte without a terminator, so the length is bounded by
// the field's width.
template <size_t N>
QByteArray textOf(const char (&field)[N])
{
  return QByteArray(field, static_cast<int>(qstrnlen(field, N)));
}

template <size_t N>
void terminate(char (&field)[N])
{
  field[N - 1] = '\0';
}

QByteArray joined(const QByteArray& first, const QByteArray& second)
{
  // Cut to 127 bytes, which leaves one byte for the terminator in a key buffer of 128.
  return (first + '_' + second).left(CLanDeviceSearch::kCloudKeyBytes - 1);
}

}  // namespace

CLanDeviceSearch::SShares CLanDeviceSearch::SharesOf(int32_t capacity, int32_t timeoutMs)
{
  // For a capacity of 100 and 6000 ms the shares are 50 records and 3000 ms, then twice 16 records
  // and 1000 ms. The rooms add up to at most five sixths of the capacity, so the three searches
  // cannot write past the work list.
  return SShares{capacity / 2, timeoutMs / 2, capacity / 6, timeoutMs / 6, capacity / 6, timeoutMs / 6};
}

void CLanDeviceSearch::Run(Tarsk_LanDeviceInfo* devices, int32_t* count, bool includeListed, bool updateHub,
                           int32_t timeoutMs)
{
  if (devices == nullptr || count == nullptr)
    return;
  // A negative count becomes 0 here, before the conversion to size_t below could turn it into a
  // huge size.
  const int32_t capacity = std::clamp(*count, 0, kMaxCapacity);
  if (capacity == 0) {
    *count = 0;
    return;
  }
  std::vector<Tarsk_LanDeviceInfo> work(static_cast<size_t>(capacity));
  for (Tarsk_LanDeviceInfo& record : work)
    initLanDeviceInfo(&record);
  const int32_t gathered = SearchVendors(work, timeoutMs);
  const RecordMap byAddress = MergeByAddress(MergeByIdentity(work.data(), gathered));
  *count = Output(byAddress, devices, capacity, includeListed, updateHub);
}

int32_t CLanDeviceSearch::SearchVendors(std::vector<Tarsk_LanDeviceInfo>& work, int32_t timeoutMs)
{
  const int32_t capacity = static_cast<int32_t>(work.size());
  const SShares shares = SharesOf(capacity, timeoutMs);
  int32_t gathered = SearchOne(GetConnector(0, DeviceVendorZent), true, work.data(), shares.makerRoom,
                               shares.makerMs);
  if (gathered > 0)
    qDebug() << "SearchDevice_V2 succeed, device count = " << gathered;
  // Fixed before the ONVIF answers are added, so that they are compared with the maker's records
  // and not with each other.
  const int32_t makerCount = gathered;
  const int32_t onvif = SearchOne(GetConnector(0, DeviceVendorOnvif), false, work.data() + gathered,
                                  shares.onvifRoom, shares.onvifMs);
  if (onvif > 0) {
    qDebug() << "Onvif Device count = " << onvif;
    BlankKnownAddresses(work, makerCount, gathered, onvif);
  }
  gathered += onvif;
  gathered += SearchOne(GetConnector(0, DeviceVendorDahua), false, work.data() + gathered, shares.dahuaRoom,
                        shares.dahuaMs);
  // The texts are ended only after the last search. BlankKnownAddresses has run by then, which is
  // why it reads the fields through the bounded textOf.
  for (int32_t i = 0; i < gathered; ++i)
    TerminateTexts(work[static_cast<size_t>(i)]);
  return gathered;
}

int32_t CLanDeviceSearch::SearchOne(ISocketInterFace* connector, bool second, Tarsk_LanDeviceInfo* at,
                                    int32_t room, int32_t waitMs)
{
  if (connector == nullptr)
    return 0;
  // The ONVIF and Dahua connectors take the smaller of the room and the
  // count they are handed, so the count starts as the room: a count left
  // over from another vendor would shrink or, unbounded, overrun the share.
  int32_t found = room;
  const int32_t answer = second ? connector->SearchDevice_V2(at, room, &found, waitMs)
                                : connector->SearchDevice(at, room, &found, waitMs);
  if (answer == 0)
    return 0;
  // The connector's count is not taken as given: with a room of 16, an answer of 20 counts as 16
  // and one of -1 as 0.
  return std::clamp(found, 0, room);
}

void CLanDeviceSearch::BlankKnownAddresses(std::vector<Tarsk_LanDeviceInfo>& work, int32_t makerCount,
                                           int32_t first, int32_t count)
{
  for (int32_t i = first; i < first + count; ++i) {
    Tarsk_LanDeviceInfo& onvif = work[static_cast<size_t>(i)];
    const QByteArray address = textOf(onvif.IP);
    for (int32_t m = 0; m < makerCount; ++m) {
      if (textOf(work[static_cast<size_t>(m)].IP) != address)
        continue;
      // With serial and MAC both empty the record has no key, and MergeByIdentity drops it. It
      // still takes up its place in the work list.
      std::memset(onvif.SerialNo, 0, sizeof onvif.SerialNo);
      std::memset(onvif.MAC, 0, sizeof onvif.MAC);
      qDebug() << "Exist device:" << address << "i = " << i;
      break;
    }
  }
}

CLanDeviceSearch::RecordMap CLanDeviceSearch::MergeByIdentity(const Tarsk_LanDeviceInfo* records, int32_t count)
{
  RecordMap byIdentity;
  for (int32_t i = 0; records != nullptr && i < count; ++i) {
    const Tarsk_LanDeviceInfo& record = records[i];
    const QByteArray mac = textOf(record.MAC);
    const bool byMac = mac.size() == kMacTextLength;
    // "AA:BB:CC:DD:EE:FF" has 17 characters and is used as the key; a shorter or empty MAC makes
    // the serial the key instead.
    const QByteArray key = byMac ? mac : textOf(record.SerialNo);
    if (key.isEmpty())
      continue;
    const auto held = byIdentity.constFind(key);
    // Otherwise the later record replaces the earlier one under the same key. This exception holds
    // for MAC keys only, where a Dahua answer follows the maker's own.
    if (byMac && held != byIdentity.cend() && held->Vendor == DeviceVendorZent && record.Vendor == DeviceVendorDahua)
      continue;
    byIdentity.insert(key, record);
  }
  return byIdentity;
}

CLanDeviceSearch::RecordMap CLanDeviceSearch::MergeByAddress(const RecordMap& byIdentity)
{
  RecordMap byAddress;
  for (const Tarsk_LanDeviceInfo& record : byIdentity)
    byAddress.insert(textOf(record.IP), record);
  return byAddress;
}

QByteArray CLanDeviceSearch::CloudKey(const Tarsk_LanDeviceInfo& record)
{
  // The vendor decides which fields stand on both sides of the "_": a maker's record with serial
  // S1 and MAC M1 gives "S1_M1", an ONVIF record with serial S1 gives "S1_S1".
  switch (record.Vendor) {
  case DeviceVendorZent:
    return joined(textOf(record.SerialNo), textOf(record.MAC));
  case DeviceVendorOnvif:
  case 5:
    return joined(textOf(record.SerialNo), textOf(record.SerialNo));
  case DeviceVendorDahua:
    return joined(textOf(record.MAC), textOf(record.MAC));
  default:
    return QByteArray();
  }
}

void CLanDeviceSearch::TerminateTexts(Tarsk_LanDeviceInfo& record)
{
  terminate(record.Name);
  terminate(record.IP);
  terminate(record.Mask);
  terminate(record.Gateway);
  terminate(record.SerialNo);
  terminate(record.MAC);
}

int32_t CLanDeviceSearch::Output(const RecordMap& byAddress, Tarsk_LanDeviceInfo* devices, int32_t capacity,
                                 bool includeListed, bool updateHub)
{
  int32_t written = 0;
  for (const Tarsk_LanDeviceInfo& record : byAddress) {
    const QByteArray key = CloudKey(record);
    // This comes before the filter, so the cache also learns of devices that are left out of the
    // caller's list because the hub has them already.
    if (updateHub)
      CSearchedDeviceCache::GetInstance()->UpdateSearchedDevice(key, record);
    if (!includeListed && CDataHub::GetInstance()->GetDeviceByKey(QString::fromLatin1(key)) != nullptr)
      continue;
    if (written < capacity)
      devices[written++] = record;
  }
  return written;
}
