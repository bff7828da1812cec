// The command codes of the PTZ panel and its cruise dialog: the first
// argument of ptzContral(int,int) and cruiseControl(int,int,int,int). The
// live-view page maps them to the core's PTZ commands; 22 and 23 are unused.
#pragma once

namespace PtzUiCommand {
enum Code : int {
  Up = 0,
  Down = 1,
  Left = 2,
  Right = 3,
  UpLeft = 4,
  DownLeft = 5,
  UpRight = 6,
  DownRight = 7,
  ZoomReduce = 8,
  ZoomAdd = 9,
  FocusReduce = 10,
  FocusAdd = 11,
  IrisAdd = 12,
  IrisReduce = 13,
  PresetGoto = 14,
  PresetSet = 15,
  PresetDelete = 16,
  CruiseStart = 17,
  CruiseStop = 18,
  CruiseAddPreset = 19,
  CruiseRemovePreset = 20,
  CruiseClear = 21,
  Speed = 24
};
}  // namespace PtzUiCommand
