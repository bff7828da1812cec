// Function table of the maker's player library, filled by name from the
// library's exports "Velmora_<member>".
#pragma once

#include "media/PlayerTypes.h"

// X(result, member, parameters)
#define VELMORA_FUNCTIONS(X)                                                                  \
  X(int32_t, SetPlayOption, (int32_t port, int32_t option))                                   \
  X(int32_t, SetDisplayRegion,                                                                \
    (int32_t port, int32_t region, const PlayerRect* rect, uintptr_t window, int32_t enable)) \
  X(int32_t, OpenStream, (int32_t port, const uint8_t* header, uint32_t headerLength,         \
                          uint32_t bufferSize))                                               \
  X(int32_t, SetStreamOpenMode, (int32_t port, int32_t mode))                                 \
  X(int32_t, CloseStream, (int32_t port))                                                     \
  X(int32_t, SetIndexCallback, (int32_t port, VelmoraIndexCallback callback, void* user))     \
  X(int32_t, OpenFile, (int32_t port, const char* path))                                      \
  X(int32_t, CloseFile, (int32_t port))                                                       \
  X(int32_t, SetBufferCount, (int32_t port, int32_t count))                                   \
  X(int32_t, Play, (int32_t port, uintptr_t window))                                          \
  X(int32_t, Stop, (int32_t port))                                                            \
  X(int32_t, InputData, (int32_t port, const uint8_t* data, uint32_t length))                 \
  X(int32_t, PlaySound, (int32_t port))                                                       \
  X(int32_t, StopSound, (int32_t port))                                                       \
  X(int32_t, StopSoundShare, (int32_t port))                                                  \
  X(int32_t, CatchPicture, (int32_t port, const char* path, int32_t format))                  \
  X(int32_t, SetColor, (int32_t port, int32_t region, int32_t brightness, int32_t contrast,   \
                        int32_t saturation, int32_t hue))                                     \
  X(int32_t, GetColor, (int32_t port, int32_t region, int32_t* brightness, int32_t* contrast, \
                        int32_t* saturation, int32_t* hue))                                   \
  X(int32_t, Fast, (int32_t port))                                                            \
  X(int32_t, Slow, (int32_t port))                                                            \
  X(int32_t, Pause, (int32_t port, int32_t pause))                                            \
  X(int32_t, SetPlayPos, (int32_t port, float position))                                      \
  X(float, GetPlayPos, (int32_t port))                                                        \
  X(uint32_t, GetPlayedTime, (int32_t port))                                                  \
  X(int32_t, OneByOne, (int32_t port))                                                        \
  X(int32_t, OneByOneBack, (int32_t port))                                                    \
  X(int32_t, SetCurrentFrameNum, (int32_t port, int32_t frame))                               \
  X(int32_t, GetCurrentFrameNum, (int32_t port))                                              \
  X(int32_t, RefreshPlay, (int32_t port))                                                     \
  X(int32_t, ResetBuffer, (int32_t port, int32_t bufferKind))                                 \
  X(int32_t, GetKeyFrameCount, (int32_t port))                                                \
  X(int32_t, StartRecord, (int32_t port, const char* path, int32_t option))                   \
  X(int32_t, StopRecord, (int32_t port))                                                      \
  X(int32_t, SetVolume, (int32_t port, uint16_t volume))                                      \
  X(int32_t, GetVolume, (int32_t port))                                                       \
  X(int32_t, GetPictureSize, (int32_t port, int32_t* width, int32_t* height))                 \
  X(int32_t, SeekKeyFrame, (int32_t port, int32_t keyFrame))                                  \
  X(int32_t, GetLastError, (int32_t port))                                                    \
  X(int32_t, SetFileEndCallback, (int32_t port, PlayerFileEndCallback callback, void* user))  \
  X(int32_t, OpenAudioRecord, (PlayerAudioCaptureCallback callback, int32_t bits,             \
                               int32_t sampleRate, int32_t blockLength, void* user))          \
  X(int32_t, CloseAudioRecord, ())

// A default-built table holds only null pointers. CPlayerLibrary::Load builds one on its stack,
// fills it with dlsym and hands it to Use, which copies the whole struct into the shared table.
// Since it is plain pointers, a copy stays valid as long as the library stays loaded, and Load
// never closes it. A member may still be null after loading, so go through TarskPlayers::call,
// which then returns the zero of the result type: 0 for Play, 0.0 for GetPlayPos.
struct VelmoraApi {
// Turns one list entry into one member: X(int32_t, Play, (int32_t port, uintptr_t window)) becomes
// int32_t(PLAYER_CALL* Play)(int32_t port, uintptr_t window) = nullptr. The parameter list keeps
// its own parentheses so that its commas do not split the macro argument. PLAYER_CALL must agree
// with the library's calling convention, or calls on 32-bit Windows would corrupt the stack.
#define VELMORA_API_MEMBER(result, member, params) result(PLAYER_CALL* member) params = nullptr;
  // Load expands the same list with another macro, which looks up "Velmora_Play" for Play. A new
  // entry therefore gets its member and its lookup together, but its name must match the export
  // exactly or it stays null. The cast from dlsym hides a wrong type, so check each signature by
  // hand. Widths matter here: SetVolume takes a uint16_t, so 65535 is the greatest volume it can
  // carry, and a larger int would wrap.
  VELMORA_FUNCTIONS(VELMORA_API_MEMBER)
#undef VELMORA_API_MEMBER
};
