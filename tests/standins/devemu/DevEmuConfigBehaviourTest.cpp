// How a device treats its configuration records beyond holding them: which
// channels it answers, the records whose writes act (disks, a found
// device's address, the clock), the world file's patches, what it notes of
// every read and the configuration delay.
#include "DevEmuConfigFields.h"
#include "DevEmuTestSupport.h"
#include "DevEmuWorldFile.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {
// Apart from the other test files, which share compilation units with it.
namespace behaviour_test {

// Record numbers as GetConfig and SetConfig take them. The world files below write the same
// numbers in decimal: 8196 is kDisks (0x2004), 8199 is kGeneral (0x2007) and 8204 is kCameraParams
// (0x200C).
constexpr int kGeneral = 0x2007, kDisks = 0x2004, kMotion = 0x200E, kCameraParams = 0x200C;
constexpr int kAlarmInputs = 0x2011, kFoundDevices = 0x2016, kAddressRecord = 0x2018;

// Takes one device object, or several joined by commas, and makes a whole world of them. The text
// is pasted in without a check, so a slip in it shows up as a failed LoadJson.
QByteArray WorldOf(const std::string& devices) {
    return QByteArray::fromStdString(R"({"devices":[)" + devices + "]}");
}

// The address ends in 30 + id, so different ids give different devices. The additional members
// come without a leading comma, which is put in here when there are some.
std::string Device(int id, const std::string& more) {
    return R"({"id":)" + std::to_string(id) + R"(,"address":"127.0.0.)" + std::to_string(30 + id) +
           R"(","users":[{"name":"admin","password":"admin"}])" + (more.empty() ? "" : "," + more) + "}";
}

// Writes four bytes in the host's order with no bounds check, so the offset must lie at least four
// bytes before the record's end. data() detaches a shared QByteArray, which leaves earlier copies
// of the record as they were.
void PutInt(QByteArray& record, int offset, int32_t value) { std::memcpy(record.data() + offset, &value, 4); }

// --- channels ----------------------------------------------------------------

struct SAlarmChannelCase {
    // The channel count is analog plus digital. The last channel answered is the larger of that
    // count and the inputs, less one: 1 input with 2 + 3 channels gives 5 - 1 = 4, and 6 inputs
    // with 2 channels give 6 - 1 = 5.
    const char* name;
    int inputs, analog, digital;
    int lastAnswered;           // the next channel is refused
};

class DevEmuAlarmInputChannels : public CDevEmuTest, public ::testing::WithParamInterface<SAlarmChannelCase> {};

// Walks the channels from 0 up to the last one expected, then checks one step beyond each end. No
// row describes a single-channel device, so channel -1 has no channel to stand for.
TEST_P(DevEmuAlarmInputChannels, AnswerEveryChannelBelowTheLargerCount) {
    const SAlarmChannelCase& c = GetParam();
    ASSERT_TRUE(world->LoadJson(WorldOf(Device(
        1, R"("alarmInputs":)" + std::to_string(c.inputs) + R"(,"analogChannels":)" + std::to_string(c.analog) +
               R"(,"digitalChannels":)" + std::to_string(c.digital)))));
    const int session = LoginAdmin(1);
    QByteArray record;
    for (int channel = 0; channel <= c.lastAnswered; ++channel)
        EXPECT_EQ(world->GetConfig(session, kAlarmInputs, channel, record), EDevEmuError::Ok) << channel;
    EXPECT_EQ(world->GetConfig(session, kAlarmInputs, c.lastAnswered + 1, record), EDevEmuError::Unsupported);
    EXPECT_EQ(world->GetConfig(session, kAlarmInputs, -1, record), EDevEmuError::Unsupported);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, DevEmuAlarmInputChannels,
    ::testing::Values(SAlarmChannelCase{"AsManyInputsAsChannels", 4, 4, 0, 3},
                      SAlarmChannelCase{"CamerasOnlyOnDigitalChannels", 0, 0, 4, 3},
                      SAlarmChannelCase{"MoreInputsThanChannels", 6, 2, 0, 5},
                      SAlarmChannelCase{"MoreChannelsThanInputs", 1, 2, 3, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CDevEmuTest, ASingleChannelDeviceTakesChannelMinusOneAsItsChannel) {
    const int camera = LoginAdmin(1);
    QByteArray whole, first;
    ASSERT_EQ(world->GetConfig(camera, kMotion, -1, whole), EDevEmuError::Ok);
    ASSERT_EQ(world->GetConfig(camera, kMotion, 0, first), EDevEmuError::Ok);
    EXPECT_EQ(whole, first);

    // A full-length camera record of one repeated byte, so that reading it back from channel 0
    // cannot be confused with what the device held before the write to channel -1.
    QByteArray written(10464, '\x5a');
    ASSERT_EQ(world->SetConfig(camera, kCameraParams, -1, written), EDevEmuError::Ok);
    QByteArray back;
    ASSERT_EQ(world->GetConfig(camera, kCameraParams, 0, back), EDevEmuError::Ok);
    EXPECT_EQ(back, written);
    EXPECT_EQ(world->ConfigWrites().back().channel, -1) << "the write is noted as asked";

    // Device-wide blocks stay device-wide, and a recorder has no channel -1.
    EXPECT_EQ(world->GetConfig(camera, kGeneral, 0, back), EDevEmuError::Unsupported);
    const int recorder = LoginAdmin(2);
    EXPECT_EQ(world->GetConfig(recorder, kMotion, -1, back), EDevEmuError::Unsupported);
}

// --- disk operations ---------------------------------------------------------

// The disk record's fields: partition p of disk 0 and the operation block.
constexpr int Partition(int p) { return 16 + 152 * p; }
// Start of six consecutive 32-bit fields: action, disk slot, partition index, new type, record
// size and picture size. The new type is therefore at kOperation + 12, and it reads back as 0
// after the operation has been carried out.
constexpr int kOperation = 4936;

// The six numbers stand in the order in which the test writes them into the operation block. The
// slot picks the disk and the index the partition on it.
struct SDiskCase {
    const char* name;
    int action, slot, index, newType, recordMB, pictureMB;
    EDevEmuError result;
    std::vector<SField> after;  // fields of the disks the device then holds
};

// Within a partition, offset 0 is the type, 8 the size, 12 the free space, 16 the error state and
// 24 the year of the first record. The seeded disk holds 900000 + 53869 = 953869 MB. A split into
// 800000 + 153869 fills it exactly and is accepted, while 900000 + 100000 = 1000000 exceeds it and
// is refused. Formatting partition 0 frees its 900000 MB and clears its error and year but leaves
// partition 1 with 50000 free; recovering clears the error and keeps the year.
const std::vector<SDiskCase>& DiskCases() {
    static const std::vector<SDiskCase> cases = {
        {"SetsAPartitionsType", 0, 0, 1, 1, 0, 0, EDevEmuError::Ok,
         {IntAt(Partition(1), 1), IntAt(Partition(0), 0), IntAt(kOperation + 12, 0)}},
        {"Recovers", 1, 0, 0, 0, 0, 0, EDevEmuError::Ok,
         {IntAt(Partition(0) + 16, 0), IntAt(Partition(0) + 24, 2026)}},
        {"Formats", 3, 0, 0, 0, 0, 0, EDevEmuError::Ok,
         {IntAt(Partition(0) + 12, 900000), IntAt(Partition(0) + 16, 0), IntAt(Partition(0) + 24, 0),
          IntAt(Partition(1) + 12, 50000)}},
        {"Partitions", 2, 0, 0, 0, 800000, 153869, EDevEmuError::Ok,
         {IntAt(12, 2), IntAt(Partition(0), 0), IntAt(Partition(0) + 8, 800000), IntAt(Partition(0) + 12, 800000),
          IntAt(Partition(1), 4), IntAt(Partition(1) + 8, 153869), IntAt(Partition(1) + 12, 153869),
          IntAt(Partition(0) + 24, 0)}},
        {"RefusesPartitionsBeyondTheDisk", 2, 0, 0, 0, 900000, 100000, EDevEmuError::BadArgument,
         {IntAt(Partition(0) + 8, 900000), IntAt(Partition(1) + 8, 53869)}},
        {"RefusesADiskItHasNot", 3, 1, 0, 0, 0, 0, EDevEmuError::BadArgument, {IntAt(Partition(0) + 12, 412345)}},
        {"RefusesAPartitionItHasNot", 3, 0, 2, 0, 0, 0, EDevEmuError::BadArgument, {IntAt(Partition(0) + 12, 412345)}},
        {"RefusesAnUnknownType", 0, 0, 0, 9, 0, 0, EDevEmuError::BadArgument, {IntAt(Partition(0), 0)}},
        {"RefusesAnUnknownAction", 7, 0, 0, 0, 0, 0, EDevEmuError::BadArgument, {IntAt(Partition(0) + 12, 412345)}},
    };
    return cases;
}

class DevEmuDiskOperation : public CDevEmuTest, public ::testing::WithParamInterface<SDiskCase> {};

// Sends one operation inside an otherwise complete disk record and reads the disks back. The
// patches aim at partition 0, which starts at 16: offset 32 is its error state and offset 40 its
// first year, where the little-endian bytes ea 07 00 00 are 0x07ea = 2026.
TEST_P(DevEmuDiskOperation, ChangesTheDisksAsADeviceWould) {
    const SDiskCase& c = GetParam();
    // The first partition in error and with records from 2026 on.
    ASSERT_TRUE(world->LoadJson(WorldOf(Device(1, R"("configs":[
        {"command":8196,"at":32,"hex":"01000000"},{"command":8196,"at":40,"hex":"ea070000"}])"))));
    const int session = LoginAdmin(1);
    QByteArray loaded;
    ASSERT_EQ(world->GetConfig(session, kDisks, -1, loaded), EDevEmuError::Ok);
    // Makes sure that the patch took hold; otherwise the cases that clear the error would pass
    // without having cleared anything.
    ASSERT_EQ(RecordInt(reinterpret_cast<const uint8_t*>(loaded.constData()), Partition(0) + 16), 1);
    QByteArray sent = loaded;
    PutInt(sent, Partition(0) + 8, 1);      // what the client thinks of the disks does not count
    // Field n goes to kOperation + 4 * n, so the order of this list is the layout of the block.
    for (int field = 0; field < 6; ++field)
        PutInt(sent, kOperation + 4 * field,
               std::vector<int>{c.action, c.slot, c.index, c.newType, c.recordMB, c.pictureMB}[field]);
    EXPECT_EQ(world->SetConfig(session, kDisks, -1, sent), c.result);
    QByteArray disks;
    ASSERT_EQ(world->GetConfig(session, kDisks, -1, disks), EDevEmuError::Ok);
    ExpectFields(disks, c.after);
    if (c.result != EDevEmuError::Ok) {
        // A refused operation must leave the whole record as it was, byte for byte, not just the
        // fields listed in the case.
        EXPECT_EQ(disks, loaded);
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, DevEmuDiskOperation, ::testing::ValuesIn(DiskCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- a found device's new address --------------------------------------------

constexpr int kNetworkRecorder = 3, kFoundCamera = 1;

// The address record for the recorder's first found device (the demo's first
// camera) as the found-device dialog sends it: its network record as found,
// with the new address, and the login for it.
QByteArray AddressRecord(const QByteArray& found, const char* address, const char* user, const char* password) {
    // The layout adds up to 220 bytes: 8 in front, 144 of network record, 32 each for user and
    // password at 152 and 184, and a last integer at 216.
    QByteArray record(220, '\0');
    // The found-device record has its network record at 4, this one at 8. Both lengths are 144, so
    // the replacement keeps the size, provided that found holds at least 148 bytes.
    record.replace(8, 144, found.mid(4, 144));
    const uint32_t host = QHostAddress(QString::fromLatin1(address)).toIPv4Address();
    // toIPv4Address gives a number in host order. The shifts 24, 16, 8 and 0 store its highest
    // byte first, which puts the address into the record in network order on any machine.
    for (int i = 0; i < 4; ++i) record[8 + 64 + i] = static_cast<char>(host >> (24 - 8 * i));
    // Copies at most 31 bytes into a field of 32, so the last byte stays zero from the fill and
    // the text is terminated even when it is cut.
    std::strncpy(record.data() + 152, user, 31);
    std::strncpy(record.data() + 184, password, 31);
    PutInt(record, 216, 1);
    return record;
}

struct SAddressCase {
    const char* name;
    const char* address;
    const char* password;
    bool ownHardwareAddress;    // the recorder names itself
    EDevEmuError result;
};

class DevEmuFoundDeviceAddress : public CDevEmuTest, public ::testing::WithParamInterface<SAddressCase> {};

// Both logins are opened before the move: the recorder's carries the request, and the camera's is
// there to show that the move ends it.
TEST_P(DevEmuFoundDeviceAddress, MovesTheDeviceOfTheHardwareAddressWithItsLogin) {
    const SAddressCase& c = GetParam();
    const int recorder = LoginAdmin(kNetworkRecorder);
    const int camera = LoginAdmin(kFoundCamera);
    QByteArray found;
    ASSERT_EQ(world->GetConfig(recorder, kFoundDevices, -1, found), EDevEmuError::Ok);
    QByteArray record = AddressRecord(found, c.address, "admin", c.password);
    // The hardware address is text of 17 characters at offset 109 of the network record.
    // Overwriting it with the recorder's own makes the record point at the device that receives
    // it.
    if (c.ownHardwareAddress) record.replace(8 + 109, 17, "02:5a:45:00:00:03");
    // The test compares against this count, so changes noted earlier do not matter.
    const size_t changesBefore = world->AddressChanges().size();

    EXPECT_EQ(world->SetConfig(recorder, kAddressRecord, -1, record), c.result);
    SDevEmuDeviceConfig moved;
    ASSERT_TRUE(world->Device(kFoundCamera, moved));
    const auto changes = world->AddressChanges();
    if (c.result != EDevEmuError::Ok) {
        // A refusal leaves no trace: the camera keeps its address and no change is noted. The
        // checks after the return hold for a completed move.
        EXPECT_EQ(moved.address, "127.0.0.21");
        EXPECT_EQ(changes.size(), changesBefore);
        return;
    }
    EXPECT_EQ(moved.address, c.address);
    ASSERT_EQ(changes.size(), changesBefore + 1);
    EXPECT_EQ(changes.back().deviceId, kFoundCamera);
    EXPECT_EQ(changes.back().what, c.address);
    for (const SDevEmuOpenLogin& login : world->OpenLogins()) EXPECT_NE(login.session, camera) << "the move cut it";
    // The recorder's list is read again because found still holds the state before the move. Its
    // first entry starts at 4, so the new address is at 4 + 64.
    ASSERT_EQ(world->GetConfig(recorder, kFoundDevices, -1, found), EDevEmuError::Ok);
    ExpectFields(found, {AddressAt(4 + 64, c.address)});
}

// The error tells the reasons apart: a wrong login, an address the host cannot use, one that is
// already taken, and a recorder that looks for itself and gets no answer.
INSTANTIATE_TEST_SUITE_P(
    Records, DevEmuFoundDeviceAddress,
    ::testing::Values(SAddressCase{"Moves", "127.0.0.41", "admin", false, EDevEmuError::Ok},
                      SAddressCase{"RefusesAWrongPassword", "127.0.0.41", "wrong", false, EDevEmuError::WrongPassword},
                      SAddressCase{"RefusesAnAddressOffTheHost", "10.0.0.5", "admin", false,
                                   EDevEmuError::BadArgument},
                      SAddressCase{"RefusesTheAddressOfAnotherDevice", "127.0.0.24", "admin", false,
                                   EDevEmuError::Refused},
                      SAddressCase{"NeverMovesTheRecorderItself", "127.0.0.41", "admin", true, EDevEmuError::Timeout}),
    [](const auto& info) { return std::string(info.param.name); });

// The zero-filled record has the right length, so what is tested is its content and not a size
// check.
TEST_F(CDevEmuTest, AnAddressRecordWithoutHardwareAddressIsRefused) {
    const int recorder = LoginAdmin(kNetworkRecorder);
    EXPECT_EQ(world->SetConfig(recorder, kAddressRecord, -1, QByteArray(220, '\0')), EDevEmuError::BadArgument);
    EXPECT_TRUE(world->AddressChanges().empty());
}

// --- introspection and the delay ---------------------------------------------

TEST_F(CDevEmuTest, EveryReadIsNotedAsAskedAndANewWorldForgetsThem) {
    // Of the five calls below three end up in the log: the write is not a read, and the call on an
    // unknown session belongs to no device. A refused read is noted as well, with its result.
    const int camera = LoginAdmin(1);
    QByteArray record;
    world->GetConfig(camera, kMotion, -1, record);
    world->GetConfig(camera, kGeneral, -1, record);
    world->GetConfig(camera, 0x7777, 2, record);
    world->GetConfig(camera + 1000, kGeneral, -1, record);   // no session: nothing to note
    world->SetConfig(camera, kGeneral, -1, record);
    const auto reads = world->ConfigReads();
    // Has to be an ASSERT, since the lines below index into the list.
    ASSERT_EQ(reads.size(), 3u);
    EXPECT_EQ(reads[0].deviceId, 1);
    EXPECT_EQ(reads[0].command, kMotion);
    EXPECT_EQ(reads[0].channel, -1);
    EXPECT_EQ(reads[0].result, EDevEmuError::Ok);
    EXPECT_EQ(reads[1].command, kGeneral);
    EXPECT_EQ(reads[2].channel, 2);
    EXPECT_EQ(reads[2].result, EDevEmuError::Unsupported);
    world->Load(CDevEmuWorldFile::Demo());
    EXPECT_TRUE(world->ConfigReads().empty());
}

// A slow device's reads and saves wait (scaled) before they answer, while
// the world answers every other call.
TEST_F(CDevEmuTest, TheConfigurationDelayIsWaitedOutsideTheWorldsLock) {
    constexpr int kDelayMs = 300000;        // 3 s at the tests' time scale
    SDevEmuDeviceConfig slow;
    // The device's present faults are fetched first and just the delay is changed, because
    // SetFaults takes the whole set.
    ASSERT_TRUE(world->Device(1, slow));
    slow.faults.configDelayMs = kDelayMs;
    ASSERT_TRUE(world->SetFaults(1, slow.faults));
    const int slowSession = LoginAdmin(1);
    const int other = LoginAdmin(2);
    // The flags are atomic because this thread reads them while the other two run. The plain
    // millisecond values are read after the joins, which makes them visible without a lock.
    std::atomic<bool> readDone{false}, saveDone{false};
    int64_t readMs = 0, saveMs = 0;
    std::thread reader([&] {
        const int64_t start = CDevEmuTimescale::SteadyMs();
        QByteArray record;
        EXPECT_EQ(world->GetConfig(slowSession, kGeneral, -1, record), EDevEmuError::Ok);
        readMs = CDevEmuTimescale::SteadyMs() - start;
        readDone = true;
    });
    std::thread saver([&] {
        const int64_t start = CDevEmuTimescale::SteadyMs();
        EXPECT_EQ(world->SetConfig(slowSession, 0x2005, 0, QByteArray(1372, '\1')), EDevEmuError::Ok);
        saveMs = CDevEmuTimescale::SteadyMs() - start;
        saveDone = true;
    });
    QByteArray record;
    // These calls have to return while the slow device still waits. If the delay were spent under
    // the world's lock, they could be held up until it ended, and the flags below would already be
    // set.
    EXPECT_EQ(world->GetConfig(other, kGeneral, -1, record), EDevEmuError::Ok);
    EXPECT_EQ(world->SetConfig(other, 0x2005, 0, QByteArray(1372, '\2')), EDevEmuError::Ok);
    EXPECT_FALSE(world->Devices().empty());
    EXPECT_FALSE(readDone.load()) << "the other device answered while the slow one waited";
    EXPECT_FALSE(saveDone.load());
    // Up to the joins the checks are EXPECTs on purpose: an ASSERT would leave the test with
    // joinable threads, and their destructors would end the whole program.
    reader.join();
    saver.join();
    // The scaled delay counts microseconds, so dividing by 1000 gives milliseconds like those of
    // SteadyMs. There is a lower bound and no upper one, because a busy machine may take longer.
    const int64_t scaledMs = CDevEmuTimescale::Scaled(kDelayMs).count() / 1000;
    EXPECT_GE(readMs, scaledMs);
    EXPECT_GE(saveMs, scaledMs);
}

// --- the world file's patches --------------------------------------------------

TEST_F(CDevEmuTest, WorldFilePatchesWriteOverTheSeededRecordUntilAWrite) {
    // Patch bytes are little-endian: c4 ff ff ff is -60 and 10 27 00 00 is 0x2710 = 10000.
    // Commands 51 and 52 have no seeded record, so the patch itself creates one.
    ASSERT_TRUE(world->LoadJson(WorldOf(Device(1, R"("deviceType":2,"configs":[
        {"command":8199,"at":220,"hex":"c4ffffff"},
        {"command":8199,"at":8810,"hex":"01020304"},
        {"command":8204,"channel":0,"at":9868,"hex":"10270000"},
        {"command":51,"at":4,"hex":"07","size":8},
        {"command":52,"channel":1,"at":2,"hex":"0909"}])"))));
    const int session = LoginAdmin(1);
    QByteArray general;
    ASSERT_EQ(world->GetConfig(session, kGeneral, -1, general), EDevEmuError::Ok);
    ASSERT_EQ(general.size(), 8812) << "a patch past the end is cut, not grown";
    // The patch at 8810 has four bytes but the record ends at 8812, so 01 and 02 land and the rest
    // is dropped. Offset 228 is not patched and shows that the seeded value beside the patch
    // survives.
    ExpectFields(general, {IntAt(220, -60), IntAt(228, 6), ByteAt(8810, 1), ByteAt(8811, 2)});
    QByteArray camera;
    ASSERT_EQ(world->GetConfig(session, kCameraParams, 0, camera), EDevEmuError::Ok);
    ExpectFields(camera, {IntAt(9864, 3), IntAt(9868, 10000)});
    QByteArray unseeded;
    ASSERT_EQ(world->GetConfig(session, 51, -1, unseeded), EDevEmuError::Ok);
    // With a given size of 8 the record is zero-filled around the byte at 4. Command 52 below
    // names no size, so its record ends with the patch: offset 2 plus two bytes makes 4. The
    // explicit lengths are needed because the literals contain zero bytes.
    EXPECT_EQ(unseeded, QByteArray("\0\0\0\0\x07\0\0\0", 8));
    ASSERT_EQ(world->GetConfig(session, 52, 1, unseeded), EDevEmuError::Ok);
    EXPECT_EQ(unseeded, QByteArray("\0\0\x09\x09", 4));

    // Writes 0 over the patched -60. If patches were laid over each read instead of the stored
    // record, the next read would give -60 again.
    PutInt(general, 220, 0);
    ASSERT_EQ(world->SetConfig(session, kGeneral, -1, general), EDevEmuError::Ok);
    ASSERT_EQ(world->GetConfig(session, kGeneral, -1, general), EDevEmuError::Ok);
    ExpectFields(general, {IntAt(220, 0)});
}

// --- the clock in the general record ------------------------------------------

constexpr int kDate = 8620, kTime = 8636;

// Reads three integers each for date and time and takes them as local time. Fields that form no
// valid date or time give -1, which then fails the lower bounds in the test.
int64_t RecordClock(const QByteArray& general) {
    const auto* r = reinterpret_cast<const uint8_t*>(general.constData());
    const QDateTime at(QDate(RecordInt(r, kDate), RecordInt(r, kDate + 4), RecordInt(r, kDate + 8)),
                       QTime(RecordInt(r, kTime), RecordInt(r, kTime + 4), RecordInt(r, kTime + 8)));
    return at.isValid() ? at.toSecsSinceEpoch() : -1;
}

// The counterpart of RecordClock, with the same local time and layout. The date ends at 8632 and
// the time starts at 8636; the four bytes between them are left as they are.
void PutClock(QByteArray& general, const QDateTime& at) {
    const int values[6] = {at.date().year(), at.date().month(), at.date().day(),
                           at.time().hour(), at.time().minute(), at.time().second()};
    for (int i = 0; i < 3; ++i) PutInt(general, kDate + 4 * i, values[i]);
    for (int i = 0; i < 3; ++i) PutInt(general, kTime + 4 * i, values[3 + i]);
}

TEST_F(CDevEmuTest, TheGeneralRecordCarriesTheDeviceClockAndASavedDateSetsIt) {
    // 400 days are 34560000 seconds. That is more than a year, so the offset has to show in the
    // date fields and not just in the time of day.
    constexpr int64_t kOffset = 400LL * 24 * 3600;
    ASSERT_TRUE(world->LoadJson(WorldOf(Device(1, R"("clockOffset":)" + std::to_string(kOffset)))));
    const int session = LoginAdmin(1);
    QByteArray general;
    // The clock runs on during the call, so it is sampled on both sides of it and the record must
    // lie between the two samples.
    int64_t before = QDateTime::currentSecsSinceEpoch() + kOffset;
    ASSERT_EQ(world->GetConfig(session, kGeneral, -1, general), EDevEmuError::Ok);
    int64_t after = QDateTime::currentSecsSinceEpoch() + kOffset;
    EXPECT_GE(RecordClock(general), before);
    EXPECT_LE(RecordClock(general), after);

    const QDateTime set(QDate(2031, 2, 3), QTime(4, 5, 6));
    PutClock(general, set);
    // An unrelated field is changed along with the date, to show that setting the clock does not
    // keep the rest of the record from being saved.
    PutInt(general, 220, 60);
    before = QDateTime::currentSecsSinceEpoch();
    ASSERT_EQ(world->SetConfig(session, kGeneral, -1, general), EDevEmuError::Ok);
    after = QDateTime::currentSecsSinceEpoch();
    ASSERT_EQ(world->ClockSets().size(), 1u);
    EXPECT_EQ(world->ClockSets().back().what, "2031-02-03T04:05:06");
    SDevEmuDeviceConfig device;
    ASSERT_TRUE(world->Device(1, device));
    // The offset is the saved time less the real time of the write. That moment lies between
    // before and after, and subtracting the later one gives the smaller result, so after belongs
    // to the lower bound and before to the upper.
    EXPECT_GE(device.clockOffset, set.toSecsSinceEpoch() - after);
    EXPECT_LE(device.clockOffset, set.toSecsSinceEpoch() - before);

    // The saved record comes back with the clock running on from the saved time.
    ASSERT_EQ(world->GetConfig(session, kGeneral, -1, general), EDevEmuError::Ok);
    // Measured from before the write until after the read, so it covers at least the time the
    // clock has run. The extra second on either side absorbs the rounding to whole seconds.
    const int64_t elapsed = QDateTime::currentSecsSinceEpoch() - before;
    EXPECT_GE(RecordClock(general), set.toSecsSinceEpoch() - 1);
    EXPECT_LE(RecordClock(general), set.toSecsSinceEpoch() + elapsed + 1);
    ExpectFields(general, {IntAt(220, 60)});

    // A date that is none leaves the clock alone; the rest is saved.
    PutInt(general, kDate + 4, 13);
    PutInt(general, 220, 120);
    ASSERT_EQ(world->SetConfig(session, kGeneral, -1, general), EDevEmuError::Ok);
    EXPECT_EQ(world->ClockSets().size(), 1u);
    ASSERT_EQ(world->GetConfig(session, kGeneral, -1, general), EDevEmuError::Ok);
    // The clock set earlier is still running, so the year stays 2031, while the other field has
    // moved from 60 to 120.
    ExpectFields(general, {IntAt(220, 120), IntAt(kDate, 2031)});
}

}  // namespace behaviour_test
}  // namespace
