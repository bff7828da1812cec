/* The event notification server: devices deliver their WS-BaseNotification
 * Notify messages to TCP port 8180, ten workers read one message per
 * connection and queue an alarm entry for every login at the sender's
 * address, and one consumer hands those entries to the alarm callback. */
#pragma once

#include <stdint.h>

#include "job_queue.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ONVIFC_NOTIFY_PORT 8180
#define ONVIFC_NOTIFY_WORKERS 10
#define ONVIFC_ALARM_EVENT_KIND 4
/* Bounds that keep an idle or hostile client from holding a worker. */
#define ONVIFC_NOTIFY_TIMEOUT_S 5
#define ONVIFC_NOTIFY_MAX_MESSAGE (64 * 1024)

/* Binds port on every local address and serves it until an accept times out
 * (never, with these settings): accepted connections go into queue as (peer
 * address, socket, 0); a connection that finds the queue full is closed with a
 * trace line. -1 when the port cannot be bound. */
int onvifc_event_process(int port, JobQueue *queue);

/* Whether the server listens: 0 not yet, 1 listening, -1 the bind failed. */
int onvifc_notify_server_state(void);

/* The login ids of every device record whose address text is address, at most
 * capacity of them; returns how many there are. */
int onvifc_logins_at_address(const char *address, int32_t *ids, int capacity);

/* One worker's handling of an accepted connection: reads one message, and
 * when it is a Notify queues (4, login id, 1) into alarms for every login at
 * the peer's address, answers 202 and closes. Returns the entries queued. */
int onvifc_notify_handle_connection(void *worker_soap, int socket, uint32_t peer_ip,
                                    JobQueue *alarms);

#ifdef __cplusplus
}
#endif
