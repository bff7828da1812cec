/*
 * Checks whether a host can be reached, by one ICMP echo or, when no ICMP socket can be opened, by
 * a TCP connect to a given port. PingHost runs Check, which resolves the host, opens a channel and
 * goes on to Echo or Connect. Each step adds its console-style text to an STexts that belongs to
 * the call, and PingHost passes the collected text to the sinks at the end, so that one check's
 * output stays together.
 */
#include "util/IcmpPinger.h"

#include "util/EchoPacket.h"
#include "util/WriteLogThread.h"

#include <QString>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <ostream>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

const size_t kAnswerBufferSize = 1024;
const size_t kIpv4HeaderSize = 20;

int millisecondsLeft(Clock::time_point deadline)
{
  // Rounds down, so less than a millisecond counts as no time left.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

std::string dottedText(uint32_t address)
{
  char text[INET_ADDRSTRLEN] = {};
  in_addr value{};
  value.s_addr = address;
  ::inet_ntop(AF_INET, &value, text, sizeof text);
  return text;
}

// One error-log line for a check's failure texts, which are written for a
// console: their line ends and tabs become single spaces.
void logFailure(const std::string& texts)
{
  const QString line = QString::fromLocal8Bit(texts.data(), static_cast<int>(texts.size())).simplified();
  if (!line.isEmpty())
    CWriteLogThread::GetInstance()->Enqueue(line);
}

}  // namespace

// The default pinger has an empty output sink, which PingHost skips, so only the error texts go
// anywhere: to the log.
CIcmpPinger::CIcmpPinger()
  : CIcmpPinger(&OpenEchoChannel, TextSink(), &logFailure)
{
}

CIcmpPinger::CIcmpPinger(ChannelOpener opener, TextSink out, TextSink err)
  : m_opener(std::move(opener))
  , m_out(std::move(out))
  , m_err(std::move(err))
{
}

// The lambdas keep references, so both streams must outlive the pinger.
CIcmpPinger::CIcmpPinger(ChannelOpener opener, std::ostream& out, std::ostream& err)
  : CIcmpPinger(
      std::move(opener), [&out](const std::string& texts) { out << texts << std::flush; },
      [&err](const std::string& texts) { err << texts << std::flush; })
{
}

uint16_t CIcmpPinger::NextSequence()
{
  // Concurrent checks of this process share the identifier on a raw socket;
  // their own sequence numbers keep them from taking each other's answers.
  static std::atomic<uint16_t> next{0};
  // Wraps to 0 after 65535, so a number comes back only after 65536 checks.
  return ++next;
}

bool CIcmpPinger::PingHost(const char* host, int timeoutMs, uint16_t port)
{
  if (!host)
    return false;
  STexts texts;
  const bool reached = Check(host, timeoutMs, port, texts);
  const std::string out = texts.out.str();
  const std::string err = texts.err.str();
  if (m_out && !out.empty())
    m_out(out);
  if (m_err && !err.empty())
    m_err(err);
  return reached;
}

bool CIcmpPinger::Check(const char* host, int timeoutMs, uint16_t port, STexts& texts)
{
  uint32_t address = 0;
  std::string dotted;
  if (!Resolve(host, address, dotted, texts))
    return false;
  // An empty opener is treated like one that could not open a socket.
  std::unique_ptr<IEchoChannel> channel = m_opener ? m_opener() : nullptr;
  if (channel)
    return Echo(*channel, address, dotted, timeoutMs, texts);
  // TCP is tried only when there is no channel; an unanswered echo is final. Port 0 turns this
  // fallback off.
  if (port != 0)
    return Connect(address, port, timeoutMs, texts);
  texts.out << "Create socket error" << std::endl;
  return false;
}

bool CIcmpPinger::Resolve(const char* host, uint32_t& address, std::string& dotted, STexts& texts)
{
  in_addr value{};
  if (::inet_pton(AF_INET, host, &value) == 1) {
    address = value.s_addr;
    dotted = host;
    texts.out << "Pinging " << host << " with 32 bytes of data:\n";
    return true;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Naming one socket type keeps getaddrinfo from listing an address once for each type; only the
  // first entry is used.
  hints.ai_socktype = SOCK_RAW;
  addrinfo* found = nullptr;
  // Blocks for as long as the resolver takes, which timeoutMs does not limit; a dotted address has
  // already returned above.
  if (::getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) {
    texts.out << "Ping request could not find host " << host << ". "
              << "Please check the name and try again." << std::endl;
    return false;
  }
  // The AF_INET hint makes this cast valid, and the address must be copied before the list is
  // freed.
  address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
  ::freeaddrinfo(found);
  dotted = dottedText(address);
  texts.out << "\nPinging " << host << " [" << dotted << "]" << " with 32 bytes of data:" << std::endl;
  return true;
}

bool CIcmpPinger::Echo(IEchoChannel& channel, uint32_t address, const std::string& dotted, int timeoutMs,
                       STexts& texts)
{
  int error = 0;
  // Must come before Send, which could otherwise block past the deadline computed below.
  if (!channel.SetSendTimeout(timeoutMs, error)) {
    texts.err << "failed to set send timeout: " << error << std::endl;
    return false;
  }
  const uint16_t sequence = NextSequence();
  // Reaches the wire only on a raw socket; a datagram socket puts its port there instead.
  const uint16_t identifier = static_cast<uint16_t>(::getpid() & 0xFFFF);
  unsigned char request[kEchoRequestSize];
  BuildEchoRequest(identifier, sequence, request);

  // Taken before the send, so the reported time covers the whole round trip.
  const Clock::time_point start = Clock::now();
  // One deadline for the whole wait: answers of other checks must not extend it.
  const Clock::time_point deadline = start + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
  if (!channel.Send(request, sizeof request, address, error)) {
    texts.out << "\nDestination host unreachable.";
    return false;
  }
  // Built only after Send, when a datagram socket has the port that serves as its identifier.
  const EchoExpectation expected{channel.WireIdentifier(identifier), sequence, address};

  unsigned char answer[kAnswerBufferSize];
  // A raw socket also receives ICMP messages meant for others, so unrelated datagrams are skipped
  // until the answer, an error or the deadline comes. Receive runs at least once, so even a
  // time-out of 0 picks up an answer that is already there.
  for (;;) {
    uint32_t source = 0;
    const int length = channel.Receive(answer, sizeof answer, source, millisecondsLeft(deadline), error);
    if (length < 0) {
      texts.err << "\nFailed to call recvfrom\n" << "error code:" << error << std::endl;
      return false;
    }
    const EchoAnswer kind = length == 0 ? EchoUnrelated
                                        : MatchEchoAnswer(answer, static_cast<size_t>(length),
                                                          channel.WithIpHeader(), source, expected);
    // The request expired on the way: the host itself was not reached.
    if (kind == EchoTimeExceeded)
      break;
    if (kind == EchoReplied)
      return WriteReply(channel, answer, static_cast<size_t>(length), source, start, dotted, texts);
    // Tested after the datagram was examined, so an answer that arrives at the last moment still
    // counts.
    if (millisecondsLeft(deadline) == 0) {
      texts.out << "\nRequest time out.";
      break;
    }
  }
  WriteStatistics(dotted, false, texts);
  return false;
}

// Expects an answer that MatchEchoAnswer accepted as a reply: the IP header length subtracted here
// is then checked and at least 8 ICMP bytes remain, so the byte count printed below cannot fall
// under zero.
bool CIcmpPinger::WriteReply(const IEchoChannel& channel, const unsigned char* answer, size_t length, uint32_t source,
                             std::chrono::steady_clock::time_point start, const std::string& dotted, STexts& texts)
{
  // The payload length as it would follow a plain 20-byte IP header.
  const size_t icmpLength = length - (channel.WithIpHeader() ? answer[0] % 16 * 4 : 0);
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  // A 60-byte raw answer with a 20-byte IP header leaves 40, and 40 + 20 - 28 = 32, the payload
  // size; a datagram socket delivers the 40 directly.
  texts.out << "\nReplay from " << dottedText(source) << ": bytes=" << (icmpLength + kIpv4HeaderSize - 28);
  if (elapsed > 0)
    texts.out << " time=" << elapsed << "ms";
  else
    texts.out << " time<1 " << "ms";
  WriteStatistics(dotted, true, texts);
  return true;
}

void CIcmpPinger::WriteStatistics(const std::string& dotted, bool received, STexts& texts)
{
  // A check sends a single request, so the loss is either 0 or 100 percent.
  texts.out << "\n\nPing statistics for " << dotted << ":\n"
            << "\tPackets: Sent = " << 1 << ", Received = " << (received ? 1 : 0) << ", Lost = " << (received ? 0 : 1)
            << " (" << (received ? 0 : 100) << "% loss),\n"
            << std::endl;
}

// Only a completed TCP handshake gives true; a refused connection gives false, as a time-out does.
bool CIcmpPinger::Connect(uint32_t address, uint16_t port, int timeoutMs, STexts& texts)
{
  // Non-blocking, so that timeoutMs bounds the wait instead of the system's own connect limit.
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket < 0) {
    texts.out << "Create socket error" << std::endl;
    return false;
  }
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = address;
  bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
  if (!connected && errno == EINPROGRESS) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
    pollfd entry{socket, POLLOUT, 0};
    int ready = 0;
    do {
      // After a signal the wait resumes with the time that is left, so interruptions do not
      // lengthen it.
      ready = ::poll(&entry, 1, millisecondsLeft(deadline));
    } while (ready < 0 && errno == EINTR);
    int error = 0;
    socklen_t size = sizeof error;
    // A failed connect also makes the socket ready, so SO_ERROR has to tell the outcome: 0 when
    // connected, ECONNREFUSED for instance when not.
    connected = ready > 0 && ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
  }
  ::close(socket);
  return connected;
}
