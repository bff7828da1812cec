// Depacketising throughput: recorded-like RTP streams replayed from memory,
// reported as bytes per second of RTP packets and nanoseconds per packet.
#include "RtpStream.h"
#include "rtp_depacketize.h"
#include "rtsp_demux.h"
#include "rtsp_session.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

namespace {

const size_t k_mtu = 1400;

// Counts what the depacketiser hands out. The session keeps this object's address as a plain
// integer, so the object must stay in place for as long as the session delivers frames.
struct Delivered {
    uint64_t frames = 0;
    uint64_t bytes = 0;
    static int QUILLON_CALL on_frame(int32_t, ONVIF_SDK_FrameInfo *, unsigned char *buffer, int32_t length,
                                     intptr_t user)
    {
        auto *d = reinterpret_cast<Delivered *>(user);
        ++d->frames;
        d->bytes += static_cast<uint64_t>(length);
        // Reading the last byte makes the delivered buffer count as used. It needs a length of at
        // least 1.
        benchmark::DoNotOptimize(buffer[length - 1]);
        return 0;
    }
};

const RtpStream &stream_of(VideoCodec codec)
{
    // Both streams are packetised on the first call, whichever codec is asked for. The benchmarks
    // call this before their timed loop, so that work stays out of the figures.
    static const RtpStream h264 = packetise_annex_b_file(BENCH_H264_STREAM, VideoCodec::H264, k_mtu);
    static const RtpStream h265 = packetise_annex_b_file(BENCH_H265_STREAM, VideoCodec::H265, k_mtu);
    return codec == VideoCodec::H264 ? h264 : h265;
}

RtspSession *session_for(VideoCodec codec, Delivered *delivered)
{
    // The session is put straight into the playing state by hand, with no RTSP exchange first. The
    // caller owns it and must destroy it.
    RtspSession *s = rtsp_session_create("rtsp://127.0.0.1:554/bench");
    s->state = RTSP_STATE_PLAYING;
    s->video_channel = 0;
    std::strcpy(s->ctx->encoding, codec == VideoCodec::H264 ? "H264" : "H265");
    s->ctx->callback = Delivered::on_frame;
    s->ctx->user = reinterpret_cast<intptr_t>(delivered);
    s->ctx->info.width = codec == VideoCodec::H264 ? 1920 : 3840;
    s->ctx->info.height = codec == VideoCodec::H264 ? 1080 : 2160;
    return s;
}

void report(benchmark::State &state, const RtpStream &stream, const Delivered &delivered, size_t bytes_per_pass)
{
    // The rate is taken over the packets of all passes. With 1000 packets, 200 passes and 0.1 s,
    // the inverted rate is 0.1 / 200000, or 500 ns per packet.
    const double packets = static_cast<double>(stream.packets()) * static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(bytes_per_pass) * state.iterations());
    // An inverted rate prints as time per packet.
    state.counters["per_packet"] =
        benchmark::Counter(packets, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["packets"] = static_cast<double>(stream.packets());
    state.counters["frames"] = static_cast<double>(stream.access_units);
    // The count must match exactly over the whole run: 300 access units in 10 passes make 3000
    // frames. A single unit lost or still held back at the end turns the result into an error.
    if (delivered.frames != stream.access_units * state.iterations())
        state.SkipWithError("not every access unit was delivered");
}

void BM_Depacketize(benchmark::State &state, VideoCodec codec)
{
    const RtpStream &stream = stream_of(codec);
    if (stream.packets() == 0) {
        state.SkipWithError("bench stream missing; build the bench_quillon_streams target");
        return;
    }
    Delivered delivered;
    RtspSession *s = session_for(codec, &delivered);
    // The session is not reset between passes, so its depacketiser state carries over while the
    // packets start again from the first one.
    for (auto _ : state) {
        for (size_t i = 0; i < stream.packets(); ++i) {
            const uint8_t *p = stream.bytes.data() + stream.offsets[i];
            // The offsets hold one entry more than there are packets, the end of the last one.
            // Offsets 0, 1400 and 1900 give lengths of 1400 and 500.
            const size_t len = stream.offsets[i + 1] - stream.offsets[i];
            if (codec == VideoCodec::H264)
                rtp_depacketize_h264(s->play_handle, &s->h264, s->ctx, p, len);
            else
                rtp_depacketize_h265(s->play_handle, &s->h265, s->ctx, p, len);
        }
    }
    report(state, stream, delivered, stream.bytes.size());
    rtsp_session_destroy(s);
}

// Reads of up to 64 KiB from memory, as a socket with a full buffer gives them.
struct MemorySource {
    const std::vector<uint8_t> *data;
    size_t at = 0;
    static long recv(void *self, uint8_t *out, size_t room)
    {
        auto *m = static_cast<MemorySource *>(self);
        // The last read is cut to what is left, and after that it gives 0. With 150000 bytes and
        // room for 65536, the reads return 65536, 65536 and 18928.
        const size_t n = std::min(room, m->data->size() - m->at);
        std::memcpy(out, m->data->data() + m->at, n);
        m->at += n;
        return static_cast<long>(n);
    }
};

void BM_ReceiveStep(benchmark::State &state, VideoCodec codec)
{
    const RtpStream &stream = stream_of(codec);
    if (stream.packets() == 0) {
        state.SkipWithError("bench stream missing; build the bench_quillon_streams target");
        return;
    }
    const std::vector<uint8_t> wire = interleaved(stream);
    Delivered delivered;
    RtspSession *s = session_for(codec, &delivered);
    MemorySource source{&wire};
    s->io.recv = MemorySource::recv;
    s->io.ctx = &source;
    for (auto _ : state) {
        // Rewinding lets each pass receive the whole wire again through the same session.
        source.at = 0;
        while (source.at < wire.size())
            rtspc_frame_unpack(s);
        // The loop stops when the last bytes have been read, which need not mean that they have
        // been unpacked. One more call lets the session work on what it may still hold.
        rtspc_frame_unpack(s);
    }
    // The throughput here counts the interleaved bytes, whereas BM_Depacketize counts the bare RTP
    // packets.
    report(state, stream, delivered, wire.size());
    rtsp_session_destroy(s);
}

// The time shown is for one pass over the whole stream; the per_packet counter gives the cost of a
// single packet.
BENCHMARK_CAPTURE(BM_Depacketize, h264_1080p, VideoCodec::H264)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Depacketize, h265_2160p, VideoCodec::H265)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReceiveStep, h264_1080p, VideoCodec::H264)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReceiveStep, h265_2160p, VideoCodec::H265)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
