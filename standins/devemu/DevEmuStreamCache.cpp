/*
 * Makes encoded video loops and G.711 tone blocks on first request and hands out shared pointers
 * to the same data afterwards. Video and Audio each look up their map under the one mutex, encode
 * on a miss and store only a success, so a failed encode is tried again at the next call. Entries
 * are never removed, and callers get them as const because many streams read them at once.
 */
#include "DevEmuStreamCache.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cmath>

namespace {

EVideoCodec GeneratorCodec(EDevEmuCodec codec) {
    return codec == EDevEmuCodec::H265 ? EVideoCodec::H265 : EVideoCodec::H264;
}

// The loop is two GOPs long (at least a second) so a stream shows motion in
// its frame numbers without a long encode.
int LoopLength(const SDevEmuStreamSpec& spec) {
    // GOP 50 at 25 fps gives 100 pictures; GOP 10 gives 25, as the second is longer; GOP 200 would
    // give 400 and is capped at 250.
    const int length = std::max(spec.gop * 2, spec.fps);
    return std::min(length, 250);
}

std::vector<int16_t> Tone(int samples) {
    std::vector<int16_t> tone(static_cast<size_t>(samples));
    // One period is 8 samples, so 8000 samples hold 1000 whole periods and the tone repeats
    // without a jump.
    for (int i = 0; i < samples; ++i)
        tone[static_cast<size_t>(i)] =
            static_cast<int16_t>(8000.0 * std::sin(2.0 * M_PI * 1000.0 * i / 8000.0));
    return tone;
}

// G.711 through libavcodec's own encoders, so the emulator carries no table.
std::vector<uint8_t> EncodeG711(EDevEmuAudio law, const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out;
    const AVCodec* codec =
        avcodec_find_encoder(law == EDevEmuAudio::Pcma ? AV_CODEC_ID_PCM_ALAW : AV_CODEC_ID_PCM_MULAW);
    if (!codec) return out;
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    if (ctx && frame && packet) {
        // The context's format must be set before avcodec_open2, and the frame's sample count,
        // format and layout before av_frame_get_buffer, which sizes the buffer from them.
        ctx->sample_rate = 8000;
        ctx->sample_fmt = AV_SAMPLE_FMT_S16;
        av_channel_layout_default(&ctx->ch_layout, 1);
        frame->nb_samples = static_cast<int>(samples.size());
        frame->format = AV_SAMPLE_FMT_S16;
        av_channel_layout_default(&frame->ch_layout, 1);
        if (avcodec_open2(ctx, codec, nullptr) == 0 && av_frame_get_buffer(frame, 0) == 0) {
            std::copy(samples.begin(), samples.end(), reinterpret_cast<int16_t*>(frame->data[0]));
            // One frame in gives one packet out, since PCM encoders hold nothing back, so no flush
            // is needed. Any failure leaves out empty.
            if (avcodec_send_frame(ctx, frame) == 0 && avcodec_receive_packet(ctx, packet) == 0)
                out.assign(packet->data, packet->data + packet->size);
        }
    }
    // Reached after a failed allocation too; these calls accept pointers to null.
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&ctx);
    return out;
}

}  // namespace

CDevEmuStreamCache& CDevEmuStreamCache::Instance() {
    static CDevEmuStreamCache cache;
    return cache;
}

bool CDevEmuStreamCache::HasEncoder(EDevEmuCodec codec) {
    return !CStreamGenerator::EncoderName(GeneratorCodec(codec)).empty();
}

std::shared_ptr<const SDevEmuVideoLoop> CDevEmuStreamCache::Video(const SDevEmuStreamSpec& spec,
                                                                  int deviceId, int channel,
                                                                  int stream, EDevEmuPicture picture,
                                                                  const QString& title) {
    // The fallback is settled before the key is built, so an H.265 request without an encoder
    // shares the loop of the same H.264 request. The loop's codec field tells the stream what it
    // really carries.
    const EDevEmuCodec codec =
        spec.codec == EDevEmuCodec::H265 && !HasEncoder(EDevEmuCodec::H265) ? EDevEmuCodec::H264
                                                                             : spec.codec;
    // Plain markers show no name: devices that differ only in it share the loop.
    const bool scene = picture == EDevEmuPicture::Scene;
    const VideoKey key{spec.width, spec.height, spec.fps, spec.gop, static_cast<int>(codec),
                       deviceId, channel, stream, static_cast<int>(picture), scene ? title : QString()};
    // Held through the encode, so a request for another loop also waits until this one is done.
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_video.find(key);
    if (found != m_video.end()) return found->second;
    SStreamSettings settings;
    settings.codec = GeneratorCodec(codec);
    settings.width = spec.width;
    settings.height = spec.height;
    settings.fps = spec.fps;
    settings.gop = spec.gop;
    settings.frameCount = LoopLength(spec);
    settings.marker.device = static_cast<uint32_t>(deviceId);
    settings.marker.channel = static_cast<uint32_t>(channel);
    settings.marker.stream = static_cast<uint32_t>(stream);
    settings.look = scene ? EPictureLook::Scene : EPictureLook::Marker;
    settings.title = title.toStdString();
    auto loop = std::make_shared<SDevEmuVideoLoop>();
    loop->codec = codec;
    // An empty loop is refused because the streams index units modulo its size.
    if (!CStreamGenerator::Encode(settings, loop->units) || loop->units.empty()) return nullptr;
    m_video.emplace(key, loop);
    return loop;
}

std::shared_ptr<const std::vector<std::vector<uint8_t>>> CDevEmuStreamCache::Audio(EDevEmuAudio law) {
    // Null is also what a stream takes as having no sound.
    if (law == EDevEmuAudio::None) return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_audio.find(static_cast<int>(law));
    if (found != m_audio.end()) return found->second;
    const std::vector<uint8_t> second = EncodeG711(law, Tone(8000));
    // G.711 gives one byte per sample, so a full second is 8000 bytes. That divides into exactly
    // 25 blocks of 320; another length could take the last slice past the end.
    if (second.size() != 8000) return nullptr;
    auto blocks = std::make_shared<std::vector<std::vector<uint8_t>>>();
    for (size_t at = 0; at < second.size(); at += 320)
        blocks->emplace_back(second.begin() + static_cast<long>(at),
                             second.begin() + static_cast<long>(at + 320));
    m_audio.emplace(static_cast<int>(law), blocks);
    return blocks;
}
