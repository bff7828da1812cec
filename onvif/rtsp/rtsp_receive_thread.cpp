#include "rtsp_receive_thread.h"

#include "onvif_trace.h"
#include "os_layer.h"
#include "rtsp_demux.h"
#include "rtsp_request.h"
#include "rtsp_session_list.h"
#include "rtsp_socket.h"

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

/* The keep-alive timer's descriptor in the wait set, set again only when
 * the time it is to ring at changes: keep-alives are due every 30 seconds,
 * and a time limit on every wait would start and cancel a timer on every
 * turn, which costs more than the turn itself on a virtual machine. */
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

    /* Rung, or cancelled because the wall clock was set: either way it is
     * set again on the next turn. The wait reports only the edge, and
     * setting the timer clears its count, so nothing needs to be read from
     * it. */
    void take() { set_for = 0; }
};

int g_wake_fd = -1;
/* The wait set lives in the kernel between turns: a turn costs no
 * registration of every socket, as a poll over all of them would, and the
 * wait returns only the sockets that have data. Sessions are added when
 * they start to need reading and removed before their socket closes. Each
 * socket reports once and is armed again after its read, unless that read
 * ended inside a frame, or the session's pacing gives the moment of its
 * next read: then that read waits for its read_at_us, and a paced socket
 * is armed only for a whole frame's bytes. */
int g_epoll_fd = -1;
size_t g_waited_sessions = 0;
/* Rings when the first keep-alive is due (wall clock). */
WaitTimer g_keep_alive_timer;
/* When the first put-off read is due (monotonic microseconds), the end of
 * the next wait; 0: none, the wait has no limit. A put-off read ends the
 * wait it falls in, so a limit is set only while one is pending. */
int64_t g_read_due_us = 0;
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
    s->read_at_paced = false;
    g_waited_sessions += waited ? 1 : static_cast<size_t>(-1);
}

/* A failed re-arming leaves the session to a put-off read, which tries
 * again. The socket wakes the thread for any byte again. */
void arm(RtspSession *s, int64_t now_us)
{
    rtsp_socket_wake_at(s, 1);
    s->read_at_us = change_wait(s, EPOLL_CTL_MOD) ? 0 : now_us + RTSP_COALESCE_US;
    s->read_at_paced = false;
}

/* The read at when; unless armed for a whole frame, the socket stays
 * unarmed (it reported once) until then. */
void put_off(RtspSession *s, int64_t when, bool paced)
{
    s->read_at_us = when;
    s->read_at_paced = paced;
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

/* When the next wait ends for the put-off reads: at the first of them. A
 * read put off to when its frame is expected complete waits a little
 * longer for the others of that kind due just after it, so that sessions
 * whose frames end close together share one wake-up; a read put off inside
 * a frame is never kept waiting for others. */
int64_t first_read_due()
{
    int64_t earliest = 0;
    int64_t earliest_unpaced = 0;
    RtspSession *head = rtsp_list_head();
    for (RtspSession *s = head->next; s != head; s = s->next) {
        if (s->deleted || !s->waited || s->read_at_us == 0)
            continue;
        if (earliest == 0 || s->read_at_us < earliest)
            earliest = s->read_at_us;
        if (!s->read_at_paced && (earliest_unpaced == 0 || s->read_at_us < earliest_unpaced))
            earliest_unpaced = s->read_at_us;
    }
    if (earliest == 0 || earliest == earliest_unpaced)
        return earliest;
    int64_t until = earliest;
    for (RtspSession *s = head->next; s != head; s = s->next)
        if (!s->deleted && s->waited && s->read_at_paced &&
            s->read_at_us <= earliest + RTSP_COALESCE_EARLY_US && s->read_at_us > until)
            until = s->read_at_us;
    return earliest_unpaced != 0 ? std::min(until, earliest_unpaced) : until;
}

/* Under the lock, after the sweep: the keep-alive timer to the first one
 * due, or cleared, and the end of the next wait. */
void set_timers()
{
    int64_t first_keep_alive = 0;
    RtspSession *head = rtsp_list_head();
    for (RtspSession *s = head->next; s != head; s = s->next) {
        if (s->deleted || !keeps_alive(s))
            continue;
        const int64_t due = s->keep_alive_time + RTSP_KEEP_ALIVE_SECONDS;
        if (first_keep_alive == 0 || due < first_keep_alive)
            first_keep_alive = due;
    }
    g_keep_alive_timer.set(first_keep_alive * 1000000);
    g_read_due_us = first_read_due();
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

/* What the receive step of a playing session saw, for its pacing. */
RtspReadOutcome outcome_of(const RtspSession *s, const Received &r, uint32_t frames_before,
                           int64_t now_us)
{
    const RtspStreamContext *ctx = s->ctx;
    RtspReadOutcome o;
    o.now_us = now_us;
    o.arrival_us = s->read_arrival_us;
    o.bytes = r.bytes;
    o.frame_number = ctx->frame_count;
    o.delivered = ctx->frame_count - frames_before;
    o.last_timestamp = static_cast<uint32_t>(ctx->info.timestamp);
    o.inside = rtspc_inside_frame(s);
    o.open_known = !ctx->taken_marker;
    o.open_timestamp = ctx->taken_timestamp;
    o.open_bytes = o.inside ? static_cast<long>(s->held + ctx->assembled) : 0;
    return o;
}

/* Until a paced read's moment the socket wakes the thread only once it
 * holds a frame's worth of bytes: a frame the camera sends early and
 * whole is read at once, while one that comes packet by packet waits for
 * the moment. Without a known frame size, or with a failed arming, only
 * the moment ends the wait. */
void arm_for_frame(RtspSession *s, const RtspReadOutcome &o)
{
    const long bytes = rtsp_pacing_wake_bytes(&s->pacing, o);
    if (bytes <= 0)
        return;
    rtsp_socket_wake_at(s, bytes);
    change_wait(s, EPOLL_CTL_MOD);
}

/* A session whose frames end at a steady lag reads when the frame in
 * progress, or the next, is expected complete; its socket wakes the thread
 * before then only for a whole frame's bytes. A frame still open at the
 * moment is read again shortly after. False when the pacing has no moment
 * to offer, or the frame's bytes woke the thread long before it: the
 * session follows its socket. Audio packets come between the frames and
 * would wait for the next one, so a session with audio is never paced. */
bool pace(RtspSession *s, const RtspReadOutcome &o)
{
    const int64_t expected = s->audio_follows ? 0 : rtsp_pacing_expected_end(&s->pacing, o);
    if (expected == 0)
        return false;
    // Further off than two frames, the learned step no longer fits what the
    // camera sends.
    const int64_t limit = 2 * rtsp_pacing_ticks_us(rtsp_pacing_frame_step(&s->pacing));
    // Half a frame read well before its moment (the socket's mark woke the
    // thread, or a read met a frame sent in a burst): the frame comes
    // faster than its pace, and its rest is read as without pacing.
    if (rtsp_pacing_half_read(&s->pacing, o) && expected - o.now_us > RTSP_COALESCE_US)
        return false;
    if (expected > o.now_us && expected - o.now_us <= limit) {
        arm_for_frame(s, o);
        put_off(s, expected, true);
        return true;
    }
    if (expected <= o.now_us && o.inside) {
        put_off(s, o.now_us + RTSP_PACING_LATE_US, true);
        return true;
    }
    return false;
}

/* With the lock held: after the receive step, the session waits for its
 * socket again, or, when the read ended inside a frame whose rest the
 * socket had not brought yet, for its put-off read; a session whose
 * frames end at a steady lag reads at the moment its pacing gives. A frame
 * never waits once its last packet is read: it was delivered during the
 * read. Nor does the first picture of a stream, which someone waits to
 * see. A put-off read that found nothing arms the socket, so that the next
 * packet wakes the thread at once. */
void after_receive(RtspSession *s, const Received &r, uint32_t frames_before, int64_t now_us)
{
    if (s->deleted || !s->waited)
        return;
    if (s->state != RTSP_STATE_PLAYING || s->ctx->frame_count == 0 || r.filled || r.bytes <= 0) {
        arm(s, now_us);
        return;
    }
    const RtspReadOutcome o = outcome_of(s, r, frames_before, now_us);
    rtsp_pacing_learn(&s->pacing, o);
    if (pace(s, o))
        return;
    if (o.inside)
        put_off(s, now_us + RTSP_COALESCE_US, false);
    else
        arm(s, now_us);
}

/* Runs the receive step of one session; only the sweep frees sessions, and
 * it runs on this thread after removing them from the wait set, so every
 * session the wait or the list gave is valid here. */
void serve(std::unique_lock<std::mutex> &held, RtspSession *s)
{
    s->busy = true;
    s->read_at_us = 0;
    s->read_at_paced = false;
    s->read_arrival_us = 0;
    const uint32_t frames_before = s->ctx->frame_count;
    held.unlock();
    const Received r = receive(s);
    // Only a camera that spreads its frames is paced, and only its reads
    // need to say when their bytes arrived.
    if (!s->arrivals_stamped && rtsp_pacing_spread(&s->pacing))
        rtsp_socket_stamp_arrivals(s);
    const int64_t now_us = monotonic_us();
    held.lock();
    s->busy = false;
    s->list_ended = s->list_ended || s->deleted;
    s->list_playing = s->state == RTSP_STATE_PLAYING;
    rtsp_list_busy_cleared();
    after_receive(s, r, frames_before, now_us);
}

bool is_tag(const epoll_event &e)
{
    return !e.data.ptr || e.data.ptr == &g_keep_alive_timer;
}

/* Whether a put-off read is to be served at now: when due, or, for a read
 * put off inside a frame, nearly due. A read paced to a frame's expected
 * end is never served early: before that moment the frame is still
 * open. */
bool read_due(const RtspSession *s, int64_t now_us)
{
    if (s->deleted || !s->waited || s->read_at_us == 0)
        return false;
    return s->read_at_us <= now_us + (s->read_at_paced ? 0 : RTSP_COALESCE_EARLY_US);
}

/* The sessions the wait found readable, then the put-off reads that are due
 * or nearly due; the number served. */
int serve_ready(const epoll_event *ready, int count)
{
    int served = 0;
    std::unique_lock<std::mutex> held(rtsp_list_lock());
    for (int i = 0; i < count; ++i) {
        if (is_tag(ready[i]))
            continue;
        RtspSession *s = static_cast<RtspSession *>(ready[i].data.ptr);
        if (!s->deleted && s->waited) {
            serve(held, s);
            ++served;
        }
    }
    const int64_t now_us = monotonic_us();
    RtspSession *head = rtsp_list_head();
    for (RtspSession *s = head->next; s != head; s = s->next)
        if (read_due(s, now_us)) {
            serve(held, s);
            ++served;
        }
    return served;
}

/* Waits for the sockets, the wake-up descriptor and the keep-alive timer,
 * until the first put-off read is due when one is. */
int wait_for_events(std::vector<epoll_event> &ready)
{
    const int room = static_cast<int>(ready.size());
    if (g_read_due_us == 0)
        return epoll_wait(g_epoll_fd, ready.data(), room, -1);
    const int64_t wait_us = std::max<int64_t>(0, g_read_due_us - monotonic_us());
    const timespec limit{static_cast<time_t>(wait_us / 1000000),
                         static_cast<long>(wait_us % 1000000) * 1000};
    const int n = epoll_pwait2(g_epoll_fd, ready.data(), room, &limit, nullptr);
    if (n >= 0 || errno != ENOSYS)
        return n;
    // A kernel older than the microsecond wait: whole milliseconds, rounded
    // up so that the read is never early.
    return epoll_wait(g_epoll_fd, ready.data(), room, static_cast<int>((wait_us + 999) / 1000));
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
        // Room for every session, the wake-up descriptor and the timer: one
        // wait serves all that are ready.
        ready.resize(g_waited_sessions + 2);
        const int n = wait_for_events(ready);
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
    for (int *fd : {&g_epoll_fd, &g_wake_fd, &g_keep_alive_timer.fd}) {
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
    g_epoll_fd = epoll_create1(EPOLL_CLOEXEC);
    if (g_wake_fd < 0 || g_keep_alive_timer.fd < 0 || g_epoll_fd < 0 ||
        !add_to_wait(g_wake_fd, nullptr, 0) ||
        !add_to_wait(g_keep_alive_timer.fd, &g_keep_alive_timer, EPOLLET)) {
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
