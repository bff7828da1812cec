#pragma once
// A thread of the emulator's own that runs posted calls in order, so that
// alarm, disconnect and progress callbacks never run on the caller's thread
// nor under an emulator lock.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class CDevEmuNotifier {
public:
    CDevEmuNotifier();
    ~CDevEmuNotifier();  // runs what was posted, then stops
    CDevEmuNotifier(const CDevEmuNotifier&) = delete;
    CDevEmuNotifier& operator=(const CDevEmuNotifier&) = delete;

    void Post(std::function<void()> call);
    // Returns once every call posted before it has finished (at once on the
    // notifier's own thread, where waiting would never end).
    void Drain();

private:
    void Run();

    std::mutex m_mutex;                  // guards the queue and the counters; never held during a call
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<std::function<void()>> m_queue;
    uint64_t m_posted = 0;
    uint64_t m_finished = 0;
    bool m_stop = false;
    std::thread m_thread;
};
