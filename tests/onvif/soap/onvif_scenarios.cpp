#include "onvif_scenarios.h"

#include <stdio.h>
#include <stdlib.h>

const char kOnvifUser[] = "operator";
const char kOnvifPassword[] = "Secr3t-pass";

namespace {

// onvif-util (libonvif) always sends a user name token and speaks no HTTP
// authentication; the npm client speaks Digest but not Basic.
const char kNoHttpAuth[] = "No XML reply";
const char kNoBasic[] = "Digest authentication headers not found";
// A device without WS-Security answers a token it must understand with a
// MustUnderstand fault, as SOAP 1.2 has it.
const char kTokenNotUnderstood[] = "WS-Security is not supported";
// The fault of an operation that a scenario refuses on purpose, as each
// client reports it.
const char kOperationRefused[] = "Unknown operation";
const char kActionNotSupported[] = "ter:ActionNotSupported";

std::string profiles(const std::string &list)
{
    return ", \"profiles\": [" + list + "]";
}

std::string profile(const char *token, int width, int height, const std::string &more = "")
{
    return "{\"token\": \"" + std::string(token) + "\", \"width\": " + std::to_string(width) +
           ", \"height\": " + std::to_string(height) + more + "}";
}

std::vector<OnvifScenario> make_scenarios()
{
    const std::string xaddr = ", \"xaddr_host\": \"192.168.77.9:8080\"";
    std::vector<OnvifScenario> s = {
        // Authentication modes.
        {"NoSecurity", "none", "", {}, {kTokenNotUnderstood}, true},
        {"SecurityOff", "open", "", {}, {}},
        {"UsernameToken", "wsse", "", {}, {}},
        {"UsernameTokenTenHoursAhead", "wsse", ", \"clock_offset\": 36000", {}, {}},
        {"TokenOrDigest", "http_digest", "", {}, {}},
        {"DigestOnly", "digest_only", "", {}, {kNoHttpAuth}},
        {"DigestOnlyWithoutQop", "digest_only", ", \"qop\": false", {}, {kNoHttpAuth}},
        {"BasicOnly", "basic", "", {kNoBasic}, {kNoHttpAuth}},
        // Service addresses on another host and port than the login's.
        {"AddressesFromCapabilities", "open",
         xaddr + ", \"service_paths\": {\"PTZ\": \"/cgi-bin/ptz\", \"Media\": \"/x/tds/media\"}",
         {}, {nullptr, false}},
        {"AddressesFromServices", "open",
         xaddr + ", \"refuse_operations\": [\"GetCapabilities\"], \"service_paths\": "
                 "{\"Media\": \"/onvif/media_service\", \"PTZ\": \"/onvif/ptz_service\"}",
         {}, {nullptr, false}},
        // A device that answers neither: the client has the usual paths only.
        // Both clients need one of the two and stop at the device's fault.
        {"AddressesFromNeither", "open",
         ", \"refuse_operations\": [\"GetCapabilities\", \"GetServices\"]",
         {kOperationRefused}, {kActionNotSupported}},
        // Device texts longer than the library's fields.
        {"LongDeviceTexts", "open",
         ", \"device_information\": {\"Manufacturer\": \"" + std::string(200, 'M') +
             "\", \"Model\": \"Cam-1\"}",
         {}, {}},
        // Profile sets of cameras and recorders.
        {"CameraMainAndSub", "open",
         profiles(profile("main", 1920, 1080, ", \"ptz\": true") + ", " +
                  profile("sub", 640, 360, ", \"analytics\": true")),
         {}, {}},
        {"CameraMainOnly", "open", profiles(profile("main", 1920, 1080)), {}, {}},
        {"CameraOneSmallProfile", "open", profiles(profile("only", 640, 480)), {}, {}},
        {"CameraMainTooTall", "open",
         profiles(profile("tall", 1280, 960) + ", " + profile("small", 640, 360)), {}, {}},
        {"CameraSubClassesOnly", "open",
         profiles(profile("vga", 640, 480) + ", " + profile("hd", 1280, 720) + ", " +
                  profile("qvga", 320, 240)),
         {}, {}},
        {"CameraWithoutEncoder", "open",
         profiles(profile("bare", 1920, 1080, ", \"encoder\": false") + ", " +
                  profile("jpeg", 1920, 1080, ", \"encoding\": \"JPEG\"")),
         {}, {}},
        {"CameraH265BesideUnplayable", "open",
         profiles(profile("bare", 1920, 1080, ", \"encoder\": false") + ", " +
                  profile("jpeg", 1920, 1080, ", \"encoding\": \"JPEG\"") + ", " +
                  profile("h265", 2560, 1440, ", \"encoding\": \"H265\"")),
         {}, {}},
        {"Camera1088Lines", "open", profiles(profile("tall1088", 1920, 1088, ", \"mount\": \"/h264\"")),
         {}, {}},
        {"Recorder", "open",
         profiles(profile("ch1_main", 1920, 1080, ", \"source\": \"vs1\"") + ", " +
                  profile("ch1_sub", 704, 576, ", \"source\": \"vs1\"") + ", " +
                  profile("ch2_sub", 352, 288, ", \"source\": \"vs2\"") + ", " +
                  profile("ch3_h265", 1920, 1080, ", \"source\": \"vs3\", \"encoding\": \"H265\"")),
         {}, {}},
    };
    return s;
}

} // namespace

const std::vector<OnvifScenario> &onvif_scenarios()
{
    static const std::vector<OnvifScenario> scenarios = make_scenarios();
    return scenarios;
}

const OnvifScenario &onvif_scenario(const std::string &name)
{
    for (const OnvifScenario &s : onvif_scenarios())
        if (name == s.name)
            return s;
    fprintf(stderr, "no ONVIF scenario named %s\n", name.c_str());
    abort();
}

std::string onvif_devices_json(const OnvifScenario &scenario, const std::string &address,
                               const std::string &more)
{
    return "[{\"address\": \"" + address + "\", \"port\": 0, \"auth\": \"" + scenario.auth +
           "\", \"user\": \"" + kOnvifUser + "\", \"password\": \"" + kOnvifPassword + "\"" +
           scenario.extra + more + "}]";
}
