// The record of one video window: the native window it is drawn into, what it
// shows and the state of its live view or playback.
#pragma once

#include <atomic>
#include <cstdint>

#include "frame/WindowNumber.h"

// Several threads read and write a record without a lock; every field is one
// word or byte, written whole, hence atomic.
class CPlayWndInfo {
public:
  CPlayWndInfo(uintptr_t handle, WindowNumber number);

  // Every field back to its initial value but the handle and the number.
  void Reset();

  uintptr_t GetWindowHandle() const { return m_handle; }
  void SetWindowHandle(uintptr_t handle) { m_handle = handle; }
  WindowNumber GetWndIndex() const { return m_number; }

  int32_t GetOpen() const { return m_open; }
  void SetOpen(int32_t v) { m_open = v; }
  int32_t GetPlayState() const { return m_playState; }
  void SetPlayState(int32_t v) { m_playState = v; }
  int32_t GetPending() const { return m_pending; }
  void SetPending(int32_t v) { m_pending = v; }
  int32_t GetStream() const { return m_stream; }
  void SetStream(int32_t v) { m_stream = v; }
  int32_t GetReconnect() const { return m_reconnect; }
  void SetReconnect(int32_t v) { m_reconnect = v ? 1 : 0; }
  int32_t GetDeviceId() const { return m_deviceId; }
  void SetDeviceId(int32_t v) { m_deviceId = v; }
  int32_t GetChannel() const { return m_channel; }
  void SetChannel(int32_t v) { m_channel = v; }
  int32_t GetSpeed() const { return m_speed; }
  void SetSpeed(int32_t v) { m_speed = v; }
  int32_t GetPlayEnd() const { return m_playEnd; }
  void SetPlayEnd(int32_t v) { m_playEnd = v; }
  int32_t GetPlayStart() const { return m_playStart; }
  void SetPlayStart(int32_t v) { m_playStart = v; }
  int32_t GetStreamId() const { return m_streamId; }
  intptr_t GetPlayHandle() const { return m_playHandle; }
  void SetPlayHandle(intptr_t v) { m_playHandle = v; }
  int32_t GetFrameSteps() const { return m_frameSteps; }
  void SetFrameSteps(int32_t v) { m_frameSteps = v; }
  int32_t GetCurrentFile() const { return m_currentFile; }
  void SetCurrentFile(int32_t v) { m_currentFile = v; }
  int32_t GetFileCount() const { return m_fileCount; }
  void SetFileCount(int32_t v) { m_fileCount = v; }
  int32_t GetPaused() const { return m_paused; }
  void SetPaused(int32_t v) { m_paused = v ? 1 : 0; }
  int32_t GetDownload() const { return m_download; }
  void SetDownload(int32_t v) { m_download = v ? 1 : 0; }
  int32_t GetRecording() const { return m_recording; }
  void SetRecording(int32_t v) { m_recording = v ? 1 : 0; }
  int32_t GetSound() const { return m_sound; }
  void SetSound(int32_t v) { m_sound = v ? 1 : 0; }
  void SetRecordId(int32_t startTime) { m_startTime = startTime; }

  static constexpr int32_t kNormalSpeed = 1024;

private:
  std::atomic<uintptr_t> m_handle;       // native window the video is drawn into
  const WindowNumber m_number;           // window number, or index for extra and playback records
  std::atomic<int32_t> m_open{0};        // 1 while a live channel shows or is about to
  std::atomic<int32_t> m_playState{0};   // 0 idle, 1 live, 2 device playback, 3 local file
  std::atomic<int32_t> m_pending{0};     // 1 from the start request until the open result
  std::atomic<int32_t> m_stream{0};      // 0 main, 1 sub
  std::atomic<int32_t> m_reconnect{0};   // closed by a disconnect, to be reopened
  std::atomic<int32_t> m_deviceId{0};    // device shown
  std::atomic<int32_t> m_channel{0};     // channel shown
  std::atomic<int32_t> m_speed{kNormalSpeed};  // playback speed, 1024 normal
  std::atomic<int32_t> m_playEnd{0};     // end of the playback range, seconds since 1970
  std::atomic<int32_t> m_playStart{0};   // start of the playback range
  std::atomic<int32_t> m_streamId{0};    // sent with stop, speed and seek; nothing sets it
  std::atomic<intptr_t> m_playHandle{0}; // playback or download transfer
  std::atomic<int32_t> m_frameSteps{0};  // playback handle: frame steps
  std::atomic<int32_t> m_currentFile{0}; // playback handle: current file of a list
  std::atomic<int32_t> m_fileCount{0};   // playback handle: file count
  std::atomic<uint8_t> m_paused{0};      // 1 while paused
  std::atomic<uint8_t> m_download{0};    // 1 while the playback is a download
  std::atomic<uint8_t> m_recording{0};   // 1 while recording locally by hand
  std::atomic<uint8_t> m_sound{0};       // 1 while sound is on
  std::atomic<int32_t> m_startTime{0};   // when an extra window's live view opened
};
