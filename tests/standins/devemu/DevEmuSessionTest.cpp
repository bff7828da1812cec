// Logins, lock-out, forced errors, dropped connections, alarms, and the
// introspection that shows nothing is left open.
#include "DevEmuTestSupport.h"

#include <atomic>

namespace {

// One login attempt and the answer it must get. vendor has a default, so a row that does not care
// about it can leave it out.
struct SLoginCase {
    const char* name;
    const char* address;
    const char* user;
    const char* password;
    EDevEmuError expected;
    const char* vendor = "";
};

class DevEmuLogin : public CDevEmuTest, public ::testing::WithParamInterface<SLoginCase> {};

TEST_P(DevEmuLogin, AnswersAndRecordsTheAttempt) {
    const SLoginCase& c = GetParam();
    SDevEmuLoginRequest request;
    request.address = QString::fromLatin1(c.address);
    request.port = 9000;
    request.user = QString::fromLatin1(c.user);
    request.password = QString::fromLatin1(c.password);
    request.vendor = QString::fromLatin1(c.vendor);
    // Starts below zero, so the check for a positive id shows that a successful login really wrote
    // one.
    int session = -1;
    SDevEmuLoginInfo info;
    EXPECT_EQ(world->Login(request, session, info), c.expected);
    EXPECT_EQ(session > 0, c.expected == EDevEmuError::Ok);
    EXPECT_EQ(world->OpenLogins().size(), c.expected == EDevEmuError::Ok ? 1u : 0u);
    // Refused logins and time-outs are recorded as well, so there is one attempt whatever the
    // answer was.
    const auto attempts = world->LoginAttempts();
    ASSERT_EQ(attempts.size(), 1u);
    EXPECT_EQ(attempts[0].result, c.expected);
    if (c.expected == EDevEmuError::Ok) {
        EXPECT_EQ(info.deviceId, 2);
        EXPECT_EQ(info.analogChannels, 4);
        EXPECT_EQ(info.alarmInputs, 4);
    }
}

// The last argument names each case after its row. GoogleTest needs these names to be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DevEmuLogin,
    ::testing::Values(SLoginCase{"RightPassword", "127.0.0.22", "admin", "admin", EDevEmuError::Ok},
                      SLoginCase{"WrongPassword", "127.0.0.22", "admin", "x", EDevEmuError::WrongPassword},
                      SLoginCase{"UnknownUser", "127.0.0.22", "nobody", "admin", EDevEmuError::NoSuchUser},
                      SLoginCase{"NobodyAtTheAddress", "127.0.0.99", "admin", "admin", EDevEmuError::Timeout},
                      SLoginCase{"OwnVendor", "127.0.0.22", "admin", "admin", EDevEmuError::Ok, "maker"},
                      SLoginCase{"OtherVendorsDevice", "127.0.0.22", "admin", "admin", EDevEmuError::Timeout, "hikvision"}),
    [](const auto& info) { return std::string(info.param.name); });

// Logs in as admin at the address of device 1, so a test that uses this must set its faults or
// read its settings on device 1. Only the password varies.
SDevEmuLoginRequest Request(const char* password) {
    SDevEmuLoginRequest request;
    request.address = QStringLiteral("127.0.0.21");
    request.port = 9000;
    request.user = QStringLiteral("admin");
    request.password = QString::fromLatin1(password);
    return request;
}

TEST_F(CDevEmuTest, LocksTheUserAfterTooManyWrongPasswordsUntilTheLockEnds) {
    // Takes the number of tries and the lock time from the device itself, so the test follows the
    // demo world when they change.
    SDevEmuDeviceConfig device;
    ASSERT_TRUE(world->Device(1, device));
    int session = 0;
    SDevEmuLoginInfo info;
    // The try that reaches the limit still answers WrongPassword. With lockAfter at 3, tries one
    // to three say WrongPassword and the fourth says UserLocked, even with the right password.
    for (int i = 0; i < device.lockAfter; ++i)
        EXPECT_EQ(world->Login(Request("bad"), session, info), EDevEmuError::WrongPassword);
    EXPECT_EQ(world->Login(Request("admin"), session, info), EDevEmuError::UserLocked);
    // The lock lasts lockMs scaled; wait it out in steps, without a deadline on it.
    EDevEmuError result = EDevEmuError::UserLocked;
    // Each step waits a tenth of the lock, up to 200 steps or twenty lock times. Tries made while
    // locked must not start the lock again, or it would never end at this pace.
    for (int i = 0; i < 200 && result == EDevEmuError::UserLocked; ++i) {
        std::this_thread::sleep_for(CDevEmuTimescale::Scaled(device.lockMs / 10));
        result = world->Login(Request("admin"), session, info);
    }
    EXPECT_EQ(result, EDevEmuError::Ok);
}

TEST_F(CDevEmuTest, KnobsForceTheLoginAnswer) {
    struct SCase {
        const char* name;
        SDevEmuFaults faults;
        EDevEmuError expected;
    };
    SDevEmuFaults forced;
    // The error to give and the switch that turns it on are separate fields; both are set here.
    forced.forceLoginError = true;
    forced.loginError = EDevEmuError::Blocked;
    SDevEmuFaults offline;
    offline.offline = true;
    SDevEmuFaults slow;
    slow.connectDelayMs = 6000;    // longer than the 5000 ms time-out
    SDevEmuFaults delayed;
    delayed.connectDelayMs = 1000;
    const SCase cases[] = {{"Forced", forced, EDevEmuError::Blocked},
                           {"Offline", offline, EDevEmuError::Timeout},
                           {"SlowerThanTheTimeOut", slow, EDevEmuError::Timeout},
                           {"DelayedWithinTheTimeOut", delayed, EDevEmuError::Ok}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world. Each hands over a complete set of faults, so no knob of the
        // case before it stays on.
        ASSERT_TRUE(world->SetFaults(1, c.faults));
        int session = 0;
        SDevEmuLoginInfo info;
        EXPECT_EQ(world->Login(Request("admin"), session, info), c.expected);
        // session stays 0 when the login is refused, so only a granted one is logged out before
        // the next case.
        if (session) world->Logout(session);
    }
}

TEST_F(CDevEmuTest, DropCallsTheDisconnectListenerAndClosesEverything) {
    std::mutex mutex;
    std::vector<int> dropped;
    // The listener may run on another thread than the test, so dropped is guarded.
    world->SetDisconnectListener([&](int session, const QString& address, int port) {
        std::lock_guard<std::mutex> lock(mutex);
        dropped.push_back(session);
        EXPECT_EQ(address, "127.0.0.21");
        EXPECT_EQ(port, 9000);
    });
    const int session = LoginAdmin(1);
    CFrameCollector frames;
    int stream = 0;
    ASSERT_EQ(world->OpenStream(session, 0, 1, frames.Callback(), stream), EDevEmuError::Ok);
    ASSERT_TRUE(world->DropDevice(1));
    // Waits for queued callbacks to finish. Without it dropped could be read before the listener
    // has run.
    world->DrainCallbacks();
    // The whole list is compared, so a second call for the same session would fail too.
    EXPECT_EQ(dropped, std::vector<int>{session});
    EXPECT_TRUE(world->OpenLogins().empty());
    EXPECT_TRUE(world->OpenStreams().empty());
    // The drop already ended the session, so its id is unknown to Logout.
    EXPECT_EQ(world->Logout(session), EDevEmuError::NotLoggedIn);
}

TEST_F(CDevEmuTest, DropKnobCutsEveryPeriod) {
    // Raised in the listener and read by the waiting test, hence atomic.
    std::atomic<int> drops{0};
    world->SetDisconnectListener([&](int, const QString&, int) { ++drops; });
    SDevEmuFaults faults;
    faults.dropEveryMs = 2000;
    ASSERT_TRUE(world->SetFaults(1, faults));
    for (int round = 0; round < 2; ++round) {
        // A new login is needed in each round, because the drop before it closed the old one.
        LoginAdmin(1);
        // Polls for up to 10 seconds until the count passes the round: round 0 waits for one drop,
        // round 1 for two.
        for (int i = 0; i < 2000 && drops.load() <= round; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(drops.load(), round + 1);
    }
    EXPECT_TRUE(world->OpenLogins().empty());
}

TEST_F(CDevEmuTest, AlarmsReachOnlySubscribedSessions) {
    std::mutex mutex;
    std::vector<std::pair<int, int>> received;   // session, event
    world->SetAlarmListener([&](int session, const SDevEmuAlarm& alarm) {
        std::lock_guard<std::mutex> lock(mutex);
        received.push_back({session, alarm.event});
    });
    const int subscribed = LoginAdmin(2);
    // A second session on the same device that never subscribes, to show that alarms go by session
    // and not by device.
    const int silent = LoginAdmin(2);
    ASSERT_EQ(world->SubscribeAlarms(subscribed, true), EDevEmuError::Ok);
    ASSERT_TRUE(world->RaiseAlarm(2, {4, 1, true}));
    world->DrainCallbacks();
    // Exactly one entry: the subscribed session got event 4 and the silent one got nothing.
    EXPECT_EQ(received, (std::vector<std::pair<int, int>>{{subscribed, 4}}));
    ASSERT_EQ(world->SubscribeAlarms(subscribed, false), EDevEmuError::Ok);
    ASSERT_TRUE(world->RaiseAlarm(2, {5, 0, true}));
    // The drain matters although nothing is expected: an alarm still queued would otherwise arrive
    // after the check and go unseen.
    world->DrainCallbacks();
    EXPECT_EQ(received.size(), 1u);
    world->Logout(silent);
    world->Logout(subscribed);
}

TEST_F(CDevEmuTest, NothingStaysOpenAfterLogout) {
    const int session = LoginAdmin(1);
    // These collectors are destroyed at the end of the test body, before TearDown removes the
    // world. The Logout below must therefore have ended their callbacks.
    CFrameCollector main, sub, talkAudio;
    int s1 = 0, s2 = 0, talk = 0;
    ASSERT_EQ(world->OpenStream(session, 0, 0, main.Callback(), s1), EDevEmuError::Ok);
    ASSERT_EQ(world->OpenStream(session, 0, 1, sub.Callback(), s2), EDevEmuError::Ok);
    ASSERT_EQ(world->SubscribeAlarms(session, true), EDevEmuError::Ok);
    ASSERT_EQ(world->StartTalk(session, talkAudio.Callback(), talk), EDevEmuError::Ok);
    const uint8_t block[320] = {};
    ASSERT_EQ(world->SendTalk(talk, block, sizeof block), EDevEmuError::Ok);
    // The count is kept per device, here device 1, and one SendTalk call counts as one frame.
    EXPECT_EQ(world->TalkFramesReceived(1), 1);
    // Polls Count(), which takes in frames of every kind, because WaitForPictures leaves audio
    // out. Gives up after 10 seconds.
    for (int i = 0; i < 2000 && talkAudio.Count() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GT(talkAudio.Count(), 0u);
    EXPECT_EQ(talkAudio.All()[0].bytes.size(), 320u);
    EXPECT_EQ(world->OpenStreams().size(), 2u);
    ASSERT_EQ(world->OpenLogins().size(), 1u);
    EXPECT_TRUE(world->OpenLogins()[0].alarmSubscribed);

    // Neither the streams nor the talk are stopped by hand. Logout alone has to close them and end
    // the alarm subscription.
    ASSERT_EQ(world->Logout(session), EDevEmuError::Ok);
    EXPECT_TRUE(world->OpenLogins().empty());
    EXPECT_TRUE(world->OpenStreams().empty());
    EXPECT_EQ(world->OpenTalks(), 0);
    // Taken after Logout has returned, so any increase during the next 100 ms is a callback that
    // came too late.
    const size_t afterMain = main.Count();
    const size_t afterSub = sub.Count();
    const size_t afterTalk = talkAudio.Count();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(main.Count(), afterMain);
    EXPECT_EQ(sub.Count(), afterSub);
    EXPECT_EQ(talkAudio.Count(), afterTalk);
}

}  // namespace
