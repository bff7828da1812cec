// One open ICMP socket for echo requests: an unprivileged datagram socket
// where the system permits one (net.ipv4.ping_group_range), else a raw socket
// (which needs CAP_NET_RAW). The pinger talks to it through this interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class IEchoChannel {
public:
  virtual ~IEchoChannel() = default;

  // True when received datagrams begin with their IP header (raw sockets).
  virtual bool WithIpHeader() const = 0;
  // Sends the request to the IPv4 address (network order); false on failure,
  // with errno's value in error.
  virtual bool Send(const unsigned char* packet, size_t length, uint32_t destination, int& error) = 0;
  // The identifier the sent request carries on the wire: a datagram socket
  // has the system put its own port there, a raw socket keeps the given one.
  virtual uint16_t WireIdentifier(uint16_t requested) const = 0;
  // Waits up to waitMs for one datagram: its length, 0 when none came in
  // time, -1 on a receive error (errno's value in error). source: the
  // sender, network order.
  virtual int Receive(unsigned char* buffer, size_t capacity, uint32_t& source, int waitMs, int& error) = 0;
  // Bounds a blocking send to the time-out; false with errno's value on failure.
  virtual bool SetSendTimeout(int timeoutMs, int& error) = 0;
};

// Opens a datagram ICMP socket, else a raw one; null when neither is permitted.
std::unique_ptr<IEchoChannel> OpenEchoChannel();
