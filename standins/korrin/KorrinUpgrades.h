#pragma once
// Firmware upgrades of the SDK over the emulator's upgrade scripts: the
// state and sizes each upgrade reached, kept until it is closed, and the
// progress callback on the emulator's thread.

#include "Korrin.h"

#include <map>
#include <memory>
#include <mutex>

class CKorrinUpgrades {
public:
    static CKorrinUpgrades& Instance();

    // A file upgrade sends the file's bytes; an online one a build of the device's size.
    int32_t Start(int32_t login, const char* firmwarePath, bool online, KorrinUpgradeCallback callback, void* user);
    int32_t State(int32_t upgrade);
    int32_t Close(int32_t upgrade);
    // The login ended (logout, drop, the reboot after a good upgrade): an
    // upgrade still running failed; each stays readable until it is closed.
    void EndLogin(int32_t login);
    void CloseAll();

private:
    struct SUpgrade;
    CKorrinUpgrades() = default;

    std::mutex m_mutex;     // guards the map; never held while the emulator stops something
    std::map<int32_t, std::shared_ptr<SUpgrade>> m_upgrades;
};
