#include "rtsp_read_pacing.h"

#include <algorithm>

namespace {

/* The timestamp counted on from the last learned frame: RTP timestamps
 * wrap around every 13 hours at 90 kHz, and a frame's is read as the
 * nearer of its possible places. */
int64_t ticks_of(const RtspReadPacing *p, uint32_t timestamp)
{
    return p->last_ticks + static_cast<int32_t>(timestamp - p->last_timestamp);
}

void forget_frames(RtspReadPacing *p)
{
    p->samples = 0;
    p->next = 0;
    p->timeline = false;
}

int spread_count(uint8_t bits)
{
    int n = 0;
    for (; bits; bits &= static_cast<uint8_t>(bits - 1))
        ++n;
    return n;
}

int64_t latest_lag(const RtspReadPacing *p)
{
    return *std::max_element(p->lags_us, p->lags_us + p->samples);
}

/* A step that ended exactly at the end of a frame: the last bytes read were
 * the frame's last packet, and the socket said when they arrived. */
void learn_frame_end(RtspReadPacing *p, const RtspReadOutcome &o)
{
    const int64_t ticks = p->timeline ? ticks_of(p, o.last_timestamp) : o.last_timestamp;
    uint32_t step = 0;
    if (p->timeline) {
        const int64_t advance = ticks - p->last_ticks;
        const uint32_t frames = o.frame_number - p->last_frame;
        if (advance <= 0 || frames == 0) {
            // The stream's clock went back or stood still: what was learned
            // says nothing about it any more.
            forget_frames(p);
            learn_frame_end(p, o);
            return;
        }
        step = static_cast<uint32_t>(std::min<int64_t>(advance / frames, UINT32_MAX));
    }
    p->lags_us[p->next] = o.arrival_us - rtsp_pacing_ticks_us(ticks);
    p->steps[p->next] = step;
    p->next = (p->next + 1) % RTSP_PACING_FRAMES;
    p->samples = std::min<uint32_t>(p->samples + 1, RTSP_PACING_FRAMES);
    p->timeline = true;
    p->last_timestamp = o.last_timestamp;
    p->last_ticks = ticks;
    p->last_frame = o.frame_number;
}

/* The bytes in which a whole frame is seen: an eighth less than the
 * smallest of the recent frames took on the wire, so that an early frame
 * a little smaller than those fills the socket's mark too; 0 before
 * enough frames were learned. A frame that comes packet by packet reaches
 * it in its last part, close to its moment. */
long whole_frame_bytes(const RtspReadPacing *p)
{
    if (p->sized < RTSP_PACING_FRAMES / 2)
        return 0;
    const long smallest = *std::min_element(p->frame_bytes, p->frame_bytes + p->sized);
    return smallest - smallest / 8;
}

/* Counts the bytes of the frame in progress. A step that delivered one
 * frame and ended at its end, after reads that began at the previous
 * frame's end, took exactly that frame's bytes. */
void count_bytes(RtspReadPacing *p, const RtspReadOutcome &o)
{
    p->bytes_in_frame += o.bytes;
    if (o.delivered == 0)
        return;
    if (o.delivered == 1 && !o.inside && p->bytes_counted) {
        p->frame_bytes[p->next_sized] =
            static_cast<uint32_t>(std::min<long>(p->bytes_in_frame, UINT32_MAX));
        p->next_sized = (p->next_sized + 1) % RTSP_PACING_FRAMES;
        p->sized = std::min<uint32_t>(p->sized + 1, RTSP_PACING_FRAMES);
    }
    // A step that went on into the next frame took some of its bytes; how
    // many went to which frame is known only roughly.
    p->bytes_in_frame = o.inside ? o.open_bytes : 0;
    p->bytes_counted = !o.inside;
}

} // namespace

int64_t rtsp_pacing_ticks_us(int64_t ticks)
{
    return ticks * 1000000 / RTSP_PACING_RTP_HZ;
}

uint32_t rtsp_pacing_frame_step(const RtspReadPacing *p)
{
    uint32_t smallest = 0;
    for (uint32_t i = 0; i < p->samples; ++i)
        if (p->steps[i] > 0 && (smallest == 0 || p->steps[i] < smallest))
            smallest = p->steps[i];
    return smallest;
}

void rtsp_pacing_learn(RtspReadPacing *p, const RtspReadOutcome &o)
{
    if (o.bytes <= 0)
        return;
    count_bytes(p, o);
    ++p->reads_in_frame;
    if (o.delivered == 0)
        return;
    // While the session reads once a frame by the lag, each frame takes one
    // read by design; what the frames took before stays the measure.
    if (!rtsp_pacing_steady(p)) {
        const bool spread = p->reads_in_frame > 1 && o.delivered == 1;
        p->spread_frames = static_cast<uint8_t>(p->spread_frames << 1 | (spread ? 1 : 0));
    }
    // A step that went on into the next frame read its first bytes.
    p->reads_in_frame = o.inside ? 1 : 0;
    if (!o.inside && o.arrival_us > 0)
        learn_frame_end(p, o);
}

bool rtsp_pacing_spread(const RtspReadPacing *p)
{
    return spread_count(p->spread_frames) >= RTSP_PACING_FRAMES / 2;
}

bool rtsp_pacing_steady(const RtspReadPacing *p)
{
    // A camera that sends each frame in one go is read once a frame as its
    // socket wakes the thread, at once; only spread frames gain.
    if (p->samples < RTSP_PACING_FRAMES || !rtsp_pacing_spread(p) || rtsp_pacing_frame_step(p) == 0)
        return false;
    const int64_t earliest = *std::min_element(p->lags_us, p->lags_us + p->samples);
    return latest_lag(p) - earliest <= RTSP_PACING_STEADY_US;
}

int64_t rtsp_pacing_expected_end(const RtspReadPacing *p, const RtspReadOutcome &o)
{
    if (!rtsp_pacing_steady(p))
        return 0;
    const int64_t ticks = o.open_known ? ticks_of(p, o.open_timestamp)
                                       : p->last_ticks + rtsp_pacing_frame_step(p);
    return rtsp_pacing_ticks_us(ticks) + latest_lag(p) + RTSP_PACING_MARGIN_US;
}

bool rtsp_pacing_half_read(const RtspReadPacing *p, const RtspReadOutcome &o)
{
    const long frame = whole_frame_bytes(p);
    return o.inside && frame > 0 && p->bytes_in_frame >= frame / 2;
}

long rtsp_pacing_wake_bytes(const RtspReadPacing *p, const RtspReadOutcome &o)
{
    if (rtsp_pacing_half_read(p, o))
        return 0;
    const long frame = std::min<long>(whole_frame_bytes(p), RTSP_PACING_WAKE_BYTES_MAX);
    return frame - (o.inside ? p->bytes_in_frame : 0);
}
