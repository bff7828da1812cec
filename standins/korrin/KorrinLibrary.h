#pragma once
// The state of the SDK in a process: whether it was started, its callbacks,
// the connect time-out, and the logins it opened on the emulator's process
// world. Logins are the emulator's session numbers. Lock order: the
// library's mutex is never held while the emulator is asked to stop or cut
// anything, nor while a callback runs.

#include "DevEmuWorld.h"
#include "Korrin.h"

#include <QString>

#include <map>
#include <mutex>

// The vendor name this SDK's devices answer to in the emulator's world.
inline const QString kKorrinVendor = QStringLiteral("maker");

struct SKorrinLogin {
    int deviceId = 0;
    QString address;            // as the caller gave it (serial for cloud logins)
    int port = 0;
    QString deviceAddress;      // the device's own address
    QString serial;
};

class CKorrinLibrary {
public:
    static CKorrinLibrary& Instance();
    static CDevEmuWorld& World();

    int32_t Init(KorrinDisconnectCallback callback, void* user);
    int32_t Cleanup();
    bool Initialised() const;
    int32_t SetConnectTime(int32_t waitMs, int32_t tries);
    int32_t SetMessageCallback(KorrinMessageCallback callback, void* user);
    int32_t SetConnectionStateCallback(KorrinConnectionStateCallback callback, void* user);

    int32_t Login(const char* address, int32_t port, const char* userName, const char* password,
                  KorrinDeviceInfo* info, int32_t* error, int32_t connectKind);
    int32_t Logout(int32_t login);
    // False (with the last error set) for a login this library does not hold.
    bool FindLogin(int32_t login, SKorrinLogin& out) const;

    int32_t StartAlarm(int32_t login);
    int32_t StopAlarm(int32_t login);

private:
    CKorrinLibrary() = default;
    void OnDisconnect(int session, const QString& address, int port);
    void OnAlarm(int session, const SDevEmuAlarm& alarm);
    // Forgets everything the login held in this library; the emulator has closed it.
    void ForgetLogin(int32_t login);

    mutable std::mutex m_mutex;     // guards every member below
    bool m_initialised = false;
    int m_disconnectToken = 0;      // the emulator's listener tokens
    int m_alarmToken = 0;
    KorrinDisconnectCallback m_disconnect = nullptr;
    void* m_disconnectUser = nullptr;
    KorrinMessageCallback m_message = nullptr;
    void* m_messageUser = nullptr;
    KorrinConnectionStateCallback m_state = nullptr;
    void* m_stateUser = nullptr;
    int32_t m_waitMs = 5000;
    int32_t m_tries = 1;
    std::map<int32_t, SKorrinLogin> m_logins;
};
