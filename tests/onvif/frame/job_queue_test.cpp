/*
 * Checks the job queue's capacity, order, null handling and blocking get. Each test gets its own
 * queue from the fixture, fills it with numbered entries and compares what comes out with the
 * numbers put in. Some tests also read the queue's indices and waiter count directly, so they
 * depend on its layout as well as its functions.
 */
#include "job_queue.h"

#include <gtest/gtest.h>

namespace {

// The fields differ so that a mixed-up copy shows: entry(42) holds 42, 420 and 1.
JobEntry entry(int32_t n)
{
    return JobEntry{{n, n * 10, 1}};
}

class JobQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        queue = onvifc_queue_create();
        ASSERT_NE(queue, nullptr);
    }
    void TearDown() override { onvifc_queue_destroy(queue); }

    void fill(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i) {
            const JobEntry e = entry(i);
            // A failed ASSERT leaves only fill, not the test that called it.
            ASSERT_EQ(onvifc_queue_put(queue, &e), 0) << "entry " << i;
        }
    }

    JobQueue *queue = nullptr;
};

TEST_F(JobQueueTest, HoldsNineHundredNinetyNineEntriesAndRefusesTheThousandth)
{
    fill(999);
    const JobEntry extra = entry(999);
    EXPECT_EQ(onvifc_queue_put(queue, &extra), 1);
    EXPECT_EQ(onvifc_queue_put(queue, &extra), 1) << "still full until a get";

    JobEntry got{};
    ASSERT_EQ(onvifc_queue_get(queue, &got), 0);
    EXPECT_EQ(got.value[0], 0);
    EXPECT_EQ(onvifc_queue_put(queue, &extra), 0) << "one get makes room for one";
    EXPECT_EQ(onvifc_queue_put(queue, &extra), 1);
}

TEST_F(JobQueueTest, KeepsOrderAcrossTheWrapOfItsIndices)
{
    // Two and a half rounds of the 1000 slots, never more than 999 held.
    int32_t next_put = 0;
    int32_t next_get = 0;
    // Each round tops the queue up to 999 and takes 300. Nine rounds take 2700 entries and put
    // 3399, so both indices wrap at least twice.
    while (next_get < 2500) {
        while (next_put - next_get < 999) {
            const JobEntry e = entry(next_put);
            ASSERT_EQ(onvifc_queue_put(queue, &e), 0);
            ++next_put;
        }
        for (int i = 0; i < 300; ++i) {
            JobEntry got{};
            ASSERT_EQ(onvifc_queue_get(queue, &got), 0);
            ASSERT_EQ(got.value[0], next_get);
            ASSERT_EQ(got.value[1], next_get * 10);
            ++next_get;
        }
    }
    EXPECT_LT(queue->read, static_cast<uint32_t>(JOB_QUEUE_SLOTS));
    EXPECT_LT(queue->write, static_cast<uint32_t>(JOB_QUEUE_SLOTS));
}

TEST_F(JobQueueTest, NullArgumentsReturnAtOnce)
{
    const JobEntry e = entry(1);
    JobEntry got{};
    EXPECT_EQ(onvifc_queue_put(nullptr, &e), 0);
    // Returns 0 just as a stored entry does, so only the write index below shows that nothing went
    // in.
    EXPECT_EQ(onvifc_queue_put(queue, nullptr), 0);
    EXPECT_EQ(onvifc_queue_get(nullptr, &got), -1);
    // The queue is empty here, so the null check must come before any wait or the test would hang.
    EXPECT_EQ(onvifc_queue_get(queue, nullptr), -1);
    EXPECT_EQ(queue->write, 0u) << "nothing stored";
}

struct Taker {
    JobQueue *queue;
    JobEntry got;
};

uint32_t take_one(void *p)
{
    auto *t = static_cast<Taker *>(p);
    return static_cast<uint32_t>(onvifc_queue_get(t->queue, &t->got));
}

TEST_F(JobQueueTest, TakerWaitingOnAnEmptyQueueGetsTheNextPut)
{
    Taker taker{queue, {}};
    os_thread_id_t id;
    os_handle_t thread;
    ASSERT_EQ(os_thread_create(take_one, &taker, 0, 0, &id, &thread, OS_THREAD_PRIORITY_DEFAULT), 0);
    // Wait until the taker is inside the condition wait, so that the put
    // below is what wakes it.
    for (;;) {
        // The waiter count is shared with the taker's thread, so it is read under the condition's
        // own lock.
        os_mutex_lock(&queue->cond.lock);
        const int waiting = queue->cond.waiters;
        os_mutex_unlock(&queue->cond.lock);
        if (waiting)
            break;
        os_sleep(1);
    }
    const JobEntry e = entry(42);
    EXPECT_EQ(onvifc_queue_put(queue, &e), 0);
    // Starts at a value take_one does not return, so a join that leaves the code unset is noticed.
    uint32_t code = 99;
    // The join must precede the reads of taker.got, which the other thread writes, and taker must
    // outlive that thread.
    EXPECT_EQ(os_thread_join_handle(thread, &code), 0);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(taker.got.value[0], 42);
    EXPECT_EQ(taker.got.value[2], 1);
}

} // namespace
