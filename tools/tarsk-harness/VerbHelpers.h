// What the harness's verb files share: the line that reports a verb's result,
// and the room of the group list they read.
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

}  // namespace TarskHarness
