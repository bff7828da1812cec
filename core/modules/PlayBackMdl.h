// Playback worker module: record search on the devices, and the playback and
// download sessions, one per device, channel and kind ("device:channel:kind").
#pragma once

#include <QByteArray>
#include <QMutex>

#include <atomic>
#include <map>

#include "frame/ProcessBase.h"
#include "modules/PlaybackListener.h"

class CPlaybackSession;
struct RecordSearchEntry;
struct Tarsk_RecordInfo;

class CPlayBackMdl : public CProcessBase, public IPlaybackListener {
public:
  static constexpr int32_t kRecordsPerQuery = 512;

  explicit CPlayBackMdl(CProcessBase* owner);
  ~CPlayBackMdl() override;

  int OnRequest(const ModuleMessage& message) override;
  int OnNotify(const ModuleMessage& message) override;
  int OnResponse(const ModuleMessage& response, const ModuleMessage& request) override;

  void OnSessionEvent(int32_t kind, CPlaybackSession* session, int32_t value) override;

  // The connector's record-search callback; may run on any thread.
  static void RecordSearchCallback(int32_t login, const void* records, int32_t count, void* user);
  // The answer of a search of the device: its records, or a failure.
  void OnRecordSearchResult(int32_t deviceId, const RecordSearchEntry* records, int32_t count);
  // One device record in the form of the exported interface.
  static void ToRecordInfo(int32_t deviceId, const RecordSearchEntry& entry, Tarsk_RecordInfo& out);

  static QByteArray SessionKey(int32_t deviceId, int32_t channel, int32_t kind);
  // Sessions held now; for tests.
  int SessionCount();
  // Another user's login: every playback and download ends on the module's
  // thread without an event, and the requests, search pages and searches
  // still under way are forgotten; returns once that is done.
  void EndUserSessions();

private:
  using SessionMap = std::map<QByteArray, CPlaybackSession*>;

  void Reply(const ModuleMessage& request, int32_t result);
  void PostToApp(ModuleMessage& note);
  // A search that found nothing (count 0 or a negative result) on the
  // channel the answer names.
  void NotifySearchFailure(int32_t deviceId, int32_t count, int32_t channel);
  void NotifyRecord(int32_t deviceId, const RecordSearchEntry& entry);
  static void RaiseRefused(int32_t code, int32_t deviceId, int32_t channel, int32_t reason, const char* name,
                           size_t bound);

  // Stops the session's transfer without an event.
  static void EndQuietly(CPlaybackSession& session);
  CPlaybackSession* FindSession(const QByteArray& key);
  // Whether a session of this kind holds the device channel now.
  bool SessionBusy(int32_t deviceId, int32_t channel, int32_t kind);
  CPlaybackSession* FindOrMakeSession(const QByteArray& key);
  void DeleteSession(const QByteArray& key);
  // The session a control request (406..411) names, or null.
  CPlaybackSession* ControlledSession(int32_t requestId, int32_t kind);

  int HandleRecordQuery(const ModuleMessage& message);
  int HandleStartFile(const ModuleMessage& message);
  int HandleStartTime(const ModuleMessage& message);
  int HandleStopFile(const ModuleMessage& message);
  int HandleStopTime(const ModuleMessage& message);
  void HandleStopLocalWindow(const ModuleMessage& message);
  int HandleControl(const ModuleMessage& message);

  std::atomic<int32_t> m_lastSearchId{-1};  // module thread writes, kept atomic for tests
  SessionMap m_sessions;                    // by session key, owned
  QMutex m_sessionMutex;                    // guards m_sessions; taken alone
};
