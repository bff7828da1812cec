/*
 * Puts a header and its payload into one buffer, ready for a data callback or a file. Wrap picks
 * the header length from the frame kind, sizes out, has the matching writer fill the front and
 * copies the payload behind it; LocalTime supplies the date fields of I-frames.
 */
#include "KorrinFrameWriter.h"

#include "Korrin.h"
#include "frame_format.h"

#include <cstring>
#include <ctime>

namespace {

FrameTime LocalTime(int64_t stamp) {
    const time_t seconds = static_cast<time_t>(stamp);
    struct tm local {};
    localtime_r(&seconds, &local);
    FrameTime t;
    // tm_year counts from 1900 and this field from 2000: the year 2030 arrives as 130 and becomes
    // 30. Months start at 0 in tm, hence the added 1 below.
    t.year = static_cast<uint32_t>(local.tm_year + 1900 - 2000);
    t.month = static_cast<uint32_t>(local.tm_mon + 1);
    t.day = static_cast<uint32_t>(local.tm_mday);
    t.hour = static_cast<uint32_t>(local.tm_hour);
    t.minute = static_cast<uint32_t>(local.tm_min);
    t.second = static_cast<uint32_t>(local.tm_sec);
    return t;
}

}  // namespace

int32_t CKorrinFrameWriter::Wrap(const SDevEmuFrame& frame, int width, int height, int fps, int64_t stamp,
                                 std::vector<uint8_t>& out) {
    const uint32_t length = static_cast<uint32_t>(frame.size);
    size_t headerLength = FRAME_HEADER_P_LEN;
    if (frame.kind == EDevEmuFrameKind::VideoI) headerLength = FRAME_HEADER_I_LEN;
    if (frame.kind == EDevEmuFrameKind::Audio) headerLength = FRAME_HEADER_AUDIO_LEN;
    // Must come before the header writers, which write straight into out.data().
    out.resize(headerLength + frame.size);
    switch (frame.kind) {
    case EDevEmuFrameKind::VideoI: {
        const FrameTime time = LocalTime(stamp);
        const int codec = frame.codec == EDevEmuCodec::H265 ? FRAME_CODEC_H265 : FRAME_CODEC_H264;
        // A size or rate of 0 in the frame gives way to the caller's value.
        frame_write_i_header(out.data(), codec, static_cast<uint32_t>(frame.width ? frame.width : width),
                             static_cast<uint32_t>(frame.height ? frame.height : height),
                             static_cast<uint32_t>(frame.fps ? frame.fps : fps), &time, length);
        break;
    }
    case EDevEmuFrameKind::VideoP:
        frame_write_p_header(out.data(), length);
        break;
    case EDevEmuFrameKind::Audio: {
        const int type = frame.audio == EDevEmuAudio::Pcma ? FRAME_AUDIO_ALAW : FRAME_AUDIO_MULAW;
        frame_write_audio_header(out.data(), type, static_cast<uint16_t>(length));
        break;
    }
    }
    // An empty frame yields the header alone.
    if (frame.size) std::memcpy(out.data() + headerLength, frame.data, frame.size);
    return frame.kind == EDevEmuFrameKind::Audio ? KORRIN_DATA_AUDIO : KORRIN_DATA_VIDEO;
}
