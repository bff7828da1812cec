// The system's reachability check: one ICMP echo request, answered within the
// time-out, with console-style progress texts as a command-line ping writes
// them. Without permission for any ICMP socket it tries a TCP connect to the
// device's port instead.
//
// The texts of one check are gathered on the caller's thread and handed to
// their sinks whole when it ends, so that checks running at once on several
// threads neither share a stream nor cut into each other's texts.
#pragma once

#include "util/EchoChannel.h"
#include "util/Reachability.h"

#include <chrono>
#include <functional>
#include <iosfwd>
#include <sstream>
#include <memory>
#include <string>

class CIcmpPinger : public IReachability {
public:
  using ChannelOpener = std::function<std::unique_ptr<IEchoChannel>()>;
  // Takes the progress or the failure texts of one check, once it has ended.
  using TextSink = std::function<void(const std::string& texts)>;

  // Opens the system's ICMP sockets. The progress texts go nowhere and each
  // check's failure texts become one line of the core's error log: the
  // standard streams belong to the program the library runs in (a console
  // tool's output must hold only its own lines).
  CIcmpPinger();
  CIcmpPinger(ChannelOpener opener, TextSink out, TextSink err);
  // For tests: channels from opener, texts appended to out and err.
  CIcmpPinger(ChannelOpener opener, std::ostream& out, std::ostream& err);

  // Reentrant: each call has its own socket and its own sequence number, and
  // waits at most about timeoutMs in all, however many unrelated answers come.
  bool PingHost(const char* host, int timeoutMs, uint16_t port) override;

private:
  // What one check has written so far.
  struct STexts {
    std::ostringstream out;  // progress
    std::ostringstream err;  // failures
  };

  bool Check(const char* host, int timeoutMs, uint16_t port, STexts& texts);
  static bool Resolve(const char* host, uint32_t& address, std::string& dotted, STexts& texts);
  static bool Echo(IEchoChannel& channel, uint32_t address, const std::string& dotted, int timeoutMs, STexts& texts);
  static bool Connect(uint32_t address, uint16_t port, int timeoutMs, STexts& texts);
  static bool WriteReply(const IEchoChannel& channel, const unsigned char* answer, size_t length, uint32_t source,
                         std::chrono::steady_clock::time_point start, const std::string& dotted, STexts& texts);
  static void WriteStatistics(const std::string& dotted, bool received, STexts& texts);
  static uint16_t NextSequence();

  ChannelOpener m_opener;  // opens one ICMP channel per call, null when none is permitted
  TextSink m_out;          // progress texts
  TextSink m_err;          // failure texts
};
