#include "os_layer.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

struct SemAndFlag {
    os_handle_t sem = nullptr;
    std::atomic<int> ran{0};
};

uint32_t post_and_return_7(void *p)
{
    auto *s = static_cast<SemAndFlag *>(p);
    s->ran = 1;
    os_sem_post(s->sem);
    return 7;
}

uint32_t mark_ran(void *p)
{
    static_cast<SemAndFlag *>(p)->ran = 1;
    return 0;
}

TEST(OsMutex, MayBeEnteredAgainByTheThreadThatHoldsIt)
{
    os_mutex_t m;
    ASSERT_EQ(os_mutex_init(&m, nullptr), 0);
    EXPECT_EQ(os_mutex_lock(&m), 0);
    EXPECT_EQ(os_mutex_lock(&m), 0);
    EXPECT_EQ(os_mutex_unlock(&m), 0);
    EXPECT_EQ(os_mutex_unlock(&m), 0);
    EXPECT_EQ(os_mutex_destroy(&m), 0);
}

TEST(OsSemaphore, RefusesCountsThatBreakItsLimits)
{
    struct Row { const char *what; int32_t initial; int32_t maximum; int expected; };
    const Row rows[] = {
        {"initial zero of one", 0, 1, 0},
        {"initial equal to maximum", 3, 3, 0},
        {"initial above maximum", 4, 3, -1},
        {"negative initial", -1, 3, -1},
        {"zero maximum", 0, 0, -1},
    };
    for (const Row &row : rows) {
        os_handle_t sem = reinterpret_cast<os_handle_t>(1);
        EXPECT_EQ(os_sem_init(&sem, row.initial, nullptr, row.maximum), row.expected) << row.what;
        if (row.expected == 0)
            EXPECT_EQ(os_handle_close(sem), 0) << row.what;
        else
            EXPECT_EQ(sem, nullptr) << row.what;
    }
}

TEST(OsSemaphore, PostPastTheMaximumFailsAndWaitTakesOneCount)
{
    os_handle_t sem;
    ASSERT_EQ(os_sem_init(&sem, 0, "unused name", 2), 0);
    EXPECT_EQ(os_sem_post(sem), 0);
    EXPECT_EQ(os_sem_post(sem), 0);
    EXPECT_EQ(os_sem_post(sem), -1);
    EXPECT_EQ(os_sem_wait(sem), 0);
    EXPECT_EQ(os_sem_post(sem), 0);
    EXPECT_EQ(os_handle_close(sem), 0);
}

TEST(OsEvent, AutoResetIsClearedByTheWaitThatTakesItManualStaysSet)
{
    os_handle_t automatic, manual;
    ASSERT_EQ(os_event_init(&automatic, 0, 1, nullptr), 0);
    ASSERT_EQ(os_event_init(&manual, 1, 0, nullptr), 0);
    EXPECT_EQ(os_event_wait(automatic), 0); // starts set
    EXPECT_EQ(os_event_set(manual), 0);
    EXPECT_EQ(os_event_wait(manual), 0);
    EXPECT_EQ(os_event_wait(manual), 0); // still set
    EXPECT_EQ(os_event_set(automatic), 0);
    EXPECT_EQ(os_event_wait(automatic), 0);
    EXPECT_EQ(os_handle_close(automatic), 0);
    EXPECT_EQ(os_handle_close(manual), 0);
}

TEST(OsHandle, WrongKindOrNullHandleFails)
{
    os_handle_t event;
    ASSERT_EQ(os_event_init(&event, 0, 0, nullptr), 0);
    EXPECT_EQ(os_sem_post(event), -1);
    EXPECT_EQ(os_sem_wait(nullptr), -1);
    EXPECT_EQ(os_event_set(nullptr), -1);
    EXPECT_EQ(os_handle_close(nullptr), -1);
    EXPECT_EQ(os_thread_join_handle(event, nullptr), -1);
    EXPECT_EQ(os_handle_close(event), 0);
}

// A waiter on the condition that reports when it is inside the wait and when
// it has returned.
struct CondWaiter {
    os_cond_t cond;
    os_mutex_t mutex;
    int returned = 0; // under mutex
};

uint32_t wait_once(void *p)
{
    auto *w = static_cast<CondWaiter *>(p);
    os_mutex_lock(&w->mutex);
    const int rc = os_cond_wait(&w->cond, &w->mutex);
    w->returned = 1;
    os_mutex_unlock(&w->mutex);
    return static_cast<uint32_t>(rc);
}

int waiters_of(os_cond_t *cond)
{
    os_mutex_lock(&cond->lock);
    const int n = cond->waiters;
    os_mutex_unlock(&cond->lock);
    return n;
}

void wait_until_waiting(CondWaiter &w)
{
    while (waiters_of(&w.cond) == 0)
        os_sleep(1);
}

TEST(OsCond, SignalWithoutWaiterIsLostAndALaterWaitBlocksUntilTheNextSignal)
{
    CondWaiter w;
    ASSERT_EQ(os_mutex_init(&w.mutex, nullptr), 0);
    ASSERT_EQ(os_cond_init(&w.cond, nullptr, nullptr), 0);
    EXPECT_EQ(os_cond_signal(&w.cond), 0);

    os_thread_id_t id;
    os_handle_t thread;
    ASSERT_EQ(os_thread_create(wait_once, &w, 0, 0, &id, &thread, OS_THREAD_PRIORITY_DEFAULT), 0);
    wait_until_waiting(w);
    os_mutex_lock(&w.mutex);
    EXPECT_EQ(w.returned, 0) << "the earlier signal must not have been kept";
    EXPECT_EQ(os_cond_signal(&w.cond), 0);
    os_mutex_unlock(&w.mutex);

    uint32_t code = 99;
    EXPECT_EQ(os_thread_join_handle(thread, &code), 0);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(w.returned, 1);
    EXPECT_EQ(os_cond_destroy(&w.cond), 0);
    EXPECT_EQ(os_mutex_destroy(&w.mutex), 0);
}

TEST(OsCond, TwoSignalsBeforeTheWaiterWakesLeaveACountForTheNextWait)
{
    CondWaiter w;
    ASSERT_EQ(os_mutex_init(&w.mutex, nullptr), 0);
    ASSERT_EQ(os_cond_init(&w.cond, nullptr, nullptr), 0);
    os_thread_id_t id;
    os_handle_t thread;
    ASSERT_EQ(os_thread_create(wait_once, &w, 0, 0, &id, &thread, OS_THREAD_PRIORITY_DEFAULT), 0);
    wait_until_waiting(w);

    // Holding the condition's own lock keeps the waiter from leaving its
    // count, so both signals see it and each releases one count.
    os_mutex_lock(&w.cond.lock);
    EXPECT_EQ(os_cond_signal(&w.cond), 0);
    EXPECT_EQ(os_cond_signal(&w.cond), 0);
    os_mutex_unlock(&w.cond.lock);
    EXPECT_EQ(os_thread_join_handle(thread, nullptr), 0);

    os_mutex_lock(&w.mutex);
    EXPECT_EQ(os_cond_wait(&w.cond, &w.mutex), 0) << "returns at once on the extra count";
    os_mutex_unlock(&w.mutex);
    EXPECT_EQ(os_cond_destroy(&w.cond), 0);
    EXPECT_EQ(os_mutex_destroy(&w.mutex), 0);
}

TEST(OsThread, JoinByHandleGivesTheExitCode)
{
    SemAndFlag s;
    ASSERT_EQ(os_sem_init(&s.sem, 0, nullptr, 1), 0);
    os_thread_id_t id = 0;
    os_handle_t thread = nullptr;
    ASSERT_EQ(os_thread_create(post_and_return_7, &s, 64 * 1024, 0, &id, &thread, 0), 0);
    EXPECT_NE(id, 0u);
    EXPECT_NE(thread, nullptr);
    uint32_t code = 0;
    EXPECT_EQ(os_thread_join_handle(thread, &code), 0);
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(os_handle_close(s.sem), 0);
}

TEST(OsThread, JoinByIdWhileAHandleIsOpenGivesTheExitCode)
{
    SemAndFlag s;
    ASSERT_EQ(os_sem_init(&s.sem, 0, nullptr, 1), 0);
    os_thread_id_t id = 0;
    os_handle_t thread = nullptr;
    ASSERT_EQ(os_thread_create(post_and_return_7, &s, 0, 0, &id, &thread, OS_THREAD_PRIORITY_DEFAULT), 0);
    uint32_t code = 0;
    EXPECT_EQ(os_thread_join(id, &code), 0);
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(os_handle_close(thread), 0);
    EXPECT_EQ(os_handle_close(s.sem), 0);
}

TEST(OsThread, WithoutHandleOutRunsDetached)
{
    // Nothing joins a detached thread, so the semaphore it posts must outlive
    // it: it is kept for the whole process.
    static SemAndFlag s;
    ASSERT_EQ(os_sem_init(&s.sem, 0, nullptr, 1), 0);
    os_thread_id_t id = 0;
    ASSERT_EQ(os_thread_create(post_and_return_7, &s, 0, 0, &id, nullptr, OS_THREAD_PRIORITY_DEFAULT), 0);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(os_sem_wait(s.sem), 0);
    EXPECT_EQ(s.ran, 1);
}

TEST(OsThread, JoinOfAnIdNeverGivenFails)
{
    EXPECT_EQ(os_thread_join(0, nullptr), -1);
    EXPECT_EQ(os_thread_join(0xfffffff0u, nullptr), -1);
}

TEST(OsThread, CreationRefusedBySystemIsReportedAndNothingRuns)
{
    // A stack larger than the address space is refused by the system itself.
    SemAndFlag s;
    os_thread_id_t id = 123;
    os_handle_t thread = reinterpret_cast<os_handle_t>(1);
    const size_t huge = static_cast<size_t>(1) << 62;
    EXPECT_EQ(os_thread_create(mark_ran, &s, huge, 0, &id, &thread, OS_THREAD_PRIORITY_DEFAULT), -1);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(thread, nullptr);
    EXPECT_EQ(s.ran, 0);
}

TEST(OsThread, NullRoutineIsRefused)
{
    os_thread_id_t id = 5;
    EXPECT_EQ(os_thread_create(nullptr, nullptr, 0, 0, &id, nullptr, OS_THREAD_PRIORITY_DEFAULT), -1);
    EXPECT_EQ(id, 0u);
}

TEST(OsTime, ClocksMoveForward)
{
    const int64_t s = os_time_seconds();
    const int64_t ms = os_time_ms();
    EXPECT_GT(s, 1500000000); // after 2017
    EXPECT_EQ(os_sleep(2), 0);
    EXPECT_GE(os_time_ms(), ms);
    EXPECT_GE(os_time_seconds(), s);
}

} // namespace
