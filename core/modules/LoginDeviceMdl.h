// Device-login worker module: logs devices in, keeps them connected and
// reports their state. Two queues of device ids wait for a login attempt:
// the login queue first, the retry queue when it is empty.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QQueue>
#include <QWaitCondition>

#include <atomic>
#include <cstdint>

#include "TarskRecords.h"
#include "frame/MyThread.h"
#include "frame/ProcessBase.h"
#include "modules/LocalInterfaces.h"
#include "util/StopSignal.h"

class ISocketInterFace;

class CLoginDeviceMdl : public CProcessBase {
public:
  static constexpr int32_t kLoggedInNow = 100;
  static constexpr int kWorkerSleepMs = 100;
  static constexpr int kLoginPingMs = 1000;
  static constexpr int kScanPingMs = 200;
  static constexpr int kScanStepMs = 10;
  static constexpr int kStateBlockSize = 1132;
  static constexpr int kAlarmRecordBytes = 256;
  static constexpr int kFirstFreeHost = 11;
  static constexpr int kLastFreeHost = 254;

  // Login states kept by the data hub.
  enum LoginState : int32_t { StateNone = 0, StateUnderWay = 1, StateIn = 2, StateLost = 3 };

  // One device alarm as the connector delivered it.
  struct AlarmEntry {
    int32_t DeviceId;
    int32_t LoginHandle;
    uint8_t Zero[64];
    int32_t AlarmKind;
    uint8_t Record[kAlarmRecordBytes];  // cut to 256 bytes
    int32_t RecordLength;
  };
  static_assert(sizeof(AlarmEntry) == 336, "AlarmEntry is 336 bytes");

  explicit CLoginDeviceMdl(CProcessBase* owner);
  ~CLoginDeviceMdl() override;

  void Start(int priority) override;
  int OnRequest(const ModuleMessage& message) override;
  int OnNotify(const ModuleMessage& message) override;
  int OnResponse(const ModuleMessage& response, const ModuleMessage& request) override;

  void QueueLogin(int32_t deviceId);
  void QueueLogout(int32_t deviceId);
  void Relogin(int32_t deviceId);
  void StartLoginWorker();
  void SetAutoModifyIP(bool on);
  void OnDeviceLost(int32_t loginHandle);

  // One login attempt; countsChanged tells whether the channel counts moved.
  int32_t LoginDevice(int32_t deviceId, bool& countsChanged);
  // loginHandle 0: a plain logout; else the handle of a lost connection.
  int32_t LogoutDevice(int32_t deviceId, int32_t loginHandle);
  // Closes the login of every device that still holds one and marks it not
  // logged in, without telling the app side. For the library's shutdown,
  // once every module has stopped; returns how many logins were closed.
  static int LogoutAll();
  // Another user's login: holds new login attempts back and waits for those
  // that run on other threads, stops the device scan, empties the queues and
  // the alarms not yet delivered, then closes every login like LogoutAll and
  // forgets the per-device state blocks. The caller's own
  // attempt (a login from inside the event callback) is not waited for: its
  // login is already in its record and closed with the others.
  void EndUserLogins();
  // Lets login attempts run again.
  void ResumeLogins();

  // What the queues hold now, oldest first; for tests.
  QList<int32_t> LoginQueue();
  QList<int32_t> RetryQueue();

  static void OnDisconnect(int32_t reserved, int32_t loginHandle, void* module);
  static void OnAlarm(int32_t loginHandle, int32_t alarmKind, const void* record, int32_t length, void* module);
  static time_t AlarmTime(const AlarmEntry& entry);

private:
  static void LoginRoutine(void* module);
  static void AlarmRoutine(void* module);
  static void IdleRoutine(void* module);
  static void ScanRoutine(void* module);
  void RunLoginWorker();
  // The automatic address change before a login; false when the turn ends
  // without a login (the device waits in the retry queue).
  bool ChangeAddressIfNeeded(const Tarsk_DeviceInfo& record);
  static bool FindFreeAddress(const LocalInterfaceAddress& local, QString& address);
  void RunAlarmConsumer();
  void RunScan();
  bool TakeNextDevice(int32_t& deviceId);
  void HandleWorkerResult(int32_t deviceId, int32_t result);
  void RemoveFromQueuesLocked(int32_t deviceId);
  void QueueRetry(int32_t deviceId);
  void NotifyApp(int32_t type, int32_t deviceId, intptr_t value);
  void NotifyAlarm(const AlarmEntry& entry);
  void Reply(const ModuleMessage& request, int32_t result);
  void StoreStateBlock(int32_t deviceId);
  enum class AttemptStart { Begun, Running, Held };
  AttemptStart BeginAttempt(int32_t deviceId);
  void EndAttempt(int32_t deviceId);
  // Waits until the attempt another thread runs for the device has ended.
  void WaitForAttempt(int32_t deviceId);
  // Holds attempts back and waits until none but the caller's runs.
  void HoldAttempts();
  void StopScan();
  // Closes the device's login, if it holds one, without telling the app
  // side; true when a login was closed.
  static bool CloseLoginQuietly(int32_t deviceId);
  int32_t AttemptLogin(int32_t deviceId, Tarsk_DeviceInfo* record, ISocketInterFace* connector,
                       bool& countsChanged);
  void RegisterCallbacks(bool on);
  // The login worker's pause after an attempt; a stop ends it at once.
  void PauseLoginWorker();
  // Waits until a queue holds a device or the worker stops; true for a device.
  bool WaitForDevice();
  void StopLoginWorker();
  void StopAlarmConsumer();

  // Lock order: each mutex below is taken alone.
  QList<int32_t> m_loginQueue;   // device ids waiting for a first attempt
  QList<int32_t> m_retryQueue;   // tried when the login queue is empty
  QMutex m_queueMutex;           // guards both queues and request 203's state test
  QWaitCondition m_queueChanged; // a device queued or the login worker stopped
  QQueue<AlarmEntry> m_alarms;   // alarms waiting for the consumer
  QMutex m_alarmMutex;           // guards m_alarms
  QWaitCondition m_alarmQueued;  // an alarm queued or the consumer stopped
  QMap<int32_t, QByteArray> m_stateBlocks;  // written at every login and logout
  QMutex m_stateMutex;                      // guards m_stateBlocks
  QHash<int32_t, QThread*> m_attempts;  // devices with a login attempt running, and its thread
  bool m_attemptsHeld = false;   // no attempt begins while another user logs in
  QMutex m_attemptMutex;         // guards m_attempts and m_attemptsHeld
  QWaitCondition m_attemptEnded; // woken by EndAttempt
  QMutex m_scanMutex;            // serialises starting and stopping m_scan
  std::atomic<bool> m_autoModifyIP{false};

  CMyThread m_scan;              // one pass over the device list per StartLoginWorker
  CMyThread m_loginWorker;
  CMyThread m_alarmConsumer;
  CMyThread m_idleWorker;
  CStopSignal m_scanStop{true};
  std::atomic<bool> m_loginStop{false};   // set under m_queueMutex
  std::atomic<bool> m_alarmStop{false};   // set under m_alarmMutex
  CStopSignal m_idleStop;
  QList<ISocketInterFace*> m_registered;  // connectors that hold our callbacks
};
