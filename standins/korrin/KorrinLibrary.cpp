/*
 * Holds the process's logins and callbacks and passes the emulator's events on to the caller. Init
 * registers two listeners, Login adds an entry to m_logins, and Logout or OnDisconnect removes it;
 * the one that erases the entry goes on to ForgetLogin. Callbacks and settings are copied under
 * m_mutex and used after its release, because a callback may call back into the library and the
 * mutex is not recursive.
 */
#include "KorrinLibrary.h"

#include "KorrinError.h"
#include "KorrinMedia.h"
#include "KorrinRecords.h"
#include "KorrinUpgrades.h"

#include <vector>

// The object is never destroyed, so listeners that captured this stay valid while static objects
// are torn down at exit.
CKorrinLibrary& CKorrinLibrary::Instance() {
    static CKorrinLibrary* library = new CKorrinLibrary();
    return *library;
}

CDevEmuWorld& CKorrinLibrary::World() { return CDevEmuWorld::Instance(); }

int32_t CKorrinLibrary::Init(KorrinDisconnectCallback callback, void* user) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_disconnect = callback;
    m_disconnectUser = user;
    // A second Init only replaces the callback. Registering again would add another pair of
    // listeners and lose the first tokens, which Cleanup needs to remove them.
    if (!m_initialised) {
        m_disconnectToken = World().AddDisconnectListener(
            [this](int session, const QString& address, int port) { OnDisconnect(session, address, port); });
        m_alarmToken = World().AddAlarmListener(
            [this](int session, const SDevEmuAlarm& alarm) { OnAlarm(session, alarm); });
        m_initialised = true;
    }
    return 1;
}

int32_t CKorrinLibrary::Cleanup() {
    std::vector<int32_t> logins;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_initialised) return 1;
        // Logout takes m_mutex and erases from m_logins, so the numbers are copied here and logged
        // out once the lock is gone.
        for (const auto& entry : m_logins) logins.push_back(entry.first);
    }
    for (int32_t login : logins) Logout(login);
    CKorrinUpgrades::Instance().CloseAll();
    CKorrinMedia::Instance().StopAll();
    int disconnectToken = 0;
    int alarmToken = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        disconnectToken = m_disconnectToken;
        alarmToken = m_alarmToken;
        m_disconnectToken = m_alarmToken = 0;
        m_initialised = false;
        m_logins.clear();
    }
    // Outside the lock, because a listener call in progress may need m_mutex to finish.
    World().RemoveListener(disconnectToken);
    World().RemoveListener(alarmToken);
    // Alarm and disconnect calls already posted run before Cleanup returns;
    // the callbacks are forgotten only afterwards so none is lost half-way.
    World().DrainCallbacks();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_disconnect = nullptr;
    m_disconnectUser = nullptr;
    m_message = nullptr;
    m_messageUser = nullptr;
    m_state = nullptr;
    m_stateUser = nullptr;
    m_waitMs = 5000;
    m_tries = 1;
    return 1;
}

bool CKorrinLibrary::Initialised() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_initialised;
}

int32_t CKorrinLibrary::SetConnectTime(int32_t waitMs, int32_t tries) {
    if (waitMs <= 0 || tries <= 0) return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_waitMs = waitMs;
    m_tries = tries;
    return 1;
}

int32_t CKorrinLibrary::SetMessageCallback(KorrinMessageCallback callback, void* user) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_message = callback;
    m_messageUser = user;
    return 1;
}

int32_t CKorrinLibrary::SetConnectionStateCallback(KorrinConnectionStateCallback callback, void* user) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state = callback;
    m_stateUser = user;
    return 1;
}

int32_t CKorrinLibrary::Login(const char* address, int32_t port, const char* userName,
                              const char* password, KorrinDeviceInfo* info, int32_t* error,
                              int32_t connectKind) {
    // Reports a failure both ways, in *error when given and in the last error, and yields 0 as the
    // session.
    auto fail = [error](int32_t code) {
        if (error) *error = code;
        return CKorrinError::Fail(code);
    };
    if (!address || !userName || !password || port < 0 || port > 65535) return fail(KORRIN_ERR_BAD_ARGUMENT);
    SDevEmuLoginRequest request;
    request.vendor = kKorrinVendor;
    request.address = QString::fromLocal8Bit(address);
    request.port = port;
    request.bySerial = connectKind == KORRIN_CONNECT_SERIAL;
    request.user = QString::fromLocal8Bit(userName);
    request.password = QString::fromLocal8Bit(password);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Copied under the lock and used after it, so other threads are not kept waiting for the
        // connection attempt.
        request.timeoutMs = m_waitMs;
        request.tries = m_tries;
    }
    int session = 0;
    SDevEmuLoginInfo device;
    const EDevEmuError result = World().Login(request, session, device);
    if (result != EDevEmuError::Ok) return fail(CKorrinError::FromEmu(result));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The order follows SKorrinLogin: the address as the caller gave it, then the device's
        // own, which is the one OnAlarm reports.
        m_logins[session] = {device.deviceId, request.address, port, device.address, device.serial};
    }
    if (info) CKorrinRecords::FillDeviceInfo(device, *info);
    if (error) *error = KORRIN_NOERROR;
    CKorrinError::SetLast(KORRIN_NOERROR);
    return session;
}

int32_t CKorrinLibrary::Logout(int32_t login) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Erasing first lets only one call go on: a second Logout fails here, and an OnDisconnect
        // for the same number finds no entry and calls nobody.
        if (!m_logins.erase(login)) return CKorrinError::Fail(KORRIN_ERR_NOT_LOGGED_IN);
    }
    // The emulator stops what the login opened and waits for callbacks in flight.
    World().Logout(login);
    ForgetLogin(login);
    // Needed after ForgetLogin, which tries to stop each transfer both as playback and as download
    // and can leave an error code behind even when all went well.
    CKorrinError::SetLast(KORRIN_NOERROR);
    return 1;
}

bool CKorrinLibrary::FindLogin(int32_t login, SKorrinLogin& out) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_logins.find(login);
    if (found == m_logins.end()) {
        CKorrinError::SetLast(KORRIN_ERR_NOT_LOGGED_IN);
        return false;
    }
    out = found->second;
    return true;
}

int32_t CKorrinLibrary::StartAlarm(int32_t login) {
    SKorrinLogin held;
    if (!FindLogin(login, held)) return 0;
    return CKorrinError::Check(World().SubscribeAlarms(login, true)) ? 1 : 0;
}

int32_t CKorrinLibrary::StopAlarm(int32_t login) {
    SKorrinLogin held;
    if (!FindLogin(login, held)) return 0;
    return CKorrinError::Check(World().SubscribeAlarms(login, false)) ? 1 : 0;
}

void CKorrinLibrary::ForgetLogin(int32_t login) {
    CKorrinMedia::Instance().ForgetLogin(login);
    CKorrinUpgrades::Instance().EndLogin(login);
}

void CKorrinLibrary::OnDisconnect(int session, const QString& address, int port) {
    KorrinDisconnectCallback callback = nullptr;
    void* user = nullptr;
    KorrinConnectionStateCallback state = nullptr;
    void* stateUser = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_logins.erase(session)) return;
        callback = m_disconnect;
        user = m_disconnectUser;
        state = m_state;
        stateUser = m_stateUser;
    }
    // Streams, transfers and talks end before the caller hears of the disconnect, so inside the
    // callback their handles are already unknown.
    ForgetLogin(session);
    // Keeps the converted address alive during the callback; the pointer is not valid after it.
    const QByteArray text = address.toLocal8Bit();
    if (callback) callback(session, text.constData(), port, user);
    if (state) state(session, -1, stateUser);
}

void CKorrinLibrary::OnAlarm(int session, const SDevEmuAlarm& alarm) {
    KorrinMessageCallback callback = nullptr;
    void* user = nullptr;
    KorrinAlarmInfo info;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_logins.find(session);
        if (found == m_logins.end() || !m_message) return;
        callback = m_message;
        user = m_messageUser;
        // Filled under the lock, because found points into m_logins, which another thread could
        // change.
        CKorrinRecords::FillAlarm(alarm, found->second.deviceAddress, found->second.serial, info);
    }
    callback(session, &info, static_cast<int32_t>(sizeof info), user);
}
