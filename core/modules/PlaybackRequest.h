// What the playback exports ask for, as the playback handle keeps it in the
// record store and the playback module and its sessions read it: a list of
// record files to play or download, a time range, and a page of search results.
#pragma once

#include <QList>

#include <cstdint>

#include "TarskClient.h"
#include "connectors/ConnectorRecords.h"

// The caller's progress callback of a file playback: window number, position
// in per mille (-1: the window stopped or a file ended), played time as two
// 32-bit halves, user value.
using PlaybackProgressCallback = void(TARSK_CALL*)(int32_t window, int32_t position, int32_t timeLow,
                                                    int32_t timeHigh, intptr_t user);

// Kinds of a playback session; also the message field that names the session.
enum PlaybackKind : int32_t {
  PlaybackKind_File = 0,          // play a device record file
  PlaybackKind_Time = 1,          // play a device time range
  PlaybackKind_DownloadFile = 2,  // download a device record file
  PlaybackKind_DownloadTime = 3,  // download a device time range
};

class CPlaybackRequest {
public:
  // The entry at the current index; null when the index is outside the list.
  const RecordFileEntry* CurrentEntry() const;
  bool HasCurrentEntry() const { return CurrentEntry() != nullptr; }

  int32_t RequestId = 0;      // window number of a playback; a fresh id for a download
  int32_t DeviceId = 0;       // of the first record
  int32_t Channel = 0;        // of the first record
  int32_t Window = -1;        // -1 for a download
  uintptr_t WindowHandle = 0; // native window; 0 for a download
  int32_t Reserved = 0;
  int64_t StartTime = 0;      // where the first file begins to play; 0 from its start
  int32_t CurrentIndex = 0;   // into Entries
  int32_t PlayerKind = 0;     // open kind of a local file's decode channel
  QList<RecordFileEntry> Entries;
  uint8_t Flags[2] = {};
  PlaybackProgressCallback Callback = nullptr;
  intptr_t User = 0;
};

struct PlaybackTimeRequest {
  int32_t RequestId;
  int32_t Reserved1;
  uint32_t BeginTime;       // time_t, low 32 bits
  uint32_t EndTime;
  int32_t Reserved4;
  int32_t DeviceId;
  int32_t Channel;
  int32_t Window;           // -1 for a download
  uintptr_t WindowHandle;   // 0 for a download
  int32_t Reserved9;
  int32_t Reserved10;
};
#if INTPTR_MAX == INT32_MAX
static_assert(sizeof(PlaybackTimeRequest) == 44, "PlaybackTimeRequest keeps its 32-bit size");
#endif

// One page of record-search results, as a device query delivered it.
struct RecordSearchPage {
  int32_t Count;
  int32_t CountAgain;
  int32_t DeviceId;
  RecordSearchEntry* Records;  // Count records, owned by the record store
  int32_t Reserved[2];
};
