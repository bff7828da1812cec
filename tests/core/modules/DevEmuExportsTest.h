// The library brought up through its exports with a logged-in user, over the
// maker's connector, the Korrin and Velmora stand-ins and the device
// emulator's demo world (1: camera at 127.0.0.21, 2: four-channel recorder
// at 127.0.0.22), with live windows that decode without drawing.
#pragma once

#include <QByteArray>

#include "DevEmuTypes.h"
#include "DevEmuWorld.h"
#include "EmulatorReachability.h"
#include "ModuleTestSupport.h"
#include "util/Reachability.h"

class DevEmuExportsTest : public ModuleTest {
protected:
  static constexpr int kWaitMs = 60000;
  static constexpr int kCamera = 1;
  static constexpr int kRecorder = 2;
  static constexpr int kWindows = 80;

  void SetUp() override;
  void TearDown() override;
  // The demo world, changed by the test before it loads.
  virtual void ChangeWorld(SDevEmuWorldSettings&) {}

  static CDevEmuWorld& World() { return CDevEmuWorld::Instance(); }
  static QByteArray Address(int emulated);
  // Through the hub, which queues the login.
  int32_t AddDevice(int emulated);
  // Into the store only: nothing logs it in by itself.
  int32_t AddDeviceQuietly(int emulated);
  bool WaitLoggedIn(int32_t id);
  bool WaitEvent(int32_t cls, int32_t code, intptr_t device, intptr_t result);
  int LoginsOf(int emulated);
  int StreamsOf(int emulated);
  int StreamsOf(int emulated, int channel);

  CEmulatorReachability m_reachability;
};
