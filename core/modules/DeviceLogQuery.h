// The configuration module's device log query: reads the log of one of the
// maker's devices a page of at most 128 entries at a time, keeps the pages it
// has read so that the user can page back and forth, and reports each entry
// as notification 271 and the paging state as notification 272.
#pragma once

#include <QMap>

#include <memory>

#include "TarskRecords.h"
#include "frame/ModuleMessage.h"
#include "modules/DeviceLogRecords.h"

class CProcessBase;
class ISocketInterFace;

class CDeviceLogQuery {
public:
  static constexpr int32_t kTypeQuery = 271;   // request, and one record per notification
  static constexpr int32_t kTypePaging = 272;  // notification: previous and next page exist
  enum PageOperation : int32_t { PageNew = 0, PagePrevious = 1, PageNext = 2 };

  // Notifications and replies go out through the module (to its router).
  explicit CDeviceLogQuery(CProcessBase* module);
  ~CDeviceLogQuery();

  // Request 271 on the module's thread: the value the module's OnRequest
  // returns (non-zero values are replied by its run loop).
  int HandleRequest(const ModuleMessage& request);

  // A record of a new page from the device's entry, and the page entry kept for it.
  static void FillFromAnswer(const DeviceLogAnswerEntry& entry, int32_t deviceId, Tarsk_LogInfo& record,
                             DeviceLogPageEntry& kept);
  // A record replayed from a kept page of count entries.
  static void FillFromPage(const DeviceLogPageEntry& kept, int32_t deviceId, int32_t count, Tarsk_LogInfo& record);

  // No page and no query any more: another user's login.
  void Forget();

  int32_t CurrentPage() const { return m_currentPage; }
  int32_t LastPage() const { return m_lastPage; }
  int32_t PageCount() const { return m_pageCount; }

private:
  struct SDevice {
    int32_t login = 0;
    ISocketInterFace* connector = nullptr;
  };
  bool FindDevice(int32_t deviceId, SDevice& out) const;
  int NewQuery(const ModuleMessage& request);
  int NextPage(const ModuleMessage& request);
  int PreviousPage(const ModuleMessage& request);
  // The device's answer to the kept condition as a new page; the connector's
  // result (1 when the device answered).
  int32_t ReadPage(const ModuleMessage& request, const SDevice& device);
  void SendPageFromAnswer(int32_t deviceId, const DeviceLogAnswer& answer, DeviceLogPage& page);
  void ReplayPage(int32_t deviceId, const DeviceLogPage& page);
  void MoveConditionPast(const DeviceLogAnswer& answer);
  void SendRecord(int32_t deviceId, int32_t count, const Tarsk_LogInfo& record);
  void SendPaging(int32_t deviceId, int32_t previous, int32_t next);
  void Reply(const ModuleMessage& request, int32_t result);

  CProcessBase* m_module;
  int32_t m_currentPage = -1;
  int32_t m_lastPage = -1;   // -1 until the end of the log was reached
  int32_t m_pageCount = -1;
  DeviceLogCondition m_condition{};
  QMap<int32_t, std::shared_ptr<DeviceLogPage>> m_pages;  // by page number, in reading order
  std::unique_ptr<DeviceLogAnswer> m_answer;              // the device's answer, reused per query
};
