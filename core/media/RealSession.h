// One live stream of one device channel: binds the device's connector stream
// to the decode channel of a window, feeds it every received block, reports
// picture-size changes and runs the manual and the scheduled recording.
// The live-view module calls every operation on its own thread under its
// session mutex; only the data callback runs on the connector's thread.
#pragma once

#include <QString>

#include <atomic>
#include <cstdint>

class CDecodeChannel;
class ISocketInterFace;

class CRealSession {
public:
  CRealSession(int32_t deviceId, int32_t channel, int32_t windowIndex);
  ~CRealSession();
  CRealSession(const CRealSession&) = delete;
  CRealSession& operator=(const CRealSession&) = delete;

  bool OpenVideo(uintptr_t window, int32_t windowIndex);
  // 0, or -100 when the connector refused to stop the stream. The stream is
  // stopped on the connector and login it was opened on, also when the hub
  // no longer knows the device (another user logged in, the device removed).
  int Close(int = 0, int = 0);
  static void OnRealData(int32_t playHandle, int32_t dataKind, const unsigned char* buffer, int32_t length,
                         void* user);
  void OnStreamData(int32_t dataKind, const unsigned char* buffer, int32_t length);

  void SetWindow(uintptr_t window);
  void SetPlayOption(uint8_t option) { m_playOption = option; }
  bool Capture(const QString& path);
  // True once the decode channel knows a picture size.
  bool HasPicture();
  bool OpenSound();
  bool CloseSound();
  bool SetColor(int v1, int v2, int v3, int v4);
  void SetVolume(int level);
  bool GetVolume(int& level);
  void DisplayRegion(uintptr_t window, int left, int top, int right, int bottom, int a, int b, bool enable);
  void SetRegionReserved(uintptr_t window, int a, int b, int c, int d);

  bool StartManualRecord(int option, const QString& directory);
  void StopManualRecord();
  bool StartPlanRecord(const QString& directory);
  bool StopPlanRecord();
  bool IsPlanRecording();
  const char* GetRecordPath();

  int32_t DeviceId() const { return m_deviceId; }
  int32_t Channel() const { return m_channel; }
  int32_t WindowIndex() const { return m_windowIndex; }
  void SetWindowIndex(int32_t index) { m_windowIndex = index; }
  int32_t PlayHandle() const { return m_playHandle; }
  int32_t Stream() const { return m_stream; }
  void SetStream(int32_t stream) { m_stream = stream; }
  int32_t DecodeIndex() const { return m_decodeIndex; }
  bool IsManualRecording() const { return m_manualRecording; }
  bool IsPlanFlagSet() const { return m_planRecording; }
  int32_t ManualStartTime() const { return m_manualStart; }
  int32_t ManualStopTime() const { return m_manualStop; }
  QString ManualFileName() const { return m_manualFile; }
  QString ManualDirectory() const { return m_manualDirectory; }
  int32_t PlanStartTime() const { return m_planStart; }
  int32_t PlanStopTime() const { return m_planStop; }
  QString PlanFileName() const { return m_planFile; }
  QString PlanDirectory() const { return m_planDirectory; }

  // "<directory>/<window + 1>"
  static QString RecordFolder(const QString& directory, int32_t windowIndex);
  // "yyyyMMddhhmmsszzz.h264" at the clock's local time, or with "_2" up to
  // "_99" before ".h264" when that file exists in folder; empty when all do.
  static QString RecordFileName(const QString& folder);
  static constexpr int kMaxNameTries = 99;

private:
  CDecodeChannel* DecodeChannel() const;
  void UndoChannel(CDecodeChannel* channel);
  // Stops the stream of m_playHandle; false when the connector refused.
  bool StopStream();

  const int32_t m_deviceId;
  const int32_t m_channel;
  int32_t m_windowIndex;             // live window it was made for; 490 for a capture
  int32_t m_playHandle = 0;          // connector's stream handle; 0 when none
  ISocketInterFace* m_connector = nullptr;  // the stream's connector, set with m_playHandle
  int32_t m_loginHandle = 0;         // the login the stream was opened on
  int32_t m_stream = 0;              // 0 main, 1 sub
  std::atomic<int32_t> m_decodeIndex{-1};  // read by the data callback
  bool m_manualRecording = false;
  bool m_sound = false;
  int32_t m_manualStart = 0;         // seconds since 1970
  int32_t m_manualStop = 0;
  QString m_manualFile;
  QString m_manualDirectory;
  bool m_planRecording = false;
  int32_t m_planStart = 0;
  int32_t m_planStop = 0;
  QString m_planFile;
  QString m_planDirectory;
  int32_t m_lastWidth = 0;           // data callback only
  int32_t m_lastHeight = 0;          // data callback only
  uint8_t m_playOption = 0;
};
