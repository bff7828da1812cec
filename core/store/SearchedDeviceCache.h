// The latest LAN search answer of every device, by cloud key (serial,
// underscore, MAC text), so that a device can be added by its id, its address
// changed without a login, and a listed device followed to a new address;
// and the list of search results the configuration module collects.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>

#include <cstdint>

#include "TarskRecords.h"

class CSearchedDeviceCache {
public:
  // The MAC text of a device that reports none.
  static constexpr const char* kNoMac = "000000000000";
  static constexpr int kReachabilityWaitMs = 100;

  static CSearchedDeviceCache* GetInstance();
  static void Release();

  // Keeps record under key; a listed device with this cloud key moves to the
  // record's address and port (and is renamed when its name was its address),
  // is saved, raises the device-changed event and, unless logged in, is queued
  // for a login or a logout by whether the new address answers. The move is
  // decided under the cache's lock and carried out after it is released.
  void UpdateSearchedDevice(const QByteArray& key, const Tarsk_LanDeviceInfo& record);
  // 1 and the record copied; 0 none; -1 null out. A key with the no-MAC text
  // finds the first key (in key order) holding the rest of it.
  int32_t FindSearchedDevice(const QByteArray& key, Tarsk_LanDeviceInfo* out);
  // Stored records whose address text equals record's.
  int32_t MatchSearchedDevice(const Tarsk_LanDeviceInfo& record);
  // Stored records whose serial text equals serial.
  int32_t CountSearchedBySerial(const QString& serial);

  void AppendLanSearchResult(Tarsk_LanDeviceInfo record);
  // 0 and the entry copied; -1 at the end of the list or for a null out.
  int32_t GetFirstLanSearchResult(Tarsk_LanDeviceInfo* out);
  int32_t GetNextLanSearchResult(Tarsk_LanDeviceInfo* out);
  // 0 and the entry with record's address copied; -1 none or a null out.
  int32_t FindLanSearchResult(const Tarsk_LanDeviceInfo& record, Tarsk_LanDeviceInfo* out);
  void ClearLanSearchResults();
  // The answers and the search results: another user's login, whose devices
  // the previous user's searches did not look for.
  void ForgetAll();

private:
  // What an update decided for the listed device it belongs to.
  struct DeviceMove {
    int32_t deviceId = 0;      // 0: no listed device has the key
    QString address;           // the search record's IPv4 text
    int32_t port = 0;          // the search record's port
  };

  CSearchedDeviceCache() = default;
  ~CSearchedDeviceCache() = default;
  CSearchedDeviceCache(const CSearchedDeviceCache&) = delete;
  CSearchedDeviceCache& operator=(const CSearchedDeviceCache&) = delete;
  static void MoveDevice(const DeviceMove& move);
  static void QueueByReachability(const DeviceMove& move);

  static CSearchedDeviceCache* s_instance;

  // Lock order: m_searchedMutex before the device store's mutexes; it is
  // never held while a device is edited, pinged or an event raised.
  // m_lanMutex is taken alone.
  QMap<QByteArray, Tarsk_LanDeviceInfo> m_searched;  // latest answer by cloud key
  QMutex m_searchedMutex;                            // guards m_searched
  QList<Tarsk_LanDeviceInfo> m_lanResults;           // search results in arrival order
  int m_lanPosition = 0;                             // next entry of the walk
  QMutex m_lanMutex;                                 // guards m_lanResults and m_lanPosition
};
