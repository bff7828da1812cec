#include "rtsp_socket.h"

#include "onvif_trace.h"

#include <algorithm>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <netinet/in.h>
#include <poll.h>
#include <string.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

namespace {

int wait_writable(int fd, int limit_ms)
{
    pollfd p{fd, POLLOUT, 0};
    for (;;) {
        const int n = poll(&p, 1, limit_ms);
        if (n > 0)
            return 0;
        if (n == 0)
            return -1;
        if (errno != EINTR)
            return -1;
    }
}

int socket_error(int fd)
{
    int error = 0;
    socklen_t len = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0)
        return errno;
    return error;
}

/* Camera requests are small; a full send buffer means the camera stopped
 * reading, so the wait for room is bounded. */
int send_all(void *ctx, const char *data, size_t len)
{
    const int fd = static_cast<RtspSession *>(ctx)->sock;
    while (len > 0) {
        const ssize_t n = send(fd, data, len, MSG_NOSIGNAL);
        if (n > 0) {
            data += n;
            len -= static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
            wait_writable(fd, RTSP_SEND_LIMIT_MS) == 0)
            continue;
        return -1;
    }
    return 0;
}

int64_t clock_us(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

/* The kernel stamps each arriving segment with the wall clock, and a read
 * hands over the stamp of the last one it took; the receive thread reckons
 * in monotonic time. 0 when no stamp came, or the wall clock was set in
 * between. */
int64_t arrival_of(msghdr *message)
{
    for (cmsghdr *c = CMSG_FIRSTHDR(message); c; c = CMSG_NXTHDR(message, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_TIMESTAMPNS)
            continue;
        timespec stamp{};
        memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
        const int64_t age = clock_us(CLOCK_REALTIME) -
                            (static_cast<int64_t>(stamp.tv_sec) * 1000000 + stamp.tv_nsec / 1000);
        if (age < 0 || age > RTSP_ARRIVAL_AGE_LIMIT_US)
            return 0;
        return clock_us(CLOCK_MONOTONIC) - age;
    }
    return 0;
}

/* A read of 0 bytes is the camera closing the connection: the session ends
 * instead of being woken for it again and again. */
long recv_some(void *ctx, uint8_t *data, size_t room)
{
    RtspSession *s = static_cast<RtspSession *>(ctx);
    iovec into{data, room};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    msghdr message{};
    message.msg_iov = &into;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t n = recvmsg(s->sock, &message, 0);
    if (n > 0) {
        s->read_arrival_us = arrival_of(&message);
        return static_cast<long>(n);
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return 0;
    if (n == 0)
        onvifc_trace("rtsp: camera closed the connection\n");
    return -1;
}

} // namespace

void rtsp_socket_stamp_arrivals(RtspSession *session)
{
    const int on = 1;
    setsockopt(session->sock, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
    session->arrivals_stamped = true;
}

void rtsp_socket_wake_at(RtspSession *session, long bytes)
{
    const int mark = static_cast<int>(std::max(1L, std::min<long>(bytes, INT_MAX)));
    if (mark == session->wake_bytes)
        return;
    if (setsockopt(session->sock, SOL_SOCKET, SO_RCVLOWAT, &mark, sizeof mark) == 0)
        session->wake_bytes = mark;
}

int rtsp_socket_connect(uint32_t address, uint16_t port, int limit_ms)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        onvifc_trace("\r\n Create socket err ... \r\n");
        return -1;
    }
    const int size = RTSP_SOCKET_RECV_BUFFER;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = address;
    int r = connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to);
    if (r != 0 && errno == EINPROGRESS)
        r = wait_writable(fd, limit_ms) == 0 && socket_error(fd) == 0 ? 0 : -1;
    if (r != 0) {
        onvifc_trace("rtsp conn failed, create connect failed!\n");
        close(fd);
        return -1;
    }
    return fd;
}

void rtsp_socket_attach(RtspSession *s)
{
    s->io.send = &send_all;
    s->io.recv = &recv_some;
    s->io.ctx = s;
}
