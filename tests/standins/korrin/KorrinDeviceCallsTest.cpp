// Configuration, the device log, record search with its pages and kinds,
// alarms, PTZ, clock, LAN search in both forms, address change and upgrade.
#include "KorrinTestSupport.h"

#include <QTemporaryFile>

#include <arpa/inet.h>

#include <cstddef>
#include <cstring>
#include <set>

namespace {

// The tests below hand these records to the library as raw bytes with their sizeof, so a member
// that moved would be read from the wrong place without any error at run time. Pinning the offsets
// turns such a shift into a failed build.
static_assert(offsetof(KorrinLanDevice, TcpPort) == 240, "port at 240");
static_assert(offsetof(KorrinLanDevice, MacAddress) == 269, "MAC at 269");
static_assert(offsetof(KorrinLanDevice, SerialNumber) == 301, "serial at 301");
static_assert(offsetof(KorrinNetworkConfig, MacAddress) == 109, "MAC at 109");
static_assert(offsetof(KorrinNetworkConfig, UserName) == 141, "user at 141");
static_assert(offsetof(KorrinNetworkConfig, ChangeFlag) == 304, "flag at 304");
static_assert(offsetof(KorrinLogEntry, Time) == 124, "time at 124");
static_assert(offsetof(KorrinFileRecord, Begin) == 116, "begin at 116");
static_assert(offsetof(KorrinTimeCondition, FileName) == 56, "name at 56");

// Steps back in fixed blocks of 86400 seconds, takes the local calendar date found there and
// replaces the time of day by the given hour. The current minute therefore has no effect:
// DaysAgo(1, 12) gives yesterday at 12:00:00 whether the test runs in the morning or at night.
// struct tm counts years from 1900 and months from 0, hence the two additions.
KorrinDateTime DaysAgo(int days, int hour) {
    const time_t t = time(nullptr) - days * 86400;
    struct tm local {};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, hour, 0, 0};
}

// One configuration command with the exact byte count its record must have; name becomes the
// suffix of the generated test and has to be unique within the suite.
struct SConfigCase {
    const char* name;
    int32_t command;
    int32_t channel;
    int32_t size;
};

class KorrinDefaultConfig : public CKorrinTest, public ::testing::WithParamInterface<SConfigCase> {};

// The buffer is 16 bytes longer than the record and filled with 0x7F. A zero in the first byte
// shows that the call wrote something, and 0x7F still standing right behind the record shows that
// it stopped in time. For a 40-byte record the byte checked is buffer[40].
TEST_P(KorrinDefaultConfig, ReadsTheRecordOfItsSize) {
    const SConfigCase& c = GetParam();
    const int32_t login = LoginAdmin(2);
    std::vector<char> buffer(static_cast<size_t>(c.size) + 16, 0x7F);
    int32_t returned = 0;
    EXPECT_EQ(Korrin_GetConfig(login, c.command, c.channel, buffer.data(), c.size, &returned, 3000), 1);
    EXPECT_EQ(returned, c.size);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[static_cast<size_t>(c.size)], 0x7F);
    // A buffer one byte short is refused, with the size the record needs.
    EXPECT_EQ(Korrin_GetConfig(login, c.command, c.channel, buffer.data(), c.size - 1, &returned, 3000),
              KORRIN_ERR_BAD_ARGUMENT);
    EXPECT_EQ(returned, c.size);
}

// The cast in the last case is needed because 0x8000019B is 2147484059, above the int32_t maximum
// of 2147483647, and brace initialisation rejects a constant that has to be narrowed. The command
// thus travels as a negative number with the same bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, KorrinDefaultConfig,
    ::testing::Values(SConfigCase{"ChannelNames", 0, -1, 2304}, SConfigCase{"ChannelTour", 97, 2, 214660},
                      SConfigCase{"DecoderSettings", 98, -1, 2624}, SConfigCase{"FishEye", 224, -1, 40},
                      SConfigCase{"ChannelState", static_cast<int32_t>(0x8000019Bu), 0, 52}),
    [](const auto& info) { return std::string(info.param.name); });

// Korrin_SetConfig and Korrin_GetConfig answer 1 on success and otherwise the error code itself,
// so the expectations compare the return value and do not ask Korrin_GetLastError.
TEST_F(CKorrinTest, ConfigurationWritesAreReadBackAndSaveResultsAreCodes) {
    const int32_t login = LoginAdmin(2);
    // 40 bytes is the size the table above gives for command 224. The pattern of threes differs
    // from the zeroed read buffer, so a read that delivered nothing cannot pass the comparison.
    char written[40];
    std::memset(written, 3, sizeof written);
    ASSERT_EQ(Korrin_SetConfig(login, 224, -1, written, sizeof written, 5000), 1);
    char read[40] = {};
    int32_t returned = 0;
    ASSERT_EQ(Korrin_GetConfig(login, 224, -1, read, sizeof read, &returned, 3000), 1);
    EXPECT_EQ(std::memcmp(read, written, sizeof read), 0);
    EXPECT_EQ(Korrin_GetConfig(login, 4242, -1, read, sizeof read, &returned, 3000), KORRIN_ERR_COMMAND_NOT_SUPPORTED);
    // Command 97 exists for channel 2 in the table above, but channel 9 gets the same answer as an
    // unknown command. The 40 bytes offered are also far too few for that record, so the channel
    // has to be judged before the buffer size.
    EXPECT_EQ(Korrin_GetConfig(login, 97, 9, read, sizeof read, &returned, 3000), KORRIN_ERR_COMMAND_NOT_SUPPORTED);

    // code is the number used to choose the injected fault and to label a failure; the library is
    // checked against expected alone.
    struct SSave { int code; int32_t expected; };
    for (const SSave save : {SSave{-100, KORRIN_ERR_SAVED_NEEDS_REBOOT}, SSave{-40, KORRIN_ERR_REFUSED},
                             SSave{-25, KORRIN_ERR_COMMAND_NOT_SUPPORTED}}) {
        // A new object in each pass keeps the other faults at their defaults, so the save result
        // is the only thing that changes between passes.
        SDevEmuFaults faults;
        // Whatever is neither -100 nor -40 ends in the last branch. A new row in the list needs
        // its own branch here, or it would be tested as Unsupported.
        faults.configSaveResult = save.code == -100 ? EDevEmuError::SavedNeedsReboot
                                  : save.code == -40 ? EDevEmuError::SaveFailed
                                                     : EDevEmuError::Unsupported;
        ASSERT_TRUE(World().SetFaults(2, faults));
        EXPECT_EQ(Korrin_SetConfig(login, 29, -1, written, sizeof written, 300000), save.expected) << save.code;
    }
    EXPECT_EQ(Korrin_SetConfig(9999, 224, -1, written, sizeof written, 5000), KORRIN_ERR_NOT_LOGGED_IN);
}

// These reads follow the other convention of the library: non-zero is success, zero is failure,
// and the reason has to be fetched with Korrin_GetLastError straight after the failed call.
TEST_F(CKorrinTest, SpecialReadsFillTheirRecord) {
    const int32_t login = LoginAdmin(3);
    for (int32_t kind : {KORRIN_SPECIAL_ABILITY, KORRIN_SPECIAL_DISK_INFO, KORRIN_SPECIAL_SYSTEM_INFO}) {
        // The 0xEE filling makes an untouched buffer visible, since a call could report success
        // without writing anything.
        std::vector<uint8_t> buffer(KORRIN_SPECIAL_CONFIG_SIZE, 0xEE);
        EXPECT_NE(Korrin_GetSpecialConfig(login, buffer.data(), kind, 10000), 0) << kind;
        EXPECT_NE(buffer[0], 0xEE) << kind;
    }
    std::vector<char> system(KORRIN_SPECIAL_CONFIG_SIZE);
    ASSERT_NE(Korrin_GetSpecialConfig(login, system.data(), KORRIN_SPECIAL_SYSTEM_INFO, 30000), 0);
    // The system record starts with the serial number as a terminated string, which is why the raw
    // buffer can be compared directly.
    EXPECT_STREQ(system.data(), "ZDEMO0000003");
    EXPECT_EQ(Korrin_GetSpecialConfig(login, system.data(), 5, 30000), 0);
    EXPECT_EQ(Korrin_GetLastError(), KORRIN_ERR_NOT_SUPPORTED);
}

// The emulated device has a recording at the start of each hour checked here, lasting until half
// past. The first page therefore holds hours 0 to 4, and its last record ends at 04:30.
TEST_F(CKorrinTest, RecordSearchFillsPagesOldestFirstWithKindMarkers) {
    const int32_t login = LoginAdmin(2);
    KorrinFindCondition condition {};
    condition.Channel = 0;
    condition.Begin = DaysAgo(1, 0);
    condition.End = DaysAgo(1, 12);
    KorrinFileRecord page[5];
    int32_t found = 0;
    // The page length comes from the byte size passed in: room for five records yields five,
    // although the twelve-hour range holds more.
    ASSERT_NE(Korrin_FindFile(login, &condition, page, sizeof page, &found, 5000), 0);
    ASSERT_EQ(found, 5);
    std::set<std::string> markers;
    for (int i = 0; i < found; ++i) {
        EXPECT_EQ(page[i].Channel, 0);
        EXPECT_EQ(page[i].FileSize, 4096);
        EXPECT_EQ(page[i].Begin.Hour, i);
        EXPECT_EQ(page[i].End.Minute, 30);
        const std::string name(page[i].FileName);
        // Cuts the three characters from the bracket on, such as "[M]". A name without a bracket
        // makes find return npos, and substr then throws, which fails the test.
        markers.insert(name.substr(name.find('['), 3));
    }
    // Five files carry four kinds, so one marker occurs twice and the set folds it into one.
    EXPECT_EQ(markers, (std::set<std::string>{"[R]", "[M]", "[A]", "[H]"}));
    // The next page begins where the last record of a full page ended.
    condition.Begin = {page[4].End.Year, page[4].End.Month, page[4].End.Day, page[4].End.Hour, page[4].End.Minute,
                       page[4].End.Second};
    ASSERT_NE(Korrin_FindFile(login, &condition, page, sizeof page, &found, 5000), 0);
    EXPECT_EQ(found, 5);
    EXPECT_EQ(page[0].Begin.Hour, 5);
    // Only the kind asked for.
    condition.RecordType = 2;
    // Begin still stands at 04:30 from the page before, so the filter applies to the remaining
    // hours of the range.
    ASSERT_NE(Korrin_FindFile(login, &condition, page, sizeof page, &found, 5000), 0);
    // Without this check an empty answer would pass the loop below, which would have nothing to
    // look at.
    ASSERT_GT(found, 0);
    for (int i = 0; i < found; ++i) EXPECT_NE(std::strstr(page[i].FileName, "[M]"), nullptr);
    // Search failure and no room are failures.
    EXPECT_EQ(Korrin_FindFile(login, &condition, page, sizeof page[0] - 1, &found, 5000), 0);
    SDevEmuFaults faults;
    faults.searchFailure = true;
    ASSERT_TRUE(World().SetFaults(2, faults));
    EXPECT_EQ(Korrin_FindFile(login, &condition, page, sizeof page, &found, 5000), 0);
}

// A second login that is closed at once gives the log a known content: two "LogIn" entries
// followed by one "LogOut", three in all.
TEST_F(CKorrinTest, LogQueryAnswersFromThePositionAskedFor) {
    const int32_t login = LoginAdmin(2);
    Korrin_Logout(LoginAdmin(2));
    KorrinLogCondition condition {};
    condition.LogType = 6;
    condition.Begin = {2000, 1, 1, 0, 0, 0, 0, 0};
    condition.End = {2099, 12, 31, 0, 23, 59, 59, 0};
    KorrinLogAnswer answer;
    ASSERT_NE(Korrin_QueryLog(login, &condition, &answer, sizeof answer, 4000), 0);
    ASSERT_EQ(answer.Count, 3);
    EXPECT_STREQ(answer.Entries[0].Type, "LogIn");
    EXPECT_STREQ(answer.Entries[2].Type, "LogOut");
    // Position is the first entry wanted, not the last one seen. One past the first entry leaves
    // two of the three.
    condition.Position = answer.Entries[0].Position + 1;
    ASSERT_NE(Korrin_QueryLog(login, &condition, &answer, sizeof answer, 4000), 0);
    EXPECT_EQ(answer.Count, 2);
    EXPECT_EQ(Korrin_QueryLog(login, &condition, &answer, sizeof answer - 1, 4000), 0);
}

TEST_F(CKorrinTest, AlarmsReachTheMessageCallbackOnlyWhileStarted) {
    struct SAlarm {
        int32_t login;
        KorrinAlarmInfo info;
        int32_t length;
    };
    // The recorder travels through the user pointer because the lambda must stay without captures
    // to convert to a plain function pointer. The record is copied inside the callback, so the
    // later checks do not depend on how long the library keeps it.
    CCallRecorder<SAlarm> alarms;
    auto onMessage = [](int32_t login, const void* record, int32_t length, void* user) -> int32_t {
        SAlarm alarm {login, {}, length};
        std::memcpy(&alarm.info, record, sizeof alarm.info);
        static_cast<CCallRecorder<SAlarm>*>(user)->Add(alarm);
        return 1;
    };
    ASSERT_NE(Korrin_SetMessageCallback(onMessage, &alarms), 0);
    const int32_t login = LoginAdmin(2);
    World().RaiseAlarm(2, {KORRIN_ALARM_MOTION, 1, true});
    // Draining comes before each check that nothing arrived; an empty recorder would otherwise
    // prove little, as a call might still be on its way.
    World().DrainCallbacks();
    EXPECT_TRUE(alarms.Values().empty());
    ASSERT_NE(Korrin_StartAlarm(login), 0);
    World().RaiseAlarm(2, {KORRIN_ALARM_MOTION, 1, true});
    ASSERT_TRUE(alarms.WaitFor(1));
    const SAlarm alarm = alarms.Values().at(0);
    EXPECT_EQ(alarm.login, login);
    EXPECT_EQ(alarm.length, 172);
    EXPECT_EQ(alarm.info.Event, KORRIN_ALARM_MOTION);
    EXPECT_EQ(alarm.info.Channel, 1);
    EXPECT_EQ(alarm.info.Status, 0) << "a motion alarm begins";
    EXPECT_STREQ(alarm.info.Address, "127.0.0.22");
    // The state is the devices' own: an alarm input's the other way round.
    const struct {
        const char* shows;
        SDevEmuAlarm raised;
        int32_t status;
    } states[] = {
        {"motion ends", {KORRIN_ALARM_MOTION, 1, false}, 1},
        {"video loss begins", {KORRIN_ALARM_VIDEO_LOSS, 0, true}, 0},
        {"a local alarm input begins", {KORRIN_ALARM_LOCAL, 2, true}, 1},
        {"a local alarm input ends", {KORRIN_ALARM_LOCAL, 2, false}, 0},
        {"a network alarm input begins", {KORRIN_ALARM_NET, 0, true}, 1},
        {"a manual alarm ends", {KORRIN_ALARM_MANUAL, 0, false}, 0},
    };
    // Counts the alarms received so far, beginning with the one above. Raising one alarm and
    // waiting for the next total makes back() the answer to exactly that alarm. After the six
    // states it stands at 7, the number that must not grow once alarms are stopped.
    size_t seen = 1;
    for (const auto& state : states) {
        World().RaiseAlarm(2, state.raised);
        ASSERT_TRUE(alarms.WaitFor(++seen)) << state.shows;
        const SAlarm next = alarms.Values().back();
        EXPECT_EQ(next.info.Event, state.raised.event) << state.shows;
        EXPECT_EQ(next.info.Status, state.status) << state.shows;
    }
    ASSERT_NE(Korrin_StopAlarm(login), 0);
    World().RaiseAlarm(2, {KORRIN_ALARM_MOTION, 1, false});
    World().DrainCallbacks();
    EXPECT_EQ(alarms.Values().size(), seen);
}

// With Korrin_PTZControl the fourth argument starts a movement when it is 0 and stops it when it
// is 1; a resting head shows as moving == -1.
TEST_F(CKorrinTest, PtzCommandsMoveTheHeadAndKeepPresetsAndTours) {
    const int32_t login = LoginAdmin(1);
    ASSERT_NE(Korrin_PTZControl(login, 0, KORRIN_PTZ_LEFT, 0, 5), 0);
    EXPECT_EQ(World().PtzState(1, 0).moving, KORRIN_PTZ_LEFT);
    EXPECT_EQ(World().PtzState(1, 0).speed, 5);
    ASSERT_NE(Korrin_PTZControl(login, 0, KORRIN_PTZ_LEFT, 1, 5), 0);
    EXPECT_EQ(World().PtzState(1, 0).moving, -1);
    // This refused call must leave no trace: the preset list compared further down holds nothing
    // but 3.
    EXPECT_EQ(Korrin_PTZControl(login, 0, KORRIN_PTZ_SET_PRESET, 0, 5), 0);
    ASSERT_NE(Korrin_PTZControlEx(login, 0, KORRIN_PTZ_SET_PRESET, 3, 0, 0, 0), 0);
    // The steps build on each other: preset 3 is stored first, then made a point of tour 1, and
    // only then is tour 1 started.
    ASSERT_NE(Korrin_PTZControlEx(login, 0, KORRIN_PTZ_ADD_TOUR_POINT, 1, 3, 10, 0), 0);
    ASSERT_NE(Korrin_PTZControlEx(login, 0, KORRIN_PTZ_START_TOUR, 1, 0, 0, 0), 0);
    // The first two numbers arrive as pan and tilt; the others are not checked.
    const int32_t position[4] = {100, -20, 3, 0};
    ASSERT_NE(Korrin_PTZControlWithParams(login, 0, position), 0);
    const SDevEmuPtzState state = World().PtzState(1, 0);
    EXPECT_EQ(state.presets, std::vector<int>{3});
    EXPECT_EQ(state.tours.at(1), std::vector<int>{3});
    EXPECT_EQ(state.runningTour, 1);
    EXPECT_EQ(state.pan, 100);
    EXPECT_EQ(state.tilt, -20);
    EXPECT_EQ(Korrin_PTZControlEx(login, 5, KORRIN_PTZ_GOTO_PRESET, 3, 0, 0, 0), 0);
    EXPECT_EQ(Korrin_GetLastError(), KORRIN_ERR_NO_SUCH_CHANNEL);
}

TEST_F(CKorrinTest, ClockSetAndRebootReachTheDevice) {
    const int32_t login = LoginAdmin(2);
    // Year, month and day come first and the hour is the fifth field, not the fourth, as the text
    // expected below shows. The fourth and the last field do not appear in it.
    const KorrinTime time {2026, 3, 4, 0, 5, 6, 7, 0};
    ASSERT_NE(Korrin_SetDeviceTime(login, &time), 0);
    ASSERT_FALSE(World().ClockSets().empty());
    EXPECT_EQ(World().ClockSets().back().what.toStdString(), "2026-03-04T05:06:07");
    const KorrinTime bad {2026, 13, 4, 0, 5, 6, 7, 0};
    EXPECT_EQ(Korrin_SetDeviceTime(login, &bad), 0);
    // The count is taken beforehand so that only the reboot asked for here is measured. The
    // restart also ends the login, which the library reports through the disconnect callback.
    const size_t reboots = World().Reboots().size();
    ASSERT_NE(Korrin_Reboot(login, 0, 4000), 0);
    EXPECT_EQ(World().Reboots().size(), reboots + 1);
    ASSERT_TRUE(disconnects.WaitFor(1));
    EXPECT_EQ(disconnects.Values().at(0).login, login);
}

TEST_F(CKorrinTest, BothLanSearchesFindTheMakersDevices) {
    std::vector<char> buffer(KORRIN_LAN_SEARCH_BUFFER);
    int32_t bytes = 0;
    ASSERT_NE(Korrin_SearchDevice(buffer.data(), static_cast<int32_t>(buffer.size()), &bytes, 3000), 0);
    int32_t makers = 0;
    // The emulated network also has to be filtered by vendor, because the search is expected to
    // find this maker's devices alone. Each comparison adds 0 or 1.
    for (const SDevEmuDeviceConfig& d : World().Devices()) makers += d.vendor == QLatin1String("maker");
    ASSERT_EQ(makers, 5) << "the demo's recorders and cameras of the maker";
    ASSERT_EQ(bytes, makers * static_cast<int32_t>(sizeof(KorrinLanDevice)));
    KorrinLanDevice first;
    // The buffer is plain char storage, so the first record is copied out instead of being read
    // through a cast pointer.
    std::memcpy(&first, buffer.data(), sizeof first);
    EXPECT_STREQ(first.DeviceName, "Demo IP camera");
    // Addresses are held in network byte order, the form inet_addr returns, so no conversion takes
    // place on either side.
    EXPECT_EQ(first.Address, inet_addr("127.0.0.21"));
    EXPECT_EQ(first.SubnetMask, inet_addr("255.0.0.0"));
    EXPECT_EQ(first.TcpPort, 9000);
    EXPECT_STREQ(first.MacAddress, "02:5a:45:00:00:01");
    EXPECT_STREQ(first.SerialNumber, "ZDEMO0000001");

    CCallRecorder<KorrinLanDevice> each;
    auto onDevice = [](const KorrinLanDevice* device, void* user) {
        static_cast<CCallRecorder<KorrinLanDevice>*>(user)->Add(*device);
    };
    ASSERT_NE(Korrin_SearchDeviceEach(onDevice, &each, 3000), 0);
    const auto devices = each.Values();
    ASSERT_EQ(static_cast<int32_t>(devices.size()), makers);
    // Compares the whole record, including the bytes behind the end of each string, so both search
    // forms have to fill every byte alike.
    EXPECT_EQ(std::memcmp(&devices[0], &first, sizeof first), 0);
    // A buffer with room for one takes one.
    ASSERT_NE(Korrin_SearchDevice(buffer.data(), 500, &bytes, 3000), 0);
    EXPECT_EQ(bytes, 400);
}

// Builds a request that picks the device by its MAC address, here device 2, and carries the
// device's own user and password, as there is no login to rely on. The strings are copied without
// a length check, so callers must pass ones that fit the fields.
KorrinNetworkConfig AddressChange(const char* user, const char* password, const char* address) {
    KorrinNetworkConfig config {};
    std::strcpy(config.MacAddress, "02:5a:45:00:00:02");
    std::strcpy(config.UserName, user);
    std::strcpy(config.Password, password);
    config.Address = inet_addr(address);
    config.SubnetMask = inet_addr("255.0.0.0");
    config.Gateway = inet_addr("127.0.0.1");
    config.ChangeFlag = 1;
    return config;
}

// The refused requests come first, since the accepted one moves the device. Afterwards device 2 is
// found at the new address and a login there succeeds.
TEST_F(CKorrinTest, AddressChangeWithoutLoginNeedsTheDevicesLogin) {
    KorrinNetworkConfig config = AddressChange("admin", "wrong", "127.0.0.52");
    EXPECT_EQ(Korrin_SetConfigWithoutLogin(KORRIN_CONFIG_NETWORK, -1, &config, sizeof config, 7000), KORRIN_ERR_REFUSED);
    config = AddressChange("admin", "admin", "127.0.0.52");
    EXPECT_EQ(Korrin_SetConfigWithoutLogin(KORRIN_CONFIG_NETWORK, -1, &config, sizeof config - 1, 7000),
              KORRIN_ERR_BAD_ARGUMENT);
    EXPECT_EQ(Korrin_SetConfigWithoutLogin(21, -1, &config, sizeof config, 7000), KORRIN_ERR_NOT_SUPPORTED);
    ASSERT_EQ(Korrin_SetConfigWithoutLogin(KORRIN_CONFIG_NETWORK, -1, &config, sizeof config, 7000), 1);
    EXPECT_EQ(World().FindDevice(QStringLiteral("127.0.0.52"), 9000), 2);
    int32_t error = 0;
    EXPECT_GT(Korrin_Login("127.0.0.52", 9000, "admin", "admin", nullptr, &error, 0), 0);
}

struct SUpgradeCall {
    int32_t login, upgrade, total, sent, state;
};

// Asks for the state while the callback is running, so each recorded progress figure is paired
// with the state of that moment. The library has to allow this call from within its own callback.
void KORRIN_CALL OnUpgrade(int32_t login, int32_t upgrade, int32_t total, int32_t sent, void* user) {
    static_cast<CCallRecorder<SUpgradeCall>*>(user)->Add({login, upgrade, total, sent, Korrin_GetUpgradeState(upgrade)});
}

TEST_F(CKorrinTest, FileUpgradeRunsToTheEndAndTheDeviceRestarts) {
    QTemporaryFile image;
    ASSERT_TRUE(image.open());
    image.write(QByteArray(10000, 'F'));
    // The library opens the image by its path, so the bytes must have left Qt's write buffer
    // before the upgrade starts.
    image.flush();
    const int32_t login = LoginAdmin(2);
    CCallRecorder<SUpgradeCall> calls;
    const QByteArray path = QFile::encodeName(image.fileName());
    const int32_t upgrade = Korrin_StartUpgrade(login, path.constData(), 0, &OnUpgrade, &calls);
    ASSERT_GT(upgrade, 0);
    // A second start while the first is under way gets no handle, and the running upgrade has to
    // carry on undisturbed.
    EXPECT_EQ(Korrin_StartUpgrade(login, path.constData(), 0, &OnUpgrade, &calls), 0);
    EXPECT_EQ(Korrin_GetLastError(), KORRIN_ERR_UPGRADE_BUSY);
    // Progress calls arrive until the state is final, so waiting for a fixed number of them would
    // not do. Once done, the last call must report all 10000 bytes.
    ASSERT_TRUE(calls.WaitUntil([](const std::vector<SUpgradeCall>& v) {
        return !v.empty() && v.back().state == KORRIN_UPGRADE_DONE;
    }));
    const auto values = calls.Values();
    for (const SUpgradeCall& call : values) {
        EXPECT_EQ(call.login, login);
        EXPECT_EQ(call.upgrade, upgrade);
        EXPECT_EQ(call.total, 10000);
    }
    EXPECT_EQ(values.back().sent, 10000);
    EXPECT_EQ(values.front().state, KORRIN_UPGRADE_RUNNING);
    ASSERT_TRUE(disconnects.WaitFor(1));
    SDevEmuDeviceConfig device;
    ASSERT_TRUE(World().Device(2, device));
    EXPECT_EQ(device.version.toStdString(), "V2.0.0");
    // The handle stays valid after the upgrade has finished and is released only here; from then
    // on its state reads 0.
    EXPECT_NE(Korrin_CloseUpgrade(upgrade), 0);
    EXPECT_EQ(Korrin_GetUpgradeState(upgrade), 0);
}

TEST_F(CKorrinTest, FailingUpgradeReportsTotalZeroWithTheError) {
    SDevEmuWorldSettings world = CDevEmuWorldFile::Demo();
    // Index 1 is the device that LoginAdmin(2) reaches. The changed world has to be loaded before
    // the login, so that the session belongs to it.
    world.devices[1].upgrade.result = EDevEmuUpgradeResult::Fail;
    world.devices[1].upgrade.atPerMille = 300;
    World().Load(world);
    const int32_t login = LoginAdmin(2);
    CCallRecorder<SUpgradeCall> calls;
    const int32_t upgrade = Korrin_StartOnlineUpgrade(login, "", 0, &OnUpgrade, &calls);
    ASSERT_GT(upgrade, 0);
    ASSERT_TRUE(calls.WaitUntil([](const std::vector<SUpgradeCall>& v) {
        return !v.empty() && v.back().state == KORRIN_UPGRADE_FAILED;
    }));
    // On failure the two numbers change their meaning: total is 0 and sent carries a negative
    // error. Code that computes a percentage must test total before dividing by it.
    EXPECT_EQ(calls.Values().back().total, 0);
    EXPECT_LT(calls.Values().back().sent, 0);
    EXPECT_NE(Korrin_CloseUpgrade(upgrade), 0);
    EXPECT_EQ(World().OpenUpgrades(), 0);
    // A missing image is noticed at the start, so there is no handle to close and the reason comes
    // from Korrin_GetLastError.
    EXPECT_EQ(Korrin_StartUpgrade(login, "/nonexistent/firmware.bin", 0, &OnUpgrade, &calls), 0);
    EXPECT_EQ(Korrin_GetLastError(), KORRIN_ERR_NOT_FOUND);
}

}  // namespace
