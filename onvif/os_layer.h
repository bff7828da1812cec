/* Operating-system layer of the library: threads, locks, semaphores, events,
 * condition variables, sleep and clocks as plain functions over pthreads.
 * Every function returns 0 on success and -1 on failure unless it says otherwise. */
#pragma once

#include <pthread.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A mutex may be entered again by the thread that holds it, as a critical
 * section can; it must be left as often as it was entered. */
typedef struct os_mutex_t {
    pthread_mutex_t m;
} os_mutex_t;

/* Semaphores, events and threads are reached through one handle type and
 * released with os_handle_close, whatever they are. */
typedef struct os_object *os_handle_t;

typedef uint32_t os_thread_id_t;                 /* 0 is never a valid id */
typedef uint32_t (*os_thread_routine_t)(void *arg); /* its result is the exit code */

/* Passed as priority: keep the default priority. */
#define OS_THREAD_PRIORITY_DEFAULT 127

/* Condition variable built from a semaphore, an event and a mutex: a signal
 * without a waiter is lost, two signals before a waiter wakes leave one count
 * behind, so callers re-check their predicate after every wait. */
typedef struct os_cond_t {
    int32_t waiters;    /* threads inside os_cond_wait */
    os_mutex_t lock;    /* guards waiters and broadcast */
    os_handle_t sema;   /* counts the signals not yet taken */
    os_handle_t event;  /* auto-reset; set when a broadcast has drained */
    int32_t broadcast;  /* always 0: the layer has no broadcast */
} os_cond_t;

int os_mutex_init(os_mutex_t *mutex, const void *attributes);
int os_mutex_destroy(os_mutex_t *mutex);
int os_mutex_lock(os_mutex_t *mutex);
int os_mutex_unlock(os_mutex_t *mutex);

int os_sleep(uint32_t milliseconds);

/* Creates a semaphore with the initial and maximum counts; name is ignored. */
int os_sem_init(os_handle_t *out, int32_t initial, const char *name, int32_t maximum);
/* Releases one count; -1 when that would pass the maximum. */
int os_sem_post(os_handle_t sem);
/* Waits without time limit for a count. */
int os_sem_wait(os_handle_t sem);

/* Creates an event, manual-reset or auto-reset, set or not; name is ignored. */
int os_event_init(os_handle_t *out, int manual_reset, int initially_set, const char *name);
int os_event_set(os_handle_t event);
/* Waits without time limit until the event is set; an auto-reset event is
 * cleared again by the wait that took it. */
int os_event_wait(os_handle_t event);

/* Releases one handle of a semaphore, an event or a thread. Closing a thread's
 * handle does not stop the thread; it runs on detached. */
int os_handle_close(os_handle_t handle);

int os_cond_init(os_cond_t *cond, const void *attributes, const char *name);
/* The caller holds external; it is released during the wait and held again
 * on return. Returns the semaphore wait's result. */
int os_cond_wait(os_cond_t *cond, os_mutex_t *external);
/* Wakes one waiter, if any; returns 0 when there was none. */
int os_cond_signal(os_cond_t *cond);
int os_cond_destroy(os_cond_t *cond);

/* Starts routine(arg) on a new thread. stack_size 0 takes the default; flags
 * are accepted for the caller's sake and have no effect here; priority
 * OS_THREAD_PRIORITY_DEFAULT keeps the default priority (other values are
 * accepted and leave it unchanged too). id_out receives the thread id;
 * handle_out may be NULL, and then the thread runs detached.
 * Returns -1, with *id_out 0 and *handle_out NULL, when the system refuses
 * to create the thread. */
int os_thread_create(os_thread_routine_t routine, void *arg, size_t stack_size,
                     uint32_t flags, os_thread_id_t *id_out, os_handle_t *handle_out,
                     int priority);
/* Waits without time limit for the thread to end, stores its exit code when
 * exit_code is not NULL and closes the handle. */
int os_thread_join_handle(os_handle_t thread, uint32_t *exit_code);
/* The same by thread id; -1 when no thread of that id can be reached any more
 * (it has ended and no handle of it is open). */
int os_thread_join(os_thread_id_t id, uint32_t *exit_code);

/* Wall-clock seconds since 1970. */
int64_t os_time_seconds(void);
/* Milliseconds of a monotonic clock, for intervals. */
int64_t os_time_ms(void);

#ifdef __cplusplus
}
#endif
