// The router: owns the worker modules, starts their threads and passes every
// message to the module it is addressed to, choosing by type for the app side.
#pragma once

#include <QMutex>

#include "frame/ProcessBase.h"

class CMonitorMdl;
class CLoginDeviceMdl;
class CConfigureMdl;
class CDevControlMdl;
class CPlayBackMdl;
class CRecordMdl;

// Receiver of the messages addressed to the app side.
using LogicAppReceiver = int (*)(const ModuleMessage& message, intptr_t user);

// Makers of the worker modules; an empty entry makes the module itself.
// Tests and benchmarks put module subclasses with handlers of their own here.
struct LogicModuleFactory {
  CMonitorMdl* (*monitor)(CProcessBase* owner);
  CLoginDeviceMdl* (*loginDevice)(CProcessBase* owner);
  CConfigureMdl* (*configure)(CProcessBase* owner);
  CDevControlMdl* (*devControl)(CProcessBase* owner);
  CPlayBackMdl* (*playBack)(CProcessBase* owner);
};

class CLogicMdl : public CProcessBase {
public:
  CLogicMdl();
  ~CLogicMdl() override;

  // Starts the five message modules, then the router itself.
  void StartModules();
  void SetAppCallback(LogicAppReceiver receiver, intptr_t user);
  // Wraps a message of the app side and queues it for routing.
  int PostFromApp(const AppMessage& message);
  static int32_t RouteDestination(int32_t type);
  CProcessBase* Module(int32_t moduleId) const;
  // The record scheduler, whose workers run outside the message loops.
  CRecordMdl* RecordScheduler() const { return m_record; }
  // Another user's login: playbacks, downloads, talks and configuration
  // sessions end quietly, each on its module's thread; returns once they have.
  void EndUserSessions();

  // Used by the next router built; null for the real modules.
  static void SetModuleFactory(const LogicModuleFactory* factory);

  int OnForward(const ModuleMessage& message) override;
  int OnRequest(const ModuleMessage& message) override;
  int OnNotify(const ModuleMessage& message) override;
  int OnResponse(const ModuleMessage& response, const ModuleMessage& request) override;

private:
  void HandleOwn(const ModuleMessage& message);
  void PostNotification(int32_t type, int32_t deviceId, int32_t destination);
  void StopModules();

  CMonitorMdl* m_monitor;          // ModuleId 1
  CLoginDeviceMdl* m_loginDevice;  // ModuleId 7
  CConfigureMdl* m_configure;      // ModuleId 4
  CDevControlMdl* m_devControl;    // ModuleId 2
  CPlayBackMdl* m_playBack;        // ModuleId 3
  CRecordMdl* m_record;            // record scheduler, runs workers of its own
  QMutex m_receiverMutex;          // guards each call of the app receiver; taken alone
  LogicAppReceiver m_appReceiver = nullptr;  // the dispatcher's OnLogicMessage
  intptr_t m_appUser = 0;                    // handed back to the receiver
};
