/*
 * Builds ICMP echo requests and decides whether a received datagram answers one. MatchEchoAnswer
 * steps over an outer IP header if there is one, then compares an echo reply directly or has
 * quotesRequest look at the copy of the request inside a time-exceeded message. Both ways end in
 * carriesRequest. Identifiers and sequence numbers are compared in host order, addresses in
 * network order.
 */
#include "util/EchoPacket.h"

#include <cstring>

namespace {

const unsigned char kEchoReply = 0;
const unsigned char kEchoRequest = 8;
const unsigned char kTimeExceeded = 11;
const size_t kIcmpHeaderSize = 8;
const size_t kMinIpHeaderSize = 20;

uint16_t readBigEndian16(const unsigned char* at)
{
  return static_cast<uint16_t>(at[0] << 8 | at[1]);
}

uint32_t readNetworkOrder32(const unsigned char* at)
{
  uint32_t value;
  // memcpy because the address may be unaligned; the bytes keep their order, to compare with
  // s_addr values.
  std::memcpy(&value, at, sizeof value);
  return value;
}

// The length of the IPv4 header at data, or 0 when it is not one or does not fit.
size_t ipHeaderLength(const unsigned char* data, size_t length)
{
  if (length < kMinIpHeaderSize || (data[0] >> 4) != 4)
    return 0;
  // The low four bits count 32-bit words: 0x45 gives 5 * 4 = 20 bytes, 0x46 gives 24.
  const size_t headerLength = static_cast<size_t>(data[0] & 0x0F) * 4;
  return headerLength >= kMinIpHeaderSize && headerLength <= length ? headerLength : 0;
}

bool carriesRequest(const unsigned char* icmp, const EchoExpectation& expected)
{
  // Needs 8 readable bytes at icmp, which both callers check first.
  return readBigEndian16(icmp + 4) == expected.identifier && readBigEndian16(icmp + 6) == expected.sequence;
}

// The quoted datagram of a time-exceeded answer: our request's IP header and
// at least the first 8 bytes of its ICMP header.
bool quotesRequest(const unsigned char* quoted, size_t length, const EchoExpectation& expected)
{
  const size_t headerLength = ipHeaderLength(quoted, length);
  if (headerLength == 0 || length < headerLength + kIcmpHeaderSize)
    return false;
  const unsigned char* icmp = quoted + headerLength;
  // The quoted packet is our own outgoing one, so its type is a request and its destination, at
  // byte 16, is compared instead of its source.
  return quoted[9] == 1 /* ICMP */ && readNetworkOrder32(quoted + 16) == expected.destination
         && icmp[0] == kEchoRequest && carriesRequest(icmp, expected);
}

}  // namespace

uint16_t InternetChecksum(const unsigned char* data, size_t length)
{
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < length; i += 2)
    sum += readBigEndian16(data + i);
  if (length % 2 != 0)
    sum += static_cast<uint32_t>(data[length - 1]) << 8;
  // Adds the carries back into the low 16 bits: 0x1FFFE becomes 0xFFFF. One fold can carry again,
  // hence the loop.
  while (sum >> 16)
    sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

void BuildEchoRequest(uint16_t identifier, uint16_t sequence, unsigned char* request)
{
  std::memset(request, 0, kIcmpHeaderSize);
  request[0] = kEchoRequest;
  request[4] = static_cast<unsigned char>(identifier >> 8);
  request[5] = static_cast<unsigned char>(identifier);
  request[6] = static_cast<unsigned char>(sequence >> 8);
  request[7] = static_cast<unsigned char>(sequence);
  std::memset(request + kIcmpHeaderSize, kEchoPayloadByte, kEchoPayloadSize);
  // Must come last: it covers the finished request, with the checksum field still zero from the
  // memset.
  const uint16_t checksum = InternetChecksum(request, kEchoRequestSize);
  request[2] = static_cast<unsigned char>(checksum >> 8);
  request[3] = static_cast<unsigned char>(checksum);
}

EchoAnswer MatchEchoAnswer(const unsigned char* data, size_t length, bool withIpHeader, uint32_t source,
                           const EchoExpectation& expected)
{
  if (!data)
    return EchoUnrelated;
  size_t offset = 0;
  if (withIpHeader) {
    offset = ipHeaderLength(data, length);
    if (offset == 0)
      return EchoUnrelated;
  }
  if (length < offset + kIcmpHeaderSize)
    return EchoUnrelated;
  const unsigned char* icmp = data + offset;
  if (icmp[0] == kEchoReply)
    return source == expected.destination && carriesRequest(icmp, expected) ? EchoReplied : EchoUnrelated;
  if (icmp[0] == kTimeExceeded) {
    // At least 8 bytes follow offset, so the subtraction below cannot wrap; an empty quote has
    // length 0 and is rejected.
    const size_t quotedOffset = offset + kIcmpHeaderSize;
    return quotesRequest(data + quotedOffset, length - quotedOffset, expected) ? EchoTimeExceeded : EchoUnrelated;
  }
  return EchoUnrelated;
}
