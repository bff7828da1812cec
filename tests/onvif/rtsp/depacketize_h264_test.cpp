#include "frame_format.h"
#include "media_test_support.h"
#include "rtp_depacketize.h"

#include <gtest/gtest.h>

namespace depacketize_h264 {

using namespace media_test;

// In-band units and the different ones the description carries, so that a
// frame shows which were used.
const Bytes SPS = {0x67, 0x42, 0x00, 0x1E, 0xAB};
const Bytes PPS = {0x68, 0xCE, 0x38, 0x80};
const Bytes SDP_SPS = {0x67, 0x64, 0x00, 0x28, 0xAC};
const Bytes SDP_PPS = {0x68, 0xEE, 0x3C, 0xB0};
const Bytes IDR = {0x65, 0x88, 0x84, 0x00, 0x11};
const Bytes SLICE = {0x41, 0x9A, 0x22, 0x33};
const Bytes SEI = {0x06, 0x05, 0x01, 0xFF, 0x80};
const Bytes AUD = {0x09, 0xF0};

struct Case {
    const char *what;
    std::vector<Packet> packets;
    std::vector<Expected> frames;
};

const std::vector<Case> &cases()
{
    static const std::vector<Case> rows = {
        {"single NAL unit P slice", {{1, true, SLICE}}, {{FRAME_KIND_P, annex_b({SLICE})}}},
        {"IDR without its own sets gets the description's in front",
         {{1, true, IDR}},
         {{FRAME_KIND_I, annex_b({SDP_SPS, SDP_PPS, IDR})}}},
        {"IDR with SPS and PPS in band is delivered without the description's",
         {{1, false, SPS}, {2, false, PPS}, {3, true, IDR}},
         {{FRAME_KIND_I, annex_b({SPS, PPS, IDR})}}},
        {"STAP-A with SPS and PPS, then the IDR",
         {{1, false, cat({{0x18}, size16(SPS), size16(PPS)})}, {2, true, IDR}},
         {{FRAME_KIND_I, annex_b({SPS, PPS, IDR})}}},
        {"AUD and SEI at the start do not count as carrying the sets",
         {{1, false, cat({{0x18}, size16(AUD), size16(SEI)})}, {2, true, IDR}},
         {{FRAME_KIND_I, annex_b({SDP_SPS, SDP_PPS, AUD, SEI, IDR})}}},
        {"SPS alone in band is not enough: the description's sets go in front",
         {{1, false, SPS}, {2, true, IDR}},
         {{FRAME_KIND_I, annex_b({SDP_SPS, SDP_PPS, SPS, IDR})}}},
        {"a P slice never gets sets in front", {{1, false, SEI}, {2, true, SLICE}},
         {{FRAME_KIND_P, annex_b({SEI, SLICE})}}},
        {"STAP-B skips its decoding order number",
         {{1, true, cat({{0x19, 0x00, 0x07}, size16(SLICE)})}},
         {{FRAME_KIND_P, annex_b({SLICE})}}},
        {"STAP-A unit claiming more than the packet holds keeps the units before it",
         {{1, true, cat({{0x18}, size16(SLICE), {0x00, 0xFF, 0x41, 0x01}})}},
         {{FRAME_KIND_P, annex_b({SLICE})}}},
        {"FU-A start, middle and end rebuild the unit header",
         {{1, false, {0x7C, 0x85, 0x88, 0x84}}, {2, false, {0x7C, 0x05, 0x00, 0x11}}, {3, true, {0x7C, 0x45, 0x22}}},
         {{FRAME_KIND_I, annex_b({SDP_SPS, SDP_PPS, {0x65, 0x88, 0x84, 0x00, 0x11, 0x22}})}}},
        {"FU-B start skips its decoding order number, FU-A continues it",
         {{1, false, {0x7D, 0x85, 0x00, 0x09, 0x88, 0x84}}, {2, true, {0x7C, 0x45, 0x00, 0x11}}},
         {{FRAME_KIND_I, annex_b({SDP_SPS, SDP_PPS, IDR})}}},
        {"lost middle fragment drops that unit and keeps the rest of the access unit",
         {{1, false, SLICE}, {2, false, {0x5C, 0x81, 0x10, 0x20}}, {4, true, {0x5C, 0x41, 0x30}}},
         {{FRAME_KIND_P, annex_b({SLICE})}}},
        {"fragment whose start was lost is dropped up to a start code inside it",
         {{1, true, {0x5C, 0x01, 0xAA, 0xBB, 0x00, 0x00, 0x00, 0x01, 0x41, 0x9A}}},
         {{FRAME_KIND_P, annex_b({{0x41, 0x9A}})}}},
        {"start code inside a middle fragment begins a new unit there",
         {{1, false, {0x5C, 0x81, 0x11, 0x22}},
          {2, false, {0x5C, 0x01, 0x33, 0x00, 0x00, 0x00, 0x01, 0x41, 0x55}},
          {3, true, {0x5C, 0x41, 0x66}}},
         {{FRAME_KIND_P, annex_b({{0x41, 0x11, 0x22, 0x33}, {0x41, 0x55, 0x66}})}}},
        {"access unit of only SPS and PPS delivers nothing; they lead the next IDR as in-band sets",
         {{1, true, cat({{0x18}, size16(SPS), size16(PPS)})}, {2, true, IDR}},
         {{FRAME_KIND_I, annex_b({SPS, PPS, IDR})}}},
        {"single NAL unit holding start codes is split into units",
         {{1, true, cat({SLICE, {0, 0, 0, 1}, SLICE})}},
         {{FRAME_KIND_P, annex_b({SLICE, SLICE})}}},
        {"two access units in a row", {{1, true, IDR}, {2, true, SLICE}},
         {{FRAME_KIND_I, annex_b({SDP_SPS, SDP_PPS, IDR})}, {FRAME_KIND_P, annex_b({SLICE})}}},
    };
    return rows;
}

TEST(DepacketizeH264, CasesGiveTheirAnnexBFrames)
{
    for (const Case &c : cases()) {
        StreamUnderTest stream("H264");
        set_h264_sets(&stream.session->h264, SDP_SPS, SDP_PPS);
        for (const Packet &p : c.packets) {
            const Bytes packet = rtp(p.seq, p.marker, p.payload);
            rtp_depacketize_h264(10000, &stream.session->h264, stream.ctx(), packet.data(), packet.size());
        }
        const std::vector<Frame> &got = stream.collector.frames;
        ASSERT_EQ(got.size(), c.frames.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind(), c.frames[i].kind) << c.what << ", frame " << i;
            EXPECT_EQ(hex(got[i].payload()), hex(c.frames[i].payload)) << c.what << ", frame " << i;
            EXPECT_EQ(got[i].info.type, c.frames[i].kind == FRAME_KIND_I ? ONVIF_SDK_FRAME_I : ONVIF_SDK_FRAME_P)
                << c.what;
        }
    }
}

TEST(DepacketizeH264, ResultSaysWhetherAPictureEndedTheAccessUnit)
{
    StreamUnderTest stream("H264");
    auto feed = [&](uint16_t seq, bool marker, const Bytes &payload) {
        const Bytes packet = rtp(seq, marker, payload);
        return rtp_depacketize_h264(10000, &stream.session->h264, stream.ctx(), packet.data(), packet.size());
    };
    EXPECT_EQ(feed(1, false, SPS), 1);
    EXPECT_EQ(feed(2, true, PPS), 0) << "sets alone end no frame";
    EXPECT_EQ(feed(3, true, IDR), 1);
    EXPECT_EQ(feed(4, true, {0x41}), -1) << "a payload of one byte";
    const Bytes twelve = rtp(5, true, {});
    EXPECT_EQ(rtp_depacketize_h264(10000, nullptr, stream.ctx(), twelve.data(), twelve.size()), -1);
    EXPECT_EQ(stream.collector.frames.size(), 1u);
}

TEST(DepacketizeH264, KeyFrameHeaderCarriesCodecSizeRateAndLocalTime)
{
    StreamUnderTest stream("H264");
    stream.ctx()->info.width = 1920;
    stream.ctx()->info.height = 1080;
    RtpOptions at;
    at.timestamp = 0xDEADBEEF;
    const Bytes packet = rtp(7, true, cat({SPS, {0, 0, 0, 1}, PPS, {0, 0, 0, 1}, IDR}), at);
    ASSERT_EQ(rtp_depacketize_h264(10001, nullptr, stream.ctx(), packet.data(), packet.size()), 1);
    ASSERT_EQ(stream.collector.frames.size(), 1u);
    const Frame &f = stream.collector.frames[0];
    const Bytes payload = annex_b({SPS, PPS, IDR});
    FrameHeader h{};
    ASSERT_EQ(frame_read_header(f.bytes.data(), f.bytes.size(), &h), 0);
    EXPECT_EQ(h.codec, FRAME_CODEC_H264);
    EXPECT_EQ(h.width, 1920u);
    EXPECT_EQ(h.height, 1080u);
    EXPECT_EQ(h.rate, 25u) << "the rate starts at its limit";
    EXPECT_EQ(h.time.year, 24u);
    EXPECT_EQ(h.time.hour, 14u);
    EXPECT_EQ(h.payload_len, payload.size());
    EXPECT_EQ(f.bytes.size(), 16 + payload.size());
    EXPECT_EQ(f.handle, 10001);
    EXPECT_EQ(f.info.timestamp, 0xDEADBEEFu);
    EXPECT_EQ(f.info.year, 24);
    EXPECT_EQ(f.info.month, 3);
    EXPECT_EQ(f.info.second, 9);
    EXPECT_EQ(f.info.frame_counter, 1);
    EXPECT_EQ(f.info.frame_rate, 25);
}

TEST(DepacketizeH264, PaddingExtensionAndCsrcAreTakenOffThePayload)
{
    struct Row { const char *what; RtpOptions options; };
    RtpOptions padded, extended, mixed;
    padded.padding = 3;
    extended.extension_words = 2;
    mixed.csrc_count = 2;
    mixed.extension_words = 1;
    mixed.padding = 1;
    const Row rows[] = {{"padding", padded}, {"extension", extended}, {"CSRC, extension, padding", mixed}};
    for (const Row &row : rows) {
        StreamUnderTest stream("H264");
        const Bytes packet = rtp(1, true, SLICE, row.options);
        EXPECT_EQ(rtp_depacketize_h264(10000, nullptr, stream.ctx(), packet.data(), packet.size()), 1) << row.what;
        ASSERT_EQ(stream.collector.frames.size(), 1u) << row.what;
        EXPECT_EQ(hex(stream.collector.frames[0].payload()), hex(annex_b({SLICE}))) << row.what;
    }
}

TEST(DepacketizeH264, HeaderLengthsBeyondThePacketAreRefused)
{
    struct Row { const char *what; Bytes packet; };
    Bytes big_padding = rtp(1, true, SLICE);
    big_padding[0] |= 0x20;
    big_padding.back() = 200;
    Bytes big_extension = rtp(1, true, SLICE);
    big_extension[0] |= 0x10; // the slice is read as extension header: length 0x2233 words
    Bytes big_csrc = rtp(1, true, SLICE);
    big_csrc[0] |= 0x0F;
    const Row rows[] = {
        {"padding longer than the packet", big_padding},
        {"extension longer than the packet", big_extension},
        {"CSRC list longer than the packet", big_csrc},
    };
    for (const Row &row : rows) {
        StreamUnderTest stream("H264");
        EXPECT_EQ(rtp_depacketize_h264(10000, nullptr, stream.ctx(), row.packet.data(), row.packet.size()), -1)
            << row.what;
        EXPECT_TRUE(stream.collector.frames.empty()) << row.what;
    }
}

TEST(DepacketizeH264, AccessUnitLargerThanTheAssemblerIsDroppedAndTheNextOneDelivered)
{
    StreamUnderTest stream("H264");
    // 800 fragments of 1,200 bytes: about 960,000 bytes, over the 786,432-byte limit.
    const Bytes chunk(1200, 0x5A);
    uint16_t seq = 1;
    auto feed = [&](bool marker, const Bytes &payload) {
        const Bytes packet = rtp(seq++, marker, payload);
        rtp_depacketize_h264(10000, nullptr, stream.ctx(), packet.data(), packet.size());
    };
    feed(false, cat({{0x5C, 0x81}, chunk}));
    for (int i = 0; i < 798; ++i)
        feed(false, cat({{0x5C, 0x01}, chunk}));
    feed(true, cat({{0x5C, 0x41}, chunk}));
    EXPECT_TRUE(stream.collector.frames.empty());
    EXPECT_LE(stream.ctx()->capacity_steps, static_cast<uint32_t>(RTP_ASSEMBLER_STEPS_H264));
    feed(true, SLICE);
    ASSERT_EQ(stream.collector.frames.size(), 1u);
    EXPECT_EQ(hex(stream.collector.frames[0].payload()), hex(annex_b({SLICE})));
}

TEST(DepacketizeH264, AccessUnitOfMoreThan640UnitsIsDropped)
{
    StreamUnderTest stream("H264");
    uint16_t seq = 1;
    for (int i = 0; i < 700; ++i) {
        const Bytes packet = rtp(seq++, false, SLICE);
        rtp_depacketize_h264(10000, nullptr, stream.ctx(), packet.data(), packet.size());
    }
    EXPECT_LE(stream.ctx()->unit_count, static_cast<uint32_t>(RTP_MAX_UNITS));
    Bytes packet = rtp(seq++, true, SLICE);
    rtp_depacketize_h264(10000, nullptr, stream.ctx(), packet.data(), packet.size());
    EXPECT_TRUE(stream.collector.frames.empty());
    packet = rtp(seq++, true, SLICE);
    rtp_depacketize_h264(10000, nullptr, stream.ctx(), packet.data(), packet.size());
    ASSERT_EQ(stream.collector.frames.size(), 1u);
    EXPECT_EQ(hex(stream.collector.frames[0].payload()), hex(annex_b({SLICE})));
}

TEST(DepacketizeH264, DescriptionSetsClaimingMoreThanTheirBlockAreNotUsed)
{
    StreamUnderTest stream("H264");
    set_h264_sets(&stream.session->h264, SDP_SPS, SDP_PPS);
    stream.session->h264.pps_len = 4000;
    const Bytes packet = rtp(1, true, IDR);
    ASSERT_EQ(rtp_depacketize_h264(10000, &stream.session->h264, stream.ctx(), packet.data(), packet.size()), 1);
    ASSERT_EQ(stream.collector.frames.size(), 1u);
    EXPECT_EQ(hex(stream.collector.frames[0].payload()), hex(annex_b({IDR})));
}

struct RateRow {
    const char *what;
    int64_t frame_interval_ms;
    int frames;
    int32_t rate;
};

TEST(FrameRate, EstimateOverAWindowOfMoreThanThreeSeconds)
{
    const RateRow rows[] = {
        {"10 frames per second", 100, 40, 10},
        {"30 frames per second is announced as 25", 33, 120, 25},
        {"5 frames per second", 200, 20, 5},
        {"before three seconds the profile's limit stands", 100, 25, 25},
        {"one frame in 12 seconds is a stall, the rate stays", 12000, 3, 25},
    };
    for (const RateRow &row : rows) {
        StreamUnderTest stream("H264");
        for (int i = 0; i < row.frames; ++i) {
            const Bytes packet = rtp(static_cast<uint16_t>(i), true, SLICE);
            rtp_depacketize_h264(10000, nullptr, stream.ctx(), packet.data(), packet.size());
            stream.time.ms += row.frame_interval_ms;
        }
        ASSERT_EQ(stream.collector.frames.size(), static_cast<size_t>(row.frames)) << row.what;
        EXPECT_EQ(stream.collector.frames.back().info.frame_rate, row.rate) << row.what;
        EXPECT_EQ(stream.collector.frames.back().info.frame_counter, row.frames) << row.what;
    }
}

TEST(G711, PayloadTypeChoosesTheAudioType)
{
    struct Row { const char *what; uint8_t payload_type; size_t payload; int result; int audio_type; };
    const Row rows[] = {
        {"payload type 0 is mu-law", 0, 160, 1, FRAME_AUDIO_MULAW},
        {"payload type 8 is A-law", 8, 160, 1, FRAME_AUDIO_ALAW},
        {"payload type 97 delivers nothing", 97, 160, 1, -1},
        {"largest payload the audio buffer holds", 8, RTP_AUDIO_PAYLOAD_MAX, 1, FRAME_AUDIO_ALAW},
        {"payload beyond the audio buffer is dropped", 8, RTP_AUDIO_PAYLOAD_MAX + 1, 1, -1},
        {"header alone is too short", 0, 0, -1, -1},
    };
    for (const Row &row : rows) {
        Collector collector;
        FixedClock time;
        const RtspClock clock = time.clock();
        RtpOptions o;
        o.payload_type = row.payload_type;
        o.timestamp = 160;
        Bytes samples(row.payload);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<uint8_t>(i * 7);
        const Bytes packet = rtp(1, false, samples, o);
        EXPECT_EQ(rtp_g711_audio_frame(10002, packet.data(), packet.size(), Collector::on_frame,
                                       collector.user(), &clock),
                  row.result)
            << row.what;
        if (row.audio_type < 0) {
            EXPECT_TRUE(collector.frames.empty()) << row.what;
            continue;
        }
        ASSERT_EQ(collector.frames.size(), 1u) << row.what;
        const Frame &f = collector.frames[0];
        Bytes header(8);
        frame_write_audio_header(header.data(), row.audio_type, static_cast<uint16_t>(row.payload));
        EXPECT_EQ(hex(f.bytes), hex(cat({header, samples}))) << row.what;
        EXPECT_EQ(f.info.type, ONVIF_SDK_FRAME_AUDIO) << row.what;
        EXPECT_EQ(f.info.timestamp, 160u) << row.what;
        EXPECT_EQ(f.info.minute, 7) << row.what;
        EXPECT_EQ(f.handle, 10002) << row.what;
    }
}

} // namespace depacketize_h264
