// Bytes as upper-case hexadecimal text and back, the form in which the user
// password codec keeps enciphered bytes in text columns.
#pragma once

#include <cstddef>

// Writes two characters per byte, high nibble first, "0"-"9" and "A"-"F";
// writes no terminating zero (the caller sizes and zeroes the buffer).
bool toHexText(const unsigned char* bytes, char* text, size_t count);

// Reads hexadecimal text up to its terminating zero into bytes, one byte per
// pair of characters. False for a null argument, an odd length, a character
// outside "0"-"9" and "A"-"F" (lower case included), or more pairs than
// capacity; the output may then hold a part of the bytes. On success
// *written (when given) is the number of bytes.
bool fromHexText(const char* text, unsigned char* bytes, size_t capacity, size_t* written = nullptr);
