// The device-control state of one device: its talk (the capture going up in
// talk upload frames, the device's audio played on the talk port), reboot and
// clock synchronisation through the device's connector.
#pragma once

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <memory>

#include "TarskRecords.h"
#include "media/PlayerTypes.h"

class DeviceControlSession {
public:
  static constexpr int kTalkPort = 499;
  static constexpr int kCaptureBits = 16;
  static constexpr int kCaptureRate = 8000;
  static constexpr int kCaptureBlock = 640;
  static constexpr int32_t kInitialAudioKind = 2;

  explicit DeviceControlSession(int32_t deviceId);
  ~DeviceControlSession();

  static QByteArray KeyOf(int32_t deviceId);
  const QByteArray& Key() const { return m_key; }
  int32_t DeviceId() const { return m_deviceId; }
  int32_t TalkHandle() const { return m_talkHandle.load(); }
  void SetAudioKind(int32_t kind) { m_audioKind.store(kind); }

  // False when the device is not held, not logged in, has no connector or a
  // step refused; nothing of the attempt stays open then.
  bool StartTalk();
  // False when the device is not held or the capture or the connector
  // refused; the port and the connector's talk are closed in any case.
  bool StopTalk();
  // 1 done, 0 failed; a device that is not held gives 1.
  int32_t Reboot();
  // 1 done, 0 failed (also for a device not held or not logged in).
  int32_t SyncTime();

private:
  static void PLAYER_CALL OnCapturedBlock(const uint8_t* data, int32_t length, void* session);
  static void OnTalkAudio(int32_t talkHandle, const char* buffer, int32_t length, int32_t reserved, void* session);
  void SendBlock(const uint8_t* data, int32_t length);
  bool OpenTalk(const Tarsk_DeviceInfo& device);

  const QByteArray m_key;                // the device id as text
  const int32_t m_deviceId;
  int32_t m_spare[2] = {-1, -1};         // kept for the session's layout, read by nobody
  std::atomic<int32_t> m_audioKind{kInitialAudioKind};  // kind of the last talk request
  std::atomic<int32_t> m_talkHandle{0};  // the connector's talk; 0 when none runs
  const int m_talkPort = kTalkPort;      // player port of the device's audio
  // Copy taken when talk starts, zeroed when it stops. Written only while
  // neither the capture nor the connector's talk runs, read by their threads.
  Tarsk_DeviceInfo m_device;
  std::unique_ptr<uint8_t[]> m_sendBuffer;  // made on the first captured block; capture thread only
  int32_t m_bitsPerSample = 0;           // of a PCM capture; 0 after a talk start
};
