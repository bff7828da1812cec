// The connector of ONVIF devices, over the system's ONVIF library Quillon
// (a QuillonApi table): login, live streams whose I-frames carry the
// picture's aspect ratio as their data kind, PTZ, LAN search, clock, reboot
// and event subscription. Login and play handles are the library's own.
#pragma once

#include "connectors/QuillonApi.h"
#include "connectors/ConnectorCallbacks.h"
#include "connectors/SocketInterFace.h"

#include <QMutex>

#include <mutex>

class COnvifConnect : public ISocketInterFace {
public:
  // Registers the disconnect dispatcher; the library is started by the first
  // operation that calls it.
  explicit COnvifConnect(const QuillonApi& api);
  // Cleans the library up; its own threads keep running.
  ~COnvifConnect() override;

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
  // Kind 1 stores the disconnect callback; every other kind is ignored.
  void SetCallback(int32_t kind, ConnectorCallback callback, void* user) override;

  // The library command of a connector PTZ command.
  static int32_t LibraryPtzCommand(int32_t command);
  // The data kind of a frame: the picture's width times 10000 over its
  // height for an I-frame of a known height, else 0.
  static int32_t FrameDataKind(const QuillonFrameInfo& frame);
  // Whether the library accepted the disconnect dispatcher (nothing reads it).
  static bool DisconnectRegistered();

private:
  void StartLibrary();
  void TakeDeviceCounts(int32_t login, Tarsk_DeviceInfo* device);
  void TakeRecorderCounts(int32_t login, Tarsk_DeviceInfo* device);
  static int QUILLON_CORE_CALL OnFrame(int32_t playHandle, QuillonFrameInfo* frame, unsigned char* buffer,
                                       int32_t length, intptr_t user);
  static int QUILLON_CORE_CALL OnDisconnect(int32_t login, intptr_t reserved1, intptr_t reserved2, intptr_t user);

  QuillonApi m_api;                     // the library
  std::once_flag m_libraryStarted;      // Init called
  QMutex m_streamMutex;                 // serialises stream starts; taken before the play-handle map's
  CConnectorCallbacks m_callbacks;      // only the disconnect callback is taken
};
