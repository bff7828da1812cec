/*
 * Runs the pinger against a scripted ICMP peer, a local TCP listener and, where sockets are
 * permitted, the real loopback. The pinger gets its channel from a factory and its two output
 * streams from the caller, so a test can supply answers, refuse a channel or read the messages
 * without touching the network. When the factory gives no channel, the check falls back to a TCP
 * connect to the given port. The last tests go through the free pingHost function, which uses an
 * installable check shared by the whole process.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "util/EchoPacket.h"
#include "util/IcmpPinger.h"
#include "util/Reachability.h"

namespace {

using Bytes = std::vector<unsigned char>;

const uint32_t kLoopback = htonl(INADDR_LOOPBACK);

// What the peer sends back for a request: a datagram and its sender, or a
// receive error when error is set.
struct Answer {
  Bytes datagram;
  // Defaults to the pinged host, so a responder sets it only to pose as somebody else.
  uint32_t source = kLoopback;
  int error = 0;
};
using Responder = std::function<Answer(const Bytes& request)>;

// A datagram-style ICMP peer: it sees the request the pinger sends and plays
// its answers one by one, then stays silent (or repeats the last, to flood).
class CScriptedChannel : public IEchoChannel {
public:
  CScriptedChannel(std::vector<Responder> script, bool repeatLast, bool sendFails)
    : m_script(std::move(script))
    , m_repeatLast(repeatLast)
    , m_sendFails(sendFails)
  {
  }
  // The answers start at the ICMP header, so the sender can be known only from the source that
  // Receive hands back.
  bool WithIpHeader() const override { return false; }
  bool Send(const unsigned char* packet, size_t length, uint32_t destination, int& error) override
  {
    // Copied because the responders build their answers from it later, when the caller's buffer
    // may be gone.
    m_request.assign(packet, packet + length);
    m_destination = destination;
    error = m_sendFails ? ENETUNREACH : 0;
    return !m_sendFails;
  }
  // The identifier is kept as asked for, so the scripted replies match. A Linux datagram ICMP
  // socket puts in its own, which is why a channel has a say in it.
  uint16_t WireIdentifier(uint16_t requested) const override { return requested; }
  // Never waits: the timeout goes unused, and an exhausted script returns 0 at once, as if the
  // time had run out.
  int Receive(unsigned char* buffer, size_t capacity, uint32_t& source, int, int& error) override
  {
    // An empty script has to leave here even when repeating, because size() - 1 below would wrap
    // round to a huge index.
    if (m_next >= m_script.size() && !(m_repeatLast && !m_script.empty()))
      return 0;
    // The index stops at the last entry while m_next keeps growing: a repeated script of one
    // answer gives index 0 on each call.
    const Answer answer = m_script[std::min(m_next++, m_script.size() - 1)](m_request);
    if (answer.error) {
      error = answer.error;
      return -1;
    }
    std::memcpy(buffer, answer.datagram.data(), std::min(capacity, answer.datagram.size()));
    source = answer.source;
    return static_cast<int>(answer.datagram.size());
  }
  bool SetSendTimeout(int, int&) override { return true; }

  Bytes m_request;             // the last request sent
  uint32_t m_destination = 0;  // where it went

private:
  std::vector<Responder> m_script;
  size_t m_next = 0;
  bool m_repeatLast;
  bool m_sendFails;
};

Answer replyTo(const Bytes& request, int identifierShift = 0, int sequenceShift = 0)
{
  Answer answer;
  answer.datagram = request;
  answer.datagram[0] = 0;
  // Bytes 5 and 7 are the low bytes of the identifier and the sequence number, so a shift of 1
  // gives a near miss. The cast wraps 255 to 0, which still differs from the request.
  answer.datagram[5] = static_cast<unsigned char>(answer.datagram[5] + identifierShift);
  answer.datagram[7] = static_cast<unsigned char>(answer.datagram[7] + sequenceShift);
  return answer;
}

const Responder kOwnReply = [](const Bytes& request) { return replyTo(request); };
const Responder kOtherIdentifier = [](const Bytes& request) { return replyTo(request, 1, 0); };
const Responder kOtherSequence = [](const Bytes& request) { return replyTo(request, 0, 1); };
const Responder kOtherHost = [](const Bytes& request) {
  Answer answer = replyTo(request);
  // The identifier and sequence are right, so the sender's address alone must rule this reply out.
  answer.source = htonl(0x7F000002);
  return answer;
};
const Responder kReceiveError = [](const Bytes&) {
  Answer answer;
  answer.error = ECONNREFUSED;
  return answer;
};

struct ScriptCase {
  const char* name;
  std::vector<Responder> script;
  // Keeps sending the last answer without end. As Receive returns at once, only a deadline fixed
  // for the whole check can stop the pinger.
  bool repeatLast;
  bool sendFails;
  bool reachable;
  const char* outText;  // must appear in the output
  const char* errText;  // must appear in the error output
};

std::vector<ScriptCase> scriptCases()
{
  return {
    {"OwnReply", {kOwnReply}, false, false, true, "Replay from 127.0.0.1: bytes=32", ""},
    {"UnrelatedRepliesAreSkipped", {kOtherIdentifier, kOtherSequence, kOtherHost, kOwnReply}, false, false, true,
     "Received = 1, Lost = 0 (0% loss)", ""},
    {"SilenceTimesOut", {}, false, false, false, "Request time out.", ""},
    {"OnlyUnrelatedRepliesTimeOut", {kOtherIdentifier, kOtherSequence}, false, false, false,
     "Received = 0, Lost = 1 (100% loss)", ""},
    {"AFloodOfUnrelatedRepliesDoesNotExtendTheWait", {kOtherIdentifier}, true, false, false, "Request time out.", ""},
    {"ReceiveError", {kReceiveError}, false, false, false, "", "Failed to call recvfrom"},
    {"SendFails", {}, false, true, false, "Destination host unreachable.", ""},
  };
}

TEST(IcmpPinger, AnswersOfAScriptedPeer)
{
  for (const ScriptCase& c : scriptCases()) {
    std::ostringstream out;
    std::ostringstream err;
    // Only observes: the channel itself is handed over to the pinger and may be gone after the
    // check, so the pointer is compared with null and not followed.
    CScriptedChannel* channel = nullptr;
    CIcmpPinger pinger(
      [&] {
        auto made = std::make_unique<CScriptedChannel>(c.script, c.repeatLast, c.sendFails);
        channel = made.get();
        return made;
      },
      out, err);
    // The 30 ms keep the silent cases short, and port 0 leaves no TCP check to fall back on.
    EXPECT_EQ(pinger.PingHost("127.0.0.1", 30, 0), c.reachable) << c.name;
    EXPECT_NE(out.str().find(c.outText), std::string::npos) << c.name << ": " << out.str();
    EXPECT_NE(err.str().find(c.errText), std::string::npos) << c.name << ": " << err.str();
    ASSERT_NE(channel, nullptr);
  }
}

TEST(IcmpPinger, SendsOneEchoRequestWithItsOwnSequenceNumber)
{
  // Kept outside the channel, so the recorded bytes outlast it. CRecording holds a reference to
  // this vector, which therefore has to be declared before the pinger runs.
  std::vector<Bytes> requests;
  std::ostringstream out;
  CIcmpPinger pinger(
    [&]() -> std::unique_ptr<IEchoChannel> {
      struct CRecording : CScriptedChannel {
        CRecording(std::vector<Bytes>& seen)
          : CScriptedChannel({kOwnReply}, false, false)
          , m_seen(seen)
        {
        }
        bool Send(const unsigned char* packet, size_t length, uint32_t destination, int& error) override
        {
          m_seen.emplace_back(packet, packet + length);
          EXPECT_EQ(destination, kLoopback);
          return CScriptedChannel::Send(packet, length, destination, error);
        }
        std::vector<Bytes>& m_seen;
      };
      return std::make_unique<CRecording>(requests);
    },
    out, out);
  ASSERT_TRUE(pinger.PingHost("127.0.0.1", 30, 0));
  ASSERT_TRUE(pinger.PingHost("127.0.0.1", 30, 0));
  ASSERT_EQ(requests.size(), 2u);
  for (const Bytes& request : requests) {
    ASSERT_EQ(request.size(), 40u);
    EXPECT_EQ(request[0], 8);
    EXPECT_EQ(InternetChecksum(request.data(), request.size()), 0);
    // The identifier is the low 16 bits of the process id, high byte first: for process 70000 it
    // is 4464, or 0x1170, sent as 0x11 and 0x70.
    EXPECT_EQ(request[4] << 8 | request[5], getpid() & 0xFFFF);
  }
  // Two checks of one process share the identifier, so the sequence number must differ or a late
  // answer to the first could pass for one to the second.
  EXPECT_NE(requests[0][6] << 8 | requests[0][7], requests[1][6] << 8 | requests[1][7]);
}

TEST(IcmpPinger, NamesThatDoNotResolveOpenNoSocket)
{
  std::ostringstream out;
  bool opened = false;
  CIcmpPinger pinger(
    [&]() -> std::unique_ptr<IEchoChannel> {
      opened = true;
      return nullptr;
    },
    out, out);
  // The .invalid domain is reserved and never resolves, so the outcome does not depend on the
  // network's name server.
  EXPECT_FALSE(pinger.PingHost("no-such-host.invalid", 30, 0));
  EXPECT_FALSE(opened);
  EXPECT_NE(out.str().find("Ping request could not find host no-such-host.invalid. Please check the name and try again."),
            std::string::npos)
    << out.str();
  EXPECT_FALSE(pinger.PingHost(nullptr, 30, 0));
}

// A TCP listener on 127.0.0.1, for the check without ICMP sockets.
class CLoopbackListener {
public:
  CLoopbackListener()
  {
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, so the system picks a free one, and getsockname reads it back below.
    // Tests running side by side thus do not compete for a fixed port.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = kLoopback;
    socklen_t size = sizeof address;
    EXPECT_EQ(::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size), 0);
    // Nothing here ever accepts. The kernel completes the handshake for connections in the
    // backlog, which is enough for a connect to succeed.
    EXPECT_EQ(::listen(m_socket, 4), 0);
    EXPECT_EQ(::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size), 0);
    m_port = ntohs(address.sin_port);
  }
  ~CLoopbackListener() { ::close(m_socket); }
  uint16_t Port() const { return m_port; }

private:
  int m_socket = -1;
  uint16_t m_port = 0;
};

TEST(IcmpPinger, WithoutIcmpSocketsATcpConnectToTheDevicePort)
{
  std::ostringstream out;
  // A factory that returns null plays a system where ICMP sockets are not permitted.
  CIcmpPinger pinger([]() -> std::unique_ptr<IEchoChannel> { return nullptr; }, out, out);
  uint16_t closedPort = 0;
  {
    // The inner scope closes the listener before the next check, so its port is known to have been
    // free and is now refused.
    CLoopbackListener listener;
    EXPECT_TRUE(pinger.PingHost("127.0.0.1", 1000, listener.Port()));
    closedPort = listener.Port();
  }
  EXPECT_FALSE(pinger.PingHost("127.0.0.1", 1000, closedPort)) << "nothing listens any more";
  // With port 0 there is nothing to connect to, so the check fails without an ICMP channel.
  EXPECT_FALSE(pinger.PingHost("127.0.0.1", 1000, 0));
  EXPECT_NE(out.str().find("Create socket error"), std::string::npos) << out.str();
}

TEST(IcmpPinger, RealEchoOfLoopbackFromConcurrentChecks)
{
  // The probe channel is closed again right away; each thread below opens its own.
  if (!OpenEchoChannel())
    GTEST_SKIP() << "neither datagram nor raw ICMP sockets are permitted here";
  const int kChecks = 4;
  std::vector<std::ostringstream> outputs(kChecks);
  // Sized in advance, so each thread writes only its own element and nothing is reallocated. The
  // elements are int because vector<bool> packs its bits into shared words, which threads cannot
  // write independently.
  std::vector<int> results(kChecks, 0);
  std::vector<std::thread> threads;
  for (int i = 0; i < kChecks; ++i) {
    // i is captured by value because the loop goes on changing it. The rest is captured by
    // reference, which holds as the threads are joined before the vectors go away.
    threads.emplace_back([&, i] {
      CIcmpPinger pinger(&OpenEchoChannel, outputs[i], outputs[i]);
      results[i] = pinger.PingHost("127.0.0.1", 2000, 0) ? 1 : 0;
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  for (int i = 0; i < kChecks; ++i) {
    EXPECT_EQ(results[i], 1) << outputs[i].str();
    EXPECT_NE(outputs[i].str().find("Replay from 127.0.0.1: bytes=32"), std::string::npos) << outputs[i].str();
  }
}

// Captures what this process writes to one of its standard streams, at the
// descriptor, so that writes of any thread and any library are seen.
class CStreamCapture {
public:
  explicit CStreamCapture(int descriptor)
    : m_descriptor(descriptor)
  {
    // Sends text buffered so far to the real stream; otherwise it would end up in the capture.
    std::fflush(nullptr);
    m_file = std::tmpfile();
    // Keeps a second descriptor for the original stream, without which Stop could not put it back.
    m_saved = ::dup(descriptor);
    ::dup2(::fileno(m_file), descriptor);
  }
  ~CStreamCapture() { Stop(); }
  // Restores the stream and returns what was captured. m_saved doubles as the flag for a running
  // capture, so a second call, such as the destructor's, only returns the kept text.
  std::string Stop()
  {
    if (m_saved >= 0) {
      // Flushing has to come before the descriptor is restored, or text still in the buffers would
      // go to the real stream and be missing from the result.
      std::fflush(nullptr);
      std::cout.flush();
      std::cerr.flush();
      ::dup2(m_saved, m_descriptor);
      ::close(m_saved);
      m_saved = -1;
      // The redirected descriptor shares its file position with m_file, so after the writes it
      // stands at the end and reading has to start over.
      std::rewind(m_file);
      char chunk[512];
      size_t read = 0;
      while ((read = std::fread(chunk, 1, sizeof chunk, m_file)) > 0)
        m_text.append(chunk, read);
      std::fclose(m_file);
    }
    return m_text;
  }

private:
  int m_descriptor;
  int m_saved = -1;
  std::FILE* m_file = nullptr;
  std::string m_text;
};

// The library's own check runs inside programs whose standard output is
// theirs (the console harness writes one answer a line there): a reached, an
// unreached and an unresolvable host leave both standard streams untouched.
TEST(IcmpPinger, TheSystemCheckWritesNothingToTheStandardStreams)
{
  CLoopbackListener listener;
  CStreamCapture out(STDOUT_FILENO);
  CStreamCapture err(STDERR_FILENO);
  const bool reached = pingHost("127.0.0.1", 1000, listener.Port());
  // This address lies in a range reserved for documentation, so no host should answer.
  const bool unreached = pingHost("192.0.2.1", 30, 0);
  const bool unresolved = pingHost("no-such-host.invalid", 30, 0);
  // Both captures end before the first expectation, because a failure message printed by the test
  // framework would otherwise be swallowed. That is also why the three results are stored first.
  const std::string written = out.Stop();
  const std::string warned = err.Stop();
  EXPECT_TRUE(reached);
  EXPECT_FALSE(unreached);
  EXPECT_FALSE(unresolved);
  EXPECT_EQ(written, "");
  EXPECT_EQ(warned, "");
}

// A check of the caller's own, as the tests of the device login use.
class CFixedReachability : public IReachability {
public:
  bool PingHost(const char* host, int timeoutMs, uint16_t port) override
  {
    // The host is copied into a string, which a null pointer would not allow; pingHost has to turn
    // null away before it gets here.
    m_calls.push_back({host, timeoutMs, port});
    return m_answer;
  }
  struct Call {
    std::string host;
    int timeoutMs;
    uint16_t port;
  };
  std::vector<Call> m_calls;
  bool m_answer = true;
};

TEST(Reachability, PingHostAsksTheInstalledCheck)
{
  CFixedReachability fixed;
  InstallReachability(&fixed);
  EXPECT_TRUE(pingHost("192.0.2.1", 100, 8000));
  fixed.m_answer = false;
  // Without a port argument the check is given port 0, as the last expectation confirms.
  EXPECT_FALSE(pingHost("192.0.2.1", 1000));
  EXPECT_FALSE(pingHost(nullptr, 100)) << "a null host never reaches the check";
  // Uninstalled before the assertion, which can leave the test early. A pointer left installed
  // would outlive fixed, and later pingHost calls would use a dead object.
  InstallReachability(nullptr);
  ASSERT_EQ(fixed.m_calls.size(), 2u);
  EXPECT_EQ(fixed.m_calls[0].host, "192.0.2.1");
  EXPECT_EQ(fixed.m_calls[0].timeoutMs, 100);
  EXPECT_EQ(fixed.m_calls[0].port, 8000);
  EXPECT_EQ(fixed.m_calls[1].port, 0);
}

}  // namespace
