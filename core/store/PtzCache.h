// The PTZ presets set on each camera channel and the tours built from them,
// plus a small tour-state record per channel, so that the configuration
// module can answer preset and tour commands without asking the device.
// Memory only; keyed by the channel text key "device:channel".
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>

#include <array>
#include <cstdint>

// One preset as the configuration module sends it to the device. Only byte 1
// (the preset number) means anything to the cache.
struct PtzPresetRecord {
  uint8_t Bytes[68];
  uint8_t PresetNumber() const { return Bytes[1]; }
};
static_assert(sizeof(PtzPresetRecord) == 68, "a preset record is 68 bytes");

// A point to add to or remove from a tour: the tour number, then the point.
struct PtzTourPointRequest {
  uint8_t TourNumber;
  PtzPresetRecord Point;
};
static_assert(sizeof(PtzTourPointRequest) == 69, "a tour point request is 69 bytes");

// Every preset of a channel at once. Preset numbers are one byte, so 256
// records always hold a channel's whole list.
struct PtzPresetBlock {
  static constexpr int kMaxRecords = 256;
  int32_t Head;   // the caller's; left as it is
  int32_t Count;  // records that follow
  PtzPresetRecord Records[kMaxRecords];
};
static_assert(sizeof(PtzPresetBlock) == 8 + 256 * 68, "a preset block is 17416 bytes");

using PtzTourState = std::array<int32_t, 4>;

class CPtzCache {
public:
  static CPtzCache* GetInstance();
  static void Release();

  // Copies the key's preset whose number equals number; false when none.
  bool FindPreset(const QByteArray& key, int32_t number, PtzPresetRecord& out);
  // Overwrites the key's preset of the same number, else appends a copy.
  void AddPreset(const QByteArray& key, const PtzPresetRecord& record);
  void RemovePreset(const QByteArray& key, const PtzPresetRecord& record);
  // Drops every point of every tour of the key that visits the preset.
  void RemovePresetFromTours(const QByteArray& key, const PtzPresetRecord& record);
  bool GetPresets(const QByteArray& key, PtzPresetBlock& out);
  // A count of 0 leaves the key with an empty list; counts are cut to 0..256.
  void SetPresets(const QByteArray& key, const PtzPresetBlock& block);
  // Copies bytes 2 and 3 of record into the stored preset of its number.
  void UpdatePresetBytes(const QByteArray& key, const PtzPresetRecord& record);
  bool HasPresets(const QByteArray& key);
  void FreePresets();

  void AddTourPoint(const QByteArray& key, const PtzTourPointRequest& request);
  // Position -1: the first point visiting the request's preset; otherwise the
  // point at that position, whatever it visits. A tour emptied stays.
  void RemoveTourPoint(const QByteArray& key, const PtzTourPointRequest& request, int32_t position);
  void ClearTour(const QByteArray& key, int32_t tour);
  void ClearTours(const QByteArray& key);
  // The preset numbers of the tour's points, in order; false when the key
  // or the tour is absent.
  bool GetTourPresets(const QByteArray& key, int32_t tour, QByteArray& presets);
  // Replaces the key's tours from a device's tour block: int32 tour count,
  // then per tour int32 number, int32 point count and one byte per point
  // (its preset number). A block cut short ends the reading there.
  void SetTours(const QByteArray& key, const QByteArray& block);
  bool HasTours(const QByteArray& key);
  void FreeTours();

  // 0 and the key's four values; -1 when it has none (out untouched).
  int32_t GetTourState(const QByteArray& key, PtzTourState& out);
  int32_t SetTourState(const QByteArray& key, const PtzTourState& state);

  // Presets, tours and tour states of every channel: another user's login,
  // whose device ids name other devices.
  void ForgetAll();

private:
  using Tour = QList<PtzPresetRecord>;
  using Tours = QMap<int32_t, Tour>;

  CPtzCache() = default;
  ~CPtzCache() = default;
  CPtzCache(const CPtzCache&) = delete;
  CPtzCache& operator=(const CPtzCache&) = delete;
  static void AddPresetLocked(QList<PtzPresetRecord>& list, const PtzPresetRecord& record);

  static CPtzCache* s_instance;

  // Each mutex is taken alone.
  QMap<QByteArray, QList<PtzPresetRecord>> m_presets;  // presets by channel key
  QMutex m_presetMutex;                                // guards m_presets
  QMap<QByteArray, Tours> m_tours;                     // tour number -> points, by channel key
  QMutex m_tourMutex;                                  // guards m_tours
  QMap<QByteArray, PtzTourState> m_tourStates;         // by channel key
  QMutex m_tourStateMutex;                             // guards m_tourStates
};
