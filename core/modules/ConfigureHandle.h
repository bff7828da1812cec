// The app side of device configuration: turns the configuration exports into
// messages for the configuration module, raises the module's notifications as
// configuration events and its decoder and channel-tour answers as signals;
// reads and saves the digital-channel record at once through the
// configuration library, searches the LAN over every vendor and changes a
// device's address without a login.
#pragma once

#include <QObject>

#include <cstdint>

#include "TarskRecords.h"
#include "frame/AppMessage.h"
#include "modules/ConfigPendingAnswers.h"
#include "modules/DeviceUpgradeBatch.h"

struct IpChangeRecord;
class TuneboxSession;

class CConfigureHandle : public QObject {
  Q_OBJECT

public:
  // Notifications the dispatcher hands over.
  static constexpr int32_t kFirstNotify = 16;
  static constexpr int32_t kLastNotify = 21;
  // Records the handle sizes itself.
  static constexpr int32_t kWifiSearchBytes = 4484;
  static constexpr int32_t kGeneralConfigBytes = 8812;

  // Made on first use, kept until Release (the library's end).
  static CConfigureHandle* GetInstance();
  static void Release();

  // Posting operations: the answers come back as class 4 events. A read
  // into a buffer and a bit-rate query always answer, with a failure when
  // they cannot be done, at the latest when the library ends.
  void GetDeviceConfig(int32_t device, int32_t channel, int32_t type, void* buffer, int32_t length, int32_t flag);
  // The save carries a copy of the record, taken at the call.
  void SetDeviceConfig(int32_t device, int32_t channel, int32_t type, void* buffer, int32_t length);
  // The queries carry copies of the whole encoding record and of the table
  // (or the format), taken at the call; the read's answer after a frame-rate
  // change names the caller's record all the same.
  void GetEncodeBitRateValue(int32_t device, void* record, int32_t channel, int32_t stream, int32_t* table);
  void GetEncodeBitRateValueByFrameChanged(int32_t device, void* record, int32_t channel, void* format,
                                           int32_t stream, int32_t reserved);
  void SearchWifiDevices(int32_t device, int32_t channel, void* buffer);
  void GetChannelName(int32_t device, void* buffer);
  int32_t SetFishEyeMode(int32_t device, int32_t channel, int32_t mode);

  // The digital-channel record (type 59) at once, on the caller's thread,
  // through the configuration module's library session of the device, made
  // here when no request made it yet: the library's result; -1 for another
  // type or a null record, or while the library does not run.
  int32_t GetDeviceConfigV2(int32_t device, int32_t channel, int32_t type, void* record, int32_t length,
                            int32_t flag);
  int32_t SetDeviceConfigV2(int32_t device, int32_t channel, int32_t type, void* record, int32_t length);

  // The maker's connector's address change; 0 without that connector.
  int32_t ModifyIPWithoutLogin(const IpChangeRecord* change);

  // The LAN search over every vendor; count holds the capacity and receives
  // the number of records written (0 for a null array).
  void SearchDevice(Tarsk_LanDeviceInfo* devices, int32_t* count, bool includeListed, bool updateHub,
                    int32_t timeoutMs);

  // Device maintenance: the firmware upgrade of one device or of a batch,
  // run by the batch object below, and the device log query (message 271).
  int32_t StartDeviceUpgrade(int32_t device, const char* path, int32_t length, int32_t mode);
  int32_t StartDeviceBatchUpgrade(const char* path, int32_t length, const int32_t* devices, int32_t count);
  void NextBatchUpgrade();
  // The dispatcher's turn after the progress event of notification 28.
  void OnUpgradeProgress(const AppMessage& note);
  void QueryDeviceLogInfo(int32_t device, int32_t unused, int32_t logType, int32_t begin, int32_t beginHigh,
                          int32_t end, int32_t endHigh, int32_t pageOperation);

  // Called by the dispatcher thread. Both return 0.
  int32_t OnConfigNotify(const AppMessage& note);
  int32_t OnConfigResponse(const AppMessage& response, const AppMessage& request);
  // Answers every read and query still waiting with the result -1, on the
  // calling thread; only once the configuration module and the dispatcher
  // have stopped, so that nothing writes into the buffers any more.
  void AnswerWaiting();
  // Reads and queries whose answer has not been raised yet; for tests.
  int WaitingAnswers() const { return m_waiting.Count(); }

signals:
  void sig_deviceLogined(long device);
  void updateCfgInfo();
  void updateDigiChTourCfg(bool ok);
  void digiChTourSeted(bool ok);
  void linkWallResponse(bool ok);
  void refreshDecodeScreenDiv(ulong device);
  void sig_RefreshChannelName(long device);

private:
  CConfigureHandle() = default;
  ~CConfigureHandle() override = default;
  static AppMessage NewRequest(int32_t type, int32_t device);
  // False when the library runs no dispatcher, so nothing was posted.
  static bool Post(AppMessage& message);
  // Posts a request whose caller waits for its answer, noted until it is raised.
  bool PostAwaited(AppMessage& message, const CConfigPendingAnswers::SRequest& awaited);
  // A bit-rate query (message and type) with copies of the encoding record
  // and of its second input (the table or the format).
  void PostRateQuery(int32_t message, int32_t type, int32_t device, void* record, int32_t channel, int32_t stream,
                     const void* input, int32_t inputBytes);
  static void RaiseConfigEvent(const AppMessage& note);
  // The configuration module's session of the device; null while the library
  // does not run.
  static TuneboxSession* DeviceSession(int32_t device);

  static CConfigureHandle* s_instance;

  CDeviceUpgradeBatch m_upgrades;  // the upgrade's batch and its sequencing
  CConfigPendingAnswers m_waiting; // reads and queries whose answer is due
};
