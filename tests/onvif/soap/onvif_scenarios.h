// The emulated ONVIF devices that the library's tests play against, by name.
// The fixture-validation tests hold every one of them to third-party clients
// first, so a test of the library never leans on an answer that only our own
// client would take.
#pragma once

#include <string>
#include <vector>

extern const char kOnvifUser[];
extern const char kOnvifPassword[];

// What a third-party client makes of a scenario: accepted is null when the
// client must take every answer; else the client stops with that text for a
// reason of its own (an authentication it lacks, an operation the scenario
// refuses on purpose) and the test checks that it does so with that text.
// run false: the client is not run on the scenario at all (its service
// addresses name a host that is not ours, and this client would follow them).
struct OnvifClientVerdict {
    const char *refusal = nullptr;
    bool run = true;
};

struct OnvifScenario {
    const char *name;
    const char *auth;        // the emulator's authentication mode
    std::string extra;       // further device settings: JSON members, each led by ", "
    OnvifClientVerdict npm;  // the npm package "onvif"
    OnvifClientVerdict onvif_util;
    bool npm_plain = false;  // the npm client sends no WS-Security (security-less device)
};

const std::vector<OnvifScenario> &onvif_scenarios();
// The scenario of that name; aborts the test program for an unknown name.
const OnvifScenario &onvif_scenario(const std::string &name);

// The emulator's device list (a JSON array) with the one device of a
// scenario at address; more adds settings (JSON members, each led by ", ").
std::string onvif_devices_json(const OnvifScenario &scenario,
                               const std::string &address = "127.0.0.1",
                               const std::string &more = "");
inline std::string onvif_devices_json(const std::string &name, const std::string &more = "")
{
    return onvif_devices_json(onvif_scenario(name), "127.0.0.1", more);
}
