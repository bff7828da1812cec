// The system's reachability check: one ICMP echo request, answered within the
// time-out, with console-style progress texts as a command-line ping writes
// them. Without permission for any ICMP socket it tries a TCP connect to the
// device's port instead.
#pragma once

#include "util/EchoChannel.h"
#include "util/Reachability.h"

#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

class CIcmpPinger : public IReachability {
public:
  using ChannelOpener = std::function<std::unique_ptr<IEchoChannel>()>;

  // Opens the system's ICMP sockets and writes to the standard streams.
  CIcmpPinger();
  // For tests: channels from opener, texts to out and err.
  CIcmpPinger(ChannelOpener opener, std::ostream& out, std::ostream& err);

  // Reentrant: each call has its own socket and its own sequence number, and
  // waits at most about timeoutMs in all, however many unrelated answers come.
  bool PingHost(const char* host, int timeoutMs, uint16_t port) override;

private:
  bool Resolve(const char* host, uint32_t& address, std::string& dotted);
  bool Echo(IEchoChannel& channel, uint32_t address, const std::string& dotted, int timeoutMs);
  bool Connect(uint32_t address, uint16_t port, int timeoutMs);
  bool WriteReply(const IEchoChannel& channel, const unsigned char* answer, size_t length, uint32_t source,
                  std::chrono::steady_clock::time_point start, const std::string& dotted);
  void WriteStatistics(const std::string& dotted, bool received);
  static uint16_t NextSequence();

  ChannelOpener m_opener;  // opens one ICMP channel per call, null when none is permitted
  std::ostream& m_out;     // progress texts
  std::ostream& m_err;     // failure texts
};
