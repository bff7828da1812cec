/*
 * Wraps one libavcodec context together with a frame and a packet that are reused from unit to
 * unit. Open builds all three or leaves the object closed, Decode feeds one unit and drains the
 * pictures it yields, and Close releases everything. The other calls tolerate a closed decoder by
 * checking the context first.
 */
#include "VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

CVideoDecoder::~CVideoDecoder() { Close(); }

void CVideoDecoder::Close() {
    avcodec_free_context(&ctx_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
}

bool CVideoDecoder::Open(EVideoCodec codec) {
    Close();
    const AVCodec* decoder =
        avcodec_find_decoder(codec == EVideoCodec::H264 ? AV_CODEC_ID_H264 : AV_CODEC_ID_HEVC);
    if (!decoder) return false;
    ctx_ = avcodec_alloc_context3(decoder);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!ctx_ || !frame_ || !packet_) {
        Close();
        return false;
    }
    // One thread per port: a player runs many ports at once, and frame
    // threading would hold pictures back by a frame per thread.
    ctx_->thread_count = 1;
    if (avcodec_open2(ctx_, decoder, nullptr) < 0) {
        Close();
        return false;
    }
    codec_ = codec;
    return true;
}

bool CVideoDecoder::Decode(const uint8_t* data, size_t length,
                           const std::function<void(const AVFrame*)>& sink) {
    if (!ctx_ || !data || length == 0 || length > size_t(INT32_MAX)) return false;
    av_packet_unref(packet_);
    if (av_new_packet(packet_, int(length)) < 0) return false;
    // The copy goes into a buffer from av_new_packet, which adds the zeroed padding libavcodec's
    // bitstream readers need past the end.
    std::copy(data, data + length, packet_->data);
    if (avcodec_send_packet(ctx_, packet_) < 0) return false;
    for (;;) {
        const int rc = avcodec_receive_frame(ctx_, frame_);
        // EAGAIN means the decoder wants more input, so a unit that yields no picture still
        // succeeds.
        if (rc < 0) return rc == AVERROR(EAGAIN) || rc == AVERROR_EOF;
        sink(frame_);
        // The picture is released as soon as sink returns, so sink must copy or reference whatever
        // it keeps.
        av_frame_unref(frame_);
    }
}

void CVideoDecoder::Flush() {
    if (ctx_) avcodec_flush_buffers(ctx_);
}

int CVideoDecoder::StreamFrameRate() const {
    if (!ctx_ || ctx_->framerate.num <= 0 || ctx_->framerate.den <= 0) return 0;
    // Rounds to the nearest whole rate: 30000/1001 gives (30000 + 500) / 1001 = 30.
    return (ctx_->framerate.num + ctx_->framerate.den / 2) / ctx_->framerate.den;
}
