#pragma once
// G.711 A-law and mu-law to and from 16-bit linear samples.

#include <cstdint>

class CG711 {
public:
    static int16_t AlawToLinear(uint8_t value);
    static int16_t UlawToLinear(uint8_t value);
    static uint8_t LinearToAlaw(int16_t sample);
    static uint8_t LinearToUlaw(int16_t sample);
};
