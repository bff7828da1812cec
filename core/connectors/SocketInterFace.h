// The one interface through which the worker modules talk to a device, one
// implementation per vendor. The base keeps the play-handle map that fans the
// vendor's single stream callback out to each stream's own callback.
#pragma once

#include "connectors/ConnectorRecords.h"

#include <QMutex>
#include <QWaitCondition>

#include <cstdint>
#include <ctime>
#include <map>
#include <utility>

// Called on SDK threads; the user value is the one given when the stream,
// search, playback or talk was opened.
using StreamDataCallback = void (*)(int32_t playHandle, int32_t dataKind, const unsigned char* buffer,
                                    int32_t length, void* user);
using AlarmCallback = void (*)(int32_t login, int32_t alarmKind, const void* record, int32_t length,
                               void* user);
using DisconnectCallback = void (*)(int32_t reserved, int32_t login, void* user);
// results: count RecordSearchEntry records; count -1 a failed search, -25 not supported.
using RecordSearchCallback = void (*)(int32_t login, const void* results, int32_t count, void* user);
using PlaybackPositionCallback = void (*)(int32_t handle, int32_t total, int32_t done, void* user);
using PlaybackDataCallback = int32_t (*)(int32_t handle, int32_t dataKind, const unsigned char* buffer,
                                         int32_t length, void* user);
using TalkAudioCallback = void (*)(int32_t talkHandle, const char* buffer, int32_t length, int32_t reserved,
                                   void* user);
// SetCallback takes any of the callbacks above, cast to this type.
using ConnectorCallback = void (*)();

enum ConnectorCallbackKind : int32_t {
  ConnectorCallbackAlarm = 0,      // AlarmCallback
  ConnectorCallbackDisconnect = 1, // DisconnectCallback
};

class ISocketInterFace {
public:
  // A stream's own callback and user value, kept under its play handle.
  using PlayCallback = std::pair<StreamDataCallback, void*>;

  ISocketInterFace();
  virtual ~ISocketInterFace();
  ISocketInterFace(const ISocketInterFace&) = delete;
  ISocketInterFace& operator=(const ISocketInterFace&) = delete;

  // Login handle > 0, else 0 or a negative result code (also left in device->status).
  virtual int32_t Login(Tarsk_DeviceInfo record, Tarsk_DeviceInfo* device) = 0;
  virtual int32_t Logout(int32_t login) = 0;
  // Play handle > 0; 0 or less on failure. The window is not read.
  virtual int32_t ConnectChanel(int32_t login, int32_t channel, int32_t stream, uintptr_t window,
                                StreamDataCallback callback, void* user) = 0;
  virtual int32_t StopRealPlay(int32_t playHandle, int32_t login, int32_t channel) = 0;
  virtual int32_t GetDevConfig(int32_t login, int32_t deviceId, int32_t command, int32_t channel, void* buffer,
                               int32_t size, int32_t* returned) = 0;
  virtual int32_t SetDevConfig(int32_t login, int32_t deviceId, int32_t command, int32_t channel,
                               const void* buffer, int32_t size) = 0;
  virtual int32_t Reserved7(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) = 0;
  virtual int32_t MakeKeyFrame(int32_t login, int32_t channel, int32_t stream) = 0;
  virtual int32_t PTZControl(int32_t login, int32_t command, int32_t channel, const PtzParameters* parameters,
                             const void* extra, int32_t extraSize, int32_t extraFlag) = 0;
  virtual int32_t StartTalk(int32_t login, int32_t reserved, TalkAudioCallback callback, void* user) = 0;
  virtual int32_t StopTalk(int32_t talkHandle, int32_t reserved) = 0;
  virtual int32_t SendTalkData(int32_t talkHandle, const char* buffer, int32_t length) = 0;
  // 0 when the search was started; results arrive through the callback.
  virtual int32_t QueryRecord(RecordSearchCondition condition, RecordSearchCallback callback, void* user) = 0;
  virtual int32_t PlayBackByRecordFile(int32_t login, int32_t channel, const RecordFileEntry* entry,
                                       PlaybackPositionCallback position, PlaybackDataCallback data,
                                       void* user) = 0;
  // -1: the vendor does not download by time.
  virtual int32_t DownLoadByTime(int32_t login, int32_t channel, time_t begin, time_t end, char* fileName,
                                 const char* folder, PlaybackPositionCallback position, int32_t reserved,
                                 void* user);
  virtual int32_t DownLoadByRecordFile(int32_t login, int32_t channel, const RecordFileEntry* entry,
                                       const char* localPath, PlaybackPositionCallback position,
                                       void* user) = 0;
  virtual int32_t PlayBackByTime(int32_t login, int32_t channel, time_t begin, time_t end,
                                 PlaybackPositionCallback position, PlaybackDataCallback data, void* user,
                                 int32_t reserved) = 0;
  virtual int32_t PlayBackPause(int32_t handle, int32_t reserved1, int32_t reserved2, uint8_t pause) = 0;
  virtual int32_t StopPlayBack(int32_t handle, int32_t reserved1, int32_t reserved2) = 0;
  virtual int32_t StopDownLoad(int32_t handle, int32_t reserved1, int32_t reserved2) = 0;
  virtual int32_t PlayBackSeek(int32_t handle, int32_t seconds, int32_t byteOffset, int32_t reserved1,
                               int32_t reserved2) = 0;
  // false: the vendor has no speed steps.
  virtual int32_t PlayBackFast(int32_t handle, int32_t channel, int32_t level);
  virtual int32_t PlayBackSlow(int32_t handle, int32_t channel, int32_t level);
  virtual int32_t SearchDevice(Tarsk_LanDeviceInfo* devices, int32_t capacity, int32_t* found,
                               int32_t timeoutMs) = 0;
  // false: the vendor has no second search.
  virtual int32_t SearchDevice_V2(Tarsk_LanDeviceInfo* devices, int32_t capacity, int32_t* found,
                                  int32_t timeoutMs);
  virtual int32_t SyncTime(int32_t login) = 0;
  virtual int32_t ModifyIPWithoutLogin(const IpChangeRecord* change) = 0;
  virtual int32_t AlarmSubscribe(int32_t login, uint8_t on) = 0;
  virtual int32_t QueryDeviceLog(int32_t login, const void* condition, void* buffer, int32_t size,
                                 int32_t reserved) = 0;
  virtual int32_t Reboot(int32_t login) = 0;
  virtual void SetCallback(int32_t kind, ConnectorCallback callback, void* user) = 0;

  // The play-handle map; each call is atomic. Add replaces an existing pair
  // and returns 0; Find and Remove return -1 for an unknown handle. Remove
  // returns only once the deliveries already running for the handle have
  // ended (the caller deletes what their user value points to next), unless
  // it is called from inside one of them, which must not wait for itself.
  int32_t AddPlayCallback(int32_t playHandle, StreamDataCallback callback, void* user);
  int32_t FindPlayCallback(int32_t playHandle, PlayCallback* out);
  int32_t RemovePlayCallback(int32_t playHandle);

protected:
  // Hands one piece of stream data to the stream's own callback; nothing when
  // the handle is unknown or its callback or user value is null.
  void DeliverStreamData(int32_t playHandle, int32_t dataKind, const unsigned char* buffer, int32_t length);

private:
  bool DeliveringOnThisThread(int32_t playHandle) const;

  QMutex m_playMutex;                          // guards both maps; taken alone
  std::map<int32_t, PlayCallback> m_playCallbacks; // by play handle
  std::map<int32_t, int> m_runningDeliveries;  // play handle -> deliveries inside their callback
  QWaitCondition m_deliveryEnded;              // rung with m_playMutex when one ends
};
