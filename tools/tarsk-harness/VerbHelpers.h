// What the harness's verb files share: the line that reports a verb's result,
// the room of the group list they read, and groups found by name.
#pragma once

#include <cstdint>
#include <string>

#include "EventPrinter.h"

namespace TarskHarness {

constexpr int kGroupRoom = 64;

inline void PrintResult(const std::string& verb, int32_t result)
{
  CEventPrinter::PrintLine("%s -> %d", verb.c_str(), result);
}

// The id of the listed group of that name, added when missing; 0 (the
// default group) for no name; a negative result when it cannot be added.
int32_t GroupNamed(const std::string& name);

}  // namespace TarskHarness
