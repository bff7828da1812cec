/* The receive step of a session: reads what its camera sent, separates RTSP
 * replies from interleaved RTP packets, resynchronises on damaged data and
 * hands each packet to its depacketiser. */
#pragma once

#include "rtsp_session.h"

/* Reads once from the session's byte source and walks what is held; ends the
 * session (deleted flag) on a connection failure or data it cannot follow. */
void rtspc_frame_unpack(RtspSession *session);

/* The walk alone, over the bytes already held. */
void rtspc_walk(RtspSession *session);
