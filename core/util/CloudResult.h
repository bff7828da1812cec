// The cloud client's result codes in the terms of the exported interface.
#pragma once

#include <cstdint>

// Server unreachable (-30, -11..-9, -6..-2) -> -5; wrong password (-22) -> -7;
// no such user (-21) -> -8; time-out (-12) -> -4; -1 -> 0; others -> -1.
int32_t mapCloudResult(int32_t cloudCode);
