/*
 * Keeps the SDK's ids for logins and live streams and turns calls into requests to the device
 * emulator. A login id leads to an emulator session and a device id, a stream id to an emulator
 * stream and the state its callback shares. One mutex guards these maps and is released before a
 * login, an open or a stop, so stream callbacks and disconnect notices can take it meanwhile. Init
 * has to come before logins and streams, and outcomes are reported through a per-thread error
 * code. A session that the emulator drops is removed through the disconnect listener.
 */
#include "HikNetLibrary.h"

#include <atomic>
#include <cstring>
#include <vector>

namespace {

const QString kVendor = QStringLiteral("hikvision");
constexpr int kConnectTimeoutMs = 5000;

// The stream header that every live stream begins with.
const uint8_t kStreamHeader[40] = {0x34, 0x48, 0x4B, 0x48, 0xFE, 0xB3, 0xD0, 0xD6, 0x08, 0x03, 0x04, 0x20, 0x00, 0x00,
                                   0x00, 0x00, 0x03, 0x10, 0x01, 0x10, 0x01, 0x10, 0x10, 0x00, 0x80, 0x3E, 0x00, 0x00,
                                   0x60, 0x01, 0x20, 0x01, 0x11, 0x10, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00};

// One value per thread, so a failure on one thread does not overwrite the code another is about to
// read.
thread_local uint32_t t_lastError = NET_DVR_NOERROR;

// Several emulator errors share one SDK code: an unknown user reads like a wrong password, and a
// missing device like a timeout. A value without a case of its own becomes
// NET_DVR_NETWORK_SEND_ERROR.
uint32_t FromEmu(EDevEmuError error) {
    switch (error) {
    case EDevEmuError::Ok: return NET_DVR_NOERROR;
    case EDevEmuError::Timeout:
    case EDevEmuError::NoSuchDevice: return NET_DVR_NETWORK_FAIL_CONNECT;
    case EDevEmuError::WrongPassword:
    case EDevEmuError::NoSuchUser: return NET_DVR_PASSWORD_ERROR;
    case EDevEmuError::UserLocked: return NET_DVR_USER_LOCKED;
    case EDevEmuError::Blocked: return NET_DVR_BLOCKED;
    case EDevEmuError::NoRight: return NET_DVR_NOENOUGHPRI;
    case EDevEmuError::NotLoggedIn: return NET_DVR_USERNOTEXIST;
    case EDevEmuError::NoSuchChannel: return NET_DVR_CHANNEL_ERROR;
    case EDevEmuError::Unsupported: return NET_DVR_NOSUPPORT;
    case EDevEmuError::StartFailed: return NET_DVR_IPCHAN_NOTALIVE;
    case EDevEmuError::Busy: return NET_DVR_OVER_MAXLINK;
    case EDevEmuError::BadArgument: return NET_DVR_PARAMETER_ERROR;
    default: return NET_DVR_NETWORK_SEND_ERROR;
    }
}

// Records the code and hands back the caller's failure value, so that a check can fail in a single
// return statement.
int32_t Fail(uint32_t code, int32_t result) {
    t_lastError = code;
    return result;
}

// Also overwrites the last error on success, with NET_DVR_NOERROR.
bool Check(EDevEmuError error) {
    t_lastError = FromEmu(error);
    return error == EDevEmuError::Ok;
}

// Clamps instead of wrapping: 300 becomes 255 and -1 becomes 0, where a bare cast would give 44
// and 255.
uint8_t Byte(int value) { return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value); }

void FillDeviceInfo(const SDevEmuLoginInfo& device, NET_DVR_DEVICEINFO_V30& info) {
    // Fields not assigned below, such as DiskNum and AudioChanNum, stay 0.
    std::memset(&info, 0, sizeof info);
    // At most 47 of the 48 bytes are used, so the cleared last byte ends the string even for a
    // longer serial.
    const QByteArray serial = device.serial.toLatin1().left(sizeof info.SerialNumber - 1);
    std::memcpy(info.SerialNumber, serial.constData(), static_cast<size_t>(serial.size()));
    info.AlarmInPortNum = Byte(device.alarmInputs);
    info.AlarmOutPortNum = Byte(device.alarmOutputs);
    info.DVRType = Byte(device.deviceType);
    info.ChanNum = Byte(device.analogChannels);
    info.StartChan = 1;
    info.IPChanNum = Byte(device.digitalChannels);
}

}  // namespace

// What a running stream's emulator callback needs; shared with that callback.
struct CHikNetLibrary::SLive {
    int32_t id = 0;
    // May be null; the stream then runs without delivering anything.
    HikNetRealDataCallback callback = nullptr;
    void* user = nullptr;
    bool headerSent = false;         // stream thread only
    std::atomic<bool> stopped{false};  // set by the stop, also from inside the callback
};

CHikNetLibrary& CHikNetLibrary::Instance() {
    // Allocated once and not deleted, so the object outlasts static destruction while emulator
    // threads may still call into it.
    static CHikNetLibrary* library = new CHikNetLibrary();
    return *library;
}

CDevEmuWorld& CHikNetLibrary::World() { return CDevEmuWorld::Instance(); }

uint32_t CHikNetLibrary::LastError() { return t_lastError; }

int32_t CHikNetLibrary::Init() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Repeated calls are not counted: a second Init adds no second listener, and one Cleanup ends
    // the library's use.
    if (!m_initialised) {
        m_disconnectToken =
            World().AddDisconnectListener([this](int session, const QString&, int) { OnDisconnect(session); });
        m_initialised = true;
    }
    t_lastError = NET_DVR_NOERROR;
    return 1;
}

int32_t CHikNetLibrary::Cleanup() {
    std::vector<int32_t> logins;
    int token = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_initialised) return 1;
        // The ids are copied because Logout takes the same mutex and erases from m_logins.
        for (const auto& entry : m_logins) logins.push_back(entry.first);
    }
    // Has to run while m_initialised is still true, since Logout and StopRealPlay refuse to work
    // otherwise.
    for (int32_t login : logins) Logout(login);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        token = m_disconnectToken;
        m_disconnectToken = 0;
        m_initialised = false;
    }
    // Done with the mutex free, so that an OnDisconnect already running can take it and finish.
    World().RemoveListener(token);
    World().DrainCallbacks();
    t_lastError = NET_DVR_NOERROR;
    return 1;
}

// Fills gaps first: with 0, 1 and 3 in use it gives 2. The caller holds the mutex until the id is
// entered, or two threads could get the same one.
int32_t CHikNetLibrary::LowestFree(const std::map<int32_t, int>& used) {
    int32_t id = 0;
    while (used.count(id)) ++id;
    return id;
}

bool CHikNetLibrary::SessionOf(int32_t userId, int& session, int* deviceId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Fail returns the 0 it was given, so the comparison yields false while the error code is
    // recorded.
    if (!m_initialised) return Fail(NET_DVR_NOINIT, 0) != 0;
    auto found = m_logins.find(userId);
    if (found == m_logins.end()) return Fail(NET_DVR_USERNOTEXIST, 0) != 0;
    session = found->second;
    if (deviceId) *deviceId = m_loginDevices[userId];
    return true;
}

// The channel counts from 0 here, unlike in the public calls. MakeKeyFrame passes channel - 1, so
// a public channel 0 arrives as -1 and is refused.
bool CHikNetLibrary::HasChannel(int deviceId, int channel) {
    SDevEmuDeviceConfig device;
    return World().Device(deviceId, device) && channel >= 0 && channel < static_cast<int>(device.channels.size());
}

int32_t CHikNetLibrary::Login(const char* address, uint16_t port, const char* userName, const char* password,
                              NET_DVR_DEVICEINFO_V30* info) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The lock ends with this block because the login below may wait up to kConnectTimeoutMs,
        // and other calls should not wait with it.
        if (!m_initialised) return Fail(NET_DVR_NOINIT, -1);
    }
    if (!address || !userName || !password) return Fail(NET_DVR_PARAMETER_ERROR, -1);
    SDevEmuLoginRequest request;
    request.vendor = kVendor;
    request.address = QString::fromLocal8Bit(address);
    request.port = port;
    request.user = QString::fromLocal8Bit(userName);
    request.password = QString::fromLocal8Bit(password);
    request.timeoutMs = kConnectTimeoutMs;
    int session = 0;
    SDevEmuLoginInfo device;
    if (!Check(World().Login(request, session, device))) return -1;
    // Written after a successful login; a failed one leaves the caller's record untouched.
    if (info) FillDeviceInfo(device, *info);
    std::lock_guard<std::mutex> lock(m_mutex);
    const int32_t id = LowestFree(m_logins);
    m_logins[id] = session;
    m_loginDevices[id] = device.deviceId;
    t_lastError = NET_DVR_NOERROR;
    return id;
}

int32_t CHikNetLibrary::Logout(int32_t userId) {
    int session = 0;
    if (!SessionOf(userId, session)) return 0;
    // The streams go first: StopRealPlay needs their entries, and each stop waits for the callback
    // in flight before the session is closed.
    StopStreamsOf(userId);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_logins.erase(userId);
        m_loginDevices.erase(userId);
    }
    // Gone already when the device dropped the login; the logout still counts.
    World().Logout(session);
    t_lastError = NET_DVR_NOERROR;
    return 1;
}

void CHikNetLibrary::StopStreamsOf(int32_t userId) {
    std::vector<int32_t> streams;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_streamLogins)
            if (entry.second == userId) streams.push_back(entry.first);
    }
    // Runs on a copy of the ids, as StopRealPlay locks the mutex again and erases from the map
    // walked above.
    for (int32_t stream : streams) StopRealPlay(stream);
}

int32_t CHikNetLibrary::RealPlay(int32_t userId, const NET_DVR_CLIENTINFO* client, HikNetRealDataCallback callback,
                                 void* user) {
    if (!client) return Fail(NET_DVR_PARAMETER_ERROR, -1);
    int session = 0;
    if (!SessionOf(userId, session)) return -1;
    if (client->Channel < 1 || client->LinkMode < 0 || client->LinkMode > 1) return Fail(NET_DVR_CHANNEL_ERROR, -1);
    auto live = std::make_shared<SLive>();
    live->callback = callback;
    live->user = user;
    {
        // The id is taken before the stream runs: its first callback already carries it.
        std::lock_guard<std::mutex> lock(m_mutex);
        live->id = LowestFree(m_streamIds);
        // 0 reserves the id while the stream is being opened; StopRealPlay refuses such an entry.
        m_streamIds[live->id] = 0;
        m_streamLogins[live->id] = userId;
    }
    int stream = 0;
    // Public channel 1 is the emulator's channel 0. The mutex is not held here, as a callback may
    // run before this returns.
    const EDevEmuError result = World().OpenStream(
        session, client->Channel - 1, client->LinkMode,
        [live](const SDevEmuFrame& frame) {
            if (!live->callback || frame.kind == EDevEmuFrameKind::Audio) return;
            if (!live->headerSent) {
                // Pictures before the first I-frame are dropped. Arriving P, I, P gives the client
                // the header, then I, then P; the header and that I-frame come from the same
                // emulator frame.
                if (frame.kind != EDevEmuFrameKind::VideoI) return;
                live->headerSent = true;
                live->callback(live->id, NET_DVR_SYSHEAD, kStreamHeader, sizeof kStreamHeader, live->user);
            }
            // A stop from inside the header's callback ends the stream before its first picture.
            if (live->stopped) return;
            live->callback(live->id, NET_DVR_STREAMDATA, frame.data, static_cast<uint32_t>(frame.size), live->user);
        },
        stream);
    std::lock_guard<std::mutex> lock(m_mutex);
    // On failure the reserved id is given back, so the next RealPlay can use it.
    if (!Check(result)) {
        m_streamIds.erase(live->id);
        m_streamLogins.erase(live->id);
        return -1;
    }
    m_streamIds[live->id] = stream;
    m_live[live->id] = live;
    return live->id;
}

int32_t CHikNetLibrary::StopRealPlay(int32_t realHandle) {
    int stream = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_initialised) return Fail(NET_DVR_NOINIT, 0);
        auto found = m_streamIds.find(realHandle);
        if (found == m_streamIds.end() || found->second == 0) return Fail(NET_DVR_PARAMETER_ERROR, 0);
        stream = found->second;
        m_streamIds.erase(found);
        m_streamLogins.erase(realHandle);
        auto live = m_live.find(realHandle);
        if (live != m_live.end()) {
            // Set before the emulator is asked to stop, so a callback between header and picture
            // sees it. The callback holds its own reference, which keeps the state alive after the
            // map entry is gone.
            live->second->stopped = true;
            m_live.erase(live);
        }
    }
    // Returns after the callback in flight; gone already when the login dropped.
    World().StopStream(stream);
    t_lastError = NET_DVR_NOERROR;
    return 1;
}

int32_t CHikNetLibrary::MakeKeyFrame(int32_t userId, int32_t channel, int stream) {
    int session = 0;
    int deviceId = 0;
    if (!SessionOf(userId, session, &deviceId)) return 0;
    // The channel is checked against the device's configuration first, so a bad number is reported
    // as NET_DVR_CHANNEL_ERROR without a request to the emulator.
    if (!HasChannel(deviceId, channel - 1)) return Fail(NET_DVR_CHANNEL_ERROR, 0);
    return Check(World().RequestKeyFrame(session, channel - 1, stream)) ? 1 : 0;
}

int32_t CHikNetLibrary::Reboot(int32_t userId) {
    int session = 0;
    if (!SessionOf(userId, session)) return 0;
    return Check(World().Reboot(session)) ? 1 : 0;
}

void CHikNetLibrary::OnDisconnect(int session) {
    // The emulator has closed the session and its streams; the ids are free again.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_logins.begin(); it != m_logins.end(); ++it) {
        if (it->second != session) continue;
        // Copied before the erase, which invalidates the iterator; the loop is left by the return
        // below and does not advance it.
        const int32_t userId = it->first;
        m_logins.erase(it);
        m_loginDevices.erase(userId);
        for (auto s = m_streamLogins.begin(); s != m_streamLogins.end();) {
            if (s->second == userId) {
                // Both maps are cleared through s->first before s itself is erased. The last erase
                // returns the next entry, so the walk goes on.
                m_streamIds.erase(s->first);
                m_live.erase(s->first);
                s = m_streamLogins.erase(s);
            } else {
                ++s;
            }
        }
        return;
    }
}
