// Helpers that several export files share: the hub they answer from, caller
// text into a fixed field, and the answer of a walk over a list. Internal to
// the exports; not part of the library's interface.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "TarskClient.h"
#include "store/DataHubAccess.h"

namespace TarskExports {

using TarskHubAccess::hub;

// A caller's text into a fixed field: at most the field less its zero.
template <size_t N>
void copyField(char (&field)[N], const char* text)
{
  std::memset(field, 0, N);
  if (text)
    std::memcpy(field, text, qstrnlen(text, N - 1));
}

// A walk's answer: 1 copied, -2 none left.
inline int32_t walked(bool copied)
{
  return copied ? TARSK_CLIENT_SUCCESS : TARSK_CLIENT_ERROR_DEVICE_NOTEXIST;
}

}  // namespace TarskExports
