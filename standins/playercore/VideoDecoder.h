#pragma once
// One libavcodec video decoder (H.264 or H.265) that takes whole access units.

#include "StreamGenerator.h"

#include <cstdint>
#include <functional>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

class CVideoDecoder {
public:
    CVideoDecoder() = default;
    ~CVideoDecoder();
    CVideoDecoder(const CVideoDecoder&) = delete;
    CVideoDecoder& operator=(const CVideoDecoder&) = delete;

    // Opens (or reopens for another codec) a single-threaded decoder.
    bool Open(EVideoCodec codec);
    bool IsOpen() const { return ctx_ != nullptr; }
    EVideoCodec Codec() const { return codec_; }
    // Decodes one unit; each picture that comes out is passed to sink.
    bool Decode(const uint8_t* data, size_t length, const std::function<void(const AVFrame*)>& sink);
    // Forgets reference pictures (before decoding from another I-frame).
    void Flush();
    // Frame rate the stream announces, 0 when it says none.
    int StreamFrameRate() const;
    void Close();

private:
    AVCodecContext* ctx_ = nullptr;   // the decoder
    AVFrame* frame_ = nullptr;        // reused output picture
    AVPacket* packet_ = nullptr;      // reused input packet
    EVideoCodec codec_ = EVideoCodec::H264;
};
