// The connector of Dahua devices, over Dahua's network SDK (a DahuaNetApi
// table): login, logout, live streams, I-frame requests, PTZ movement, record
// search, playback and download of record files, LAN search, clock,
// alarm listening and reboot. The SDK's errors go through its vendor's table.
#pragma once

#include "connectors/DahuaNetApi.h"
#include "connectors/ConnectorCallbacks.h"
#include "connectors/SocketInterFace.h"

#include <QMutex>

// Puts the common connector interface on top of one table of Dahua SDK functions. The SDK has its
// own layouts for times, record files and LAN answers, and CDahuaRecords holds the conversions
// between those and the connector's types. Stream, playback and position callbacks need no such
// step, because the SDK's callback types are aliases of the connector's own.
class CDHConnect : public ISocketInterFace {
public:
  static constexpr int32_t kConnectTimeoutMs = 5000;
  static constexpr int32_t kConnectTries = 2;
  static constexpr int32_t kRecordSearchTimeoutMs = 5000;

  // Initialises the SDK of the table with the connector's disconnect dispatcher.
  explicit CDHConnect(const DahuaNetApi& api);
  // Cleans the SDK up.
  ~CDHConnect() override;

  int32_t Login(Tarsk_DeviceInfo record, Tarsk_DeviceInfo* device) override;
  int32_t Logout(int32_t login) override;
  int32_t ConnectChanel(int32_t login, int32_t channel, int32_t stream, uintptr_t window,
                        StreamDataCallback callback, void* user) override;
  int32_t StopRealPlay(int32_t playHandle, int32_t login, int32_t channel) override;
  // The SDK table has no general configuration function for this pair to call; the device clock is
  // the one setting with an entry of its own, SetupDeviceTime.
  int32_t GetDevConfig(int32_t login, int32_t deviceId, int32_t command, int32_t channel, void* buffer,
                       int32_t size, int32_t* returned) override;
  int32_t SetDevConfig(int32_t login, int32_t deviceId, int32_t command, int32_t channel, const void* buffer,
                       int32_t size) override;
  int32_t Reserved7(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override;
  int32_t MakeKeyFrame(int32_t login, int32_t channel, int32_t stream) override;
  // The command comes before the channel here, but the SDK's PTZControl takes the channel first.
  // Both are int32_t, so the compiler accepts them swapped.
  int32_t PTZControl(int32_t login, int32_t command, int32_t channel, const PtzParameters* parameters,
                     const void* extra, int32_t extraSize, int32_t extraFlag) override;
  int32_t StartTalk(int32_t login, int32_t reserved, TalkAudioCallback callback, void* user) override;
  int32_t StopTalk(int32_t talkHandle, int32_t reserved) override;
  int32_t SendTalkData(int32_t talkHandle, const char* buffer, int32_t length) override;
  // The SDK's QueryRecordFile fills an array and a count, while results leave here through the
  // callback; CDahuaRecords::FillSearchEntry turns one SDK record into one search entry.
  int32_t QueryRecord(RecordSearchCondition condition, RecordSearchCallback callback, void* user) override;
  // The table's one playback start is PlayBackByTimeEx, which wants a begin and an end. A name
  // made by CDahuaRecords::BuildFileName carries both, and ReadFileName gets them back.
  int32_t PlayBackByRecordFile(int32_t login, int32_t channel, const RecordFileEntry* entry,
                               PlaybackPositionCallback position, PlaybackDataCallback data, void* user) override;
  // The SDK downloads from a full DahuaRecordFile, with drive and cluster as well as times, so the
  // file name has to keep those through the search.
  int32_t DownLoadByRecordFile(int32_t login, int32_t channel, const RecordFileEntry* entry, const char* localPath,
                               PlaybackPositionCallback position, void* user) override;
  int32_t PlayBackByTime(int32_t login, int32_t channel, time_t begin, time_t end,
                         PlaybackPositionCallback position, PlaybackDataCallback data, void* user,
                         int32_t reserved) override;
  int32_t PlayBackPause(int32_t handle, int32_t reserved1, int32_t reserved2, uint8_t pause) override;
  int32_t StopPlayBack(int32_t handle, int32_t reserved1, int32_t reserved2) override;
  int32_t StopDownLoad(int32_t handle, int32_t reserved1, int32_t reserved2) override;
  // Both offsets are signed here, but SeekPlayBack takes them unsigned, where a converted -1
  // becomes 4294967295.
  int32_t PlayBackSeek(int32_t handle, int32_t seconds, int32_t byteOffset, int32_t reserved1,
                       int32_t reserved2) override;
  int32_t SearchDevice(Tarsk_LanDeviceInfo* devices, int32_t capacity, int32_t* found,
                       int32_t timeoutMs) override;
  // No time is passed in; the SDK's SetupDeviceTime expects broken-down local time, the form
  // CDahuaRecords::ToDahuaTime gives.
  int32_t SyncTime(int32_t login) override;
  int32_t ModifyIPWithoutLogin(const IpChangeRecord* change) override;
  int32_t AlarmSubscribe(int32_t login, uint8_t on) override;
  int32_t QueryDeviceLog(int32_t login, const void* condition, void* buffer, int32_t size,
                         int32_t reserved) override;
  int32_t Reboot(int32_t login) override;
  void SetCallback(int32_t kind, ConnectorCallback callback, void* user) override;

  // Whether the SDK initialisation of the last connector succeeded.
  static bool SdkInitialised();

private:
  void TakeLoginResults(const DahuaDeviceInfo& info, Tarsk_DeviceInfo* device);
  int32_t LastErrorResult();
  // Static because the SDK takes a plain function pointer; the user pointer is the way back to an
  // object. The signature must stay that of DahuaDisconnectCallback.
  static void DAHUANET_CALL OnDisconnect(int32_t login, const char* address, int32_t port, void* user);

  // Held by value, so the connector does not depend on the lifetime of the table passed to it.
  DahuaNetApi m_api;                      // the SDK
  QMutex m_streamMutex;                 // serialises stream starts; taken before the play-handle map's
  CConnectorCallbacks m_callbacks;
};
