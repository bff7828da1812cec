// The bit rates (kbit/s) the library offers for a stream: six rising values
// in the first six entries of a 32-entry table, the rest left as given.
#pragma once

#include <stdint.h>

class CTuneboxBitRates {
public:
    // stream 0 main, else extra; frameRate 0 keeps the standard rate (25).
    static void Fill(int32_t stream, int32_t frameRate, int32_t* table);
};
