#include "rtsp_receive_thread.h"

#include "onvif_trace.h"
#include "os_layer.h"
#include "rtsp_demux.h"
#include "rtsp_request.h"
#include "rtsp_session_list.h"

#include <atomic>
#include <errno.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

int g_wake_fd = -1;
/* The wait set lives in the kernel between turns: a turn costs no
 * registration of every socket, as a poll over all of them would, and the
 * wait returns only the sockets that have data. Sessions are added when
 * they start to need reading and removed before their socket closes. */
int g_epoll_fd = -1;
size_t g_waited_sessions = 0;
std::atomic<std::thread::id> g_thread_id{};

bool wants_wait(const RtspSession *s)
{
    return !s->deleted && s->sock >= 0 && s->transport == 0;
}

/* A failed addition leaves the session out; the next turn tries again. A
 * removal can fail only for a socket the set no longer holds, so the session
 * is out either way. */
void set_waited(RtspSession *s, bool waited)
{
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.ptr = s;
    if (epoll_ctl(g_epoll_fd, waited ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, s->sock, &event) != 0) {
        onvifc_trace("rtsp: wait set change for session %u failed, errno %d\n", s->play_handle,
                     errno);
        if (waited)
            return;
    }
    s->waited = waited;
    g_waited_sessions += waited ? 1 : static_cast<size_t>(-1);
}

void update_wait_set()
{
    RtspSession *head = rtsp_list_head();
    for (RtspSession *s = head->next; s != head; s = s->next)
        if (wants_wait(s) != s->waited)
            set_waited(s, !s->waited);
}

void free_session(RtspSession *s)
{
    if (s->waited)
        set_waited(s, false);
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

void drain_wake_fd()
{
    uint64_t count = 0;
    while (read(g_wake_fd, &count, sizeof count) > 0) {
    }
}

/* The receive step, outside the lock. A buffer that is still full after the
 * walk can never make progress: the wait would report the socket readable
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

/* Runs the receive step of each session the wait found readable. Only the
 * sweep frees sessions, and it runs on this thread after removing them from
 * the wait set, so every pointer the wait returned is valid here. */
void serve_readable(const epoll_event *ready, int count)
{
    std::unique_lock<std::mutex> held(rtsp_list_lock());
    for (int i = 0; i < count; ++i) {
        RtspSession *s = static_cast<RtspSession *>(ready[i].data.ptr);
        if (!s || s->deleted)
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
    std::vector<epoll_event> ready;
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(rtsp_list_lock());
            rtsp_sweep_sessions(os_time_seconds());
            update_wait_set();
        }
        // Room for every session and the wake-up descriptor: one wait serves
        // all that are readable.
        ready.resize(g_waited_sessions + 1);
        // Without sessions only a new session or a stop can give work.
        const int limit = g_waited_sessions > 0 ? RTSP_WAIT_LIMIT_MS : -1;
        const int n = epoll_wait(g_epoll_fd, ready.data(), static_cast<int>(ready.size()), limit);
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
        for (int i = 0; i < n; ++i)
            if (!ready[i].data.ptr)
                drain_wake_fd();
        serve_readable(ready.data(), n);
    }
    return 0;
}

} // namespace

int rtsp_receive_thread_start(void)
{
    g_wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (g_wake_fd < 0)
        return -1;
    g_epoll_fd = epoll_create1(EPOLL_CLOEXEC);
    epoll_event wake{};
    wake.events = EPOLLIN;
    wake.data.ptr = nullptr;
    if (g_epoll_fd < 0 || epoll_ctl(g_epoll_fd, EPOLL_CTL_ADD, g_wake_fd, &wake) != 0) {
        if (g_epoll_fd >= 0)
            close(g_epoll_fd);
        close(g_wake_fd);
        g_epoll_fd = -1;
        g_wake_fd = -1;
        return -1;
    }
    os_thread_id_t id = 0;
    if (os_thread_create(&rtsp_recv_thread, nullptr, 0, 0, &id, nullptr,
                         OS_THREAD_PRIORITY_DEFAULT) != 0) {
        close(g_epoll_fd);
        close(g_wake_fd);
        g_epoll_fd = -1;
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
