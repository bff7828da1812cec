// Owns the decode channels of the 320 play windows and the hidden capture
// channel 490, drives the bare talk port, and reports decode status.
#pragma once

#include "media/PlayerTypes.h"

#include <QMutex>

#include <array>
#include <cstdint>
#include <ctime>

class CDecodeChannel;
class CDecodeSoftChannel;

class CDecodeChannelManager {
public:
  static constexpr int kWindowChannels = 320;
  static constexpr int kHiddenIndex = 490;
  static constexpr int kFreeFlags = 64;
  static constexpr int kDecodeStatusMessage = 14;

  static CDecodeChannelManager* GetInstance();
  // Destroys the manager with every channel; the next GetInstance starts afresh.
  static void Release();

  bool Init(int count);
  CDecodeChannel* GetChannel(int index);
  void ReleaseChannel(int index);

  bool OpenTalkPort(int port, int vendor);
  bool CloseTalkPort(int port, int vendor);
  bool InputTalkData(int port, int vendor, const uint8_t* data, int length);
  bool StartAudioCapture(PlayerAudioCaptureCallback callback, int bits, int sampleRate,
                         int blockLength, int, void* user, int vendor);
  bool StopAudioCapture(int vendor);

  static void PLAYER_CALL OnDecodeStatus(int32_t index, int32_t status, void* manager);
  void ReportDecodeStatus(int index, int status);
  // The same at a given time (seconds since 1970).
  void ReportDecodeStatusAt(int index, int status, time_t now);

  int AcquireFreeIndex(int* index);
  void SetFreeFlag(int index, bool value);
  void SetTalkPort(int value);
  bool SwapChannels(int first, int second);

private:
  CDecodeChannelManager();
  ~CDecodeChannelManager();
  CDecodeChannelManager(const CDecodeChannelManager&) = delete;
  CDecodeChannelManager& operator=(const CDecodeChannelManager&) = delete;

  struct DecodeStatus {
    int32_t LastStatus = 0;   // status of the last report
    int32_t ReportTime = 0;   // when it was reported, seconds since 1970
  };

  // Lock order: m_slotMutex and m_freeMutex are each taken alone.
  std::array<CDecodeSoftChannel*, kWindowChannels> m_slots{};  // window channels, made on first use
  CDecodeSoftChannel* m_hidden = nullptr;                      // channel 490, made by Init
  int m_count = 0;                                             // usable slots
  std::array<uint8_t, kFreeFlags> m_free{};                    // free flags, all 1 at start
  QMutex m_freeMutex;                                          // guards m_free
  QMutex m_slotMutex;                                          // guards m_slots and m_hidden
  std::array<DecodeStatus, kWindowChannels> m_status{};        // last decode status per window
  int m_talkPort = 0;                                          // stored by SetTalkPort
};
