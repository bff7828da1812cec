/*
 * Both ends of a measuring process that receives RTSP sessions and reports on them. In the child,
 * receiver_process_main opens the sessions, and take_frame turns each delivered video frame into
 * totals and delay histograms in one shared global. The child prints a STARTED line once its
 * sessions have delivered or the wait runs out, then one SAMPLE line per line read on standard
 * input. In the parent, CReceiverProcess launches the child and parses those lines, so start() has
 * to succeed before sample() is of use, and receiver_window subtracts two samples.
 */
#include "ReceiverProcess.h"

#include "PacedClock.h"

#include "gst_peer.h"
#include "session_support.h"

#include "rtsp_client.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace {

// One frame at 25 per second on the 90 kHz RTP clock: 3600 ticks, or 40 ms.
const uint32_t k_frame_ticks = 90000 / 25;
const int k_answer_guard_ms = 60000;

/* Delays in steps of 0.1 ms up to 200 ms; the last bucket holds the rest. */
const int k_delay_buckets = 2001;

using DelayBuckets = std::array<std::atomic<long>, k_delay_buckets>;

// The counters are atomic because frames are delivered on the receive thread while the main thread
// reads them. The two plain fields are set before the first session opens and not changed
// afterwards.
struct Receiver {
    int64_t last_packet_ns = 0;
    uint32_t early_every = 0;
    std::atomic<long> frames{0};
    std::atomic<long> missed{0};
    std::atomic<long> bytes{0};
    DelayBuckets delays{};
    DelayBuckets early_delays{};    /* of the frames sent early and whole */
};

Receiver g_receiver;

/* Per session, written only on the receive thread. */
struct ReceivedSession {
    int64_t opened_ns = 0;
    // Zero means no frame yet; the main thread polls this while the receive thread sets it.
    std::atomic<int64_t> first_ns{0};
    uint32_t first_timestamp = 0;   /* the sender's first frame, its timeline's start */
    uint32_t last_timestamp = 0;
    bool seen = false;
};

int QUILLON_CALL take_frame(int32_t, ONVIF_SDK_FrameInfo *info, unsigned char *, int32_t length,
                             intptr_t user)
{
    // Audio timestamps would be compared with the video ones below and upset the gap count and the
    // frame index.
    if (info->type == ONVIF_SDK_FRAME_AUDIO)
        return 0;
    const int64_t now = paced_clock_ns();
    ReceivedSession *c = reinterpret_cast<ReceivedSession *>(user);
    const uint32_t timestamp = static_cast<uint32_t>(info->timestamp);
    if (c->seen) {
        // Unsigned subtraction keeps the step right when the 32-bit timestamp wraps. Up to one and
        // a half frames counts as no gap; a step of 7200 gives (7200 + 1800) / 3600 - 1 = 1 missed
        // frame.
        const uint32_t step = timestamp - c->last_timestamp;
        if (step > k_frame_ticks + k_frame_ticks / 2)
            g_receiver.missed += static_cast<long>((step + k_frame_ticks / 2) / k_frame_ticks) - 1;
    } else {
        c->first_ns = now;
        c->first_timestamp = timestamp;
    }
    c->seen = true;
    c->last_timestamp = timestamp;
    // An early frame went out whole at its RTP time; the others' last
    // packet last_packet_ns after it.
    const uint32_t index = (timestamp - c->first_timestamp + k_frame_ticks / 2) / k_frame_ticks;
    // The index comes from the timestamp, not from a count of deliveries, so a lost frame does not
    // shift the pattern. With early_every 5, the early frames are those of index 4, 9, 14 and so
    // on.
    const uint32_t every = g_receiver.early_every;
    const bool early = every > 0 && index % every == every - 1;
    const int64_t age_ns = static_cast<int64_t>(paced_rtp_ticks(now) - timestamp) * 1000000000 / 90000;
    // Clamped at zero because the value becomes an array index: a frame delivered before its
    // nominal last packet time counts as no delay.
    const int64_t delay = std::max<int64_t>(0, age_ns - (early ? 0 : g_receiver.last_packet_ns));
    DelayBuckets &delays = early ? g_receiver.early_delays : g_receiver.delays;
    delays[std::min<int64_t>(delay / 100000, k_delay_buckets - 1)]++;
    g_receiver.bytes += length;
    ++g_receiver.frames;
    return 0;
}

/* Takes the delays delivered since the last call; their count. */
long delay_figures(DelayBuckets &delays, double *median, double *p99, double *max)
{
    // Each bucket is swapped with zero in one step, so a frame delivered meanwhile lands in this
    // sample or the next, but is neither lost nor counted twice.
    std::vector<long> counts(k_delay_buckets);
    long total = 0;
    for (int i = 0; i < k_delay_buckets; ++i)
        total += counts[i] = delays[i].exchange(0);
    *median = *p99 = *max = 0;
    long seen = 0;
    for (int i = 0; i < k_delay_buckets && total > 0; ++i) {
        if (counts[i] == 0)
            continue;
        // A bucket is reported by its upper edge: 0.25 ms falls into bucket 2 and reads as 0.3.
        // With six frames there and four in bucket 7, the median is 0.3, and p99 and the maximum
        // are 0.8.
        const double ms = (i + 1) / 10.0;
        if (seen < total / 2 && seen + counts[i] >= total / 2)
            *median = ms;
        if (seen < total * 99 / 100 && seen + counts[i] >= total * 99 / 100)
            *p99 = ms;
        seen += counts[i];
        *max = ms;
    }
    return total;
}

double rusage_seconds(const timeval &t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

void answer_sample()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    double median, p99, max;
    delay_figures(g_receiver.delays, &median, &p99, &max);
    double early_median, early_p99, early_max;
    const long early = delay_figures(g_receiver.early_delays, &early_median, &early_p99, &early_max);
    // The order and number of these fields must match the sscanf in CReceiverProcess::sample().
    // Frames, missed and bytes are running totals, whereas the delay figures were emptied by the
    // calls above.
    printf("SAMPLE %ld %ld %ld %.6f %.6f %ld %.1f %.1f %.1f %ld %.1f %.1f\n",
           g_receiver.frames.load(), g_receiver.missed.load(), g_receiver.bytes.load(),
           rusage_seconds(use.ru_utime), rusage_seconds(use.ru_stime),
           session_test::receive_thread_wakeups(), median, p99, max, early, early_median,
           early_max);
    // Output that does not go to a terminal is normally block buffered, so without the flush the
    // parent would wait for a line still held here.
    fflush(stdout);
}

double median_ms(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // For an even count this is the upper of the two middle values: 3 for 1, 2, 3, 4.
    return v[v.size() / 2];
}

} // namespace

int receiver_process_main(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    const std::string url = argv[0];
    const int sessions = atoi(argv[1]);
    g_receiver.last_packet_ns = atoll(argv[2]);
    g_receiver.early_every = static_cast<uint32_t>(atoi(argv[3]));
    std::vector<std::unique_ptr<ReceivedSession>> counts;
    std::vector<int32_t> handles;
    RtspClientOptions options;
    for (int i = 0; i < sessions; ++i) {
        // Allocated one by one because take_frame keeps the address, which must survive the growth
        // of the vector.
        counts.push_back(std::make_unique<ReceivedSession>());
        options.login_id = 3000 + i;
        counts.back()->opened_ns = paced_clock_ns();
        handles.push_back(rtsp_client_open(url.c_str(), nullptr, nullptr, &take_frame,
                                           reinterpret_cast<intptr_t>(counts.back().get()),
                                           &options));
    }
    const bool all = session_test::eventually(
        [&] {
            return std::all_of(counts.begin(), counts.end(),
                               [](const auto &c) { return c->first_ns.load() != 0; });
        },
        k_answer_guard_ms);
    std::vector<double> first_ms;
    for (const auto &c : counts)
        if (c->first_ns.load() != 0)
            first_ms.push_back(static_cast<double>(c->first_ns.load() - c->opened_ns) / 1e6);
    printf("STARTED %d %.1f %.1f\n", all ? 1 : 0, median_ms(first_ms),
           first_ms.empty() ? 0.0 : *std::max_element(first_ms.begin(), first_ms.end()));
    fflush(stdout);
    // Only a request wakes this thread; the receive thread is the only
    // other one.
    char request[16];
    // The text of a request is not looked at, but it must fit the buffer, as a longer line would
    // be answered more than once. End of input ends the loop.
    while (fgets(request, sizeof request, stdin))
        answer_sample();
    // Sessions are stopped while the objects their callbacks point to still exist.
    for (int32_t h : handles)
        rtsp_client_stop(h);
    return 0;
}

CReceiverProcess::CReceiverProcess(const std::string &url, int sessions, int64_t last_packet_ns,
                                   int early_every)
    : url_(url), sessions_(sessions), last_packet_ns_(last_packet_ns), early_every_(early_every)
{
}

bool CReceiverProcess::start()
{
    std::string line;
    // The child may itself spend the whole guard time waiting for first frames, so the parent
    // waits twice as long to still receive its STARTED 0 line.
    if (!child_.start({"/proc/self/exe", "--receiver", url_, std::to_string(sessions_),
                       std::to_string(last_packet_ns_), std::to_string(early_every_)}) ||
        !read_answer("STARTED", &line, 2 * k_answer_guard_ms)) {
        why_not_ = "the receiver process did not answer";
        return false;
    }
    int all = 0;
    if (sscanf(line.c_str(), "STARTED %d %lf %lf", &all, &first_median_, &first_max_) != 3 ||
        all != 1) {
        why_not_ = "not every session delivered a frame: " + line;
        return false;
    }
    return true;
}

ReceiverSample CReceiverProcess::sample()
{
    ReceiverSample s;
    std::string line;
    // On failure the default sample is returned, whose frames of -1 marks it as unanswered.
    if (!child_.write_text("S\n") || !read_answer("SAMPLE", &line, k_answer_guard_ms))
        return s;
    s.cpu_seconds = process_cpu_seconds(child_.pid());
    if (sscanf(line.c_str(), "SAMPLE %ld %ld %ld %lf %lf %ld %lf %lf %lf %ld %lf %lf", &s.frames,
               &s.missed, &s.bytes, &s.user_seconds, &s.system_seconds, &s.wake_ups,
               &s.delay_ms_median, &s.delay_ms_p99, &s.delay_ms_max, &s.early_frames,
               &s.early_delay_ms_median, &s.early_delay_ms_max) != 12)
        s.frames = -1;
    return s;
}

// Lines without the prefix are dropped. The guard time applies to each line read, not to the whole
// search.
bool CReceiverProcess::read_answer(const char *word, std::string *line, int guard_ms)
{
    // The library's trace lines share the output; answers begin with a word
    // of their own.
    while (child_.read_line(line, guard_ms))
        if (line->rfind(word, 0) == 0)
            return true;
    return false;
}

ReceiverSample receiver_window(const ReceiverSample &before, const ReceiverSample &after)
{
    // Copying the later sample keeps its delay figures and early count, which already cover only
    // the time since the previous sample; they match the window only if no other sample was taken
    // in between.
    ReceiverSample w = after;
    if (before.frames < 0 || after.frames < 0) {
        w.frames = -1;
        return w;
    }
    w.frames = after.frames - before.frames;
    w.missed = after.missed - before.missed;
    w.bytes = after.bytes - before.bytes;
    w.cpu_seconds = after.cpu_seconds - before.cpu_seconds;
    w.user_seconds = after.user_seconds - before.user_seconds;
    w.system_seconds = after.system_seconds - before.system_seconds;
    w.wake_ups = after.wake_ups - before.wake_ups;
    return w;
}
