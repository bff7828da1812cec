/*
 * Starts firmware upgrades in the emulator and keeps an entry for each under the emulator's
 * handle. Start shares the entry with the progress closure, which updates the state and calls the
 * user, so the entry outlives its removal from the map. An entry stays listed until Close, even
 * after its login ends. m_mutex guards the map and each entry's mutex its state; the two are never
 * held together here.
 */
#include "KorrinUpgrades.h"

#include "KorrinError.h"
#include "KorrinLibrary.h"

#include <QFileInfo>

#include <vector>

namespace {
constexpr int64_t kOnlineImageBytes = 8 * 1024 * 1024;
}

struct CKorrinUpgrades::SUpgrade {
    int32_t login = 0;
    int32_t total = 0;
    KorrinUpgradeCallback callback = nullptr;
    void* user = nullptr;
    std::mutex mutex;       // guards handle and state
    int32_t handle = 0;     // known once the emulator answered the start
    int32_t state = KORRIN_UPGRADE_RUNNING;
};

CKorrinUpgrades& CKorrinUpgrades::Instance() {
    // Never deleted, so calls during program exit still find a live object.
    static CKorrinUpgrades* upgrades = new CKorrinUpgrades();
    return *upgrades;
}

int32_t CKorrinUpgrades::Start(int32_t login, const char* firmwarePath, bool online,
                               KorrinUpgradeCallback callback, void* user) {
    SKorrinLogin held;
    if (!CKorrinLibrary::Instance().FindLogin(login, held)) return 0;
    int64_t imageBytes = kOnlineImageBytes;
    if (!online) {
        if (!firmwarePath || !*firmwarePath) return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
        const QFileInfo image(QString::fromLocal8Bit(firmwarePath));
        if (!image.isFile() || !image.isReadable() || image.size() <= 0)
            return CKorrinError::Fail(KORRIN_ERR_NOT_FOUND);
        imageBytes = image.size();
    }
    auto upgrade = std::make_shared<SUpgrade>();
    upgrade->login = login;
    upgrade->total = static_cast<int32_t>(std::min<int64_t>(imageBytes, INT32_MAX));
    upgrade->callback = callback;
    upgrade->user = user;
    // Held until the handle is stored: progress from another thread waits at its own lock and
    // cannot report handle 0. Early returns release it.
    std::unique_lock<std::mutex> starting(upgrade->mutex);
    auto progress = [upgrade](int perMille, EDevEmuUpgradeState state) {
        std::unique_lock<std::mutex> lock(upgrade->mutex);
        const int32_t handle = upgrade->handle;
        int32_t total = upgrade->total;
        // The product needs 64 bits: 8388608 at 500 per mille is 4194304000 before the division,
        // which then gives 4194304.
        int32_t sent = static_cast<int32_t>(static_cast<int64_t>(total) * perMille / 1000);
        if (state == EDevEmuUpgradeState::Done) {
            upgrade->state = KORRIN_UPGRADE_DONE;
            sent = total;
        } else if (state == EDevEmuUpgradeState::Failed) {
            upgrade->state = KORRIN_UPGRADE_FAILED;
            // On failure the callback gets a total of 0, and the error code in place of the byte
            // count.
            total = 0;
            sent = KORRIN_ERR_SAVE_FAILED;
        }
        // Released first, because the user's callback may call State, which locks this mutex
        // again.
        lock.unlock();
        if (upgrade->callback) upgrade->callback(upgrade->login, handle, total, sent, upgrade->user);
    };
    int handle = 0;
    const EDevEmuError result = CKorrinLibrary::World().StartUpgrade(login, imageBytes, progress, handle);
    if (result == EDevEmuError::Busy) return CKorrinError::Fail(KORRIN_ERR_UPGRADE_BUSY);
    if (!CKorrinError::Check(result)) return 0;
    upgrade->handle = handle;
    starting.unlock();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_upgrades[handle] = upgrade;
    return handle;
}

int32_t CKorrinUpgrades::State(int32_t upgrade) {
    std::shared_ptr<SUpgrade> entry;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_upgrades.find(upgrade);
        if (found == m_upgrades.end()) return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
        // The copied pointer keeps the entry alive if Close erases it meanwhile.
        entry = found->second;
    }
    std::lock_guard<std::mutex> lock(entry->mutex);
    return entry->state;
}

int32_t CKorrinUpgrades::Close(int32_t upgrade) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Erasing first lets only one of two concurrent closes reach the emulator.
        if (!m_upgrades.erase(upgrade)) return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
    }
    // Gone already when the device rebooted after the upgrade.
    CKorrinLibrary::World().StopUpgrade(upgrade);
    CKorrinError::SetLast(KORRIN_NOERROR);
    return 1;
}

void CKorrinUpgrades::EndLogin(int32_t login) {
    std::vector<std::shared_ptr<SUpgrade>> ended;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_upgrades)
            if (entry.second->login == login) ended.push_back(entry.second);
    }
    for (const auto& upgrade : ended) {
        std::lock_guard<std::mutex> lock(upgrade->mutex);
        // Finished upgrades keep their result.
        if (upgrade->state == KORRIN_UPGRADE_RUNNING) upgrade->state = KORRIN_UPGRADE_FAILED;
    }
}

void CKorrinUpgrades::CloseAll() {
    std::vector<int32_t> handles;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_upgrades) handles.push_back(entry.first);
    }
    // Close locks m_mutex itself and changes the map, hence the copied handles.
    for (int32_t handle : handles) Close(handle);
}
