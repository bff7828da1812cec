#pragma once
// Every wait of the emulator goes through here, scaled by $DEVEMU_TIMESCALE
// (0.01 makes a 5 s connect time-out last 50 ms) so that tests stay fast.

#include <chrono>
#include <cstdint>

class CDevEmuTimescale {
public:
    // The factor from $DEVEMU_TIMESCALE (a positive number), 1 without it.
    static double Factor();
    // Tests may fix the factor; 0 or less returns to the environment's.
    static void SetFactor(double factor);
    static std::chrono::microseconds Scaled(int64_t ms);
    static std::chrono::microseconds ScaledMicros(double micros);
    static int64_t SteadyMs();
};
