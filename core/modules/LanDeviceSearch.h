// One LAN search over the maker's, the ONVIF and the Dahua connectors in
// turn, each given its share of the caller's room and time, and the merge of
// their answers into one list in address order without duplicates: by MAC or
// serial first (a Dahua answer never displaces the maker's for the same MAC),
// then by address.
#pragma once

#include <QByteArray>
#include <QMap>

#include <cstdint>
#include <vector>

#include "TarskRecords.h"

class ISocketInterFace;

class CLanDeviceSearch {
public:
  // A caller's capacity above this is taken as this, so that a wild count
  // cannot make the work list unallocatable.
  static constexpr int32_t kMaxCapacity = 65536;
  static constexpr int kCloudKeyBytes = 128;

  using RecordMap = QMap<QByteArray, Tarsk_LanDeviceInfo>;

  // Room and time of each vendor's search out of the caller's.
  struct SShares {
    int32_t makerRoom, makerMs;
    int32_t onvifRoom, onvifMs;
    int32_t dahuaRoom, dahuaMs;
  };
  static SShares SharesOf(int32_t capacity, int32_t timeoutMs);

  // The whole search: count holds the capacity and receives the number of
  // records written into devices (nothing for a null array or count).
  static void Run(Tarsk_LanDeviceInfo* devices, int32_t* count, bool includeListed, bool updateHub,
                  int32_t timeoutMs);

  // The vendors' answers one after the other into work (sized to the
  // capacity); the number of records gathered.
  static int32_t SearchVendors(std::vector<Tarsk_LanDeviceInfo>& work, int32_t timeoutMs);
  // Merge by MAC (exactly 17 characters) or else serial; records with
  // neither are dropped.
  static RecordMap MergeByIdentity(const Tarsk_LanDeviceInfo* records, int32_t count);
  // Merge of the identity merge, in its key order, by address text.
  static RecordMap MergeByAddress(const RecordMap& byIdentity);
  // Serial and MAC joined by "_" as the vendor's answers carry them; empty
  // for a vendor without one.
  static QByteArray CloudKey(const Tarsk_LanDeviceInfo& record);
  // Ends every text field of the record within its width.
  static void TerminateTexts(Tarsk_LanDeviceInfo& record);

private:
  // One vendor's search at `at` with `room` records; the records it added.
  static int32_t SearchOne(ISocketInterFace* connector, bool second, Tarsk_LanDeviceInfo* at, int32_t room,
                           int32_t waitMs);
  // Blanks the identity of ONVIF answers whose address the maker's search
  // already found, so that the device stays listed once, as the maker's.
  static void BlankKnownAddresses(std::vector<Tarsk_LanDeviceInfo>& work, int32_t makerCount, int32_t first,
                                  int32_t count);
  static int32_t Output(const RecordMap& byAddress, Tarsk_LanDeviceInfo* devices, int32_t capacity,
                        bool includeListed, bool updateHub);
};
