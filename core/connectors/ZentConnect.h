// The connector of the maker's own recorders and cameras, over the maker's
// network SDK (a KorrinApi table). Login attempts also go to the device log.
#pragma once

#include "connectors/KorrinApi.h"
#include "connectors/ConnectorCallbacks.h"
#include "connectors/SocketInterFace.h"
#include "connectors/ZentSearchWorkers.h"

#include <QMutex>
#include <QString>

class CZentConnect : public ISocketInterFace {
public:
  // Connect time-outs and tries of the two login kinds.
  static constexpr int32_t kAddressLoginTimeoutMs = 5000;
  static constexpr int32_t kAddressLoginTries = 2;
  static constexpr int32_t kCloudLoginTimeoutMs = 8000;
  static constexpr int32_t kCloudLoginTries = 3;
  static constexpr int32_t kDeviceLogBufferSize = 20484;
  static constexpr int32_t kLanSearchBufferSize = 200000;

  // Initialises the SDK of the table and registers the connector's callbacks.
  explicit CZentConnect(const KorrinApi& api);
  // Waits for the record searches still running, then cleans the SDK up.
  ~CZentConnect() override;

  int32_t Login(Tarsk_DeviceInfo record, Tarsk_DeviceInfo* device) override;
  int32_t Logout(int32_t login) override;
  int32_t ConnectChanel(int32_t login, int32_t channel, int32_t stream, uintptr_t window,
                        StreamDataCallback callback, void* user) override;
  int32_t StopRealPlay(int32_t playHandle, int32_t login, int32_t channel) override;
  int32_t GetDevConfig(int32_t login, int32_t deviceId, int32_t command, int32_t channel, void* buffer,
                       int32_t size, int32_t* returned) override;
  int32_t SetDevConfig(int32_t login, int32_t deviceId, int32_t command, int32_t channel, const void* buffer,
                       int32_t size) override;
  int32_t Reserved7(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override;
  int32_t MakeKeyFrame(int32_t login, int32_t channel, int32_t stream) override;
  int32_t PTZControl(int32_t login, int32_t command, int32_t channel, const PtzParameters* parameters,
                     const void* extra, int32_t extraSize, int32_t extraFlag) override;
  int32_t StartTalk(int32_t login, int32_t reserved, TalkAudioCallback callback, void* user) override;
  int32_t StopTalk(int32_t talkHandle, int32_t reserved) override;
  int32_t SendTalkData(int32_t talkHandle, const char* buffer, int32_t length) override;
  int32_t QueryRecord(RecordSearchCondition condition, RecordSearchCallback callback, void* user) override;
  int32_t PlayBackByRecordFile(int32_t login, int32_t channel, const RecordFileEntry* entry,
                               PlaybackPositionCallback position, PlaybackDataCallback data, void* user) override;
  int32_t DownLoadByTime(int32_t login, int32_t channel, time_t begin, time_t end, char* fileName,
                         const char* folder, PlaybackPositionCallback position, int32_t reserved,
                         void* user) override;
  int32_t DownLoadByRecordFile(int32_t login, int32_t channel, const RecordFileEntry* entry, const char* localPath,
                               PlaybackPositionCallback position, void* user) override;
  int32_t PlayBackByTime(int32_t login, int32_t channel, time_t begin, time_t end,
                         PlaybackPositionCallback position, PlaybackDataCallback data, void* user,
                         int32_t reserved) override;
  int32_t PlayBackPause(int32_t handle, int32_t reserved1, int32_t reserved2, uint8_t pause) override;
  int32_t StopPlayBack(int32_t handle, int32_t reserved1, int32_t reserved2) override;
  int32_t StopDownLoad(int32_t handle, int32_t reserved1, int32_t reserved2) override;
  int32_t PlayBackSeek(int32_t handle, int32_t seconds, int32_t byteOffset, int32_t reserved1,
                       int32_t reserved2) override;
  int32_t PlayBackFast(int32_t handle, int32_t channel, int32_t level) override;
  int32_t PlayBackSlow(int32_t handle, int32_t channel, int32_t level) override;
  int32_t SearchDevice(Tarsk_LanDeviceInfo* devices, int32_t capacity, int32_t* found,
                       int32_t timeoutMs) override;
  int32_t SearchDevice_V2(Tarsk_LanDeviceInfo* devices, int32_t capacity, int32_t* found,
                          int32_t timeoutMs) override;
  int32_t SyncTime(int32_t login) override;
  int32_t ModifyIPWithoutLogin(const IpChangeRecord* change) override;
  int32_t AlarmSubscribe(int32_t login, uint8_t on) override;
  int32_t QueryDeviceLog(int32_t login, const void* condition, void* buffer, int32_t size,
                         int32_t reserved) override;
  int32_t Reboot(int32_t login) override;
  void SetCallback(int32_t kind, ConnectorCallback callback, void* user) override;

  // Whether the SDK initialisation of the last connector succeeded.
  static bool SdkInitialised();
  // Record searches running now (tests).
  int RunningSearches();

  // Time-outs of the configuration reads and writes by command.
  static int32_t ReadTimeoutMs(int32_t command);
  static int32_t WriteTimeoutMs(int32_t command);
  // Alarm kind of the core for an SDK event number.
  static int32_t AlarmKindFromEvent(int32_t event);

private:
  int32_t LoginByCloudSerial(const Tarsk_DeviceInfo& record, KorrinDeviceInfo* info, int32_t* error);
  int32_t LoginByAddress(Tarsk_DeviceInfo& record, KorrinDeviceInfo* info, int32_t* error, bool* resolved);
  void TakeLoginResults(const Tarsk_DeviceInfo& record, const KorrinDeviceInfo& info, Tarsk_DeviceInfo* device);
  int32_t LoginFailure(const Tarsk_DeviceInfo& record, int32_t error, Tarsk_DeviceInfo* device);
  int32_t SetClockToLocalTime(int32_t login, bool withDaylight);
  int32_t SpecialRead(int32_t login, int32_t command, void* buffer, int32_t* returned);
  void AddSecondSearchEntry(const KorrinLanDevice* entry);

  static void KORRIN_CALL OnDisconnect(int32_t login, const char* address, int32_t port, void* user);
  static int32_t KORRIN_CALL OnMessage(int32_t login, const void* record, int32_t length, void* user);
  static void KORRIN_CALL OnStreamData(int32_t stream, int32_t dataType, const unsigned char* buffer, int32_t length,
                                       void* user);
  static void KORRIN_CALL OnSearchEntry(const KorrinLanDevice* entry, void* user);
  // The further callback the SDK is given; every call is ignored.
  static void KORRIN_CALL OnConnectionState(int32_t login, int32_t state, void* user);

  KorrinApi m_api;                      // the SDK

  QMutex m_connectionMutex;             // Logout and StopRealPlay; taken before nothing else
  CConnectorCallbacks m_callbacks;

  QMutex m_secondSearchMutex;           // one second LAN search at a time; taken before the context mutex
  QMutex m_secondSearchContextMutex;    // guards the three context fields; the search callback takes it
  Tarsk_LanDeviceInfo* m_secondSearchDevices = nullptr; // the caller's array
  int32_t m_secondSearchCount = 0;      // records written
  int32_t m_secondSearchCapacity = 0;   // records the array holds

  CZentSearchWorkers m_searchWorkers;   // record searches; waited for before the SDK is cleaned up
};
