// RTP packets into the H265 depacketiser: the first byte chooses whether the
// description has parameter sets and whether the stream carries DONL;
// then come those sets, then packets, each behind a 16-bit length.
#include "fuzz_media_support.h"
#include "rtp_depacketize.h"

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
    fuzz_media::feed_packets(s, data, size, used, [s](const uint8_t *packet, size_t n) {
        rtp_depacketize_h265(s->play_handle, &s->h265, s->ctx, packet, n);
    });
    rtsp_session_destroy(s);
    return 0;
}
