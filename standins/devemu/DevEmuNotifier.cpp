/*
 * Runs posted calls one at a time, in order, on a thread of its own. The mutex guards the queue
 * and counters but is released during a call, so a call may post more.
 */
#include "DevEmuNotifier.h"

CDevEmuNotifier::CDevEmuNotifier() : m_thread([this] { Run(); }) {}

CDevEmuNotifier::~CDevEmuNotifier() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void CDevEmuNotifier::Post(std::function<void()> call) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(call));
        ++m_posted;
    }
    m_wake.notify_all();
}

void CDevEmuNotifier::Drain() {
    // A call that drains would wait for itself to finish.
    if (std::this_thread::get_id() == m_thread.get_id()) return;
    std::unique_lock<std::mutex> lock(m_mutex);
    // Calls posted after this point are not waited for.
    const uint64_t target = m_posted;
    m_done.wait(lock, [&] { return m_finished >= target; });
}

void CDevEmuNotifier::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
        // Stopping ends the loop only once the queue is empty, so the destructor still runs what
        // was posted.
        if (m_queue.empty()) return;
        std::function<void()> call = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        call();
        lock.lock();
        ++m_finished;
        m_done.notify_all();
    }
}
