/*
 * Runs live streams, playbacks, downloads and talks for the logins of CKorrinLibrary. Each start
 * builds a shared state object, hands it to the emulator inside the callbacks and files it in a
 * map under the emulator's handle; the captured pointer keeps the state alive for calls that
 * outlast the map entry. Frames pass through CKorrinFrameWriter::Wrap into a buffer in that state,
 * then go to the caller or, for downloads, to a file. m_mutex guards the maps and is released
 * before the emulator is asked to stop, control or send anything.
 */
#include "KorrinMedia.h"

#include "KorrinError.h"
#include "KorrinFrameWriter.h"
#include "KorrinLibrary.h"
#include "KorrinRecords.h"

#include <QDateTime>
#include <QDir>

#include <cstring>
#include <ctime>

// State of one live stream. It starts without a callback, so frames are dropped until
// SetRealDataCallback supplies one. The call mutex is recursive so that a data callback can
// replace or clear itself on its own thread without a deadlock.
struct CKorrinMedia::SLive {
    int32_t login = 0;
    int channel = 0;
    int kind = 0;
    int width = 0, height = 0, fps = 25;
    std::recursive_mutex call;      // held while the data callback runs; setters wait for it
    int32_t handle = 0;
    KorrinRealDataCallback callback = nullptr;
    void* user = nullptr;
    bool awaitKeyFrame = true;      // a new callback starts at an I-frame
    std::vector<uint8_t> frame;
};

// Playbacks and downloads share this type and the m_transfers map; download tells them apart, and
// only a download opens file.
struct CKorrinMedia::STransfer {
    int32_t login = 0;
    bool download = false;
    int width = 0, height = 0, fps = 25;
    // Scale of the position callback: FileSize for transfers by file, seconds for transfers by
    // time.
    int32_t total = 1;
    int64_t begin = 0;              // the played range's first second since 1970
    KorrinPlayDataCallback data = nullptr;
    void* dataUser = nullptr;
    KorrinPositionCallback position = nullptr;
    void* positionUser = nullptr;
    std::mutex mutex;               // guards handle, file and frame
    int32_t handle = 0;             // known once the emulator answered the start
    QFile file;
    std::vector<uint8_t> frame;
};

// State of one talk. Its callback may be null: what the device says then has no receiver, while
// SendTalkData still works.
struct CKorrinMedia::STalk {
    int32_t login = 0;
    KorrinTalkDataCallback callback = nullptr;
    void* user = nullptr;
    std::mutex mutex;               // guards handle and frame
    int32_t handle = 0;
    std::vector<uint8_t> frame;
};

namespace {

// Leaves the outputs alone when the device or channel is unknown, so callers keep their defaults
// of size 0 and 25 frames a second. Kind 1 selects the sub stream, any other kind the main one.
void ChannelSpec(int deviceId, int channel, int kind, int& width, int& height, int& fps) {
    SDevEmuDeviceConfig device;
    if (!CKorrinLibrary::World().Device(deviceId, device)) return;
    if (channel < 0 || channel >= static_cast<int>(device.channels.size())) return;
    const SDevEmuChannel& spec = device.channels[static_cast<size_t>(channel)];
    const SDevEmuStreamSpec& stream = kind == 1 ? spec.sub : spec.main;
    width = stream.width;
    height = stream.height;
    fps = stream.fps;
}

// Multiplies in 64 bits before dividing: with a total of 3,000,000 and 800 per mille the product
// is 2,400,000,000, too large for int32_t, while the result is 2,400,000.
int32_t DoneOf(int perMille, int32_t total) {
    return static_cast<int32_t>(static_cast<int64_t>(total) * perMille / 1000);
}

// Channels count from 0 and names from 1, padded to two digits: channel 4 gives ch05. The times
// are local and go down to the second, so the same channel and range give the same name, and a
// repeated download into one folder overwrites the earlier file.
QString TimeFileName(int channel, int64_t begin, int64_t end) {
    const QString format = QStringLiteral("yyyyMMddHHmmss");
    return QStringLiteral("ch%1_%2_%3.h264")
        .arg(channel + 1, 2, 10, QLatin1Char('0'))
        .arg(QDateTime::fromSecsSinceEpoch(begin).toString(format),
             QDateTime::fromSecsSinceEpoch(end).toString(format));
}

}  // namespace

CKorrinMedia& CKorrinMedia::Instance() {
    static CKorrinMedia* media = new CKorrinMedia();
    return *media;
}

// --- live streams -----------------------------------------------------------

int32_t CKorrinMedia::StartRealPlay(int32_t login, const KorrinClientInfo* client) {
    if (!client) return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
    SKorrinLogin held;
    if (!CKorrinLibrary::Instance().FindLogin(login, held)) return 0;
    auto live = std::make_shared<SLive>();
    live->login = login;
    live->channel = client->Channel;
    live->kind = client->StreamKind;
    // These values serve frames that do not carry their own. They are read once, so a later change
    // of the device's configuration does not reach this state.
    ChannelSpec(held.deviceId, client->Channel, client->StreamKind, live->width, live->height, live->fps);
    int stream = 0;
    const EDevEmuError result = CKorrinLibrary::World().OpenStream(
        login, client->Channel, client->StreamKind,
        [live](const SDevEmuFrame& frame) {
            std::lock_guard<std::recursive_mutex> lock(live->call);
            if (!live->callback) return;
            // Audio is held back too until the first I-frame; a decoder cannot start on a P-frame.
            if (live->awaitKeyFrame && frame.kind != EDevEmuFrameKind::VideoI) return;
            live->awaitKeyFrame = false;
            const int32_t type = CKorrinFrameWriter::Wrap(frame, live->width, live->height, live->fps,
                                                          std::time(nullptr), live->frame);
            live->callback(live->handle, type, live->frame.data(), static_cast<int32_t>(live->frame.size()),
                           live->user);
        },
        stream);
    if (!CKorrinError::Check(result)) return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_live[stream] = live;
    return stream;
}

int32_t CKorrinMedia::StopRealPlay(int32_t stream) {
    std::shared_ptr<SLive> live;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_live.find(stream);
        if (found == m_live.end()) return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
        live = found->second;
        // Removed before the stop: a second call for the same stream fails above, and m_mutex is
        // free while the emulator stops it.
        m_live.erase(found);
    }
    // Gone already when the login dropped; the stop still counts.
    CKorrinLibrary::World().StopStream(stream);
    CKorrinError::SetLast(KORRIN_NOERROR);
    return 1;
}

int32_t CKorrinMedia::SetRealDataCallback(int32_t stream, KorrinRealDataCallback callback, void* user) {
    std::shared_ptr<SLive> live;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_live.find(stream);
        if (found == m_live.end()) return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
        live = found->second;
    }
    {
        // Waits for a running callback to return. Once this call is back, the old function and
        // user pointer are no longer used, unless the call came from inside that callback.
        std::lock_guard<std::recursive_mutex> lock(live->call);
        live->handle = stream;
        // Only a stream that had no callback waits for an I-frame again; swapping one function for
        // another leaves the flag as it is.
        if (callback && !live->callback) live->awaitKeyFrame = true;
        live->callback = callback;
        live->user = user;
    }
    // The frames before the callback are gone; the device starts a new group at once.
    if (callback) CKorrinLibrary::World().RequestKeyFrame(live->login, live->channel, live->kind);
    CKorrinError::SetLast(KORRIN_NOERROR);
    return 1;
}

// --- playback and download ---------------------------------------------------

int32_t CKorrinMedia::StartTransfer(int32_t login, const SRange& range, bool download, const QString& path,
                                    KorrinPlayDataCallback data, void* dataUser,
                                    KorrinPositionCallback position, void* positionUser) {
    SKorrinLogin held;
    if (!CKorrinLibrary::Instance().FindLogin(login, held)) return 0;
    auto transfer = std::make_shared<STransfer>();
    transfer->login = login;
    transfer->download = download;
    transfer->total = std::max<int32_t>(1, range.total);
    transfer->begin = range.begin;
    transfer->data = data;
    transfer->dataUser = dataUser;
    transfer->position = position;
    transfer->positionUser = positionUser;
    ChannelSpec(held.deviceId, range.channel, 0, transfer->width, transfer->height, transfer->fps);
    if (download) {
        transfer->file.setFileName(path);
        // Opened before the emulator is asked, so a path that cannot be written fails without
        // starting anything. Truncate empties an existing file, and a failed start below removes
        // it.
        if (!transfer->file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
    }
    // The emulator may call before its start has answered; the calls wait for the handle.
    std::unique_lock<std::mutex> starting(transfer->mutex);
    auto frames = [transfer](const SDevEmuFrame& frame) {
        std::unique_lock<std::mutex> lock(transfer->mutex);
        // A record's pictures carry the time they were recorded at, not the time they are sent.
        const int64_t stamp = transfer->begin + frame.ptsMs / 1000;
        // A picture 2,500 ms into a range that begins at second 1000 is stamped 1002.
        const int32_t type = CKorrinFrameWriter::Wrap(frame, transfer->width, transfer->height, transfer->fps,
                                                      stamp, transfer->frame);
        if (transfer->download) {
            // The file is closed once progress has reported Done or StopTransfer has run; a late
            // frame is then dropped.
            if (transfer->file.isOpen())
                transfer->file.write(reinterpret_cast<const char*>(transfer->frame.data()),
                                     static_cast<qint64>(transfer->frame.size()));
            return;
        }
        const int32_t handle = transfer->handle;
        // Released before the caller's function runs: StopTransfer and the progress call lock the
        // same mutex, which is not recursive.
        lock.unlock();
        if (transfer->data)
            transfer->data(handle, type, transfer->frame.data(), static_cast<int32_t>(transfer->frame.size()),
                           transfer->dataUser);
    };
    auto progress = [transfer](int perMille, EDevEmuUpgradeState state) {
        std::unique_lock<std::mutex> lock(transfer->mutex);
        const int32_t handle = transfer->handle;
        // The end is reported as position -1 rather than as the total. Before that, 250 per mille
        // of a total of 3600 gives 900.
        const bool done = state == EDevEmuUpgradeState::Done;
        // A finished download is complete on disk before the caller hears of it.
        if (done && transfer->file.isOpen()) transfer->file.close();
        lock.unlock();
        if (transfer->position)
            transfer->position(handle, transfer->total, done ? -1 : DoneOf(perMille, transfer->total),
                               transfer->positionUser);
    };
    int handle = 0;
    const EDevEmuError result =
        download ? CKorrinLibrary::World().StartDownload(login, range.channel, range.begin, range.end,
                                                         frames, progress, handle)
                 : CKorrinLibrary::World().StartPlayback(login, range.channel, range.begin, range.end,
                                                         frames, progress, handle);
    if (!CKorrinError::Check(result)) {
        if (transfer->file.isOpen()) {
            transfer->file.close();
            transfer->file.remove();
        }
        return 0;
    }
    // Set before the unlock, so calls that were waiting see the real handle instead of 0.
    transfer->handle = handle;
    starting.unlock();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_transfers[handle] = transfer;
    return handle;
}

int32_t CKorrinMedia::PlayBackByFile(int32_t login, const KorrinFileRecord* file, KorrinPositionCallback position,
                                     KorrinPlayDataCallback data, void* user) {
    if (!file) return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
    // FileSize becomes the total, so positions come in the units of that field. The one user
    // pointer goes to both callbacks.
    const SRange range{file->Channel, CKorrinRecords::FromTime(file->Begin), CKorrinRecords::FromTime(file->End),
                       file->FileSize};
    return StartTransfer(login, range, false, QString(), data, user, position, user);
}

int32_t CKorrinMedia::PlayBackByTime(int32_t login, const KorrinTimeCondition* condition,
                                     KorrinPlayDataCallback data, void* dataUser,
                                     KorrinPositionCallback position, void* positionUser) {
    if (!condition) return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
    SRange range{condition->Channel, CKorrinRecords::FromDateTime(condition->Begin),
                 CKorrinRecords::FromDateTime(condition->End), 0};
    // Positions count seconds here: a range of one hour has a total of 3600. An empty or reversed
    // range gives 1, while its begin and end go to the emulator unchanged.
    range.total = static_cast<int32_t>(std::max<int64_t>(1, range.end - range.begin));
    return StartTransfer(login, range, false, QString(), data, dataUser, position, positionUser);
}

int32_t CKorrinMedia::DownloadByFile(int32_t login, const KorrinFileRecord* file, const char* localPath,
                                     KorrinPositionCallback position, void* user) {
    if (!file || !localPath || !*localPath) return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
    const SRange range{file->Channel, CKorrinRecords::FromTime(file->Begin), CKorrinRecords::FromTime(file->End),
                       file->FileSize};
    // No data callback is passed, because the frame handler writes a download to its file and
    // returns before it would use one.
    return StartTransfer(login, range, true, QString::fromLocal8Bit(localPath), nullptr, nullptr, position, user);
}

int32_t CKorrinMedia::DownloadByTime(int32_t login, KorrinTimeCondition* condition, const char* folder,
                                     KorrinPositionCallback position, void* user) {
    if (!condition || !folder || !*folder) return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
    SRange range{condition->Channel, CKorrinRecords::FromDateTime(condition->Begin),
                 CKorrinRecords::FromDateTime(condition->End), 0};
    range.total = static_cast<int32_t>(std::max<int64_t>(1, range.end - range.begin));
    const QString name = TimeFileName(range.channel, range.begin, range.end);
    const QString path = QDir(QString::fromLocal8Bit(folder)).filePath(name);
    const int32_t handle = StartTransfer(login, range, true, path, nullptr, nullptr, position, user);
    // Tells the caller which name was chosen, and only for a download that started; otherwise
    // condition stays as it was.
    if (handle > 0) CKorrinRecords::CopyText(condition->FileName, sizeof condition->FileName, name);
    return handle;
}

int32_t CKorrinMedia::PlayBackControl(int32_t playback, int32_t action, int32_t value) {
    EDevEmuPlaybackAction emuAction;
    switch (action) {
    case KORRIN_PLAY_PAUSE: emuAction = EDevEmuPlaybackAction::Pause; break;
    case KORRIN_PLAY_RESUME: emuAction = EDevEmuPlaybackAction::Resume; break;
    case KORRIN_PLAY_SEEK: emuAction = EDevEmuPlaybackAction::Seek; break;
    case KORRIN_PLAY_FASTER: emuAction = EDevEmuPlaybackAction::Faster; break;
    case KORRIN_PLAY_SLOWER: emuAction = EDevEmuPlaybackAction::Slower; break;
    default: return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_transfers.find(playback);
        // A download's handle is refused like an unknown one.
        if (found == m_transfers.end() || found->second->download) return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
    }
    return CKorrinError::Check(CKorrinLibrary::World().ControlPlayback(playback, emuAction, value)) ? 1 : 0;
}

int32_t CKorrinMedia::StopTransfer(int32_t handle, bool download) {
    std::shared_ptr<STransfer> transfer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_transfers.find(handle);
        // A handle of the other kind is refused and its entry kept, which ForgetLogin relies on
        // when it tries both kinds.
        if (found == m_transfers.end() || found->second->download != download)
            return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
        transfer = found->second;
        m_transfers.erase(found);
    }
    CKorrinLibrary::World().StopTransfer(handle);
    {
        std::lock_guard<std::mutex> lock(transfer->mutex);
        // Taking the transfer's mutex means no frame is being written while the file closes. After
        // a finished download it is closed already.
        if (transfer->file.isOpen()) transfer->file.close();
    }
    CKorrinError::SetLast(KORRIN_NOERROR);
    return 1;
}

// --- talk ----------------------------------------------------------------------

int32_t CKorrinMedia::StartTalk(int32_t login, KorrinTalkDataCallback callback, void* user) {
    SKorrinLogin held;
    if (!CKorrinLibrary::Instance().FindLogin(login, held)) return 0;
    auto talk = std::make_shared<STalk>();
    talk->login = login;
    talk->callback = callback;
    talk->user = user;
    // Holds back audio that arrives before the handle is set below.
    std::unique_lock<std::mutex> starting(talk->mutex);
    DevEmuFrameCallback audio;
    if (callback)
        audio = [talk](const SDevEmuFrame& frame) {
            std::lock_guard<std::mutex> lock(talk->mutex);
            // The zeros stand for size, rate and time, which only I-frame headers use; an audio
            // header needs none of them.
            const int32_t type = CKorrinFrameWriter::Wrap(frame, 0, 0, 0, 0, talk->frame);
            talk->callback(talk->handle, reinterpret_cast<const char*>(talk->frame.data()),
                           static_cast<int32_t>(talk->frame.size()), type, talk->user);
        };
    int handle = 0;
    if (!CKorrinError::Check(CKorrinLibrary::World().StartTalk(login, std::move(audio), handle))) return 0;
    talk->handle = handle;
    starting.unlock();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_talks[handle] = talk;
    return handle;
}

int32_t CKorrinMedia::SendTalkData(int32_t talk, const char* buffer, int32_t length) {
    // A talk upload frame: 00 00 01 Fx, encoding, 2, payload length (little-endian), payload.
    if (!buffer || length < 8) return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer);
    // Bytes 0x40 and 0x01 give 320. The buffer must then hold at least 328 bytes, and bytes past
    // the payload are ignored.
    const int32_t payload = bytes[6] | bytes[7] << 8;
    if (bytes[0] != 0 || bytes[1] != 0 || bytes[2] != 1 || payload <= 0 || payload > length - 8)
        return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_talks.count(talk)) return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
    }
    return CKorrinError::Check(CKorrinLibrary::World().SendTalk(talk, bytes + 8, static_cast<size_t>(payload), bytes, 8))
               ? 1
               : 0;
}

int32_t CKorrinMedia::StopTalk(int32_t talk) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The erase is both check and removal, so of two stops for the same talk one fails here.
        if (!m_talks.erase(talk)) return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
    }
    CKorrinLibrary::World().StopTalk(talk);
    CKorrinError::SetLast(KORRIN_NOERROR);
    return 1;
}

// --- housekeeping ----------------------------------------------------------------

void CKorrinMedia::ForgetLogin(int32_t login) {
    // Handles are collected first, because the stop calls lock m_mutex and erase from the maps
    // being walked.
    std::vector<int32_t> live, transfers, talks;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_live)
            if (entry.second->login == login) live.push_back(entry.first);
        for (const auto& entry : m_transfers)
            if (entry.second->login == login) transfers.push_back(entry.first);
        for (const auto& entry : m_talks)
            if (entry.second->login == login) talks.push_back(entry.first);
    }
    for (int32_t stream : live) StopRealPlay(stream);
    for (int32_t handle : transfers) {
        // One of the two calls matches the transfer's kind; the other fails and changes nothing
        // but the last error, which Logout resets afterwards.
        StopTransfer(handle, false);
        StopTransfer(handle, true);
    }
    for (int32_t talk : talks) StopTalk(talk);
}

void CKorrinMedia::StopAll() {
    std::vector<int32_t> logins;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A login with several entries is listed several times; its first pass below stops them
        // all and the repeats find nothing.
        for (const auto& entry : m_live) logins.push_back(entry.second->login);
        for (const auto& entry : m_transfers) logins.push_back(entry.second->login);
        for (const auto& entry : m_talks) logins.push_back(entry.second->login);
    }
    for (int32_t login : logins) ForgetLogin(login);
}
