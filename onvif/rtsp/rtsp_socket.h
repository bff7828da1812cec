/* The TCP side of a session: a connect that gives up after a time limit, and
 * the byte source and sink (RtspIo) over a non-blocking socket. */
#pragma once

#include "rtsp_session.h"

#include <stdint.h>

enum {
    RTSP_CONNECT_LIMIT_MS = 5000,   /* a camera that does not answer by then is unreachable */
    RTSP_SEND_LIMIT_MS = 2000,      /* a camera that takes no request bytes for this long is gone */
    RTSP_SOCKET_RECV_BUFFER = 8 * 1024 * 1024,
    /* Bytes that waited longer than this in the socket, or came with a stamp
     * from the future, came across a setting of the wall clock: when they
     * arrived is not known. */
    RTSP_ARRIVAL_AGE_LIMIT_US = 10 * 1000 * 1000,
};

/* A non-blocking TCP socket connected to address (network order) and port
 * within limit_ms, with the large receive buffer set; -1 on failure. */
int rtsp_socket_connect(uint32_t address, uint16_t port, int limit_ms);

/* Plugs the session's socket into its RtspIo. */
void rtsp_socket_attach(RtspSession *session);

/* From now on the session's reads tell when their last bytes arrived
 * (read_arrival_us), which lets the receive thread learn when a camera's
 * frames end (rtsp_read_pacing.h). The first socket of the process that
 * asks for arrival stamps switches them on in the kernel, which can take a
 * few milliseconds, and then every socket's arriving bytes are stamped: the
 * receive thread asks only for a session whose camera spreads its frames,
 * never before its first picture. */
void rtsp_socket_stamp_arrivals(RtspSession *session);

/* The socket wakes the receive thread only once it holds at least bytes
 * (1: any byte, as sockets start). Set only when it changes, so that a
 * steady camera costs no call a frame. */
void rtsp_socket_wake_at(RtspSession *session, long bytes);
