// The one store shared by the playback handle, the playback module and its
// sessions: the requests of the playback and download exports by request id,
// record-search condition templates by device, and the pages of record-search
// results.
#pragma once

#include <QMap>
#include <QMutex>

#include <vector>

#include "connectors/ConnectorRecords.h"
#include "modules/PlaybackRequest.h"

class CPlaybackRecordStore {
public:
  static CPlaybackRecordStore* GetInstance();
  // Frees the store with every page; the next GetInstance starts empty.
  static void Release();

  // Copy out; -1 when the device has no template.
  int GetCondition(int32_t deviceId, RecordSearchCondition& out);
  void SetCondition(int32_t deviceId, const RecordSearchCondition& condition);

  // Copy out (the records stay the store's); -1 when there is no such page.
  int GetSearchPage(int index, RecordSearchPage& out);
  // A copy of the page's records; -1 when there is no such page.
  int CopyPageRecords(int index, std::vector<RecordSearchEntry>& out);
  // The store takes the page's records; a page already there is freed.
  void SetSearchPage(int index, const RecordSearchPage& page);
  // Takes the first index without a page and stores the page there, in one
  // step, so that two searches reporting at once never share an index.
  int AddSearchPage(const RecordSearchPage& page);
  // Removes and frees the page; -1 when none.
  int RemovePage(int index);
  // Removes without freeing; the caller owns the records then. -1 when none.
  int RemovePageKeep(int index);
  // Frees the pages 0, 1, 2 ... up to the first missing one; how many went.
  int RemoveLeadingPages();

  void SetRequest(const CPlaybackRequest& request);
  // Points into the store; null when none. The pointer stays valid until the
  // request is replaced or removed.
  CPlaybackRequest* FindRequest(int32_t id);
  // A copy taken under the lock; false when none.
  bool CopyRequest(int32_t id, CPlaybackRequest& out);
  int RemoveRequest(int32_t id);

  void SetTimeRequest(const PlaybackTimeRequest& request);
  PlaybackTimeRequest* FindTimeRequest(int32_t id);
  bool CopyTimeRequest(int32_t id, PlaybackTimeRequest& out);
  int RemoveTimeRequest(int32_t id);

  // Every template, page and request: another user's login. Only the
  // playback module's thread may call it, the one that uses the pointers
  // FindRequest hands out.
  void ForgetAll();

private:
  CPlaybackRecordStore() = default;
  ~CPlaybackRecordStore();
  CPlaybackRecordStore(const CPlaybackRecordStore&) = delete;
  CPlaybackRecordStore& operator=(const CPlaybackRecordStore&) = delete;

  static void FreePage(RecordSearchPage& page);

  // Lock order: each mutex is taken alone.
  QMap<int32_t, RecordSearchCondition> m_conditions;  // by device id
  QMap<int, RecordSearchPage> m_pages;                // by page index
  QMutex m_searchMutex;                               // guards m_conditions and m_pages
  QMap<int32_t, CPlaybackRequest> m_requests;         // file requests by request id
  QMutex m_requestMutex;                              // guards m_requests
  QMap<int32_t, PlaybackTimeRequest> m_timeRequests;  // time requests by request id
  QMutex m_timeMutex;                                 // guards m_timeRequests
};
