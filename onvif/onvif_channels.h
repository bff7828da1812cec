/* The channel model of a login: which media profile plays as which channel
 * and stream (a camera is one channel with a main and possibly a sub stream,
 * a recorder one channel per video source), rebuilt from the device at every
 * live start, and the stream sizes currently announced for the login.
 *
 * The model lives in the device record and is guarded by the record's own
 * channel lock: a rebuild asks the device first and swaps the finished model
 * in under the lock, and readers (PTZ, snapshot, configuration) take copies
 * under the same lock through the functions below, so no reader ever sees a
 * model that is being replaced. Never hold the channel lock while calling
 * into the device-list or session-list locks' owners. */
#pragma once

#include <stdint.h>

#include "media_service.h"
#include "onvif_device.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A stream of a channel: the profile it plays, as the device described it.
 * analytics_token is set on the first stream of a camera only (the first
 * chosen profile, main before sub, that has one) and empty elsewhere. */
typedef onvifc_profile onvifc_stream_entry;

typedef struct onvifc_channel {
    char source_token[ONVIFC_TOKEN_SIZE]; /* video source, recorders only */
    int32_t index;                        /* from 0 */
    int32_t stream_count;                 /* 0, 1 or 2 */
    onvifc_stream_entry streams[2];       /* 0 main, 1 sub */
} onvifc_channel;

/* A camera's chosen profile: its index in the profile list (-1 none) and size. */
typedef struct onvifc_profile_pick {
    int32_t index;
    int32_t width;
    int32_t height;
} onvifc_profile_pick;

/* ---- building ---------------------------------------------------------- */

/* Rebuilds the channel model of a login from its device (GetProfiles for a
 * camera, GetVideoSources and GetProfiles for a recorder) and swaps it in.
 * 1, or -10009 (unknown login, request failed, no usable profile or source);
 * on failure the model that was there stays. tag only goes into the trace. */
int32_t onvifc_load_profiles(int32_t login_id, const char *tag);

/* The camera's choice of main and sub profile among profiles (in the order
 * of the device's answer), with the main stream at most max_width x
 * max_height. 1 with *main set (and *sub, or its index -1), or -1 when no
 * profile qualifies. */
int onvifc_profiles_parse_for_ipc(const onvifc_profile *profiles, int32_t count,
                                  int32_t max_width, int32_t max_height,
                                  onvifc_profile_pick *main, onvifc_profile_pick *sub);

/* A recorder channel's main and sub profile among the profiles of its video
 * source; each index -1 when there is none. */
void onvifc_profiles_parse_for_source(const onvifc_profile *profiles, int32_t count,
                                      const char *source_token, int32_t *main, int32_t *sub);

/* ---- reading (any thread; each takes the record's channel lock) --------- */

/* Number of channels of the model, 0 before the first live start. */
int32_t onvifc_channel_count(st_devNode *node);

/* Copies the channel (0-based). 1, or -10009 when there is no such channel. */
int32_t onvifc_copy_channel(st_devNode *node, int32_t channel, onvifc_channel *out);

/* Copies one stream entry (stream 0 main, 1 sub). 1, or -10009 when the
 * channel or the stream is not in the model. */
int32_t onvifc_copy_stream(st_devNode *node, int32_t channel, int32_t stream,
                           onvifc_stream_entry *out);

/* ---- current stream sizes of a login ------------------------------------ */

/* The size the login announces for a stream (0 main, 1 sub), kept by the
 * encoder configuration functions. 1, or -10009 for another
 * stream number. A size never set reads as 0 x 0. */
int32_t onvifc_set_current_size(st_devNode *node, int32_t stream, int32_t width, int32_t height);
int32_t onvifc_get_current_size(st_devNode *node, int32_t stream, int32_t *width,
                                int32_t *height);

#ifdef __cplusplus
}
#endif
