/*
 * Runs each SDK connection as an emulator login plus one live stream, and passes frames, lost
 * links and search answers to the registered callbacks. Connect reserves an id, logs in and opens
 * the stream; Disconnect undoes this, and the disconnect listener does the same for a session the
 * emulator dropped. The callbacks and the connection map share one mutex, and callbacks are copied
 * under it and called after it is released. A LAN search delivers its answers on a thread of its
 * own, which the next search or Release joins.
 */
#include "JovNetLibrary.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const QString kVendor = QStringLiteral("jovision");
constexpr int kConnectTimeoutMs = 5000;

// The array's size limits the text: a 16-byte field takes 15 characters and cuts the rest, and the
// zero fill ends the string.
template <size_t N>
void CopyText(char (&to)[N], const QString& text) {
    const QByteArray bytes = text.toLatin1().left(static_cast<int>(N) - 1);
    std::memset(to, 0, N);
    std::memcpy(to, bytes.constData(), static_cast<size_t>(bytes.size()));
}

int32_t FrameType(EDevEmuFrameKind kind) {
    switch (kind) {
    case EDevEmuFrameKind::VideoI: return JOVNET_FRAME_I;
    case EDevEmuFrameKind::VideoP: return JOVNET_FRAME_P;
    case EDevEmuFrameKind::Audio: return JOVNET_FRAME_AUDIO;
    }
    // Reached for a value outside the three kinds, which then passes as a P-frame.
    return JOVNET_FRAME_P;
}

}  // namespace

CJovNetLibrary& CJovNetLibrary::Instance() {
    static CJovNetLibrary* library = new CJovNetLibrary();
    return *library;
}

CDevEmuWorld& CJovNetLibrary::World() { return CDevEmuWorld::Instance(); }

int32_t CJovNetLibrary::Init() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_initialised) {
        m_disconnectToken =
            World().AddDisconnectListener([this](int session, const QString&, int) { OnDisconnect(session); });
        m_initialised = true;
    }
    return 1;
}

void CJovNetLibrary::Release() {
    // Waits until the search has delivered its answers, so its callback cannot run after Release.
    // For that reason Release must not be called from the search callback: a thread cannot join
    // itself.
    JoinSearch();
    std::vector<int32_t> connections;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_initialised) return;
        for (const auto& entry : m_connections) connections.push_back(entry.first);
    }
    for (int32_t connection : connections) Disconnect(connection);
    int token = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        token = m_disconnectToken;
        m_disconnectToken = 0;
        m_initialised = false;
    }
    World().RemoveListener(token);
    World().DrainCallbacks();
    std::lock_guard<std::mutex> lock(m_mutex);
    // Cleared after the drain, when deliveries have ended. A later Init therefore needs
    // RegisterCallbacks again.
    m_event = nullptr;
    m_data = nullptr;
    m_search = nullptr;
    m_user = nullptr;
}

void CJovNetLibrary::RegisterCallbacks(JovNetEventCallback event, JovNetDataCallback data,
                                       JovNetSearchCallback search, void* user) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_event = event;
    m_data = data;
    m_search = search;
    m_user = user;
}

int32_t CJovNetLibrary::Connect(int32_t channel, const char* target, int32_t port, const char* userName,
                                const char* password, bool bySerial) {
    if (!target || !userName || !password || channel < 1) return -1;
    SDevEmuLoginRequest request;
    request.vendor = kVendor;
    request.address = QString::fromLocal8Bit(target);
    request.port = port;
    request.bySerial = bySerial;
    request.user = QString::fromLocal8Bit(userName);
    request.password = QString::fromLocal8Bit(password);
    request.timeoutMs = kConnectTimeoutMs;
    int32_t id = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_initialised) return -1;
        // The id is taken first: the stream's first frame already carries it.
        while (m_connections.count(id)) ++id;
        // Session 0 marks a connection still being set up; Disconnect answers 0 for it.
        m_connections[id] = SConnection{};
    }
    // Gives the reserved id back and returns -1, so each failure below is a single return.
    auto forget = [this, id] {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_connections.erase(id);
        return -1;
    };
    int session = 0;
    SDevEmuLoginInfo device;
    if (World().Login(request, session, device) != EDevEmuError::Ok) return forget();
    int stream = 0;
    // Channel 1 becomes the emulator's channel 0, and stream 0 is requested for every connection.
    const EDevEmuError opened = World().OpenStream(
        session, channel - 1, 0,
        [this, id](const SDevEmuFrame& frame) {
            JovNetDataCallback data = nullptr;
            void* user = nullptr;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Read anew for each frame, so RegisterCallbacks also affects connections already
                // running. Releasing the mutex before the call lets the callback use the library
                // itself.
                data = m_data;
                user = m_user;
            }
            const JovNetFrame record{FrameType(frame.kind), static_cast<int32_t>(frame.size), frame.data};
            if (data) data(id, &record, user);
        },
        stream);
    if (opened != EDevEmuError::Ok) {
        // The login has succeeded but the map does not hold its session yet, so it has to be
        // closed here.
        World().Logout(session);
        return forget();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_connections[id] = {session, stream};
    return id;
}

int32_t CJovNetLibrary::Disconnect(int32_t connection) {
    SConnection held;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_connections.find(connection);
        if (found == m_connections.end() || found->second.session == 0) return 0;
        held = found->second;
        // Erased under the lock, so of two simultaneous calls for one id just one stops the
        // stream; the other returns 0.
        m_connections.erase(found);
    }
    // Returns after the frame in flight; both are gone already when the device dropped.
    World().StopStream(held.stream);
    World().Logout(held.session);
    return 1;
}

int32_t CJovNetLibrary::StartLanSearch() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_initialised) return 0;
    }
    std::vector<SDevEmuLanAnswer> answers;
    if (World().LanSearch(answers, kVendor) != EDevEmuError::Ok) return 0;
    // An earlier search has to end first: assigning to a std::thread that is still joinable
    // terminates the process.
    JoinSearch();
    std::lock_guard<std::mutex> lock(m_searchMutex);
    m_searchThread = std::thread([this, answers] { RunSearch(answers); });
    return 1;
}

void CJovNetLibrary::RunSearch(std::vector<SDevEmuLanAnswer> answers) {
    JovNetSearchCallback search = nullptr;
    void* user = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Read once per search, so callbacks registered during the delivery take effect with the
        // next search.
        search = m_search;
        user = m_user;
    }
    if (!search) return;
    for (const SDevEmuLanAnswer& answer : answers) {
        JovNetSearchAnswer record;
        std::memset(&record, 0, sizeof record);
        CopyText(record.SerialNumber, answer.serial);
        CopyText(record.Address, answer.address);
        record.Port = answer.port;
        CopyText(record.Name, answer.name);
        // The record lives on this thread's stack, so the client has to copy what it wants to
        // keep.
        search(&record, user);
    }
    // Marks the end, also when no device answered: the client then gets this null call alone.
    search(nullptr, user);
}

void CJovNetLibrary::JoinSearch() {
    std::lock_guard<std::mutex> lock(m_searchMutex);
    if (m_searchThread.joinable()) m_searchThread.join();
}

void CJovNetLibrary::OnDisconnect(int session) {
    std::vector<int32_t> lost;
    JovNetEventCallback event = nullptr;
    void* user = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_connections.begin(); it != m_connections.end();) {
            if (it->second.session == session) {
                lost.push_back(it->first);
                it = m_connections.erase(it);
            } else {
                ++it;
            }
        }
        event = m_event;
        user = m_user;
    }
    // The ids are already erased when the event arrives, so Disconnect is not needed for them, and
    // a new Connect may reuse the number.
    for (int32_t connection : lost)
        if (event) event(connection, JOVNET_EVENT_LINK_LOST, "link lost", user);
}
