/* The floor under a receive thread on this machine: a sender process writes one
 * block of a frame's size every frame interval over a loopback TCP connection,
 * and a reader thread does nothing but wait in poll and read it, with the
 * socket set up as the RTSP receive thread sets up its own. The reader's CPU
 * per block is what the kernel alone charges for being woken once a frame and
 * taking the bytes; the sender's CPU is counted nowhere. */
#pragma once

#include <pthread.h>
#include <stddef.h>
#include <sys/types.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class CBareLoopbackReader {
public:
    CBareLoopbackReader(size_t block_bytes, int interval_ms);
    ~CBareLoopbackReader();
    CBareLoopbackReader(const CBareLoopbackReader &) = delete;
    CBareLoopbackReader &operator=(const CBareLoopbackReader &) = delete;

    /* Connects and starts both threads; false with why_not() when it cannot. */
    bool start();
    const std::string &why_not() const { return why_not_; }

    /* CPU time the reader thread has used so far; -1 when not running. */
    double reader_cpu_seconds() const;
    /* Whole blocks the reader has taken so far. */
    long blocks_read() const;
    size_t block_bytes() const { return block_bytes_; }

private:
    bool connect_pair();
    [[noreturn]] void send_blocks(const std::vector<char> &block);
    void read_blocks();
    void stop();
    bool fail(const char *what);

    const size_t block_bytes_;
    const int interval_ms_;
    int listen_fd_ = -1;
    int send_fd_ = -1;
    int read_fd_ = -1;
    int stop_fd_ = -1;
    pid_t sender_pid_ = -1;
    std::atomic<long> bytes_read_{0};
    std::thread reader_;
    pthread_t reader_handle_{};
    std::string why_not_;
};
