/*
 * Maps panel codes to core commands by range test or table lookup, and packs cruise values into
 * one integer.
 */
#include "PtzUiCommand.h"

#include <QtGlobal>

namespace PtzUiCommand {

namespace {

struct CommandOfCode {
  int code;
  int coreCommand;
};
const CommandOfCode kPresetAndCruiseCommands[] = {
    {PresetGoto, 19},      {PresetSet, 17},          {PresetDelete, 18},      {CruiseStart, 28},
    {CruiseStop, 29},      {CruiseAddPreset, 26},    {CruiseRemovePreset, 27}, {CruiseClear, 30},
};

// Relies on the enum keeping Up to IrisReduce contiguous, 0 to 13.
bool isMove(int code)
{
  return code >= Up && code <= IrisReduce;
}

}  // namespace

int coreCommand(int code)
{
  if (isMove(code))
    return code;
  for (const CommandOfCode& entry : kPresetAndCruiseCommands)
    if (entry.code == code)
      return entry.coreCommand;
  return -1;
}

int coreParameter(int code, int value)
{
  if (isMove(code))
    return value == 0 ? 1 : 0;
  return value;
}

int packCruise(int cruise, int preset, int stayTime)
{
  // Cruise 1, preset 3, stay 5: (3 | 1280) << 8 | 1 = 328449.
  return int(quint32(cruise) | ((quint32(preset & 0xFFFFFF) | (quint32(stayTime) << 8)) << 8));
}

}  // namespace PtzUiCommand
