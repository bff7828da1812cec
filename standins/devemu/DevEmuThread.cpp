/*
 * Runs a worker on a thread that holds a shared reference to it, and ends it through a flag and a
 * condition variable.
 */
#include "DevEmuThread.h"

CDevEmuThread::~CDevEmuThread() {
    // Run has ended here: the thread held the last reference until then.
    if (!m_thread.joinable()) return;
    // The worker thread may be the one that drops the last reference, and a thread cannot join
    // itself.
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

void CDevEmuThread::Start(const std::shared_ptr<CDevEmuThread>& worker) {
    std::lock_guard<std::mutex> lock(worker->m_mutex);
    worker->m_thread = std::thread([self = worker]() mutable {
        {
            // m_thread is set before the first callback can look at it.
            std::lock_guard<std::mutex> started(self->m_mutex);
        }
        self->Run();
        self.reset();
    });
}

void CDevEmuThread::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // The join happens without the lock, which the worker needs to see m_stop.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}

bool CDevEmuThread::WaitUntil(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait_until(lock, deadline, [&] { return m_stop || m_woken; });
    // A wake is used up by the wait it ends, while a stop stays set and fails every later wait.
    m_woken = false;
    return !m_stop;
}

bool CDevEmuThread::WaitFor(std::chrono::microseconds duration) {
    return WaitUntil(std::chrono::steady_clock::now() + duration);
}

bool CDevEmuThread::Stopping() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stop;
}

void CDevEmuThread::Wake() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_woken = true;
    }
    m_wake.notify_all();
}
