#pragma once
// The SDK's error codes for the emulator's answers, and the last error of
// each calling thread that Korrin_GetLastError reports.

#include "DevEmuTypes.h"

#include <cstdint>

class CKorrinError {
public:
    static int32_t FromEmu(EDevEmuError error);
    static void SetLast(int32_t code);
    static int32_t Last();
    // Sets the last error and answers 0, the failure value of handle calls.
    static int32_t Fail(int32_t code);
    // Sets the last error from the emulator's answer; true for Ok.
    static bool Check(EDevEmuError error);
};
