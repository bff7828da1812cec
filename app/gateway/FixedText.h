// Texts of the core's fixed-size char fields in the locale's 8-bit encoding:
// read with a bound, written cut at a character boundary and always ended.
#pragma once

#include <QString>

#include <cstddef>

// The text of a field of size bytes, up to its first zero byte or its end.
QString fixedText(const char* field, size_t size);

// Writes text into a field of size bytes: as many whole characters as fit
// before the terminating zero; the rest of the field is zeroed.
void setFixedText(char* field, size_t size, const QString& text);
