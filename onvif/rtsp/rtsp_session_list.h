/* The process-wide list of live RTSP sessions, its lock and the play-handle
 * counter, the opening of a session and the stop protocol. The receive
 * thread (rtsp_receive_thread.h) serves every session of the list. */
#pragma once

#include "rtsp_session.h"

#include <condition_variable>
#include <mutex>
#include <stdint.h>

/* Everything a stream needs before its first request goes out, so that the
 * receive thread never sees a session without its credentials or callback. */
struct RtspStreamSetup {
    ONVIF_SDK_RealDataCallback callback = nullptr;
    intptr_t user = 0;
    int rate_limit = 25;
    int width = 0;
    int height = 0;             /* 1088 is stored as 1080 */
    int no_keep_alive = 0;
    const char *user_name = nullptr;
    const char *password = nullptr;
};

/* Lock order: the session-list lock is the innermost lock of the RTSP
 * client; nothing else is taken while it is held, except that a stop holds
 * it while waiting on rtsp_list_busy_done (which releases it). */
std::mutex &rtsp_list_lock();
/* Signalled whenever the receive thread clears a session's busy flag while
 * someone waits for it. */
std::condition_variable &rtsp_list_busy_done();
/* With the lock held through held: waits until the receive thread is done
 * with s. */
void rtsp_list_wait_not_busy(std::unique_lock<std::mutex> &held, const RtspSession *s);
/* With the lock held, after the receive thread cleared a busy flag: wakes
 * the waiters, if there are any. */
void rtsp_list_busy_cleared();
/* The sentinel of the circular list; its next is the first session. */
RtspSession *rtsp_list_head();

/* Sets up the list and starts the receive thread, once per process.
 * 1, or -1 when the thread or its wake-up descriptor cannot be made. */
int rtsp_init(void);

/* Wakes the receive thread from its wait so that it rebuilds its poll set
 * and sweeps at once. Safe from any thread, with or without the lock. */
void rtsp_wake_receive_thread(void);

/* Connects, registers the session and sends the first OPTIONS. url is the
 * rewritten stream URL, address (network order) and port where to connect.
 * The stream must be 0 or 1. The play handle of the new session, or 0 when
 * connecting, registering (duplicate login, channel and stream) or the
 * first send failed. */
uint32_t rtsp_open_session(int login_id, const char *url, uint32_t address, uint16_t port,
                           int channel, int stream, int transport,
                           const RtspStreamSetup *setup);

/* Lookups; the caller holds the list lock. */
RtspSession *rtsp_find_session_by_login(int login_id);
RtspSession *rtsp_find_session_by_handle(uint32_t play_handle);
int rtsp_has_session(int login_id);
int rtsp_session_has_audio(int login_id);

/* Stores the announced picture size of the login's stream (or of another
 * login's session to the same address carrying that stream). 1, or -1. */
int rtsp_set_stream_size(int login_id, int stream, int height, int width);

/* The stop protocol for one play handle: marks the session deleted, hides
 * it from later duplicate checks, waits for a delivery in progress to end
 * and clears its callback. 1, or -1 when no live session has that handle. */
int rtsp_stop_session(uint32_t play_handle);
/* The same for the first live session of a login. 1, or -1 when none. */
int rtsp_stop_first_session_of_login(int login_id);

/* Sessions in the list, deleted ones not yet freed included. Takes the lock. */
int rtsp_session_count(void);
