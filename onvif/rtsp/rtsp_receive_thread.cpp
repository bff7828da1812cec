#include "rtsp_receive_thread.h"

#include "onvif_trace.h"
#include "os_layer.h"
#include "rtsp_demux.h"
#include "rtsp_request.h"
#include "rtsp_session_list.h"

#include <atomic>
#include <errno.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

int g_wake_fd = -1;
std::atomic<std::thread::id> g_thread_id{};

/* One descriptor of the wait and the session it belongs to (none for the
 * wake-up descriptor in slot 0). Only the sweep frees sessions, and it runs
 * on this thread, so the pointers stay valid through a turn. */
struct WaitSet {
    std::vector<pollfd> fds;
    std::vector<RtspSession *> sessions;
};

void free_session(RtspSession *s)
{
    if (s->sock >= 0)
        close(s->sock);
    s->prev->next = s->next;
    s->next->prev = s->prev;
    rtsp_session_destroy(s);
}

void keep_alive(RtspSession *s, int64_t now)
{
    if (s->state != RTSP_STATE_PLAYING || s->no_keep_alive == 1)
        return;
    const int64_t since = now - s->keep_alive_time;
    if (since >= 0 && since < RTSP_KEEP_ALIVE_SECONDS)
        return;
    if (rtsp_send_options(s) != 1)
        onvifc_trace("rtsp: keep-alive of session %u not sent\n", s->play_handle);
    s->keep_alive_time = now;
}

void build_wait_set(WaitSet *set)
{
    set->fds.clear();
    set->sessions.clear();
    set->fds.push_back(pollfd{g_wake_fd, POLLIN, 0});
    set->sessions.push_back(nullptr);
    RtspSession *head = rtsp_list_head();
    for (RtspSession *s = head->next; s != head; s = s->next) {
        if (s->deleted || s->sock < 0 || s->transport != 0)
            continue;
        set->fds.push_back(pollfd{s->sock, POLLIN, 0});
        set->sessions.push_back(s);
    }
}

void drain_wake_fd()
{
    uint64_t count = 0;
    while (read(g_wake_fd, &count, sizeof count) > 0) {
    }
}

/* The receive step, outside the lock. A buffer that is still full after the
 * walk can never make progress: the poll would report the socket readable
 * for ever. */
void receive(RtspSession *s)
{
    rtspc_frame_unpack(s);
    if (!s->deleted && s->free_bytes == 0) {
        onvifc_trace("rtsp: receive buffer of session %u full without progress\n",
                     s->play_handle);
        s->deleted = true;
    }
}

void serve_readable(WaitSet *set)
{
    std::unique_lock<std::mutex> held(rtsp_list_lock());
    for (size_t i = 1; i < set->fds.size(); ++i) {
        RtspSession *s = set->sessions[i];
        s->readable = set->fds[i].revents != 0;
        if (!s->readable || s->deleted)
            continue;
        s->busy = true;
        held.unlock();
        receive(s);
        held.lock();
        s->busy = false;
        s->list_ended = s->list_ended || s->deleted;
        s->list_playing = s->state == RTSP_STATE_PLAYING;
        rtsp_list_busy_cleared();
    }
}

uint32_t rtsp_recv_thread(void *)
{
    g_thread_id = std::this_thread::get_id();
    pthread_setname_np(pthread_self(), RTSP_RECEIVE_THREAD_NAME);
    WaitSet set;
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(rtsp_list_lock());
            rtsp_sweep_sessions(os_time_seconds());
            build_wait_set(&set);
        }
        // Without sessions only a new session or a stop can give work.
        const int limit = set.fds.size() > 1 ? RTSP_WAIT_LIMIT_MS : -1;
        const int n = poll(set.fds.data(), set.fds.size(), limit);
        if (n < 0) {
            if (errno != EINTR) {
                onvifc_trace("rtsp: wait failed, errno %d\n", errno);
                os_sleep(40);
            }
            continue;
        }
        if (n == 0) {
            onvifc_trace("!!!!select timeout!!!!\n");
            continue;
        }
        if (set.fds[0].revents != 0)
            drain_wake_fd();
        serve_readable(&set);
    }
    return 0;
}

} // namespace

int rtsp_receive_thread_start(void)
{
    g_wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (g_wake_fd < 0)
        return -1;
    os_thread_id_t id = 0;
    if (os_thread_create(&rtsp_recv_thread, nullptr, 0, 0, &id, nullptr,
                         OS_THREAD_PRIORITY_DEFAULT) != 0) {
        close(g_wake_fd);
        g_wake_fd = -1;
        return -1;
    }
    return 1;
}

bool rtsp_on_receive_thread(void)
{
    return g_thread_id.load() == std::this_thread::get_id();
}

void rtsp_wake_receive_thread(void)
{
    if (g_wake_fd < 0)
        return;
    const uint64_t one = 1;
    // A full counter already wakes the thread; nothing is lost.
    if (write(g_wake_fd, &one, sizeof one) < 0) {
    }
}

void rtsp_sweep_sessions(int64_t now)
{
    RtspSession *head = rtsp_list_head();
    for (RtspSession *s = head->next; s != head;) {
        RtspSession *next = s->next;
        if (s->deleted)
            free_session(s);
        else
            keep_alive(s, now);
        s = next;
    }
}
