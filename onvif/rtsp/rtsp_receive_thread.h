/* The one thread that serves every RTSP session: it waits on all session
 * sockets and a wake-up descriptor at once, runs the receive step of each
 * readable session outside the list lock, sends keep-alives and frees
 * finished sessions. */
#pragma once

#include "rtsp_session.h"

#include <stdint.h>

enum {
    RTSP_WAIT_LIMIT_MS = 3000,       /* longest wait while sessions are open */
    RTSP_KEEP_ALIVE_SECONDS = 30,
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
