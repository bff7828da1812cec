#pragma once
// A running firmware upgrade: a thread that plays the device's upgrade script
// (ok, fail at N per mille, or stall at N) and reports progress; a good end
// hands over to the device's reboot.

#include "DevEmuTypes.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class CDevEmuUpgrade {
public:
    CDevEmuUpgrade(const SDevEmuUpgradeScript& script, DevEmuUpgradeCallback progress,
                   std::function<void()> onSuccess);
    ~CDevEmuUpgrade();
    CDevEmuUpgrade(const CDevEmuUpgrade&) = delete;
    CDevEmuUpgrade& operator=(const CDevEmuUpgrade&) = delete;

    // The thread keeps the upgrade alive until it ends.
    static void Start(const std::shared_ptr<CDevEmuUpgrade>& upgrade);
    // Returns after the progress callback in flight has finished; none follows.
    void Stop();

private:
    void Run();
    bool Wait(std::chrono::microseconds duration);   // false when stopped

    SDevEmuUpgradeScript m_script;
    DevEmuUpgradeCallback m_progress;
    std::function<void()> m_onSuccess;
    std::mutex m_mutex;                  // guards m_stop
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};
