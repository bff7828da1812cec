/*
 * Converts between 16-bit linear samples and 8-bit G.711 codes. Encoding looks up a shortened
 * magnitude in tables built at compile time, which hold the codes of positive samples; signMask
 * then clears the top bit for negative ones. encodeSamples is the loop shared by both laws, and
 * decoding computes its values without tables.
 */
#include "util/G711.h"

#include <array>

namespace {

// A-law works on 13-bit magnitudes, in eight segments that double their step.
constexpr uint8_t alawMagnitudeCode(int magnitude16)
{
  int pcm = magnitude16 >> 3;
  if (pcm > 0xFFF)
    pcm = 0xFFF;
  int segment = 0;
  // Finds the segment by its upper bound. Magnitude 1000 gives pcm 125, which is above 63 but not
  // above 127: segment 2, mantissa 15, code 0x2F ^ 0xD5 = 0xFA.
  while (segment < 7 && pcm > (0x20 << segment) - 1)
    ++segment;
  // Segments 0 and 1 have the same step, so both shift by one.
  const int mantissa = segment < 2 ? (pcm >> 1) & 0x0F : (pcm >> segment) & 0x0F;
  // 0xD5: the sign bit for positive samples and the even-bit inversion.
  return static_cast<uint8_t>(((segment << 4) | mantissa) ^ 0xD5);
}

// µ-law works on 14-bit magnitudes with a bias of 33.
constexpr uint8_t mulawMagnitudeCode(int magnitude16)
{
  int pcm = magnitude16 >> 2;
  if (pcm > 8159)
    pcm = 8159;
  pcm += 33;
  int segment = 0;
  // Magnitude 1000 gives 250 + 33 = 283: segment 3, mantissa 1, code 0x31 ^ 0xFF = 0xCE.
  while (segment < 8 && pcm > (0x40 << segment) - 1)
    ++segment;
  // Only the clipped maximum gets here: 8159 + 33 = 8192 lies just past segment 7 and takes the
  // loudest code.
  if (segment >= 8)
    return 0x80;
  return static_cast<uint8_t>(((segment << 4) | ((pcm >> (segment + 1)) & 0x0F)) ^ 0xFF);
}

constexpr int kAlawEntries = 2048;  // magnitude >> 4
// The offset of 4 lines the entries up with the smallest steps: magnitudes 4 to 11 share one code.
constexpr int kMulawEntries = 4096; // (magnitude - 4) >> 3

constexpr std::array<uint8_t, kAlawEntries> makeAlawTable()
{
  std::array<uint8_t, kAlawEntries> table{};
  for (int i = 0; i < kAlawEntries; ++i)
    table[i] = alawMagnitudeCode(i << 4);
  return table;
}

constexpr std::array<uint8_t, kMulawEntries> makeMulawTable()
{
  std::array<uint8_t, kMulawEntries> table{};
  for (int i = 0; i < kMulawEntries; ++i)
    table[i] = mulawMagnitudeCode(4 + (i << 3));
  return table;
}

constexpr std::array<uint8_t, kAlawEntries> kAlawTable = makeAlawTable();
constexpr std::array<uint8_t, kMulawEntries> kMulawTable = makeMulawTable();

inline int magnitudeOf(int16_t sample)
{
  return sample < 0 ? -static_cast<int>(sample) : sample;
}

// Negative samples clear the sign bit of the code.
inline uint8_t signMask(int16_t sample)
{
  return sample < 0 ? 0x7F : 0xFF;
}

template <uint8_t (*Encode)(int16_t)>
int encodeSamples(const int16_t* samples, uint8_t* out, int length, int* outLength)
{
  if (outLength)
    *outLength = 0;
  if (!samples || !out || !outLength || length < 0)
    return 1;
  const int count = length / 2;
  for (int i = 0; i < count; ++i)
    out[i] = Encode(samples[i]);
  *outLength = count;
  return 1;
}

}  // namespace

uint8_t alawSample(int16_t sample)
{
  int index = magnitudeOf(sample) >> 4;
  // Only -32768 needs this: 32768 >> 4 is 2048, one past the table.
  if (index >= kAlawEntries)
    index = kAlawEntries - 1;
  return kAlawTable[index] & signMask(sample);
}

uint8_t mulawSample(int16_t sample)
{
  const int magnitude = magnitudeOf(sample);
  // Magnitudes 0 to 3 lie below the first entry and give 0xFF, or 0x7F when negative.
  if (magnitude < 4)
    return 0xFF & signMask(sample);
  int index = (magnitude - 4) >> 3;
  if (index >= kMulawEntries)
    index = kMulawEntries - 1;
  return kMulawTable[index] & signMask(sample);
}

int encodeALaw(const int16_t* samples, uint8_t* out, int length, int* outLength)
{
  return encodeSamples<alawSample>(samples, out, length, outLength);
}

int encodeMuLaw(const int16_t* samples, uint8_t* out, int length, int* outLength)
{
  return encodeSamples<mulawSample>(samples, out, length, outLength);
}

int16_t alawDecode(uint8_t code)
{
  // Undoes the even-bit inversion; the sign bit stays, set for positive. 0xFA becomes 0xAF:
  // segment 2, (240 + 264) << 1 = 1008.
  const int value = code ^ 0x55;
  const int segment = (value >> 4) & 0x07;
  int magnitude = (value & 0x0F) << 4;
  if (segment == 0)
    magnitude += 8;
  else
    magnitude = (magnitude + 0x108) << (segment - 1);
  return static_cast<int16_t>((value & 0x80) ? magnitude : -magnitude);
}

int16_t mulawDecode(uint8_t code)
{
  const int value = ~code & 0xFF;
  const int segment = (value >> 4) & 0x07;
  // 0xCE inverts to 0x31: segment 3, ((8 + 132) << 3) - 132 = 988.
  const int magnitude = ((((value & 0x0F) << 3) + 0x84) << segment) - 0x84;
  return static_cast<int16_t>((value & 0x80) ? -magnitude : magnitude);
}
