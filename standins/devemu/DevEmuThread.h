#pragma once
// The thread behind each running stream, playback, download and upgrade of
// the emulator. The thread owns its object until it ends, so a stop from
// inside one of its own callbacks is safe; a stop from elsewhere returns only
// after the callback in flight has finished.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class CDevEmuThread {
public:
    CDevEmuThread() = default;
    virtual ~CDevEmuThread();
    CDevEmuThread(const CDevEmuThread&) = delete;
    CDevEmuThread& operator=(const CDevEmuThread&) = delete;

    static void Start(const std::shared_ptr<CDevEmuThread>& worker);
    // No callback follows its return; from the thread itself it only marks the stop.
    void Stop();

protected:
    virtual void Run() = 0;
    // False once stopped; Wake ends a wait early (for a changed control).
    bool WaitUntil(std::chrono::steady_clock::time_point deadline);
    bool WaitFor(std::chrono::microseconds duration);
    bool Stopping();
    void Wake();

private:
    std::mutex m_mutex;                  // guards m_stop and m_woken, and m_thread while starting
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_woken = false;
    std::thread m_thread;
};
