/*
 * Keeps the emulated devices and their sessions, streams, transfers, talks and upgrades behind one
 * mutex, and answers the requests a client would send to real devices. A request finds its device
 * through the session id, obeys the device's fault settings and then reads or changes its state.
 * Methods ending in Locked expect the caller to hold m_mutex. Whatever ends work collects the
 * worker threads under the lock and stops them after releasing it, because a worker may itself
 * need the lock to finish. Alarm and disconnect listeners are called through the notifier, and a
 * ticker thread carries out the periodic drops.
 */
#include "DevEmuWorld.h"

#include "DevEmuConfigDefaults.h"
#include "DevEmuConfigSeeds.h"
#include "DevEmuDiskOperation.h"
#include "DevEmuGeneralClock.h"
#include "DevEmuIpSetRecord.h"
#include "DevEmuNotifier.h"
#include "DevEmuPlayback.h"
#include "DevEmuRecordRule.h"
#include "DevEmuStream.h"
#include "DevEmuStreamCache.h"
#include "DevEmuTalk.h"
#include "DevEmuTimescale.h"
#include "DevEmuUpgrade.h"

#include <QDateTime>

#include <algorithm>

// One device: its description, which requests change in place (version, address, clock, log,
// written records), and the run-time state beside it. Load throws both away together.
struct CDevEmuWorld::SDevice {
    SDevEmuDeviceConfig config;
    // Shared with the players of this device's streams, so that SetFaults reaches streams already
    // running. Shared ownership also keeps the flag alive when Load destroys the device before its
    // players have stopped.
    std::shared_ptr<std::atomic<bool>> stall = std::make_shared<std::atomic<bool>>(false);
    std::map<QString, int> failures;       // wrong passwords in a row per user
    std::map<QString, int64_t> lockedUntil;  // steady ms per user
    int64_t downUntil = 0;                  // steady ms; rebooting until then
    int64_t nextDrop = 0;                   // steady ms; 0 when the drop knob is off
    int talkFrames = 0;
    SDevEmuTalkBlock lastTalk;
};

// Holds the device's id rather than a pointer; each request looks the device up anew under the
// lock.
struct CDevEmuWorld::SSession {
    int deviceId = 0;
    QString user;
    bool alarms = false;
};

struct CDevEmuWorld::SStreamEntry {
    int session = 0;
    int deviceId = 0;
    int channel = 0;
    int stream = 0;
    std::shared_ptr<CDevEmuStream> player;
};

struct CDevEmuWorld::STalk {
    int session = 0;
    int deviceId = 0;
    std::shared_ptr<CDevEmuTalk> speaker;   // null without an audio callback
};

struct CDevEmuWorld::SUpgradeEntry {
    int session = 0;
    std::shared_ptr<CDevEmuUpgrade> upgrade;
};

struct CDevEmuWorld::STransferEntry {
    int session = 0;
    int deviceId = 0;
    int channel = 0;
    bool download = false;
    int64_t begin = 0;
    int64_t end = 0;
    std::shared_ptr<CDevEmuPlayback> playback;
};

namespace {

// Reduces a hardware address to its lower-case letters and digits so that spellings compare equal:
// "00-1A-2B" and "00:1a:2b" both become "001a2b". Text made of separators alone becomes empty.
QString MacDigits(const QString& mac) {
    QString digits;
    for (QChar c : mac)
        if (c.isLetterOrNumber()) digits.append(c.toLower());
    return digits;
}

// Takes unscaled milliseconds; zero and less return at once. Call it without m_mutex, or every
// other request would wait as well.
void Sleep(int64_t ms) {
    if (ms > 0) std::this_thread::sleep_for(CDevEmuTimescale::Scaled(ms));
}

// Steady time in ms of the next periodic drop, or 0 when there is none. The drop lies at least 1
// ms ahead: 50 ms at a factor of 0.01 are 500 microseconds, which the division turns into 0 and
// the maximum into 1.
int64_t NextDrop(const SDevEmuFaults& faults) {
    if (faults.dropEveryMs <= 0) return 0;
    return CDevEmuTimescale::SteadyMs() +
           std::max<int64_t>(1, CDevEmuTimescale::Scaled(faults.dropEveryMs).count() / 1000);
}

}  // namespace

// The ticker thread starts within the initializer list and may run Tick before the constructor
// returns, so every member that Tick uses has to be declared before m_ticker.
CDevEmuWorld::CDevEmuWorld()
    : m_notifier(std::make_unique<CDevEmuNotifier>()), m_ticker([this] { Tick(); }) {}

// The order matters. The ticker is joined first so that it starts no more drops, then loading an
// empty world stops the remaining workers. The notifier goes last, because until then a finishing
// upgrade can still reboot its device and post disconnects.
CDevEmuWorld::~CDevEmuWorld() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopTicker = true;
    }
    m_tickWake.notify_all();
    m_ticker.join();
    Load(SDevEmuWorldSettings());
    m_notifier.reset();
}

// The shared world is created at the first call and never deleted, so its threads are not torn
// down among the static destructors at exit. Without a path, or with a file that does not load,
// the demo world is used.
CDevEmuWorld& CDevEmuWorld::Instance() {
    static CDevEmuWorld* world = [] {
        auto* created = new CDevEmuWorld();
        const QString path = qEnvironmentVariable("DEVEMU_WORLD");
        if (path.isEmpty() || !created->LoadFile(path)) created->Load(CDevEmuWorldFile::Demo());
        return created;
    }();
    return *world;
}

// The file is read into a local world first, so a failure leaves the running world as it was.
// LoadJson works the same way.
bool CDevEmuWorld::LoadFile(const QString& path, QString* error) {
    SDevEmuWorldSettings world;
    if (!CDevEmuWorldFile::Load(path, world, error)) return false;
    Load(world);
    return true;
}

bool CDevEmuWorld::LoadJson(const QByteArray& json, QString* error) {
    SDevEmuWorldSettings world;
    if (!CDevEmuWorldFile::Parse(json, world, error)) return false;
    Load(world);
    return true;
}

// Replaces all devices and ends everything attached to the old ones, without telling the
// disconnect listeners. Listeners stay registered, ids go on counting, and the histories of
// logins, PTZ calls, configuration writes, reboots, clock sets and address changes are kept.
void CDevEmuWorld::Load(const SDevEmuWorldSettings& world) {
    WorkerList workers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The list takes a reference to each worker before the maps are cleared, so the threads
        // can be stopped once the lock is released.
        for (auto& entry : m_streams) workers.push_back(entry.second.player);
        for (auto& entry : m_upgrades) workers.push_back(entry.second.upgrade);
        for (auto& entry : m_transfers) workers.push_back(entry.second.playback);
        for (auto& entry : m_talks)
            if (entry.second.speaker) workers.push_back(entry.second.speaker);
        m_streams.clear();
        m_upgrades.clear();
        m_transfers.clear();
        m_sessions.clear();
        m_talks.clear();
        m_devices.clear();
        m_ptzStates.clear();
        m_lanSearches.clear();
        m_configReads.clear();
        for (const SDevEmuDeviceConfig& config : world.devices) {
            auto device = std::make_unique<SDevice>();
            device->config = config;
            device->stall->store(config.faults.streamStall);
            device->nextDrop = NextDrop(config.faults);
            m_devices.push_back(std::move(device));
        }
        m_lanSearchFailure = world.lanSearchFailure;
    }
    // The new devices may have an earlier drop than the one the ticker is sleeping for, or the
    // first one at all.
    m_tickWake.notify_all();
    StopAll(workers);
}

// --- devices ----------------------------------------------------------------

CDevEmuWorld::SDevice* CDevEmuWorld::DeviceLocked(int deviceId) {
    // The pointer holds only while m_mutex is held, since Load destroys the devices. Code that
    // releases the lock in between has to look the device up again.
    for (auto& device : m_devices)
        if (device->config.id == deviceId) return device.get();
    return nullptr;
}

const CDevEmuWorld::SDevice* CDevEmuWorld::DeviceLocked(int deviceId) const {
    for (const auto& device : m_devices)
        if (device->config.id == deviceId) return device.get();
    return nullptr;
}

// Null for an unknown or ended session, which the requests answer with NotLoggedIn.
CDevEmuWorld::SDevice* CDevEmuWorld::SessionDeviceLocked(int session) {
    auto found = m_sessions.find(session);
    return found == m_sessions.end() ? nullptr : DeviceLocked(found->second.deviceId);
}

// Asked by logins, LAN searches and address changes only. Switching a device offline therefore
// keeps new clients out but leaves open sessions running; DropDevice ends those.
bool CDevEmuWorld::AnswersLocked(const SDevice& device) const {
    return !device.config.faults.offline && CDevEmuTimescale::SteadyMs() >= device.downUntil;
}

std::vector<SDevEmuDeviceConfig> CDevEmuWorld::Devices() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<SDevEmuDeviceConfig> devices;
    for (const auto& device : m_devices) devices.push_back(device->config);
    return devices;
}

// Returns 0 when no device has exactly this address text and port. It takes the lock itself, and
// m_mutex is not recursive, so code that already holds the lock must not call it.
int CDevEmuWorld::FindDevice(const QString& address, int port) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& device : m_devices)
        if (device->config.address == address && device->config.port == port) return device->config.id;
    return 0;
}

int CDevEmuWorld::FindBySerial(const QString& serial) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An empty serial finds nothing; otherwise it would match the first device that has none.
    for (const auto& device : m_devices)
        if (!serial.isEmpty() && device->config.serial == serial) return device->config.id;
    return 0;
}

int CDevEmuWorld::FindByMac(const QString& mac) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const SDevice* device = DeviceByMacLocked(mac);
    return device ? device->config.id : 0;
}

CDevEmuWorld::SDevice* CDevEmuWorld::DeviceByMacLocked(const QString& mac) const {
    const QString wanted = MacDigits(mac);
    // Both sides are compared in the reduced form, and a text without letters or digits matches no
    // device.
    for (const auto& device : m_devices)
        if (!wanted.isEmpty() && MacDigits(device->config.mac) == wanted) return device.get();
    return nullptr;
}

// Hands out a copy that later changes do not touch. The caller's record stays as it was when the
// id is unknown.
bool CDevEmuWorld::Device(int deviceId, SDevEmuDeviceConfig& device) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const SDevice* found = DeviceLocked(deviceId);
    if (found) device = found->config;
    return found != nullptr;
}

// Most of the new settings count from the next request on, but the stall flag also reaches running
// streams, and the drop interval starts again from now.
bool CDevEmuWorld::SetFaults(int deviceId, const SDevEmuFaults& faults) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        SDevice* device = DeviceLocked(deviceId);
        if (!device) return false;
        device->config.faults = faults;
        device->stall->store(faults.streamStall);
        device->nextDrop = NextDrop(faults);
    }
    // Without this the ticker could sleep past the new drop time, or wait without end if no drop
    // was due before.
    m_tickWake.notify_all();
    return true;
}

// True means the device exists, even when it had no session to cut.
bool CDevEmuWorld::DropDevice(int deviceId) {
    WorkerList workers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        SDevice* device = DeviceLocked(deviceId);
        if (!device) return false;
        DropDeviceLocked(*device, workers);
    }
    StopAll(workers);
    return true;
}

// Ends every session of the device and posts one disconnect per session to each listener. The
// workers are only collected here; the caller has to pass them to StopAll after releasing m_mutex.
void CDevEmuWorld::DropDeviceLocked(SDevice& device, WorkerList& workers) {
    // The ids are gathered first because CloseSessionLocked erases from m_sessions, which would
    // invalidate the iterator of a loop over it.
    std::vector<int> cut;
    for (const auto& entry : m_sessions)
        if (entry.second.deviceId == device.config.id) cut.push_back(entry.first);
    for (int session : cut) {
        CloseSessionLocked(session, workers);
        const QString address = device.config.address;
        const int port = device.config.port;
        for (const auto& entry : m_disconnectListeners) {
            // The posted call owns a copy of the listener, the address and the port, so it depends
            // on neither the listener map nor the device. A call already posted can therefore
            // still arrive after RemoveListener.
            DevEmuDisconnectCallback listener = entry.second;
            if (listener)
                m_notifier->Post([listener, session, address, port] { listener(session, address, port); });
        }
    }
}

// Must run without m_mutex. Stop joins the worker's thread, and that thread may be waiting for the
// mutex, as an upgrade does when it reboots its device; holding the lock here would block both for
// good.
void CDevEmuWorld::StopAll(WorkerList& workers) {
    for (auto& worker : workers) worker->Stop();
    workers.clear();
}

// Body of the ticker thread: it carries out the drops that are due, then sleeps until the earliest
// coming one. The lock is held except while waiting and while stopping workers.
void CDevEmuWorld::Tick() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopTicker) {
        const int64_t now = CDevEmuTimescale::SteadyMs();
        int64_t nextDue = 0;  // 0: no drop is due
        WorkerList workers;
        for (auto& device : m_devices) {
            if (device->nextDrop == 0) continue;
            if (device->nextDrop <= now) {
                DropDeviceLocked(*device, workers);
                // Counted from now rather than from the missed time, so a late ticker does not
                // make up for drops in a burst.
                device->nextDrop = NextDrop(device->config.faults);
            }
            if (device->nextDrop != 0)
                nextDue = nextDue == 0 ? device->nextDrop : std::min(nextDue, device->nextDrop);
        }
        if (!workers.empty()) {
            lock.unlock();
            // While the lock is open, devices may be replaced and the stop flag set, so the loop
            // starts over instead of sleeping on the nextDue worked out before.
            StopAll(workers);
            lock.lock();
            continue;
        }
        // Every change of a drop knob and the stop wake the ticker, so
        // without a drop due it has nothing to look at until then.
        if (nextDue == 0)
            m_tickWake.wait(lock);
        else
            m_tickWake.wait_for(lock, std::chrono::milliseconds(std::max<int64_t>(1, nextDue - now)));
    }
}

// --- sessions -----------------------------------------------------------------

void CDevEmuWorld::SetDisconnectListener(DevEmuDisconnectCallback listener) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Slot 0 belongs to the single listener of the Set call, which the next call replaces.
    // RemoveListener refuses 0; setting an empty function silences the slot, since delivery skips
    // empty ones.
    m_disconnectListeners[0] = std::move(listener);
}

void CDevEmuWorld::SetAlarmListener(DevEmuAlarmCallback listener) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_alarmListeners[0] = std::move(listener);
}

int CDevEmuWorld::AddDisconnectListener(DevEmuDisconnectCallback listener) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Both kinds of listener draw from one counter, so a token stands for one listener only and
    // RemoveListener can try both maps.
    const int token = m_nextListener++;
    m_disconnectListeners[token] = std::move(listener);
    return token;
}

int CDevEmuWorld::AddAlarmListener(DevEmuAlarmCallback listener) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const int token = m_nextListener++;
    m_alarmListeners[token] = std::move(listener);
    return token;
}

void CDevEmuWorld::RemoveListener(int token) {
    if (token <= 0) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_disconnectListeners.erase(token);
    m_alarmListeners.erase(token);
}

void CDevEmuWorld::RecordAttemptLocked(int deviceId, const QString& user, EDevEmuError result) {
    m_attempts.push_back({deviceId, user, result, CDevEmuTimescale::SteadyMs()});
}

// Checks in a fixed order: forced result, unknown user, lock, password. With lockAfter at 5 the
// fifth wrong password in a row still answers WrongPassword and sets the lock; the next try within
// lockMs answers UserLocked, even with the right password.
EDevEmuError CDevEmuWorld::CheckUserLocked(SDevice& device, const QString& user,
                                           const QString& password) {
    const SDevEmuFaults& faults = device.config.faults;
    // A forced Ok lets in every user name and password, since nothing further is checked.
    if (faults.forceLoginError) return faults.loginError;
    auto account = std::find_if(device.config.users.begin(), device.config.users.end(),
                                [&](const SDevEmuUser& u) { return u.name == user; });
    if (account == device.config.users.end()) return EDevEmuError::NoSuchUser;
    const int64_t now = CDevEmuTimescale::SteadyMs();
    // A user who was never locked gets a new entry of 0 here, which is never later than now.
    if (device.lockedUntil[user] > now) return EDevEmuError::UserLocked;
    if (account->password != password) {
        const int failures = ++device.failures[user];
        if (device.config.lockAfter > 0 && failures >= device.config.lockAfter) {
            // The count starts again, so after the lock runs out the user has the full number of
            // tries once more.
            device.failures[user] = 0;
            device.lockedUntil[user] = now + CDevEmuTimescale::Scaled(device.config.lockMs).count() / 1000;
        }
        return EDevEmuError::WrongPassword;
    }
    device.failures[user] = 0;
    return EDevEmuError::Ok;
}

// Works in two locked steps with the wait between them, so a slow or silent device holds up its
// own caller only. Every outcome is recorded as an attempt, and the session id stays 0 unless the
// login succeeds.
EDevEmuError CDevEmuWorld::Login(const SDevEmuLoginRequest& request, int& session,
                                 SDevEmuLoginInfo& info) {
    session = 0;
    const int deviceId = request.bySerial ? FindBySerial(request.address)
                                          : FindDevice(request.address, request.port);
    int delayMs = 0;
    bool answers = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const SDevice* device = DeviceLocked(deviceId);
        // A device of another vendor is treated like an empty address: answers stays false and the
        // caller runs into the time-out.
        if (device && (request.vendor.isEmpty() || device->config.vendor == request.vendor)) {
            answers = AnswersLocked(*device);
            delayMs = device->config.faults.connectDelayMs;
        }
    }
    const int tries = std::max(1, request.tries);
    // A connect delay as long as the time-out counts as no answer. The caller then waits for all
    // its tries in one go: 5000 ms and 3 tries make 15 s before scaling.
    if (!answers || delayMs >= request.timeoutMs) {
        Sleep(int64_t(request.timeoutMs) * tries);
        std::lock_guard<std::mutex> lock(m_mutex);
        RecordAttemptLocked(deviceId, request.user, EDevEmuError::Timeout);
        return EDevEmuError::Timeout;
    }
    Sleep(delayMs);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Looked up again because the world may have been replaced during the wait; a device that is
    // gone by now answers with Timeout.
    SDevice* device = DeviceLocked(deviceId);
    const EDevEmuError result =
        device ? CheckUserLocked(*device, request.user, request.password) : EDevEmuError::Timeout;
    RecordAttemptLocked(deviceId, request.user, result);
    if (result != EDevEmuError::Ok) return result;
    // Sessions, streams, transfers, talks and upgrades share this counter, so an id of one kind is
    // never mistaken for one of another.
    session = m_nextId++;
    m_sessions[session] = {deviceId, request.user, false};
    const SDevEmuDeviceConfig& c = device->config;
    LogLocked(*device, QStringLiteral("LogIn"), request.user + QStringLiteral(",client"));
    // Filled by position: the values have to stay in the field order of SDevEmuLoginInfo.
    info = {c.id, c.deviceType, c.analogChannels, c.digitalChannels, c.alarmInputs,
            c.alarmOutputs, c.serial, c.version, c.name, c.address, c.port, c.mac};
    return EDevEmuError::Ok;
}

// Removes the session and all that was opened through it, and adds the workers to the list for the
// caller to stop without the lock. It posts no disconnect, so Logout stays silent while
// DropDeviceLocked does its own posting.
void CDevEmuWorld::CloseSessionLocked(int session, WorkerList& workers) {
    for (auto it = m_streams.begin(); it != m_streams.end();) {
        if (it->second.session == session) {
            workers.push_back(it->second.player);
            it = m_streams.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_upgrades.begin(); it != m_upgrades.end();) {
        if (it->second.session == session) {
            workers.push_back(it->second.upgrade);
            it = m_upgrades.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_transfers.begin(); it != m_transfers.end();) {
        if (it->second.session == session) {
            workers.push_back(it->second.playback);
            it = m_transfers.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_talks.begin(); it != m_talks.end();) {
        if (it->second.session == session) {
            // A talk opened without an audio callback has no thread to stop.
            if (it->second.speaker) workers.push_back(it->second.speaker);
            it = m_talks.erase(it);
        } else {
            ++it;
        }
    }
    m_sessions.erase(session);
}

EDevEmuError CDevEmuWorld::Logout(int session) {
    WorkerList workers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_sessions.find(session);
        if (found == m_sessions.end()) return EDevEmuError::NotLoggedIn;
        // Logged before the session is closed, because the entry that holds the user's name is
        // erased by then.
        if (SDevice* device = DeviceLocked(found->second.deviceId))
            LogLocked(*device, QStringLiteral("LogOut"), found->second.user + QStringLiteral(",client"));
        CloseSessionLocked(session, workers);
    }
    StopAll(workers);
    return EDevEmuError::Ok;
}

// --- live streams -----------------------------------------------------------

EDevEmuError CDevEmuWorld::OpenStream(int session, int channel, int stream,
                                      DevEmuFrameCallback callback, int& streamId) {
    // Opens in three steps: copy what is needed under the lock, prepare the video loop without it,
    // then check the session again and register the player. An error leaves streamId at 0.
    streamId = 0;
    if (!callback || stream < 0 || stream > 1) return EDevEmuError::BadArgument;
    SDevEmuChannel spec;
    int deviceId = 0;
    EDevEmuPicture picture = EDevEmuPicture::Marker;
    QString title;
    std::shared_ptr<std::atomic<bool>> stall;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        SDevice* device = SessionDeviceLocked(session);
        if (!device) return EDevEmuError::NotLoggedIn;
        if (channel < 0 || channel >= static_cast<int>(device->config.channels.size()))
            return EDevEmuError::NoSuchChannel;
        if (device->config.faults.startFailure) return EDevEmuError::StartFailed;
        // The channel is copied, as the device may be destroyed once the lock is released.
        spec = device->config.channels[static_cast<size_t>(channel)];
        deviceId = device->config.id;
        picture = device->config.picture;
        title = device->config.name;
        stall = device->stall;
    }
    // Encoding the first time can take a while; it runs without the world's lock.
    const SDevEmuStreamSpec& video = stream == 0 ? spec.main : spec.sub;
    auto loop = CDevEmuStreamCache::Instance().Video(video, deviceId, channel, stream, picture, title);
    if (!loop) return EDevEmuError::StartFailed;
    auto audio = CDevEmuStreamCache::Instance().Audio(spec.audio);
    auto player = std::make_shared<CDevEmuStream>(loop, audio, spec.audio, video, stall,
                                                  std::move(callback));
    std::lock_guard<std::mutex> lock(m_mutex);
    // The session may have ended while the loop was being encoded.
    if (!m_sessions.count(session)) return EDevEmuError::NotLoggedIn;
    streamId = m_nextId++;
    // The entry is in the map before the thread starts, so whatever ends the session from now on
    // also finds this player.
    m_streams[streamId] = {session, deviceId, channel, stream, player};
    CDevEmuThread::Start(player);
    return EDevEmuError::Ok;
}

EDevEmuError CDevEmuWorld::StopStream(int streamId) {
    std::shared_ptr<CDevEmuStream> player;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_streams.find(streamId);
        if (found == m_streams.end()) return EDevEmuError::BadArgument;
        player = found->second.player;
        // Erased before the stop: a second call for the same id gets BadArgument instead of
        // waiting for the same thread.
        m_streams.erase(found);
    }
    player->Stop();
    return EDevEmuError::Ok;
}

EDevEmuError CDevEmuWorld::RequestKeyFrame(int session, int channel, int stream) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_sessions.count(session)) return EDevEmuError::NotLoggedIn;
    // Asks each matching stream of this session, which may be several or none; having none is not
    // an error.
    for (auto& entry : m_streams)
        if (entry.second.session == session && entry.second.channel == channel &&
            entry.second.stream == stream)
            entry.second.player->RequestKeyFrame();
    return EDevEmuError::Ok;
}

// --- alarms -------------------------------------------------------------------

EDevEmuError CDevEmuWorld::SubscribeAlarms(int session, bool on) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_sessions.find(session);
    if (found == m_sessions.end()) return EDevEmuError::NotLoggedIn;
    // Looked at when an alarm is raised, so it affects later alarms only; calls already posted
    // still go out.
    found->second.alarms = on;
    return EDevEmuError::Ok;
}

// Logs the event and posts it once per subscribed session and listener. True says that the device
// exists, not that anyone was told.
bool CDevEmuWorld::RaiseAlarm(int deviceId, const SDevEmuAlarm& alarm) {
    std::lock_guard<std::mutex> lock(m_mutex);
    SDevice* device = DeviceLocked(deviceId);
    if (!device) return false;
    // Channels count from 0 in the call and from 1 in the log, with two digits: channel 0 is
    // logged as "LocalAlarm 01".
    LogLocked(*device, alarm.on ? QStringLiteral("EventStart") : QStringLiteral("EventStop"),
              QStringLiteral("LocalAlarm %1").arg(alarm.channel + 1, 2, 10, QLatin1Char('0')));
    for (const auto& entry : m_sessions) {
        if (entry.second.deviceId != deviceId || !entry.second.alarms) continue;
        const int session = entry.first;
        for (const auto& listenerEntry : m_alarmListeners) {
            DevEmuAlarmCallback listener = listenerEntry.second;
            if (listener) m_notifier->Post([listener, session, alarm] { listener(session, alarm); });
        }
    }
    return true;
}

// --- records, log, configuration, PTZ, clock ---------------------------------

EDevEmuError CDevEmuWorld::FindRecords(int session, int channel, char kind, int64_t begin,
                                       int64_t end, int capacity,
                                       std::vector<SDevEmuRecord>& records) {
    // Cleared before any check, so no error leaves the results of an earlier search behind.
    records.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    SDevice* device = SessionDeviceLocked(session);
    if (!device) return EDevEmuError::NotLoggedIn;
    if (channel < 0 || channel >= static_cast<int>(device->config.channels.size()))
        return EDevEmuError::NoSuchChannel;
    if (device->config.faults.searchFailure) return EDevEmuError::Failed;
    if (capacity <= 0) return EDevEmuError::BadArgument;
    // Records are laid out by the device's clock, so moving that clock moves the records as well.
    const int64_t now = QDateTime::currentSecsSinceEpoch() + device->config.clockOffset;
    records = CDevEmuRecordRule::Find(device->config.recordRules, channel, kind, begin, end,
                                      capacity, now);
    return EDevEmuError::Ok;
}

// Entries carry the time of the device's clock. The position stays 0 here, and QueryLog fills it
// in on the copies it returns.
void CDevEmuWorld::LogLocked(SDevice& device, const QString& type, const QString& data) {
    device.config.log.push_back(
        {QDateTime::currentSecsSinceEpoch() + device.config.clockOffset, type, data, 0});
}

EDevEmuError CDevEmuWorld::QueryLog(int session, int64_t begin, int64_t end,
                                    const QStringList& types, uint32_t position, int maxCount,
                                    std::vector<SDevEmuLogEntry>& entries) {
    entries.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    SDevice* device = SessionDeviceLocked(session);
    if (!device) return EDevEmuError::NotLoggedIn;
    const std::vector<SDevEmuLogEntry>& log = device->config.log;
    // The position counts entries of the whole log, not matches. If the last entry returned has
    // position 7, a search goes on from 8. A maxCount of 0 or less returns nothing.
    for (size_t i = position; i < log.size() && static_cast<int>(entries.size()) < maxCount; ++i) {
        const SDevEmuLogEntry& entry = log[i];
        // The range includes begin and excludes end, so adjoining ranges return no entry twice.
        if (entry.time < begin || entry.time >= end) continue;
        if (!types.isEmpty() && !types.contains(entry.type)) continue;
        entries.push_back(entry);
        entries.back().position = static_cast<uint32_t>(i);
    }
    return EDevEmuError::Ok;
}

// Reads the delay under the lock and sleeps without it. The session can end meanwhile, which is
// why the callers look it up only after this returns.
void CDevEmuWorld::WaitConfigDelay(int session) {
    int delayMs = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (const SDevice* device = SessionDeviceLocked(session)) delayMs = device->config.faults.configDelayMs;
    }
    Sleep(delayMs);
}

// Lets -1 stand for channel 0 on a device with a single channel, for commands whose records are
// kept per channel. Reads and writes with -1 and with 0 then meet in the same record; with two
// channels -1 stays -1.
int CDevEmuWorld::RecordChannel(const SDevice& device, int command, int channel) {
    const bool single = device.config.channels.size() == 1;
    return channel == -1 && single && CDevEmuConfigSeeds::PerChannel(command) ? 0 : channel;
}

int64_t CDevEmuWorld::ClockLocked(const SDevice& device) const {
    return QDateTime::currentSecsSinceEpoch() + device.config.clockOffset;
}

// Takes the first source that has the record: one written or configured, a seed, a default, or
// zero bytes if only patches describe it. The patches are then laid over the result. The device
// itself is not changed.
EDevEmuError CDevEmuWorld::ConfigRecordLocked(const SDevice& device, int command, int channel,
                                              QByteArray& record) const {
    const SDevEmuDeviceConfig& config = device.config;
    const std::pair<int, int> key{command, channel};
    SDevEmuSeedContext context{config, {}, ClockLocked(device)};
    // The seed may need the other devices too. It gets pointers into m_devices, which hold only
    // under the lock.
    for (const auto& d : m_devices) context.world.push_back(&d->config);
    const auto patches = config.configPatches.find(key);
    const bool patched = patches != config.configPatches.end() && !patches->second.empty();
    const auto found = config.configs.find(key);
    if (found != config.configs.end()) {
        record = found->second;
    } else if (!CDevEmuConfigSeeds::Seed(command, channel, context, record) &&
               !CDevEmuConfigDefaults::Default(command, channel, static_cast<int>(config.channels.size()), record)) {
        if (!patched) return EDevEmuError::Unsupported;
        // A record only the world file describes.
        int size = 0;
        // The largest need decides: 4 bytes at offset 8 without a size ask for 12 bytes, and a
        // second patch of size 64 raises the record to 64.
        for (const SDevEmuConfigPatch& patch : patches->second)
            size = std::max(size, patch.size > 0 ? patch.size : patch.offset + static_cast<int>(patch.bytes.size()));
        record = QByteArray(size, '\0');
    }
    if (!patched) return EDevEmuError::Ok;
    // Patches are cut at the record's end: they never change its size.
    for (const SDevEmuConfigPatch& patch : patches->second) {
        // For a record of 16 bytes, a patch of 8 bytes at offset 12 has room for 4 and the rest is
        // cut; at offset 16 it is skipped.
        const int room = static_cast<int>(record.size()) - patch.offset;
        if (room <= 0) continue;
        const QByteArray bytes = patch.bytes.left(room);
        record.replace(patch.offset, bytes.size(), bytes);
    }
    return EDevEmuError::Ok;
}

EDevEmuError CDevEmuWorld::GetConfig(int session, int command, int channel, QByteArray& data) {
    WaitConfigDelay(session);
    std::lock_guard<std::mutex> lock(m_mutex);
    SDevice* device = SessionDeviceLocked(session);
    if (!device) return EDevEmuError::NotLoggedIn;
    const EDevEmuError result = ConfigRecordLocked(*device, command, RecordChannel(*device, command, channel), data);
    // Recorded before the result is checked, so tests also see reads the device does not support.
    // The channel is the one the caller gave, not the one RecordChannel made of it.
    m_configReads.push_back({device->config.id, command, channel, result});
    if (result != EDevEmuError::Ok) return result;
    // The current time goes into the answer only; the stored record keeps its own bytes.
    if (command == CDevEmuGeneralClock::kCommand) CDevEmuGeneralClock::Stamp(data, ClockLocked(*device));
    // The wrong-length knob: the answer is cut or padded by that many bytes.
    const int delta = device->config.faults.configAnswerLengthDelta;
    // A delta of -4 turns 100 bytes into 96; a cut larger than the answer leaves it empty.
    if (delta != 0) data.resize(std::max(0, static_cast<int>(data.size()) + delta));
    return EDevEmuError::Ok;
}

// A write replaces the record and the world file's patches over it; some
// records make the device act as well.
EDevEmuError CDevEmuWorld::StoreConfigLocked(SDevice& device, int command, int channel, const QByteArray& data,
                                             WorkerList& workers) {
    QByteArray stored = data;
    // This command does not replace its record: the write is applied to the current one, and the
    // result of that is what gets stored.
    if (command == CDevEmuDiskOperation::kCommand) {
        if (ConfigRecordLocked(device, command, channel, stored) != EDevEmuError::Ok ||
            !CDevEmuDiskOperation::Apply(data, stored))
            return EDevEmuError::BadArgument;
    } else if (command == CDevEmuIpSetRecord::kCommand) {
        SDevEmuAddressChange change;
        if (!CDevEmuIpSetRecord::Parse(data, change)) return EDevEmuError::BadArgument;
        // The change is meant for another device, so the one written to is passed as the
        // exception. If it is refused, nothing is stored here.
        const EDevEmuError changed = ChangeAddressLocked(change, &device, workers);
        if (changed != EDevEmuError::Ok) return changed;
    } else if (command == CDevEmuGeneralClock::kCommand) {
        int64_t clock = 0;
        // Writing these settings also sets the device's clock. Without a readable time the record
        // is stored and the clock left alone.
        if (CDevEmuGeneralClock::Read(data, clock)) SetClockLocked(device, clock);
    }
    device.config.configs[{command, channel}] = stored;
    // The patches go, or they would be laid over the new bytes at the next read.
    device.config.configPatches.erase({command, channel});
    return EDevEmuError::Ok;
}

EDevEmuError CDevEmuWorld::SetConfig(int session, int command, int channel, const QByteArray& data) {
    WaitConfigDelay(session);
    WorkerList workers;
    EDevEmuError result = EDevEmuError::Ok;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        SDevice* device = SessionDeviceLocked(session);
        if (!device) return EDevEmuError::NotLoggedIn;
        // The fault setting decides first: only Ok and SavedNeedsReboot store anything, and both
        // store at once. An error while storing replaces the configured result.
        result = device->config.faults.configSaveResult;
        if (result == EDevEmuError::Ok || result == EDevEmuError::SavedNeedsReboot) {
            const EDevEmuError stored =
                StoreConfigLocked(*device, command, RecordChannel(*device, command, channel), data, workers);
            if (stored != EDevEmuError::Ok) result = stored;
        }
        // Failed saves are logged and recorded too, with the result the caller gets.
        LogLocked(*device, QStringLiteral("SaveConfig"), QStringLiteral("Command:%1").arg(command));
        m_configWrites.push_back({device->config.id, command, channel, data, result});
    }
    // An address change written through this call can have cut sessions of another device; their
    // workers are stopped here without the lock.
    StopAll(workers);
    return result;
}

EDevEmuError CDevEmuWorld::Ptz(int session, const SDevEmuPtzCall& call) {
    std::lock_guard<std::mutex> lock(m_mutex);
    SDevice* device = SessionDeviceLocked(session);
    if (!device) return EDevEmuError::NotLoggedIn;
    if (call.channel < 0 || call.channel >= static_cast<int>(device->config.channels.size()))
        return EDevEmuError::NoSuchChannel;
    SDevEmuPtzCall logged = call;
    // The device comes from the session, whatever id the caller put into the call.
    logged.deviceId = device->config.id;
    m_ptz.push_back(logged);
    // The first call to a channel creates its state, at rest and without presets.
    ApplyPtz(m_ptzStates[{logged.deviceId, call.channel}], call);
    return EDevEmuError::Ok;
}

// Follows the effect of one command on the head's state; commands it does not know change nothing.
// Calls that name a missing preset or tour are ignored in the same way, though Ptz has logged them
// already.
void CDevEmuWorld::ApplyPtz(SDevEmuPtzState& state, const SDevEmuPtzCall& call) {
    const int command = call.command;
    if (command >= 0 && command <= 13) {
        // A stop of any movement command brings the head to rest, even if another one was running.
        // Starting a movement ends a running tour.
        state.moving = call.stop ? -1 : command;
        state.speed = call.stop ? 0 : call.p1;
        if (!call.stop) state.runningTour = -1;
        return;
    }
    std::vector<int>& presets = state.presets;
    // Serves as both search and insertion point, which needs the list sorted. With presets 1 and 4
    // and p1 = 3 it points at 4, so the preset is not set and inserting there gives 1, 3, 4.
    const auto preset = std::lower_bound(presets.begin(), presets.end(), call.p1);
    const bool presetSet = preset != presets.end() && *preset == call.p1;
    switch (command) {
    case 17: if (!presetSet) presets.insert(preset, call.p1); break;
    case 18: if (presetSet) presets.erase(preset); break;
    case 19: if (presetSet) state.preset = call.p1; break;
    // Creates the tour with its first point. Points keep the order of the calls, and the same
    // preset may appear more than once.
    case 26: state.tours[call.p1].push_back(call.p2); break;
    case 27: {
        auto tour = state.tours.find(call.p1);
        if (tour == state.tours.end()) break;
        auto point = std::find(tour->second.begin(), tour->second.end(), call.p2);
        // Takes out the first occurrence only. A tour that loses its last point stays in the map
        // until command 30 deletes it.
        if (point != tour->second.end()) tour->second.erase(point);
        break;
    }
    case 28: if (state.tours.count(call.p1)) state.runningTour = call.p1; break;
    case 29: state.runningTour = -1; break;
    case 30: state.tours.erase(call.p1); if (state.runningTour == call.p1) state.runningTour = -1; break;
    case 31: state.pan = call.p1; state.tilt = call.p2; state.zoom = call.p3; break;
    default: break;
    }
}

EDevEmuError CDevEmuWorld::SetClock(int session, int64_t localTime) {
    std::lock_guard<std::mutex> lock(m_mutex);
    SDevice* device = SessionDeviceLocked(session);
    if (!device) return EDevEmuError::NotLoggedIn;
    SetClockLocked(*device, localTime);
    return EDevEmuError::Ok;
}

// Moves the device's clock by its offset and leaves the host's alone: with the host at 1000,
// setting 1600 gives an offset of 600. The offset changes before the log entry is written, so the
// entry bears the new time.
void CDevEmuWorld::SetClockLocked(SDevice& device, int64_t localTime) {
    device.config.clockOffset = localTime - QDateTime::currentSecsSinceEpoch();
    LogLocked(device, QStringLiteral("SetTime"),
              QDateTime::fromSecsSinceEpoch(localTime).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    m_clockSets.push_back({device.config.id, QDateTime::fromSecsSinceEpoch(localTime).toString(Qt::ISODate),
                           CDevEmuTimescale::SteadyMs()});
}

EDevEmuError CDevEmuWorld::Reboot(int session) {
    int deviceId = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        SDevice* device = SessionDeviceLocked(session);
        if (!device) return EDevEmuError::NotLoggedIn;
        deviceId = device->config.id;
    }
    // Called after the lock is released, since RebootDevice takes it itself.
    RebootDevice(deviceId, QString());
    return EDevEmuError::Ok;
}

// Serves a client's reboot request as well as the good end of an upgrade; an empty version keeps
// the current one. It does not wait for the device to come back: the downtime is only a time that
// AnswersLocked compares with.
void CDevEmuWorld::RebootDevice(int deviceId, const QString& newVersion) {
    WorkerList workers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        SDevice* device = DeviceLocked(deviceId);
        if (!device) return;
        if (!newVersion.isEmpty()) {
            device->config.version = newVersion;
            LogLocked(*device, QStringLiteral("Upgrade"), newVersion);
        }
        LogLocked(*device, QStringLiteral("Reboot"), QStringLiteral("Reboot"));
        // Plain reboots use the downtime of the upgrade script too. The default 20000 ms become
        // 200 ms at a factor of 0.01.
        device->downUntil = CDevEmuTimescale::SteadyMs() +
                            CDevEmuTimescale::Scaled(device->config.upgrade.rebootMs).count() / 1000;
        m_reboots.push_back({deviceId, device->config.version, CDevEmuTimescale::SteadyMs()});
        DropDeviceLocked(*device, workers);
    }
    // After an upgrade this runs on the upgrade's own thread, and that upgrade is in the list.
    // Stop sees this and only marks the stop instead of joining itself.
    StopAll(workers);
}

// --- network without login ---------------------------------------------------

EDevEmuError CDevEmuWorld::LanSearch(std::vector<SDevEmuLanAnswer>& answers, const QString& vendor) {
    answers.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    // This failure belongs to the whole search. A device that is offline, rebooting or set not to
    // answer is just missing from the list.
    if (m_lanSearchFailure) return EDevEmuError::Failed;
    for (const auto& device : m_devices) {
        const SDevEmuDeviceConfig& c = device->config;
        if (!c.answersLanSearch || !AnswersLocked(*device)) continue;
        if (!vendor.isEmpty() && c.vendor != vendor) continue;
        // Filled in the field order of SDevEmuLanAnswer. A device may hide its serial, which then
        // is empty in the answer.
        answers.push_back({c.name, c.address, c.mask, c.gateway, c.mac,
                           c.lanSearchSerial ? c.serial : QString(), c.version, c.port,
                           c.deviceType, c.analogChannels + c.digitalChannels});
    }
    return EDevEmuError::Ok;
}

EDevEmuError CDevEmuWorld::ChangeAddressByMac(const SDevEmuAddressChange& change) {
    WorkerList workers;
    EDevEmuError result = EDevEmuError::Ok;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // No device is excepted, as the request comes from the network and not through a device.
        result = ChangeAddressLocked(change, nullptr, workers);
    }
    StopAll(workers);
    return result;
}

// The device of the hardware address, but never the one that asks for the
// change, moves to the new address and drops its sessions.
EDevEmuError CDevEmuWorld::ChangeAddressLocked(const SDevEmuAddressChange& change, const SDevice* except,
                                               WorkerList& workers) {
    SDevice* device = DeviceByMacLocked(change.mac);
    // An unknown address, the asking device itself and a device that is down look the same to the
    // caller: nobody answers.
    if (!device || device == except || !AnswersLocked(*device)) return EDevEmuError::Timeout;
    // A device outside the loopback net would take tests off this host.
    if (!CDevEmuWorldFile::IsLoopback(change.address)) return EDevEmuError::BadArgument;
    // The same check as for a login, so wrong passwords here count towards the user's lock.
    const EDevEmuError login = CheckUserLocked(*device, change.user, change.password);
    if (login != EDevEmuError::Ok) return login;
    // Only address and port together have to be unique; two devices may share an address on
    // different ports. This is the last check before the first change, so a refused request leaves
    // the network settings as they were.
    for (const auto& other : m_devices)
        if (other.get() != device && other->config.address == change.address &&
            other->config.port == device->config.port)
            return EDevEmuError::Refused;
    device->config.address = change.address;
    // An empty mask or gateway means keep the current one.
    if (!change.mask.isEmpty()) device->config.mask = change.mask;
    if (!change.gateway.isEmpty()) device->config.gateway = change.gateway;
    m_addressChanges.push_back({device->config.id, change.address, CDevEmuTimescale::SteadyMs()});
    DropDeviceLocked(*device, workers);
    return EDevEmuError::Ok;
}

// --- playback and download ------------------------------------------------------

EDevEmuError CDevEmuWorld::StartPlayback(int session, int channel, int64_t begin, int64_t end,
                                         DevEmuFrameCallback frames, DevEmuProgressCallback progress,
                                         int& playbackId) {
    return StartTransfer(session, channel, begin, end, false, std::move(frames), std::move(progress),
                         playbackId);
}

EDevEmuError CDevEmuWorld::StartDownload(int session, int channel, int64_t begin, int64_t end,
                                         DevEmuFrameCallback frames, DevEmuProgressCallback progress,
                                         int& downloadId) {
    return StartTransfer(session, channel, begin, end, true, std::move(frames), std::move(progress),
                         downloadId);
}

// Common path of playback and download, with the same three steps as OpenStream: copy under the
// lock, prepare the loop without it, check the session again and register.
EDevEmuError CDevEmuWorld::StartTransfer(int session, int channel, int64_t begin, int64_t end,
                                         bool download, DevEmuFrameCallback frames,
                                         DevEmuProgressCallback progress, int& transferId) {
    transferId = 0;
    if (begin >= end) return EDevEmuError::BadArgument;
    SDevEmuPlaybackSetup setup;
    SDevEmuStreamSpec spec;
    int deviceId = 0;
    EDevEmuPicture picture = EDevEmuPicture::Marker;
    QString title;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        SDevice* device = SessionDeviceLocked(session);
        if (!device) return EDevEmuError::NotLoggedIn;
        if (channel < 0 || channel >= static_cast<int>(device->config.channels.size()))
            return EDevEmuError::NoSuchChannel;
        const int64_t now = QDateTime::currentSecsSinceEpoch() + device->config.clockOffset;
        const auto records = CDevEmuRecordRule::Find(device->config.recordRules, channel, 0, begin,
                                                     end, 100000, now);
        // A range without records is an error, not an empty transfer.
        if (records.empty()) return EDevEmuError::Failed;
        // The total counts each record found at its full file size.
        for (const SDevEmuRecord& record : records) setup.totalBytes += record.fileSize;
        const SDevEmuFaults& faults = device->config.faults;
        setup.stallPerMille = download ? faults.downloadStallPerMille : faults.playbackStallPerMille;
        setup.downloadMs = device->config.downloadMs;
        LogLocked(*device, QStringLiteral("FileAccess"),
                  (download ? QStringLiteral("Download,") : QStringLiteral("PlayBack,")) +
                      records.front().fileName);
        spec = device->config.channels[static_cast<size_t>(channel)].main;
        deviceId = device->config.id;
        picture = device->config.picture;
        title = device->config.name;
    }
    // Records are played from the main stream's loop, the same one a live view of stream 0 uses.
    setup.loop = CDevEmuStreamCache::Instance().Video(spec, deviceId, channel, 0, picture, title);
    if (!setup.loop) return EDevEmuError::StartFailed;
    setup.fps = spec.fps;
    // The length is that of the range asked for, even if records cover only part of it.
    setup.durationSec = end - begin;
    setup.download = download;
    auto playback = std::make_shared<CDevEmuPlayback>(setup, std::move(frames), std::move(progress));
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_sessions.count(session)) return EDevEmuError::NotLoggedIn;
    transferId = m_nextId++;
    m_transfers[transferId] = {session, deviceId, channel, download, begin, end, playback};
    CDevEmuThread::Start(playback);
    return EDevEmuError::Ok;
}

EDevEmuError CDevEmuWorld::ControlPlayback(int playbackId, EDevEmuPlaybackAction action, int value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_transfers.find(playbackId);
    // Downloads share the map and the ids but cannot be controlled; StopTransfer ends both kinds.
    if (found == m_transfers.end() || found->second.download) return EDevEmuError::BadArgument;
    found->second.playback->Control(action, value);
    return EDevEmuError::Ok;
}

EDevEmuError CDevEmuWorld::StopTransfer(int transferId) {
    std::shared_ptr<CDevEmuPlayback> playback;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_transfers.find(transferId);
        if (found == m_transfers.end()) return EDevEmuError::BadArgument;
        playback = found->second.playback;
        m_transfers.erase(found);
    }
    playback->Stop();
    return EDevEmuError::Ok;
}

// --- talk and upgrade ----------------------------------------------------------

EDevEmuError CDevEmuWorld::StartTalk(int session, DevEmuFrameCallback audio, int& talkId) {
    talkId = 0;
    // The talk uses the audio format of the first channel, or Pcmu if that channel has no sound or
    // there is none.
    EDevEmuAudio law = EDevEmuAudio::Pcmu;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        SDevice* device = SessionDeviceLocked(session);
        if (!device) return EDevEmuError::NotLoggedIn;
        if (device->config.faults.talkRefused) return EDevEmuError::Refused;
        if (!device->config.channels.empty() && device->config.channels[0].audio != EDevEmuAudio::None)
            law = device->config.channels[0].audio;
    }
    std::shared_ptr<CDevEmuTalk> speaker;
    // Without a callback the talk only receives: it has an id and accepts SendTalk but starts no
    // thread.
    if (audio) {
        auto blocks = CDevEmuStreamCache::Instance().Audio(law);
        if (!blocks) return EDevEmuError::StartFailed;
        speaker = std::make_shared<CDevEmuTalk>(blocks, law, std::move(audio));
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // The lock was open while the blocks were fetched, so the session may have ended.
    SDevice* device = SessionDeviceLocked(session);
    if (!device) return EDevEmuError::NotLoggedIn;
    talkId = m_nextId++;
    m_talks[talkId] = {session, device->config.id, speaker};
    if (speaker) CDevEmuThread::Start(speaker);
    return EDevEmuError::Ok;
}

EDevEmuError CDevEmuWorld::SendTalk(int talkId, const uint8_t* data, size_t size) {
    return SendTalk(talkId, data, size, nullptr, 0);
}

EDevEmuError CDevEmuWorld::SendTalk(int talkId, const uint8_t* data, size_t size, const uint8_t* header,
                                    size_t headerSize) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_talks.find(talkId);
    // The talk is checked before the data, so an ended talk answers NotLoggedIn even for an empty
    // block.
    if (found == m_talks.end()) return EDevEmuError::NotLoggedIn;
    if (!data || size == 0) return EDevEmuError::BadArgument;
    if (SDevice* device = DeviceLocked(found->second.deviceId)) {
        ++device->talkFrames;
        // Without a header both ends of the range are null, which empties the header left by the
        // block before.
        device->lastTalk.header.assign(header, header ? header + headerSize : header);
        device->lastTalk.payload.assign(data, data + size);
    }
    return EDevEmuError::Ok;
}

EDevEmuError CDevEmuWorld::StopTalk(int talkId) {
    std::shared_ptr<CDevEmuTalk> speaker;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_talks.find(talkId);
        if (found == m_talks.end()) return EDevEmuError::BadArgument;
        speaker = found->second.speaker;
        m_talks.erase(found);
    }
    if (speaker) speaker->Stop();
    return EDevEmuError::Ok;
}

EDevEmuError CDevEmuWorld::StartUpgrade(int session, int64_t imageSize,
                                        DevEmuUpgradeCallback progress, int& upgradeId) {
    upgradeId = 0;
    if (!progress || imageSize <= 0) return EDevEmuError::BadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    SDevice* device = SessionDeviceLocked(session);
    if (!device) return EDevEmuError::NotLoggedIn;
    // One upgrade per device, whichever session started it. An entry outlives its thread, so after
    // a failed upgrade the device stays Busy until StopUpgrade is called or that session ends.
    for (const auto& entry : m_upgrades)
        if (m_sessions.count(entry.second.session) &&
            m_sessions[entry.second.session].deviceId == device->config.id)
            return EDevEmuError::Busy;
    const int deviceId = device->config.id;
    // A copy, so later changes to the device do not affect the upgrade under way.
    const SDevEmuUpgradeScript script = device->config.upgrade;
    // The last argument runs on the upgrade's thread after Done has been reported. It uses this,
    // which holds because the destructor stops and joins the upgrades still in the map.
    auto upgrade = std::make_shared<CDevEmuUpgrade>(
        script, std::move(progress), [this, deviceId, version = script.newVersion] {
            RebootDevice(deviceId, version);
        });
    upgradeId = m_nextId++;
    m_upgrades[upgradeId] = {session, upgrade};
    CDevEmuThread::Start(upgrade);
    return EDevEmuError::Ok;
}

EDevEmuError CDevEmuWorld::StopUpgrade(int upgradeId) {
    std::shared_ptr<CDevEmuUpgrade> upgrade;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_upgrades.find(upgradeId);
        if (found == m_upgrades.end()) return EDevEmuError::BadArgument;
        upgrade = found->second.upgrade;
        m_upgrades.erase(found);
    }
    // A stop that arrives during one of the script's waits ends it without a further report and
    // without the reboot.
    upgrade->Stop();
    return EDevEmuError::Ok;
}

// --- introspection ------------------------------------------------------------

std::vector<SDevEmuOpenLogin> CDevEmuWorld::OpenLogins() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<SDevEmuOpenLogin> open;
    for (const auto& entry : m_sessions)
        open.push_back({entry.first, entry.second.deviceId, entry.second.user, entry.second.alarms});
    return open;
}

std::vector<SDevEmuLoginAttempt> CDevEmuWorld::LoginAttempts() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_attempts;
}

std::vector<SDevEmuOpenStream> CDevEmuWorld::OpenStreams() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<SDevEmuOpenStream> open;
    for (const auto& entry : m_streams)
        open.push_back({entry.first, entry.second.session, entry.second.deviceId,
                        entry.second.channel, entry.second.stream, entry.second.player->Delivered()});
    return open;
}

std::vector<SDevEmuPtzCall> CDevEmuWorld::PtzLog() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ptz;
}

SDevEmuPtzState CDevEmuWorld::PtzState(int deviceId, int channel) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Searches instead of indexing, so asking about a channel that was never moved adds no state
    // and returns one at rest.
    auto found = m_ptzStates.find({deviceId, channel});
    return found == m_ptzStates.end() ? SDevEmuPtzState() : found->second;
}

std::vector<SDevEmuConfigWrite> CDevEmuWorld::ConfigWrites() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_configWrites;
}

std::vector<SDevEmuConfigRead> CDevEmuWorld::ConfigReads() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_configReads;
}

std::vector<SDevEmuEvent> CDevEmuWorld::Reboots() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_reboots;
}

std::vector<SDevEmuEvent> CDevEmuWorld::ClockSets() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clockSets;
}

// Kept apart from LanSearch, which records nothing: the caller has to note the search itself. Load
// clears this list.
void CDevEmuWorld::NoteLanSearch(const SDevEmuLanSearchCall& call) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lanSearches.push_back(call);
}

std::vector<SDevEmuLanSearchCall> CDevEmuWorld::LanSearches() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lanSearches;
}

std::vector<SDevEmuEvent> CDevEmuWorld::AddressChanges() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_addressChanges;
}

std::vector<SDevEmuTransfer> CDevEmuWorld::Transfers() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<SDevEmuTransfer> open;
    for (const auto& entry : m_transfers) {
        const STransferEntry& t = entry.second;
        // Filled in the field order of SDevEmuTransfer; position and pause are asked of the
        // running worker at this moment.
        open.push_back({entry.first, t.session, t.deviceId, t.channel, t.download, t.begin, t.end,
                        t.playback->PerMille(), t.playback->Paused()});
    }
    return open;
}

int CDevEmuWorld::TalkFramesReceived(int deviceId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const SDevice* device = DeviceLocked(deviceId);
    return device ? device->talkFrames : 0;
}

SDevEmuTalkBlock CDevEmuWorld::LastTalkBlock(int deviceId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const SDevice* device = DeviceLocked(deviceId);
    return device ? device->lastTalk : SDevEmuTalkBlock();
}

int CDevEmuWorld::OpenTalks() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Counts talks without a speaker thread as well.
    return static_cast<int>(m_talks.size());
}

int CDevEmuWorld::OpenUpgrades() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Counts entries, not running threads: a failed upgrade is included until it is stopped or its
    // session ends.
    return static_cast<int>(m_upgrades.size());
}

// Does not take m_mutex, because a listener being run may call back into this class and need it.
void CDevEmuWorld::DrainCallbacks() { m_notifier->Drain(); }
