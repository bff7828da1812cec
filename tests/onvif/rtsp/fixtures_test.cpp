// Recorded streams: RTP that ffmpeg's packetiser sent for a 12-frame stream
// with a key frame every 5 frames, replayed through the receive step; what
// comes out must be the encoder's own Annex-B units, frame for frame.
#include "frame_format.h"
#include "media_test_support.h"
#include "rtsp_demux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace fixtures_test {

using namespace media_test;

struct FixtureRow {
    const char *name;
    const char *encoding;
    int codec;
};

// Stands in for the socket, but gives at most piece bytes per read, so that packets arrive cut at
// arbitrary places.
struct ChunkedPeer {
    Bytes data;
    size_t at = 0;
    // Must be set above 0: at 0 every read returns nothing, at never moves and the end of the data
    // is not reached.
    size_t piece = 0;
    static long recv(void *self, uint8_t *out, size_t room)
    {
        auto *p = static_cast<ChunkedPeer *>(self);
        const size_t n = std::min({room, p->piece, p->data.size() - p->at});
        std::memcpy(out, p->data.data() + p->at, n);
        p->at += n;
        return static_cast<long>(n);
    }
};

// Plays one recording through a new session and returns copies of the frames, since the stream and
// its collector end with this function.
std::vector<Frame> replay(const FixtureRow &row, size_t piece)
{
    StreamUnderTest stream(row.encoding);
    ChunkedPeer peer;
    peer.data = read_file(std::string(QUILLON_FIXTURES) + "/" + row.name + ".interleaved");
    peer.piece = piece;
    stream.session->io.recv = ChunkedPeer::recv;
    stream.session->io.ctx = &peer;
    // A deleted session may stop reading, so the loop also has to watch that flag or it could spin
    // without end.
    while (peer.at < peer.data.size() && !stream.session->deleted)
        rtspc_frame_unpack(stream.session);
    rtspc_frame_unpack(stream.session);
    EXPECT_FALSE(stream.session->deleted) << row.name;
    // Nothing may be left over: bytes still held would mean that the recording ended inside a
    // packet or that the unpacking lost its place.
    EXPECT_EQ(stream.session->held, 0u) << row.name;
    return stream.collector.frames;
}

// The name is the stem of two files: .interleaved is what gets replayed, .annexb is what the
// encoder wrote.
const FixtureRow k_fixtures[] = {
    {"h264_320x240_gop5", "H264", FRAME_CODEC_H264},
    {"hevc_320x240_gop5", "H265", FRAME_CODEC_H265},
};

TEST(Fixtures, ReplayGivesTheEncodersUnitsWithKeyFramesEveryFifthFrame)
{
    for (const FixtureRow &row : k_fixtures) {
        const std::vector<Frame> frames = replay(row, 1 << 20);
        ASSERT_EQ(frames.size(), 12u) << row.name;
        Bytes delivered;
        for (size_t i = 0; i < frames.size(); ++i) {
            // Frames 0, 5 and 10 of the twelve are key frames.
            const bool key = i % 5 == 0;
            EXPECT_EQ(frames[i].kind(), key ? FRAME_KIND_I : FRAME_KIND_P) << row.name << " frame " << i;
            FrameHeader h{};
            ASSERT_EQ(frame_read_header(frames[i].bytes.data(), frames[i].bytes.size(), &h), 0);
            // The header's own length field must account for the whole delivery, with no bytes
            // behind the payload.
            EXPECT_EQ(h.header_len + h.payload_len, frames[i].bytes.size()) << row.name << " frame " << i;
            // Codec and size are checked for key frames alone, because a P-frame's header holds no
            // more than its type and payload length.
            if (key) {
                EXPECT_EQ(h.codec, row.codec) << row.name;
                EXPECT_EQ(h.width, 320u) << row.name;
                EXPECT_EQ(h.height, 240u) << row.name;
            }
            const Bytes payload = frames[i].payload();
            delivered.insert(delivered.end(), payload.begin(), payload.end());
        }
        const Bytes encoded = read_file(std::string(QUILLON_FIXTURES) + "/" + row.name + ".annexb");
        // Both sides are cut into units before comparing, so that a difference is reported with
        // the number of the unit it is in.
        const std::vector<Bytes> want = split_annex_b(encoded);
        const std::vector<Bytes> got = split_annex_b(delivered);
        ASSERT_EQ(got.size(), want.size()) << row.name;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], want[i]) << row.name << " unit " << i;
    }
}

TEST(Fixtures, ReplayInSmallReadsGivesTheSameFrames)
{
    for (const FixtureRow &row : k_fixtures) {
        const std::vector<Frame> whole = replay(row, 1 << 20);
        // Pieces of 1 and 7 bytes cut even the short headers apart, while 1000 and 4099 cut at
        // changing places inside packets. The frames must match the large-read replay byte for
        // byte, headers included.
        for (size_t piece : {1, 7, 1000, 4099}) {
            const std::vector<Frame> pieces = replay(row, piece);
            ASSERT_EQ(pieces.size(), whole.size()) << row.name << " pieces of " << piece;
            for (size_t i = 0; i < whole.size(); ++i)
                EXPECT_EQ(pieces[i].bytes, whole[i].bytes) << row.name << " pieces of " << piece << " frame " << i;
        }
    }
}

} // namespace fixtures_test
