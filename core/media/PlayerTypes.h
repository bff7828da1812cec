// Records and callback types that the decode channels share with the player
// libraries they call; the layout is the libraries' C interface.
#pragma once

#include <cstdint>

// Vendor players use stdcall on 32-bit Windows only.
#if defined(_WIN32) && !defined(_WIN64)
#  define PLAYER_CALL __stdcall
#else
#  define PLAYER_CALL
#endif

// Display region of a digital zoom, in picture pixels.
struct PlayerRect {
  int32_t Left;    // first column shown
  int32_t Top;     // first row shown
  int32_t Right;   // column after the last shown
  int32_t Bottom;  // row after the last shown
};
static_assert(sizeof(PlayerRect) == 16, "PlayerRect is four int32");

// The shown picture's local time, as the picture-time query writes it and
// its readers take it: six int32 in this order, 24 bytes.
struct PlayerPictureTime {
  int32_t Year;    // four digits
  int32_t Month;   // 1..12
  int32_t Day;     // 1..31
  int32_t Hour;    // 0..23
  int32_t Minute;  // 0..59
  int32_t Second;  // 0..59
};
static_assert(sizeof(PlayerPictureTime) == 24, "picture time is six int32");

// A file's end, once per open file, on the player's thread.
using PlayerFileEndCallback = void(PLAYER_CALL*)(int32_t port, void* user);
// The maker's player: a file's I-frame index is ready.
using VelmoraIndexCallback = void(PLAYER_CALL*)(int32_t port, void* user);
// Dahua's player: a file's I-frame index is ready (port, user, reserved).
using DahuaIndexCallback = void(PLAYER_CALL*)(int32_t port, void* user, intptr_t reserved);
// One captured block of PCM for talk, on the player's capture thread.
using PlayerAudioCaptureCallback = void(PLAYER_CALL*)(const uint8_t* data, int32_t length, void* user);
// A channel's decode status (index, status, user).
using DecodeStatusCallback = void(PLAYER_CALL*)(int32_t index, int32_t status, void* user);
