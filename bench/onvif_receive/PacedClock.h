/* The clock the paced sender stamps its frames with: the RTP timestamp of a
 * frame is the 90 kHz reading of CLOCK_MONOTONIC when its sending began, so
 * that a receiver on the same machine can tell how long ago that was. */
#pragma once

#include <stdint.h>
#include <time.h>

inline int64_t paced_clock_ns()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

inline uint32_t paced_rtp_ticks(int64_t ns)
{
    return static_cast<uint32_t>(static_cast<unsigned __int128>(ns) * 90000 / 1000000000);
}
