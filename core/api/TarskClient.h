/* TarskClient: the flat interface of the core client library.
 *
 * Every function returns an int32 result: 1 or a count on success unless said
 * otherwise, 0 where nothing was found, or a negative result code (-1 bad
 * argument, -37 no such window, -25 not supported, ...). Nothing throws across
 * this interface. */
#pragma once

#include <stdint.h>

#include "TarskClientExport.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The one event callback. Called on the library's threads (mostly its
 * dispatcher thread) with the event class, the code within the class, six
 * values whose meaning each event defines (integers, or pointers to a record,
 * a text or a buffer valid only during the call) and the user value given to
 * Tarsk_Client_Init. Must return promptly; its result is ignored. */
typedef int32_t(TARSK_CALL* Tarsk_Client_Callback)(int32_t eventClass, int32_t code, intptr_t value1,
                                                   intptr_t value2, intptr_t value3, intptr_t value4,
                                                   intptr_t value5, intptr_t value6, intptr_t user);

/* ---- Initialisation and capabilities ---------------------------------- */

/* Registers the event callback and its user value and starts the library's
 * threads; a second call replaces the callback and starts nothing new. A null
 * callback makes the library drop its events. The first argument is ignored.
 * Returns 0. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_Init(int32_t ignored, Tarsk_Client_Callback callback,
                                               intptr_t user);

/* Stops the library's threads and releases what Tarsk_Client_Init built.
 * Returns 0, also when the library was not initialised; -1 without doing
 * anything when called on one of the library's own threads (from inside the
 * event callback), where it would wait for itself. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_UnInit(void);

/* Bit set of the device vendor families the library serves: 15 (vendors 0 to
 * 3). Callable at any time. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetVendorCap(void);

/* Platform capabilities: 3. Callable at any time. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetPlatformCap(void);

/* ---- Play windows ------------------------------------------------------ */

/* Registers the native window that video of a window number is drawn into:
 * kind 0 a live window (0..255, or further numbers), kind 1 a playback window
 * (256 and up); registering a number again keeps the record and takes the new
 * handle. Any other kind or a negative number registers nothing. Returns 0. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_CreatePlayWindow(int32_t window, uintptr_t handle,
                                                           int32_t kind);

/* 1 when the live window plays or is about to (an open is pending), 0 when it
 * is idle or not registered. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_IsWindowPlaying(int32_t window);

/* Writes the device id and channel that the live window shows. Returns 1 when
 * the window is open, 0 when not, -1 for a null output, -37 for a window that
 * is not registered. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_GetWndChannelInfo(int32_t window, int32_t* deviceId,
                                                            int32_t* channel);

/* 1 while the live window's sound is on, 0 when off or not registered. */
TARSK_API int32_t TARSK_CALL Tarsk_Client_isSounding(int32_t window);

#ifdef __cplusplus
}
#endif
