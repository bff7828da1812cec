// Device-control worker module: talk-back, reboot and clock synchronisation,
// with one control session per device, made by its first request and kept
// until the module ends.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QMutex>

#include "frame/ProcessBase.h"

class DeviceControlSession;

class CDevControlMdl : public CProcessBase {
public:
  static constexpr int32_t kStartTalk = 352;
  static constexpr int32_t kStopTalk = 353;
  static constexpr int32_t kStopTalkQuietly = 354;
  static constexpr int32_t kReboot = 355;
  static constexpr int32_t kSyncTime = 356;
  static constexpr int32_t kNoteRebooted = 22;
  static constexpr int32_t kNoteTimeSynced = 23;
  static constexpr int32_t kTalkStartFailed = -3;

  explicit CDevControlMdl(CProcessBase* owner);
  ~CDevControlMdl() override;

  int OnRequest(const ModuleMessage& message) override;
  int OnNotify(const ModuleMessage& message) override;
  int OnResponse(const ModuleMessage& response, const ModuleMessage& request) override;

  // Sessions held now; for tests.
  int SessionCount();
  // Another user's login: every session goes on the module's thread, a talk
  // that runs ending with it, without an event; returns once they are gone.
  void EndUserSessions();

private:
  void DeleteSessions();
  // The device's session, made when there is none; null when none could be made.
  DeviceControlSession* Session(int32_t deviceId);
  void Reply(const ModuleMessage& request, int32_t result);
  void NotifyApp(int32_t type, int32_t deviceId, int32_t result);
  int32_t HandleStartTalk(const ModuleMessage& message);
  int32_t HandleStopTalk(const ModuleMessage& message, bool raiseEvent);

  // Sessions are only added and removed under m_sessionMutex; a session is
  // used outside it, on this module's thread, because its device calls can
  // wait seconds. Only the destructor, after the thread ended, and
  // EndUserSessions, on the thread between two messages, remove them.
  QMap<QByteArray, DeviceControlSession*> m_sessions;  // by the device id as text
  QMutex m_sessionMutex;                                // guards m_sessions; taken alone
};
