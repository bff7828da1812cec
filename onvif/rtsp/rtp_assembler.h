/* The frame assembler of a stream: NAL units of the access unit in progress,
 * each behind a 4-byte start code, in one buffer that grows in 128 KiB steps
 * up to the codec's limit. An access unit that does not fit is dropped whole. */
#pragma once

#include "rtsp_session.h"

#include <stddef.h>
#include <stdint.h>

/* Room kept in front of the assembled access unit: a frame header and the
 * stream's parameter sets go there on delivery, so that the frame is handed
 * over where it was assembled instead of being copied whole. */
enum { RTP_FRAME_HEADROOM = 16 + RTSP_H265_PSET_BLOCK + 8 };

/* Gives the stream its first 128 KiB step (behind the headroom); false when
 * memory is short. */
bool rtp_buffer_create(RtspStreamContext *ctx);

/* Frees what rtp_buffer_create and the growth steps allocated. */
void rtp_buffer_destroy(RtspStreamContext *ctx);

/* Offset of the first 00 00 00 01 at offsets 0 to len - 5, or len. */
size_t h26x_find_start_code(const uint8_t *data, size_t len);

/* Drops the access unit in progress and goes back to one 128 KiB step. */
void rtp_frame_reset(RtspStreamContext *ctx);

/* Starts a unit behind a start code and puts head (head_len bytes, may be 0)
 * into it. */
void rtp_unit_begin(RtspStreamContext *ctx, uint32_t max_steps, const uint8_t *head,
                    size_t head_len);

/* Appends data to the unit in progress. */
void rtp_unit_extend(RtspStreamContext *ctx, uint32_t max_steps, const uint8_t *data,
                     size_t len);

/* Appends data cut at every start code inside it, each piece a unit of its
 * own; with continues set the first piece continues the unit in progress. */
void rtp_append_split(RtspStreamContext *ctx, uint32_t max_steps, const uint8_t *data,
                      size_t len, bool continues);

/* Starts dropping: the access unit in progress and the rest of its packets. */
void rtp_drop_access_unit(RtspStreamContext *ctx, const char *why);

/* Byte offset of unit i in the buffer. */
uint32_t rtp_unit_offset(const RtspStreamContext *ctx, uint32_t i);
