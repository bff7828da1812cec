/*
 * Holds the one state record of the process and builds it on the first successful start.
 * Initialisation runs under its own lock, creates the list, its lock and the queues, and only then
 * starts the event server and the RTSP client. The alarm callback lives outside that record with a
 * separate lock, so it does not depend on initialisation.
 */
#include "onvif_global.h"

#include <stdlib.h>

#include <mutex>

#include "onvif_services.h"
#include "onvif_trace.h"

namespace {

// Static storage starts zeroed, so dev_list is null until initialisation; lookups and the login
// test for that.
onvifc_state g_state;
std::mutex g_init_lock; // serialises onvifc_init
bool g_initialised = false;

std::mutex g_alarm_lock; // guards the two values below
ONVIF_SDK_AlarmCallback g_alarm_callback = nullptr;
intptr_t g_alarm_user = 0;

// Linking the sentinel to itself lets walks and tail insertion work on an empty list without a
// null case.
onvifc_dev_link *new_sentinel()
{
    onvifc_dev_link *sentinel = static_cast<onvifc_dev_link *>(calloc(1, sizeof(onvifc_dev_link)));
    if (sentinel) {
        sentinel->prev = sentinel;
        sentinel->next = sentinel;
    }
    return sentinel;
}

// lock_made says whether dev_lock exists and must be destroyed; either queue may still be null
// here. Resetting the pointers makes the state read as not initialised again.
void undo_init(onvifc_state *s, bool lock_made)
{
    onvifc_queue_destroy(s->job_queue1);
    onvifc_queue_destroy(s->job_queue2);
    if (lock_made)
        os_mutex_destroy(&s->dev_lock);
    free(s->dev_list);
    s->job_queue1 = nullptr;
    s->job_queue2 = nullptr;
    s->dev_list = nullptr;
}

int create_state(onvifc_state *s)
{
    s->next_login_id = 1;
    s->dev_list = new_sentinel();
    if (!s->dev_list)
        return -1;
    if (os_mutex_init(&s->dev_lock, nullptr) != 0) {
        undo_init(s, false);
        return -1;
    }
    s->job_queue1 = onvifc_queue_create();
    s->job_queue2 = onvifc_queue_create();
    if (!s->job_queue1 || !s->job_queue2) {
        onvifc_trace("\r\n Malloc failed[func:%s; line:%d;]... \r\n", __func__, __LINE__);
        undo_init(s, true);
        return -1;
    }
    return 1;
}

} // namespace

extern "C" {

onvifc_state *onvifc_global(void)
{
    return &g_state;
}

int onvifc_init(void)
{
    std::lock_guard<std::mutex> guard(g_init_lock);
    // A second start would orphan the device list and restart login ids
    // under live logins, so it is a no-op.
    if (g_initialised)
        return 1;
    if (create_state(&g_state) != 1)
        return -1;
    onvifc_start_event_server();
    // A failed RTSP start is only traced: initialisation still counts as done and returns 1, so a
    // later call does not try it again.
    if (onvifc_start_rtsp_client() != 1)
        onvifc_trace("\r\nONVIF SDK init failed for rtsp init!\r\n");
    g_state.local_max_width = 10000;
    g_state.local_max_height = 10000;
    g_initialised = true;
    return 1;
}

void onvifc_set_alarm_callback(ONVIF_SDK_AlarmCallback callback, intptr_t user)
{
    // Both values change under one lock, so a reader never pairs a new callback with the old user
    // value.
    std::lock_guard<std::mutex> guard(g_alarm_lock);
    g_alarm_callback = callback;
    g_alarm_user = user;
}

void onvifc_get_alarm_callback(ONVIF_SDK_AlarmCallback *callback, intptr_t *user)
{
    std::lock_guard<std::mutex> guard(g_alarm_lock);
    if (callback)
        *callback = g_alarm_callback;
    if (user)
        *user = g_alarm_user;
}

} // extern "C"
