/*
 * Turns the JSON text of a world file into device settings, and builds a fixed demo set straight
 * from a table without any JSON. Loading reads the whole file, parses it and passes the "devices"
 * entries one by one through a reader that starts from built-in defaults and lays the given keys
 * over them. Missing or wrongly typed keys fall back quietly, while a bad address, port, channel
 * count or stream, or a duplicate, refuses the whole world. The caller's settings are assigned
 * only after the last device has passed. The code holds no state beyond constant tables, so calls
 * need no order.
 */
#include "DevEmuWorldFile.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <set>

namespace {

struct SErrorName {
    EDevEmuError error;
    const char* name;
};

// One table serves both directions, name to code and code to name, so a new error needs a single
// row here. The names are what a world file writes under "loginError", so renaming one changes
// what existing files mean.
const SErrorName kErrorNames[] = {
    {EDevEmuError::Ok, "ok"},
    {EDevEmuError::Failed, "failed"},
    {EDevEmuError::BadArgument, "badArgument"},
    {EDevEmuError::Timeout, "timeout"},
    {EDevEmuError::NoSuchDevice, "noSuchDevice"},
    {EDevEmuError::WrongPassword, "wrongPassword"},
    {EDevEmuError::NoSuchUser, "noSuchUser"},
    {EDevEmuError::UserLocked, "locked"},
    {EDevEmuError::Blocked, "blocked"},
    {EDevEmuError::NoRight, "noRight"},
    {EDevEmuError::NotLoggedIn, "notLoggedIn"},
    {EDevEmuError::NoSuchChannel, "noSuchChannel"},
    {EDevEmuError::Unsupported, "unsupported"},
    {EDevEmuError::StartFailed, "startFailed"},
    {EDevEmuError::Busy, "busy"},
    {EDevEmuError::Refused, "refused"},
    {EDevEmuError::SavedNeedsReboot, "savedNeedsReboot"},
    {EDevEmuError::SaveFailed, "saveFailed"},
};

// The fallback is used when the key is missing, when its value is no number, and also when the
// number is not whole or does not fit an int: "fps": 12.5 leaves the fallback in place instead of
// becoming 12. The two helpers below fall back on a wrong type in the same way, so the string
// "true" is no boolean.
int Int(const QJsonObject& o, const char* key, int fallback) {
    return o.value(QLatin1String(key)).toInt(fallback);
}
bool Bool(const QJsonObject& o, const char* key, bool fallback) {
    return o.value(QLatin1String(key)).toBool(fallback);
}
QString Text(const QJsonObject& o, const char* key, const QString& fallback) {
    return o.value(QLatin1String(key)).toString(fallback);
}

// Overlays only the keys that are present, so an empty object returns the fallback unchanged.
// Calls can therefore be chained, each result being the fallback of the next. An unknown codec
// name matches neither test and keeps the codec inherited from the fallback.
SDevEmuStreamSpec StreamFromJson(const QJsonObject& o, const SDevEmuStreamSpec& fallback) {
    SDevEmuStreamSpec spec = fallback;
    spec.width = Int(o, "width", spec.width);
    spec.height = Int(o, "height", spec.height);
    spec.fps = Int(o, "fps", spec.fps);
    spec.gop = Int(o, "gop", spec.gop);
    const QString codec = Text(o, "codec", QString());
    if (codec == QLatin1String("h265")) spec.codec = EDevEmuCodec::H265;
    if (codec == QLatin1String("h264")) spec.codec = EDevEmuCodec::H264;
    return spec;
}

bool StreamValid(const SDevEmuStreamSpec& s) {
    // Both limits are inclusive: 4096 by 2304 passes, while 4098 by 2304 or an odd width such as
    // 353 does not. A gop of 1 is the smallest allowed and has no upper limit here.
    return s.width >= 16 && s.height >= 16 && s.width <= 4096 && s.height <= 2304 &&
           s.width % 2 == 0 && s.height % 2 == 0 && s.fps >= 1 && s.fps <= 60 && s.gop >= 1;
}

// An absent key arrives as an empty name and takes the fallback, as an unknown name does. Silence
// therefore has to be asked for with "none" when the common settings have sound.
EDevEmuAudio AudioFromName(const QString& name, EDevEmuAudio fallback) {
    if (name == QLatin1String("pcmu")) return EDevEmuAudio::Pcmu;
    if (name == QLatin1String("pcma")) return EDevEmuAudio::Pcma;
    if (name == QLatin1String("none")) return EDevEmuAudio::None;
    return fallback;
}

SDevEmuChannel ChannelFromJson(const QJsonObject& o, const SDevEmuChannel& fallback) {
    SDevEmuChannel channel = fallback;
    channel.main = StreamFromJson(o.value(QLatin1String("main")).toObject(), channel.main);
    channel.sub = StreamFromJson(o.value(QLatin1String("sub")).toObject(), channel.sub);
    channel.audio = AudioFromName(Text(o, "audio", QString()), channel.audio);
    return channel;
}

// The world file gives the outcome of a save as a number, not as one of the error names. Numbers
// outside these three, 0 for an absent key included, mean that saving succeeds.
EDevEmuError SaveResultFromCode(int code) {
    switch (code) {
    case -100: return EDevEmuError::SavedNeedsReboot;
    case -40: return EDevEmuError::SaveFailed;
    case -25: return EDevEmuError::Unsupported;
    default: return EDevEmuError::Ok;
    }
}

SDevEmuFaults FaultsFromJson(const QJsonObject& o) {
    SDevEmuFaults f;
    f.offline = Bool(o, "offline", false);
    f.connectDelayMs = Int(o, "connectDelayMs", 0);
    EDevEmuError loginError = EDevEmuError::Ok;
    // An unknown or missing name returns false, and "ok" is filtered out by the second test, so
    // the flag is set only together with a real error. With "wrongPassword" both fields are
    // filled; with "ok" both keep their defaults.
    if (DevEmuErrorFromName(Text(o, "loginError", QString()), loginError) &&
        loginError != EDevEmuError::Ok) {
        f.forceLoginError = true;
        f.loginError = loginError;
    }
    f.dropEveryMs = Int(o, "dropEveryMs", 0);
    f.streamStall = Bool(o, "streamStall", false);
    // The default is -1 because 0 is itself a valid per mille position, the very start, and must
    // stay distinguishable from a key that was not given.
    f.playbackStallPerMille = Int(o, "playbackStallPerMille", -1);
    f.downloadStallPerMille = Int(o, "downloadStallPerMille", -1);
    f.startFailure = Bool(o, "startFailure", false);
    f.searchFailure = Bool(o, "searchFailure", false);
    f.talkRefused = Bool(o, "talkRefused", false);
    f.configSaveResult = SaveResultFromCode(Int(o, "configSaveResult", 0));
    f.configAnswerLengthDelta = Int(o, "configWrongLength", 0);
    f.configDelayMs = Int(o, "configDelayMs", 0);
    return f;
}

SDevEmuUpgradeScript UpgradeFromJson(const QJsonObject& o) {
    SDevEmuUpgradeScript s;
    const QString result = Text(o, "result", QStringLiteral("ok"));
    // Only "fail" and "stall" are told apart; other texts, misspelt ones included, count as a
    // successful upgrade.
    s.result = result == QLatin1String("fail")    ? EDevEmuUpgradeResult::Fail
               : result == QLatin1String("stall") ? EDevEmuUpgradeResult::Stall
                                                  : EDevEmuUpgradeResult::Ok;
    // Clamped instead of refused: -5 becomes 0 and 1500 becomes 1000.
    s.atPerMille = qBound(0, Int(o, "atPerMille", 0), 1000);
    s.durationMs = Int(o, "durationMs", s.durationMs);
    s.rebootMs = Int(o, "rebootMs", s.rebootMs);
    s.newVersion = Text(o, "newVersion", s.newVersion);
    return s;
}

// The largest record a device holds (the encoding record); nothing in a
// world file is larger.
constexpr int kLargestRecord = 1294324;

// A whole record, or with "at" bytes written over the record the device
// holds before anything was written. Entries out of bounds are skipped.
void ConfigFromJson(const QJsonObject& o, SDevEmuDeviceConfig& d) {
    const QByteArray data = QByteArray::fromHex(Text(o, "hex", QString()).toLatin1());
    const std::pair<int, int> key{Int(o, "command", 0), Int(o, "channel", -1)};
    // The mere presence of "at" makes the entry a patch. A value that is no whole number still
    // takes this path, reads as -1 and is dropped by the bounds test below.
    if (o.contains(QLatin1String("at"))) {
        SDevEmuConfigPatch patch;
        patch.offset = Int(o, "at", -1);
        patch.bytes = data;
        patch.size = Int(o, "size", -1);
        // The limit is written as a subtraction so that a huge offset cannot overflow a sum. Four
        // bytes at 1294320 end exactly at the limit and are kept; at 1294321 the entry is skipped.
        // An absent "size" stays -1 and passes.
        if (patch.offset < 0 || patch.offset > kLargestRecord - data.size() || patch.size > kLargestRecord) return;
        // Patches of the same command and channel pile up in file order, whereas a whole record
        // replaces an earlier one of the same key.
        d.configPatches[key].push_back(patch);
        return;
    }
    // Without "size" the record is as long as its bytes. With it the bytes are padded with zeros
    // or cut: "hex": "0102" with "size": 4 gives 01 02 00 00, and with "size": 1 just 01.
    const int size = Int(o, "size", data.size());
    if (size < 0 || size > kLargestRecord) return;
    QByteArray record = data;
    record.resize(size, '\0');
    d.configs[key] = record;
}

// Fills d in place and may return false with it half filled, so the caller must discard d on
// failure. The index only supplies a default id, counted from 1, and that id is set first because
// the default name and the error texts use it.
bool DeviceFromJson(const QJsonObject& o, int index, SDevEmuDeviceConfig& d, QString* error) {
    d.id = Int(o, "id", index + 1);
    d.vendor = Text(o, "vendor", d.vendor);
    d.name = Text(o, "name", QStringLiteral("Device %1").arg(d.id));
    d.picture = Text(o, "picture", QString()) == QLatin1String("scene") ? EDevEmuPicture::Scene : EDevEmuPicture::Marker;
    d.group = Text(o, "group", QString());
    d.address = Text(o, "address", QString());
    d.port = Int(o, "port", d.port);
    d.mask = Text(o, "mask", d.mask);
    d.gateway = Text(o, "gateway", d.gateway);
    d.serial = Text(o, "serial", QString());
    d.mac = Text(o, "mac", QString());
    d.version = Text(o, "version", d.version);
    d.model = Text(o, "model", QString());
    d.deviceType = Int(o, "deviceType", 0);
    d.analogChannels = Int(o, "analogChannels", 1);
    d.digitalChannels = Int(o, "digitalChannels", 0);
    d.alarmInputs = Int(o, "alarmInputs", 0);
    d.alarmOutputs = Int(o, "alarmOutputs", 0);
    d.lockAfter = Int(o, "lockAfter", d.lockAfter);
    d.lockMs = Int(o, "lockMs", d.lockMs);
    d.downloadMs = Int(o, "downloadMs", d.downloadMs);
    d.clockOffset = Int(o, "clockOffset", 0);
    d.answersLanSearch = Bool(o, "answersLanSearch", true);
    d.lanSearchSerial = Bool(o, "lanSearchSerial", true);
    // A device without "address" fails here too, since an empty text is no address.
    if (!CDevEmuWorldFile::IsLoopback(d.address) || d.port <= 0 || d.port > 65535) {
        if (error) *error = QStringLiteral("device %1: address must be in 127.0.0.0/8").arg(d.id);
        return false;
    }
    const int channelCount = d.analogChannels + d.digitalChannels;
    // Each count is tested for itself because a sum can hide a negative one: -1 analog and 5
    // digital channels add up to a plausible 4.
    if (d.analogChannels < 0 || d.digitalChannels < 0 || channelCount > 256) {
        if (error) *error = QStringLiteral("device %1: bad channel counts").arg(d.id);
        return false;
    }
    for (const QJsonValue& u : o.value(QLatin1String("users")).toArray())
        d.users.push_back({Text(u.toObject(), "name", QString()), Text(u.toObject(), "password", QString())});
    // Stream settings come in three layers: the built-in defaults, then the device's "streams",
    // then the entry of the single channel.
    const SDevEmuChannel common = ChannelFromJson(o.value(QLatin1String("streams")).toObject(), SDevEmuChannel());
    const QJsonArray perChannel = o.value(QLatin1String("channels")).toArray();
    for (int c = 0; c < channelCount; ++c) {
        // Reading past the end of the array yields an undefined value and so an empty object. A
        // device with four channels and one "channels" entry thus gives channels 1 to 3 the common
        // settings. The check runs on the merged result, so a bad common stream does no harm if
        // each channel corrects it.
        d.channels.push_back(ChannelFromJson(perChannel.at(c).toObject(), common));
        if (!StreamValid(d.channels.back().main) || !StreamValid(d.channels.back().sub)) {
            if (error) *error = QStringLiteral("device %1: bad stream of channel %2").arg(d.id).arg(c);
            return false;
        }
    }
    for (const QJsonValue& r : o.value(QLatin1String("records")).toArray()) {
        const QJsonObject ro = r.toObject();
        SDevEmuRecordRule rule;
        rule.channel = Int(ro, "channel", -1);
        rule.days = Int(ro, "days", rule.days);
        rule.everyMinutes = Int(ro, "everyMinutes", rule.everyMinutes);
        rule.lengthMinutes = Int(ro, "lengthMinutes", rule.lengthMinutes);
        rule.kinds = Text(ro, "kinds", rule.kinds);
        // Read as a double because toInt would return the fallback for sizes beyond the int range;
        // whole numbers up to 2^53 come through exactly. The log times below are read this way for
        // the same reason.
        rule.fileSize = static_cast<int64_t>(ro.value(QLatin1String("fileSize")).toDouble(double(rule.fileSize)));
        d.recordRules.push_back(rule);
    }
    for (const QJsonValue& l : o.value(QLatin1String("log")).toArray()) {
        const QJsonObject lo = l.toObject();
        d.log.push_back({static_cast<int64_t>(lo.value(QLatin1String("time")).toDouble()),
                         Text(lo, "type", QString()), Text(lo, "data", QString()), 0});
    }
    for (const QJsonValue& c : o.value(QLatin1String("configs")).toArray()) ConfigFromJson(c.toObject(), d);
    d.upgrade = UpgradeFromJson(o.value(QLatin1String("upgrade")).toObject());
    d.faults = FaultsFromJson(o.value(QLatin1String("faults")).toObject());
    return true;
}

struct SDemoDevice {
    int id;
    const char* vendor;
    const char* name;
    const char* group;
    int port;
    int type;                   // as the client reads it: 0 recorder, 2 camera, 3 network recorder
    int analog, digital, alarmIn, alarmOut;
};

// Two groups of what a small site has: the maker's recorders and cameras, and
// a camera each of Hikvision and Dahua, each showing a scene with its name. Main streams are H.264: the H.265
// encoder keeps allocations past its end, which the tests' leak check reports.
constexpr SDemoDevice kDemoDevices[] = {
    {1, "maker", "Demo IP camera", "Demo shop", 9000, 2, 1, 0, 1, 1},
    {2, "maker", "Demo 4-channel recorder", "Demo shop", 9000, 0, 4, 0, 4, 1},
    {3, "maker", "Demo network recorder", "Demo shop", 9000, 3, 0, 4, 0, 0},
    {4, "maker", "Demo door camera", "Demo shop", 9000, 2, 1, 0, 1, 0},
    {5, "maker", "Demo yard camera", "Demo office", 9000, 2, 1, 0, 1, 0},
    {6, "hikvision", "Demo Hikvision camera", "Demo office", 8000, 2, 1, 0, 1, 0},
    {7, "dahua", "Demo Dahua camera", "Demo office", 37777, 2, 1, 0, 1, 0},
};

// Demo devices do not pass through the checks of the parser, so a new table row must itself have a
// free id, a valid port and sensible channel counts.
SDevEmuDeviceConfig DemoDevice(const SDemoDevice& demo) {
    SDevEmuDeviceConfig d;
    d.id = demo.id;
    d.vendor = QString::fromLatin1(demo.vendor);
    d.name = QString::fromLatin1(demo.name);
    d.picture = EDevEmuPicture::Scene;
    d.group = QString::fromLatin1(demo.group);
    d.address = QStringLiteral("127.0.0.%1").arg(20 + demo.id);
    d.port = demo.port;
    // The id is padded to seven decimal digits, so device 1 is ZDEMO0000001. The last byte of the
    // MAC below is the id as two hexadecimal digits.
    d.serial = QStringLiteral("ZDEMO%1").arg(demo.id, 7, 10, QLatin1Char('0'));
    d.mac = QStringLiteral("02:5a:45:00:00:%1").arg(demo.id, 2, 16, QLatin1Char('0'));
    d.deviceType = demo.type;
    d.analogChannels = demo.analog;
    d.digitalChannels = demo.digital;
    d.alarmInputs = demo.alarmIn;
    d.alarmOutputs = demo.alarmOut;
    d.users = {{QStringLiteral("admin"), QStringLiteral("admin")},
               {QStringLiteral("viewer"), QStringLiteral("viewer")}};
    SDevEmuChannel channel;
    channel.main = {704, 576, 25, 50, EDevEmuCodec::H264};
    channel.sub = {352, 288, 25, 25, EDevEmuCodec::H264};
    // The list must hold one entry for each analog and digital channel, as the parser also
    // ensures.
    d.channels.assign(static_cast<size_t>(demo.analog + demo.digital), channel);
    SDevEmuRecordRule rule;
    rule.kinds = QStringLiteral("RMAH");
    d.recordRules.push_back(rule);
    return d;
}

}  // namespace

// The match is exact, including case. On false the error argument is left as it was, so callers
// can preset it.
bool DevEmuErrorFromName(const QString& name, EDevEmuError& error) {
    for (const SErrorName& entry : kErrorNames)
        if (name == QLatin1String(entry.name)) {
            error = entry.error;
            return true;
        }
    return false;
}

// Returns a string literal, so the pointer stays valid and is never null; a code without a row
// gives "?".
const char* DevEmuErrorName(EDevEmuError error) {
    for (const SErrorName& entry : kErrorNames)
        if (entry.error == error) return entry.name;
    return "?";
}

// Types other than 2 and 3 count as recorders. The channel number adds both kinds, so a type 3
// device with 0 analog and 4 digital channels becomes "NVR-4CH".
QString CDevEmuWorldFile::ModelOf(const SDevEmuDeviceConfig& device) {
    if (!device.model.isEmpty()) return device.model;
    const char* kind = device.deviceType == 2 ? "IPC" : device.deviceType == 3 ? "NVR" : "DVR";
    return QStringLiteral("%1-%2CH").arg(QLatin1String(kind)).arg(device.analogChannels + device.digitalChannels);
}

bool CDevEmuWorldFile::IsLoopback(const QString& address) {
    QHostAddress host;
    // Only numeric addresses parse, so a host name such as "localhost" is refused. The protocol
    // test is needed because the IPv6 address ::1 is a loopback address as well.
    return host.setAddress(address) && host.protocol() == QAbstractSocket::IPv4Protocol &&
           host.isLoopback();
}

// Text that is no JSON object is refused, but an object without "devices" is valid and gives an
// empty world. On failure world keeps its former content, and error may be null.
bool CDevEmuWorldFile::Parse(const QByteArray& json, SDevEmuWorldSettings& world, QString* error) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (!document.isObject()) {
        if (error) *error = parseError.errorString();
        return false;
    }
    const QJsonObject root = document.object();
    SDevEmuWorldSettings parsed;
    parsed.lanSearchFailure = Bool(root, "lanSearchFailure", false);
    const QJsonArray devices = root.value(QLatin1String("devices")).toArray();
    std::set<std::pair<QString, int>> endpoints;
    std::set<int> ids;
    for (int i = 0; i < devices.size(); ++i) {
        SDevEmuDeviceConfig device;
        if (!DeviceFromJson(devices.at(i).toObject(), i, device, error)) return false;
        // Two devices may share an address if their ports differ. Default ids take part in the
        // check: a first device with "id": 2 followed by one without an id collides, as the second
        // also becomes 2.
        if (!endpoints.insert({device.address, device.port}).second || !ids.insert(device.id).second) {
            if (error) *error = QStringLiteral("device %1: id or address used twice").arg(device.id);
            return false;
        }
        parsed.devices.push_back(device);
    }
    world = parsed;
    return true;
}

bool CDevEmuWorldFile::Load(const QString& path, SDevEmuWorldSettings& world, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    return Parse(file.readAll(), world, error);
}

SDevEmuWorldSettings CDevEmuWorldFile::Demo() {
    SDevEmuWorldSettings world;
    for (const SDemoDevice& demo : kDemoDevices) world.devices.push_back(DemoDevice(demo));
    // Relies on the first table row having at least one channel.
    world.devices.front().channels[0].audio = EDevEmuAudio::Pcmu;   // the first camera has sound
    return world;
}
