/* JobQueue: bounded queue of three-integer entries under a mutex and a
 * condition variable, between the notification server, its workers and the
 * alarm consumer. 1000 slots, of which 999 can hold entries. */
#pragma once

#include <stdint.h>

#include "os_layer.h"

#ifdef __cplusplus
extern "C" {
#endif

#define JOB_QUEUE_SLOTS 1000

typedef struct JobEntry {
    int32_t value[3]; /* meaning set by the queue's users */
} JobEntry;

typedef struct JobQueue {
    os_mutex_t mutex;  /* guards the indices and the entries */
    os_cond_t cond;    /* signalled by every put */
    uint32_t read;     /* next entry to take */
    uint32_t write;    /* next slot to fill */
    JobEntry entries[JOB_QUEUE_SLOTS];
} JobQueue;

/* A new empty queue, or NULL when it cannot be allocated or its mutex or
 * condition cannot be made. */
JobQueue *onvifc_queue_create(void);
/* Releases a queue that no thread uses any more. */
void onvifc_queue_destroy(JobQueue *queue);

/* Stores entry and returns 0; returns 1 and stores nothing when the queue is
 * full (the producer sleeps and tries again); returns 0 at once for a NULL
 * queue or entry. Wakes a waiting taker in every case. */
int onvifc_queue_put(JobQueue *queue, const JobEntry *entry);
/* Waits while the queue is empty, then moves the oldest entry to entry.
 * Returns 0, or -1 for a NULL queue or entry. */
int onvifc_queue_get(JobQueue *queue, JobEntry *entry);

#ifdef __cplusplus
}
#endif
