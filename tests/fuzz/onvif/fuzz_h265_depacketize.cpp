// RTP packets into the H265 depacketiser: the first byte chooses whether the
// description has parameter sets and whether the stream carries DONL;
// then come those sets, then packets, each behind a 16-bit length.
#include "fuzz_media_support.h"
#include "rtp_depacketize.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    RtspSession *s = fuzz_media::playing_session("H265");
    s->ctx->decoding_order = (data[0] & 2) != 0;
    size_t used = 1;
    if (data[0] & 1) {
        uint32_t *lengths[] = {&s->h265.vps_len, &s->h265.sps_len, &s->h265.pps_len, &s->h265.sei_len};
        used += fuzz_media::take_sets(&s->h265, data + used, size - used, lengths, 4);
    }
    while (size - used >= 2) {
        const size_t n = std::min<size_t>(static_cast<size_t>(data[used] << 8 | data[used + 1]), size - used - 2);
        used += 2;
        rtp_depacketize_h265(s->play_handle, &s->h265, s->ctx, data + used, n);
        used += n;
        if (s->ctx->unit_count > RTP_MAX_UNITS ||
            s->ctx->assembled > s->ctx->capacity_steps * static_cast<uint32_t>(RTP_ASSEMBLER_STEP))
            abort();
    }
    rtsp_session_destroy(s);
    return 0;
}
