#pragma once
// Records, result codes and callback shapes of the device emulator: what a
// world file describes per device and what the emulator reports to the
// vendor stand-ins and to tests.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

// The emulator's own answers; each vendor stand-in turns them into its SDK's codes.
enum class EDevEmuError {
    Ok = 0,
    Failed,            // a failure without a reason of its own
    BadArgument,
    Timeout,           // nobody answered at the address within the connect time-out
    NoSuchDevice,
    WrongPassword,
    NoSuchUser,
    UserLocked,
    Blocked,           // the client is on the device's block list
    NoRight,
    NotLoggedIn,
    NoSuchChannel,
    Unsupported,
    StartFailed,
    Busy,
    Refused,           // e.g. talk refused, address change refused
    SavedNeedsReboot,  // configuration saved, takes effect after a reboot
    SaveFailed,
};

// Parses the names used in world files ("wrongPassword", "locked", ...).
bool DevEmuErrorFromName(const QString& name, EDevEmuError& error);
const char* DevEmuErrorName(EDevEmuError error);

enum class EDevEmuCodec { H264, H265 };
enum class EDevEmuAudio { None, Pcmu, Pcma };
// What a device's pictures show: the plain marker that tests read, or a
// scene with the device's name, for people to look at (marker in a corner).
enum class EDevEmuPicture { Marker, Scene };

struct SDevEmuStreamSpec {
    int width = 352;
    int height = 288;
    int fps = 25;
    int gop = 25;
    EDevEmuCodec codec = EDevEmuCodec::H264;
};

struct SDevEmuChannel {
    SDevEmuStreamSpec main;     // stream 0
    SDevEmuStreamSpec sub;      // stream 1
    EDevEmuAudio audio = EDevEmuAudio::None;
};

struct SDevEmuUser {
    QString name;
    QString password;
};

// Records on the device: from `days` days before today's midnight (local
// time) every `everyMinutes` one record of `lengthMinutes`; the record kinds
// cycle through `kinds` ('R', 'M', 'H', 'A', or '-' for a name without marker).
struct SDevEmuRecordRule {
    int channel = -1;           // -1: every channel
    int days = 1;
    int everyMinutes = 60;
    int lengthMinutes = 30;
    QString kinds = QStringLiteral("R");
    int64_t fileSize = 4 * 1024 * 1024;
};

enum class EDevEmuUpgradeResult { Ok, Fail, Stall };

struct SDevEmuUpgradeScript {
    EDevEmuUpgradeResult result = EDevEmuUpgradeResult::Ok;
    int atPerMille = 0;         // where Fail fails and Stall stops
    int durationMs = 10000;     // from 0 to 1000 per mille
    int rebootMs = 20000;       // downtime after a good upgrade
    QString newVersion = QStringLiteral("V2.0.0");
};

struct SDevEmuFaults {
    bool offline = false;
    int connectDelayMs = 0;
    bool forceLoginError = false;
    EDevEmuError loginError = EDevEmuError::Ok;
    int dropEveryMs = 0;        // 0: never
    bool streamStall = false;
    int playbackStallPerMille = -1;   // -1: never
    int downloadStallPerMille = -1;
    bool startFailure = false;
    bool searchFailure = false;
    bool talkRefused = false;
    EDevEmuError configSaveResult = EDevEmuError::Ok;  // Ok, SavedNeedsReboot, SaveFailed, Unsupported
    int configAnswerLengthDelta = 0;  // bytes added to (or cut from) every configuration answer
    int configDelayMs = 0;      // waited (scaled) before every configuration read and save
};

// Bytes a world file writes over a record the device holds before anything
// was written, from an offset on; a write of the record drops them.
struct SDevEmuConfigPatch {
    int offset = 0;
    QByteArray bytes;
    int size = -1;              // the record's size when the device has none of its own; -1: offset + bytes
};

// One entry of the log a device keeps: a type text ("LogIn", "Reboot",
// "SaveConfig", "EventStart", ...) and its data text.
struct SDevEmuLogEntry {
    int64_t time = 0;           // seconds since 1970, device clock
    QString type;
    QString data;
    uint32_t position = 0;      // index in the device's log, set when read
};

struct SDevEmuDeviceConfig {
    int id = 0;                 // drawn on every picture
    QString vendor = QStringLiteral("maker");
    QString name;               // also drawn on its pictures when they show a scene
    EDevEmuPicture picture = EDevEmuPicture::Marker;
    QString group;              // the client-side group a demo setup lists it in; empty: the default group
    QString address;            // 127.0.0.0/8 only
    int port = 9000;
    QString mask = QStringLiteral("255.0.0.0");
    QString gateway = QStringLiteral("127.0.0.1");
    QString serial;             // the cloud serial number
    QString mac;
    QString version = QStringLiteral("V1.0.0");
    QString model;              // the hardware model text; empty: one after the kind and channel count
    int deviceType = 0;
    int analogChannels = 1;
    int digitalChannels = 0;
    int alarmInputs = 0;
    int alarmOutputs = 0;
    int lockAfter = 5;          // wrong passwords in a row before the user is locked; 0 never
    int lockMs = 30000;
    int downloadMs = 8000;      // time a download of one record takes
    int64_t clockOffset = 0;    // device clock minus host clock, seconds
    bool answersLanSearch = true;
    bool lanSearchSerial = true;  // false: the search answer carries no serial
    std::vector<SDevEmuUser> users;
    std::vector<SDevEmuChannel> channels;   // analog first, then digital
    std::vector<SDevEmuRecordRule> recordRules;
    std::vector<SDevEmuLogEntry> log;
    std::map<std::pair<int, int>, QByteArray> configs;  // (command, channel) -> default
    std::map<std::pair<int, int>, std::vector<SDevEmuConfigPatch>> configPatches;  // in file order
    SDevEmuUpgradeScript upgrade;
    SDevEmuFaults faults;
};

// --- what sessions and streams report -------------------------------------

struct SDevEmuLoginRequest {
    QString vendor;             // only devices of this vendor answer; empty: any
    QString address;            // address, or the cloud serial when bySerial
    int port = 0;
    bool bySerial = false;
    QString user;
    QString password;
    int timeoutMs = 5000;       // per try, before scaling
    int tries = 1;
};

struct SDevEmuLoginInfo {
    int deviceId = 0;
    int deviceType = 0;
    int analogChannels = 0;
    int digitalChannels = 0;
    int alarmInputs = 0;
    int alarmOutputs = 0;
    QString serial;
    QString version;
    QString name;
    QString address;
    int port = 0;
    QString mac;
};

enum class EDevEmuFrameKind { VideoI, VideoP, Audio };

struct SDevEmuFrame {
    EDevEmuFrameKind kind = EDevEmuFrameKind::VideoP;
    const uint8_t* data = nullptr;
    size_t size = 0;
    uint32_t sequence = 0;      // pictures (or audio blocks) since the stream opened
    int64_t ptsMs = 0;          // since the stream opened, unscaled
    EDevEmuCodec codec = EDevEmuCodec::H264;
    EDevEmuAudio audio = EDevEmuAudio::None;
    int width = 0;
    int height = 0;
    int fps = 0;
};

struct SDevEmuAlarm {
    int event = 0;              // the maker's event number
    int channel = 0;
    bool on = true;
};

struct SDevEmuRecord {
    int channel = 0;
    char kind = 'R';
    QString fileName;
    int64_t begin = 0;          // seconds since 1970
    int64_t end = 0;
    int64_t fileSize = 0;
};

struct SDevEmuLanAnswer {
    QString name;
    QString address;
    QString mask;
    QString gateway;
    QString mac;
    QString serial;             // may be empty
    QString version;
    int port = 0;
    int deviceType = 0;
    int channels = 0;
};

struct SDevEmuLanSearchCall {     // one LAN search a vendor's SDK was asked for
    QString vendor;
    int waitMs = 0;             // the wait its caller gave
    int room = -1;              // answers its caller had room for; -1 when it answers one by one
};

struct SDevEmuAddressChange {
    QString mac;
    QString user;
    QString password;
    QString address;
    QString mask;
    QString gateway;
};

// Progress of an upgrade, a playback or a download.
enum class EDevEmuUpgradeState { Running, Done, Failed };

enum class EDevEmuPlaybackAction { Pause, Resume, Seek, Faster, Slower };

using DevEmuFrameCallback = std::function<void(const SDevEmuFrame&)>;
using DevEmuAlarmCallback = std::function<void(int session, const SDevEmuAlarm&)>;
using DevEmuDisconnectCallback = std::function<void(int session, const QString& address, int port)>;
using DevEmuUpgradeCallback = std::function<void(int perMille, EDevEmuUpgradeState state)>;
using DevEmuProgressCallback = DevEmuUpgradeCallback;

// --- introspection ----------------------------------------------------------

struct SDevEmuLoginAttempt {
    int deviceId = 0;           // 0 when no device answered at the address
    QString user;
    EDevEmuError result = EDevEmuError::Ok;
    int64_t steadyMs = 0;       // monotonic clock when the answer was given
};

struct SDevEmuOpenLogin {
    int session = 0;
    int deviceId = 0;
    QString user;
    bool alarmSubscribed = false;
};

struct SDevEmuOpenStream {
    int streamId = 0;
    int session = 0;
    int deviceId = 0;
    int channel = 0;
    int stream = 0;
    uint32_t delivered = 0;
};

struct SDevEmuPtzCall {
    int deviceId = 0;
    int channel = 0;
    int command = 0;
    int p1 = 0, p2 = 0, p3 = 0;
    bool stop = false;
};

// What a channel's PTZ head is doing, in the maker's command numbers.
struct SDevEmuPtzState {
    int moving = -1;            // command 0..13 running, -1 at rest
    int speed = 0;
    int pan = 0, tilt = 0, zoom = 0;  // last absolute position (command 31)
    int preset = -1;            // last preset gone to
    std::vector<int> presets;   // set presets, ascending
    std::map<int, std::vector<int>> tours;  // tour -> preset points in order
    int runningTour = -1;
};

struct SDevEmuConfigWrite {
    int deviceId = 0;
    int command = 0;
    int channel = 0;
    QByteArray data;
    EDevEmuError result = EDevEmuError::Ok;
};

struct SDevEmuConfigRead {
    int deviceId = 0;
    int command = 0;
    int channel = 0;            // as the caller asked
    EDevEmuError result = EDevEmuError::Ok;
};

struct SDevEmuTransfer {           // a playback or a download
    int id = 0;
    int session = 0;
    int deviceId = 0;
    int channel = 0;
    bool download = false;
    int64_t begin = 0;
    int64_t end = 0;
    int perMille = 0;           // position
    bool paused = false;
};

struct SDevEmuTalkBlock {         // the last talk block a device received
    std::vector<uint8_t> header;     // the upload frame's header, as its SDK passed it on
    std::vector<uint8_t> payload;    // the audio bytes
};

struct SDevEmuEvent {             // reboots, clock sets, address changes
    int deviceId = 0;
    QString what;               // the new version, clock or address as text
    int64_t steadyMs = 0;
};
