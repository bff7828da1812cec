// The configuration module's firmware upgrade of one of the maker's devices:
// opens a login of its own through the maker's SDK, starts the upgrade from a
// file or online, and reports its course as notification 28. The login is
// ended once the upgrade has ended, on the module's thread; an upgrade that
// goes without a progress report for the core's upgrade time-out has failed.
#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QMutex>

#include <atomic>
#include <chrono>
#include <cstdint>

#include "connectors/KorrinApi.h"
#include "frame/ModuleMessage.h"
#include "modules/UpgradeWatchdog.h"

class CProcessBase;

class CDeviceUpgrade {
public:
  static constexpr int32_t kTypeUpgrade = 268;  // request from the configuration handle
  static constexpr int32_t kTypeProgress = 28;  // notification to the app side
  static constexpr int32_t kNoUpgrade = -1;     // the upgrade handle of a note when none runs
  enum UpgradeMode : int32_t { ModeFile = 0, ModeOnline = 1, ModeBatchFile = 2 };
  enum State : int32_t {
    StateFailed = 0,
    StateDone = 1,
    StateStarted = 2,
    StateSentOfUnknown = 3,
    StatePercent = 4,
    StateSentOfOpen = 5,
    StateSending = 6,
  };

  // What one progress report of the SDK becomes.
  struct SProgressNote {
    bool send = false;       // a notification 28 goes out
    int32_t progress = 0;    // 0..100
    int32_t state = 0;
    int32_t error = 0;
    bool closeHeld = false;  // the held upgrade is closed
    bool ended = false;      // the upgrade is over, one way or the other
  };

  // Notifications go out through the module; its own queue ends the logins.
  explicit CDeviceUpgrade(CProcessBase* module);
  // Closes what is still running and ends its logins; no progress report
  // reaches this object afterwards.
  ~CDeviceUpgrade();

  // Message 268 on the module's thread; returns 0 (no reply).
  int HandleRequest(const ModuleMessage& request);

  // Progress reports of SDK upgrade state 1 (done), 2 (running) or 3 (failed);
  // sizes as the SDK reports them. The percentage is worked out in 64 bits.
  static SProgressNote ReadProgress(int32_t sdkState, int32_t totalSize, int32_t sentSize);

private:
  // The module's own requests to itself, in Param0 of a message 268 from the module.
  enum OwnStep : int32_t { StepEndLogin = 0, StepEndStalled = 1 };
  // No code of the SDK applies to a stall; 0 reads as an unknown failure.
  static constexpr int32_t kStalledError = 0;

  // One open login of an upgrade and what the time-out needs of it.
  struct SOwnLogin {
    int32_t login = 0;
    int32_t deviceId = 0;
    int32_t mode = 0;
    int32_t upgrade = 0;     // the SDK's upgrade handle, 0 before the start
    bool watched = false;    // started: reports are waited for
    bool over = false;       // its end went out; later reports are dropped
    std::chrono::milliseconds timeout{0};
    CUpgradeWatchdog::TimePoint deadline;  // a report by then, or it has stalled
  };

  static void KORRIN_CALL OnProgress(int32_t login, int32_t upgrade, int32_t totalSize, int32_t sentSize,
                                     void* user);
  void Progress(int32_t login, int32_t upgrade, int32_t totalSize, int32_t sentSize);
  void Start(const ModuleMessage& request);
  int32_t StartOnSdk(const KorrinApi& sdk, int32_t login, const char* path);
  void CloseHeld(const KorrinApi& sdk);
  void AddOwnLogin(int32_t login, int32_t deviceId, int32_t mode);
  // Keeps the started upgrade's handle and begins waiting for its reports.
  void Watch(int32_t login, int32_t upgrade);
  // False for a report that comes after its upgrade's end; otherwise an
  // ending report marks the end, and any other one starts the wait anew.
  bool TakeReport(int32_t login, bool ends);
  // Posts the end of the upgrade's own login to the module's own queue.
  void PostEnd(int32_t deviceId, int32_t login, int32_t upgrade);
  void PostEndStalled();
  void EndOwnLogin(const ModuleMessage& request);
  void EndStalled();
  // The watched upgrades past their deadline, marked over; the watchdog is
  // armed again for the earliest deadline of the others.
  QList<SOwnLogin> TakeStalled();
  void LogoutOwn(const KorrinApi& sdk, int32_t deviceId, int32_t login);
  void Send(int32_t deviceId, int32_t mode, int32_t progress, int32_t state, int32_t error, int32_t upgrade);
  // Sends the upgrade's start once per own login: from the module's thread
  // after the SDK's start returned, or from the first report of the SDK's
  // thread when that came sooner, so that the start always comes first.
  void AnnounceStart(int32_t login, int32_t deviceId, int32_t mode);

  CProcessBase* m_module;
  // Written by the module's thread and the SDK's progress thread.
  std::atomic<int32_t> m_mode{0};
  std::atomic<int32_t> m_upgradeHandle{0};
  QMutex m_loginMutex;                   // guards m_ownLogins; never held across an SDK call or a post
  QMap<int32_t, SOwnLogin> m_ownLogins;  // open logins of upgrades, by login handle
  QMutex m_announceMutex;                // guards m_announced and is held across its post; never with m_loginMutex
  QSet<int32_t> m_announced;             // own logins whose start went out
  // Last, so that its thread has stopped before the other fields go.
  CUpgradeWatchdog m_watchdog{[this] { PostEndStalled(); }};
};
