// Live-view worker module: opens, records and closes the real-play streams of
// device channels, one session per device channel ("device:channel"); asks
// the device login module for a login when a device is not logged in, and
// closes record files after their package time on a worker of its own.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QMutex>

#include <atomic>

#include "frame/MyThread.h"
#include "frame/ProcessBase.h"
#include "util/StopSignal.h"
#include "frame/WindowNumber.h"

class CRealSession;

class CMonitorMdl : public CProcessBase {
public:
  static constexpr int32_t kCaptureWindow = 490;
  static constexpr int kCaptureWaitMs = 2000;
  static constexpr int kHousekeepingSleepMs = 1000;
  static constexpr int kManualPackageMinutes = 3;
  static constexpr int kNoDiskWaitMs = 1000;

  explicit CMonitorMdl(CProcessBase* owner);
  ~CMonitorMdl() override;

  int OnRequest(const ModuleMessage& message) override;
  int OnNotify(const ModuleMessage& message) override;
  int OnResponse(const ModuleMessage& response, const ModuleMessage& request) override;

  // Whether the device channel's session records by schedule.
  bool IsRecording(int32_t deviceId, int32_t channel);
  // The same for what a live window shows; false for a window not registered.
  static bool IsWindowRecording(WindowNumber window);
  // Sessions held now; for tests.
  int SessionCount();
  // Ends every session without a word to the app side, from any thread: the
  // recordings are closed and kept as at the module's end, each stream is
  // stopped at its connector before its session goes. For a login of another
  // user, while the hub still holds the previous user's records.
  void CloseAllSessions();

  // One housekeeping pass at the given time (seconds since 1970); whether a
  // recording runs that a later pass may have to close.
  bool RunHousekeepingPass(int32_t now);

private:
  using SessionMap = QMap<QByteArray, CRealSession*>;

  static QByteArray SessionKey(int32_t deviceId, int32_t channel);
  CRealSession* FindSession(const QByteArray& key);
  void Reply(const ModuleMessage& request, int32_t result);
  void PostToApp(ModuleMessage& note);
  void NotifyOpenResult(int32_t result, int32_t stream, int32_t window, int32_t channel, int32_t device);
  void NotifyRecordClosed(const CRealSession& session, bool manual, int32_t rotated);
  void NotifyDeviceLoggedIn(int32_t device);
  void AskForLogin(const ModuleMessage& message);
  void StartHousekeeping();
  // Whether a configured record disk has more free space than the settings leave.
  static bool HasRecordDisk();
  static void HousekeepingRoutine(void* module);
  void StopRecordings(CRealSession& session, bool manual);
  // Closes the session's recordings and keeps their files, as the
  // dispatcher does with notification 10, without it.
  static void KeepRecordings(CRealSession& session);
  // Waits up to kCaptureWaitMs for the capture session's first picture,
  // with the session mutex free; ends early when the session is closed.
  void WaitCapturePicture(const QByteArray& key, const CRealSession* session);
  void CloseDeviceSessions(int32_t deviceId, bool raiseEvents);

  int HandleStopSession(const ModuleMessage& message);
  int HandleStartManualRecord(const ModuleMessage& message);
  int HandleStopManualRecord(const ModuleMessage& message);
  int HandleStartPlanRecord(const ModuleMessage& message);
  int HandleStopPlanRecord(const ModuleMessage& message);
  int HandleStopAllPlanRecords(const ModuleMessage& message);
  bool HandleMarkAlarmRecord(const ModuleMessage& message);
  void HandleCapture(const ModuleMessage& message);
  void HandleOpenVideo(const ModuleMessage& message);
  // An open that waited for the device's login: opened (loginFailure 0) or
  // refused with the login's failure, when its window still asks for it.
  void ResumeOpenVideo(const ModuleMessage& saved, int32_t loginFailure);
  void HandleSessionNotification(const ModuleMessage& message);

  SessionMap m_sessions;                 // by session key
  QMutex* m_sessionMutex;                // guards m_sessions and every session; taken alone
                                         // (sessions are added on the module's thread only)
  CMyThread m_housekeeping;              // closes record files after their package time
  CStopSignal m_housekeepingStop;        // woken by every recording that starts
  std::atomic<bool> m_housekeepingStarted{false};
  int m_closedCount = 0;                 // sessions closed by 154, for the debug line
};
