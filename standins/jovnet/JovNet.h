/* Jovision's network SDK (stand-in): connections to a channel of a Jovision
 * device, by address or by cloud serial number, each delivering that
 * channel's live frames, and a LAN search; answered by the in-process device
 * emulator.
 *
 * Connection ids are 0 or more; -1 means failure. Channels are numbered from
 * 1. Frames reach the data callback as JovNetFrame records (Annex-B pictures,
 * G.711 sound). A lost connection reaches the event callback as
 * JOVNET_EVENT_LINK_LOST; the connection is gone then. Callbacks run on
 * threads of the library; JovNet_Disconnect and JovNet_Release return only
 * after the callback in flight has finished, and none follows. */
#pragma once

#include "JovNetExport.h"

#include <stdint.h>

#ifdef __cplusplus
#  define JOVNET_ASSERT_SIZE(type, size) static_assert(sizeof(type) == size, #type " size")
#else
#  define JOVNET_ASSERT_SIZE(type, size) _Static_assert(sizeof(type) == size, #type " size")
#endif

enum JovNetFrameType {
  JOVNET_FRAME_INFO = 0,     /* stream description (not sent by this stand-in) */
  JOVNET_FRAME_I = 1,        /* I-frame, Annex-B */
  JOVNET_FRAME_P = 2,        /* P-frame, Annex-B */
  JOVNET_FRAME_AUDIO = 3     /* 320 bytes of G.711 */
};

enum JovNetEvent {
  JOVNET_EVENT_CONNECTED = 1,
  JOVNET_EVENT_DISCONNECTED = 5,
  JOVNET_EVENT_LINK_LOST = 6, /* the device went away */
  JOVNET_EVENT_CLOSED = 8     /* the device closed the connection */
};

typedef struct JovNetFrame {
  int32_t Type;              /* JovNetFrameType */
  int32_t Length;
  const uint8_t *Buffer;
} JovNetFrame;
JOVNET_ASSERT_SIZE(JovNetFrame, 8 + sizeof(void *));

/* One device that answered a LAN search. */
typedef struct JovNetSearchAnswer {
  char SerialNumber[16];     /* 0 */
  char Address[16];          /* 16 */
  int32_t Port;              /* 32 */
  char Name[136];            /* 36 */
} JovNetSearchAnswer;
JOVNET_ASSERT_SIZE(JovNetSearchAnswer, 172);

typedef void (JOVNET_CALL *JovNetEventCallback)(int32_t connection, int32_t event, const char *text, void *user);
typedef void (JOVNET_CALL *JovNetDataCallback)(int32_t connection, const JovNetFrame *frame, void *user);
typedef void (JOVNET_CALL *JovNetSpareCallback)(int32_t connection, void *user);
/* Each answer, then a null answer when the search is over. */
typedef void (JOVNET_CALL *JovNetSearchCallback)(const JovNetSearchAnswer *answer, void *user);

/* localPort -1: any. Nonzero on success. */
JOVNET_API int32_t JOVNET_CALL JovNet_Init(int32_t localPort);
/* Closes every connection. */
JOVNET_API void JOVNET_CALL JovNet_Release(void);
JOVNET_API void JOVNET_CALL JovNet_RegisterCallbacks(JovNetEventCallback event, JovNetDataCallback data,
                                                     JovNetSpareCallback spare, JovNetSearchCallback search,
                                                     void *user);
/* bySerial 1: target is a cloud serial number and port is not read. */
JOVNET_API int32_t JOVNET_CALL JovNet_Connect(int32_t channel, const char *target, int32_t port, const char *userName,
                                              const char *password, int32_t bySerial);
JOVNET_API int32_t JOVNET_CALL JovNet_Disconnect(int32_t connection);
/* Answers arrive through the search callback within waitMs. */
JOVNET_API int32_t JOVNET_CALL JovNet_StartLanSearch(int32_t waitMs);
