/*
 * Answers the SDK's one-shot requests: check the arguments, confirm the login, ask the emulator's
 * world, convert its answer into the caller's records. HeldLogin gates the calls that take a
 * login, and CKorrinError::Check turns the world's result into the calling thread's last error.
 * Two return conventions live side by side: GetConfig, SetConfig and SetConfigWithoutLogin return
 * 1 or the error code itself, while the others return 1 or 0 and leave the code in the last error.
 * No state is kept here between calls.
 */
#include "KorrinDeviceCalls.h"

#include "KorrinError.h"
#include "KorrinLibrary.h"
#include "KorrinRecords.h"

#include <QStringList>

#include <cstring>
#include <thread>
#include <vector>

namespace {

// Copies the login, so held stays usable after the library's lock is released. A miss has already
// set the last error to KORRIN_ERR_NOT_LOGGED_IN, which is why callers can return 0 without
// calling Fail.
bool HeldLogin(int32_t login, SKorrinLogin& held) {
    return CKorrinLibrary::Instance().FindLogin(login, held);
}

// The fixed records of the special reads, each KORRIN_SPECIAL_CONFIG_SIZE bytes.
struct SAbilityRecord {
    // Seven values and 57 reserved ones make 64 int32_t, or 256 bytes; a new field has to take its
    // place from Reserved.
    int32_t Channels, AlarmInputs, AlarmOutputs, TalkChannels, Ptz, Audio, Cloud, Reserved[57];
};
struct SDiskRecord {
    int32_t Disks, TotalMegabytes, FreeMegabytes, Reserved[61];
};
struct SSystemRecord {
    char SerialNumber[64];
    char SoftwareVersion[64];
    int32_t DeviceType;
    int32_t Channels;
    uint8_t Reserved[120];
};
// GetSpecialConfig copies whole records into a buffer whose size it is not told, so a record that
// grew would write past what callers provide. These checks stop the build instead.
static_assert(sizeof(SAbilityRecord) == KORRIN_SPECIAL_CONFIG_SIZE, "ability record size");
static_assert(sizeof(SDiskRecord) == KORRIN_SPECIAL_CONFIG_SIZE, "disk record size");
static_assert(sizeof(SSystemRecord) == KORRIN_SPECIAL_CONFIG_SIZE, "system record size");

}  // namespace

// The world fills a byte array first, and the caller's buffer is touched only once the record is
// known to fit. With a 100-byte record and a size of 60, *returned becomes 100, the buffer stays
// as it was and the result is KORRIN_ERR_BAD_ARGUMENT, so the caller can come back with enough
// room.
int32_t CKorrinDeviceCalls::GetConfig(int32_t login, int32_t command, int32_t channel, void* buffer,
                                      int32_t size, int32_t* returned) {
    if (returned) *returned = 0;
    if (!buffer || size <= 0) return KORRIN_ERR_BAD_ARGUMENT;
    SKorrinLogin held;
    if (!HeldLogin(login, held)) return KORRIN_ERR_NOT_LOGGED_IN;
    QByteArray record;
    const EDevEmuError result = CKorrinLibrary::World().GetConfig(login, command, channel, record);
    if (!CKorrinError::Check(result)) return CKorrinError::Last();
    // A record that does not fit is not cut: the caller learns its size.
    if (returned) *returned = static_cast<int32_t>(record.size());
    if (record.size() > size) {
        // Check has just stored KORRIN_NOERROR for the successful read, so the last error has to
        // be set again here.
        CKorrinError::SetLast(KORRIN_ERR_BAD_ARGUMENT);
        return KORRIN_ERR_BAD_ARGUMENT;
    }
    std::memcpy(buffer, record.constData(), static_cast<size_t>(record.size()));
    return 1;
}

int32_t CKorrinDeviceCalls::SetConfig(int32_t login, int32_t command, int32_t channel, const void* buffer,
                                      int32_t size) {
    if (!buffer || size <= 0) return KORRIN_ERR_BAD_ARGUMENT;
    SKorrinLogin held;
    if (!HeldLogin(login, held)) return KORRIN_ERR_NOT_LOGGED_IN;
    const QByteArray record(static_cast<const char*>(buffer), size);
    const EDevEmuError result = CKorrinLibrary::World().SetConfig(login, command, channel, record);
    return CKorrinError::Check(result) ? 1 : CKorrinError::Last();
}

// The MAC address in the record picks the device, and the user name and password beside it take
// the place of a login. Only the network command with channel -1 is accepted.
int32_t CKorrinDeviceCalls::SetConfigWithoutLogin(int32_t command, int32_t channel, const void* buffer,
                                                  int32_t size) {
    if (command != KORRIN_CONFIG_NETWORK || channel != -1) {
        CKorrinError::SetLast(KORRIN_ERR_NOT_SUPPORTED);
        return KORRIN_ERR_NOT_SUPPORTED;
    }
    if (!buffer || size < static_cast<int32_t>(sizeof(KorrinNetworkConfig))) {
        CKorrinError::SetLast(KORRIN_ERR_BAD_ARGUMENT);
        return KORRIN_ERR_BAD_ARGUMENT;
    }
    KorrinNetworkConfig config;
    // The copy gives aligned fields whatever the buffer's address; bytes past the structure are
    // ignored.
    std::memcpy(&config, buffer, sizeof config);
    SDevEmuAddressChange change;
    change.mac = CKorrinRecords::ReadText(config.MacAddress, sizeof config.MacAddress);
    change.user = CKorrinRecords::ReadText(config.UserName, sizeof config.UserName);
    change.password = CKorrinRecords::ReadText(config.Password, sizeof config.Password);
    change.address = CKorrinRecords::DottedAddress(config.Address);
    change.mask = CKorrinRecords::DottedAddress(config.SubnetMask);
    change.gateway = CKorrinRecords::DottedAddress(config.Gateway);
    // Not const, because three login failures are folded into Refused before Check maps the
    // result. The return value and the last error then agree.
    EDevEmuError result = CKorrinLibrary::World().ChangeAddressByMac(change);
    // The device answers a login it refuses like any refused write.
    if (result == EDevEmuError::WrongPassword || result == EDevEmuError::NoSuchUser ||
        result == EDevEmuError::UserLocked)
        result = EDevEmuError::Refused;
    return CKorrinError::Check(result) ? 1 : CKorrinError::Last();
}

// The buffer must hold KORRIN_SPECIAL_CONFIG_SIZE bytes, since no size is passed that could be
// checked. Each case starts from a zeroed record, so reserved fields reach the caller as zeros,
// and an unknown kind leaves the buffer untouched.
int32_t CKorrinDeviceCalls::GetSpecialConfig(int32_t login, void* buffer, int32_t kind) {
    if (!buffer) return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
    SKorrinLogin held;
    if (!HeldLogin(login, held)) return 0;
    SDevEmuDeviceConfig device;
    if (!CKorrinLibrary::World().Device(held.deviceId, device)) return CKorrinError::Fail(KORRIN_ERR_NOT_LOGGED_IN);
    const int32_t channels = static_cast<int32_t>(device.channels.size());
    switch (kind) {
    case KORRIN_SPECIAL_ABILITY: {
        SAbilityRecord record {};
        record.Channels = channels;
        record.AlarmInputs = device.alarmInputs;
        record.AlarmOutputs = device.alarmOutputs;
        record.TalkChannels = 1;
        record.Ptz = 1;
        // The first channel speaks for the whole device. The empty test must come first, because
        // channels[0] does not exist on a device without channels.
        record.Audio = !device.channels.empty() && device.channels[0].audio != EDevEmuAudio::None;
        record.Cloud = !device.serial.isEmpty();
        std::memcpy(buffer, &record, sizeof record);
        break;
    }
    case KORRIN_SPECIAL_DISK_INFO: {
        SDiskRecord record {};
        record.Disks = 1;
        // Fixed figures that do not come from the device: 1,024,000 megabytes in total and 409,600
        // free.
        record.TotalMegabytes = 1000 * 1024;
        record.FreeMegabytes = 400 * 1024;
        std::memcpy(buffer, &record, sizeof record);
        break;
    }
    case KORRIN_SPECIAL_SYSTEM_INFO: {
        SSystemRecord record {};
        CKorrinRecords::CopyText(record.SerialNumber, sizeof record.SerialNumber, device.serial);
        CKorrinRecords::CopyText(record.SoftwareVersion, sizeof record.SoftwareVersion, device.version);
        record.DeviceType = device.deviceType;
        record.Channels = channels;
        std::memcpy(buffer, &record, sizeof record);
        break;
    }
    default: return CKorrinError::Fail(KORRIN_ERR_NOT_SUPPORTED);
    }
    CKorrinError::SetLast(KORRIN_NOERROR);
    return 1;
}

int32_t CKorrinDeviceCalls::QueryLog(int32_t login, const KorrinLogCondition* condition, void* buffer,
                                     int32_t size) {
    if (!condition || !buffer || size < static_cast<int32_t>(sizeof(KorrinLogAnswer)))
        return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
    SKorrinLogin held;
    if (!HeldLogin(login, held)) return 0;
    // A condition from second 100 to second 200 is passed on as 100 and 201.
    const int64_t begin = CKorrinRecords::FromTime(condition->Begin);
    // The end second belongs to the range.
    const int64_t end = CKorrinRecords::FromTime(condition->End) + 1;
    std::vector<SDevEmuLogEntry> entries;
    const EDevEmuError result = CKorrinLibrary::World().QueryLog(
        login, begin, end, CKorrinRecords::LogTypes(condition->LogType), condition->Position, KORRIN_LOG_ENTRIES,
        entries);
    if (!CKorrinError::Check(result)) return 0;
    auto* answer = static_cast<KorrinLogAnswer*>(buffer);
    // Clearing the whole answer leaves unused entries zero. The loop below has no bound of its
    // own: it relies on the query giving no more than the KORRIN_LOG_ENTRIES it was asked for.
    std::memset(answer, 0, sizeof *answer);
    answer->Count = static_cast<int32_t>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) CKorrinRecords::FillLogEntry(entries[i], answer->Entries[i]);
    return 1;
}

int32_t CKorrinDeviceCalls::FindFile(int32_t login, const KorrinFindCondition* condition,
                                     KorrinFileRecord* buffer, int32_t bufferBytes, int32_t* found) {
    if (found) *found = 0;
    // Whole records only: room for two and a half gives 2. The same number limits the search,
    // which keeps the filling loop inside the buffer. A negative or too small size gives less than
    // 1 and is refused.
    const int32_t capacity = bufferBytes / static_cast<int32_t>(sizeof(KorrinFileRecord));
    if (!condition || !buffer || !found || capacity < 1) return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
    SKorrinLogin held;
    if (!HeldLogin(login, held)) return 0;
    std::vector<SDevEmuRecord> records;
    const EDevEmuError result = CKorrinLibrary::World().FindRecords(
        login, condition->Channel, CKorrinRecords::RecordKind(condition->RecordType),
        CKorrinRecords::FromDateTime(condition->Begin), CKorrinRecords::FromDateTime(condition->End), capacity,
        records);
    if (!CKorrinError::Check(result)) return 0;
    for (size_t i = 0; i < records.size(); ++i) CKorrinRecords::FillFileRecord(records[i], buffer[i]);
    *found = static_cast<int32_t>(records.size());
    return 1;
}

int32_t CKorrinDeviceCalls::Ptz(int32_t login, int32_t channel, int32_t command, int32_t p1, int32_t p2,
                                int32_t p3, int32_t stop) {
    SKorrinLogin held;
    if (!HeldLogin(login, held)) return 0;
    SDevEmuPtzCall call;
    call.channel = channel;
    call.command = command;
    call.p1 = p1;
    call.p2 = p2;
    call.p3 = p3;
    call.stop = stop != 0;
    return CKorrinError::Check(CKorrinLibrary::World().Ptz(login, call)) ? 1 : 0;
}

int32_t CKorrinDeviceCalls::Reboot(int32_t login) {
    SKorrinLogin held;
    if (!HeldLogin(login, held)) return 0;
    // The reboot cuts this login; its disconnect callback follows on the library's thread.
    return CKorrinError::Check(CKorrinLibrary::World().Reboot(login)) ? 1 : 0;
}

int32_t CKorrinDeviceCalls::SetDeviceTime(int32_t login, const KorrinTime* time) {
    if (!time || time->Month < 1 || time->Month > 12 || time->Day < 1 || time->Day > 31)
        return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
    SKorrinLogin held;
    if (!HeldLogin(login, held)) return 0;
    return CKorrinError::Check(CKorrinLibrary::World().SetClock(login, CKorrinRecords::FromTime(*time))) ? 1 : 0;
}

int32_t CKorrinDeviceCalls::MakeKeyFrame(int32_t login, int32_t channel, int32_t streamKind) {
    SKorrinLogin held;
    if (!HeldLogin(login, held)) return 0;
    return CKorrinError::Check(CKorrinLibrary::World().RequestKeyFrame(login, channel, streamKind)) ? 1 : 0;
}

int32_t CKorrinDeviceCalls::SearchDevice(char* buffer, int32_t size, int32_t* returned) {
    if (returned) *returned = 0;
    if (!buffer || !returned || size < static_cast<int32_t>(sizeof(KorrinLanDevice)))
        return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
    std::vector<SDevEmuLanAnswer> answers;
    if (!CKorrinError::Check(CKorrinLibrary::World().LanSearch(answers, kKorrinVendor))) return 0;
    // Answers beyond the buffer are dropped and the call still returns 1. With room for 3 and 5
    // answers found, 3 are written and *returned is three times the record size.
    const size_t room = static_cast<size_t>(size) / sizeof(KorrinLanDevice);
    const size_t count = std::min(room, answers.size());
    for (size_t i = 0; i < count; ++i) {
        KorrinLanDevice device;
        CKorrinRecords::FillLanDevice(answers[i], device);
        std::memcpy(buffer + i * sizeof device, &device, sizeof device);
    }
    *returned = static_cast<int32_t>(count * sizeof(KorrinLanDevice));
    return 1;
}

int32_t CKorrinDeviceCalls::SearchDeviceEach(KorrinLanDeviceCallback callback, void* user) {
    if (!callback) return CKorrinError::Fail(KORRIN_ERR_BAD_ARGUMENT);
    std::vector<SDevEmuLanAnswer> answers;
    if (!CKorrinError::Check(CKorrinLibrary::World().LanSearch(answers, kKorrinVendor))) return 0;
    // The answers arrive on a receiving thread of the library, never on the caller's.
    std::thread receiver([&answers, callback, user] {
        for (const SDevEmuLanAnswer& answer : answers) {
            // Lives for one callback only; a caller that needs the record longer must copy it.
            KorrinLanDevice device;
            CKorrinRecords::FillLanDevice(answer, device);
            callback(&device, user);
        }
    });
    // Waiting here keeps answers, which the thread uses by reference, alive until it has finished.
    // It also means the callback has run for every answer before this call returns.
    receiver.join();
    return 1;
}
