#pragma once
// The state of the SDK in a process: whether it was started, its callbacks,
// and its connections, each an emulator session with one live stream of its
// channel, under the SDK's own ids (lowest free first, from 0). The library's
// mutex is never held while the emulator is asked to stop anything, nor
// while a callback runs.

#include "DevEmuWorld.h"
#include "JovNet.h"

#include <map>
#include <mutex>
#include <thread>

class CJovNetLibrary {
public:
    static CJovNetLibrary& Instance();
    static CDevEmuWorld& World();

    int32_t Init();
    void Release();
    void RegisterCallbacks(JovNetEventCallback event, JovNetDataCallback data, JovNetSearchCallback search,
                           void* user);
    int32_t Connect(int32_t channel, const char* target, int32_t port, const char* userName, const char* password,
                    bool bySerial);
    int32_t Disconnect(int32_t connection);
    int32_t StartLanSearch();

private:
    struct SConnection {
        int session = 0;
        int stream = 0;
    };
    CJovNetLibrary() = default;
    void OnDisconnect(int session);
    void RunSearch(std::vector<SDevEmuLanAnswer> answers);
    void JoinSearch();

    std::mutex m_mutex;             // guards every member below but the search thread
    bool m_initialised = false;
    int m_disconnectToken = 0;
    JovNetEventCallback m_event = nullptr;
    JovNetDataCallback m_data = nullptr;
    JovNetSearchCallback m_search = nullptr;
    void* m_user = nullptr;
    std::map<int32_t, SConnection> m_connections;
    std::mutex m_searchMutex;       // guards the search thread; taken before m_mutex
    std::thread m_searchThread;
};
