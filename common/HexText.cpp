/*
 * Converts bytes to hex digits and back through caller-owned buffers; both directions put the high
 * nibble first, so the output of one can be read by the other.
 */
#include "common/HexText.h"

#include <cstring>

namespace {

const char kDigits[] = "0123456789ABCDEF";

int nibbleOf(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

}  // namespace

bool toHexText(const unsigned char* bytes, char* text, size_t count)
{
  // A count of 0 succeeds even with null pointers, since nothing is then read or written.
  if (count > 0 && (!bytes || !text))
    return false;
  for (size_t i = 0; i < count; ++i) {
    text[2 * i] = kDigits[bytes[i] >> 4];
    text[2 * i + 1] = kDigits[bytes[i] & 0x0F];
  }
  return true;
}

bool fromHexText(const char* text, unsigned char* bytes, size_t capacity, size_t* written)
{
  if (!text || !bytes)
    return false;
  const size_t length = std::strlen(text);
  // The output is bounded by the caller's buffer, not by the text.
  if (length % 2 != 0 || length / 2 > capacity)
    return false;
  for (size_t i = 0; i < length / 2; ++i) {
    const int high = nibbleOf(text[2 * i]);
    const int low = nibbleOf(text[2 * i + 1]);
    if (high < 0 || low < 0)
      return false;
    // "4A" gives the nibbles 4 and 10, and 4 << 4 | 10 is 74, or 0x4A.
    bytes[i] = static_cast<unsigned char>(high << 4 | low);
  }
  if (written)
    *written = length / 2;
  return true;
}
