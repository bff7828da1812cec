/*
 * Checks how an ICMP echo request is built and how a received datagram is matched to it. Small
 * builders put together replies, IP headers and router answers byte by byte, and a table runs them
 * through MatchEchoAnswer. Most cases differ from a valid answer in one respect, so a wrong result
 * points at the check responsible. Addresses stay in network byte order throughout, as they stand
 * in a header.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>

#include <vector>

#include "util/EchoPacket.h"

namespace {

using Bytes = std::vector<unsigned char>;

const uint16_t kId = 0x1234;
const uint16_t kSeq = 7;
const uint32_t kHost = htonl(0x7F000001);    // 127.0.0.1
const uint32_t kRouter = htonl(0x7F000002);  // 127.0.0.2
const EchoExpectation kExpected{kId, kSeq, kHost};

Bytes echoRequest(uint16_t id, uint16_t seq)
{
  Bytes request(kEchoRequestSize);
  BuildEchoRequest(id, seq, request.data());
  return request;
}

// Only the type changes, from 8 to 0. The checksum is still the request's and no longer fits, so
// these cases also need a matcher that does not reject on it.
Bytes echoReply(uint16_t id, uint16_t seq)
{
  Bytes reply = echoRequest(id, seq);
  reply[0] = 0;
  return reply;
}

// An IPv4 header of headerLength bytes carrying ICMP from source to destination.
Bytes ipHeader(size_t headerLength, uint32_t source, uint32_t destination)
{
  Bytes header(headerLength, 0);
  // Version 4 goes in the high half and the length in 32-bit words in the low half: 20 bytes give
  // 0x45 and 24 give 0x46. The length must therefore be a multiple of 4, at most 60.
  header[0] = static_cast<unsigned char>(0x40 | headerLength / 4);
  header[8] = 64;
  // Protocol number 1 is ICMP.
  header[9] = 1;
  std::memcpy(&header[12], &source, 4);
  std::memcpy(&header[16], &destination, 4);
  return header;
}

Bytes cut(Bytes a, size_t size)
{
  a.resize(size);
  return a;
}

Bytes join(Bytes a, const Bytes& b)
{
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A router's time-exceeded answer quoting the request's IP header and its
// first 8 ICMP bytes.
Bytes timeExceeded(uint16_t id, uint16_t seq, uint32_t quotedDestination, size_t quotedBytes = 28)
{
  // The default quote of 28 bytes is a 20-byte IP header and 8 ICMP bytes. With 27, the low byte
  // of the quoted sequence number is missing and the request can no longer be identified.
  Bytes icmp(8, 0);
  icmp[0] = 11;
  return join(icmp, cut(join(ipHeader(20, htonl(0x7F000001), quotedDestination), echoRequest(id, seq)), quotedBytes));
}

TEST(EchoPacket, RequestLayout)
{
  const Bytes request = echoRequest(0xBEEF, 0x0102);
  // An 8-byte ICMP header and 32 bytes of payload.
  ASSERT_EQ(request.size(), 40u);
  EXPECT_EQ(request[0], 8);
  EXPECT_EQ(request[1], 0);
  EXPECT_EQ(request[4], 0xBE);
  EXPECT_EQ(request[5], 0xEF);
  EXPECT_EQ(request[6], 0x01);
  EXPECT_EQ(request[7], 0x02);
  for (size_t i = 8; i < request.size(); ++i)
    EXPECT_EQ(request[i], 0x45) << i;
  // A packet that carries its checksum sums to zero.
  EXPECT_EQ(InternetChecksum(request.data(), request.size()), 0);
}

TEST(EchoPacket, ChecksumOfTheRfc1071Example)
{
  // RFC 1071 section 3: the words 0001 f203 f4f5 f6f7 sum to ddf2.
  const unsigned char words[] = {0x00, 0x01, 0xF2, 0x03, 0xF4, 0xF5, 0xF6, 0xF7};
  // The plain sum is 0x2DDF0; folding the carry gives 0xDDF0 + 2 = 0xDDF2, and its complement is
  // 0x220D.
  EXPECT_EQ(InternetChecksum(words, sizeof words), 0xFFFF - 0xDDF2);
  // An odd last byte counts as the high byte of a word.
  const unsigned char odd[] = {0x00, 0x01, 0xF2};
  // The cast is needed because the complement is taken as an int, which sets the upper bits too;
  // the low 16 are 0x0DFE.
  EXPECT_EQ(InternetChecksum(odd, sizeof odd), static_cast<uint16_t>(~(0x0001 + 0xF200)));
}

struct AnswerCase {
  const char* name;
  Bytes datagram;
  bool withIpHeader;
  // The sender as the socket reports it, passed separately because a datagram without an IP header
  // does not carry it.
  uint32_t source;
  EchoAnswer expected;
};

std::vector<AnswerCase> answerCases()
{
  const Bytes fromHost = ipHeader(20, kHost, htonl(0x7F000001));
  const Bytes fromRouter = ipHeader(20, kRouter, htonl(0x7F000001));
  return {
    {"DatagramReply", echoReply(kId, kSeq), false, kHost, EchoReplied},
    {"RawReply", join(fromHost, echoReply(kId, kSeq)), true, kHost, EchoReplied},
    {"RawReplyAfterIpOptions", join(ipHeader(24, kHost, kHost), echoReply(kId, kSeq)), true, kHost, EchoReplied},
    {"AnotherProgramsIdentifier", join(fromHost, echoReply(kId + 1, kSeq)), true, kHost, EchoUnrelated},
    {"AnotherChecksSequence", echoReply(kId, kSeq + 1), false, kHost, EchoUnrelated},
    {"AnotherHost", echoReply(kId, kSeq), false, kRouter, EchoUnrelated},
    {"OwnRequestLoopedBack", join(fromHost, echoRequest(kId, kSeq)), true, kHost, EchoUnrelated},
    {"ShortOfTheIcmpHeader", cut(echoReply(kId, kSeq), 7), false, kHost, EchoUnrelated},
    {"IpHeaderLengthBeyondTheDatagram", join(ipHeader(60, kHost, kHost), Bytes()), true, kHost, EchoUnrelated},
    {"TimeExceededQuotingThisRequest", join(fromRouter, timeExceeded(kId, kSeq, kHost)), true, kRouter,
     EchoTimeExceeded},
    {"TimeExceededQuotingAnotherIdentifier", join(fromRouter, timeExceeded(kId + 1, kSeq, kHost)), true, kRouter,
     EchoUnrelated},
    {"TimeExceededQuotingAnotherDestination", join(fromRouter, timeExceeded(kId, kSeq, kRouter)), true, kRouter,
     EchoUnrelated},
    {"TimeExceededWithACutQuote", join(fromRouter, timeExceeded(kId, kSeq, kHost, 27)), true, kRouter, EchoUnrelated},
    {"DestinationUnreachable", [] {
       // The identifier and sequence still match, so only the type can make the matcher turn this
       // one down.
       Bytes b = echoReply(kId, kSeq);
       b[0] = 3;
       return b;
     }(), false, kHost, EchoUnrelated},
  };
}

TEST(EchoPacket, AnswersMatchOnlyTheirOwnRequest)
{
  for (const AnswerCase& c : answerCases())
    EXPECT_EQ(MatchEchoAnswer(c.datagram.data(), c.datagram.size(), c.withIpHeader, c.source, kExpected), c.expected)
      << c.name;
}

}  // namespace
