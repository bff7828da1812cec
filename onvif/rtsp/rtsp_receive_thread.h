/* The one thread that serves every RTSP session: it waits on all session
 * sockets and a wake-up descriptor at once, runs the receive step of each
 * readable session outside the list lock, sends keep-alives and frees
 * finished sessions. It wakes only for data, a new or stopped session, a
 * keep-alive that is due, a read it put off inside a frame, or the moment a
 * paced session's frame is expected complete (rtsp_read_pacing.h), or
 * when a paced socket holds a whole frame before that moment. */
#pragma once

#include "rtsp_session.h"

#include <stdint.h>

enum {
    RTSP_KEEP_ALIVE_SECONDS = 30,
    /* A read that ended inside a frame puts the session's next read off by
     * this long, so that the rest of the frame is taken in a few reads
     * instead of one wake-up per packet; it bounds the delay that adds to a
     * picture. */
    RTSP_COALESCE_US = 9000,
    /* A turn that is awake anyway also serves the put-off reads due within
     * this time, so that many sessions share their wake-ups. */
    RTSP_COALESCE_EARLY_US = 3000,
    /* Reads in a row while each fills the whole room of the buffer. */
    RTSP_READS_PER_TURN = 16,
};

/* The thread's name, as tools that list threads show it. */
#define RTSP_RECEIVE_THREAD_NAME "quillon-rtsp"

/* Creates the wake-up descriptor and starts the thread; 1, or -1. Called
 * once, by rtsp_init. */
int rtsp_receive_thread_start(void);

/* Whether the caller runs on the receive thread (inside a data callback). */
bool rtsp_on_receive_thread(void);

/* Under the list lock: frees deleted sessions and sends the keep-alive
 * OPTIONS that are due at now (seconds since 1970). */
void rtsp_sweep_sessions(int64_t now);
