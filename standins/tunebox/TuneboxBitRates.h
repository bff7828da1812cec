// The bit rates (kbit/s) the library offers for one stream of an encoding
// record: six rising rates, scaled from a stream of reference size at 25
// frames per second to the stream's resolution and frame rate as the record
// holds them, and the rate that the stream's quality picks among them.
#pragma once

#include <stdint.h>

class CTuneboxBitRates {
public:
    // Fills the first six values of the 32-value table from the stream block
    // of the channel (stream 0 main, 1 extra, 2 the third stream) and leaves
    // the other 26 as given. The rate at the stream's quality (1 worst .. 6
    // best, clamped), or -1 without a record or table, or for a channel or
    // stream the record does not hold (the table is then left as it was).
    static int32_t Fill(const uint8_t* encode, int32_t channel, int32_t stream, int32_t* table);
};
