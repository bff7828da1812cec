#pragma once
// Live streams, playbacks and downloads of the SDK over the emulator, under
// handles of the SDK's own (from 1). Each entry is shared with the
// emulator's callback, so that a stop from inside a callback is safe; every
// stop returns after the callback in flight (the emulator waits for it).

#include "DahuaNet.h"

#include <map>
#include <memory>
#include <mutex>

class CDahuaNetMedia {
public:
    static CDahuaNetMedia& Instance();

    int32_t RealPlay(int32_t login, int32_t channel, int32_t kind);
    int32_t SetRealDataCallback(int32_t handle, DahuaNetRealDataCallback callback, void* user);
    int32_t StopRealPlay(int32_t handle);

    int32_t PlayBackByTime(int32_t login, int32_t channel, const DahuaNetTime* begin, const DahuaNetTime* end,
                           DahuaNetPositionCallback position, void* positionUser, DahuaNetPlayDataCallback data,
                           void* dataUser);
    int32_t Download(int32_t login, const DahuaNetRecordFile* file, const char* path,
                     DahuaNetPositionCallback position, void* user);
    int32_t Pause(int32_t handle, bool pause);
    int32_t Seek(int32_t handle, uint32_t seconds);
    int32_t StopTransfer(int32_t handle, bool download);

    // Drops the entries of a login that has ended.
    void ForgetLogin(int32_t login);
    void StopAll();

private:
    struct SLive;
    struct STransfer;
    CDahuaNetMedia() = default;

    std::mutex m_mutex;     // guards the maps and the counter; never held while the emulator stops something
    int32_t m_nextHandle = 1;
    std::map<int32_t, std::shared_ptr<SLive>> m_live;
    std::map<int32_t, std::shared_ptr<STransfer>> m_transfers;
};
