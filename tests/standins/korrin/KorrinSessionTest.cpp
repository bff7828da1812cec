// Logins by address and serial with the device description, the SDK's login
// errors, the connect time-out, dropped connections and what a logout leaves
// open in the emulator.
#include "KorrinTestSupport.h"

#include <cstddef>
#include <cstring>

// libx265 keeps some encoder tables until the process ends.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    // LeakSanitizer's runtime looks this function up by its plain name. It therefore needs C
    // linkage and default visibility, and it has to stay outside the unnamed namespace below.
    return "leak:libx265.so\n";
}

namespace {

// Callers and library share this record as plain memory, so its layout is part of the interface; a
// member added or resized in front of these would stop the build here.
static_assert(offsetof(KorrinDeviceInfo, SerialNumber) == 224, "serial at 224");
static_assert(offsetof(KorrinDeviceInfo, AnalogChannels) == 288, "analog channels at 288");
static_assert(offsetof(KorrinDeviceInfo, AlarmInputs) == 296, "alarm inputs at 296");
static_assert(offsetof(KorrinDeviceInfo, AlarmOutputs) == 300, "alarm outputs at 300");
static_assert(offsetof(KorrinDeviceInfo, DigitalChannels) == 324, "digital channels at 324");
static_assert(offsetof(KorrinDeviceInfo, DeviceType) == 332, "device type at 332");

TEST_F(CKorrinTest, AddressLoginDescribesTheDevice) {
    KorrinDeviceInfo info;
    // Filled with 0x5A so that the zeros expected below, down to the reserved bytes, must have
    // been written by the login and cannot be left over from an empty record.
    std::memset(&info, 0x5A, sizeof info);
    const int32_t login = LoginAdmin(2, &info);
    EXPECT_EQ(info.AnalogChannels, 4);
    EXPECT_EQ(info.DigitalChannels, 0);
    EXPECT_EQ(info.AlarmInputs, 4);
    EXPECT_EQ(info.AlarmOutputs, 1);
    EXPECT_EQ(info.DeviceType, 0);
    EXPECT_EQ(info.VideoOutputs, 1) << "a recorder has a video output";
    EXPECT_STREQ(info.SerialNumber, "ZDEMO0000002");
    EXPECT_STREQ(info.DeviceName, "Demo 4-channel recorder");
    EXPECT_EQ(info.Reserved[0], 0);
    const auto open = World().OpenLogins();
    ASSERT_EQ(open.size(), 1u);
    // The handle given to the caller is the same number the emulator keeps as its session, which
    // lets other tests match the two directly.
    EXPECT_EQ(open[0].session, login);
    EXPECT_EQ(open[0].deviceId, 2);
}

TEST_F(CKorrinTest, ACameraLoginDescribesACameraWithoutVideoOutput) {
    KorrinDeviceInfo info {};
    LoginAdmin(1, &info);
    EXPECT_EQ(info.DeviceType, 2);
    EXPECT_EQ(info.AnalogChannels, 1);
    EXPECT_EQ(info.VideoOutputs, 0);
}

// The connect kind decides how the first argument is read, here as a serial number. Four digital
// and no analog channels tell device 3 from the recorder at 2, where it is the other way round.
TEST_F(CKorrinTest, SerialLoginReachesTheDeviceOfTheSerial) {
    KorrinDeviceInfo info {};
    int32_t error = 1;
    const int32_t login = Korrin_Login("ZDEMO0000003", 9000, "admin", "admin", &info, &error, KORRIN_CONNECT_SERIAL);
    ASSERT_GT(login, 0);
    EXPECT_EQ(info.DigitalChannels, 4);
    EXPECT_EQ(info.AnalogChannels, 0);
    EXPECT_EQ(World().OpenLogins().at(0).deviceId, 3);
}

// Korrin_LoginEx has its last two parameters in the opposite order to Korrin_Login: the kind comes
// first, then the pointer for the error.
TEST_F(CKorrinTest, UpgradeLoginTakesTheConnectKindBeforeTheError) {
    KorrinDeviceInfo info {};
    int32_t error = 1;
    const int32_t login = Korrin_LoginEx("127.0.0.21", 9000, "admin", "admin", &info, 1, &error);
    EXPECT_GT(login, 0);
    EXPECT_EQ(error, KORRIN_NOERROR);
    EXPECT_EQ(info.AnalogChannels, 1);
}

struct SFailureCase {
    const char* name;
    const char* address;
    const char* user;
    const char* password;
    const char* forcedError;   // the device's forced login error, or null
    int32_t expected;
};

class KorrinLoginFailure : public CKorrinTest, public ::testing::WithParamInterface<SFailureCase> {};

// Each failure must be visible in three ways: a zero handle, the error parameter and
// Korrin_GetLastError. The attempt count may rise by one only, so a retry inside the library would
// fail the test, even for the address where nobody answers.
TEST_P(KorrinLoginFailure, AnswersZeroWithTheSdkErrorAfterOneAttempt) {
    const SFailureCase& c = GetParam();
    if (c.forcedError) {
        SDevEmuFaults faults;
        faults.forceLoginError = true;
        // Turns the name from the table into the emulator's error value; the assertion catches a
        // misspelt name before it could pass as some other fault. The fault is set on device 2,
        // the one at 127.0.0.22.
        ASSERT_TRUE(DevEmuErrorFromName(QString::fromLatin1(c.forcedError), faults.loginError));
        ASSERT_TRUE(World().SetFaults(2, faults));
    }
    const size_t attemptsBefore = World().LoginAttempts().size();
    int32_t error = 0;
    KorrinDeviceInfo info {};
    EXPECT_EQ(Korrin_Login(c.address, 9000, c.user, c.password, &info, &error, KORRIN_CONNECT_ADDRESS), 0);
    EXPECT_EQ(error, c.expected);
    EXPECT_EQ(Korrin_GetLastError(), c.expected);
    EXPECT_EQ(World().LoginAttempts().size(), attemptsBefore + 1);
    EXPECT_TRUE(World().OpenLogins().empty());
}

// The rows with a forced error use the correct user and password, so the injected fault is the
// sole reason for the refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, KorrinLoginFailure,
    ::testing::Values(
        SFailureCase{"WrongPassword", "127.0.0.22", "admin", "wrong", nullptr, KORRIN_ERR_WRONG_PASSWORD},
        SFailureCase{"UnknownUser", "127.0.0.22", "nobody", "admin", nullptr, KORRIN_ERR_NO_SUCH_USER},
        SFailureCase{"LockedUser", "127.0.0.22", "admin", "admin", "locked", KORRIN_ERR_USER_LOCKED},
        SFailureCase{"BlockedClient", "127.0.0.22", "admin", "admin", "blocked", KORRIN_ERR_BLOCKED},
        SFailureCase{"NoRight", "127.0.0.22", "admin", "admin", "noRight", KORRIN_ERR_NO_RIGHT},
        SFailureCase{"NobodyAtTheAddress", "127.0.0.99", "admin", "admin", nullptr, KORRIN_ERR_TIMEOUT}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CKorrinTest, AbsentAddressTimesOutAfterEveryTryOfTheConnectTime) {
    ASSERT_NE(Korrin_SetConnectTime(5000, 2), 0);
    // A steady clock is not moved by changes of the system time. Only a lower limit is checked,
    // because a busy machine may take longer.
    const auto start = std::chrono::steady_clock::now();
    int32_t error = 0;
    EXPECT_EQ(Korrin_Login("127.0.0.99", 9000, "admin", "admin", nullptr, &error, KORRIN_CONNECT_ADDRESS), 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(error, KORRIN_ERR_TIMEOUT);
    // 5000 ms twice, scaled by the test's factor 0.01.
    EXPECT_GE(waited, std::chrono::milliseconds(100));
}

TEST_F(CKorrinTest, CallsBeforeInitAndOnUnknownHandlesFail) {
    // The library is shut down first to reach the state before Korrin_Init, then started again so
    // that the checks after it meet a running library and fail for their own reasons.
    Korrin_Cleanup();
    int32_t error = 0;
    EXPECT_EQ(Korrin_Login("127.0.0.22", 9000, "admin", "admin", nullptr, &error, 0), 0);
    EXPECT_EQ(error, KORRIN_ERR_NOT_INITIALISED);
    ASSERT_NE(Korrin_Init(nullptr, nullptr), 0);
    EXPECT_EQ(Korrin_Logout(12345), 0);
    EXPECT_EQ(Korrin_GetLastError(), KORRIN_ERR_NOT_LOGGED_IN);
    EXPECT_EQ(Korrin_Login(nullptr, 9000, "admin", "admin", nullptr, &error, 0), 0);
    EXPECT_EQ(error, KORRIN_ERR_BAD_ARGUMENT);
}

// The callback comes from a thread other than the test's, so its data is read only after WaitFor
// has seen the call arrive.
TEST_F(CKorrinTest, DroppedConnectionCallsTheDisconnectCallbackOnALibraryThread) {
    const int32_t login = LoginAdmin(2);
    ASSERT_TRUE(World().DropDevice(2));
    ASSERT_TRUE(disconnects.WaitFor(1));
    const SDisconnect call = disconnects.Values().at(0);
    EXPECT_EQ(call.login, login);
    EXPECT_EQ(call.address, "127.0.0.22");
    EXPECT_EQ(call.port, 9000);
    EXPECT_NE(call.thread, std::this_thread::get_id());
    EXPECT_TRUE(World().OpenLogins().empty());
    // The login is gone from the library too.
    EXPECT_EQ(Korrin_Logout(login), 0);
}

TEST_F(CKorrinTest, LogoutLeavesNoLoginStreamTransferOrTalkOpen) {
    const int32_t login = LoginAdmin(1);
    ASSERT_NE(Korrin_StartAlarm(login), 0);
    KorrinClientInfo client {};
    ASSERT_GT(Korrin_StartRealPlay(login, &client), 0);
    // The same client record is used again with only the stream kind changed, giving two streams
    // on one login.
    client.StreamKind = KORRIN_STREAM_SUB;
    ASSERT_GT(Korrin_StartRealPlay(login, &client), 0);
    ASSERT_GT(Korrin_StartTalk(login, nullptr, nullptr), 0);
    KorrinTimeCondition range {};
    const time_t now = time(nullptr);
    // Takes the local date and hour of three hours ago and drops the minutes; the range then
    // covers the first twenty minutes of that hour. At 14:45 this is 11:00 to 11:20, which lies
    // wholly in the past.
    const KorrinTime begin = [&] {
        struct tm local {};
        const time_t t = now - 3 * 3600;
        localtime_r(&t, &local);
        return KorrinTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 0, local.tm_hour, 0, 0, 0};
    }();
    range.Begin = {begin.Year, begin.Month, begin.Day, begin.Hour, 0, 0};
    range.End = {begin.Year, begin.Month, begin.Day, begin.Hour, 20, 0};
    ASSERT_GT(Korrin_PlayBackByTime(login, &range, nullptr, nullptr, nullptr, nullptr), 0);
    // Counting before the logout proves that there is something to close; otherwise the empty
    // lists afterwards would say nothing.
    EXPECT_EQ(World().OpenStreams().size(), 2u);
    EXPECT_EQ(World().Transfers().size(), 1u);
    EXPECT_EQ(World().OpenTalks(), 1);

    ASSERT_NE(Korrin_Logout(login), 0);
    EXPECT_TRUE(World().OpenLogins().empty());
    EXPECT_TRUE(World().OpenStreams().empty());
    EXPECT_TRUE(World().Transfers().empty());
    EXPECT_EQ(World().OpenTalks(), 0);
    // A logout asked for by the caller must not be reported as a lost connection, and draining
    // gives a late callback the chance to show up.
    World().DrainCallbacks();
    EXPECT_TRUE(disconnects.Values().empty());
}

// Nothing is logged out beforehand: three logins, one with a live stream, are left for
// Korrin_Cleanup to end.
TEST_F(CKorrinTest, CleanupEndsEveryLogin) {
    LoginAdmin(1);
    LoginAdmin(2);
    KorrinClientInfo client {};
    ASSERT_GT(Korrin_StartRealPlay(LoginAdmin(3), &client), 0);
    ASSERT_NE(Korrin_Cleanup(), 0);
    EXPECT_TRUE(World().OpenLogins().empty());
    EXPECT_TRUE(World().OpenStreams().empty());
}

// The secret is sent as a wrong password, then a proper login follows so that the device log can
// be read.
TEST_F(CKorrinTest, NoPasswordReachesTheDeviceLogOrTheConsole) {
    const char* secret = "Sesame-4711";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int32_t error = 0;
    EXPECT_EQ(Korrin_Login("127.0.0.22", 9000, "admin", secret, nullptr, &error, 0), 0);
    const int32_t login = LoginAdmin(2);
    // Ends both captures before the first comparison, so that later failure messages reach the
    // console again.
    const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.find(secret), std::string::npos);

    KorrinLogCondition condition {};
    condition.Begin = {2000, 1, 1, 0, 0, 0, 0, 0};
    condition.End = {2099, 12, 31, 0, 23, 59, 59, 0};
    KorrinLogAnswer answer;
    ASSERT_NE(Korrin_QueryLog(login, &condition, &answer, sizeof answer, 4000), 0);
    ASSERT_GT(answer.Count, 0);
    bool loginSeen = false;
    for (int i = 0; i < answer.Count; ++i) {
        const KorrinLogEntry& entry = answer.Entries[i];
        // strnlen stops at the field's size, so a field filled to its last byte without a
        // terminator is not read past its end.
        EXPECT_EQ(std::string(entry.Data, strnlen(entry.Data, sizeof entry.Data)).find(secret), std::string::npos);
        EXPECT_EQ(std::string(entry.User, strnlen(entry.User, sizeof entry.User)).find(secret), std::string::npos);
        loginSeen = loginSeen || std::strcmp(entry.Type, "LogIn") == 0;
    }
    // Makes sure the log really held a login entry; a log without one would pass the search for
    // the secret too easily.
    EXPECT_TRUE(loginSeen);
}

}  // namespace
