/* Opening a live RTSP stream straight from its URL and credentials, without
 * an ONVIF login: the session goes into the library's one session list and is
 * served by the one receive thread like any stream that a live start opens.
 * Used by tools, tests and benchmarks. */
#pragma once

#include "quillon.h"

#include <stddef.h>
#include <stdint.h>

/* What a live start would take from the login and the stream profile. */
struct RtspClientOptions {
    int login_id = 1;          /* with channel and stream: one session per triple */
    int channel = 1;           /* 1-based */
    int stream = 0;            /* 0 main, 1 sub */
    int width = 1920;          /* announced in I-frame headers */
    int height = 1080;         /* 1088 is announced as 1080 */
    int rate_limit = 25;       /* first frame-rate value, 1 to 25 */
    int no_keep_alive = 0;     /* 1: never send keep-alive OPTIONS */
};

/* Starts the session list and the receive thread once per process; later
 * calls do nothing. 1, or -1 when the thread cannot be started. */
int rtsp_client_start(void);

/* Connects to the host and port of an rtsp:// URL with a dotted IPv4 host
 * (port 554 when the URL names none), sends the first OPTIONS and registers
 * the session; the dialogue and the frames then run on the receive thread.
 * Every video access unit and audio packet is handed to callback in the
 * private frame format (info->type says I-frame, P-frame or audio; the
 * buffer is valid only during the call) with the play handle and user.
 * user_name and password may be NULL for none. options may be NULL for the
 * defaults above. Starts the receive thread when needed.
 * Returns the play handle (10000 and up, never reused in the process), or
 * -10009 when the URL cannot be used, the connection fails, or a session of
 * the same login, channel and stream is open. */
int32_t rtsp_client_open(const char *url, const char *user_name, const char *password,
                         ONVIF_SDK_RealDataCallback callback, intptr_t user,
                         const RtspClientOptions *options);

/* Stops the session: after the call returns its callback is not called again
 * (a delivery in progress on the receive thread is waited for, unless the
 * call is made from that thread, i.e. from inside a callback). The
 * connection is closed on the receive thread soon after; no TEARDOWN is sent.
 * 1, or -1 when no session has that handle (never opened, already stopped,
 * or ended because its connection or dialogue failed). */
int rtsp_client_stop(int32_t play_handle);

/* 1 while a session with that handle is open and not stopped or ended, else 0. */
int rtsp_client_is_open(int32_t play_handle);

/* 1 once the session with that handle has finished its dialogue and plays. */
int rtsp_client_is_playing(int32_t play_handle);

/* Sessions still held in the list, including stopped or ended ones that the
 * receive thread has not closed and freed yet. */
int rtsp_client_session_count(void);
