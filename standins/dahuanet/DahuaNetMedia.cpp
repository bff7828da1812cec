/*
 * Turns the SDK's calls for live view, playback and download into streams and transfers of the
 * emulator, and passes frames and progress back through the caller's callbacks. An opening call
 * looks up the login, builds a shared entry, gives it a handle, starts the emulator with lambdas
 * that hold the entry, and files the entry in its map only after the start has succeeded. Later
 * calls find the entry by handle under m_mutex, take what they need and release the mutex before
 * they turn to the emulator. Live streams and transfers draw their handles from one counter.
 */
#include "DahuaNetMedia.h"

#include "DahuaNetError.h"
#include "DahuaNetLibrary.h"
#include "DahuaNetRecords.h"

#include <QFile>

#include <algorithm>
#include <vector>

struct CDahuaNetMedia::SLive {
    int32_t login = 0;
    int32_t handle = 0;
    int emuStream = 0;
    int channel = 0;
    int stream = 0;
    // Recursive, because a data callback may call SetRealDataCallback for its own handle on the
    // same thread; a plain mutex would deadlock there.
    std::recursive_mutex call;      // held while the data callback runs; setters wait for it
    DahuaNetRealDataCallback callback = nullptr;
    void* user = nullptr;
    bool awaitKeyFrame = true;      // a new callback starts at an I-frame
};

struct CDahuaNetMedia::STransfer {
    int32_t login = 0;
    int32_t handle = 0;
    int emuTransfer = 0;
    bool download = false;
    // The full scale of the position callback, at least 1. A download counts kilobytes here, a
    // playback the seconds of its time range.
    int32_t totalKb = 1;
    DahuaNetPlayDataCallback data = nullptr;
    void* dataUser = nullptr;
    DahuaNetPositionCallback position = nullptr;
    void* positionUser = nullptr;
    std::mutex mutex;               // guards the file
    QFile file;
};

namespace {

// Gives the emulator's stream index, or -1 for an unknown kind, which RealPlay refuses before it
// looks up the login.
int StreamOfKind(int32_t kind) {
    switch (kind) {
    case DAHUANET_STREAM_DEFAULT:
    case DAHUANET_STREAM_MAIN: return 0;
    case DAHUANET_STREAM_SUB: return 1;
    default: return -1;
    }
}

// Everything except audio counts as video, so sound reaches neither the data callbacks nor a
// downloaded file.
bool IsVideo(const SDevEmuFrame& frame) { return frame.kind != EDevEmuFrameKind::Audio; }

}  // namespace

CDahuaNetMedia& CDahuaNetMedia::Instance() {
    // Allocated once and never deleted, so a callback or a stop that comes late in process exit
    // still finds the maps and the mutex.
    static CDahuaNetMedia* media = new CDahuaNetMedia();
    return *media;
}

// --- live streams -------------------------------------------------------------

int32_t CDahuaNetMedia::RealPlay(int32_t login, int32_t channel, int32_t kind) {
    const int stream = StreamOfKind(kind);
    if (stream < 0) return CDahuaNetError::Fail(DAHUANET_ERR_BAD_ARGUMENT);
    SDahuaNetLogin held;
    // FindLogin has already set the last error, so a plain 0 is enough.
    if (!CDahuaNetLibrary::Instance().FindLogin(login, held)) return 0;
    auto live = std::make_shared<SLive>();
    live->login = login;
    live->channel = channel;
    live->stream = stream;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The handle has to be in place before the stream opens, because the lambda below passes
        // it to the callback. A failed open uses its number up: if 3 fails, the next call gets 4.
        live->handle = m_nextHandle++;
    }
    int emuStream = 0;
    const EDevEmuError result = CDahuaNetLibrary::World().OpenStream(
        held.session, channel, stream,
        [live](const SDevEmuFrame& frame) {
            // The lock is held across the callback, which is what lets SetRealDataCallback wait
            // for a call in flight. Frames that arrive before a callback is set are dropped.
            std::lock_guard<std::recursive_mutex> lock(live->call);
            if (!live->callback || !IsVideo(frame)) return;
            // Pictures that depend on an earlier one cannot be decoded without it, so a new
            // callback given P, P, I, P receives only the last two.
            if (live->awaitKeyFrame && frame.kind != EDevEmuFrameKind::VideoI) return;
            live->awaitKeyFrame = false;
            live->callback(live->handle, DAHUANET_DATA_RAW, frame.data, static_cast<int32_t>(frame.size),
                           live->user);
        },
        emuStream);
    if (!CDahuaNetError::Check(result)) return 0;
    live->emuStream = emuStream;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_live[live->handle] = live;
    return live->handle;
}

// When this returns, a callback running on another thread has finished and the old callback and
// user pointer are no longer used. A null callback silences the stream but leaves it open.
int32_t CDahuaNetMedia::SetRealDataCallback(int32_t handle, DahuaNetRealDataCallback callback, void* user) {
    std::shared_ptr<SLive> live;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_live.find(handle);
        if (found == m_live.end()) return CDahuaNetError::Fail(DAHUANET_ERR_BAD_ARGUMENT);
        live = found->second;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(live->call);
        // Only the change from no callback to a callback waits for an I-frame. Replacing one
        // callback by another goes on in the middle of a group, since the pictures have been
        // flowing without a gap.
        if (callback && !live->callback) live->awaitKeyFrame = true;
        live->callback = callback;
        live->user = user;
    }
    SDahuaNetLogin held;
    // The pictures before the callback are gone; the device starts a new group at once.
    if (callback && CDahuaNetLibrary::Instance().FindLogin(live->login, held))
        CDahuaNetLibrary::World().RequestKeyFrame(held.session, live->channel, live->stream);
    // FindLogin may have left an error for a login that has ended. The callback is set all the
    // same, so the call reports success.
    CDahuaNetError::SetLast(DAHUANET_NOERROR);
    return 1;
}

int32_t CDahuaNetMedia::StopRealPlay(int32_t handle) {
    std::shared_ptr<SLive> live;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_live.find(handle);
        if (found == m_live.end()) return CDahuaNetError::Fail(DAHUANET_ERR_BAD_ARGUMENT);
        live = found->second;
        // Erased before the emulator is asked to stop, so of two stops for one handle just one
        // succeeds and the other gets a bad argument. The local pointer keeps the entry alive
        // until the end.
        m_live.erase(found);
    }
    // Gone already when the login dropped; the stop still counts.
    CDahuaNetLibrary::World().StopStream(live->emuStream);
    CDahuaNetError::SetLast(DAHUANET_NOERROR);
    return 1;
}

// --- playback and download -------------------------------------------------------

int32_t CDahuaNetMedia::PlayBackByTime(int32_t login, int32_t channel, const DahuaNetTime* begin,
                                       const DahuaNetTime* end, DahuaNetPositionCallback position,
                                       void* positionUser, DahuaNetPlayDataCallback data, void* dataUser) {
    if (!begin || !end) return CDahuaNetError::Fail(DAHUANET_ERR_BAD_ARGUMENT);
    SDahuaNetLogin held;
    if (!CDahuaNetLibrary::Instance().FindLogin(login, held)) return 0;
    const int64_t from = CDahuaNetRecords::ToTime(*begin);
    const int64_t to = CDahuaNetRecords::ToTime(*end);
    auto transfer = std::make_shared<STransfer>();
    transfer->login = login;
    // A range from 10:00 to 11:00 gives 3600. An empty or reversed range gives 1, and the clamp in
    // 64 bits keeps a very long one from overflowing the cast.
    transfer->totalKb = static_cast<int32_t>(std::clamp<int64_t>(to - from, 1, INT32_MAX));
    transfer->data = data;
    transfer->dataUser = dataUser;
    transfer->position = position;
    transfer->positionUser = positionUser;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        transfer->handle = m_nextHandle++;
    }
    // The callbacks and the handle are set before the start and not changed later, so both lambdas
    // read them without a lock.
    auto frames = [transfer](const SDevEmuFrame& frame) {
        if (transfer->data && IsVideo(frame))
            transfer->data(transfer->handle, DAHUANET_DATA_RAW, frame.data, static_cast<int32_t>(frame.size),
                           transfer->dataUser);
    };
    auto progress = [transfer](int perMille, EDevEmuUpgradeState state) {
        if (!transfer->position) return;
        const bool done = state == EDevEmuUpgradeState::Done;
        // Multiplied in 64 bits, as a total above about 2.1 million times 1000 no longer fits 32.
        // With a total of 3600, 500 per mille gives 1800; the end is reported as -1 instead of a
        // position.
        const int32_t at = static_cast<int32_t>(static_cast<int64_t>(transfer->totalKb) * perMille / 1000);
        transfer->position(transfer->handle, transfer->totalKb, done ? -1 : at, transfer->positionUser);
    };
    int emuTransfer = 0;
    if (!CDahuaNetError::Check(
            CDahuaNetLibrary::World().StartPlayback(held.session, channel, from, to, frames, progress, emuTransfer)))
        return 0;
    transfer->emuTransfer = emuTransfer;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_transfers[transfer->handle] = transfer;
    return transfer->handle;
}

int32_t CDahuaNetMedia::Download(int32_t login, const DahuaNetRecordFile* file, const char* path,
                                 DahuaNetPositionCallback position, void* user) {
    if (!file || !path || !*path) return CDahuaNetError::Fail(DAHUANET_ERR_BAD_ARGUMENT);
    SDahuaNetLogin held;
    if (!CDahuaNetLibrary::Instance().FindLogin(login, held)) return 0;
    auto transfer = std::make_shared<STransfer>();
    transfer->login = login;
    transfer->download = true;
    // FileSize is in kilobytes, as FillRecordFile writes it. A file under one kilobyte has size 0
    // there and counts as 1.
    transfer->totalKb = static_cast<int32_t>(std::clamp<uint32_t>(file->FileSize, 1, INT32_MAX));
    transfer->position = position;
    transfer->positionUser = user;
    transfer->file.setFileName(QString::fromLocal8Bit(path));
    // A file already there is never overwritten.
    if (!transfer->file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return CDahuaNetError::Fail(DAHUANET_ERR_FILE);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        transfer->handle = m_nextHandle++;
    }
    auto frames = [transfer](const SDevEmuFrame& frame) {
        // Keeps a write from overlapping the close in the progress lambda or in StopTransfer. A
        // frame that comes after the close is dropped by the isOpen test.
        std::lock_guard<std::mutex> lock(transfer->mutex);
        if (transfer->file.isOpen() && IsVideo(frame))
            transfer->file.write(reinterpret_cast<const char*>(frame.data), static_cast<qint64>(frame.size));
    };
    auto progress = [transfer](int perMille, EDevEmuUpgradeState state) {
        const bool done = state == EDevEmuUpgradeState::Done;
        {
            // A finished download is complete on disk before the caller hears of it.
            std::lock_guard<std::mutex> lock(transfer->mutex);
            if (done && transfer->file.isOpen()) transfer->file.close();
        }
        // The file mutex is released by now. It is not recursive, so a position callback that
        // stops its own download would deadlock in StopTransfer if it were still held.
        const int32_t at = static_cast<int32_t>(static_cast<int64_t>(transfer->totalKb) * perMille / 1000);
        if (transfer->position)
            transfer->position(transfer->handle, transfer->totalKb, done ? -1 : at, transfer->positionUser);
    };
    int emuTransfer = 0;
    const EDevEmuError result = CDahuaNetLibrary::World().StartDownload(
        held.session, file->Channel, CDahuaNetRecords::ToTime(file->Begin), CDahuaNetRecords::ToTime(file->End),
        frames, progress, emuTransfer);
    if (!CDahuaNetError::Check(result)) {
        // A failed start takes the new file away again; left behind, it would make a second try
        // with the same path fail, because the open insists on a new file.
        std::lock_guard<std::mutex> lock(transfer->mutex);
        transfer->file.close();
        transfer->file.remove();
        return 0;
    }
    transfer->emuTransfer = emuTransfer;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_transfers[transfer->handle] = transfer;
    return transfer->handle;
}

// Only playbacks can be paused; a download's handle is refused like an unknown one.
int32_t CDahuaNetMedia::Pause(int32_t handle, bool pause) {
    int emuTransfer = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_transfers.find(handle);
        if (found == m_transfers.end() || found->second->download)
            return CDahuaNetError::Fail(DAHUANET_ERR_BAD_ARGUMENT);
        emuTransfer = found->second->emuTransfer;
    }
    const EDevEmuPlaybackAction action = pause ? EDevEmuPlaybackAction::Pause : EDevEmuPlaybackAction::Resume;
    return CDahuaNetError::Check(CDahuaNetLibrary::World().ControlPlayback(emuTransfer, action, 0)) ? 1 : 0;
}

int32_t CDahuaNetMedia::Seek(int32_t handle, uint32_t seconds) {
    int emuTransfer = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_transfers.find(handle);
        if (found == m_transfers.end() || found->second->download)
            return CDahuaNetError::Fail(DAHUANET_ERR_BAD_ARGUMENT);
        emuTransfer = found->second->emuTransfer;
    }
    // Capped because a larger value would turn negative in the cast: 4294967295 becomes
    // 2147483647, not -1.
    const int value = static_cast<int>(std::min<uint32_t>(seconds, INT32_MAX));
    return CDahuaNetError::Check(
               CDahuaNetLibrary::World().ControlPlayback(emuTransfer, EDevEmuPlaybackAction::Seek, value))
               ? 1
               : 0;
}

// The kind must match the entry, so a playback handle given to the download stop is refused and
// the playback runs on.
int32_t CDahuaNetMedia::StopTransfer(int32_t handle, bool download) {
    std::shared_ptr<STransfer> transfer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_transfers.find(handle);
        if (found == m_transfers.end() || found->second->download != download)
            return CDahuaNetError::Fail(DAHUANET_ERR_BAD_ARGUMENT);
        transfer = found->second;
        m_transfers.erase(found);
    }
    // The emulator is stopped before the file is closed, so the frames already on their way are
    // still written. A download stopped early leaves its partial file on disk.
    CDahuaNetLibrary::World().StopTransfer(transfer->emuTransfer);
    {
        std::lock_guard<std::mutex> lock(transfer->mutex);
        if (transfer->file.isOpen()) transfer->file.close();
    }
    CDahuaNetError::SetLast(DAHUANET_NOERROR);
    return 1;
}

// --- housekeeping ------------------------------------------------------------------

void CDahuaNetMedia::ForgetLogin(int32_t login) {
    // Handles are collected first, since StopRealPlay and StopTransfer lock m_mutex themselves and
    // erase from the maps being walked. A handle that another thread stops in between merely fails
    // there.
    std::vector<int32_t> live;
    std::vector<std::pair<int32_t, bool>> transfers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_live)
            if (entry.second->login == login) live.push_back(entry.first);
        for (const auto& entry : m_transfers)
            if (entry.second->login == login) transfers.push_back({entry.first, entry.second->download});
    }
    for (int32_t handle : live) StopRealPlay(handle);
    for (const auto& transfer : transfers) StopTransfer(transfer.first, transfer.second);
}

// A login is listed once for each of its entries, so one with two streams and a playback appears
// three times; the first pass stops everything and the others find nothing.
void CDahuaNetMedia::StopAll() {
    std::vector<int32_t> logins;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_live) logins.push_back(entry.second->login);
        for (const auto& entry : m_transfers) logins.push_back(entry.second->login);
    }
    for (int32_t login : logins) ForgetLogin(login);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Numbering starts again at 1, so handles from before this call must not be used after it.
    m_nextHandle = 1;
}
