#pragma once
// The state of the SDK in a process: whether it was started, the logins it
// opened on the emulator's process world and their live streams, each under
// the SDK's own id (lowest free id first, from 0). The library's mutex is
// never held while the emulator is asked to stop anything.

#include "DevEmuWorld.h"
#include "HikNet.h"

#include <map>
#include <memory>
#include <mutex>

class CHikNetLibrary {
public:
    static CHikNetLibrary& Instance();
    static CDevEmuWorld& World();

    int32_t Init();
    int32_t Cleanup();
    static uint32_t LastError();

    int32_t Login(const char* address, uint16_t port, const char* userName, const char* password,
                  NET_DVR_DEVICEINFO_V30* info);
    int32_t Logout(int32_t userId);
    int32_t RealPlay(int32_t userId, const NET_DVR_CLIENTINFO* client, HikNetRealDataCallback callback,
                     void* user);
    int32_t StopRealPlay(int32_t realHandle);
    int32_t MakeKeyFrame(int32_t userId, int32_t channel, int stream);
    int32_t Reboot(int32_t userId);

private:
    struct SLive;
    CHikNetLibrary() = default;
    // False (last error set) when not started or the login is unknown.
    bool SessionOf(int32_t userId, int& session, int* deviceId = nullptr);
    static bool HasChannel(int deviceId, int channel);
    static int32_t LowestFree(const std::map<int32_t, int>& used);
    void OnDisconnect(int session);
    void StopStreamsOf(int32_t userId);

    std::mutex m_mutex;                             // guards every member below
    bool m_initialised = false;
    int m_disconnectToken = 0;
    std::map<int32_t, int> m_logins;                // SDK id -> emulator session
    std::map<int32_t, int> m_loginDevices;          // SDK id -> device id
    std::map<int32_t, int> m_streamIds;             // SDK id -> emulator stream
    std::map<int32_t, std::shared_ptr<SLive>> m_live;  // SDK id -> what its callback shares
    std::map<int32_t, int32_t> m_streamLogins;      // SDK stream id -> SDK login id
};
