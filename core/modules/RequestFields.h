// Reading the fixed fields of the byte blocks that requests and answers carry
// between the modules.
#pragma once

#include <cstdint>
#include <cstring>

namespace TarskRequestFields {

// The 32-bit value at offset, read byte by byte: the block need not be aligned.
inline int32_t IntAt(const void* bytes, int offset)
{
  int32_t value;
  std::memcpy(&value, static_cast<const unsigned char*>(bytes) + offset, sizeof value);
  return value;
}

}  // namespace TarskRequestFields
