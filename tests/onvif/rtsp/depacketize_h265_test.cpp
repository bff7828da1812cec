/*
 * Feeds hand-built RTP packets with H.265 payloads to rtp_depacketize_h265 and compares the frames
 * that reach the stream's collector with expected Annex-B bytes. Most behaviour sits in one table,
 * whose rows are replayed on a stream of their own; two further tests cover the description's SEI
 * with the frame header, and an access unit too large to deliver. The units are a few bytes long,
 * just enough to carry a real type and be told apart in the output.
 */
#include "frame_format.h"
#include "media_test_support.h"
#include "rtp_depacketize.h"

#include <gtest/gtest.h>

namespace depacketize_h265 {

using namespace media_test;

// Two-byte unit headers: type << 1, then layer 0 and temporal id 1.
const Bytes VPS = {0x40, 0x01, 0x0C, 0x01};
const Bytes SPS = {0x42, 0x01, 0x01, 0x01};
const Bytes PPS = {0x44, 0x01, 0xC1, 0x72};
// The SDP_ sets differ from the in-band ones in their last byte, so the expected payload shows
// which of the two were put in front of a key frame.
const Bytes SDP_VPS = {0x40, 0x01, 0x0C, 0x02};
const Bytes SDP_SPS = {0x42, 0x01, 0x01, 0x02};
const Bytes SDP_PPS = {0x44, 0x01, 0xC1, 0x73};
const Bytes SDP_SEI = {0x4E, 0x01, 0x06, 0x80};
// The first byte gives the type: 0x26 >> 1 is 19, 0x28 gives 20, 0x2A gives 21 and 0x20 gives 16.
// All four are random access pictures and must come out as I-frames.
const Bytes IDR_W_RADL = {0x26, 0x01, 0xAF, 0x09};
const Bytes IDR_N_LP = {0x28, 0x01, 0xAF, 0x0A};
const Bytes CRA = {0x2A, 0x01, 0xAF, 0x0B};
const Bytes BLA_W_LP = {0x20, 0x01, 0xAF, 0x0C};
const Bytes TRAIL_R = {0x02, 0x01, 0xD0, 0x11};
const Bytes RASL_N = {0x10, 0x01, 0xD0, 0x12};
const Bytes SEI = {0x4E, 0x01, 0x05, 0x01};
const Bytes AUD = {0x46, 0x01, 0x50};

// Header of an aggregation packet, type 0x60 >> 1 = 48. The units behind it each carry a 16-bit
// size in front, which size16 adds.
const Bytes AP = {0x60, 0x01};
const Bytes SDP_SETS = annex_b({SDP_VPS, SDP_SPS, SDP_PPS});

// One row: the packets in sending order as sequence number, marker and payload, and the frames
// they must give as kind and Annex-B payload.
struct Case {
    const char *what;
    // True when the payloads carry decoding order numbers: two bytes of DONL at the first unit,
    // one byte of DOND before each later unit in an aggregation packet.
    bool decoding_order;
    std::vector<Packet> packets;
    std::vector<Expected> frames;
};

const std::vector<Case> &cases()
{
    // In the fragment rows 0x62 0x01 is the packet's own header, type 49, and the third byte holds
    // start bit 0x80, end bit 0x40 and the unit's type. So 0x93 starts type 19, 0x13 continues it
    // and 0x53 ends it, and the unit's header is rebuilt as 19 << 1 = 0x26, then 0x01. In the loss
    // row the sequence numbers jump from 2 to 4, so the fragmented unit goes while the TRAIL_R
    // before it stays.
    static const std::vector<Case> rows = {
        {"single TRAIL_R is a P-frame", false, {{1, true, TRAIL_R}}, {{FRAME_KIND_P, annex_b({TRAIL_R})}}},
        {"RASL is a P-frame", false, {{1, true, RASL_N}}, {{FRAME_KIND_P, annex_b({RASL_N})}}},
        {"IDR_W_RADL without sets gets the description's", false, {{1, true, IDR_W_RADL}},
         {{FRAME_KIND_I, cat({SDP_SETS, annex_b({IDR_W_RADL})})}}},
        {"IDR_N_LP is a key frame", false, {{1, true, IDR_N_LP}},
         {{FRAME_KIND_I, cat({SDP_SETS, annex_b({IDR_N_LP})})}}},
        {"CRA is a key frame", false, {{1, true, CRA}}, {{FRAME_KIND_I, cat({SDP_SETS, annex_b({CRA})})}}},
        {"BLA is a key frame", false, {{1, true, BLA_W_LP}},
         {{FRAME_KIND_I, cat({SDP_SETS, annex_b({BLA_W_LP})})}}},
        {"AP with VPS, SPS and PPS, then the IDR: in-band sets only", false,
         {{1, false, cat({AP, size16(VPS), size16(SPS), size16(PPS)})}, {2, true, IDR_W_RADL}},
         {{FRAME_KIND_I, annex_b({VPS, SPS, PPS, IDR_W_RADL})}}},
        {"VPS and SPS without PPS are not enough", false,
         {{1, false, cat({AP, size16(VPS), size16(SPS)})}, {2, true, CRA}},
         {{FRAME_KIND_I, cat({SDP_SETS, annex_b({VPS, SPS, CRA})})}}},
        {"AUD and SEI at the start do not count as carrying the sets", false,
         {{1, false, cat({AP, size16(AUD), size16(SEI)})}, {2, true, IDR_W_RADL}},
         {{FRAME_KIND_I, cat({SDP_SETS, annex_b({AUD, SEI, IDR_W_RADL})})}}},
        {"AP unit claiming more than the packet holds keeps the units before it", false,
         {{1, true, cat({AP, size16(TRAIL_R), {0x01, 0x00, 0x02, 0x01}})}},
         {{FRAME_KIND_P, annex_b({TRAIL_R})}}},
        {"FU start, middle and end rebuild the two-byte header", false,
         {{1, false, {0x62, 0x01, 0x93, 0xAF}}, {2, false, {0x62, 0x01, 0x13, 0x09}}, {3, true, {0x62, 0x01, 0x53, 0x11}}},
         {{FRAME_KIND_I, cat({SDP_SETS, annex_b({{0x26, 0x01, 0xAF, 0x09, 0x11}})})}}},
        {"lost middle fragment drops that unit", false,
         {{1, false, TRAIL_R}, {2, false, {0x62, 0x01, 0x81, 0x20}}, {4, true, {0x62, 0x01, 0x41, 0x30}}},
         {{FRAME_KIND_P, annex_b({TRAIL_R})}}},
        {"AP with DONL and DOND", true,
         {{1, false, cat({AP, {0x00, 0x05}, size16(VPS), {0x01}, size16(SPS), {0x01}, size16(PPS)})},
          {2, true, cat({{0x26, 0x01, 0x00, 0x08}, {0xAF, 0x09}})}},
         {{FRAME_KIND_I, annex_b({VPS, SPS, PPS, IDR_W_RADL})}}},
        {"FU with DONL in its start fragment only", true,
         {{1, false, {0x62, 0x01, 0x93, 0x00, 0x07, 0xAF}}, {2, true, {0x62, 0x01, 0x53, 0x09}}},
         {{FRAME_KIND_I, cat({SDP_SETS, annex_b({IDR_W_RADL})})}}},
        {"single unit with DONL", true, {{1, true, {0x02, 0x01, 0x00, 0x03, 0xD0, 0x11}}},
         {{FRAME_KIND_P, annex_b({TRAIL_R})}}},
        {"parameter-only access unit delivers nothing and leads the next picture", false,
         {{1, true, cat({AP, size16(VPS), size16(SPS), size16(PPS)})}, {2, true, CRA}},
         {{FRAME_KIND_I, annex_b({VPS, SPS, PPS, CRA})}}},
    };
    return rows;
}

TEST(DepacketizeH265, CasesGiveTheirAnnexBFrames)
{
    // A new stream for each row keeps parameter sets, half-built units and sequence numbers of one
    // row out of the next.
    for (const Case &c : cases()) {
        StreamUnderTest stream("H265");
        set_h265_sets(&stream.session->h265, SDP_VPS, SDP_SPS, SDP_PPS, {});
        stream.ctx()->decoding_order = c.decoding_order;
        for (const Packet &p : c.packets) {
            const Bytes packet = rtp(p.seq, p.marker, p.payload);
            rtp_depacketize_h265(10000, &stream.session->h265, stream.ctx(), packet.data(), packet.size());
        }
        const std::vector<Frame> &got = stream.collector.frames;
        // The loop below indexes both lists, so their sizes must agree first; a mismatch ends the
        // whole test, not just this row.
        ASSERT_EQ(got.size(), c.frames.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind(), c.frames[i].kind) << c.what << ", frame " << i;
            EXPECT_EQ(hex(got[i].payload()), hex(c.frames[i].payload)) << c.what << ", frame " << i;
        }
    }
}

// Bytes 4 to 7 of the header follow from the size: 3840 / 8 = 0x1E0 and 2160 / 8 = 0x10E leave the
// low bytes e0 and 0e, and their upper bits join the codec in 53. The 19 is a rate of 25.
TEST(DepacketizeH265, DescriptionSeiFollowsItsSetsAndTheHeaderSaysH265)
{
    StreamUnderTest stream("H265");
    stream.ctx()->info.width = 3840;
    stream.ctx()->info.height = 2160;
    set_h265_sets(&stream.session->h265, SDP_VPS, SDP_SPS, SDP_PPS, SDP_SEI);
    const Bytes packet = rtp(1, true, IDR_W_RADL);
    ASSERT_EQ(rtp_depacketize_h265(10000, &stream.session->h265, stream.ctx(), packet.data(), packet.size()), 1);
    ASSERT_EQ(stream.collector.frames.size(), 1u);
    const Frame &f = stream.collector.frames[0];
    EXPECT_EQ(hex(f.payload()), hex(annex_b({SDP_VPS, SDP_SPS, SDP_PPS, SDP_SEI, IDR_W_RADL})));
    EXPECT_EQ(hex(Bytes(f.bytes.begin(), f.bytes.begin() + 8)), "00 00 01 fc 53 19 e0 0e");
}

TEST(DepacketizeH265, AccessUnitBeyondTheFrameBufferIsDroppedNotWrittenPast)
{
    // Ten assembler steps hold 1,310,720 bytes, the frame buffer's payload
    // area 1,310,704: an access unit between the two must not be delivered.
    StreamUnderTest stream("H265");
    set_h265_sets(&stream.session->h265, SDP_VPS, SDP_SPS, SDP_PPS, {});
    const size_t total = RTP_VIDEO_PAYLOAD_MAX + 8 - 4; // with its start code: 8 over
    const size_t piece = 1400;
    uint16_t seq = 1;
    // Counts bytes of the rebuilt unit, not of the packets: the fragments carry the type in their
    // third byte, and the two header bytes appear only on reassembly.
    size_t sent = 2; // the rebuilt header
    auto feed = [&](bool marker, const Bytes &payload) {
        const Bytes packet = rtp(seq++, marker, payload);
        return rtp_depacketize_h265(10000, &stream.session->h265, stream.ctx(), packet.data(), packet.size());
    };
    feed(false, cat({{0x62, 0x01, 0x81}, Bytes(piece, 0x5A)}));
    sent += piece;
    // The strict comparison leaves between 1 and 1400 bytes for the end fragment, so it is never
    // empty and the unit reaches exactly total bytes.
    while (total - sent > piece) {
        feed(false, cat({{0x62, 0x01, 0x01}, Bytes(piece, 0x5A)}));
        sent += piece;
    }
    feed(true, cat({{0x62, 0x01, 0x41}, Bytes(total - sent, 0x5A)}));
    EXPECT_TRUE(stream.collector.frames.empty());
    // A small unit right after the oversized one must come out alone, which shows that nothing of
    // the dropped access unit stayed behind.
    feed(true, TRAIL_R);
    ASSERT_EQ(stream.collector.frames.size(), 1u);
    EXPECT_EQ(hex(stream.collector.frames[0].payload()), hex(annex_b({TRAIL_R})));
}

} // namespace depacketize_h265
