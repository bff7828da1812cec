// One playback or one download of a device channel: asks the device's
// connector to play or download a record file or a time range, feeds what it
// plays into the window's decode channel, keeps the connector's handle and
// reports progress to its listener from a progress thread of its own.
#pragma once

#include <QFile>
#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <atomic>
#include <cstdint>

#include "frame/MyThread.h"
#include "modules/PlaybackListener.h"
#include "modules/PlaybackRequest.h"

class CDecodeChannel;
class ISocketInterFace;
struct Tarsk_DeviceInfo;

class CPlaybackSession {
public:
  static constexpr int kTurnMs = 500;               // progress thread's sleep between turns
  static constexpr int kStallSeconds = 29;          // no position callback for longer: stalled
  static constexpr int kFinishedPerMille = 951;     // a stall from here on counts as finished
  static constexpr int kPlayStallSeconds = 30;      // a playback standing still this long has ended
  static constexpr int kPlayStallFloor = 900;       // ... when it stands above this position
  static constexpr int kMaxSpeedLevel = 3;
  static constexpr int kNameBytes = 256;

  explicit CPlaybackSession(IPlaybackListener* listener);
  ~CPlaybackSession();
  CPlaybackSession(const CPlaybackSession&) = delete;
  CPlaybackSession& operator=(const CPlaybackSession&) = delete;

  // Connector handle, 0 on failure, -1 when the device is unknown.
  int32_t StartFile(bool download, const CPlaybackRequest& request, bool resume, int32_t position,
                    const QString& folder);
  int32_t StartTime(bool download, const PlaybackTimeRequest& request, int32_t position, const QString& folder,
                    const QString& name);
  // raiseEvent false: a teardown that no caller hears of any more.
  bool Stop(bool raiseEvent = true);
  bool StopTimeDownload();
  bool Pause();
  // 0 normal, 1 one step slower, 2 one step faster.
  bool ChangeSpeed(int32_t request);
  bool NextFrame();
  bool PrevFrame();
  bool SeekFile(int32_t position, const CPlaybackRequest& request, bool restart);
  bool SeekTime(int32_t position, const PlaybackTimeRequest& request, bool restart);
  bool DisplayRegion(intptr_t windowHandle, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t a,
                     int32_t b, bool enable);
  bool OpenSound();
  bool CloseSound();

  // Called by the connectors on their threads; user is the session.
  static void PositionCallback(int32_t handle, int32_t total, int32_t done, void* user);
  static int32_t DataCallback(int32_t handle, int32_t dataKind, const unsigned char* buffer, int32_t length,
                              void* user);

  // One turn of the progress thread at the given time.
  void ProgressTurn(int64_t now);

  int32_t Kind() const { return m_kind.load(); }
  int32_t RequestId() const { return m_requestId.load(); }
  int32_t Handle() const { return m_handle.load(); }
  int32_t DeviceId() const { return m_deviceId.load(); }
  int32_t Channel() const { return m_channel.load(); }
  int32_t Window() const { return m_window.load(); }
  bool IsDownload() const { return m_download.load(); }
  bool IsPaused() const { return m_paused.load(); }
  int32_t SpeedDirection() const { return m_speedDirection; }
  int32_t SpeedLevel() const { return m_speedLevel; }
  int32_t DownloadState() const { return m_downloadState.load(); }
  void SetDownloadState(int32_t state) { m_downloadState.store(state); }
  int32_t Total() const { return m_total.load(); }
  int32_t Done() const { return m_done.load(); }
  // The device-side file name (file kinds) or the requested name (time download).
  const char* RemoteFileName() const { return m_remoteName; }
  // The file a download writes.
  const char* LocalPath() const { return m_localPath; }
  // The request as the session took it at its start.
  const CPlaybackRequest& FileRequest() const { return m_request; }

  // Seconds since 1970 by the installed clock; the progress rules read the
  // time only through this.
  static int64_t Now();
  // Turns the progress threads of all sessions have run; lets tests await them.
  static int64_t TurnCount();

private:
  void Reset();
  static Tarsk_DeviceInfo* Device(int32_t deviceId);
  static ISocketInterFace* ConnectorOf(const Tarsk_DeviceInfo* device);
  static CDecodeChannel* DecodeChannel(int32_t window);
  CDecodeChannel* OpenDecodeChannel(const Tarsk_DeviceInfo& device, int32_t window, uintptr_t windowHandle);
  int32_t PlayFile(ISocketInterFace& connector, const Tarsk_DeviceInfo& device, bool resume, int32_t position);
  int32_t DownloadFile(ISocketInterFace& connector, const Tarsk_DeviceInfo& device, bool resume);
  int32_t DownloadTime(ISocketInterFace& connector, const Tarsk_DeviceInfo& device,
                       const PlaybackTimeRequest& request, const QString& folder);
  int32_t PlayTime(ISocketInterFace& connector, const Tarsk_DeviceInfo& device, const PlaybackTimeRequest& request,
                   int32_t position);
  // The local path of a file download or a picture, with the given extension.
  bool BuildLocalPath(const Tarsk_DeviceInfo& device, const QString& folder, const QString& extension);
  void CloseDecodeChannel(int32_t window);
  void RaiseWindowEvent(int32_t code);
  void StartProgressThread();
  void StopProgressThread();
  static void ProgressRoutine(void* session);
  void ProgressLoop();
  void ReportStall(int64_t now);
  bool GetPlayPos(int32_t& position);
  bool GetPlayerTime(int64_t& time);
  int32_t CheckStall(int32_t position, int64_t now);
  // done * 1000 / total in 64 bits; 0 for a total of 0.
  int32_t PerMille() const;

  // Written by the module thread; read by the progress thread and the SDK's
  // callbacks, hence atomic.
  std::atomic<int32_t> m_kind{0};
  IPlaybackListener* const m_listener;
  std::atomic<int32_t> m_requestId{0};
  std::atomic<int32_t> m_handle{0};
  std::atomic<bool> m_download{false};
  bool m_stopAsDownload = true;  // module thread only
  std::atomic<int32_t> m_deviceId{0};
  std::atomic<int32_t> m_channel{0};
  std::atomic<int32_t> m_window{-1};
  std::atomic<bool> m_paused{false};
  QFile m_file;  // never opened by a live path; closed when a download stops
  std::atomic<int32_t> m_total{0};
  std::atomic<int32_t> m_done{0};
  bool m_resume = false;
  char m_remoteName[kNameBytes] = {};
  char m_localPath[kNameBytes] = {};
  std::atomic<int32_t> m_downloadState{0};
  int32_t m_speedDirection = 0;  // 0 normal, 1 slowed, 2 faster
  int32_t m_speedLevel = 0;      // 0..3
  CPlaybackRequest m_request;    // the file request as it was at the start

  CMyThread m_thread;
  std::atomic<bool> m_threadStop{false};
  QMutex m_wakeMutex;          // with m_wake, ends the progress thread's sleep early
  QWaitCondition m_wake;
  // Progress bookkeeping; the progress thread writes the report, stall and
  // position fields, the SDK's callback the callback time.
  std::atomic<int64_t> m_lastReport{0};
  std::atomic<int64_t> m_beginTime{0};
  std::atomic<int64_t> m_endTime{0};
  std::atomic<int64_t> m_lastCallback{0};
  std::atomic<int32_t> m_lastPosition{0};
  std::atomic<int64_t> m_lastPositionTime{0};
  std::atomic<bool> m_stallHandled{false};
};
