#pragma once
// The SDK's last error per calling thread, and the SDK codes of the
// emulator's answers.

#include "DevEmuTypes.h"

#include <cstdint>

class CDahuaNetError {
public:
    static int32_t FromEmu(EDevEmuError error);
    static void SetLast(int32_t code);
    static int32_t Last();
    // Sets the last error and answers 0.
    static int32_t Fail(int32_t code);
    // Sets the last error from the answer; true for Ok.
    static bool Check(EDevEmuError error);
};
