// Login, authentication probe and logout against the ONVIF device emulator:
// the mode each device ends in, what a failed login leaves behind, the service
// addresses taken from the device and the record's lifetime.
#include "onvif_device.h"
#include "onvif_emulator.h"
#include "onvif_login.h"
#include "onvif_scenarios.h"

#include <gtest/gtest.h>

#include <string>

namespace login_test {

const char *const kUser = kOnvifUser;
const char *const kPassword = kOnvifPassword;

// The devices of a scenario that the fixture validation holds to other clients.
std::string device(const char *scenario, const std::string &extra = "")
{
    return onvif_devices_json(scenario, extra);
}

class Login : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(ONVIF_SDK_Init(), 1); }

    int32_t login(const OnvifEmulator &emulator, const char *password = kPassword)
    {
        return onvifc_login("127.0.0.1", emulator.port(), kUser, password, 0, 2, 0);
    }

    // The record of a login, held while the test looks at it.
    struct Record {
        st_devNode *node;
        explicit Record(int32_t id) : node(onvifc_GetDevbyID(onvifc_global()->dev_list, id, "test")) {}
        ~Record() { onvifc_release_node(node); }
    };
};

struct ModeCase {
    const char *name;
    std::string scenario;
    const char *password;
    int32_t result; // 0: a login id
    int mode;
};

void PrintTo(const ModeCase &c, std::ostream *os) { *os << c.name; }

class LoginMode : public Login, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(LoginMode, ProbeOrderDecidesTheMode)
{
    const ModeCase &c = GetParam();
    OnvifEmulator emulator(c.scenario);
    ASSERT_TRUE(emulator.start());
    const int32_t id = login(emulator, c.password);
    if (c.result != 0) {
        EXPECT_EQ(id, c.result);
        return;
    }
    ASSERT_GT(id, 0);
    {
        Record record(id);
        ASSERT_NE(record.node, nullptr);
        EXPECT_EQ(record.node->auth_mode, c.mode);
        // The device information was read with the mode found.
        EXPECT_STREQ(record.node->info.serial_number, "EMU0000");
    }
    EXPECT_EQ(onvifc_logout(id), 1);
    EXPECT_EQ(Record(id).node, nullptr);
}

const ModeCase kModes[] = {
    {"NoSecurity", device("NoSecurity"), kPassword, 0, ONVIFC_AUTH_NONE},
    // A token is taken even where no security would do.
    {"SecurityOff", device("SecurityOff"), kPassword, 0, ONVIFC_AUTH_USERNAME_TOKEN},
    {"UsernameToken", device("UsernameToken"), kPassword, 0, ONVIFC_AUTH_USERNAME_TOKEN},
    // The token carries the device's clock, not ours.
    {"UsernameTokenTenHoursAhead", device("UsernameTokenTenHoursAhead"), kPassword, 0,
     ONVIFC_AUTH_USERNAME_TOKEN},
    {"TokenOrDigest", device("TokenOrDigest"), kPassword, 0, ONVIFC_AUTH_USERNAME_TOKEN},
    {"DigestOnly", device("DigestOnly"), kPassword, 0, ONVIFC_AUTH_HTTP_DIGEST},
    {"DigestOnlyWithoutQop", device("DigestOnlyWithoutQop"), kPassword, 0,
     ONVIFC_AUTH_HTTP_DIGEST},
    {"BasicOnly", device("BasicOnly"), kPassword, ONVIF_SDK_ERR_AUTH, 0},
    {"WrongPasswordToken", device("UsernameToken"), "wrong", ONVIF_SDK_ERR_AUTH, 0},
    {"WrongPasswordDigest", device("DigestOnly"), "wrong", ONVIF_SDK_ERR_AUTH, 0},
    {"WrongPasswordTokenOrDigest", device("TokenOrDigest"), "wrong", ONVIF_SDK_ERR_AUTH, 0},
};

INSTANTIATE_TEST_SUITE_P(Devices, LoginMode, ::testing::ValuesIn(kModes),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Login, FailedLoginsLeaveNoRecordAndOnlyCreatedOnesUseAnId)
{
    OnvifEmulator emulator(device("DigestOnly"));
    ASSERT_TRUE(emulator.start());
    const int32_t first = login(emulator);
    ASSERT_GT(first, 0);

    // Nothing listens on port 1: no record is made, no id used up.
    EXPECT_EQ(onvifc_login("127.0.0.1", 1, kUser, kPassword, 0, 2, 0), ONVIF_SDK_ERR_NETWORK);
    EXPECT_EQ(Record(first + 1).node, nullptr);
    const int32_t second = login(emulator);
    EXPECT_EQ(second, first + 1);

    // Refused credentials: the record made for the probe is gone, its id spent.
    EXPECT_EQ(login(emulator, "wrong"), ONVIF_SDK_ERR_AUTH);
    EXPECT_EQ(Record(second + 1).node, nullptr);
    const int32_t third = login(emulator);
    EXPECT_EQ(third, second + 2);
    for (int32_t id : {first, second, third})
        onvifc_logout(id);
}

TEST_F(Login, OverlongCredentialsAreRefusedBeforeAnyRequest)
{
    OnvifEmulator emulator(device("NoSecurity"));
    ASSERT_TRUE(emulator.start());
    const std::string longest(31, 'u'), too_long(32, 'u');
    EXPECT_EQ(onvifc_login("127.0.0.1", emulator.port(), too_long.c_str(), kPassword, 0, 2, 0),
              ONVIF_SDK_ERR_FAILED);
    EXPECT_EQ(onvifc_login("127.0.0.1", emulator.port(), kUser, too_long.c_str(), 0, 2, 0),
              ONVIF_SDK_ERR_FAILED);
    EXPECT_TRUE(emulator.requests().empty());
    const int32_t id = onvifc_login("127.0.0.1", emulator.port(), longest.c_str(), kPassword, 0, 2, 0);
    EXPECT_GT(id, 0);
    EXPECT_STREQ(Record(id).node->user, longest.c_str());
    onvifc_logout(id);
}

struct AddressCase {
    const char *name;
    const char *scenario;
    int flags;
    const char *media_path;
    const char *ptz_path;
};

void PrintTo(const AddressCase &c, std::ostream *os) { *os << c.name; }

class LoginAddresses : public Login, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(LoginAddresses, ServicePathsLandOnTheLoginAddress)
{
    const AddressCase &c = GetParam();
    OnvifEmulator emulator(device(c.scenario));
    ASSERT_TRUE(emulator.start());
    const int32_t id = login(emulator);
    ASSERT_GT(id, 0);
    {
        Record record(id);
        ASSERT_NE(record.node, nullptr);
        EXPECT_EQ(record.node->service_flags, c.flags);
        EXPECT_EQ(record.node->service_address[ONVIFC_SERVICE_MEDIA], emulator.url(c.media_path));
        EXPECT_EQ(record.node->service_address[ONVIFC_SERVICE_PTZ], emulator.url(c.ptz_path));
        EXPECT_EQ(record.node->device_address, emulator.url("/onvif/device_service"));
    }
    onvifc_logout(id);
}

const AddressCase kAddresses[] = {
    // PTZ's path has neither marker: its preset stays and its flag is clear.
    {"FromCapabilities", "AddressesFromCapabilities", 0b111011, "/tds/media", "/onvif/PTZ"},
    // GetServices never gives the device service; small initials count too.
    {"FromServices", "AddressesFromServices", 0b111110, "/onvif/media_service",
     "/onvif/ptz_service"},
    // Neither answer: every preset stays.
    {"FromNeither", "AddressesFromNeither", 0, "/onvif/Media", "/onvif/PTZ"},
};

INSTANTIATE_TEST_SUITE_P(Devices, LoginAddresses, ::testing::ValuesIn(kAddresses),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Login, DeviceTextsAreCutToTheirFields)
{
    const std::string long_name(200, 'M');
    OnvifEmulator emulator(device("LongDeviceTexts"));
    ASSERT_TRUE(emulator.start());
    const int32_t id = login(emulator);
    ASSERT_GT(id, 0);
    {
        Record record(id);
        EXPECT_EQ(std::string(record.node->info.manufacturer), long_name.substr(0, 127));
        EXPECT_STREQ(record.node->info.model, "Cam-1");
        EXPECT_STREQ(record.node->info.firmware_version, "1.0");
    }
    onvifc_logout(id);
}

TEST_F(Login, LogoutUnderAReaderKeepsTheRecordUntilReleased)
{
    OnvifEmulator emulator(device("DigestOnly"));
    ASSERT_TRUE(emulator.start());
    const int32_t id = login(emulator);
    ASSERT_GT(id, 0);
    st_devNode *held = onvifc_GetDevbyID(onvifc_global()->dev_list, id, "reader");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(onvifc_logout(id), 1);
    EXPECT_EQ(Record(id).node, nullptr);
    // Still whole for the reader (AddressSanitizer would catch a freed record).
    EXPECT_EQ(held->login_id, id);
    EXPECT_NE(held->digest.info.nonce, nullptr);
    onvifc_release_node(held);
    EXPECT_EQ(onvifc_logout(id), 1);
}

} // namespace login_test
