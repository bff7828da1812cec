// The PTZ panel's codes as the core's commands and parameters, and the
// cruise value's packing.
#include "liveview/PtzUiCommand.h"

#include <gtest/gtest.h>

TEST(PtzUiCommand, EveryCodeHasItsCoreCommandAndParameter)
{
  const struct {
    int code;
    int command;   // -1: nothing is sent
    int pressed;   // the parameter for value 0
    int released;  // the parameter for value 1
  } cases[] = {
      {PtzUiCommand::Up, 0, 1, 0},
      {PtzUiCommand::DownRight, 7, 1, 0},
      {PtzUiCommand::ZoomReduce, 8, 1, 0},
      {PtzUiCommand::FocusAdd, 11, 1, 0},
      {PtzUiCommand::IrisReduce, 13, 1, 0},
      // Presets and cruises send their value.
      {PtzUiCommand::PresetGoto, 19, 0, 1},
      {PtzUiCommand::PresetSet, 17, 0, 1},
      {PtzUiCommand::PresetDelete, 18, 0, 1},
      {PtzUiCommand::CruiseStart, 28, 0, 1},
      {PtzUiCommand::CruiseStop, 29, 0, 1},
      {PtzUiCommand::CruiseAddPreset, 26, 0, 1},
      {PtzUiCommand::CruiseRemovePreset, 27, 0, 1},
      {PtzUiCommand::CruiseClear, 30, 0, 1},
      {22, -1, 0, 1},
      {23, -1, 0, 1},
      {PtzUiCommand::Speed, -1, 0, 1},
      {25, -1, 0, 1},
      {-1, -1, 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PtzUiCommand::coreCommand(c.code), c.command) << "code " << c.code;
    EXPECT_EQ(PtzUiCommand::coreParameter(c.code, 0), c.pressed) << "code " << c.code;
    EXPECT_EQ(PtzUiCommand::coreParameter(c.code, 1), c.released) << "code " << c.code;
  }
  for (int code = PtzUiCommand::Up; code <= PtzUiCommand::IrisReduce; ++code)
    EXPECT_EQ(PtzUiCommand::coreCommand(code), code) << "the move codes are the core's own numbers";
  EXPECT_EQ(PtzUiCommand::coreParameter(PtzUiCommand::PresetGoto, 42), 42);
}

TEST(PtzUiCommand, ACruiseValuePacksCruisePresetAndStayTime)
{
  const struct {
    int cruise, preset, stay;
    int packed;
  } cases[] = {
      {1, 12, 5, 1 | 12 << 8 | 5 << 16},
      {3, 0, 0, 3},
      {0, 255, 0, 255 << 8},
      // The preset keeps its low 24 bits before the shift.
      {2, 0x1000003, 0, 2 | 3 << 8},
      {1, 1, 255, int(1u | (1u << 8) | (255u << 16))},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PtzUiCommand::packCruise(c.cruise, c.preset, c.stay), c.packed)
        << c.cruise << "/" << c.preset << "/" << c.stay;
}
