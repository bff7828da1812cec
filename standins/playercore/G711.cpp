/*
 * Converts single samples by arithmetic on sign, segment and mantissa, with no state between
 * calls. Both codings are lossy: 1000 becomes A-law FA and returns as 1008, or mu-law CE and
 * returns as 988.
 */
#include "G711.h"

int16_t CG711::AlawToLinear(uint8_t value) {
    value ^= 0x55;
    int t = (value & 0x0F) << 4;
    const int segment = (value & 0x70) >> 4;
    if (segment == 0) t += 8;
    else if (segment == 1) t += 0x108;
    else t = (t + 0x108) << (segment - 1);
    // In A-law a set top bit means positive; in mu-law, after the inversion, it means negative.
    return int16_t((value & 0x80) ? t : -t);
}

int16_t CG711::UlawToLinear(uint8_t value) {
    value = uint8_t(~value);
    int t = ((value & 0x0F) << 3) + 0x84;
    t <<= (value & 0x70) >> 4;
    return int16_t((value & 0x80) ? (0x84 - t) : (t - 0x84));
}

uint8_t CG711::LinearToAlaw(int16_t sample) {
    int pcm = sample;
    uint8_t mask = 0xD5;
    if (pcm < 0) {
        mask = 0x55;
        // The extra -1 brings -32768 to 32767, inside the last segment.
        pcm = -pcm - 1;
    }
    pcm >>= 3;
    static const int kEnds[8] = {0x1F, 0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF};
    int segment = 0;
    while (segment < 8 && pcm > kEnds[segment]) ++segment;
    if (segment >= 8) return uint8_t(0x7F ^ mask);
    uint8_t a = uint8_t(segment << 4);
    a |= segment < 2 ? (pcm >> 1) & 0x0F : (pcm >> segment) & 0x0F;
    return uint8_t(a ^ mask);
}

uint8_t CG711::LinearToUlaw(int16_t sample) {
    constexpr int kBias = 0x84;
    constexpr int kClip = 32635;
    int pcm = sample;
    uint8_t sign = 0;
    if (pcm < 0) {
        pcm = -pcm;
        sign = 0x80;
    }
    // The clip leaves room for the bias: 32635 + 132 is 32767, which still fits 15 bits.
    if (pcm > kClip) pcm = kClip;
    pcm += kBias;
    int exponent = 7;
    for (int mask = 0x4000; (pcm & mask) == 0 && exponent > 0; mask >>= 1) --exponent;
    const int mantissa = (pcm >> (exponent + 3)) & 0x0F;
    return uint8_t(~(sign | (exponent << 4) | mantissa));
}
