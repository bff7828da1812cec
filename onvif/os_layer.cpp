/*
 * Builds recursive mutexes, counting semaphores, events, condition variables and joinable threads
 * from pthread mutexes and condition variables. Semaphores, events and threads share one object
 * type, whose kind tells the functions how to treat a handle; waiting means sleeping on the
 * object's condition until its state allows progress. Threads are started detached, so joining
 * waits for a flag that the thread sets at its end. A registry maps thread ids to objects, and its
 * lock guards the reference counts that decide when a thread object is freed.
 */
#include "os_layer.h"

#include <errno.h>
#include <limits.h>
#include <time.h>

#include <new>
#include <unordered_map>

// The semaphore, event and join functions compare this with what they expect and return -1 for a
// handle of another kind.
enum class os_kind { semaphore, event, thread };

// One kernel-object stand-in. Semaphores and events are owned by their single
// handle; a thread object lives while its thread runs or a handle (or a join
// by id) still refers to it, as a thread object of the system would.
struct os_object {
    os_kind kind = os_kind::semaphore;
    pthread_mutex_t lock;   // guards the fields below except refs
    // One condition serves count, is_set and finished alike, depending on the kind; waiters test
    // their field again after each wake-up.
    pthread_cond_t changed; // broadcast whenever they change
    int32_t count = 0;         // semaphore: counts available
    int32_t maximum = 0;       // semaphore: largest count
    bool manual_reset = false; // event: stays set until reset
    bool is_set = false;       // event: signalled
    os_thread_id_t id = 0;                 // thread: its id
    os_thread_routine_t routine = nullptr; // thread: what it runs
    void *arg = nullptr;                   // thread: argument of routine
    bool finished = false;                 // thread: routine has returned
    uint32_t exit_code = 0;                // thread: routine's result
    int refs = 0; // thread, under the registry lock: running + open handle + joins by id
};

namespace {

// Allocation does not throw, and each failed step undoes the earlier ones, so the caller gets
// either a complete object or null with nothing to release.
os_object *new_object(os_kind kind)
{
    os_object *obj = new (std::nothrow) os_object();
    if (!obj)
        return nullptr;
    obj->kind = kind;
    if (pthread_mutex_init(&obj->lock, nullptr) != 0) {
        delete obj;
        return nullptr;
    }
    if (pthread_cond_init(&obj->changed, nullptr) != 0) {
        pthread_mutex_destroy(&obj->lock);
        delete obj;
        return nullptr;
    }
    return obj;
}

// The caller must be the last user: destroying a mutex that is held or a condition that is waited
// on is undefined in pthreads.
void free_object(os_object *obj)
{
    pthread_cond_destroy(&obj->changed);
    pthread_mutex_destroy(&obj->lock);
    delete obj;
}

// Thread ids and the objects they reach, so that a thread can be joined by id
// as long as it runs or a handle of it is open. Never destroyed: detached
// threads may still release their objects while the process exits.
struct thread_registry {
    pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER; // taken before any object's lock
    std::unordered_map<os_thread_id_t, os_object *> by_id;
    os_thread_id_t next_id = 1;
};

thread_registry &registry()
{
    // C++ runs this initialisation once even when several threads arrive together.
    static thread_registry *r = new thread_registry();
    return *r;
}

void release_thread_ref(os_object *obj)
{
    thread_registry &r = registry();
    pthread_mutex_lock(&r.lock);
    // The count drops and the id is erased under one hold of the registry lock, so os_thread_join
    // can never find an object whose count has reached 0. Freeing can then wait until after the
    // unlock.
    const bool last = --obj->refs == 0;
    if (last)
        r.by_id.erase(obj->id);
    pthread_mutex_unlock(&r.lock);
    if (last)
        free_object(obj);
}

// The running thread owns one reference, which keeps obj alive through the broadcast and unlock;
// it must be given up last, since obj may be freed by that call.
void *thread_start(void *p)
{
    os_object *obj = static_cast<os_object *>(p);
    const uint32_t code = obj->routine(obj->arg);
    pthread_mutex_lock(&obj->lock);
    obj->finished = true;
    obj->exit_code = code;
    // Broadcast rather than signal, because several joins by id may be waiting for the same
    // thread.
    pthread_cond_broadcast(&obj->changed);
    pthread_mutex_unlock(&obj->lock);
    release_thread_ref(obj);
    return nullptr;
}

// The caller must hold a reference for the whole wait. finished is never cleared, so a join that
// comes after the thread's end returns at once.
int wait_finished(os_object *obj, uint32_t *exit_code)
{
    pthread_mutex_lock(&obj->lock);
    while (!obj->finished)
        pthread_cond_wait(&obj->changed, &obj->lock);
    if (exit_code)
        *exit_code = obj->exit_code;
    pthread_mutex_unlock(&obj->lock);
    return 0;
}

os_object *register_thread(os_thread_routine_t routine, void *arg, bool with_handle)
{
    os_object *obj = new_object(os_kind::thread);
    if (!obj)
        return nullptr;
    obj->routine = routine;
    obj->arg = arg;
    // With a handle the count goes 2, then 1 when the thread ends, then 0 on close or join, in
    // either order; without one the thread's end frees the object unless a join by id holds it.
    obj->refs = with_handle ? 2 : 1;
    thread_registry &r = registry();
    pthread_mutex_lock(&r.lock);
    obj->id = r.next_id++;
    // After id 4294967295 the unsigned counter wraps to 0, which is reserved as no id, so it moves
    // on to 1.
    if (r.next_id == 0)
        r.next_id = 1;
    r.by_id[obj->id] = obj;
    pthread_mutex_unlock(&r.lock);
    return obj;
}

// Ignores refs and frees directly: no thread runs on the object, and neither its handle nor its id
// has been given out yet.
void unregister_unstarted(os_object *obj)
{
    thread_registry &r = registry();
    pthread_mutex_lock(&r.lock);
    r.by_id.erase(obj->id);
    pthread_mutex_unlock(&r.lock);
    free_object(obj);
}

int start_detached(os_object *obj, size_t stack_size)
{
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0)
        return -1;
    // Detached threads give their system resources back by themselves, so pthread_join must not be
    // used on them; wait_finished takes its place.
    int rc = pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    if (rc == 0 && stack_size != 0) {
        const size_t smallest = static_cast<size_t>(PTHREAD_STACK_MIN);
        // pthread_attr_setstacksize rejects sizes below the minimum, so a small request is raised
        // instead of failing the start.
        if (stack_size < smallest)
            stack_size = smallest;
        rc = pthread_attr_setstacksize(&attr, stack_size);
    }
    pthread_t thread;
    if (rc == 0)
        rc = pthread_create(&thread, &attr, thread_start, obj);
    pthread_attr_destroy(&attr);
    return rc == 0 ? 0 : -1;
}

} // namespace

extern "C" {

int os_mutex_init(os_mutex_t *mutex, const void *)
{
    if (!mutex)
        return -1;
    pthread_mutexattr_t attr;
    if (pthread_mutexattr_init(&attr) != 0)
        return -1;
    // The default type need not let the owner lock again; the recursive type does.
    int rc = pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    if (rc == 0)
        rc = pthread_mutex_init(&mutex->m, &attr);
    pthread_mutexattr_destroy(&attr);
    return rc == 0 ? 0 : -1;
}

int os_mutex_destroy(os_mutex_t *mutex)
{
    return mutex && pthread_mutex_destroy(&mutex->m) == 0 ? 0 : -1;
}

int os_mutex_lock(os_mutex_t *mutex)
{
    return mutex && pthread_mutex_lock(&mutex->m) == 0 ? 0 : -1;
}

int os_mutex_unlock(os_mutex_t *mutex)
{
    return mutex && pthread_mutex_unlock(&mutex->m) == 0 ? 0 : -1;
}

int os_sleep(uint32_t milliseconds)
{
    struct timespec left;
    // 1500 ms becomes 1 s and 500000000 ns; the nanosecond part must stay below one second or
    // nanosleep rejects it.
    left.tv_sec = milliseconds / 1000;
    left.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    // An interrupted nanosleep writes the remaining time back into left, so the repeat sleeps only
    // the rest.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
    return 0;
}

int os_sem_init(os_handle_t *out, int32_t initial, const char *, int32_t maximum)
{
    if (!out)
        return -1;
    *out = nullptr;
    if (maximum <= 0 || initial < 0 || initial > maximum)
        return -1;
    os_object *obj = new_object(os_kind::semaphore);
    if (!obj)
        return -1;
    obj->count = initial;
    obj->maximum = maximum;
    *out = obj;
    return 0;
}

int os_sem_post(os_handle_t sem)
{
    if (!sem || sem->kind != os_kind::semaphore)
        return -1;
    pthread_mutex_lock(&sem->lock);
    // A full semaphore stays unchanged and the post reports -1.
    const bool room = sem->count < sem->maximum;
    if (room) {
        ++sem->count;
        // One new count can satisfy one waiter, so waking one is enough.
        pthread_cond_signal(&sem->changed);
    }
    pthread_mutex_unlock(&sem->lock);
    return room ? 0 : -1;
}

int os_sem_wait(os_handle_t sem)
{
    if (!sem || sem->kind != os_kind::semaphore)
        return -1;
    pthread_mutex_lock(&sem->lock);
    // A wake-up may be spurious, or another thread may have taken the count first; without the
    // loop count could fall below 0.
    while (sem->count == 0)
        pthread_cond_wait(&sem->changed, &sem->lock);
    --sem->count;
    pthread_mutex_unlock(&sem->lock);
    return 0;
}

int os_event_init(os_handle_t *out, int manual_reset, int initially_set, const char *)
{
    if (!out)
        return -1;
    *out = nullptr;
    os_object *obj = new_object(os_kind::event);
    if (!obj)
        return -1;
    obj->manual_reset = manual_reset != 0;
    obj->is_set = initially_set != 0;
    *out = obj;
    return 0;
}

int os_event_set(os_handle_t event)
{
    if (!event || event->kind != os_kind::event)
        return -1;
    pthread_mutex_lock(&event->lock);
    event->is_set = true;
    // Wakes all waiters for both kinds: a manual-reset event lets them all pass, while with
    // auto-reset the first clears is_set and the others sleep again.
    pthread_cond_broadcast(&event->changed);
    pthread_mutex_unlock(&event->lock);
    return 0;
}

int os_event_wait(os_handle_t event)
{
    if (!event || event->kind != os_kind::event)
        return -1;
    pthread_mutex_lock(&event->lock);
    while (!event->is_set)
        pthread_cond_wait(&event->changed, &event->lock);
    if (!event->manual_reset)
        event->is_set = false;
    pthread_mutex_unlock(&event->lock);
    return 0;
}

int os_handle_close(os_handle_t handle)
{
    if (!handle)
        return -1;
    // A thread object may still be in use by its running thread, so only a reference is dropped.
    // Semaphores and events are freed at once, so no thread may still be waiting on them.
    if (handle->kind == os_kind::thread)
        release_thread_ref(handle);
    else
        free_object(handle);
    return 0;
}

int os_cond_init(os_cond_t *cond, const void *, const char *name)
{
    if (!cond)
        return -1;
    cond->waiters = 0;
    cond->broadcast = 0;
    cond->sema = nullptr;
    cond->event = nullptr;
    if (os_mutex_init(&cond->lock, nullptr) != 0)
        return -1;
    // The event is tried only once the semaphore exists, so on failure the semaphore is the only
    // handle that can be left to close.
    if (os_sem_init(&cond->sema, 0, name, INT32_MAX) == 0
        && os_event_init(&cond->event, 0, 0, name) == 0)
        return 0;
    // A half-built condition must not leak what was already created.
    if (cond->sema)
        os_handle_close(cond->sema);
    os_mutex_destroy(&cond->lock);
    cond->sema = nullptr;
    return -1;
}

int os_cond_wait(os_cond_t *cond, os_mutex_t *external)
{
    os_mutex_lock(&cond->lock);
    // Counted before external is released: a signaller that changes the predicate under external
    // then sees this waiter and posts. The semaphore keeps that count, so a signal between the
    // unlock and the wait is not lost.
    ++cond->waiters;
    os_mutex_unlock(&cond->lock);

    os_mutex_unlock(external);
    const int result = os_sem_wait(cond->sema);

    os_mutex_lock(&cond->lock);
    --cond->waiters;
    const bool last_of_broadcast = cond->broadcast != 0 && cond->waiters == 0;
    os_mutex_unlock(&cond->lock);

    if (result == 0 && last_of_broadcast)
        os_event_set(cond->event);
    // Taken again only after cond->lock is released, so the two locks are never held together by
    // this function's own doing.
    os_mutex_lock(external);
    return result;
}

// A waiter leaves the count only after waking. With one waiter, two quick signals both see waiters
// at 1 and post twice; one count is taken and the next os_cond_wait returns at once.
int os_cond_signal(os_cond_t *cond)
{
    os_mutex_lock(&cond->lock);
    const bool have_waiters = cond->waiters > 0;
    os_mutex_unlock(&cond->lock);
    return have_waiters ? os_sem_post(cond->sema) : 0;
}

// Call only when no thread is inside os_cond_wait, since the semaphore and lock it uses are
// destroyed here.
int os_cond_destroy(os_cond_t *cond)
{
    if (!cond)
        return -1;
    os_handle_close(cond->event);
    os_mutex_destroy(&cond->lock);
    os_handle_close(cond->sema);
    cond->event = nullptr;
    cond->sema = nullptr;
    return 0;
}

int os_thread_create(os_thread_routine_t routine, void *arg, size_t stack_size,
                     uint32_t, os_thread_id_t *id_out, os_handle_t *handle_out, int)
{
    if (id_out)
        *id_out = 0;
    if (handle_out)
        *handle_out = nullptr;
    if (!routine)
        return -1;
    os_object *obj = register_thread(routine, arg, handle_out != nullptr);
    if (!obj)
        return -1;
    const os_thread_id_t id = obj->id;
    if (start_detached(obj, stack_size) != 0) {
        unregister_unstarted(obj);
        return -1;
    }
    // obj may already be gone here when the thread was quick and has no handle.
    if (id_out)
        *id_out = id;
    // The handle's own reference keeps obj valid here even if the thread has already ended.
    if (handle_out)
        *handle_out = obj;
    return 0;
}

int os_thread_join_handle(os_handle_t thread, uint32_t *exit_code)
{
    if (!thread || thread->kind != os_kind::thread)
        return -1;
    wait_finished(thread, exit_code);
    // Uses up the handle's reference, so the handle must not be closed or joined again.
    release_thread_ref(thread);
    return 0;
}

int os_thread_join(os_thread_id_t id, uint32_t *exit_code)
{
    thread_registry &r = registry();
    pthread_mutex_lock(&r.lock);
    auto it = r.by_id.find(id);
    os_object *obj = it == r.by_id.end() ? nullptr : it->second;
    // The extra reference is taken while the registry lock still guards the lookup; otherwise the
    // thread could end and free obj before the wait. Only this reference is given back, so an open
    // handle still has to be closed.
    if (obj)
        ++obj->refs;
    pthread_mutex_unlock(&r.lock);
    if (!obj)
        return -1;
    wait_finished(obj, exit_code);
    release_thread_ref(obj);
    return 0;
}

int64_t os_time_seconds(void)
{
    struct timespec now;
    // This clock can jump when the system time is set, so intervals belong to os_time_ms.
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec);
}

int64_t os_time_ms(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // 12 s and 345678901 ns give 12345; the widening comes before the multiplication so that it is
    // done in 64 bits.
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // extern "C"
