/* The system's private frame format: the header in front of every video
 * access unit and audio packet that the library hands to its caller. */
#pragma once

#include <stddef.h>
#include <stdint.h>

enum {
    FRAME_HEADER_I_LEN = 16,
    FRAME_HEADER_P_LEN = 8,
    FRAME_HEADER_AUDIO_LEN = 8,
};

enum FrameKind {
    FRAME_KIND_I = 0xFC,
    FRAME_KIND_P = 0xFD,
    FRAME_KIND_AUDIO = 0xFA,
};

enum FrameCodec {
    FRAME_CODEC_H264 = 2,
    FRAME_CODEC_H265 = 3,
};

enum FrameAudioType {
    FRAME_AUDIO_MULAW = 10,
    FRAME_AUDIO_ALAW = 14,
};

/* Local time of a frame; year counted from 2000, month 1 to 12. */
struct FrameTime {
    uint32_t year;
    uint32_t month;
    uint32_t day;
    uint32_t hour;
    uint32_t minute;
    uint32_t second;
};

/* What a header says, as read back by frame_read_header. */
struct FrameHeader {
    int kind;              /* FrameKind */
    int header_len;        /* 16 or 8 */
    int codec;             /* I-frame only */
    uint32_t width;        /* I-frame only, a multiple of 8 */
    uint32_t height;       /* I-frame only, a multiple of 8 */
    uint32_t rate;         /* I-frame only */
    FrameTime time;        /* I-frame only */
    int audio_type;        /* audio only */
    uint32_t payload_len;
};

uint32_t frame_pack_time(const FrameTime *time);
FrameTime frame_unpack_time(uint32_t packed);

/* Writers fill exactly their header length at out. Width and height are cut
 * to the 10 bits that the header holds for each after division by 8. */
void frame_write_i_header(uint8_t *out, int codec, uint32_t width, uint32_t height,
                          uint32_t rate, const FrameTime *time, uint32_t payload_len);
void frame_write_p_header(uint8_t *out, uint32_t payload_len);
void frame_write_audio_header(uint8_t *out, int audio_type, uint16_t payload_len);

/* Reads the header at the start of data. Returns 0, or -1 when the data is
 * shorter than its header or does not begin with a known header. */
int frame_read_header(const uint8_t *data, size_t len, FrameHeader *out);
