// The connector of Jovision devices, over Jovision's network SDK (a JovNetApi
// table): a connection per channel, the login being channel 1's, and a LAN
// search. Login handles are the connection ids plus 1, play handles the
// channel connection's id plus 100001. No vendor number selects it.
#pragma once

#include "connectors/JovNetApi.h"
#include "connectors/SocketInterFace.h"

#include <QList>
#include <QMutex>
#include <QSemaphore>

#include <map>

class JCConnect : public ISocketInterFace {
public:
  static constexpr int32_t kPlayHandleBase = 100000;
  static constexpr int32_t kLanVendor = 5;

  // The process-wide connector over libJovNet.so, created on first call.
  static JCConnect* GetInstance();
  // Initialises the SDK of the table and registers the connector's callbacks.
  explicit JCConnect(const JovNetApi& api);
  // Releases the SDK when it was initialised.
  ~JCConnect() override;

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
  // Does nothing: the connector reports lost logins to the dispatcher.
  void SetCallback(int32_t kind, ConnectorCallback callback, void* user) override;
  // Forgets the connection and its play handle; a lost login goes to the
  // dispatcher as a lost device.
  void OnLinkLost(int32_t connection);

private:
  // Connection id plus 1, or 0 when it failed.
  int32_t Connect(const Tarsk_DeviceInfo& record, int32_t sdkChannel);
  // The device of a login handle, 0 when none.
  int32_t DeviceOfLogin(int32_t login);
  static int32_t KindOfFrame(int32_t type);
  static void JOVNET_CALL OnEvent(int32_t connection, int32_t event, const char* text, void* user);
  static void JOVNET_CALL OnData(int32_t connection, const JovFrame* frame, void* user);
  static void JOVNET_CALL OnSpare(int32_t connection, void* user);
  static void JOVNET_CALL OnSearchAnswer(const JovSearchAnswer* answer, void* user);

  JovNetApi m_api;                      // the SDK
  bool m_initialised = false;
  QMutex m_connectionMutex;             // guards the two maps; taken alone
  std::map<int32_t, int32_t> m_connections;         // device id x 100 + channel -> connection id + 1
  std::map<int32_t, Tarsk_DeviceInfo> m_devices;    // device id -> the record it logged in with
  QMutex m_searchMutex;                 // one LAN search at a time; taken before the answer mutex
  QMutex m_answerMutex;                 // guards the answers; the search callback takes it
  QList<JovSearchAnswer> m_answers;
  QSemaphore m_searchDone{1};           // released by the search's last callback
};
