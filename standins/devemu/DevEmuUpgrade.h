#pragma once
// A running firmware upgrade: a thread that plays the device's upgrade script
// (ok, fail at N per mille, or stall at N) and reports progress; a good end
// hands over to the device's reboot.

#include "DevEmuThread.h"
#include "DevEmuTypes.h"

class CDevEmuUpgrade : public CDevEmuThread {
public:
    CDevEmuUpgrade(const SDevEmuUpgradeScript& script, DevEmuUpgradeCallback progress,
                   std::function<void()> onSuccess);

private:
    void Run() override;

    SDevEmuUpgradeScript m_script;
    DevEmuUpgradeCallback m_progress;
    std::function<void()> m_onSuccess;
};
