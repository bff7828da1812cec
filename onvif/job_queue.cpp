/*
 * Implements the queue as a ring: put copies an entry in at write, get copies one out at read, and
 * both indices move only under the mutex. Equal indices mean empty, so takers sleep on the
 * condition until a put moves write.
 */
#include "job_queue.h"

#include <stdlib.h>

namespace {

uint32_t next_slot(uint32_t index)
{
    return (index + 1) % JOB_QUEUE_SLOTS;
}

} // namespace

extern "C" {

JobQueue *onvifc_queue_create(void)
{
    JobQueue *queue = static_cast<JobQueue *>(calloc(1, sizeof(JobQueue)));
    if (!queue)
        return nullptr;
    // Each failure undoes just what was already made, in reverse order.
    if (os_mutex_init(&queue->mutex, nullptr) != 0) {
        free(queue);
        return nullptr;
    }
    if (os_cond_init(&queue->cond, nullptr, nullptr) != 0) {
        os_mutex_destroy(&queue->mutex);
        free(queue);
        return nullptr;
    }
    queue->read = 0;
    queue->write = 0;
    return queue;
}

void onvifc_queue_destroy(JobQueue *queue)
{
    if (!queue)
        return;
    os_cond_destroy(&queue->cond);
    os_mutex_destroy(&queue->mutex);
    free(queue);
}

int onvifc_queue_put(JobQueue *queue, const JobEntry *entry)
{
    if (!queue || !entry)
        return 0;
    os_mutex_lock(&queue->mutex);
    // One slot stays unused, since filling it would make write equal read and look empty: with
    // read 0, write 999 is full.
    const bool full = next_slot(queue->write) == queue->read;
    if (!full) {
        queue->entries[queue->write] = *entry;
        queue->write = next_slot(queue->write);
    }
    os_cond_signal(&queue->cond);
    os_mutex_unlock(&queue->mutex);
    return full ? 1 : 0;
}

int onvifc_queue_get(JobQueue *queue, JobEntry *entry)
{
    if (!queue || !entry)
        return -1;
    os_mutex_lock(&queue->mutex);
    // The condition can wake without an entry (a put on a full queue also
    // signals), so the emptiness is checked again after every wait.
    while (queue->read == queue->write)
        os_cond_wait(&queue->cond, &queue->mutex);
    *entry = queue->entries[queue->read];
    // Advancing read frees the slot for producers, so the entry is copied out first.
    queue->read = next_slot(queue->read);
    os_mutex_unlock(&queue->mutex);
    return 0;
}

} // extern "C"
