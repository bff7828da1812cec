/* The TCP side of a session: a connect that gives up after a time limit, and
 * the byte source and sink (RtspIo) over a non-blocking socket. */
#pragma once

#include "rtsp_session.h"

#include <stdint.h>

enum {
    RTSP_CONNECT_LIMIT_MS = 5000,   /* a camera that does not answer by then is unreachable */
    RTSP_SEND_LIMIT_MS = 2000,      /* a camera that takes no request bytes for this long is gone */
    RTSP_SOCKET_RECV_BUFFER = 8 * 1024 * 1024,
};

/* A non-blocking TCP socket connected to address (network order) and port
 * within limit_ms, with the large receive buffer set; -1 on failure. */
int rtsp_socket_connect(uint32_t address, uint16_t port, int limit_ms);

/* Plugs the session's socket into its RtspIo. */
void rtsp_socket_attach(RtspSession *session);
