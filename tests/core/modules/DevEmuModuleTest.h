// A module test in the device emulator's one process world: the world loaded
// at a time scale, a reachability check for its addresses and the admin
// signed in; the tear-down ends the library and empties the world again, back
// on the emulator's own clock.
#pragma once

#include "DevEmuTimescale.h"
#include "DevEmuWorld.h"
#include "ModuleTestSupport.h"
#include "util/Reachability.h"

class DevEmuModuleTest : public ModuleTest {
protected:
  // The base's set-up, then the world; the caller starts the library.
  void SetUpWorld(double timescale, const SDevEmuWorldSettings& world, IReachability* reachability)
  {
    ModuleTest::SetUp();
    CDevEmuTimescale::SetFactor(timescale);
    World().Load(world);
    InstallReachability(reachability);
    ASSERT_NO_FATAL_FAILURE(SignInAdmin());
  }
  void TearDown() override
  {
    ReleaseLibrary();
    ModuleTest::TearDown();
    World().Load(SDevEmuWorldSettings());
    CDevEmuTimescale::SetFactor(0);
  }
  static CDevEmuWorld& World() { return CDevEmuWorld::Instance(); }
};
