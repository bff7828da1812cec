/*
 * Walks an upgrade script in steps of 50 per mille until it completes, fails, stalls or is
 * stopped.
 */
#include "DevEmuUpgrade.h"

#include "DevEmuTimescale.h"

namespace {
constexpr int kStepPerMille = 50;
}

CDevEmuUpgrade::CDevEmuUpgrade(const SDevEmuUpgradeScript& script, DevEmuUpgradeCallback progress,
                               std::function<void()> onSuccess)
    : m_script(script), m_progress(std::move(progress)), m_onSuccess(std::move(onSuccess)) {}

void CDevEmuUpgrade::Run() {
    // The default 10000 ms give 20 steps of 500 ms before scaling.
    const auto step = CDevEmuTimescale::Scaled(int64_t(m_script.durationMs) * kStepPerMille / 1000);
    const bool stopsEarly = m_script.result != EDevEmuUpgradeResult::Ok;
    for (int perMille = kStepPerMille; perMille <= 1000; perMille += kStepPerMille) {
        if (!WaitFor(step)) return;
        // Checked at step ends but reported as scripted: 120 takes effect at step 150 and is
        // reported as 120.
        if (stopsEarly && perMille >= m_script.atPerMille) {
            if (m_script.result == EDevEmuUpgradeResult::Fail) {
                m_progress(m_script.atPerMille, EDevEmuUpgradeState::Failed);
                return;
            }
            m_progress(m_script.atPerMille, EDevEmuUpgradeState::Running);
            // A stall keeps the thread waiting until Stop makes WaitFor return false.
            while (WaitFor(std::chrono::hours(1))) {
            }
            return;
        }
        if (perMille < 1000) m_progress(perMille, EDevEmuUpgradeState::Running);
    }
    m_progress(1000, EDevEmuUpgradeState::Done);
    if (m_onSuccess) m_onSuccess();
}
