#include "rtp_assembler.h"

#include <gtest/gtest.h>

#include <vector>

namespace start_code {

// Payload bytes that are never part of a start code, with the near misses a
// scan must pass over: a three-byte start code and a zero run without 01.
std::vector<uint8_t> background(size_t len)
{
    std::vector<uint8_t> d(len, 0xAB);
    for (size_t i = 7; i + 3 <= len; i += 41) {
        d[i] = 0;
        d[i + 1] = 0;
        d[i + 2] = (i / 41) % 2 ? 1 : 0;
    }
    return d;
}

// Lengths and offsets across the block edges of the scan, each payload in a
// block of its own size so that a read past its end is caught.
TEST(StartCode, FirstFourByteStartCodeAtEveryOffset)
{
    for (size_t len = 0; len <= 300; ++len) {
        const std::vector<uint8_t> none = background(len);
        EXPECT_EQ(h26x_find_start_code(none.data(), len), len) << "len " << len;
        for (size_t at = 0; at + 4 <= len; ++at) {
            std::vector<uint8_t> d(none);
            d[at] = d[at + 1] = d[at + 2] = 0;
            d[at + 3] = 1;
            // A start code ending in the last byte is not one: a unit
            // behind it would be empty.
            const size_t want = at + 5 <= len ? at : len;
            EXPECT_EQ(h26x_find_start_code(d.data(), len), want) << "len " << len << " at " << at;
        }
    }
}

} // namespace start_code
