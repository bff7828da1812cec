// Function table of Hikvision's player library, filled by name from its
// exports "PlayM4_<member>". The channels use only these eight.
#pragma once

#include "media/PlayerTypes.h"

// X(result, member, parameters)
#define PLAYM4_FUNCTIONS(X)                                                           \
  X(int32_t, OpenStream, (int32_t port, const uint8_t* header, uint32_t headerLength, \
                          uint32_t bufferSize))                                       \
  X(int32_t, SetStreamOpenMode, (int32_t port, uint32_t mode))                        \
  X(int32_t, CloseStream, (int32_t port))                                             \
  X(int32_t, OpenFile, (int32_t port, const char* path))                              \
  X(int32_t, CloseFile, (int32_t port))                                               \
  X(int32_t, Play, (int32_t port, uintptr_t window))                                  \
  X(int32_t, Stop, (int32_t port))                                                    \
  X(int32_t, InputData, (int32_t port, const uint8_t* data, uint32_t length))

// Each member starts as null, and CPlayerLibrary::Load then looks up its export; a name or a whole
// library that is not found leaves null. TarskPlayers::call turns a null member into a zero
// result, while calling it directly would crash.
struct PlayM4Api {
// OpenFile becomes a pointer taking (port, path) and returning int32_t. Nothing checks these types
// against the library, so a wrong parameter list still compiles.
#define PLAYM4_API_MEMBER(result, member, params) result(PLAYER_CALL* member) params = nullptr;
  PLAYM4_FUNCTIONS(PLAYM4_API_MEMBER)
#undef PLAYM4_API_MEMBER
};
