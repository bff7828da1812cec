// The connector of Hikvision devices, over Hikvision's network SDK (a
// HikNetApi table): login, logout, live streams, I-frame requests and reboot.
// Login and play handles are the SDK's ids plus 1, so that 0 is a failure.
#pragma once

#include "connectors/HikNetApi.h"
#include "connectors/ConnectorCallbacks.h"
#include "connectors/SocketInterFace.h"

#include <QMutex>

class CHKConnect : public ISocketInterFace {
public:
  // Initialises the SDK of the table.
  explicit CHKConnect(const HikNetApi& api);
  // Cleans the SDK up.
  ~CHKConnect() override;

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
  int32_t SearchDevice(Tarsk_LanDeviceInfo* devices, int32_t capacity, int32_t* found,
                       int32_t timeoutMs) override;
  int32_t SyncTime(int32_t login) override;
  int32_t ModifyIPWithoutLogin(const IpChangeRecord* change) override;
  int32_t AlarmSubscribe(int32_t login, uint8_t on) override;
  int32_t QueryDeviceLog(int32_t login, const void* condition, void* buffer, int32_t size,
                         int32_t reserved) override;
  int32_t Reboot(int32_t login) override;
  // Stores the callback; the SDK is given no callback that would call it.
  void SetCallback(int32_t kind, ConnectorCallback callback, void* user) override;

  // Whether the SDK initialisation of the last connector succeeded.
  static bool SdkInitialised();

private:
  void TakeLoginResults(const HikDeviceInfo& info, Tarsk_DeviceInfo* device);
  static void HIKNET_CALL OnStreamData(int32_t realHandle, uint32_t dataType, const uint8_t* buffer, uint32_t size,
                                       void* user);

  HikNetApi m_api;                      // the SDK
  QMutex m_streamMutex;                 // serialises stream starts; taken before the play-handle map's
  CConnectorCallbacks m_callbacks;
};
