// The app side of device control: turns the talk, reboot and clock exports
// into requests for the device-control module, and its results into events.
#pragma once

#include <QObject>

#include <cstdint>

#include "frame/AppMessage.h"

class CDevCtrlHandle : public QObject {
public:
  static constexpr int32_t kTalkAudioKind = 2;  // G.711 A-law upload

  // The one handle, made at the first call; it lives until Release.
  static CDevCtrlHandle* GetInstance();
  static void Release();

  // Each posts its request through the dispatcher and returns at once.
  void StartTalk(int32_t device);
  void StopTalk(int32_t device);
  void RebootDevice(int32_t device);
  void SycDeviceTime(int32_t device);

  // The module's results (notifications 22 to 24), on the dispatcher thread.
  void OnControlNotify(const AppMessage& note);

private:
  CDevCtrlHandle() = default;
  ~CDevCtrlHandle() override = default;
  static void PostRequest(int32_t type, int32_t device, int32_t param0);

  static CDevCtrlHandle* s_instance;
};
