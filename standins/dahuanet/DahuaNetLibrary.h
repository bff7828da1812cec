#pragma once
// The state of the SDK in a process: whether it was started, its callbacks
// and settings, and the logins it opened on the emulator's process world,
// numbered from 1 in the order they were opened. The library's mutex is never
// held while the emulator is asked to stop or cut anything, nor while a
// callback runs.

#include "DahuaNet.h"
#include "DevEmuWorld.h"

#include <map>
#include <mutex>

struct SDahuaNetLogin {
    int session = 0;            // the emulator's
    int deviceId = 0;
    QString address;
    int port = 0;
};

class CDahuaNetLibrary {
public:
    static CDahuaNetLibrary& Instance();
    static CDevEmuWorld& World();

    int32_t Init(DahuaNetDisconnectCallback callback, void* user);
    void Cleanup();
    bool Initialised() const;
    void SetConnectTime(int32_t waitMs, int32_t tries);
    void SetNetworkParam(const DahuaNetNetworkParam* param);
    void SetAutoReconnect(DahuaNetReconnectCallback callback, void* user);
    void SetMessageCallback(DahuaNetMessageCallback callback, void* user);

    int32_t Login(const char* address, int32_t port, const char* userName, const char* password,
                  DahuaNetDeviceInfo* info, int32_t* error);
    int32_t Logout(int32_t login);
    // False (with the last error set) for a login this library does not hold.
    bool FindLogin(int32_t login, SDahuaNetLogin& out) const;

    int32_t MakeKeyFrame(int32_t login, int32_t channel, int32_t stream);
    int32_t PtzControl(int32_t login, int32_t channel, int32_t command, int32_t speed, int32_t stop);
    int32_t QueryRecordFile(int32_t login, int32_t channel, int32_t recordType, const DahuaNetTime* begin,
                            const DahuaNetTime* end, DahuaNetRecordFile* room, int32_t roomBytes, int32_t* found);
    int32_t SearchDevices(char* buffer, int32_t size, int32_t* returned);
    int32_t SetupDeviceTime(int32_t login, const DahuaNetTime* time);
    int32_t Listen(int32_t login, bool on);
    int32_t Reboot(int32_t login);

private:
    CDahuaNetLibrary() = default;
    void OnDisconnect(int session);
    void OnAlarm(int session, const SDevEmuAlarm& alarm);

    mutable std::mutex m_mutex;     // guards every member below
    bool m_initialised = false;
    int m_disconnectToken = 0;      // the emulator's listener tokens
    int m_alarmToken = 0;
    DahuaNetDisconnectCallback m_disconnect = nullptr;
    void* m_disconnectUser = nullptr;
    DahuaNetReconnectCallback m_reconnect = nullptr;
    void* m_reconnectUser = nullptr;
    DahuaNetMessageCallback m_message = nullptr;
    void* m_messageUser = nullptr;
    int32_t m_waitMs = 5000;
    int32_t m_tries = 1;
    DahuaNetNetworkParam m_network{};
    int32_t m_nextLogin = 1;
    std::map<int32_t, SDahuaNetLogin> m_logins;
};
