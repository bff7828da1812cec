#include "rtsp_receive_thread.h"

#include "onvif_trace.h"
#include "os_layer.h"
#include "rtsp_demux.h"
#include "rtsp_request.h"
#include "rtsp_session_list.h"

#include <algorithm>
#include <atomic>
#include <errno.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

/* A timer descriptor in the wait set, set again only when the time it is to
 * ring at changes: a wait with a time limit would start and cancel a timer
 * on every turn, which costs more than the turn itself on a virtual
 * machine. */
struct WaitTimer {
    int fd = -1;
    int flags = TFD_TIMER_ABSTIME;
    int64_t set_for = 0;        /* microseconds on its clock; 0: not set */

    /* when 0 clears it. */
    void set(int64_t when)
    {
        if (when == set_for)
            return;
        itimerspec at{};
        at.it_value.tv_sec = static_cast<time_t>(when / 1000000);
        at.it_value.tv_nsec = static_cast<long>(when % 1000000) * 1000;
        if (timerfd_settime(fd, flags, &at, nullptr) == 0)
            set_for = when;
    }

    /* Rung, or (on the wall clock) cancelled because the clock was set:
     * either way it is set again on the next turn. The wait reports only
     * the edge, and setting the timer clears its count, so nothing needs
     * to be read from it. */
    void take() { set_for = 0; }
};

int g_wake_fd = -1;
/* The wait set lives in the kernel between turns: a turn costs no
 * registration of every socket, as a poll over all of them would, and the
 * wait returns only the sockets that have data. Sessions are added when
 * they start to need reading and removed before their socket closes. Each
 * socket reports once and is armed again after its read, unless that read
 * ended inside a frame: then its next read waits for its read_at_us. */
int g_epoll_fd = -1;
size_t g_waited_sessions = 0;
/* Rings when the first keep-alive is due (wall clock), and for the first
 * put-off read (monotonic clock). */
WaitTimer g_keep_alive_timer;
WaitTimer g_read_timer;
std::atomic<std::thread::id> g_thread_id{};

int64_t monotonic_us()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

bool wants_wait(const RtspSession *s)
{
    return !s->deleted && s->sock >= 0 && s->transport == 0;
}

bool change_wait(RtspSession *s, int operation)
{
    epoll_event event{};
    event.events = EPOLLIN | EPOLLONESHOT;
    event.data.ptr = s;
    if (epoll_ctl(g_epoll_fd, operation, s->sock, &event) == 0)
        return true;
    onvifc_trace("rtsp: wait set change for session %u failed, errno %d\n", s->play_handle,
                 errno);
    return false;
}

/* A failed addition leaves the session out; the next turn tries again. A
 * removal can fail only for a socket the set no longer holds, so the session
 * is out either way. */
void set_waited(RtspSession *s, bool waited)
{
    if (!change_wait(s, waited ? EPOLL_CTL_ADD : EPOLL_CTL_DEL) && waited)
        return;
    s->waited = waited;
    s->read_at_us = 0;
    g_waited_sessions += waited ? 1 : static_cast<size_t>(-1);
}

/* A failed re-arming leaves the session to a put-off read, which tries
 * again. */
void arm(RtspSession *s, int64_t now_us)
{
    s->read_at_us = change_wait(s, EPOLL_CTL_MOD) ? 0 : now_us + RTSP_COALESCE_US;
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

bool keeps_alive(const RtspSession *s)
{
    return s->state == RTSP_STATE_PLAYING && s->no_keep_alive != 1;
}

void keep_alive(RtspSession *s, int64_t now)
{
    if (!keeps_alive(s))
        return;
    const int64_t since = now - s->keep_alive_time;
    if (since >= 0 && since < RTSP_KEEP_ALIVE_SECONDS)
        return;
    if (rtsp_send_options(s) != 1)
        onvifc_trace("rtsp: keep-alive of session %u not sent\n", s->play_handle);
    s->keep_alive_time = now;
}

/* Under the lock, after the sweep: both timers to the first time they are
 * needed for, or cleared. */
void set_timers()
{
    int64_t first_keep_alive = 0;
    int64_t first_read = 0;
    RtspSession *head = rtsp_list_head();
    for (RtspSession *s = head->next; s != head; s = s->next) {
        if (s->deleted)
            continue;
        if (keeps_alive(s)) {
            const int64_t due = s->keep_alive_time + RTSP_KEEP_ALIVE_SECONDS;
            if (first_keep_alive == 0 || due < first_keep_alive)
                first_keep_alive = due;
        }
        if (s->waited && s->read_at_us != 0 && (first_read == 0 || s->read_at_us < first_read))
            first_read = s->read_at_us;
    }
    g_keep_alive_timer.set(first_keep_alive * 1000000);
    g_read_timer.set(first_read);
}

void drain_wake_fd()
{
    uint64_t count = 0;
    while (read(g_wake_fd, &count, sizeof count) > 0) {
    }
}

/* What one receive step read. */
struct Received {
    long bytes = 0;
    bool filled = false;   /* the last read took the whole room: more may wait */
};

/* The receive step, outside the lock: it reads what the wake-up brought,
 * again while a read fills the whole room of the buffer. A buffer that is
 * still full after the walk can never make progress: the wait would report
 * the socket readable for ever. */
Received receive(RtspSession *s)
{
    Received r;
    for (int i = 0; i < RTSP_READS_PER_TURN && !s->deleted; ++i) {
        const uint32_t room = s->free_bytes;
        const long n = room > 0 ? rtspc_frame_unpack(s) : 0;
        r.bytes += n;
        r.filled = room > 0 && n == static_cast<long>(room);
        if (!r.filled)
            break;
    }
    if (!s->deleted && s->free_bytes == 0) {
        onvifc_trace("rtsp: receive buffer of session %u full without progress\n",
                     s->play_handle);
        s->deleted = true;
    }
    return r;
}

/* With the lock held: after the receive step, the session waits for its
 * socket again, or, when the read ended inside a frame whose rest the
 * socket had not brought yet, for its put-off read. A frame never waits
 * once its last packet is read: it was delivered during the read. Nor
 * does the first picture of a stream, which someone waits to see. A
 * put-off read that found nothing arms the socket, so that the next packet
 * wakes the thread at once. */
void after_receive(RtspSession *s, const Received &r, int64_t now_us)
{
    if (s->deleted || !s->waited)
        return;
    const bool put_off = s->state == RTSP_STATE_PLAYING && s->ctx->frame_count > 0 &&
                         !r.filled && r.bytes > 0 && rtspc_inside_frame(s);
    if (put_off)
        s->read_at_us = now_us + RTSP_COALESCE_US;
    else
        arm(s, now_us);
}

/* Runs the receive step of one session; only the sweep frees sessions, and
 * it runs on this thread after removing them from the wait set, so every
 * session the wait or the list gave is valid here. */
void serve(std::unique_lock<std::mutex> &held, RtspSession *s, int64_t now_us)
{
    s->busy = true;
    s->read_at_us = 0;
    held.unlock();
    const Received r = receive(s);
    held.lock();
    s->busy = false;
    s->list_ended = s->list_ended || s->deleted;
    s->list_playing = s->state == RTSP_STATE_PLAYING;
    rtsp_list_busy_cleared();
    after_receive(s, r, now_us);
}

bool is_tag(const epoll_event &e)
{
    return !e.data.ptr || e.data.ptr == &g_keep_alive_timer || e.data.ptr == &g_read_timer;
}

/* The sessions the wait found readable, then the put-off reads that are due
 * or nearly due; the number served. */
int serve_ready(const epoll_event *ready, int count)
{
    int served = 0;
    const int64_t now_us = monotonic_us();
    std::unique_lock<std::mutex> held(rtsp_list_lock());
    for (int i = 0; i < count; ++i) {
        if (is_tag(ready[i]))
            continue;
        RtspSession *s = static_cast<RtspSession *>(ready[i].data.ptr);
        if (!s->deleted && s->waited) {
            serve(held, s, now_us);
            ++served;
        }
    }
    const int64_t due = now_us + RTSP_COALESCE_EARLY_US;
    RtspSession *head = rtsp_list_head();
    for (RtspSession *s = head->next; s != head; s = s->next)
        if (!s->deleted && s->waited && s->read_at_us != 0 && s->read_at_us <= due) {
            serve(held, s, now_us);
            ++served;
        }
    return served;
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
            set_timers();
        }
        // Room for every session, the wake-up descriptor and the timers: one
        // wait serves all that are ready.
        ready.resize(g_waited_sessions + 3);
        const int n = epoll_wait(g_epoll_fd, ready.data(), static_cast<int>(ready.size()), -1);
        if (n < 0) {
            if (errno != EINTR) {
                onvifc_trace("rtsp: wait failed, errno %d\n", errno);
                os_sleep(40);
            }
            continue;
        }
        bool keep_alive_due = false;
        for (int i = 0; i < n; ++i) {
            if (!ready[i].data.ptr) {
                drain_wake_fd();
            } else if (ready[i].data.ptr == &g_keep_alive_timer) {
                g_keep_alive_timer.take();
                keep_alive_due = true;
            } else if (ready[i].data.ptr == &g_read_timer) {
                g_read_timer.take();
            }
        }
        // A keep-alive that fell due while no session had data: the streams
        // were silent all that time.
        if (serve_ready(ready.data(), n) == 0 && keep_alive_due)
            onvifc_trace("!!!!select timeout!!!!\n");
    }
    return 0;
}

void close_descriptors()
{
    for (int *fd : {&g_epoll_fd, &g_wake_fd, &g_keep_alive_timer.fd, &g_read_timer.fd}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
}

bool add_to_wait(int fd, void *tag, uint32_t mode)
{
    epoll_event event{};
    event.events = EPOLLIN | mode;
    event.data.ptr = tag;
    return epoll_ctl(g_epoll_fd, EPOLL_CTL_ADD, fd, &event) == 0;
}

} // namespace

int rtsp_receive_thread_start(void)
{
    g_wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    g_keep_alive_timer.fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    g_keep_alive_timer.flags = TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET;
    g_read_timer.fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    g_epoll_fd = epoll_create1(EPOLL_CLOEXEC);
    if (g_wake_fd < 0 || g_keep_alive_timer.fd < 0 || g_read_timer.fd < 0 || g_epoll_fd < 0 ||
        !add_to_wait(g_wake_fd, nullptr, 0) ||
        !add_to_wait(g_keep_alive_timer.fd, &g_keep_alive_timer, EPOLLET) ||
        !add_to_wait(g_read_timer.fd, &g_read_timer, EPOLLET)) {
        close_descriptors();
        return -1;
    }
    os_thread_id_t id = 0;
    if (os_thread_create(&rtsp_recv_thread, nullptr, 0, 0, &id, nullptr,
                         OS_THREAD_PRIORITY_DEFAULT) != 0) {
        close_descriptors();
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
