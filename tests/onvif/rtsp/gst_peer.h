/* Test-side handles on outside programs that serve or read RTSP on loopback:
 * GStreamer's RTSP server script as a child process for the length of a test,
 * and FFmpeg as the reference receiver of the same streams. */
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct GstPeerOptions {
    std::string auth = "none";       /* none, basic, digest or both */
    std::string user = "admin";
    std::string password = "12345";
    std::string address = "127.0.0.1";
    int port = 0;                    /* 0: the system picks one */
    int gop = 10;                    /* frames from one key frame to the next */
    int fps = 10;
    int width = 320;
    int height = 240;
    std::string pattern = "ball";    /* videotestsrc's picture */
    int quantizer = 30;              /* the encoders' fixed quantiser */
    bool shared = false;             /* one pipeline per mount for all clients */
    bool log_requests = false;       /* the server prints every request it gets */
};

/* Starts args[0] with its standard input and output on fresh pipes (either
 * may be skipped with a null pointer); the child's pid, or -1. */
pid_t spawn_with_pipes(const std::vector<std::string> &args, int *child_stdin, int *child_stdout);

/* CPU time in seconds of every thread of a process, from the scheduler's
 * nanosecond counters; -1 when the process is not there. */
double process_cpu_seconds(pid_t pid);

/* The same split into user and system time, from the kernel's ticks
 * (/proc/PID/stat); false when the process is not there. */
bool process_user_system_seconds(pid_t pid, double *user, double *system);

/* GStreamer's RTSP server script, running from start() until the object
 * goes. */
class GstPeer {
public:
    explicit GstPeer(GstPeerOptions options = {});
    ~GstPeer();
    GstPeer(const GstPeer &) = delete;
    GstPeer &operator=(const GstPeer &) = delete;

    /* Starts the script and waits for its READY line. true when it listens;
     * else why_not() says what it printed instead ("skip: ..." when
     * GStreamer's RTSP server is not installed). */
    bool start();
    bool unavailable() const { return why_not_.rfind("skip", 0) == 0; }
    const std::string &why_not() const { return why_not_; }

    /* Ends the server at once (SIGKILL), as a camera that loses power:
     * its connections close without a word. */
    void kill_now();

    int port() const { return port_; }
    /* rtsp://address:port/mount, with user:password@ when with_credentials. */
    std::string url(const std::string &mount, bool with_credentials = false) const;

    /* Waits for the next output line that begins with prefix; the line, or
     * an empty text when the server ends or guard_ms passes first. */
    std::string wait_for_line(const std::string &prefix, int guard_ms);

private:
    bool read_line(std::string *line, int guard_ms);

    GstPeerOptions options_;
    pid_t pid_ = -1;
    int stdin_ = -1;
    int stdout_ = -1;
    int port_ = 0;
    std::string pending_;
    std::string why_not_;
};

/* What FFmpeg copies from the first frames video frames of url to an H.264 or
 * H.265 elementary stream (-rtsp_transport tcp -c copy); empty when it
 * cannot be run or fails. */
std::vector<uint8_t> ffmpeg_copy_video(const std::string &url, int frames, const char *format);

/* FFmpeg's CPU time of all its threads and the video frames it passed on,
 * read together; frames is -1 when it failed. */
struct FfmpegRun {
    double cpu_seconds = 0;
    long frames = -1;
};

/* FFmpeg reading url and throwing the packets away (-c copy -f null) for as
 * long as the object lives. Each progress report it gives (ten a second)
 * is taken with its CPU time read at once, so that a window between two
 * samples counts the CPU of the frames it counts and leaves the start-up
 * before the first sample out. */
class FfmpegNullCopy {
public:
    explicit FfmpegNullCopy(const std::string &url);
    ~FfmpegNullCopy();
    FfmpegNullCopy(const FfmpegNullCopy &) = delete;
    FfmpegNullCopy &operator=(const FfmpegNullCopy &) = delete;

    /* The latest report; frames is -1 before the first and after FFmpeg
     * ended. */
    FfmpegRun sample() const;
    pid_t pid() const { return pid_; }

private:
    void follow();

    pid_t pid_ = -1;
    int out_ = -1;
    mutable std::mutex lock_;
    FfmpegRun last_;
    std::thread reader_;
};

/* The difference of two samples; frames is -1 when either is unusable. */
FfmpegRun ffmpeg_window(const FfmpegRun &before, const FfmpegRun &after);

/* Whether FFmpeg and its RTSP demuxer are on this machine. */
bool ffmpeg_available();
