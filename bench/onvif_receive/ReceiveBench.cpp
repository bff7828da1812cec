// bench_quillon_receive: CPU time of the RTSP receive thread per delivered
// video frame with 1, 8, 32 and 64 live sessions of one 720p25 H.264 stream
// from GStreamer's RTSP server on 127.0.0.1, next to what FFmpeg spends per
// frame copying the same stream to nowhere over the same window. Also the
// frame rate every session gets and the frames it misses, from gaps in the
// RTP timestamps. The one-session row has a bare loopback reader beside it:
// the floor that waking once a frame and reading it costs on this machine.
// A last row has 64 sessions whose frames arrive apart, as from cameras that
// each keep their own clock, next to one such session.
//
// GStreamer's server writes each frame's packets in one block. The paced
// rows use a sender that spreads them over the frame interval as a camera
// does, 1080p25 at about 4 Mbit/s in packets of at most 1400 bytes; the
// sessions are received in a process of their own, whose whole CPU is set
// beside FFmpeg's whole process receiving the same sender over the same
// window, with the frames missed, the time to the first picture and the
// delay from a frame's last packet to its delivery.
#include "BareFloorReporter.h"
#include "BareLoopbackReader.h"
#include "ReceiverProcess.h"
#include "gst_peer.h"
#include "session_support.h"

#include "rtsp_client.h"

#include <benchmark/benchmark.h>

#include <pthread.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

const int k_fps = 25;
const int k_width = 1280;
const int k_height = 720;
const uint32_t k_rtp_step = 90000 / k_fps;
const int k_window_seconds = 10;
const char *const k_mount = "/h264-inband";
/* The bare reader's block when the session has not yet delivered a frame to
 * size it from: about what one 720p frame of this stream takes on the wire. */
const size_t k_bare_block_fallback = 31500;

/* Per session, written only on the receive thread; the counters are read by
 * the bench thread. */
struct SessionCount {
    std::atomic<long> frames{0};
    std::atomic<long> missed{0};
    std::atomic<long> bytes{0};
    uint32_t last_timestamp = 0;
    bool seen = false;
};

std::atomic<bool> g_thread_known{false};
pthread_t g_receive_thread;

int QUILLON_CALL count_frame(int32_t, ONVIF_SDK_FrameInfo *info, unsigned char *, int32_t length,
                             intptr_t user)
{
    if (!g_thread_known.load(std::memory_order_acquire)) {
        g_receive_thread = pthread_self();
        g_thread_known.store(true, std::memory_order_release);
    }
    if (info->type == ONVIF_SDK_FRAME_AUDIO)
        return 0;
    SessionCount *c = reinterpret_cast<SessionCount *>(user);
    const uint32_t timestamp = static_cast<uint32_t>(info->timestamp);
    if (c->seen) {
        const uint32_t step = timestamp - c->last_timestamp;
        if (step > k_rtp_step + k_rtp_step / 2)
            c->missed += static_cast<long>((step + k_rtp_step / 2) / k_rtp_step) - 1;
    }
    c->seen = true;
    c->last_timestamp = timestamp;
    c->bytes += length;
    ++c->frames;
    return 0;
}

double receive_thread_cpu_seconds()
{
    clockid_t clock;
    timespec t{};
    if (!g_thread_known.load(std::memory_order_acquire) ||
        pthread_getcpuclockid(g_receive_thread, &clock) != 0 || clock_gettime(clock, &t) != 0)
        return -1;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

/* GStreamer's RTSP server with the stream; or none when it cannot run. */
std::unique_ptr<GstPeer> start_peer()
{
    GstPeerOptions o;
    o.shared = true;  // one encoder for every session, as many viewers of one camera
    o.width = k_width;
    o.height = k_height;
    o.fps = k_fps;
    o.gop = 2 * k_fps;
    o.pattern = "smpte";  // its noise band keeps the pictures camera-sized
    o.quantizer = 30;
    auto server = std::make_unique<GstPeer>(o);
    if (!server->start()) {
        fprintf(stderr, "GStreamer's RTSP server: %s\n", server->why_not().c_str());
        server.reset();
    }
    return server;
}

GstPeer *peer()
{
    static std::unique_ptr<GstPeer> server = start_peer();
    return server.get();
}

/* A server of its own for FFmpeg, with its own encoder of the same picture:
 * a client that joins a shared stream upsets the timestamps the others get.
 * Sharing one with the sessions, FFmpeg's muxer reported every frame for
 * about five seconds after a session joined as out of order, so its window
 * held that reporting, and FFmpeg joining would do the same to the
 * sessions. */
GstPeer *ffmpeg_peer()
{
    static std::unique_ptr<GstPeer> server = start_peer();
    return server.get();
}

/* FFmpeg's start-up: it probes the stream for about five seconds before it
 * passes frames on. */
const int k_ffmpeg_warm_up_seconds = 6;

/* Waits until FFmpeg passes frames on and its start-up is behind it. */
bool wait_until_ffmpeg_streams(const FfmpegNullCopy &ffmpeg)
{
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 600 && ffmpeg.sample().frames <= 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_until(started + std::chrono::seconds(k_ffmpeg_warm_up_seconds));
    return ffmpeg.sample().frames > 0;
}

bool wait_until_all_deliver(const std::vector<std::unique_ptr<SessionCount>> &counts)
{
    for (int i = 0; i < 600; ++i) {
        if (std::all_of(counts.begin(), counts.end(), [](const auto &c) { return c->frames > 0; }))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void wait_until_playing(int32_t handle)
{
    for (int i = 0; i < 600 && rtsp_client_is_open(handle) && !rtsp_client_is_playing(handle); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

/* The bare reader for the one-session row, with blocks of the size the
 * session's frames have had so far; none for more sessions, where one wake-up
 * serves many frames and a peer would only add load. */
std::unique_ptr<CBareLoopbackReader> start_bare_reader(
    int sessions, const std::vector<std::unique_ptr<SessionCount>> &counts)
{
    if (sessions != 1)
        return nullptr;
    const long frames = counts.front()->frames;
    const size_t block = frames > 0 ? static_cast<size_t>(counts.front()->bytes / frames)
                                    : k_bare_block_fallback;
    auto reader = std::make_unique<CBareLoopbackReader>(block, 1000 / k_fps);
    if (!reader->start()) {
        fprintf(stderr, "bare loopback reader: %s\n", reader->why_not().c_str());
        reader.reset();
    }
    return reader;
}

void BM_ReceiveThread(benchmark::State &state)
{
    const int sessions = static_cast<int>(state.range(0));
    if (!peer() || !ffmpeg_peer()) {
        state.SkipWithError("GStreamer's RTSP server is not available");
        return;
    }
    for (auto _ : state) {
        // FFmpeg reads the same stream beside the sessions, over the same
        // window: the load that other programs put on the machine changes
        // from second to second and falls on both alike.
        FfmpegNullCopy ffmpeg(ffmpeg_peer()->url(k_mount));
        std::vector<std::unique_ptr<SessionCount>> counts;
        std::vector<int32_t> handles;
        RtspClientOptions options;
        options.width = k_width;
        options.height = k_height;
        for (int i = 0; i < sessions; ++i) {
            counts.push_back(std::make_unique<SessionCount>());
            options.login_id = 1000 + i;
            handles.push_back(rtsp_client_open(peer()->url(k_mount).c_str(), nullptr, nullptr,
                                               &count_frame,
                                               reinterpret_cast<intptr_t>(counts.back().get()),
                                               &options));
            // GStreamer's server can trip over PLAY requests for one shared
            // media that arrive together; one join at a time keeps it up.
            wait_until_playing(handles.back());
        }
        const bool all_deliver = wait_until_all_deliver(counts);
        const bool ffmpeg_streams = wait_until_ffmpeg_streams(ffmpeg);
        std::unique_ptr<CBareLoopbackReader> bare = start_bare_reader(sessions, counts);
        std::this_thread::sleep_for(std::chrono::seconds(1));

        std::vector<long> frames_before;
        std::vector<long> missed_before;
        long bytes_before = 0;
        for (const auto &c : counts) {
            bytes_before += c->bytes;
            frames_before.push_back(c->frames);
            missed_before.push_back(c->missed);
        }
        const double cpu_before = receive_thread_cpu_seconds();
        const double bare_cpu_before = bare ? bare->reader_cpu_seconds() : -1;
        const long bare_blocks_before = bare ? bare->blocks_read() : 0;
        const FfmpegRun ffmpeg_before = ffmpeg.sample();
        const auto wall_before = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(k_window_seconds));
        const double cpu_after = receive_thread_cpu_seconds();
        const double bare_cpu_after = bare ? bare->reader_cpu_seconds() : -1;
        const long bare_blocks = bare ? bare->blocks_read() - bare_blocks_before : 0;
        const FfmpegRun ffmpeg_run = ffmpeg_window(ffmpeg_before, ffmpeg.sample());
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                                          wall_before).count();
        long frames = 0;
        long bytes = -bytes_before;
        long missed_min = -1;
        long missed_max = 0;
        double rate_min = 1e9;
        double rate_max = 0;
        for (size_t i = 0; i < counts.size(); ++i) {
            const long f = counts[i]->frames - frames_before[i];
            const long m = counts[i]->missed - missed_before[i];
            frames += f;
            bytes += counts[i]->bytes;
            rate_min = std::min(rate_min, static_cast<double>(f) / wall);
            rate_max = std::max(rate_max, static_cast<double>(f) / wall);
            missed_min = missed_min < 0 ? m : std::min(missed_min, m);
            missed_max = std::max(missed_max, m);
        }
        for (int32_t h : handles)
            rtsp_client_stop(h);
        const size_t bare_block_bytes = bare ? bare->block_bytes() : 0;
        bare.reset();
        state.SetIterationTime(wall);

        const double per_frame = frames > 0 ? (cpu_after - cpu_before) / static_cast<double>(frames) : 0;
        const double ffmpeg_per_frame =
            ffmpeg_streams && ffmpeg_run.frames > 0
                ? ffmpeg_run.cpu_seconds / static_cast<double>(ffmpeg_run.frames)
                : -1;
        printf("ffmpeg -c copy -f null beside them: %.1f us CPU per frame (%ld frames, %.3f s CPU "
               "in %.1f s)\n",
               ffmpeg_per_frame * 1e6, ffmpeg_run.frames, ffmpeg_run.cpu_seconds, wall);
        state.counters["ffmpeg_us_cpu_per_frame"] = ffmpeg_per_frame * 1e6;
        state.counters["us_cpu_per_frame"] = per_frame * 1e6;
        state.counters["ratio_to_ffmpeg"] = ffmpeg_per_frame > 0 ? per_frame / ffmpeg_per_frame : 0;
        state.counters["fps_min"] = rate_min;
        state.counters["fps_max"] = rate_max;
        state.counters["missed_max"] = static_cast<double>(missed_max);
        state.counters["kB_per_frame"] = frames > 0 ? static_cast<double>(bytes) / 1e3 / static_cast<double>(frames) : 0;
        // Frames missing from every session were not sent; those missing
        // from some sessions only were lost by the client.
        printf("receive %2d sessions: %.1f us CPU per frame, ratio to ffmpeg %.3f (target <= 0.25); "
               "per session %.2f to %.2f fps (source %d), missed frames %ld to %ld per session, "
               "%.1f kB per frame%s\n",
               sessions, per_frame * 1e6,
               ffmpeg_per_frame > 0 ? per_frame / ffmpeg_per_frame : 0.0, rate_min, rate_max,
               k_fps, missed_min, missed_max,
               frames > 0 ? static_cast<double>(bytes) / 1e3 / static_cast<double>(frames) : 0.0,
               all_deliver ? "" : " (some sessions never played)");
        if (bare_block_bytes > 0) {
            const double bare_per_frame =
                bare_blocks > 0 && bare_cpu_before >= 0 && bare_cpu_after >= 0
                    ? (bare_cpu_after - bare_cpu_before) / static_cast<double>(bare_blocks)
                    : -1;
            printf("bare loopback reader beside them: %.1f us CPU per frame, ratio to ffmpeg %.3f "
                   "(%ld blocks of %.1f kB, one every %d ms; ours %.2f times it)\n",
                   bare_per_frame * 1e6,
                   ffmpeg_per_frame > 0 && bare_per_frame > 0 ? bare_per_frame / ffmpeg_per_frame
                                                              : 0.0,
                   bare_blocks, static_cast<double>(bare_block_bytes) / 1e3, 1000 / k_fps,
                   bare_per_frame > 0 ? per_frame / bare_per_frame : 0.0);
            CBareFloorReporter::add_window("BM_ReceiveThread", std::to_string(sessions),
                                           per_frame * 1e6, bare_per_frame * 1e6,
                                           ffmpeg_per_frame * 1e6);
        }
    }
}

/* Our scripted server: every connection on a thread of its own with its own
 * frame clock, so the sessions' frames arrive apart and nearly every wake-up
 * of the receive thread serves one frame. Its frames are a few bytes, which
 * leaves the cost of the wait itself to be seen. */
session_test::PeerProcess *script_peer()
{
    static auto server = std::make_unique<session_test::PeerProcess>(
        RTSP_SCRIPT_SERVER, std::vector<std::string>{});
    if (server->port() <= 0)
        return nullptr;
    return server.get();
}

struct ApartWindow {
    double us_per_frame = -1;
    long frames = 0;
    long missed = 0;
    double wake_ups_per_frame = 0;
};

ApartWindow receive_apart(int sessions)
{
    ApartWindow w;
    const std::string url =
        "rtsp://127.0.0.1:" + std::to_string(script_peer()->port()) + "/script";
    std::vector<std::unique_ptr<SessionCount>> counts;
    std::vector<int32_t> handles;
    RtspClientOptions options;
    for (int i = 0; i < sessions; ++i) {
        counts.push_back(std::make_unique<SessionCount>());
        options.login_id = 2000 + i;
        handles.push_back(rtsp_client_open(url.c_str(), nullptr, nullptr, &count_frame,
                                           reinterpret_cast<intptr_t>(counts.back().get()),
                                           &options));
        // Joins spread over a frame interval put the sessions' clocks apart.
        std::this_thread::sleep_for(std::chrono::microseconds(1000000 / k_fps / sessions));
    }
    if (wait_until_all_deliver(counts)) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        long frames_before = 0;
        long missed_before = 0;
        for (const auto &c : counts) {
            frames_before += c->frames;
            missed_before += c->missed;
        }
        const double cpu_before = receive_thread_cpu_seconds();
        const long wake_ups_before = session_test::receive_thread_wakeups();
        std::this_thread::sleep_for(std::chrono::seconds(k_window_seconds));
        const double cpu_after = receive_thread_cpu_seconds();
        const long wake_ups = session_test::receive_thread_wakeups() - wake_ups_before;
        for (const auto &c : counts) {
            w.frames += c->frames;
            w.missed += c->missed;
        }
        w.frames -= frames_before;
        w.missed -= missed_before;
        if (w.frames > 0) {
            w.us_per_frame = (cpu_after - cpu_before) * 1e6 / static_cast<double>(w.frames);
            w.wake_ups_per_frame = static_cast<double>(wake_ups) / static_cast<double>(w.frames);
        }
    }
    for (int32_t h : handles)
        rtsp_client_stop(h);
    for (int i = 0; i < 500 && rtsp_client_session_count() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return w;
}

void BM_ReceiveApart(benchmark::State &state)
{
    const int sessions = static_cast<int>(state.range(0));
    if (!script_peer()) {
        state.SkipWithError("the scripted RTSP server did not start");
        return;
    }
    for (auto _ : state) {
        const ApartWindow one = receive_apart(1);
        const ApartWindow many = receive_apart(sessions);
        state.SetIterationTime(2.0 * k_window_seconds);
        const double ratio = one.us_per_frame > 0 ? many.us_per_frame / one.us_per_frame : 0;
        state.counters["us_cpu_per_frame"] = many.us_per_frame;
        state.counters["one_session_us_cpu_per_frame"] = one.us_per_frame;
        state.counters["ratio_to_one_session"] = ratio;
        printf("receive %d sessions with frames apart: %.1f us CPU per frame (%ld frames, "
               "%ld missed, %.2f wake-ups per frame); one such session %.1f us (%ld frames, "
               "%.2f wake-ups per frame); ratio %.2f\n",
               sessions, many.us_per_frame, many.frames, many.missed, many.wake_ups_per_frame,
               one.us_per_frame, one.frames, one.wake_ups_per_frame, ratio);
    }
}

/* The paced sender: each frame's packets go out over this part of the
 * frame interval, the last one at its end. */
const double k_paced_spread = 0.9;
const int64_t k_paced_last_packet_ns = static_cast<int64_t>(k_paced_spread * 1e9 / k_fps);
const int k_paced_window_seconds = 15;

/* The early rows' sender sends every 25th frame, one a second, whole at
 * the start of its interval: 36 ms before its last packet would be due. */
const int k_paced_early_every = 25;

/* rtsp://127.0.0.1:port/paced of the run's paced sender that sends every
 * early_every-th frame early (0: none); empty when it did not start. */
std::string paced_url(int early_every)
{
    static std::map<int, std::unique_ptr<CChildProcess>> servers;
    static std::map<int, std::string> urls;
    if (urls.count(early_every))
        return urls[early_every];
    auto server = std::make_unique<CChildProcess>();
    std::string line;
    int port = 0;
    if (!server->start({BENCH_PACED_SERVER, BENCH_PACED_STREAM, std::to_string(k_fps),
                        std::to_string(k_paced_spread), std::to_string(early_every)}) ||
        !server->read_line(&line, 60000) || sscanf(line.c_str(), "READY %d", &port) != 1) {
        fprintf(stderr, "paced RTSP server: %s\n", line.c_str());
        port = 0;
    }
    servers[early_every] = std::move(server);
    urls[early_every] = port > 0 ? "rtsp://127.0.0.1:" + std::to_string(port) + "/paced" : "";
    return urls[early_every];
}

struct UserSystem {
    double user = 0;
    double system = 0;
};

UserSystem user_system(pid_t pid)
{
    UserSystem t;
    process_user_system_seconds(pid, &t.user, &t.system);
    return t;
}

void BM_ReceivePaced(benchmark::State &state)
{
    const int sessions = static_cast<int>(state.range(0));
    const int early_every = static_cast<int>(state.range(1));
    const std::string url = paced_url(early_every);
    if (url.empty()) {
        state.SkipWithError("the paced RTSP server did not start");
        return;
    }
    for (auto _ : state) {
        // Both receivers read the same sender over the same window, so the
        // load other programs put on the machine falls on both alike.
        FfmpegNullCopy ffmpeg(url);
        CReceiverProcess ours(url, sessions, k_paced_last_packet_ns, early_every);
        if (!ours.start()) {
            state.SkipWithError(ours.why_not().c_str());
            return;
        }
        const bool ffmpeg_streams = wait_until_ffmpeg_streams(ffmpeg);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const ReceiverSample before = ours.sample();
        const FfmpegRun ffmpeg_before = ffmpeg.sample();
        const UserSystem ffmpeg_split_before = user_system(ffmpeg.pid());
        const auto wall_before = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(k_paced_window_seconds));
        const ReceiverSample w = receiver_window(before, ours.sample());
        const FfmpegRun ffmpeg_run = ffmpeg_window(ffmpeg_before, ffmpeg.sample());
        const UserSystem ffmpeg_split = user_system(ffmpeg.pid());
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_before).count();
        state.SetIterationTime(wall);

        const double per_frame = w.frames > 0 ? w.cpu_seconds / static_cast<double>(w.frames) : 0;
        const double ffmpeg_per_frame =
            ffmpeg_streams && ffmpeg_run.frames > 0
                ? ffmpeg_run.cpu_seconds / static_cast<double>(ffmpeg_run.frames)
                : -1;
        const double ratio = ffmpeg_per_frame > 0 ? per_frame / ffmpeg_per_frame : 0;
        const double expected = static_cast<double>(sessions) * k_fps * wall;
        state.counters["us_cpu_per_frame"] = per_frame * 1e6;
        state.counters["ffmpeg_us_cpu_per_frame"] = ffmpeg_per_frame * 1e6;
        state.counters["ratio_to_ffmpeg"] = ratio;
        state.counters["missed"] = static_cast<double>(w.missed);
        state.counters["first_picture_ms"] = ours.first_picture_ms_median();
        state.counters["delay_ms_p99"] = w.delay_ms_p99;
        state.counters["wake_ups_per_frame"] =
            w.frames > 0 ? static_cast<double>(w.wake_ups) / static_cast<double>(w.frames) : 0;
        printf("paced %2d sessions: whole process %.1f us CPU per frame (user %.3f s, system "
               "%.3f s, %ld frames of %.0f, %.2f wake-ups of the receive thread per frame, "
               "%.1f kB per frame); ratio to ffmpeg %.3f (target <= 0.25); missed frames %ld "
               "(target 0); first picture %.1f ms median, %.1f ms at most; delay after a "
               "frame's last packet %.1f ms median, %.1f ms p99, %.1f ms at most\n",
               sessions, per_frame * 1e6, w.user_seconds, w.system_seconds, w.frames, expected,
               w.frames > 0 ? static_cast<double>(w.wake_ups) / static_cast<double>(w.frames) : 0.0,
               w.frames > 0 ? static_cast<double>(w.bytes) / 1e3 / static_cast<double>(w.frames) : 0.0,
               ratio, w.missed, ours.first_picture_ms_median(), ours.first_picture_ms_max(),
               w.delay_ms_median, w.delay_ms_p99, w.delay_ms_max);
        if (early_every > 0) {
            state.counters["early_delay_ms_median"] = w.early_delay_ms_median;
            state.counters["early_delay_ms_max"] = w.early_delay_ms_max;
            printf("  of them %ld sent early, whole at the start of their interval (%.0f ms "
                   "before their last packet is due): delivered %.1f ms median, %.1f ms at "
                   "most after they were sent (target < 10 ms)\n",
                   w.early_frames, k_paced_last_packet_ns / 1e6, w.early_delay_ms_median,
                   w.early_delay_ms_max);
        }
        printf("ffmpeg -c copy -f null beside them: whole process %.1f us CPU per frame (user "
               "%.2f s, system %.2f s, %ld frames)\n",
               ffmpeg_per_frame * 1e6, ffmpeg_split.user - ffmpeg_split_before.user,
               ffmpeg_split.system - ffmpeg_split_before.system, ffmpeg_run.frames);
    }
}

double smallest(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

/* One session wakes the thread once a frame, and what a wake-up costs
 * varies with what else the machine runs: its figure is the median of five
 * windows, with the smallest beside it. */
BENCHMARK(BM_ReceiveThread)->Arg(1)->Repetitions(5)->ComputeStatistics("min", smallest)
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ReceiveThread)->Arg(8)->Arg(32)->Arg(64)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kSecond);
/* The paced rows against the sender that spreads each frame's packets; the
 * one-session figure is the median of five windows. The early rows' sender
 * sends one frame a second early and whole; their delay figures are of the
 * other frames, with the early ones' beside them. */
BENCHMARK(BM_ReceivePaced)->ArgNames({"sessions", "early_every"})->Args({1, 0})->Repetitions(5)
    ->ComputeStatistics("min", smallest)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ReceivePaced)->ArgNames({"sessions", "early_every"})->Args({32, 0})->Repetitions(3)
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ReceivePaced)->ArgNames({"sessions", "early_every"})
    ->Args({1, k_paced_early_every})->Args({32, k_paced_early_every})->Repetitions(2)
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ReceiveApart)->Arg(64)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    // The paced rows' receiver: this program again, in a process of its own.
    if (argc > 1 && strcmp(argv[1], "--receiver") == 0)
        return receiver_process_main(argc - 2, argv + 2);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CBareFloorReporter display(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&display);
    benchmark::Shutdown();
    return 0;
}
