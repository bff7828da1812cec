/*
 * Wraps one ICMP socket so that the datagram and the raw kind look alike to the caller.
 * OpenEchoChannel passes the descriptor to a CSocketEchoChannel, which closes it on destruction.
 * WireIdentifier must be asked after Send, because a datagram socket gets its port at the first
 * send.
 */
#include "util/EchoChannel.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

class CSocketEchoChannel : public IEchoChannel {
public:
  CSocketEchoChannel(int socket, bool raw)
    : m_socket(socket)
    , m_raw(raw)
  {
  }
  ~CSocketEchoChannel() override { ::close(m_socket); }
  // A copy would close the same descriptor a second time.
  CSocketEchoChannel(const CSocketEchoChannel&) = delete;
  CSocketEchoChannel& operator=(const CSocketEchoChannel&) = delete;

  bool WithIpHeader() const override { return m_raw; }

  bool Send(const unsigned char* packet, size_t length, uint32_t destination, int& error) override
  {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = destination;
    const ssize_t sent = ::sendto(m_socket, packet, length, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    // On success this may be a leftover errno, so callers must look at the result first.
    error = errno;
    return sent == static_cast<ssize_t>(length);
  }

  uint16_t WireIdentifier(uint16_t requested) const override
  {
    if (m_raw)
      return requested;
    // The socket is bound at its first send; its port is the identifier.
    sockaddr_in local{};
    socklen_t size = sizeof local;
    if (::getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &size) != 0)
      return requested;
    // The port arrives in network order, while identifiers are compared in host order.
    return ntohs(local.sin_port);
  }

  int Receive(unsigned char* buffer, size_t capacity, uint32_t& source, int waitMs, int& error) override
  {
    pollfd entry{m_socket, POLLIN, 0};
    // poll takes a negative time-out as endless, so it becomes an immediate check.
    const int ready = ::poll(&entry, 1, waitMs < 0 ? 0 : waitMs);
    // A signal counts as nothing received; the caller decides by its own deadline whether to wait
    // again.
    if (ready < 0 && errno == EINTR)
      return 0;
    if (ready <= 0) {
      error = errno;
      return ready;
    }
    sockaddr_in from{};
    socklen_t size = sizeof from;
    // The datagram can be gone between poll and this read; MSG_DONTWAIT then gives EAGAIN,
    // reported as 0, instead of blocking past the wait.
    const ssize_t received =
      ::recvfrom(m_socket, buffer, capacity, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &size);
    if (received < 0) {
      error = errno;
      return errno == EAGAIN || errno == EINTR ? 0 : -1;
    }
    source = from.sin_addr.s_addr;
    return static_cast<int>(received);
  }

  bool SetSendTimeout(int timeoutMs, int& error) override
  {
    timeval limit{};
    // 1500 ms becomes 1 s and 500000 µs. The kernel takes a time-out of 0 as no limit.
    limit.tv_sec = timeoutMs / 1000;
    limit.tv_usec = (timeoutMs % 1000) * 1000;
    const bool set = ::setsockopt(m_socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) == 0;
    error = errno;
    return set;
  }

private:
  int m_socket;  // owned, closed with the channel
  bool m_raw;    // a raw socket: answers carry the IP header
};

}  // namespace

std::unique_ptr<IEchoChannel> OpenEchoChannel()
{
  int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (socket >= 0)
    return std::make_unique<CSocketEchoChannel>(socket, false);
  socket = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (socket >= 0)
    return std::make_unique<CSocketEchoChannel>(socket, true);
  return nullptr;
}
