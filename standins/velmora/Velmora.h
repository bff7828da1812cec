/* The maker's stream player (stand-in): plays streams and files of the
 * private frame format on numbered ports. Every call answers 1 on success
 * and 0 on failure unless said otherwise; Velmora_GetLastError tells why. */
#pragma once

#include "VelmoraExport.h"

#include <stdint.h>

typedef struct VelmoraRect {
  int32_t left, top, right, bottom; /* picture pixels; right and bottom exclusive */
} VelmoraRect;

typedef void (VELMORA_CALL *VelmoraPortCallback)(int32_t port, void *user);
typedef void (VELMORA_CALL *VelmoraCaptureCallback)(const uint8_t *data, int32_t length, void *user);

/* Streams: open with a buffer of bufferSize bytes; mode 0 real time, 1 paced. */
VELMORA_API int32_t VELMORA_CALL Velmora_OpenStream(int32_t port, const uint8_t *header, uint32_t headerLength, uint32_t bufferSize);
VELMORA_API int32_t VELMORA_CALL Velmora_SetStreamOpenMode(int32_t port, int32_t mode);
VELMORA_API int32_t VELMORA_CALL Velmora_CloseStream(int32_t port);
/* Input: whole or cut frames of the private format. Never blocks; 0 when the buffer is full. */
VELMORA_API int32_t VELMORA_CALL Velmora_InputData(int32_t port, const uint8_t *data, uint32_t length);
/* Files of the private format (or raw Annex-B). */
VELMORA_API int32_t VELMORA_CALL Velmora_SetIndexCallback(int32_t port, VelmoraPortCallback callback, void *user);
VELMORA_API int32_t VELMORA_CALL Velmora_OpenFile(int32_t port, const char *path);
VELMORA_API int32_t VELMORA_CALL Velmora_CloseFile(int32_t port);
VELMORA_API int32_t VELMORA_CALL Velmora_SetFileEndCallback(int32_t port, VelmoraPortCallback callback, void *user);
/* Playing: window 0 decodes only; Play on a playing port resumes it, and
 * with a window moves the picture there. Pictures are drawn at the size the
 * window has. */
VELMORA_API int32_t VELMORA_CALL Velmora_SetPlayOption(int32_t port, int32_t option);
VELMORA_API int32_t VELMORA_CALL Velmora_SetBufferCount(int32_t port, int32_t count);
VELMORA_API int32_t VELMORA_CALL Velmora_Play(int32_t port, uintptr_t window);
VELMORA_API int32_t VELMORA_CALL Velmora_Stop(int32_t port);
VELMORA_API int32_t VELMORA_CALL Velmora_Pause(int32_t port, int32_t pause);
VELMORA_API int32_t VELMORA_CALL Velmora_Fast(int32_t port);
VELMORA_API int32_t VELMORA_CALL Velmora_Slow(int32_t port);
VELMORA_API int32_t VELMORA_CALL Velmora_OneByOne(int32_t port);
VELMORA_API int32_t VELMORA_CALL Velmora_OneByOneBack(int32_t port);
VELMORA_API int32_t VELMORA_CALL Velmora_SetPlayPos(int32_t port, float position);
VELMORA_API float VELMORA_CALL Velmora_GetPlayPos(int32_t port);
/* Seconds since 1970 of the shown picture; 0 before the first. */
VELMORA_API uint32_t VELMORA_CALL Velmora_GetPlayedTime(int32_t port);
VELMORA_API int32_t VELMORA_CALL Velmora_SetCurrentFrameNum(int32_t port, int32_t frame);
/* Index of the shown picture of a file, -1 before the first. */
VELMORA_API int32_t VELMORA_CALL Velmora_GetCurrentFrameNum(int32_t port);
VELMORA_API int32_t VELMORA_CALL Velmora_GetKeyFrameCount(int32_t port);
VELMORA_API int32_t VELMORA_CALL Velmora_SeekKeyFrame(int32_t port, int32_t keyFrame);
VELMORA_API int32_t VELMORA_CALL Velmora_RefreshPlay(int32_t port);
/* Drops queued input; bufferKind is accepted as given. */
VELMORA_API int32_t VELMORA_CALL Velmora_ResetBuffer(int32_t port, int32_t bufferKind);
/* Picture: a null rect or enable 0 shows the whole picture. */
VELMORA_API int32_t VELMORA_CALL Velmora_SetDisplayRegion(int32_t port, int32_t region, const VelmoraRect *rect, uintptr_t window, int32_t enable);
VELMORA_API int32_t VELMORA_CALL Velmora_CatchPicture(int32_t port, const char *path, int32_t format);
VELMORA_API int32_t VELMORA_CALL Velmora_GetPictureSize(int32_t port, int32_t *width, int32_t *height);
VELMORA_API int32_t VELMORA_CALL Velmora_SetColor(int32_t port, int32_t region, int32_t brightness, int32_t contrast, int32_t saturation, int32_t hue);
VELMORA_API int32_t VELMORA_CALL Velmora_GetColor(int32_t port, int32_t region, int32_t *brightness, int32_t *contrast, int32_t *saturation, int32_t *hue);
/* Sound (G.711 frames of the input), volume 0..65535. */
VELMORA_API int32_t VELMORA_CALL Velmora_PlaySound(int32_t port);
VELMORA_API int32_t VELMORA_CALL Velmora_StopSound(int32_t port);
VELMORA_API int32_t VELMORA_CALL Velmora_StopSoundShare(int32_t port);
VELMORA_API int32_t VELMORA_CALL Velmora_SetVolume(int32_t port, uint16_t volume);
VELMORA_API int32_t VELMORA_CALL Velmora_GetVolume(int32_t port);
/* Local recording of the input from the next I-frame on. */
VELMORA_API int32_t VELMORA_CALL Velmora_StartRecord(int32_t port, const char *path, int32_t option);
VELMORA_API int32_t VELMORA_CALL Velmora_StopRecord(int32_t port);
/* Talk capture: blocks of blockLength bytes of PCM on the library's thread. */
VELMORA_API int32_t VELMORA_CALL Velmora_OpenAudioRecord(VelmoraCaptureCallback callback, int32_t bits, int32_t sampleRate, int32_t blockLength, void *user);
VELMORA_API int32_t VELMORA_CALL Velmora_CloseAudioRecord(void);
/* Why the port's last call failed: 0 none, 1 bad port, 2 refused. */
VELMORA_API int32_t VELMORA_CALL Velmora_GetLastError(int32_t port);

/* ---- Test hook, not a player call ----------------------------------------
 * For tests and benchmarks only; the client never calls it (its function
 * table has no slot for it). Pictures a port has decoded, and of those the
 * ones skipped to catch up in real-time mode, since the port was first used.
 * Port -1 sums every port in use and tells how many that were. Answers 0
 * (and leaves *counts alone) for a null counts, a port out of range or a
 * port never used; asking never creates a port. */
typedef struct VelmoraTestPictureCounts {
  uint64_t decoded;
  uint64_t dropped;
  int32_t ports; /* ports counted: 1, or how many -1 summed */
} VelmoraTestPictureCounts;

VELMORA_API int32_t VELMORA_CALL Velmora_TestHook_GetPictureCounts(int32_t port, VelmoraTestPictureCounts *counts);
