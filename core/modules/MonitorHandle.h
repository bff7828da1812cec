// The app side of live view: turns the live exports into messages for the
// live-view module, keeps the play-window records up to date from its
// answers and notifications, and raises the live-view events.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QString>

#include <cstdint>

#include "TarskRecords.h"
#include "frame/AppMessage.h"
#include "frame/WindowNumber.h"

class CMonitorProcess;
class CPlayWndInfo;

class CMonitorHandle {
public:
  static constexpr int32_t kHiddenWindow = 490;
  static constexpr int kWindowLookupTries = 5;
  static constexpr int kWindowLookupSleepMs = 5;
  static constexpr int kSmallRecordBytes = 1024;
  static constexpr int32_t kRecordTypeLiveWindow = 4;

  static CMonitorHandle* GetInstance();
  static void Release();

  void StartPreview(int32_t device, int32_t channel, WindowNumber window, int32_t stream, int32_t pending,
                    int32_t ignored, int32_t playOption);
  // Starts channel 0 of each device in list order in the live windows in number order.
  void StartPreviewAll(int32_t stream);
  void StopPreviewByWnd(WindowNumber window, int32_t flag);
  void StopAllPreviews();
  void StopPreview(int32_t device, int32_t channel);
  void CloseDevice(int32_t device, int32_t logoutFlag);
  // Every live and extra window record back to idle; nothing is posted or
  // raised. For another user's login.
  void ForgetLiveWindows();
  void StopDevice(int32_t device);
  void TeardownDevice(int32_t device);
  void LoginDevice(int32_t device);

  void StartManualRecord(const CPlayWndInfo* window, const char* directory);
  void StopManualRecord(const CPlayWndInfo* window);
  // The export's loops: -1 at the first window that records already, else 1.
  int32_t StartManualRecordOf(WindowNumber window, const char* directory);
  int32_t StopManualRecordOf(WindowNumber window);
  bool StartPlanRecord(WindowNumber window, const char* directory);
  bool StopPlanRecord(WindowNumber window);
  void StopAllPlanRecords();
  void StartAlarmRecord(int32_t device, int32_t channel, int32_t kind, intptr_t value1, intptr_t value2);

  bool DisplayRegion(WindowNumber window, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     int32_t value1, int32_t value2, int32_t enable);
  bool GetVideoSize(WindowNumber window, int32_t* width, int32_t* height);
  bool CaptureByWnd(WindowNumber window, const char* path);
  bool CaptureByChannel(int32_t device, int32_t channel, const char* path);
  bool OpenSound(WindowNumber window);
  bool CloseSound(WindowNumber window);
  // The export's form: -1 for every live window, else one; the sound byte follows.
  void SwitchSoundOf(WindowNumber window, bool on);
  bool SetColorInfo(WindowNumber window, int32_t v1, int32_t v2, int32_t v3, int32_t v4);
  bool GetColorInfo(WindowNumber window, int32_t* v1, int32_t* v2, int32_t* v3, int32_t* v4);
  void SendPTZCommand(WindowNumber window, int32_t command, int32_t param1, int32_t param2);
  void StopTalk(int32_t device);

  // The tour over the 64 live windows from first: every playing live window
  // is stopped first, also when the tour stops. Both answer true.
  bool StartTour(WindowNumber first);
  bool StopTour();
  bool IsTouring();

  // Called by the dispatcher thread.
  void OnNotify(const AppMessage& note);
  void OnResponse(const AppMessage& request, const AppMessage& answer);

  static QByteArray SessionKey(int32_t device, int32_t channel);
  // Keeps a closed live-window record file in the record-file list, or
  // deletes it when it holds 1024 bytes or less.
  static void RegisterRecordFile(int32_t device, int32_t channel, int32_t window, int32_t start, int32_t stop,
                                 const QString& directory, const QString& fileName);
  // Keeps the scheduled record file of an alarm (window 0, size 0).
  static void RegisterAlarmRecord(int32_t device, int32_t channel, int32_t type, int32_t value1, int32_t value2,
                                  const char* recordPath, const Tarsk_DeviceInfo& record);

private:
  CMonitorHandle();
  ~CMonitorHandle();
  static AppMessage NewMessage(int32_t type, int32_t kind);
  static void Post(AppMessage& message);
  static CPlayWndInfo* LiveWindow(WindowNumber window);
  static void CaptureTarget(AppMessage& message, const char* path);
  void OnDeviceLost(const AppMessage& note);
  void OnOpenResult(const AppMessage& note);
  void OnRecordFileClosed(const AppMessage& note);
  void OnStopAnswered(const AppMessage& request);
  void OnStopChannelAnswered(const AppMessage& request);

  static CMonitorHandle* s_instance;

  QMap<int32_t, AppMessage> m_savedPreviews;  // previews to start again, by id
  QMutex m_savedMutex;                        // guards m_savedPreviews; taken alone
  CMonitorProcess* m_tour;                    // the tour runner, made with the handle
};
