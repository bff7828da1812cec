#pragma once
// Live streams, playbacks, downloads and talks of the SDK over the
// emulator. Handles are the emulator's numbers. Each entry is shared with the
// emulator's callback, so that a stop from inside a callback is safe; every
// stop returns after the callback in flight (the emulator waits for it).

#include "Korrin.h"

#include <QFile>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

class CKorrinMedia {
public:
    static CKorrinMedia& Instance();

    int32_t StartRealPlay(int32_t login, const KorrinClientInfo* client);
    int32_t StopRealPlay(int32_t stream);
    int32_t SetRealDataCallback(int32_t stream, KorrinRealDataCallback callback, void* user);

    int32_t PlayBackByFile(int32_t login, const KorrinFileRecord* file, KorrinPositionCallback position,
                           KorrinPlayDataCallback data, void* user);
    int32_t PlayBackByTime(int32_t login, const KorrinTimeCondition* condition, KorrinPlayDataCallback data,
                           void* dataUser, KorrinPositionCallback position, void* positionUser);
    int32_t DownloadByFile(int32_t login, const KorrinFileRecord* file, const char* localPath,
                           KorrinPositionCallback position, void* user);
    int32_t DownloadByTime(int32_t login, KorrinTimeCondition* condition, const char* folder,
                           KorrinPositionCallback position, void* user);
    int32_t PlayBackControl(int32_t playback, int32_t action, int32_t value);
    int32_t StopTransfer(int32_t handle, bool download);

    int32_t StartTalk(int32_t login, KorrinTalkDataCallback callback, void* user);
    int32_t SendTalkData(int32_t talk, const char* buffer, int32_t length);
    int32_t StopTalk(int32_t talk);

    // Drops the entries of a login the emulator has closed.
    void ForgetLogin(int32_t login);
    void StopAll();

private:
    struct SLive;
    struct STransfer;
    struct STalk;
    struct SRange {
        int channel = 0;
        int64_t begin = 0;
        int64_t end = 0;
        int32_t total = 1;      // units of the position callback
    };
    CKorrinMedia() = default;
    int32_t StartTransfer(int32_t login, const SRange& range, bool download, const QString& path,
                          KorrinPlayDataCallback data, void* dataUser, KorrinPositionCallback position,
                          void* positionUser);

    std::mutex m_mutex;     // guards the maps; never held while the emulator stops something
    std::map<int32_t, std::shared_ptr<SLive>> m_live;
    std::map<int32_t, std::shared_ptr<STransfer>> m_transfers;
    std::map<int32_t, std::shared_ptr<STalk>> m_talks;
};
