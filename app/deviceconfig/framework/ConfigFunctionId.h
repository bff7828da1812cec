// The function ids of the configuration hub's pages: what a button of the
// function panel carries and what the hub shows for it. They follow the main
// window's function ids (gateway/FunctionId.h), which end below them.
#pragma once

enum ConfigFunctionId {
  ConfigFuncNetwork = 18,
  ConfigFuncEncode = 19,
  ConfigFuncPtz = 20,
  ConfigFuncCameraParam = 21,
  ConfigFuncUart = 22,            // a page, but no button carries it
  ConfigFuncException = 23,
  ConfigFuncVideoDetect = 24,
  ConfigFuncAlarmInput = 25,
  ConfigFuncAlarmOutput = 26,
  ConfigFuncDisk = 27,
  ConfigFuncRecord = 28,
  ConfigFuncSnap = 29,
  ConfigFuncSystem = 30,
  ConfigFuncVersion = 31,
  ConfigFuncTool = 32,
  ConfigFuncChannelManager = 33,
  ConfigFuncOverlay = 34
};

// The three button groups of the function panel.
enum ConfigButtonGroup {
  ConfigGroupGeneral = 3,
  ConfigGroupAlarm = 4,
  ConfigGroupStorage = 5
};
