/*
 * Ties the login handles given to callers to emulator sessions and carries SDK calls across: a
 * call looks up its handle, goes to the emulator with the session, and turns the result into the
 * last error and 1 or 0. Events travel the other way, from session to handle to the user's
 * callback. One mutex guards the login table, settings and callbacks; it is released before user
 * callbacks, media calls and session requests, which may block or call back in. Init registers the
 * event listeners and Cleanup undoes everything.
 */
#include "DahuaNetLibrary.h"

#include "DahuaNetError.h"
#include "DahuaNetMedia.h"
#include "DahuaNetRecords.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const QString kVendor = QStringLiteral("dahua");

// Limits instead of wrapping: 300 becomes 255, where a plain cast would give 44, and -1 becomes 0.
uint8_t Byte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

void FillDeviceInfo(const SDevEmuLoginInfo& device, DahuaNetDeviceInfo& info) {
    // The zeroes also end the serial number, which is cut to 47 characters to leave the last byte
    // free, and they are what DiskNum reports.
    std::memset(&info, 0, sizeof info);
    const QByteArray serial = device.serial.toLatin1().left(sizeof info.SerialNumber - 1);
    std::memcpy(info.SerialNumber, serial.constData(), static_cast<size_t>(serial.size()));
    info.AlarmInPortNum = Byte(device.alarmInputs);
    info.AlarmOutPortNum = Byte(device.alarmOutputs);
    info.DVRType = Byte(device.deviceType);
    info.ChanNum = Byte(device.analogChannels + device.digitalChannels);
}

}  // namespace

CDahuaNetLibrary& CDahuaNetLibrary::Instance() {
    // The object is never deleted, so the listeners that capture its this pointer stay valid, even
    // while the process shuts down.
    static CDahuaNetLibrary* library = new CDahuaNetLibrary();
    return *library;
}

CDevEmuWorld& CDahuaNetLibrary::World() { return CDevEmuWorld::Instance(); }

int32_t CDahuaNetLibrary::Init(DahuaNetDisconnectCallback callback, void* user) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_disconnect = callback;
    m_disconnectUser = user;
    // Listeners are registered once per start. A second Init only swaps the callback; registering
    // again would deliver every event twice.
    if (!m_initialised) {
        m_disconnectToken =
            World().AddDisconnectListener([this](int session, const QString&, int) { OnDisconnect(session); });
        m_alarmToken =
            World().AddAlarmListener([this](int session, const SDevEmuAlarm& alarm) { OnAlarm(session, alarm); });
        m_initialised = true;
    }
    CDahuaNetError::SetLast(DAHUANET_NOERROR);
    return 1;
}

void CDahuaNetLibrary::Cleanup() {
    // The handles are copied out because Logout locks the same non-recursive mutex and erases from
    // the table being walked.
    std::vector<int32_t> logins;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_initialised) return;
        for (const auto& entry : m_logins) logins.push_back(entry.first);
    }
    // A handle that a disconnect removed in the meantime makes Logout fail harmlessly, and the
    // loop goes on.
    for (int32_t login : logins) Logout(login);
    CDahuaNetMedia::Instance().StopAll();
    int disconnectToken = 0;
    int alarmToken = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        disconnectToken = m_disconnectToken;
        alarmToken = m_alarmToken;
        m_disconnectToken = m_alarmToken = 0;
        m_initialised = false;
        // From here on a late event finds no login for its session and returns without calling the
        // user.
        m_logins.clear();
    }
    // The mutex must not be held from here through DrainCallbacks: the listeners lock it
    // themselves, and waiting for them with it held would deadlock.
    World().RemoveListener(disconnectToken);
    World().RemoveListener(alarmToken);
    // Calls already posted run before the callbacks are forgotten.
    World().DrainCallbacks();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_disconnect = nullptr;
    m_disconnectUser = nullptr;
    m_reconnect = nullptr;
    m_reconnectUser = nullptr;
    m_message = nullptr;
    m_messageUser = nullptr;
    // The next start begins with a 5000 ms wait, one try and handles counted from 1 again, so
    // handle numbers repeat after a Cleanup.
    m_waitMs = 5000;
    m_tries = 1;
    m_network = DahuaNetNetworkParam{};
    m_nextLogin = 1;
}

bool CDahuaNetLibrary::Initialised() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_initialised;
}

void CDahuaNetLibrary::SetConnectTime(int32_t waitMs, int32_t tries) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Each value is taken on its own and ignored unless positive: (3000, 0) changes the wait and
    // keeps the tries.
    if (waitMs > 0) m_waitMs = waitMs;
    if (tries > 0) m_tries = tries;
}

void CDahuaNetLibrary::SetNetworkParam(const DahuaNetNetworkParam* param) {
    if (!param) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_network = *param;
}

void CDahuaNetLibrary::SetAutoReconnect(DahuaNetReconnectCallback callback, void* user) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reconnect = callback;
    m_reconnectUser = user;
}

void CDahuaNetLibrary::SetMessageCallback(DahuaNetMessageCallback callback, void* user) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_message = callback;
    m_messageUser = user;
}

int32_t CDahuaNetLibrary::Login(const char* address, int32_t port, const char* userName, const char* password,
                                DahuaNetDeviceInfo* info, int32_t* error) {
    // Puts the same code in *error and the last error, then returns 0, which cannot be a handle
    // because numbering starts at 1.
    auto fail = [error](int32_t code) {
        if (error) *error = code;
        return CDahuaNetError::Fail(code);
    };
    if (!address || !userName || !password || port < 0 || port > 65535) return fail(DAHUANET_ERR_BAD_ARGUMENT);
    SDevEmuLoginRequest request;
    request.vendor = kVendor;
    request.address = QString::fromLocal8Bit(address);
    request.port = port;
    request.user = QString::fromLocal8Bit(userName);
    request.password = QString::fromLocal8Bit(password);
    {
        // The settings are copied so that the login itself, which may take the whole wait time,
        // does not block other calls.
        std::lock_guard<std::mutex> lock(m_mutex);
        request.timeoutMs = m_waitMs;
        request.tries = m_tries;
    }
    int session = 0;
    SDevEmuLoginInfo device;
    const EDevEmuError result = World().Login(request, session, device);
    if (result != EDevEmuError::Ok) return fail(CDahuaNetError::FromEmu(result));
    int32_t login = 0;
    {
        // A handle is used up only after the emulator has accepted the login, and it is a number
        // separate from the session's.
        std::lock_guard<std::mutex> lock(m_mutex);
        login = m_nextLogin++;
        m_logins[login] = {session, device.deviceId, device.address, device.port};
    }
    if (info) FillDeviceInfo(device, *info);
    if (error) *error = DAHUANET_NOERROR;
    CDahuaNetError::SetLast(DAHUANET_NOERROR);
    return login;
}

int32_t CDahuaNetLibrary::Logout(int32_t login) {
    // The entry is taken out before the session ends. A second Logout of the handle therefore
    // fails as not logged in, and OnDisconnect no longer finds the session, so the user gets no
    // disconnect callback for a logout of their own.
    SDahuaNetLogin held;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_logins.find(login);
        if (found == m_logins.end()) return CDahuaNetError::Fail(DAHUANET_ERR_NOT_LOGGED_IN);
        held = found->second;
        m_logins.erase(found);
    }
    CDahuaNetMedia::Instance().ForgetLogin(login);
    // The emulator stops what the session still held and waits for callbacks in flight.
    World().Logout(held.session);
    CDahuaNetError::SetLast(DAHUANET_NOERROR);
    return 1;
}

bool CDahuaNetLibrary::FindLogin(int32_t login, SDahuaNetLogin& out) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Fail answers 0, so comparing with != 0 yields false: the error is set and the lookup refused
    // in one statement. On success the caller gets a copy and works on without the mutex.
    if (!m_initialised) return CDahuaNetError::Fail(DAHUANET_ERR_NOT_INITIALISED) != 0;
    auto found = m_logins.find(login);
    if (found == m_logins.end()) return CDahuaNetError::Fail(DAHUANET_ERR_NOT_LOGGED_IN) != 0;
    out = found->second;
    return true;
}

int32_t CDahuaNetLibrary::MakeKeyFrame(int32_t login, int32_t channel, int32_t stream) {
    SDahuaNetLogin held;
    if (!FindLogin(login, held)) return 0;
    SDevEmuDeviceConfig device;
    // Channels count from 0, so a device with 4 channels accepts 0 to 3. A device whose
    // configuration cannot be had is reported the same way.
    if (!World().Device(held.deviceId, device) || channel < 0 || channel >= static_cast<int>(device.channels.size()))
        return CDahuaNetError::Fail(DAHUANET_ERR_NO_SUCH_CHANNEL);
    // Only 1 stays 1. The stream kinds of DahuaNet_RealPlayEx are another numbering: 2 and 3 both
    // become 0 here.
    return CDahuaNetError::Check(World().RequestKeyFrame(held.session, channel, stream == 1 ? 1 : 0)) ? 1 : 0;
}

int32_t CDahuaNetLibrary::PtzControl(int32_t login, int32_t channel, int32_t command, int32_t speed, int32_t stop) {
    SDahuaNetLogin held;
    if (!FindLogin(login, held)) return 0;
    SDevEmuPtzCall call;
    call.channel = channel;
    call.command = command;
    call.p1 = speed;
    call.stop = stop != 0;
    return CDahuaNetError::Check(World().Ptz(held.session, call)) ? 1 : 0;
}

int32_t CDahuaNetLibrary::QueryRecordFile(int32_t login, int32_t channel, int32_t recordType,
                                          const DahuaNetTime* begin, const DahuaNetTime* end,
                                          DahuaNetRecordFile* room, int32_t roomBytes, int32_t* found) {
    if (!begin || !end || !room || !found) return CDahuaNetError::Fail(DAHUANET_ERR_BAD_ARGUMENT);
    *found = 0;
    // Whole records only: 400 bytes hold 400 / 196 = 2, and 195 bytes hold none, which is refused
    // below like an unknown record type.
    const int capacity = roomBytes / static_cast<int32_t>(sizeof(DahuaNetRecordFile));
    const int kind = CDahuaNetRecords::KindOf(recordType);
    if (capacity <= 0 || kind < 0) return CDahuaNetError::Fail(DAHUANET_ERR_BAD_ARGUMENT);
    SDahuaNetLogin held;
    if (!FindLogin(login, held)) return 0;
    std::vector<SDevEmuRecord> records;
    // The capacity goes along as the limit because the loop below writes one room entry per record
    // returned. On failure *found stays 0.
    if (!CDahuaNetError::Check(World().FindRecords(held.session, channel, static_cast<char>(kind),
                                                   CDahuaNetRecords::ToTime(*begin), CDahuaNetRecords::ToTime(*end),
                                                   capacity, records)))
        return 0;
    for (size_t i = 0; i < records.size(); ++i) CDahuaNetRecords::FillRecordFile(records[i], room[i]);
    *found = static_cast<int32_t>(records.size());
    return 1;
}

int32_t CDahuaNetLibrary::SearchDevices(char* buffer, int32_t size, int32_t* returned) {
    // Unlike the record search, a size of 0 is accepted and ends in success with 0 bytes returned.
    if (!buffer || !returned || size < 0) return CDahuaNetError::Fail(DAHUANET_ERR_BAD_ARGUMENT);
    *returned = 0;
    if (!Initialised()) return CDahuaNetError::Fail(DAHUANET_ERR_NOT_INITIALISED);
    std::vector<SDevEmuLanAnswer> answers;
    if (!CDahuaNetError::Check(World().LanSearch(answers, kVendor))) return 0;
    const size_t room = static_cast<size_t>(size) / sizeof(DahuaNetLanDevice);
    // Answers that do not fit are dropped without an error: with 5 answers and 400 bytes, 2
    // entries are written and *returned is 312.
    const size_t count = std::min(room, answers.size());
    for (size_t i = 0; i < count; ++i) {
        DahuaNetLanDevice device;
        CDahuaNetRecords::FillLanDevice(answers[i], device);
        // Each entry is built in a local and copied bytewise, since a char buffer need not be
        // aligned for the structure's integers.
        std::memcpy(buffer + i * sizeof device, &device, sizeof device);
    }
    *returned = static_cast<int32_t>(count * sizeof(DahuaNetLanDevice));
    return 1;
}

int32_t CDahuaNetLibrary::SetupDeviceTime(int32_t login, const DahuaNetTime* time) {
    if (!time) return CDahuaNetError::Fail(DAHUANET_ERR_BAD_ARGUMENT);
    SDahuaNetLogin held;
    if (!FindLogin(login, held)) return 0;
    return CDahuaNetError::Check(World().SetClock(held.session, CDahuaNetRecords::ToTime(*time))) ? 1 : 0;
}

int32_t CDahuaNetLibrary::Listen(int32_t login, bool on) {
    SDahuaNetLogin held;
    if (!FindLogin(login, held)) return 0;
    return CDahuaNetError::Check(World().SubscribeAlarms(held.session, on)) ? 1 : 0;
}

int32_t CDahuaNetLibrary::Reboot(int32_t login) {
    SDahuaNetLogin held;
    if (!FindLogin(login, held)) return 0;
    return CDahuaNetError::Check(World().Reboot(held.session)) ? 1 : 0;
}

void CDahuaNetLibrary::OnDisconnect(int session) {
    DahuaNetDisconnectCallback callback = nullptr;
    void* user = nullptr;
    int32_t login = 0;
    SDahuaNetLogin held;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The table is keyed by handle, so the session has to be searched for. The erase
        // invalidates the iterator, which is why the loop must break right after it.
        for (auto it = m_logins.begin(); it != m_logins.end(); ++it) {
            if (it->second.session != session) continue;
            login = it->first;
            held = it->second;
            m_logins.erase(it);
            break;
        }
        // 0 means no login had this session, for instance because Logout removed it first.
        if (login == 0) return;
        callback = m_disconnect;
        user = m_disconnectUser;
    }
    CDahuaNetMedia::Instance().ForgetLogin(login);
    const QByteArray address = held.address.toLocal8Bit();
    // The handle is already gone when the user hears of it, so a Logout from the callback fails as
    // not logged in. The address text is valid only during the call.
    if (callback) callback(login, address.constData(), held.port, user);
}

void CDahuaNetLibrary::OnAlarm(int session, const SDevEmuAlarm& alarm) {
    DahuaNetMessageCallback callback = nullptr;
    void* user = nullptr;
    int32_t login = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& entry : m_logins)
            if (entry.second.session == session) login = entry.first;
        // An alarm is dropped when its session has no login or no message callback is set; unlike
        // a disconnect, it leaves the login in place.
        if (login == 0 || !m_message) return;
        callback = m_message;
        user = m_messageUser;
    }
    // The record lives on this stack, so the callback must copy what it wants to keep. Event 5
    // starting on channel 2 arrives as command 5 with the record {5, 2, 1} and length 12.
    const DahuaNetAlarm record{alarm.event, alarm.channel, alarm.on ? 1 : 0};
    callback(alarm.event, login, reinterpret_cast<const char*>(&record), static_cast<int32_t>(sizeof record), user);
}
