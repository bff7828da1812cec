// The receive step's walk over whatever a camera might send: the first byte
// chooses the video codec and the size of each read, the rest is the stream.
#include "fuzz_media_support.h"
#include "rtsp_demux.h"

#include <algorithm>

namespace {

struct Feed {
    const uint8_t *data;
    size_t size;
    size_t at;
    size_t piece;
    static long recv(void *self, uint8_t *out, size_t room)
    {
        auto *f = static_cast<Feed *>(self);
        const size_t n = std::min({room, f->piece, f->size - f->at});
        std::memcpy(out, f->data + f->at, n);
        f->at += n;
        return static_cast<long>(n);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t mode = data[0];
    RtspSession *s = fuzz_media::playing_session(mode & 1 ? "H265" : "H264");
    s->ctx->decoding_order = (mode & 2) != 0;
    static const size_t pieces[] = {1, 3, 17, 256, 4096, 65536, 65536, 1 << 20};
    Feed feed{data + 1, size - 1, 0, pieces[(mode >> 2) & 7]};
    s->io.recv = Feed::recv;
    s->io.ctx = &feed;
    // Once the input is used up the step runs a few more times, as the
    // receive thread would on data that is still held.
    for (int idle = 0; idle < 3 && !s->deleted;) {
        if (feed.at == feed.size)
            ++idle;
        rtspc_frame_unpack(s);
        if (s->held + s->free_bytes != RTSP_RECV_CAPACITY || s->recv_buf[s->held] != 0)
            abort();
    }
    rtsp_session_destroy(s);
    return 0;
}
