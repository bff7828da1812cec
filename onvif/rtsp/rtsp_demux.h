/* The receive step of a session: reads what its camera sent, separates RTSP
 * replies from interleaved RTP packets, resynchronises on damaged data and
 * hands each packet to its depacketiser. */
#pragma once

#include "rtsp_session.h"

/* Reads once from the session's byte source and walks what is held; ends the
 * session (deleted flag) on a connection failure or data it cannot follow.
 * Returns the bytes read (0 when none were there or the session ended). */
long rtspc_frame_unpack(RtspSession *session);

/* Whether what the session holds ends inside an item: part of an
 * interleaved packet or reply in the buffer, or an access unit whose last
 * packet has not arrived yet. */
bool rtspc_inside_frame(const RtspSession *session);

/* The walk alone, over the bytes already held. */
void rtspc_walk(RtspSession *session);
