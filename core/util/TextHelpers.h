// Small text helpers: cutting at a colon, fixed-size 8-bit text fields read
// and written with a bound, and UTF-8 sequences one at a time. The local
// 8-bit code page is the locale's (QString::toLocal8Bit).
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

// The text before the first ":"; empty when the text has no colon.
QString colonPrefix(const QString& text);

// Splits at the first colon into the parts before and after it. -1 (parts
// untouched) when the text is empty, has no colon or starts with one; else 0.
int splitAtColon(const QString& text, QString& before, QString& after);

// An 8-bit text in the local code page followed by text; a null ascii counts
// as empty.
QString prependAscii(const char* ascii, const QString& text);

// Writes text in the local code page into buffer of size bytes, always ended
// by a zero. A longer text is cut at the last character boundary that leaves
// room for the zero. Returns the bytes written before the zero; 0 (and
// nothing written) for a null buffer or a size below 1.
int copyLocal8Bit(const QString& text, char* buffer, int size);

// Reads a fixed-size 8-bit text field: up to its first zero, and never past
// size bytes (a text that fills its field has no zero).
QString fixedText(const char* field, size_t size);
template <size_t N>
QString fixedText(const char (&field)[N])
{
  return fixedText(field, N);
}
// Writes text into a fixed-size field as copyLocal8Bit does.
template <size_t N>
int setFixedText(char (&field)[N], const QString& text)
{
  return copyLocal8Bit(text, field, static_cast<int>(N));
}

// Copies the text of one fixed-size field into another: up to its first
// zero, never more than the target holds with its zero, and the rest of the
// target zeroed.
template <size_t N, size_t M>
void copyFixedText(char (&to)[N], const char (&from)[M])
{
  const size_t length = strnlen(from, M < N ? M : N - 1);
  std::memset(to, 0, N);
  std::memcpy(to, from, length);
}

// Decodes the UTF-8 sequence at bytes, reading at most available bytes and
// never past a zero byte. Returns its length (1..6) and its code truncated to
// 16 bits; 8 for a sequence that is rejected (a byte that cannot begin one,
// or a sequence cut short by the bound, a zero or a byte that cannot
// continue it); -1 for a null pointer or nothing available.
int utf8DecodeChar(const char* bytes, size_t available, uint16_t* code);

// Writes the UTF-8 sequence of a 16-bit code (1 to 3 bytes) and returns its
// length; -1 for the code 0 or a null buffer.
int utf8EncodeChar(char* buffer, uint16_t code);

// Converts a zero-terminated UTF-8 text into the local code page in out (of
// outSize bytes, always terminated). Bytes that begin no valid sequence are
// skipped; a longer result is cut at a character boundary.
void toLocal8Bit(const char* utf8, char* out, size_t outSize);

// An 8-bit text in the local code page, read up to its zero or bound bytes.
QString ansiToUtf8Text(const char* text, size_t bound);
