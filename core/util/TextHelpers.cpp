/*
 * Cuts, converts and decodes short texts within given bounds. Writing to a buffer goes through
 * copyBounded, which backs up to a character boundary and adds the zero. Conversion from raw UTF-8
 * first filters the input one sequence at a time with utf8DecodeChar, then lets Qt convert what
 * remains.
 */
#include "util/TextHelpers.h"

#include <QByteArray>

#include <cstring>

namespace {

// Continuation bytes have the top bits 10, that is 0x80 to 0xBF.
bool isContinuation(unsigned char byte)
{
  return (byte & 0xC0) == 0x80;
}

// Length of the sequence a lead byte begins, and the bits it keeps; 0 when it
// cannot begin one.
int sequenceLength(unsigned char lead, unsigned& bits)
{
  struct Lead {
    unsigned char low, high;
    int length;
    unsigned mask;
  };
  // Bytes 0x80 to 0xBF, 0xFE and 0xFF fall in no range and so give length 0.
  static const Lead kLeads[] = {
      {0x00, 0x7F, 1, 0x7F}, {0xC0, 0xDF, 2, 0x1F}, {0xE0, 0xEF, 3, 0x0F},
      {0xF0, 0xF7, 4, 0x07}, {0xF8, 0xFB, 5, 0x03}, {0xFC, 0xFD, 6, 0x01},
  };
  for (const Lead& l : kLeads) {
    if (lead >= l.low && lead <= l.high) {
      bits = lead & l.mask;
      return l.length;
    }
  }
  return 0;
}

// Above the longest sequence length, 6, so it can't be mistaken for one.
constexpr int kRejected = 8;

// The longest prefix of at most limit bytes that does not split a character
// of the locale's (UTF-8) encoding.
int boundaryAtOrBefore(const QByteArray& bytes, int limit)
{
  if (bytes.size() <= limit)
    return static_cast<int>(bytes.size());
  int cut = limit;
  // bytes[cut] is the first byte dropped; if it continues a character, that character must go too.
  // For 61 C3 A9 and limit 2, cut moves from 2 to 1.
  while (cut > 0 && isContinuation(static_cast<unsigned char>(bytes[cut])))
    --cut;
  return cut;
}

int copyBounded(const QByteArray& bytes, char* buffer, int size)
{
  const int length = boundaryAtOrBefore(bytes, size - 1);
  std::memcpy(buffer, bytes.constData(), static_cast<size_t>(length));
  buffer[length] = '\0';
  return length;
}

}  // namespace

QString colonPrefix(const QString& text)
{
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  return colon < 0 ? QString() : text.left(colon);
}

int splitAtColon(const QString& text, QString& before, QString& after)
{
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  // Covers no colon (-1) and a leading one (0). "a:b:c" splits into "a" and "b:c".
  if (colon <= 0)
    return -1;
  before = text.left(colon);
  after = text.mid(colon + 1);
  return 0;
}

QString prependAscii(const char* ascii, const QString& text)
{
  return QString::fromLocal8Bit(ascii ? ascii : "") + text;
}

int copyLocal8Bit(const QString& text, char* buffer, int size)
{
  if (!buffer || size < 1)
    return 0;
  return copyBounded(text.toLocal8Bit(), buffer, size);
}

QString fixedText(const char* field, size_t size)
{
  if (!field)
    return QString();
  return QString::fromLocal8Bit(field, static_cast<qsizetype>(qstrnlen(field, size)));
}

int utf8DecodeChar(const char* bytes, size_t available, uint16_t* code)
{
  if (!bytes || available == 0)
    return -1;
  const unsigned char lead = static_cast<unsigned char>(bytes[0]);
  unsigned value = 0;
  const int length = sequenceLength(lead, value);
  if (length == 0 || static_cast<size_t>(length) > available)
    return kRejected;
  for (int i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(bytes[i]);
    // A zero is no continuation byte, so the terminator is never passed.
    if (!isContinuation(next))
      return kRejected;
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
    value = value << 6 | (next & 0x3F);
  }
  // Longer sequences lose their high bits here: U+1F600 yields 0xF600, still with length 4.
  if (code)
    *code = static_cast<uint16_t>(value);
  return length;
}

int utf8EncodeChar(char* buffer, uint16_t code)
{
  if (!buffer || code == 0)
    return -1;
  if (code < 0x80) {
    buffer[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    buffer[0] = static_cast<char>(0xC0 | (code >> 6));
    buffer[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  // Four, six and six bits: 0x20AC becomes E2 82 AC.
  buffer[0] = static_cast<char>(0xE0 | (code >> 12));
  buffer[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  buffer[2] = static_cast<char>(0x80 | (code & 0x3F));
  return 3;
}

void toLocal8Bit(const char* utf8, char* out, size_t outSize)
{
  if (!out || outSize == 0)
    return;
  out[0] = '\0';
  if (!utf8)
    return;
  const size_t length = std::strlen(utf8);
  QByteArray valid;
  valid.reserve(static_cast<qsizetype>(length));
  size_t at = 0;
  while (at < length) {
    uint16_t code = 0;
    const int n = utf8DecodeChar(utf8 + at, length - at, &code);
    if (n == kRejected || n < 0) {
      // Skips one byte only, so that a good character after a broken lead survives: C3 41 loses C3
      // and keeps "A".
      ++at;
      continue;
    }
    valid.append(utf8 + at, n);
    at += static_cast<size_t>(n);
  }
  // copyBounded counts in int, so a larger size is clamped.
  const int size = outSize > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(outSize);
  copyBounded(QString::fromUtf8(valid).toLocal8Bit(), out, size);
}

QString ansiToUtf8Text(const char* text, size_t bound)
{
  return fixedText(text, bound);
}
