// The SOAP layer against the ONVIF device emulator on loopback: each of the
// device's authentication modes reached with plain gSOAP calls, and the
// authentication probe's verdict for each of them.
#include "onvif_emulator.h"
#include "onvif_soap.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "base64.h"

namespace {

// The emulator's configuration and the client calls share these two values.
// expect_password_never_sent searches the raw requests for the password, so it must stay a text
// that no request would contain for another reason.
const char kUser[] = "operator";
const char kPassword[] = "Secr3t-pass";

// Builds the emulator's JSON array with one device in it. The extra text is pasted in unchanged
// after the password, so it has to be empty or begin with a comma. The configured port is 0, which
// is why the tests take their URLs from emulator.url() after start().
std::string device(const std::string &auth, const std::string &extra = "")
{
    return "[{\"address\": \"127.0.0.1\", \"port\": 0, \"auth\": \"" + auth +
           "\", \"user\": \"" + kUser + "\", \"password\": \"" + kPassword + "\"" + extra + "}]";
}

// Returns gSOAP's own result: SOAP_OK, an HTTP status such as 401, or another error. The response
// is zeroed beforehand, so a call that fails early does not leave an indeterminate count.
int get_profiles(struct soap *soap, const std::string &url, int *count = nullptr)
{
    _trt__GetProfiles request;
    _trt__GetProfilesResponse response;
    memset(&request, 0, sizeof request);
    memset(&response, 0, sizeof response);
    const int code = soap_call___trt__GetProfiles(soap, url.c_str(), nullptr, &request, &response);
    if (count)
        *count = response.__sizeProfiles;
    return code;
}

// Ties a gSOAP context to a scope, so that it is freed even when an ASSERT leaves the test early.
// It must not be copied, because both copies would free the same context.
struct Context {
    struct soap *soap = onvifc_new_soap();
    ~Context() { onvifc_free_soap(soap); }
};

// Neither the clear password nor Basic credentials ever reached the device.
void expect_password_never_sent(const OnvifEmulator &emulator)
{
    // Basic credentials are the Base64 form of user:password. The buffer is cut to the length the
    // encoder returns, since surplus bytes at its end would stop find() from ever matching and the
    // check would pass for nothing.
    const std::string basic_user_pass = std::string(kUser) + ":" + kPassword;
    std::string basic(base64_encoded_size(basic_user_pass.size()), '\0');
    basic.resize(base64_encode(reinterpret_cast<const uint8_t *>(basic_user_pass.data()),
                               basic_user_pass.size(), basic.data()));
    const auto requests = emulator.requests();
    // Without a recorded request the loop would check nothing and still pass. A failed ASSERT here
    // leaves this helper, not the test that called it.
    ASSERT_FALSE(requests.empty());
    for (const std::string &request : requests) {
        EXPECT_EQ(request.find(kPassword), std::string::npos) << request;
        EXPECT_EQ(request.find(basic), std::string::npos) << request;
        // Catches a Basic header whatever credentials it carries, where the two searches above
        // look for these particular ones.
        EXPECT_EQ(request.find("\"authorization\": \"Basic"), std::string::npos) << request;
    }
}

} // namespace

TEST(SoapBindings, DeviceInformationAndTimeArriveWhole)
{
    // The scenario sets just the manufacturer; the serial number and hardware id checked below are
    // the emulator's defaults.
    OnvifEmulator emulator(device("none", ", \"tz\": \"CST-8\", \"daylight\": true, "
                                          "\"device_information\": {\"Manufacturer\": \"Acme\"}"));
    ASSERT_TRUE(emulator.start());
    Context ctx;
    _tds__GetDeviceInformation request;
    _tds__GetDeviceInformationResponse info;
    memset(&request, 0, sizeof request);
    memset(&info, 0, sizeof info);
    ASSERT_EQ(soap_call___tds__GetDeviceInformation(
                  ctx.soap, emulator.url("/onvif/device_service").c_str(), nullptr, &request,
                  &info),
              SOAP_OK);
    EXPECT_STREQ(info.Manufacturer, "Acme");
    EXPECT_STREQ(info.SerialNumber, "EMU0000");
    EXPECT_STREQ(info.HardwareId, "1");

    onvifc_device_time now;
    ASSERT_EQ(onvifc_getpeer_time(emulator.url("/onvif/device_service").c_str(), &now), SOAP_OK);
    EXPECT_STREQ(now.tz, "CST-8");
    EXPECT_EQ(now.daylight, 1);
    // The time itself moves on, so the test compares its length, 24 characters with milliseconds
    // and the closing Z.
    EXPECT_EQ(strlen(now.utc), strlen("2026-01-01T00:00:00.000Z")) << now.utc;
}

TEST(SoapBindings, UnreachableDeviceGivesNoAnswerCode)
{
    // Port 1 on loopback: nothing listens there inside the test's namespace.
    Context ctx;
    const int code = get_profiles(ctx.soap, "http://127.0.0.1:1/onvif/Media");
    EXPECT_TRUE(onvifc_soap_unreachable(code)) << code;
}

TEST(SoapAuth, UsernameTokenCarriesTheDeviceClock)
{
    // The offset is in seconds: 36000 / 3600 = 10 hours ahead of the test's clock.
    OnvifEmulator emulator(device("wsse", ", \"clock_offset\": 36000"));
    ASSERT_TRUE(emulator.start());
    const std::string media = emulator.url("/onvif/Media");

    // The device's time has to be fetched before the token is built, because the token's digest
    // covers its creation time and the device refuses one that is too far from its own clock.
    onvifc_device_time now;
    ASSERT_EQ(onvifc_getpeer_time(emulator.url("/onvif/device_service").c_str(), &now), SOAP_OK);
    Context device_clock;
    ASSERT_EQ(onvifc_add_username_token(device_clock.soap, kUser, kPassword, now.utc), SOAP_OK);
    int profiles = 0;
    EXPECT_EQ(get_profiles(device_clock.soap, media, &profiles), SOAP_OK);
    // The count shows that the answer's body was parsed too, which SOAP_OK alone would not tell.
    EXPECT_EQ(profiles, 2);

    // Ten hours off: the same token on our own clock is refused.
    Context local_clock;
    ASSERT_EQ(onvifc_add_username_token(local_clock.soap, kUser, kPassword, nullptr), SOAP_OK);
    EXPECT_NE(get_profiles(local_clock.soap, media), SOAP_OK);
    expect_password_never_sent(emulator);
}

TEST(SoapAuth, PasswordDigestOfKnownInputs)
{
    // Base64(SHA-1(nonce + created + password)) for fixed inputs.
    char digest[29];
    // SHA-1 gives 20 bytes, which Base64 turns into 28 characters; the buffer's 29th byte holds
    // the terminator.
    onvifc_password_digest("0123456789abcdef0123", "2026-01-01T00:00:00.000Z", "pass", digest);
    EXPECT_STREQ(digest, "e24kDcfKY3x+iHopTaf2fHaAxWY=");
}

// The scenario is the extra text for device(), hence the leading comma in its values.
struct DigestCase {
    const char *name;
    const char *scenario;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const DigestCase &c, std::ostream *os) { *os << c.name; }

class SoapDigest : public ::testing::TestWithParam<DigestCase> {};

TEST_P(SoapDigest, ChallengeThenCredentialsForTheRealm)
{
    OnvifEmulator emulator(device("digest_only", GetParam().scenario));
    ASSERT_TRUE(emulator.start());
    const std::string media = emulator.url("/onvif/Media");
    Context ctx;
    // The first call goes out without credentials on purpose: its 401 brings the challenge whose
    // realm onvifc_digest_enter needs, so the two steps cannot be swapped.
    EXPECT_EQ(get_profiles(ctx.soap, media), 401);
    http_da_info info;
    ASSERT_EQ(onvifc_digest_enter(ctx.soap, &info, kUser, kPassword), 1);
    EXPECT_EQ(get_profiles(ctx.soap, media), SOAP_OK);

    // A saved state serves a later request in a context of its own.
    onvifc_digest_state saved;
    // The copy is taken before http_da_release frees the strings in info. From here on saved
    // stands alone and needs its own onvifc_digest_free after its last use.
    onvifc_digest_copy(&saved, &info);
    http_da_release(ctx.soap, &info);
    Context later;
    ASSERT_EQ(onvifc_apply_auth(later.soap, ONVIFC_AUTH_HTTP_DIGEST, nullptr, kUser, kPassword,
                                &saved),
              SOAP_OK);
    EXPECT_EQ(get_profiles(later.soap, media), SOAP_OK);
    onvifc_digest_free(&saved);
    expect_password_never_sent(emulator);
}

INSTANTIATE_TEST_SUITE_P(Qop, SoapDigest,
                         ::testing::Values(DigestCase{"WithQop", ", \"qop\": true"},
                                           DigestCase{"WithoutQop", ", \"qop\": false"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SoapAuth, BasicChallengeNeverGetsTheCredentials)
{
    OnvifEmulator emulator(device("basic"));
    ASSERT_TRUE(emulator.start());
    Context ctx;
    EXPECT_EQ(get_profiles(ctx.soap, emulator.url("/onvif/Media")), 401);
    // A realm proves that a challenge did arrive, so the 0 from onvifc_digest_enter below is a
    // refusal of the Basic scheme and not the result of a missing challenge.
    ASSERT_NE(ctx.soap->authrealm, nullptr);
    http_da_info info;
    EXPECT_EQ(onvifc_digest_enter(ctx.soap, &info, kUser, kPassword), 0);
    // gSOAP sends Basic credentials by itself once userid and passwd are set, so both have to stay
    // null for the repeated call.
    EXPECT_EQ(ctx.soap->userid, nullptr);
    EXPECT_EQ(ctx.soap->passwd, nullptr);
    EXPECT_EQ(get_profiles(ctx.soap, emulator.url("/onvif/Media")), 401);
    expect_password_never_sent(emulator);
}

// Here the scenario is the complete device array, held as a std::string because device() returns a
// temporary. The password is the one the client tries; the device itself is always configured with
// kPassword.
struct ProbeCase {
    const char *name;
    std::string scenario;
    const char *password;
    int result;
    int mode;
};

void PrintTo(const ProbeCase &c, std::ostream *os) { *os << c.name; }

class AuthProbe : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(AuthProbe, ModeFollowsTheProbeOrder)
{
    const ProbeCase &c = GetParam();
    OnvifEmulator emulator(c.scenario);
    ASSERT_TRUE(emulator.start());
    int mode = -1;
    onvifc_digest_state digest;
    EXPECT_EQ(onvifc_probe_auth(emulator.url("/onvif/device_service").c_str(),
                                emulator.url("/onvif/Media").c_str(), kUser, c.password, &mode,
                                &digest),
              c.result);
    EXPECT_EQ(mode, c.mode);
    // A digest state is handed back exactly when HTTP digest was chosen. The variable is not
    // initialised here, so this read and the free below rely on the probe filling it in on failure
    // as well.
    EXPECT_EQ(digest.info.nonce != nullptr, c.mode == ONVIFC_AUTH_HTTP_DIGEST);
    onvifc_digest_free(&digest);
    expect_password_never_sent(emulator);
}

const ProbeCase kProbeCases[] = {
    // A device without WS-Security refuses the token it must understand.
    {"NoSecurity", device("none"), kPassword, ONVIFC_OK, ONVIFC_AUTH_NONE},
    {"UsernameToken", device("wsse"), kPassword, ONVIFC_OK, ONVIFC_AUTH_USERNAME_TOKEN},
    {"UsernameTokenTenHoursAhead", device("wsse", ", \"clock_offset\": 36000"), kPassword,
     ONVIFC_OK, ONVIFC_AUTH_USERNAME_TOKEN},
    // Accepts both: the token comes first.
    {"TokenOrDigest", device("http_digest"), kPassword, ONVIFC_OK, ONVIFC_AUTH_USERNAME_TOKEN},
    {"DigestOnly", device("digest_only"), kPassword, ONVIFC_OK, ONVIFC_AUTH_HTTP_DIGEST},
    {"DigestOnlyWithoutQop", device("digest_only", ", \"qop\": false"), kPassword, ONVIFC_OK,
     ONVIFC_AUTH_HTTP_DIGEST},
    {"BasicOnly", device("basic"), kPassword, ONVIFC_ERR_AUTH, ONVIFC_AUTH_UNKNOWN},
    {"WrongPasswordToken", device("wsse"), "wrong", ONVIFC_ERR_AUTH, ONVIFC_AUTH_UNKNOWN},
    {"WrongPasswordDigest", device("digest_only"), "wrong", ONVIFC_ERR_AUTH,
     ONVIFC_AUTH_UNKNOWN},
};

// ValuesIn reads the table during static initialisation, so the table has to be defined above this
// line in the same file.
INSTANTIATE_TEST_SUITE_P(Devices, AuthProbe, ::testing::ValuesIn(kProbeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AuthProbeUnreachable, NoAnswerIsAGeneralFailure)
{
    int mode = -1;
    onvifc_digest_state digest;
    // A device that does not answer gives ONVIFC_ERR_FAILED, which keeps it apart from one that
    // answers and refuses the login with ONVIFC_ERR_AUTH.
    EXPECT_EQ(onvifc_probe_auth("http://127.0.0.1:1/onvif/device_service",
                                "http://127.0.0.1:1/onvif/Media", kUser, kPassword, &mode, &digest),
              ONVIFC_ERR_FAILED);
    EXPECT_EQ(mode, ONVIFC_AUTH_UNKNOWN);
}
