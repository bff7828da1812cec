// ICMP echo requests and the reading of answers for the reachability check:
// building the 40-byte request and deciding whether an answer belongs to it.
#pragma once

#include <cstddef>
#include <cstdint>

const size_t kEchoPayloadSize = 32;                   // bytes of 0x45 after the header
const size_t kEchoRequestSize = 8 + kEchoPayloadSize;  // header and payload
const unsigned char kEchoPayloadByte = 0x45;

// The Internet checksum (RFC 1071) of the bytes, ready to be stored in
// network order: the ones' complement of the ones' complement sum of the
// 16-bit words, an odd last byte padded with zero.
uint16_t InternetChecksum(const unsigned char* data, size_t length);

// Writes the echo request (type 8, code 0, checksum, identifier, sequence
// number, payload) into the 40 bytes of request.
void BuildEchoRequest(uint16_t identifier, uint16_t sequence, unsigned char* request);

// What an echo request is answered by, to tell its answers from others'.
struct EchoExpectation {
  uint16_t identifier;   // as the request carried it (a datagram socket's port)
  uint16_t sequence;     // this request's own sequence number
  uint32_t destination;  // IPv4 address asked, network order
};

enum EchoAnswer {
  EchoUnrelated = 0,     // not an answer to this request
  EchoReplied = 1,       // an echo reply from the destination
  EchoTimeExceeded = 2,  // a router on the way reports that this request expired
};

// Examines one received datagram. withIpHeader: a raw socket's answers begin
// with the IP header, a datagram socket's with the ICMP header. source: the
// answer's sender, network order. An echo reply matches when identifier,
// sequence number and source all match; a time-exceeded answer when the
// request it quotes has this identifier, sequence number and destination.
EchoAnswer MatchEchoAnswer(const unsigned char* data, size_t length, bool withIpHeader, uint32_t source,
                           const EchoExpectation& expected);
