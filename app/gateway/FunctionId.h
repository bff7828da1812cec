// The ids of the main window's functions: what the shell opens, the rights
// helper guards and a page asks the main window to go to. Ids 18 to 34 are
// the configuration hub's own pages (deviceconfig/framework/ConfigFunctionId.h),
// never main-window functions.
#pragma once

enum FunctionId {
  FuncHome = 0,           // each main window's own home page
  FuncMonitor = 1,        // the home page's button for the first free monitor page
  FuncMonitorPage1 = 2,   // monitor pages 1 to 4: ids 2 to 5
  FuncMonitorPage2 = 3,
  FuncMonitorPage3 = 4,
  FuncMonitorPage4 = 5,
  FuncDeviceManager = 6,
  FuncPlayback = 7,
  FuncRecordSettings = 8,
  FuncLog = 9,
  FuncTourConfig = 10,
  FuncSystemConfig = 11,
  FuncAlarmInfo = 12,
  FuncDeviceConfig = 13,
  FuncAlarmConfig = 14,
  FuncUserManager = 15,
  FuncMap = 16,
  FuncMyCloud = 17,
  FuncDesktopTip = 35,
  FuncBackup = 36,
  FuncDecoder = 37,
  FuncBatchUpgrade = 38
};
