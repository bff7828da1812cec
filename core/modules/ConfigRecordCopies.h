// The copies of the caller's records that saves and bit-rate queries carry
// from the export to the configuration module: taken when the request is
// posted, each freed once, by the request that used it or, for one that was
// never posted or never ran, at once or when the library ends.
#pragma once

#include <cstdint>

class CConfigRecordCopies {
public:
  // A copy of the length bytes at record, kept until released; null for a
  // null record. A length of 0 or less keeps a one-byte copy, so that the
  // save still reaches the module and is refused there for its length.
  static void* Keep(const void* record, int32_t length);
  // Frees a copy Keep made; any other pointer (a caller's own buffer handed
  // to the module directly) is left alone.
  static void Release(const void* copy);
  // Frees every copy; only once no module runs any more.
  static void ReleaseAll();
  // Copies held now; for tests.
  static int Held();
};
