/* Hikvision's player (stand-in): the eight calls the decode channels use.
 * Streams begin with the 40-byte stream header and carry raw Annex-B. */
#pragma once

#include "PlayM4Export.h"

#include <stdint.h>

PLAYM4_API int32_t PLAYM4_CALL PlayM4_OpenStream(int32_t port, const uint8_t *header, uint32_t headerLength, uint32_t bufferSize);
/* 0 real time, 1 paced. */
PLAYM4_API int32_t PLAYM4_CALL PlayM4_SetStreamOpenMode(int32_t port, uint32_t mode);
PLAYM4_API int32_t PLAYM4_CALL PlayM4_CloseStream(int32_t port);
PLAYM4_API int32_t PLAYM4_CALL PlayM4_OpenFile(int32_t port, const char *path);
PLAYM4_API int32_t PLAYM4_CALL PlayM4_CloseFile(int32_t port);
/* On a playing port: resumes it and moves the picture to the window (0 leaves it). */
PLAYM4_API int32_t PLAYM4_CALL PlayM4_Play(int32_t port, uintptr_t window);
PLAYM4_API int32_t PLAYM4_CALL PlayM4_Stop(int32_t port);
/* Never blocks; 0 when the buffer is full. */
PLAYM4_API int32_t PLAYM4_CALL PlayM4_InputData(int32_t port, const uint8_t *data, uint32_t length);
