#include "DevEmuUpgrade.h"

#include "DevEmuTimescale.h"

namespace {
constexpr int kStepPerMille = 50;
}

CDevEmuUpgrade::CDevEmuUpgrade(const SDevEmuUpgradeScript& script, DevEmuUpgradeCallback progress,
                               std::function<void()> onSuccess)
    : m_script(script), m_progress(std::move(progress)), m_onSuccess(std::move(onSuccess)) {}

CDevEmuUpgrade::~CDevEmuUpgrade() {
    Stop();
    if (m_thread.joinable()) m_thread.detach();
}

void CDevEmuUpgrade::Start(const std::shared_ptr<CDevEmuUpgrade>& upgrade) {
    std::lock_guard<std::mutex> lock(upgrade->m_mutex);
    upgrade->m_thread = std::thread([self = upgrade]() mutable {
        {
            std::lock_guard<std::mutex> started(self->m_mutex);
        }
        self->Run();
        self.reset();
    });
}

void CDevEmuUpgrade::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}

bool CDevEmuUpgrade::Wait(std::chrono::microseconds duration) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return !m_wake.wait_for(lock, duration, [&] { return m_stop; });
}

void CDevEmuUpgrade::Run() {
    const auto step = CDevEmuTimescale::Scaled(int64_t(m_script.durationMs) * kStepPerMille / 1000);
    const bool stopsEarly = m_script.result != EDevEmuUpgradeResult::Ok;
    for (int perMille = kStepPerMille; perMille <= 1000; perMille += kStepPerMille) {
        if (!Wait(step)) return;
        if (stopsEarly && perMille >= m_script.atPerMille) {
            if (m_script.result == EDevEmuUpgradeResult::Fail) {
                m_progress(m_script.atPerMille, EDevEmuUpgradeState::Failed);
                return;
            }
            m_progress(m_script.atPerMille, EDevEmuUpgradeState::Running);
            Wait(std::chrono::hours(24 * 365));
            return;
        }
        if (perMille < 1000) m_progress(perMille, EDevEmuUpgradeState::Running);
    }
    m_progress(1000, EDevEmuUpgradeState::Done);
    if (m_onSuccess) m_onSuccess();
}
