/*
 * Encodes a loop of generated pictures to H.264 or HEVC through libavcodec, one access unit for
 * each picture. Encode checks the settings, opens the encoder, then draws, sends and drains
 * picture by picture, and ends with a flush for what the encoder still holds. The pictures are
 * either the bare marker or a scene carrying it, decided once before the loop. Smart pointers free
 * the libavcodec objects on every way out.
 */
#include "StreamGenerator.h"

#include "ScenePicture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

#include <cstring>
#include <memory>

namespace {

// The free functions take the address of a pointer and set it to null; here that is the by-value
// parameter, which is enough as unique_ptr drops its own.
struct CodecContextFree { void operator()(AVCodecContext* c) const { avcodec_free_context(&c); } };
struct FrameFree { void operator()(AVFrame* f) const { av_frame_free(&f); } };
struct PacketFree { void operator()(AVPacket* p) const { av_packet_free(&p); } };

const AVCodec* FindEncoder(EVideoCodec codec) {
    const char* preferred = codec == EVideoCodec::H264 ? "libx264" : "libx265";
    // Without the preferred library, whatever encoder libavcodec has for the codec is taken; null
    // means there is none.
    if (const AVCodec* c = avcodec_find_encoder_by_name(preferred)) return c;
    return avcodec_find_encoder(codec == EVideoCodec::H264 ? AV_CODEC_ID_H264 : AV_CODEC_ID_HEVC);
}

// Fixed GOP, no B-frames and parameter sets before every I-frame, so that a
// player may start at any I-frame and pictures leave the encoder in order.
void SetEncoderOptions(AVCodecContext* ctx, const AVCodec* codec, const SStreamSettings& s) {
    const std::string gop = std::to_string(s.gop);
    if (std::strcmp(codec->name, "libx264") == 0) {
        av_opt_set(ctx->priv_data, "preset", "ultrafast", 0);
        av_opt_set(ctx->priv_data, "tune", "zerolatency", 0);
        // Scene-cut detection is off because it could put I-frames between the regular ones. A gop
        // of 25 gives "scenecut=0:keyint=25:min-keyint=25".
        av_opt_set(ctx->priv_data, "x264-params", ("scenecut=0:keyint=" + gop + ":min-keyint=" + gop).c_str(), 0);
    } else if (std::strcmp(codec->name, "libx265") == 0) {
        av_opt_set(ctx->priv_data, "preset", "ultrafast", 0);
        av_opt_set(ctx->priv_data, "x265-params",
                   ("log-level=error:bframes=0:scenecut=0:repeat-headers=1:keyint=" + gop +
                    ":min-keyint=" + gop).c_str(), 0);
    }
}

// Returns false so that a caller can report and leave in one statement; error may be null.
bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

void DrawMarkerPicture(AVFrame* frame, const SPictureMarker& marker) {
    CPictureMarker::DrawLuma(marker, frame->data[0], frame->linesize[0], frame->width, frame->height);
    for (int plane = 1; plane < 3; ++plane)
        for (int y = 0; y < frame->height / 2; ++y)
            std::memset(frame->data[plane] + y * frame->linesize[plane], 128, frame->width / 2);
}

// The scene's still part is drawn once for the whole loop.
std::unique_ptr<CScenePicture> SceneOf(const SStreamSettings& s) {
    // Null tells Encode to draw bare marker pictures.
    if (s.look != EPictureLook::Scene) return nullptr;
    SSceneSettings scene;
    scene.width = s.width;
    scene.height = s.height;
    scene.fps = s.fps;
    scene.frameCount = s.frameCount;
    scene.device = s.marker.device;
    scene.channel = s.marker.channel;
    scene.title = s.title;
    return std::make_unique<CScenePicture>(scene);
}

bool Drain(AVCodecContext* ctx, AVPacket* packet, std::vector<SAccessUnit>& units) {
    for (;;) {
        const int rc = avcodec_receive_packet(ctx, packet);
        // EAGAIN means the encoder wants another picture first, EOF that the flush is complete;
        // both end the draining normally.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
        if (rc < 0) return false;
        SAccessUnit unit;
        // The bytes are copied because the packet is released below and used again for the next
        // unit.
        unit.bytes.assign(packet->data, packet->data + packet->size);
        unit.pts = packet->pts;
        unit.keyFrame = packet->flags & AV_PKT_FLAG_KEY;
        units.push_back(std::move(unit));
        av_packet_unref(packet);
    }
}

}  // namespace

// Uses the same lookup as Encode, so it names the encoder that Encode would open; empty if there
// is none.
std::string CStreamGenerator::EncoderName(EVideoCodec codec) {
    const AVCodec* c = FindEncoder(codec);
    return c ? c->name : std::string();
}

bool CStreamGenerator::Encode(const SStreamSettings& s, std::vector<SAccessUnit>& units,
                              std::string* error) {
    // Units of an earlier call are dropped first. After a failure part way, units may hold the
    // pictures coded so far.
    units.clear();
    // Width and height must be even because 4:2:0 chroma has half of each.
    if (s.width <= 0 || s.height <= 0 || s.width % 2 || s.height % 2 || s.fps <= 0 || s.gop <= 0 ||
        s.frameCount <= 0)
        return Fail(error, "invalid stream settings");
    const AVCodec* codec = FindEncoder(s.codec);
    if (!codec) return Fail(error, "no encoder for the codec");
    std::unique_ptr<AVCodecContext, CodecContextFree> ctx(avcodec_alloc_context3(codec));
    ctx->width = s.width;
    ctx->height = s.height;
    ctx->time_base = AVRational{1, s.fps};
    ctx->framerate = AVRational{s.fps, 1};
    ctx->gop_size = s.gop;
    ctx->max_b_frames = 0;
    ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    // An eighth of a bit per pixel: 352 by 288 at 25 pictures a second gives 316800 bits a second.
    // Widening the first factor makes the whole product 64-bit.
    ctx->bit_rate = int64_t(s.width) * s.height * s.fps / 8;
    // Must come before avcodec_open2, which reads the private options when it sets up the encoder.
    SetEncoderOptions(ctx.get(), codec, s);
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0) return Fail(error, "cannot open the encoder");

    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    // av_frame_get_buffer sizes the planes from these three fields, so they are set first.
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = s.width;
    frame->height = s.height;
    if (av_frame_get_buffer(frame.get(), 0) < 0) return Fail(error, "out of memory");
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    const std::unique_ptr<CScenePicture> scene = SceneOf(s);
    for (int i = 0; i < s.frameCount; ++i) {
        // The encoder may still hold a reference to the last picture's buffer; this then gives the
        // frame a buffer of its own, so drawing can't change a picture waiting to be coded.
        if (av_frame_make_writable(frame.get()) < 0) return Fail(error, "out of memory");
        SPictureMarker marker = s.marker;
        // Replaces any frame number in the settings. The marker draws 12 bits of it, so picture
        // 4096 reads as 0 again.
        marker.frame = uint32_t(i);
        if (scene)
            scene->Draw(i, marker, {frame->data[0], frame->data[1], frame->data[2], frame->linesize[0],
                                    frame->linesize[1], frame->linesize[2], frame->width, frame->height});
        else
            DrawMarkerPicture(frame.get(), marker);
        frame->pts = i;
        // Asks for an I-frame at each multiple of the gop, such as 0, 25 and 50 for 25, whichever
        // encoder was found; the type of the others is left to the encoder.
        frame->pict_type = i % s.gop == 0 ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
        if (avcodec_send_frame(ctx.get(), frame.get()) < 0 || !Drain(ctx.get(), packet.get(), units))
            return Fail(error, "encoding failed");
    }
    // A null frame starts the flush, after which the encoder gives out what it held back and then
    // reports EOF.
    if (avcodec_send_frame(ctx.get(), nullptr) < 0 || !Drain(ctx.get(), packet.get(), units))
        return Fail(error, "encoding failed");
    // Callers can rely on one unit per picture, so a count that differs is a failure even if no
    // call reported an error.
    if (int(units.size()) != s.frameCount) return Fail(error, "encoder lost pictures");
    return true;
}

std::vector<uint8_t> CStreamGenerator::Concatenate(const std::vector<SAccessUnit>& units) {
    std::vector<uint8_t> bytes;
    for (const auto& u : units) bytes.insert(bytes.end(), u.bytes.begin(), u.bytes.end());
    return bytes;
}
