/* Live start and stop: the work behind ONVIF_SDK_StartRealPlay and
 * ONVIF_SDK_StopRealPlay. */
#pragma once

#include <stdint.h>

#include "quillon.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Rebuilds the login's channel model, asks the device for the stream URI of
 * the chosen channel's stream, puts the login address in place of the URI's
 * host and opens an RTSP session that hands every frame to callback with
 * user. The play handle (10000 or more), or -10009. */
int32_t onvifc_start_real_play(int32_t login_id, ONVIF_SDK_RealPlayParam param,
                               ONVIF_SDK_RealDataCallback callback, intptr_t user);

/* Stops the session of a play handle; its callback is not called after the
 * return. 1, or -1 when no live session has that handle. */
int32_t onvifc_stop_real_play(int32_t play_handle);

#ifdef __cplusplus
}
#endif
