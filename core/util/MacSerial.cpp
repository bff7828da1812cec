/*
 * Turns a MAC text into a number, adds 5, prints it as hex and passes those digits to md5Hex,
 * whose middle lower-case form is the serial.
 */
#include "util/MacSerial.h"

#include "util/Md5Hex.h"

#include <cstdio>

namespace {

int hexDigitValue(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

}  // namespace

QByteArray MacSerialNumberText(const QByteArray& mac)
{
  QByteArray digits = mac;
  digits.replace(':', QByteArray());
  // Unsigned arithmetic: an over-long text wraps instead of overflowing.
  unsigned long long value = 0;
  for (char c : digits) {
    const int digit = hexDigitValue(c);
    if (digit < 0)
      break;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  // The carry crosses byte borders: "00:1a:2b:3c:4d:fe" is printed as "001a2b3c4e03".
  value += 5;
  // Holds the at most 16 digits of a 64-bit value.
  char printed[32];
  std::snprintf(printed, sizeof printed, "%012llx", value);
  return QByteArray(printed);
}

QByteArray SerialFromMac(const QByteArray& mac)
{
  return md5Hex(MacSerialNumberText(mac), Md5HexMiddleLower);
}
