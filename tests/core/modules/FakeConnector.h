// A test double of the maker's connector for the module tests: logins by
// address with scripted results, streams without data, and the disconnect
// and alarm callbacks fired by the test on a thread of their own. This
// executable's GetConnector hands it out for vendor 0 in place of the real one.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QWaitCondition>

#include "connectors/SocketInterFace.h"

class CFakeConnector final : public ISocketInterFace {
public:
  static CFakeConnector& Instance();

  // Login result for an address: a positive value logs in (with that many
  // analog channels), 0 or less fails with that result code.
  void ScriptLogin(const QByteArray& address, int32_t result);
  // While on, every login attempt waits inside Login (counted already)
  // until it is turned off again.
  void HoldLogins(bool on);
  void Reset();
  int OpenLogins();
  int LoginAttempts(const QByteArray& address);
  int OpenStreams();
  int ConnectCalls();
  // Fires the disconnect callback for the login on another thread and waits for it.
  void DropConnection(int32_t login);
  // Forgets the login without telling anyone, so that its streams are refused.
  void ForgetLogin(int32_t login);
  void RaiseAlarm(int32_t login, int32_t kind, int32_t channel, int32_t third);
  int32_t LoginOf(const QByteArray& address);

  int32_t Login(Tarsk_DeviceInfo record, Tarsk_DeviceInfo* device) override;
  int32_t Logout(int32_t login) override;
  int32_t ConnectChanel(int32_t login, int32_t channel, int32_t stream, uintptr_t window,
                        StreamDataCallback callback, void* user) override;
  int32_t StopRealPlay(int32_t playHandle, int32_t login, int32_t channel) override;
  int32_t GetDevConfig(int32_t, int32_t, int32_t, int32_t, void*, int32_t, int32_t*) override { return -25; }
  int32_t SetDevConfig(int32_t, int32_t, int32_t, int32_t, const void*, int32_t) override { return -25; }
  int32_t Reserved7(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override { return 0; }
  int32_t MakeKeyFrame(int32_t, int32_t, int32_t) override { return 1; }
  int32_t PTZControl(int32_t, int32_t, int32_t, const PtzParameters*, const void*, int32_t, int32_t) override
  {
    return 0;
  }
  int32_t StartTalk(int32_t, int32_t, TalkAudioCallback, void*) override { return -25; }
  int32_t StopTalk(int32_t, int32_t) override { return 0; }
  int32_t SendTalkData(int32_t, const char*, int32_t) override { return -25; }
  int32_t QueryRecord(RecordSearchCondition, RecordSearchCallback, void*) override { return -25; }
  int32_t PlayBackByRecordFile(int32_t, int32_t, const RecordFileEntry*, PlaybackPositionCallback,
                               PlaybackDataCallback, void*) override
  {
    return -25;
  }
  int32_t DownLoadByRecordFile(int32_t, int32_t, const RecordFileEntry*, const char*, PlaybackPositionCallback,
                               void*) override
  {
    return -25;
  }
  int32_t PlayBackByTime(int32_t, int32_t, time_t, time_t, PlaybackPositionCallback, PlaybackDataCallback, void*,
                         int32_t) override
  {
    return -25;
  }
  int32_t PlayBackPause(int32_t, int32_t, int32_t, uint8_t) override { return 0; }
  int32_t StopPlayBack(int32_t, int32_t, int32_t) override { return 0; }
  int32_t StopDownLoad(int32_t, int32_t, int32_t) override { return 0; }
  int32_t PlayBackSeek(int32_t, int32_t, int32_t, int32_t, int32_t) override { return 0; }
  int32_t SearchDevice(Tarsk_LanDeviceInfo*, int32_t, int32_t* found, int32_t) override
  {
    if (found)
      *found = 0;
    return 0;
  }
  int32_t SyncTime(int32_t) override { return 0; }
  // Keeps the change and accepts it.
  int32_t ModifyIPWithoutLogin(const IpChangeRecord* change) override;
  QList<IpChangeRecord> AddressChanges();
  int32_t AlarmSubscribe(int32_t, uint8_t) override { return 1; }
  int32_t QueryDeviceLog(int32_t, const void*, void*, int32_t, int32_t) override { return -25; }
  int32_t Reboot(int32_t) override { return 0; }
  void SetCallback(int32_t kind, ConnectorCallback callback, void* user) override;

private:
  CFakeConnector() = default;

  QMutex m_mutex;                          // guards everything below
  QMap<QByteArray, int32_t> m_scripts;     // login result by address
  QMap<QByteArray, int> m_attempts;        // login attempts by address
  QMap<int32_t, QByteArray> m_logins;      // open logins
  QSet<int32_t> m_streams;                 // open play handles
  int m_connectCalls = 0;
  QList<IpChangeRecord> m_changes;
  int32_t m_nextHandle = 0;
  bool m_holdLogins = false;
  QWaitCondition m_loginsReleased;         // woken when m_holdLogins turns off
  DisconnectCallback m_disconnect = nullptr;
  void* m_disconnectUser = nullptr;
  AlarmCallback m_alarm = nullptr;
  void* m_alarmUser = nullptr;
};
