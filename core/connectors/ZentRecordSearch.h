// One record search on the maker's SDK: pages through the files found and
// hands every page to the search's own callback.
#pragma once

#include "connectors/KorrinApi.h"
#include "connectors/SocketInterFace.h"

#include <vector>

class CZentRecordSearch {
public:
  static constexpr int32_t kQueryTimeoutMs = 5000;

  CZentRecordSearch(const KorrinApi& api, const RecordSearchCondition& condition, RecordSearchCallback callback,
                    void* user);

  // Runs the search to its end on the calling thread.
  void Run();

private:
  // One SDK query from the current begin; -1 on failure, else the files found.
  int32_t QueryPage(std::vector<KorrinFileRecord>& page);
  void ReportPage(const std::vector<KorrinFileRecord>& page, int32_t found);
  void ReportEmpty(int32_t count);
  // Moves the begin to the end of the page's last file; false when that
  // would not move it forward, so the search cannot repeat a page forever.
  bool AdvancePast(const KorrinFileRecord& last);

  KorrinApi m_api;                     // the SDK
  RecordSearchCondition m_condition;   // what the caller asked for
  RecordSearchCallback m_callback;     // this search's own result callback
  void* m_user;                        // and its user value
  KorrinFindCondition m_find;               // the SDK condition of the next page
  time_t m_begin;                      // begin of the next page
};
