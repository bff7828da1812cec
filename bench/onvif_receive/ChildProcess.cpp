/*
 * Runs a child with pipes on its input and output and reads what it prints line by line. Bytes
 * received beyond a newline wait in pending_ for the next read_line. On destruction the input is
 * closed before the signal and the child is waited for, so no zombie stays behind.
 */
#include "ChildProcess.h"

#include "gst_peer.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

CChildProcess::~CChildProcess()
{
    if (to_child_ >= 0)
        close(to_child_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (from_child_ >= 0)
        close(from_child_);
}

bool CChildProcess::start(const std::vector<std::string> &args)
{
    pid_ = spawn_with_pipes(args, &to_child_, &from_child_);
    return pid_ > 0;
}

bool CChildProcess::read_line(std::string *line, int guard_ms)
{
    // One deadline for the whole call: output that trickles in without a newline does not extend
    // it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(guard_ms);
    for (;;) {
        // Looked at before the deadline, so a line already received is returned even with a
        // guard_ms of 0.
        const size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            *line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              until - std::chrono::steady_clock::now())
                              .count();
        pollfd p{from_child_, POLLIN, 0};
        if (from_child_ < 0 || left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0)
            return false;
        char chunk[512];
        const ssize_t n = read(from_child_, chunk, sizeof chunk);
        if (n <= 0)
            return false;
        pending_.append(chunk, static_cast<size_t>(n));
    }
}

bool CChildProcess::write_text(const std::string &text)
{
    // A partial write counts as failure.
    return to_child_ >= 0 &&
           write(to_child_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}
