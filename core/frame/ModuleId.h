// Numbers of the modules that messages travel between (Source, Destination).
#pragma once

#include <cstdint>

enum ModuleId : int32_t {
  ModuleId_Logic = 0,        // CLogicMdl, the router
  ModuleId_Monitor = 1,      // CMonitorMdl, live view
  ModuleId_DevControl = 2,   // CDevControlMdl, device control and talk
  ModuleId_PlayBack = 3,     // CPlayBackMdl, playback and record search
  ModuleId_Configure = 4,    // CConfigureMdl, device configuration
  ModuleId_RouterAlias = 5,  // no module: handled by the router like 0
  ModuleId_App = 6,          // the app side, CAppThread
  ModuleId_LoginDevice = 7,  // CLoginDeviceMdl, device login
};
