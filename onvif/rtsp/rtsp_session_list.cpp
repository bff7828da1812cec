/*
 * Keeps every session in one circular list under one lock and opens, finds and stops them. Opening
 * connects first, then registers the session and sends its first OPTIONS under the lock; from
 * there the receive thread carries it on. Stopping only marks a session and wakes that thread,
 * whose sweep frees it, so ended sessions stay in the list for a while. The find functions take no
 * lock themselves, since the stop and resize paths call them with it held and the mutex is not
 * recursive.
 */
#include "rtsp_session_list.h"

#include "onvif_trace.h"
#include "rtsp_receive_thread.h"
#include "rtsp_request.h"
#include "rtsp_socket.h"

#include <mutex>
#include <string.h>
#include <unistd.h>

namespace {

// Counting starts well above 0, the value with which rtsp_open_session reports failure.
enum { FIRST_PLAY_HANDLE = 10000 };

/* Made once and never destroyed: the receive thread runs until the process
 * ends and must not meet a destroyed lock during exit. */
struct ListState {
    std::mutex lock;
    std::condition_variable busy_done;
    // Changed and read under the lock.
    int busy_waiters = 0;         /* threads in rtsp_list_wait_not_busy */
    RtspSession head;             /* sentinel */
    uint32_t next_handle = FIRST_PLAY_HANDLE;
    int started = 0;              /* 1 running, -1 failed to start */
};

// The initialiser of a static local runs once even when threads race to it. An empty list is a
// head that points to itself, so linking and walking need no null checks.
ListState &state()
{
    static ListState *s = [] {
        ListState *made = new ListState;
        made->head.prev = &made->head;
        made->head.next = &made->head;
        return made;
    }();
    return *s;
}

// The new session goes just before the sentinel, so walks from head->next meet the oldest session
// first.
void link_at_tail(RtspSession *s)
{
    RtspSession *head = &state().head;
    s->prev = head->prev;
    s->next = head;
    head->prev->next = s;
    head->prev = s;
}

// stop_session overwrites the login with -1, which serves as the mark of a stopped session.
bool is_stopped(const RtspSession *s)
{
    return s->ctx->login_id == -1;
}

/* A session that a new open of the same triple would collide with. */
bool holds_stream(const RtspSession *s, int login_id, int channel, int stream)
{
    return !is_stopped(s) && !s->list_ended && s->ctx->login_id == login_id &&
           s->ctx->channel == channel && s->ctx->stream == stream;
}

RtspSession *find_duplicate(int login_id, int channel, int stream)
{
    RtspSession *head = rtsp_list_head();
    for (RtspSession *s = head->next; s != head; s = s->next)
        if (holds_stream(s, login_id, channel, stream))
            return s;
    return nullptr;
}

// strncpy writes no terminator when the text fills the room, hence the last line. Longer text is
// cut to size - 1 characters, and NULL becomes an empty string.
void copy_text(char *out, size_t size, const char *text)
{
    if (!text)
        text = "";
    strncpy(out, text, size - 1);
    out[size - 1] = 0;
}

void apply_setup(RtspSession *s, const RtspStreamSetup *setup)
{
    RtspStreamContext *ctx = s->ctx;
    ctx->callback = setup->callback;
    ctx->user = setup->user;
    // A limit outside 1 to 25, such as 0 or 30, becomes 25.
    ctx->rate = setup->rate_limit >= 1 && setup->rate_limit <= RTP_RATE_MAX
                    ? static_cast<uint32_t>(setup->rate_limit)
                    : static_cast<uint32_t>(RTP_RATE_MAX);
    ctx->info.width = setup->width;
    // Video is coded in blocks of 16 lines, so a 1080-line picture is often described as 68
    // blocks, or 1088 lines.
    ctx->info.height = setup->height == 1088 ? 1080 : setup->height;
    copy_text(ctx->user_name, sizeof ctx->user_name, setup->user_name);
    copy_text(ctx->password, sizeof ctx->password, setup->password);
    s->no_keep_alive = setup->no_keep_alive;
}

/* Sent under the lock, so that the receive thread cannot take the reply
 * before the session has moved to its OPTIONS state. */
bool send_first_options(RtspSession *s)
{
    if (rtsp_send_request("OPTIONS", s, nullptr, nullptr) != 1) {
        onvifc_trace("\r\nSend err...\r\n");
        return false;
    }
    s->state = RTSP_STATE_OPTIONS_SENT;
    // The first OPTIONS went out with CSeq 0; later values follow from the replies.
    ++s->cseq;
    return true;
}

// Runs under the list lock, so that two opens of the same stream cannot both pass the duplicate
// check. When it returns NULL, the socket still belongs to the caller, who closes it.
RtspSession *register_session(int login_id, const char *url, int fd, uint32_t address,
                              uint16_t port, int channel, int stream, int transport,
                              const RtspStreamSetup *setup)
{
    if (find_duplicate(login_id, channel, stream)) {
        onvifc_trace("\r\nNode exist devID is %d channel is %d stream is %d \r\n", login_id,
                     channel, stream);
        return nullptr;
    }
    RtspSession *s = rtsp_session_create(url);
    if (!s) {
        onvifc_trace("\r\nMalloc fialed %d...\r\n", 0);
        return nullptr;
    }
    s->ctx->login_id = login_id;
    s->ctx->channel = channel;
    s->ctx->stream = stream;
    link_at_tail(s);
    onvifc_trace("\r\nInsert new node :::  devid=%d,channel=%d,streamtype=%d\r\n", login_id,
                 channel, stream);
    s->play_handle = state().next_handle++;
    // Other values leave the field at its initial 255.
    if (transport == 0 || transport == 1)
        s->transport = transport;
    s->state = RTSP_STATE_NEW;
    s->sock = fd;
    s->address = address;
    s->port = port;
    s->held = 0;
    s->free_bytes = RTSP_RECV_CAPACITY;
    apply_setup(s, setup);
    rtsp_socket_attach(s);
    return s;
}

/* Marks a session as stopped once no delivery is in progress; the sweep
 * closes and frees it. */
int stop_session(std::unique_lock<std::mutex> &held, RtspSession *s)
{
    // Hidden from the duplicate check at once, so that the same stream can
    // be opened again before the sweep has freed this one.
    s->ctx->login_id = -1;
    // A stop from inside a data callback runs on the receive thread itself; waiting there for a
    // delivery to finish would wait for its own caller and never return.
    if (s->busy && !rtsp_on_receive_thread())
        rtsp_list_wait_not_busy(held, s);
    // Read after the wait, which gives up the lock: the session may have ended by itself
    // meanwhile, and the result is then -1.
    const bool was_live = !s->list_ended;
    s->deleted = true;
    s->list_ended = true;
    s->ctx->callback = nullptr;
    rtsp_wake_receive_thread();
    return was_live ? 1 : -1;
}

// Stopping the same handle twice gives -1 the second time, even if the sweep has not yet freed the
// session.
RtspSession *find_live_by_handle(uint32_t play_handle)
{
    RtspSession *s = rtsp_find_session_by_handle(play_handle);
    return s && !is_stopped(s) ? s : nullptr;
}

} // namespace

std::mutex &rtsp_list_lock()
{
    return state().lock;
}

std::condition_variable &rtsp_list_busy_done()
{
    return state().busy_done;
}

// Gives up the lock while it waits, so callers must not rely on list state they read before. The
// counter goes up before the lock is released, so rtsp_list_busy_cleared cannot miss a waiter.
void rtsp_list_wait_not_busy(std::unique_lock<std::mutex> &held, const RtspSession *s)
{
    ++state().busy_waiters;
    state().busy_done.wait(held, [s] { return !s->busy; });
    --state().busy_waiters;
}

// Nearly every turn of the receive thread clears a busy flag, and hardly
// ever does anyone wait for it.
void rtsp_list_busy_cleared()
{
    // All are woken because waiters for different sessions share one condition variable; each
    // checks its own session's flag again.
    if (state().busy_waiters > 0)
        state().busy_done.notify_all();
}

RtspSession *rtsp_list_head()
{
    return &state().head;
}

int rtsp_init(void)
{
    ListState &st = state();
    std::lock_guard<std::mutex> guard(st.lock);
    // Only the first call tries to start the thread. A failure is remembered as -1 and returned by
    // later calls without another try.
    if (st.started == 0)
        st.started = rtsp_receive_thread_start() == 1 ? 1 : -1;
    return st.started;
}

uint32_t rtsp_open_session(int login_id, const char *url, uint32_t address, uint16_t port,
                           int channel, int stream, int transport,
                           const RtspStreamSetup *setup)
{
    if (!url || !setup || (stream != 0 && stream != 1))
        return 0;
    // Connecting may take up to the time limit, so it is done before the lock is taken; otherwise
    // the other sessions would be held up by one slow camera.
    const int fd = rtsp_socket_connect(address, port, RTSP_CONNECT_LIMIT_MS);
    if (fd < 0) {
        onvifc_trace("\r\nDevice %d channel %d streamtype %d has been create rtsp session ...\r\n",
                     login_id, channel, stream);
        return 0;
    }
    uint32_t handle = 0;
    {
        std::lock_guard<std::mutex> guard(rtsp_list_lock());
        RtspSession *s = register_session(login_id, url, fd, address, port, channel, stream,
                                          transport, setup);
        if (!s) {
            onvifc_trace(
                "\r\nDevice %d channel %d streamtype %d has been create rtsp session ...\r\n",
                login_id, channel, stream);
            close(fd);
            return 0;
        }
        if (send_first_options(s)) {
            handle = s->play_handle;
        } else {
            // The session is already linked and holds the socket, so it is left to the sweep.
            // list_ended keeps it from blocking a new open of the same stream, and the caller gets
            // 0.
            s->deleted = true;
            s->list_ended = true;
        }
    }
    rtsp_wake_receive_thread();
    return handle;
}

RtspSession *rtsp_find_session_by_login(int login_id)
{
    RtspSession *head = rtsp_list_head();
    for (RtspSession *s = head->next; s != head; s = s->next)
        if (s->ctx->login_id == login_id)
            return s;
    return nullptr;
}

RtspSession *rtsp_find_session_by_handle(uint32_t play_handle)
{
    RtspSession *head = rtsp_list_head();
    for (RtspSession *s = head->next; s != head; s = s->next)
        if (s->play_handle == play_handle)
            return s;
    return nullptr;
}

int rtsp_has_session(int login_id)
{
    return rtsp_find_session_by_login(login_id) ? 1 : 0;
}

// The channel stays at -1 until the dialogue has set up an audio track, so an early call answers
// 0.
int rtsp_session_has_audio(int login_id)
{
    const RtspSession *s = rtsp_find_session_by_login(login_id);
    return s && s->audio_channel != -1 ? 1 : 0;
}

int rtsp_set_stream_size(int login_id, int stream, int height, int width)
{
    std::unique_lock<std::mutex> held(rtsp_list_lock());
    RtspSession *s = rtsp_find_session_by_login(login_id);
    if (s && s->ctx->stream != stream) {
        const uint32_t address = s->address;
        RtspSession *head = rtsp_list_head();
        s = nullptr;
        // Stopped sessions need a test of their own: their login of -1 also differs from login_id
        // and would otherwise match.
        for (RtspSession *o = head->next; o != head && !s; o = o->next)
            if (o->address == address && o->ctx->login_id != login_id && !is_stopped(o))
                s = o;
    }
    if (!s || s->ctx->stream != stream)
        return -1;
    // The receive thread reads the size while it delivers.
    if (s->busy && !rtsp_on_receive_thread())
        rtsp_list_wait_not_busy(held, s);
    s->ctx->info.width = width;
    s->ctx->info.height = height == 1088 ? 1080 : height;
    return 1;
}

int rtsp_stop_session(uint32_t play_handle)
{
    // A unique_lock, since the wait in stop_session must be able to release it.
    std::unique_lock<std::mutex> held(rtsp_list_lock());
    RtspSession *s = find_live_by_handle(play_handle);
    if (!s)
        return -1;
    return stop_session(held, s);
}

int rtsp_stop_first_session_of_login(int login_id)
{
    // Stopped sessions carry -1 as their login, so a search for it would find one of them.
    if (login_id == -1)
        return -1;
    std::unique_lock<std::mutex> held(rtsp_list_lock());
    RtspSession *s = rtsp_find_session_by_login(login_id);
    if (!s)
        return -1;
    return stop_session(held, s);
}

// Counts ended sessions too until the sweep has freed them; the sentinel is not counted.
int rtsp_session_count(void)
{
    std::lock_guard<std::mutex> guard(rtsp_list_lock());
    int n = 0;
    RtspSession *head = rtsp_list_head();
    for (RtspSession *s = head->next; s != head; s = s->next)
        ++n;
    return n;
}
