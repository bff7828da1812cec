// The command codes of the PTZ panel and its cruise dialog: the first
// argument of ptzContral(int,int) and cruiseControl(int,int,int,int), and how
// the live-view page turns a code and its value into the core's PTZ command
// and parameter; 22 and 23 are unused.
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

// The core's PTZ command for a code: the codes Up to IrisReduce are the
// core's own numbers, the preset and cruise codes have commands of their
// own; -1 for a code that sends nothing (Speed among them).
int coreCommand(int code);
// The parameter sent with the command: a direction, zoom, focus or iris
// code starts its move on the press (value 0) and stops it on the release;
// the preset and cruise codes send their value.
int coreParameter(int code, int value);
// The value a cruise command carries: the cruise number in the low byte, then
// the preset number (its low 24 bits) and the stay time above it, all shifted
// up by eight bits once more: cruise | ((preset & 0xFFFFFF) | stay << 8) << 8.
int packCruise(int cruise, int preset, int stayTime);

}  // namespace PtzUiCommand
