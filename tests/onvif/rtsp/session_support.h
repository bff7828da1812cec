// Helpers of the session tests: a peer server as a child process whose
// printed lines can be followed, and a frame sink for the data callback.
#pragma once

#include "frame_format.h"
#include "quillon.h"
#include "rtsp_receive_thread.h"

#include <chrono>
#include <condition_variable>
#include <dirent.h>
#include <fstream>
#include <mutex>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace session_test {

/* Limits that only keep a broken run from hanging; no test measures time. */
constexpr int k_guard_ms = 60000;

/* A peer run by /usr/bin/python3 with its arguments; it serves while its
 * standard input stays open and prints its port as its first line. */
class PeerProcess {
public:
    PeerProcess(const char *script, const std::vector<std::string> &args)
    {
        int in[2];
        int out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            std::vector<char *> argv;
            argv.push_back(const_cast<char *>("python3"));
            argv.push_back(const_cast<char *>(script));
            for (const std::string &a : args)
                argv.push_back(const_cast<char *>(a.c_str()));
            argv.push_back(nullptr);
            execv("/usr/bin/python3", argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        stdin_ = in[1];
        stdout_ = out[0];
        first_ = next_line(k_guard_ms);
    }
    ~PeerProcess()
    {
        if (stdin_ >= 0)
            close(stdin_);
        if (stdout_ >= 0)
            close(stdout_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    PeerProcess(const PeerProcess &) = delete;
    PeerProcess &operator=(const PeerProcess &) = delete;

    const std::string &first_line() const { return first_; }
    int port() const { return first_.empty() ? -1 : std::stoi(first_); }

    /* The next printed line, or "" when none came within limit_ms. */
    std::string next_line(int limit_ms)
    {
        std::string line;
        for (;;) {
            const size_t end = pending_.find('\n');
            if (end != std::string::npos) {
                line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                return line;
            }
            pollfd p{stdout_, POLLIN, 0};
            if (poll(&p, 1, limit_ms) <= 0)
                return {};
            char chunk[512];
            const ssize_t n = read(stdout_, chunk, sizeof chunk);
            if (n <= 0)
                return {};
            pending_.append(chunk, static_cast<size_t>(n));
        }
    }

    /* Reads lines until one equals text; false when the peer went quiet. */
    bool wait_for_line(const std::string &text, int limit_ms = k_guard_ms,
                       std::vector<std::string> *seen = nullptr)
    {
        for (;;) {
            const std::string line = next_line(limit_ms);
            if (line.empty())
                return false;
            if (seen)
                seen->push_back(line);
            if (line == text)
                return true;
        }
    }

private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    int stdout_ = -1;
    std::string first_;
    std::string pending_;
};

/* One delivered frame, copied during the callback. */
struct Frame {
    int32_t play_handle;
    ONVIF_SDK_FrameInfo info;
    std::vector<uint8_t> bytes;
    int64_t delivered_ns;      /* CLOCK_MONOTONIC, when the callback came */
};

inline int64_t monotonic_ns()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

/* Collects the frames of a data callback; user value = FrameSink*. */
class FrameSink {
public:
    static int QUILLON_CALL callback(int32_t play_handle, ONVIF_SDK_FrameInfo *info,
                                     unsigned char *buffer, int32_t length, intptr_t user)
    {
        auto *self = reinterpret_cast<FrameSink *>(user);
        self->take(play_handle, info, buffer, length);
        return 0;
    }

    intptr_t user() { return reinterpret_cast<intptr_t>(this); }

    /* True once count frames have arrived. */
    bool wait_for(size_t count, int limit_ms = k_guard_ms)
    {
        std::unique_lock<std::mutex> held(lock_);
        return arrived_.wait_for(held, std::chrono::milliseconds(limit_ms),
                                 [&] { return frames_.size() >= count; });
    }

    std::vector<Frame> frames()
    {
        std::lock_guard<std::mutex> held(lock_);
        return frames_;
    }

    size_t count()
    {
        std::lock_guard<std::mutex> held(lock_);
        return frames_.size();
    }

protected:
    virtual void take(int32_t play_handle, const ONVIF_SDK_FrameInfo *info,
                      const unsigned char *buffer, int32_t length)
    {
        Frame f{play_handle, *info, std::vector<uint8_t>(buffer, buffer + length),
                monotonic_ns()};
        std::lock_guard<std::mutex> held(lock_);
        frames_.push_back(std::move(f));
        arrived_.notify_all();
    }

private:
    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<Frame> frames_;
};

/* Polls a condition until it holds or the guard runs out. */
template <typename Condition>
bool eventually(Condition condition, int limit_ms = k_guard_ms)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        usleep(10000);
    }
    return true;
}

/* The receive thread's folder under /proc/self/task; empty when not found. */
inline std::string receive_thread_dir()
{
    DIR *tasks = opendir("/proc/self/task");
    if (!tasks)
        return {};
    std::string found;
    while (const dirent *e = readdir(tasks)) {
        const std::string dir = std::string("/proc/self/task/") + e->d_name;
        std::ifstream comm(dir + "/comm");
        std::string name;
        if (std::getline(comm, name) && name == RTSP_RECEIVE_THREAD_NAME)
            found = dir;
    }
    closedir(tasks);
    return found;
}

/* The times the receive thread has gone to sleep and been woken, from the
 * kernel's count of its voluntary context switches; -1 when not found. */
inline long receive_thread_wakeups()
{
    const std::string dir = receive_thread_dir();
    if (dir.empty())
        return -1;
    std::ifstream status(dir + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            return std::stol(line.substr(line.find(':') + 1));
    return -1;
}

/* Whether the receive thread sits in its wait without a time limit: the
 * kernel's record of the call it is blocked in is epoll_wait (or
 * epoll_pwait) with a timeout of -1. A thread just started may still take
 * the session lock or block elsewhere on its way there. */
inline bool receive_thread_waits_without_limit()
{
    const std::string dir = receive_thread_dir();
    if (dir.empty())
        return false;
    std::ifstream syscall(dir + "/syscall");
    long number = -1;
    std::string fd, events, max_events, timeout;
    if (!(syscall >> number >> fd >> events >> max_events >> timeout))
        return false;
    constexpr long k_epoll_wait = 232;
    constexpr long k_epoll_pwait = 281;
    return (number == k_epoll_wait || number == k_epoll_pwait) &&
           (timeout == "0xffffffffffffffff" || timeout == "0xffffffff");
}

} // namespace session_test
