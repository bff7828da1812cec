// RTP packets into the H264 depacketiser: the first byte chooses whether the
// description has parameter sets;
// then come those sets, then packets, each behind a 16-bit length.
#include "fuzz_media_support.h"
#include "rtp_depacketize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    RtspSession *s = fuzz_media::playing_session("H264");
    size_t used = 1;
    if (data[0] & 1) {
        uint32_t *lengths[] = {&s->h264.sps_len, &s->h264.pps_len};
        used += fuzz_media::take_sets(&s->h264, data + used, size - used, lengths, 2);
    }
    fuzz_media::feed_packets(s, data, size, used, [s](const uint8_t *packet, size_t n) {
        rtp_depacketize_h264(s->play_handle, &s->h264, s->ctx, packet, n);
    });
    rtsp_session_destroy(s);
    return 0;
}
