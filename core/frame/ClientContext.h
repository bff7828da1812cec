// The process-wide context of the core: the event callback, the message box of
// the app side, the pending requests, the play-window records and the router.
#pragma once

#include <QAtomicInt>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QReadWriteLock>
#include <QWaitCondition>

#include <array>

#include "TarskClient.h"
#include "frame/AppMessage.h"
#include "frame/PlayWndInfo.h"

class CLogicMdl;

// A pending alarm-link action of the alarm handle.
struct AlarmLinkRecord {
  int32_t Id;         // given by AddAlarmRecord
  int32_t DeviceId;   // device that raised the alarm
  int32_t Channel;    // its channel
  int32_t AlarmKind;  // class-8 event code
  intptr_t Action;    // the action to run, owned by the alarm handle
};

// Kept for the live-view handle's tour runner.
struct TourState {
  int32_t Touring = 0;
  int32_t One = 1;
  int32_t Zero = 0;
  char Text[64] = {};
  int32_t Values[3] = {};
};

// Sees every message the dispatcher has dispatched, with the pending request a
// response answered (null otherwise); for tests and benchmarks only.
using DispatchTap = void (*)(const AppMessage& message, const AppMessage* request, intptr_t user);

class CClientContext {
public:
  static CClientContext* GetInstance();
  // Destroys the context with the router and its modules.
  static void Release();

  CLogicMdl* GetLogicMdl();

  void SetCallback(Tarsk_Client_Callback callback, intptr_t user);
  void CallCallback(int32_t eventClass, int32_t code, intptr_t v1, intptr_t v2, intptr_t v3,
                    intptr_t v4, intptr_t v5, intptr_t v6);
  void SetDispatchTap(DispatchTap tap, intptr_t user);
  void CallDispatchTap(const AppMessage& message, const AppMessage* request);

  int PushAppMessage(const AppMessage& message);
  int PopAppMessage(AppMessage& out);
  // Moves every boxed message into out in arrival order, waiting up to ms
  // (-1: until a push or WakeAppSide) when the box is empty; returns how many
  // were moved.
  int TakeAppMessages(QList<AppMessage>& out, int ms);
  void WakeAppSide();
  int AddPendingRequest(AppMessage& message);
  // A fresh id from the counter that app-side requests take theirs from.
  int32_t NewRequestId();
  int TakePendingRequest(int32_t id, AppMessage& out);
  int PendingRequestCount() const;

  int AddAlarmRecord(AlarmLinkRecord& record);
  int TakeAlarmRecord(int32_t id, AlarmLinkRecord& out);

  int CreateLiveWindow(uintptr_t handle, WindowNumber number);
  int CreatePlaybackWindow(uintptr_t handle, WindowNumber number);
  CPlayWndInfo* GetLiveWindow(WindowNumber number) const;
  // The live window whose handle this is now; null for 0 or an unknown handle.
  CPlayWndInfo* GetLiveWindowByHandle(uintptr_t handle) const;
  CPlayWndInfo* GetPlaybackWindow(WindowNumber number) const;
  // The numbers of every playback window, ascending.
  QList<WindowNumber> PlaybackWindowNumbers() const;
  CPlayWndInfo* GetAuxWindow(int index) const;
  CPlayWndInfo* GetFirstLiveWindow();
  CPlayWndInfo* GetNextLiveWindow();
  CPlayWndInfo* FindWindowByChannel(int32_t deviceId, int32_t channel) const;
  CPlayWndInfo* FindPlaybackWindowByChannel(int32_t deviceId, int32_t channel) const;

  TourState& Tour() { return m_tour; }
  std::atomic<int32_t>& TalkDevice() { return m_talkDevice; }

private:
  CClientContext();
  ~CClientContext();
  int MoveBoxInto(QList<AppMessage>& out);
  int MoveBoxIntoLocked(QList<AppMessage>& out);
  CClientContext(const CClientContext&) = delete;
  CClientContext& operator=(const CClientContext&) = delete;

  // Lock order: every mutex here is taken alone, never two at once.
  QMap<int32_t, AppMessage> m_box;  // messages for the app side, by arrival number
  QMutex m_boxMutex;                // guards m_box
  QWaitCondition m_boxWake;         // signalled on a push while the dispatcher waits
  bool m_boxIdle = false;           // the dispatcher waits on m_boxWake; guarded by m_boxMutex
  QAtomicInt m_arrivalCounter;      // last arrival number
  QMap<int32_t, AppMessage> m_pending;  // copies of app-side requests, by Id
  mutable QMutex m_pendingMutex;        // guards m_pending
  QAtomicInt m_requestCounter;          // last Id given to an app-side request
  CLogicMdl* m_router = nullptr;        // made on first use

  mutable QReadWriteLock m_windowLock;          // guards the four window tables and the walk
  QMap<WindowNumber, CPlayWndInfo*> m_live;     // live windows by number
  QMap<uintptr_t, CPlayWndInfo*> m_liveByHandle;  // live records by their current handle (none for 0)
  std::array<CPlayWndInfo*, kAuxWindowCount> m_aux{};  // extra windows 0..8
  QMap<WindowNumber, CPlayWndInfo*> m_playback;  // playback windows by number
  WindowNumber m_liveWalk = -1;                  // last number the live walk gave

  QMap<int32_t, AlarmLinkRecord> m_alarmLinks;  // pending alarm-link actions by id
  QMutex m_alarmMutex;                          // guards m_alarmLinks
  QAtomicInt m_alarmCounter;                    // last alarm-link id

  TourState m_tour;                     // the live-view handle's tour state
  std::atomic<int32_t> m_talkDevice{0};  // device of a talk started by the live-view handle

  QMutex m_callbackMutex;                    // guards the callback pair and the tap; taken alone
  Tarsk_Client_Callback m_callback = nullptr;  // the one event callback
  intptr_t m_user = 0;                       // handed back with every event
  DispatchTap m_tap = nullptr;
  intptr_t m_tapUser = 0;
};
