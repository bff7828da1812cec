/* Dahua's play library (stand-in): raw Annex-B streams and files on
 * numbered ports. Every call answers 1 on success and 0 on failure unless
 * said otherwise. */
#pragma once

#include "DahuaPlayExport.h"

#include <stdint.h>

/* Declares a C-style playback interface in which an integer port, not an object, ties the calls
   together: the same number opens a source, plays it, moves within it and closes it. Data reaches
   a port in one of two ways, as bytes handed over through the stream calls or as a path given to
   the file calls, and each way has its own open and close. The callback types carry the port and a
   user pointer, so one plain function can serve several ports. */
typedef void (DAHUAPLAY_CALL *DahuaPlayPortCallback)(int32_t port, void *user);
/* The extra intptr_t makes this a different type from the port callback; calling a function
   through the wrong one is undefined behaviour, so a cast cannot replace a matching signature. */
typedef void (DAHUAPLAY_CALL *DahuaPlayIndexCallback)(int32_t port, void *user, intptr_t reserved);

DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_OpenStream(int32_t port, const uint8_t *header, uint32_t headerLength, uint32_t bufferSize);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_SetStreamOpenMode(int32_t port, int32_t mode);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_CloseStream(int32_t port);
/* The length is unsigned, so a negative int passed here turns into a huge count: -1 arrives as
   4294967295. */
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_InputData(int32_t port, const uint8_t *data, uint32_t length);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_SetIndexCallback(int32_t port, DahuaPlayIndexCallback callback, void *user);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_OpenFile(int32_t port, const char *path);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_CloseFile(int32_t port);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_SetFileEndCallback(int32_t port, DahuaPlayPortCallback callback, void *user);
/* On a playing port: resumes it and moves the picture to the window (0 leaves it). */
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_Play(int32_t port, uintptr_t window);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_Stop(int32_t port);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_Pause(int32_t port, int32_t pause);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_Fast(int32_t port);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_Slow(int32_t port);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_OneByOne(int32_t port);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_OneByOneBack(int32_t port);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_SetPlayPos(int32_t port, float position);
/* The result is the position itself, a float, so it cannot be tested as a 1-or-0 status. */
DAHUAPLAY_API float DAHUAPLAY_CALL DahuaPlay_GetPlayPos(int32_t port);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_SetCurrentFrameNum(int32_t port, int32_t frame);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_GetCurrentFrameNum(int32_t port);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_GetKeyFrameCount(int32_t port);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_RefreshPlay(int32_t port);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_ResetBuffer(int32_t port, int32_t bufferKind);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_CatchPicture(int32_t port, const char *path);
/* The sizes come back through the pointers, which leaves the return value free for the status;
   check it before using them. */
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_GetPictureSize(int32_t port, int32_t *width, int32_t *height);
/* All six arguments share one type, so the compiler accepts swapped values without complaint;
   GetColor lists its pointers in the same order. */
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_SetColor(int32_t port, int32_t region, int32_t brightness, int32_t contrast, int32_t saturation, int32_t hue);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_GetColor(int32_t port, int32_t region, int32_t *brightness, int32_t *contrast, int32_t *saturation, int32_t *hue);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_PlaySound(int32_t port);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_StopSound(int32_t port);
/* A wider argument is cut to 16 bits before the call: 65536 arrives as 0. */
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_SetVolume(int32_t port, uint16_t volume);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_GetVolume(int32_t port);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_StartRecord(int32_t port, const char *path, int32_t option);
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_StopRecord(int32_t port);
/* Kind 1: the shown picture's local time as six int32 (year, month, day,
 * hour, minute, second), 24 bytes; *returned is set to 24. */
DAHUAPLAY_API int32_t DAHUAPLAY_CALL DahuaPlay_QueryInfo(int32_t port, int32_t kind, char *buffer, int32_t size, int32_t *returned);
