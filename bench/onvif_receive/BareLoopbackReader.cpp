#include "BareLoopbackReader.h"

#include "rtsp_session.h"
#include "rtsp_socket.h"

#include <errno.h>
#include <netinet/in.h>
#include <poll.h>
#include <string.h>
#include <sys/eventfd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <vector>

namespace {

void close_fd(int &fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

} // namespace

CBareLoopbackReader::CBareLoopbackReader(size_t block_bytes, int interval_ms)
    : block_bytes_(block_bytes > 0 ? block_bytes : 1), interval_ms_(interval_ms)
{
}

CBareLoopbackReader::~CBareLoopbackReader()
{
    stop();
}

bool CBareLoopbackReader::fail(const char *what)
{
    why_not_ = std::string(what) + ": " + strerror(errno);
    stop();
    return false;
}

/* The reading side is made as the RTSP client makes its camera connection:
 * non-blocking, with the same large receive buffer set before connecting. */
bool CBareLoopbackReader::connect_pair()
{
    listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listen_fd_ < 0)
        return fail("listening socket");
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof at;
    if (bind(listen_fd_, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0 ||
        listen(listen_fd_, 1) != 0 ||
        getsockname(listen_fd_, reinterpret_cast<sockaddr *>(&at), &len) != 0)
        return fail("listen on 127.0.0.1");

    read_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (read_fd_ < 0)
        return fail("reading socket");
    const int size = RTSP_SOCKET_RECV_BUFFER;
    setsockopt(read_fd_, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    if (connect(read_fd_, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0 &&
        errno != EINPROGRESS)
        return fail("connect");
    send_fd_ = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (send_fd_ < 0)
        return fail("accept");
    pollfd connected{read_fd_, POLLOUT, 0};
    if (poll(&connected, 1, 5000) != 1)
        return fail("connect");
    close_fd(listen_fd_);
    return true;
}

bool CBareLoopbackReader::start()
{
    stop_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (stop_fd_ < 0)
        return fail("eventfd");
    if (!connect_pair())
        return false;
    // The block is made before the fork: the child only sends and sleeps.
    const std::vector<char> block(block_bytes_, 'x');
    sender_pid_ = fork();
    if (sender_pid_ < 0)
        return fail("fork");
    if (sender_pid_ == 0)
        send_blocks(block);
    close_fd(send_fd_);
    reader_ = std::thread(&CBareLoopbackReader::read_blocks, this);
    reader_handle_ = reader_.native_handle();
    return true;
}

/* In the child process. The camera's server is another process, so the
 * reader is woken from another process as the receive thread is; a sender
 * thread of ours would wake it more cheaply than any camera does. The child
 * ends when the reading side is closed or when it is told to. */
void CBareLoopbackReader::send_blocks(const std::vector<char> &block)
{
    close_fd(read_fd_);
    close_fd(stop_fd_);
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (;;) {
        const char *data = block.data();
        size_t left = block.size();
        while (left > 0) {
            const ssize_t n = send(send_fd_, data, left, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                _exit(0);
            data += n;
            left -= static_cast<size_t>(n);
        }
        next.tv_nsec += static_cast<long>(interval_ms_) * 1000000L;
        next.tv_sec += next.tv_nsec / 1000000000L;
        next.tv_nsec %= 1000000000L;
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
        }
    }
}

/* Like the receive thread: one poll over its wake-up descriptor and the
 * socket, then one read of what the socket holds into a buffer of the same
 * room. */
void CBareLoopbackReader::read_blocks()
{
    std::vector<unsigned char> buffer(RTSP_RECV_CAPACITY + 1);
    pollfd fds[2] = {{stop_fd_, POLLIN, 0}, {read_fd_, POLLIN, 0}};
    for (;;) {
        const int n = poll(fds, 2, -1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || fds[0].revents != 0)
            return;
        if (fds[1].revents == 0)
            continue;
        const ssize_t got = recv(read_fd_, buffer.data(), RTSP_RECV_CAPACITY, 0);
        if (got > 0)
            bytes_read_.fetch_add(got, std::memory_order_relaxed);
        else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return;
    }
}

double CBareLoopbackReader::reader_cpu_seconds() const
{
    if (!reader_.joinable())
        return -1;
    clockid_t clock;
    timespec t{};
    if (pthread_getcpuclockid(reader_handle_, &clock) != 0 ||
        clock_gettime(clock, &t) != 0)
        return -1;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

long CBareLoopbackReader::blocks_read() const
{
    return bytes_read_.load(std::memory_order_relaxed) / static_cast<long>(block_bytes_);
}

void CBareLoopbackReader::stop()
{
    if (sender_pid_ > 0) {
        kill(sender_pid_, SIGTERM);
        while (waitpid(sender_pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        sender_pid_ = -1;
    }
    if (stop_fd_ >= 0) {
        const uint64_t one = 1;
        if (write(stop_fd_, &one, sizeof one) < 0) {
            // The reader still ends: the sender's end closed with it.
        }
    }
    close_fd(send_fd_);
    if (reader_.joinable())
        reader_.join();
    close_fd(read_fd_);
    close_fd(listen_fd_);
    close_fd(stop_fd_);
}
