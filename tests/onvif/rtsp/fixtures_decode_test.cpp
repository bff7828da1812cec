// The frames the recorded streams give, as a player would take them: their
// payloads, one after the other, decode to every picture at its size.
#include "frame_format.h"
#include "media_test_support.h"
#include "rtsp_demux.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>
#include <cstring>

namespace fixtures_decode_test {

using namespace media_test;

// Counts what libavcodec makes of the payloads. Call send() for each access unit in order, then
// finish() once; ctx must not be null for either.
struct Decoder {
    const AVCodec *codec;
    AVCodecContext *ctx = nullptr;
    AVPacket *packet = av_packet_alloc();
    AVFrame *picture = av_frame_alloc();
    int pictures = 0;
    int width = 0;
    int height = 0;
    int errors = 0;

    explicit Decoder(AVCodecID id) : codec(avcodec_find_decoder(id))
    {
        if (codec)
            ctx = avcodec_alloc_context3(codec);
        // avcodec_free_context also sets ctx to null, so a codec that is missing and one that will
        // not open look the same to the test's check.
        if (ctx && avcodec_open2(ctx, codec, nullptr) < 0)
            avcodec_free_context(&ctx);
    }
    ~Decoder()
    {
        av_frame_free(&picture);
        av_packet_free(&packet);
        avcodec_free_context(&ctx);
    }
    void drain()
    {
        // Ends at the first nonzero result, which is the normal answer when the decoder wants more
        // input or is fully drained. One packet may give no picture or several.
        while (avcodec_receive_frame(ctx, picture) == 0) {
            ++pictures;
            width = picture->width;
            height = picture->height;
            errors += picture->decode_error_flags != 0;
        }
    }
    void send(const Bytes &access_unit)
    {
        // The packet has no reference-counted buffer, so libavcodec copies the data if it keeps
        // it; the payload need only live through this call.
        packet->data = const_cast<uint8_t *>(access_unit.data());
        packet->size = static_cast<int>(access_unit.size());
        errors += avcodec_send_packet(ctx, packet) < 0;
        drain();
    }
    void finish()
    {
        // A null packet puts the decoder into draining, which releases pictures it still holds
        // back for reordering. Without it the last ones would be missing from the count.
        avcodec_send_packet(ctx, nullptr);
        drain();
    }
};

// Stands in for the socket: hands out as much of the recording as the caller has room for, and 0
// once it is used up.
struct FeedAll {
    Bytes data;
    size_t at = 0;
    static long recv(void *self, uint8_t *out, size_t room)
    {
        auto *f = static_cast<FeedAll *>(self);
        const size_t n = std::min(room, f->data.size() - f->at);
        std::memcpy(out, f->data.data() + f->at, n);
        f->at += n;
        return static_cast<long>(n);
    }
};

TEST(FixturesDecode, DeliveredFramesDecodeToEveryPicture)
{
    struct Row { const char *name; const char *encoding; AVCodecID codec; };
    const Row rows[] = {
        {"h264_320x240_gop5", "H264", AV_CODEC_ID_H264},
        {"hevc_320x240_gop5", "H265", AV_CODEC_ID_HEVC},
    };
    for (const Row &row : rows) {
        StreamUnderTest stream(row.encoding);
        FeedAll feed{read_file(std::string(QUILLON_FIXTURES) + "/" + row.name + ".interleaved")};
        stream.session->io.recv = FeedAll::recv;
        stream.session->io.ctx = &feed;
        while (feed.at < feed.data.size())
            rtspc_frame_unpack(stream.session);
        // The loop stops as soon as the recording has been read; this call follows with nothing
        // left to receive.
        rtspc_frame_unpack(stream.session);

        Decoder decoder(row.codec);
        ASSERT_NE(decoder.ctx, nullptr) << row.name;
        for (const Frame &f : stream.collector.frames)
            decoder.send(f.payload());
        // Must come before the checks, as the picture count is complete only after the flush.
        // Width and height are those of the last picture.
        decoder.finish();
        EXPECT_EQ(decoder.pictures, 12) << row.name;
        EXPECT_EQ(decoder.errors, 0) << row.name;
        EXPECT_EQ(decoder.width, 320) << row.name;
        EXPECT_EQ(decoder.height, 240) << row.name;
    }
}

} // namespace fixtures_decode_test
