// The app side of playback: turns the playback exports into requests for the
// playback module (device record files) or plays local record files itself
// through the window's decode channel, reports positions once a second to
// the caller's progress callback, moves a file list on to its next file and
// raises the playback events.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QRecursiveMutex>
#include <QSemaphore>
#include <QWaitCondition>

#include <atomic>
#include <cstdint>

#include "frame/AppMessage.h"
#include "frame/WindowNumber.h"
#include "media/PlayerTypes.h"
#include "modules/PlaybackRequest.h"

class CDecodeChannel;
class CMyThread;
class CPlayWndInfo;
class CTaskLoopThread;

class CPlaybackHandle {
public:
  // Play status of a playback window (the record's open field).
  enum PlayStatus : int32_t {
    PlayStatus_Idle = 0,
    PlayStatus_Playing = 1,
    PlayStatus_Paused = 2,
    PlayStatus_Stepping = 4,
  };
  // Play kind of a playback window (the record's play state).
  enum PlayKind : int32_t {
    PlayKind_None = 0,
    PlayKind_Device = 2,
    PlayKind_Local = 3,
  };
  static constexpr int32_t kFastestSpeed = 8192;
  static constexpr int32_t kSlowestSpeed = 128;
  static constexpr int32_t kFinished = 1000;
  static constexpr int kProgressPeriodMs = 1000;

  static CPlaybackHandle* GetInstance();
  static void Release();
  // Another user's login: the handle, when there is one, forgets every
  // playback window, ends its local files and reports no more progress,
  // without an event. The playback module ends the device's side.
  static void ForgetPlaybacks();

  bool PlayDeviceFile(CPlaybackRequest& request);
  bool PlayLocalFile(CPlaybackRequest request, bool wait);
  void StopPlayback(WindowNumber window);
  bool PausePlayback(WindowNumber window);
  bool FastPlayback(WindowNumber window);
  bool SlowPlayback(WindowNumber window);
  bool SeekPlayback(WindowNumber window, int32_t position);
  bool PlaybackNextFrame(WindowNumber window);
  bool PlaybackPreFrame(WindowNumber window);
  int32_t GetPlaybackStatus(WindowNumber window);

  // Returns the download handle, which the download's events carry.
  int32_t StartDownloadRecordFile(CPlaybackRequest& request, const QByteArray& folder);
  int32_t DownloadByTime(PlaybackTimeRequest& request, const QByteArray& folder, const QByteArray& fileName);
  void StopDownload(int32_t downloadHandle);
  void StopTimeDownload(int32_t requestId);

  bool OpenSound(WindowNumber window);
  bool CloseSound(WindowNumber window);
  bool GetVideoSize(WindowNumber window, int32_t* width, int32_t* height);
  bool DisplayRegion(WindowNumber window, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     int32_t value1, int32_t value2, int32_t enable);

  // Called by the dispatcher thread.
  void OnResponse(const AppMessage& request, const AppMessage& answer);
  void OnNotify(const AppMessage& note);

  // The decode channel's end of a local file, on the player's thread.
  static void PLAYER_CALL OnFileEndCallback(int32_t window, void* handle);
  // Hands a file end over to the handle's own thread, which runs Slot_FileEnd.
  void Sig_FileEnd(int32_t window);
  void Slot_FileEnd(int32_t window);

  // The second that a local record file's name starts with (yyyyMMddhhmmss,
  // local time); -1 when the name does not start with a date and time.
  static int64_t ParseFileNameTime(const QString& path);

private:
  CPlaybackHandle();
  ~CPlaybackHandle();
  CPlaybackHandle(const CPlaybackHandle&) = delete;
  CPlaybackHandle& operator=(const CPlaybackHandle&) = delete;

  struct ProgressReport {
    WindowNumber Window;
    int32_t Position;
    int64_t PlayedTime;
    PlaybackProgressCallback Callback;
    intptr_t User;
  };

  static CPlayWndInfo* Window(WindowNumber window);
  static CDecodeChannel* Channel(WindowNumber window);
  static AppMessage NewMessage(int32_t type, int32_t kind);
  static void Post(AppMessage& message);
  static void RaiseStateEvent(const CPlayWndInfo& w, int32_t stopped, int32_t device);
  static int32_t DevicePosition(int64_t played, const RecordFileEntry& entry);

  bool ContinueFilePlayback(int32_t requestId, bool endsHere, int32_t nextIndex, int32_t value, uint8_t flag);
  void OnSessionNotify(const AppMessage& note);
  void OnFilePlaybackNotify(const AppMessage& note);
  void OnFileDownloadNotify(const AppMessage& note);
  void OnTimeDownloadNotify(const AppMessage& note);
  void OnLocalFileEnd(WindowNumber window);
  void RestoreSpeed(WindowNumber window, int32_t speed);
  bool ChangeSpeed(WindowNumber window, bool faster);
  bool StepFrame(WindowNumber window, bool forward);
  void StepLocalPlayerToNormal(CDecodeChannel* channel, int32_t speed);
  void StopDevicePlayback(CPlayWndInfo& w);
  void StopLocalPlayback(CPlayWndInfo& w);
  static void CloseLocalFile(WindowNumber window);
  void ForgetWindows();
  bool StartLocalEntry(const CPlaybackRequest& request, bool wait, CPlayWndInfo& w);
  void SetLocalStartPosition(const CPlaybackRequest& request, CDecodeChannel& channel);
  void PauseDevice(CPlayWndInfo& w);
  void PauseLocal(CPlayWndInfo& w);
  int32_t NewDownloadId();

  void AddReported(WindowNumber window, int32_t requestId);
  void RemoveReported(WindowNumber window);
  QMap<WindowNumber, int32_t> ReportedWindows();
  // Waits while no window is reported; true when it had to wait and the
  // handle goes on.
  bool WaitForReportedWindow();
  void AddLocalWindow(WindowNumber window);
  void RemoveLocalWindow(WindowNumber window);

  static void ProgressRoutine(void* handle);
  void ProgressLoop();
  bool ReportOf(WindowNumber window, int32_t requestId, ProgressReport& report);

  static CPlaybackHandle* s_instance;

  QSemaphore m_replies;              // one unit per reply to a start, stop, pause or seek
  CMyThread* m_progressThread;       // runs ProgressLoop
  QMutex m_localMutex;               // guards m_localWindows; taken alone
  QList<WindowNumber> m_localWindows;  // windows that play a local file
  std::atomic<bool> m_progressStop{false};
  QSemaphore m_progressWake;         // released to end the progress thread's wait at once
  QMutex m_reportedMutex;            // guards m_reported; taken alone
  QWaitCondition m_reportedAdded;    // a first window reported, or the stop
  QMap<WindowNumber, int32_t> m_reported;  // windows whose progress is reported, to their request id
  QMutex m_namesMutex;               // guards m_timeDownloadNames; taken alone
  QMap<int32_t, QByteArray> m_timeDownloadNames;  // the caller's file name of each time download
  // Serialises the operations on the windows between the callers' threads,
  // the dispatcher, the progress thread and the handle's own thread; taken
  // before any of the mutexes above, never while a callback of the caller runs.
  QRecursiveMutex m_operationMutex;
  CTaskLoopThread* m_loop;           // the handle's own thread, which ends local files
};
