// The wait for ending threads: it returns only once no other thread runs.
#include "common/EndingThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// A thread that still runs when the wait begins, and ends a while later:
// the wait returns after it has ended, not before.
TEST(EndingThreadsTest, TheWaitReturnsOnlyOnceTheRunningThreadHasEnded)
{
  std::atomic<bool> waiting{false};
  std::atomic<bool> ended{false};
  std::atomic<bool> endedWhenTheWaitReturned{false};
  std::thread busy([&] {
    while (!waiting.load()) {
    }
    // Busy on after the wait has begun, so that the wait finds it running.
    volatile unsigned long spins = 0;
    for (unsigned long i = 0; i < 50000000UL; ++i)
      spins = spins + 1;
    ended = true;
  });
  std::thread waiter([&] {
    waiting = true;
    waitForEndingThreads(60000);
    endedWhenTheWaitReturned = ended.load();
  });
  waiter.join();
  busy.join();
  EXPECT_TRUE(endedWhenTheWaitReturned.load());
}

}  // namespace
