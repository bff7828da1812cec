/* RTP payloads to frames: H.264 and H.265 access units and G.711 audio
 * packets, delivered in the private frame format through the data callback. */
#pragma once

#include "rtsp_session.h"

#include <stddef.h>
#include <stdint.h>

/* Fixed header of one RTP packet, with its bounds checked. */
struct RtpHeader {
    bool marker;
    uint8_t payload_type;
    uint16_t seq;
    uint32_t timestamp;
    size_t header_len;     /* fixed part, CSRC list and extension */
    size_t payload_len;    /* without padding */
};

/* 0, or -1 when the packet is 12 bytes or shorter or its CSRC list,
 * extension or padding claim more bytes than it has. */
int rtp_parse_header(const uint8_t *packet, size_t len, RtpHeader *out);

/* One video packet into the stream's assembler; the marker bit ends the
 * access unit and delivers it. 1 when taken, 0 when an access unit ended
 * without a picture unit, -1 for a packet that is too short or malformed. */
int rtp_depacketize_h264(uint32_t play_handle, const RtspH264Sets *sets,
                         RtspStreamContext *ctx, const uint8_t *packet, size_t len);
int rtp_depacketize_h265(uint32_t play_handle, const RtspH265Sets *sets,
                         RtspStreamContext *ctx, const uint8_t *packet, size_t len);

/* One G.711 packet as one audio frame (payload type 0 mu-law, 8 A-law, any
 * other nothing). clock may be NULL for the system's. 1, or -1 when too short. */
int rtp_g711_audio_frame(uint32_t play_handle, const uint8_t *packet, size_t len,
                         ONVIF_SDK_RealDataCallback callback, intptr_t user,
                         const RtspClock *clock);

/* The frame-rate estimate after a frame at now_ms (kept within 1 to 25). */
void rtp_update_rate(RtspStreamContext *ctx, int64_t now_ms);
