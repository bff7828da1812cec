// What a device holds and does besides streams: records by rule, firmware
// upgrades, address change by MAC, configuration saves, LAN search, reboot.
#include "DevEmuRecordRule.h"
#include "DevEmuTestSupport.h"

#include <QDateTime>

namespace {

// A fixed noon in local time, so that the record counts do not depend on when the tests run. It is
// local because the rules count from local midnight and the clock test expects the same wall time
// back as text.
const int64_t kNow = QDateTime(QDate(2026, 3, 10), QTime(12, 0)).toSecsSinceEpoch();

// Reads a rule's records the way a client does that gets at most 512 at a time: each search starts
// where the last record of the page before ended.
TEST(DevEmuRecordRuleTest, PagesThroughEveryRecordOfTheRule) {
    SDevEmuRecordRule rule;
    rule.days = 1;
    rule.everyMinutes = 1;
    rule.lengthMinutes = 1;
    rule.kinds = QStringLiteral("RM");
    const int64_t begin = CDevEmuRecordRule::LocalMidnight(kNow) - 86400;
    const std::vector<SDevEmuRecordRule> rules{rule};
    // Yesterday and this morning: 1440 + 720 one-minute records.
    int64_t from = begin;
    size_t total = 0;
    std::vector<size_t> pages;
    for (;;) {
        // The two zeros are the channel and the kind, where 0 stands for every kind. kNow is
        // passed twice, as the end of the range and as the present moment.
        const auto page = CDevEmuRecordRule::Find(rules, 0, 0, from, kNow, 512, kNow);
        pages.push_back(page.size());
        total += page.size();
        // A page that is not full is the last one. If the total were a multiple of 512, one more
        // search would return an empty page and end the loop here.
        if (page.size() < 512) break;
        // Without progress the same page would come back for ever, so this has to be fatal.
        ASSERT_GT(page.back().end, from);
        from = page.back().end;
    }
    EXPECT_EQ(total, 2160u);
    // Four full pages make 2048 records and leave 112 of the 2160. A record returned twice or
    // skipped at a page border would change the last number.
    EXPECT_EQ(pages, (std::vector<size_t>{512, 512, 512, 512, 112}));
}

// The rule keeps its default timing, which gives 24 records of 30 minutes for the day. The kinds
// string is used in turn, one letter per record, so record 7 has letter 7 % 5 = 2, an H.
TEST(DevEmuRecordRuleTest, NamesCarryTheKindMarkerAndFilterByKind) {
    SDevEmuRecordRule rule;
    rule.channel = 1;
    rule.kinds = QStringLiteral("RMHA-");
    const std::vector<SDevEmuRecordRule> rules{rule};
    const int64_t midnight = CDevEmuRecordRule::LocalMidnight(kNow);
    const auto all = CDevEmuRecordRule::Find(rules, 1, 0, midnight - 86400, midnight, 100, kNow);
    ASSERT_EQ(all.size(), 24u);
    const char* markers[] = {"[R]", "[M]", "[H]", "[A]"};
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].kind, "RMHA-"[i % 5]);
        // The fifth kind, the dash, has no marker, so its file name must not contain a bracket at
        // all.
        if (i % 5 < 4) {
            EXPECT_TRUE(all[i].fileName.contains(QLatin1String(markers[i % 5])));
        } else {
            EXPECT_FALSE(all[i].fileName.contains(QLatin1Char('[')));
        }
        EXPECT_EQ(all[i].end - all[i].begin, 30 * 60);
    }
    // Of the 24 records, M falls on numbers 1, 6, 11, 16 and 21, hence five. The kind filter picks
    // from the finished sequence and does not restart the turn.
    const auto motion = CDevEmuRecordRule::Find(rules, 1, 'M', midnight - 86400, midnight, 100, kNow);
    EXPECT_EQ(motion.size(), 5u);
    EXPECT_TRUE(CDevEmuRecordRule::Find(rules, 0, 0, midnight - 86400, midnight, 100, kNow).empty());
}

TEST_F(CDevEmuTest, RecordSearchNeedsALoginAndHonoursItsFailureKnob) {
    std::vector<SDevEmuRecord> records;
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    EXPECT_EQ(world->FindRecords(12345, 0, 0, now - 86400, now, 10, records), EDevEmuError::NotLoggedIn);
    const int session = LoginAdmin(2);
    // The same search succeeds before the knob is turned, so the failure further down can only
    // come from the knob. Ten is the limit passed in, not the number of records the day holds.
    EXPECT_EQ(world->FindRecords(session, 3, 0, now - 86400, now, 10, records), EDevEmuError::Ok);
    EXPECT_EQ(records.size(), 10u);
    SDevEmuFaults faults;
    faults.searchFailure = true;
    world->SetFaults(2, faults);
    EXPECT_EQ(world->FindRecords(session, 3, 0, now - 86400, now, 10, records), EDevEmuError::Failed);
    world->Logout(session);
}

// The point in atPerMille is where a failing or stalling script stops; the successful one leaves
// it at 0. The last two progress values are what the callback must have reported when the script
// has run its course.
struct SUpgradeCase {
    const char* name;
    EDevEmuUpgradeResult result;
    int atPerMille;
    EDevEmuUpgradeState lastState;
    int lastPerMille;
    bool reboots;
};

class DevEmuUpgradeScript : public CDevEmuTest, public ::testing::WithParamInterface<SUpgradeCase> {};

TEST_P(DevEmuUpgradeScript, PlaysTheScript) {
    const SUpgradeCase& c = GetParam();
    SDevEmuWorldSettings settings = CDevEmuWorldFile::Demo();
    settings.devices[0].upgrade.result = c.result;
    settings.devices[0].upgrade.atPerMille = c.atPerMille;
    settings.devices[0].upgrade.newVersion = QStringLiteral("V3.1.4");
    world->Load(settings);
    std::atomic<int> disconnects{0};
    world->SetDisconnectListener([&](int, const QString&, int) { ++disconnects; });
    const int session = LoginAdmin(1);

    // The progress arrives through a callback while the test waits, so the list is touched only
    // under the mutex. These variables are captured by reference and must outlive the upgrade.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<int, EDevEmuUpgradeState>> progress;
    int upgrade = 0;
    ASSERT_EQ(world->StartUpgrade(session, 1 << 20, [&](int perMille, EDevEmuUpgradeState state) {
        std::lock_guard<std::mutex> lock(mutex);
        progress.push_back({perMille, state});
        changed.notify_all();
    }, upgrade), EDevEmuError::Ok);
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Waiting gives up the lock, which lets the callback add its entry. The condition looks at
        // state and position together: a stalled upgrade stays Running, so the state alone would
        // already match at its first report.
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] {
            return !progress.empty() && progress.back().first == c.lastPerMille &&
                   progress.back().second == c.lastState;
        }));
        for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i].first, progress[i - 1].first);
    }
    // The upgrade is stopped and the callbacks drained before anything is counted, since the
    // disconnect counter is raised from a callback too.
    world->StopUpgrade(upgrade);
    world->DrainCallbacks();
    SDevEmuDeviceConfig device;
    world->Device(1, device);
    // Only the successful script restarts the device. That one event shows in four places: a
    // reboot entry, the new version, one disconnect and no login left. The other two scripts keep
    // V1.0.0 and the open login.
    EXPECT_EQ(world->Reboots().size(), c.reboots ? 1u : 0u);
    EXPECT_EQ(device.version, c.reboots ? "V3.1.4" : "V1.0.0");
    EXPECT_EQ(disconnects.load(), c.reboots ? 1 : 0);
    EXPECT_EQ(world->OpenLogins().size(), c.reboots ? 0u : 1u);
    EXPECT_EQ(world->OpenUpgrades(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DevEmuUpgradeScript,
    ::testing::Values(
        SUpgradeCase{"Ok", EDevEmuUpgradeResult::Ok, 0, EDevEmuUpgradeState::Done, 1000, true},
        SUpgradeCase{"FailAt300", EDevEmuUpgradeResult::Fail, 300, EDevEmuUpgradeState::Failed, 300, false},
        SUpgradeCase{"StallAt600", EDevEmuUpgradeResult::Stall, 600, EDevEmuUpgradeState::Running, 600, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CDevEmuTest, RebootKeepsTheDeviceAwayForItsDowntime) {
    SDevEmuWorldSettings settings = CDevEmuWorldFile::Demo();
    settings.devices[1].upgrade.rebootMs = 100000;   // 1 s scaled: longer than the login below
    world->Load(settings);
    const int session = LoginAdmin(2);
    ASSERT_EQ(world->Reboot(session), EDevEmuError::Ok);
    EXPECT_TRUE(world->OpenLogins().empty());
    // The request is filled in by hand because this login is meant to fail.
    SDevEmuLoginRequest request;
    request.address = QStringLiteral("127.0.0.22");
    request.port = 9000;
    request.user = request.password = QStringLiteral("admin");
    request.timeoutMs = 100;
    int again = 0;
    SDevEmuLoginInfo info;
    EXPECT_EQ(world->Login(request, again, info), EDevEmuError::Timeout);
    std::vector<SDevEmuLanAnswer> answers;
    ASSERT_EQ(world->LanSearch(answers), EDevEmuError::Ok);
    // A device that is restarting does not answer the LAN search either.
    EXPECT_EQ(answers.size(), settings.devices.size() - 1) << "all but the rebooting device";
}

struct SAddressCase {
    const char* name;
    const char* mac;
    const char* password;
    const char* address;
    EDevEmuError expected;
};

class DevEmuAddressChange : public CDevEmuTest, public ::testing::WithParamInterface<SAddressCase> {};

TEST_P(DevEmuAddressChange, MovesOnlyTheRightDeviceWithTheRightPassword) {
    const SAddressCase& c = GetParam();
    SDevEmuDeviceConfig device;
    // Taken before the change, so that the old address is still known for the check that nobody
    // answers there after a move.
    world->Device(2, device);
    SDevEmuAddressChange change{QString::fromLatin1(c.mac), QStringLiteral("admin"),
                                QString::fromLatin1(c.password), QString::fromLatin1(c.address),
                                QStringLiteral("255.255.0.0"), QString()};
    EXPECT_EQ(world->ChangeAddressByMac(change), c.expected);
    const bool moved = c.expected == EDevEmuError::Ok;
    // FindDevice gives the id of the device at an address, or 0 for none. After a refused change
    // the wanted address is normally empty; only in the TakenAddress case does it belong to device
    // 1.
    EXPECT_EQ(world->FindDevice(QString::fromLatin1(c.address), 9000), moved ? 2 : (c.address == QLatin1String("127.0.0.21") ? 1 : 0));
    EXPECT_EQ(world->FindDevice(device.address, 9000), moved ? 0 : 2);
    EXPECT_EQ(world->AddressChanges().size(), moved ? 1u : 0u);
}

// The first two rows write the same MAC in capitals and with dashes, and both must reach device 2.
// An unknown MAC ends in Timeout and not in a refusal, as no device feels addressed.
INSTANTIATE_TEST_SUITE_P(
    Cases, DevEmuAddressChange,
    ::testing::Values(
        SAddressCase{"Moves", "02:5A:45:00:00:02", "admin", "127.0.0.72", EDevEmuError::Ok},
        SAddressCase{"MacWithDashes", "02-5a-45-00-00-02", "admin", "127.0.0.73", EDevEmuError::Ok},
        SAddressCase{"WrongPassword", "02:5a:45:00:00:02", "bad", "127.0.0.74", EDevEmuError::WrongPassword},
        SAddressCase{"UnknownMac", "02:5a:45:00:00:99", "admin", "127.0.0.75", EDevEmuError::Timeout},
        SAddressCase{"OffTheHost", "02:5a:45:00:00:02", "admin", "10.0.0.5", EDevEmuError::BadArgument},
        SAddressCase{"TakenAddress", "02:5a:45:00:00:02", "admin", "127.0.0.21", EDevEmuError::Refused}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CDevEmuTest, ConfigurationSaveAnswersTheKnob) {
    SDevEmuWorldSettings settings = CDevEmuWorldFile::Demo();
    settings.devices[0].configs[{51, 0}] = QByteArray(16, '\0');
    world->Load(settings);
    const int session = LoginAdmin(1);
    const QByteArray written(16, 'x');
    const EDevEmuError knobs[] = {EDevEmuError::Ok, EDevEmuError::SavedNeedsReboot,
                                  EDevEmuError::SaveFailed, EDevEmuError::Unsupported};
    for (EDevEmuError knob : knobs) {
        SCOPED_TRACE(DevEmuErrorName(knob));
        // Loading again for each knob puts the sixteen zero bytes back; otherwise a record stored
        // in an earlier round would hide that a later one was rejected.
        world->Load(settings);
        const int s = LoginAdmin(1);
        SDevEmuFaults faults;
        faults.configSaveResult = knob;
        world->SetFaults(1, faults);
        EXPECT_EQ(world->SetConfig(s, 51, 0, written), knob);
        QByteArray read;
        ASSERT_EQ(world->GetConfig(s, 51, 0, read), EDevEmuError::Ok);
        // SavedNeedsReboot counts as stored: the new bytes can be read back at once, before any
        // reboot.
        const bool stored = knob == EDevEmuError::Ok || knob == EDevEmuError::SavedNeedsReboot;
        EXPECT_EQ(read, stored ? written : QByteArray(16, '\0'));
    }
    // One entry per knob, so rejected writes are listed as well, and the list survives the loads
    // in between.
    EXPECT_EQ(world->ConfigWrites().size(), 4u);
    (void)session;
}

TEST_F(CDevEmuTest, LanSearchAnswersAndFails) {
    SDevEmuWorldSettings settings = CDevEmuWorldFile::Demo();
    settings.devices.resize(3);   // the maker's camera and two recorders
    // With the second device offline, the third one is the second answer below, and it comes
    // without a serial.
    settings.devices[2].lanSearchSerial = false;
    settings.devices[1].faults.offline = true;
    world->Load(settings);
    std::vector<SDevEmuLanAnswer> answers;
    ASSERT_EQ(world->LanSearch(answers), EDevEmuError::Ok);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].address, "127.0.0.21");
    EXPECT_FALSE(answers[0].serial.isEmpty());
    EXPECT_EQ(answers[1].mac, "02:5a:45:00:00:03");
    EXPECT_TRUE(answers[1].serial.isEmpty());
    ASSERT_EQ(world->LanSearch(answers, QStringLiteral("maker")), EDevEmuError::Ok);
    EXPECT_EQ(answers.size(), 2u);
    // The three devices kept by the resize are all the maker's, so this search succeeds with an
    // empty list.
    ASSERT_EQ(world->LanSearch(answers, QStringLiteral("dahua")), EDevEmuError::Ok);
    EXPECT_TRUE(answers.empty());
    settings.lanSearchFailure = true;
    world->Load(settings);
    EXPECT_EQ(world->LanSearch(answers), EDevEmuError::Failed);
}

TEST_F(CDevEmuTest, RecordsPtzClockAndTalkRefusal) {
    // The session is opened before the talk fault is set, so the refusal also meets a login that
    // already exists.
    const int session = LoginAdmin(2);
    SDevEmuPtzCall call;
    call.channel = 1;
    call.command = 4;
    call.p1 = 5;
    ASSERT_EQ(world->Ptz(session, call), EDevEmuError::Ok);
    ASSERT_EQ(world->PtzLog().size(), 1u);
    EXPECT_EQ(world->PtzLog()[0].deviceId, 2);
    EXPECT_EQ(world->PtzLog()[0].p1, 5);
    ASSERT_EQ(world->SetClock(session, kNow), EDevEmuError::Ok);
    ASSERT_EQ(world->ClockSets().size(), 1u);
    EXPECT_EQ(world->ClockSets()[0].what, "2026-03-10T12:00:00");
    SDevEmuFaults faults;
    faults.talkRefused = true;
    world->SetFaults(2, faults);
    int talk = 0;
    EXPECT_EQ(world->StartTalk(session, {}, talk), EDevEmuError::Refused);
    world->Logout(session);
}

TEST_F(CDevEmuTest, DeviceLogKeepsWhatHappenedInOrderAndPages) {
    SDevEmuWorldSettings settings = CDevEmuWorldFile::Demo();
    settings.devices[1].configs[{51, 0}] = QByteArray(4, '\0');
    world->Load(settings);
    const int first = LoginAdmin(2);
    world->RaiseAlarm(2, {1, 2, true});
    world->SetConfig(first, 51, 0, QByteArray(4, 'x'));
    world->Logout(first);
    const int session = LoginAdmin(2);
    std::vector<SDevEmuLogEntry> entries;
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    ASSERT_EQ(world->QueryLog(session, now - 60, now + 60, {}, 0, 128, entries), EDevEmuError::Ok);
    std::vector<QString> types;
    for (const SDevEmuLogEntry& e : entries) types.push_back(e.type);
    // The last LogIn is the session that asks: its own login is already in the log.
    EXPECT_EQ(types, (std::vector<QString>{"LogIn", "EventStart", "SaveConfig", "LogOut", "LogIn"}));
    EXPECT_EQ(entries[0].data, "admin,client");
    EXPECT_EQ(entries[1].data, "LocalAlarm 03");

    // A limit of 1 cuts the page after the first LogIn, and the next query goes on from the
    // position behind it.
    ASSERT_EQ(world->QueryLog(session, now - 60, now + 60, {QStringLiteral("LogIn")}, 0, 1, entries),
              EDevEmuError::Ok);
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_EQ(world->QueryLog(session, now - 60, now + 60, {QStringLiteral("LogIn")},
                              entries[0].position + 1, 128, entries), EDevEmuError::Ok);
    ASSERT_EQ(entries.size(), 1u);
    // Positions count through the whole log and not through the matches. The second LogIn is the
    // fifth entry, so it has position 4 although the filter passed over three entries before it.
    EXPECT_EQ(entries[0].position, 4u);
    // A time range without entries is a successful query with an empty list, unlike the missing
    // login below, which is an error.
    ASSERT_EQ(world->QueryLog(session, now + 60, now + 120, {}, 0, 128, entries), EDevEmuError::Ok);
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(world->QueryLog(0, now - 60, now + 60, {}, 0, 128, entries), EDevEmuError::NotLoggedIn);
    world->Logout(session);
}

}  // namespace
