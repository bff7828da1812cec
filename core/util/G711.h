// G.711 A-law and µ-law codes of 16-bit linear samples, for the talk-back
// upload, and the linear values of the codes.
#pragma once

#include <cstdint>

// One sample to its A-law code. The magnitude of -32768 lies one step past
// the loudest code and gets the loudest code.
uint8_t alawSample(int16_t sample);
// One sample to its µ-law code.
uint8_t mulawSample(int16_t sample);

// Encodes length / 2 samples (length in bytes, rounded down) into one code
// byte each and sets *outLength to that count. Returns 1; with a null
// argument or a negative length nothing is written and *outLength (when
// given) is 0.
int encodeALaw(const int16_t* samples, uint8_t* out, int length, int* outLength);
int encodeMuLaw(const int16_t* samples, uint8_t* out, int length, int* outLength);

// The linear 16-bit value that a code stands for (the middle of its step).
int16_t alawDecode(uint8_t code);
int16_t mulawDecode(uint8_t code);
