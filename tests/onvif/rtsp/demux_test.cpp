#include "frame_format.h"
#include "media_test_support.h"
#include "rtsp_demux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace demux_test {

using namespace media_test;

const Bytes SLICE_A = {0x41, 0x9A, 0x01, 0x02};
const Bytes SLICE_B = {0x41, 0x9A, 0x03, 0x04};
const Bytes SLICE_C = {0x41, 0x9A, 0x05, 0x06};
// Bytes that read as the start of a reply inside a packet.
const Bytes SLICE_RTSP = {0x41, 'R', 'T', 'S', 'P', 0x07};

Bytes video(uint16_t seq, const Bytes &slice)
{
    return interleave(0, rtp(seq, true, slice));
}

Bytes audio(uint16_t seq)
{
    RtpOptions o;
    o.payload_type = 8;
    return interleave(2, rtp(seq, false, Bytes(20, 0xD5), o));
}

Bytes rtcp(uint8_t channel)
{
    return interleave(channel, {0x80, 0xC8, 0x00, 0x06, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
}

const std::string k_reply = "RTSP/1.0 200 OK\r\nCSeq: 6\r\nSession: 4455\r\n\r\n";

// Hands the session what a socket would: the reads given, one per call, and
// nothing after them.
struct ScriptedPeer {
    std::vector<Bytes> reads;
    size_t next = 0;
    size_t offset = 0;
    bool closed_after = false;

    static long recv(void *self, uint8_t *data, size_t room)
    {
        auto *p = static_cast<ScriptedPeer *>(self);
        if (p->next >= p->reads.size())
            return p->closed_after ? -1 : 0;
        const Bytes &r = p->reads[p->next];
        const size_t n = std::min(room, r.size() - p->offset);
        std::memcpy(data, r.data() + p->offset, n);
        p->offset += n;
        if (p->offset == r.size()) {
            ++p->next;
            p->offset = 0;
        }
        return static_cast<long>(n);
    }
    bool done() const { return next >= reads.size(); }
};

struct DemuxUnderTest : StreamUnderTest {
    ScriptedPeer peer;
    DemuxUnderTest() : StreamUnderTest("H264")
    {
        session->io.recv = ScriptedPeer::recv;
        session->io.ctx = &peer;
    }
    // Runs the receive step until every scripted read has been taken, as the
    // receive thread would while the socket stays readable.
    void run()
    {
        for (int turns = 0; turns < 100000 && !session->deleted; ++turns) {
            const bool last = peer.done();
            rtspc_frame_unpack(session);
            if (last)
                break;
        }
    }
    std::vector<Bytes> payloads() const
    {
        std::vector<Bytes> out;
        for (const Frame &f : collector.frames)
            out.push_back(f.payload());
        return out;
    }
};

std::vector<Bytes> frames_of(std::initializer_list<Bytes> slices)
{
    std::vector<Bytes> out;
    for (const Bytes &s : slices)
        out.push_back(annex_b({s}));
    return out;
}

struct DemuxCase {
    const char *what;
    Bytes input;
    std::vector<Bytes> frames;
    bool ends_session;
};

Bytes damaged_with_reply_inside()
{
    // The first packet claims ten bytes more than it has, so its end falls
    // inside the reply that follows it.
    Bytes first = video(1, SLICE_A);
    const uint16_t claimed = static_cast<uint16_t>(first.size() - 4 + 10);
    first[2] = static_cast<uint8_t>(claimed >> 8);
    first[3] = static_cast<uint8_t>(claimed);
    return cat({first, text(k_reply), video(2, SLICE_B), video(3, SLICE_C)});
}

Bytes damaged_into_next_packet()
{
    Bytes first = video(1, SLICE_A);
    const uint16_t claimed = static_cast<uint16_t>(first.size() - 4 + 3);
    first[2] = static_cast<uint8_t>(claimed >> 8);
    first[3] = static_cast<uint8_t>(claimed);
    return cat({first, video(2, SLICE_B), video(3, SLICE_C)});
}

const std::vector<DemuxCase> &demux_cases()
{
    static const std::vector<DemuxCase> rows = {
        {"packets back to back", cat({video(1, SLICE_A), video(2, SLICE_B)}), frames_of({SLICE_A, SLICE_B}), false},
        {"zero-length packet between packets is removed",
         cat({video(1, SLICE_A), {'$', 0, 0, 0}, video(2, SLICE_B)}), frames_of({SLICE_A, SLICE_B}), false},
        {"packet of 12 bytes is removed", cat({video(1, SLICE_A), interleave(0, Bytes(12, 0x80)), video(2, SLICE_B)}),
         frames_of({SLICE_A, SLICE_B}), false},
        {"RTCP on channels 1 and 3 is skipped", cat({video(1, SLICE_A), rtcp(1), rtcp(3), video(2, SLICE_B)}),
         frames_of({SLICE_A, SLICE_B}), false},
        {"keep-alive reply between packets is taken as a reply",
         cat({video(1, SLICE_A), text(k_reply), video(2, SLICE_B)}), frames_of({SLICE_A, SLICE_B}), false},
        {"reply after a line end between packets", cat({video(1, SLICE_A), text("\r\n" + k_reply), video(2, SLICE_B)}),
         frames_of({SLICE_A, SLICE_B}), false},
        {"reply caught inside a damaged packet is cut out, the packet with it",
         damaged_with_reply_inside(), frames_of({SLICE_B, SLICE_C}), false},
        {"damaged packet running into the next is cut up to that packet", damaged_into_next_packet(),
         frames_of({SLICE_B, SLICE_C}), false},
        {"audio on its channel does not disturb the video", cat({video(1, SLICE_A), audio(1), video(2, SLICE_B)}),
         frames_of({SLICE_A, SLICE_B}), false},
        {"garbage at the start ends the session", cat({text("garbage!"), video(1, SLICE_A)}), {}, true},
        {"garbage between packets ends the session", cat({video(1, SLICE_A), text("xyzw"), video(2, SLICE_B)}), {}, true},
    };
    return rows;
}

TEST(Demux, CasesDeliverTheirFramesAndResynchronise)
{
    for (const DemuxCase &c : demux_cases()) {
        DemuxUnderTest t;
        t.peer.reads = {c.input};
        t.run();
        std::vector<Bytes> video_frames;
        for (const Frame &f : t.collector.frames)
            if (f.kind() != FRAME_KIND_AUDIO)
                video_frames.push_back(f.payload());
        EXPECT_EQ(video_frames, c.frames) << c.what;
        EXPECT_EQ(t.session->deleted, c.ends_session) << c.what;
        if (!c.ends_session) {
            EXPECT_EQ(t.session->held, 0u) << c.what;
            EXPECT_EQ(t.session->free_bytes, static_cast<uint32_t>(RTSP_RECV_CAPACITY)) << c.what;
        }
    }
}

TEST(Demux, AudioPacketReachesTheCallbackAsAnAudioFrame)
{
    DemuxUnderTest t;
    t.peer.reads = {cat({audio(1), video(1, SLICE_A)})};
    t.run();
    ASSERT_EQ(t.collector.frames.size(), 2u);
    EXPECT_EQ(t.collector.frames[0].kind(), FRAME_KIND_AUDIO);
    EXPECT_EQ(t.collector.frames[0].bytes.size(), 28u);
    EXPECT_EQ(t.collector.frames[0].bytes[4], FRAME_AUDIO_ALAW);
}

TEST(Demux, ReplyTakesTheNextCseqFromIt)
{
    DemuxUnderTest t;
    t.peer.reads = {cat({video(1, SLICE_A), text(k_reply)})};
    t.run();
    EXPECT_FALSE(t.session->deleted);
    EXPECT_EQ(t.session->cseq, 7u);
    EXPECT_EQ(t.session->held, 0u);
}

TEST(Demux, PacketLongerThanTheReceiveBufferIsSkippedAsItArrives)
{
    Bytes huge = {'$', 0, 0xFF, 0xF0};
    huge.resize(4 + 0xFFF0, 0x77);
    DemuxUnderTest t;
    t.peer.reads = {cat({video(1, SLICE_A), huge, video(2, SLICE_B)})};
    t.run();
    EXPECT_FALSE(t.session->deleted);
    EXPECT_EQ(t.payloads(), frames_of({SLICE_A, SLICE_B}));
    EXPECT_EQ(t.session->free_bytes, static_cast<uint32_t>(RTSP_RECV_CAPACITY));
}

TEST(Demux, ClosedConnectionEndsTheSession)
{
    DemuxUnderTest t;
    t.peer.reads = {video(1, SLICE_A)};
    t.peer.closed_after = true;
    t.run();
    rtspc_frame_unpack(t.session);
    EXPECT_TRUE(t.session->deleted);
    EXPECT_EQ(t.payloads(), frames_of({SLICE_A}));
}

// A stream with every kind of item the walk meets. The packet that holds
// "RTSP" is kept back when a read ends with it, until what follows shows
// where it ends.
Bytes mixed_stream()
{
    Bytes fu_start = interleave(0, rtp(4, false, {0x5C, 0x81, 0x10, 0x20, 0x30, 0x40, 0x50}));
    Bytes fu_end = interleave(0, rtp(5, true, {0x5C, 0x41, 0x60, 0x70}));
    return cat({video(1, SLICE_A), {'$', 0, 0, 0}, audio(1), rtcp(1), text(k_reply), video(2, SLICE_B),
                interleave(0, Bytes(8, 0x80)), fu_start, rtcp(3), fu_end, text("\r\n" + k_reply), video(6, SLICE_RTSP),
                video(7, SLICE_C), audio(2)});
}

std::vector<Bytes> all_frames(const DemuxUnderTest &t)
{
    std::vector<Bytes> out;
    for (const Frame &f : t.collector.frames)
        out.push_back(f.bytes);
    return out;
}

TEST(Demux, InputSplitAtEveryByteGivesTheSameResultAsTheWhole)
{
    const Bytes stream = mixed_stream();
    DemuxUnderTest whole;
    whole.peer.reads = {stream};
    whole.run();
    ASSERT_FALSE(whole.session->deleted);
    ASSERT_EQ(whole.collector.frames.size(), 7u);
    const std::vector<Bytes> expected = all_frames(whole);

    for (size_t at = 1; at < stream.size(); ++at) {
        DemuxUnderTest split;
        split.peer.reads = {Bytes(stream.begin(), stream.begin() + static_cast<long>(at)),
                            Bytes(stream.begin() + static_cast<long>(at), stream.end())};
        split.run();
        ASSERT_FALSE(split.session->deleted) << "split at " << at;
        ASSERT_EQ(all_frames(split), expected) << "split at " << at;
        ASSERT_EQ(split.session->held, 0u) << "split at " << at;
    }
}

TEST(Demux, InputInPiecesOfAnySizeGivesTheSameResult)
{
    const Bytes stream = mixed_stream();
    DemuxUnderTest whole;
    whole.peer.reads = {stream};
    whole.run();
    const std::vector<Bytes> expected = all_frames(whole);
    for (size_t piece : {1, 2, 3, 5, 13, 64}) {
        DemuxUnderTest t;
        for (size_t at = 0; at < stream.size(); at += piece)
            t.peer.reads.emplace_back(stream.begin() + static_cast<long>(at),
                                      stream.begin() + static_cast<long>(std::min(stream.size(), at + piece)));
        t.run();
        EXPECT_EQ(all_frames(t), expected) << "pieces of " << piece;
    }
}

} // namespace demux_test
