/* Process-wide state of the library, created by ONVIF_SDK_Init and never
 * released: device list and its lock, login ids, job queues, alarm callback,
 * and the picture-size limits. */
#pragma once

#include <stdint.h>

#include "job_queue.h"
#include "os_layer.h"
#include "quillon.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Links of the circular device list; a device record embeds one, and the
 * sentinel is a bare link whose prev and next point to itself when empty. */
typedef struct onvifc_dev_link {
    struct onvifc_dev_link *prev;
    struct onvifc_dev_link *next;
} onvifc_dev_link;

typedef struct onvifc_state {
    onvifc_dev_link *dev_list;  /* sentinel; NULL before ONVIF_SDK_Init */
    int32_t next_login_id;      /* 1 after init; grows with every record made */
    os_mutex_t dev_lock;        /* guards dev_list; taken after the session lock */
    JobQueue *job_queue1;       /* accepted notification connections */
    JobQueue *job_queue2;       /* alarm events */
    int32_t local_max_width;    /* largest main-stream picture accepted */
    int32_t local_max_height;
    /* The current stream sizes are per login, in the device record
     * (onvifc_set_current_size), so two logins cannot overwrite each other's. */
} onvifc_state;

/* The one state record; its fields are valid once onvifc_init has run. */
onvifc_state *onvifc_global(void);

/* ONVIF_SDK_Init's work: 1, or -1 when the device list or a job queue cannot
 * be created (nothing is kept then, so a later call can try again). Runs once
 * per process; later calls return 1. */
int onvifc_init(void);

/* Alarm callback and user value, under a lock of their own so that they can be
 * set before and after init from any thread. */
void onvifc_set_alarm_callback(ONVIF_SDK_AlarmCallback callback, intptr_t user);
void onvifc_get_alarm_callback(ONVIF_SDK_AlarmCallback *callback, intptr_t *user);

#ifdef __cplusplus
}
#endif
