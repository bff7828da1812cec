/*
 * Builds the upload frame for one captured audio block: an eight-byte header followed by the
 * converted samples. Build works out the room behind the header and lets Payload convert straight
 * into it. Only then does it fill in the header, because the length bytes come from the count
 * Payload returns. No state is kept between calls, and both buffers belong to the caller.
 */
#include "modules/TalkUploadFrame.h"

#include <algorithm>
#include <cstring>

#include "util/G711.h"

namespace {
constexpr uint8_t kStartPcm = 0xF0;
constexpr uint8_t kStartALaw = 0xFA;
constexpr uint8_t kEncodingPcm8 = 7;
constexpr uint8_t kEncodingPcm16 = 12;
constexpr uint8_t kEncodingALaw = 14;
constexpr uint8_t kEncodingMuLaw = 10;
constexpr uint8_t kFrameMark = 2;

int16_t SampleAt(const uint8_t* block, int index)
{
  // Capture blocks carry no alignment promise.
  int16_t sample;
  std::memcpy(&sample, block + 2 * index, sizeof sample);
  return sample;
}
}  // namespace

uint8_t CTalkUploadFrame::Encoding(int32_t audioKind, int32_t bitsPerSample)
{
  switch (audioKind) {
  case kKindPcm8:
  case kKindPcm8Alt:
    return bitsPerSample == 16 ? kEncodingPcm16 : kEncodingPcm8;
  case kKindALaw:
    return kEncodingALaw;
  case kKindMuLaw:
    return kEncodingMuLaw;
  default:
    return 0;
  }
}

int CTalkUploadFrame::Payload(int32_t audioKind, const uint8_t* block, int length, uint8_t* out, int room)
{
  switch (audioKind) {
  case kKindPcm8:
  case kKindPcm8Alt: {
    const int n = std::min(length, room);
    // The shift wraps within a byte: 128, the middle of the unsigned range, becomes 0, while 0
    // becomes 0x80 and 255 becomes 127.
    for (int i = 0; i < n; ++i)
      out[i] = static_cast<uint8_t>(block[i] - 128);
    return n;
  }
  case kKindALaw:
  case kKindMuLaw: {
    // Two input bytes give one output byte, so an odd last byte is dropped: 321 bytes make 160
    // samples.
    const int n = std::min(length / 2, room);
    for (int i = 0; i < n; ++i)
      out[i] = audioKind == kKindALaw ? alawSample(SampleAt(block, i)) : mulawSample(SampleAt(block, i));
    return n;
  }
  default:
    return 0;
  }
}

int CTalkUploadFrame::Build(int32_t audioKind, int32_t bitsPerSample, const uint8_t* block, int length,
                            uint8_t* out, int capacity)
{
  if (!out || capacity < kHeaderSize)
    return 0;
  // The length field holds 16 bits.
  const int room = std::min(capacity - kHeaderSize, 0xFFFF);
  // A null or empty block still gives a bare header with length 0, so the result is then 8.
  const int payload = block && length > 0 ? Payload(audioKind, block, length, out + kHeaderSize, room) : 0;
  out[0] = 0;
  out[1] = 0;
  out[2] = 1;
  out[3] = audioKind == kKindALaw ? kStartALaw : kStartPcm;
  out[4] = Encoding(audioKind, bitsPerSample);
  out[5] = kFrameMark;
  // Low byte first: a payload of 320 is written as 0x40, 0x01.
  out[6] = static_cast<uint8_t>(payload & 0xFF);
  out[7] = static_cast<uint8_t>((payload >> 8) & 0xFF);
  return kHeaderSize + payload;
}
