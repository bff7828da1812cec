// The MD5 digest (RFC 1321) of a text as hexadecimal digits, in the four
// forms the serial numbers and codes of the core use.
#pragma once

#include <QByteArray>

enum Md5HexForm {
  Md5HexMiddleLower = 0,  // digest bytes 4 to 11, 16 lower-case digits
  Md5HexMiddleUpper = 1,  // digest bytes 4 to 11, 16 upper-case digits
  Md5HexFullLower = 2,    // all 16 bytes, 32 lower-case digits
  Md5HexFullUpper = 3,    // all 16 bytes, 32 upper-case digits
};

// The digest of the text's bytes in the given form; an empty result for a
// form outside 0 to 3 (or when libcrypto cannot digest).
QByteArray md5Hex(const QByteArray& text, int form);
