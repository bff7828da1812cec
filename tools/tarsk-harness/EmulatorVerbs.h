// The harness's verbs on the device emulator that the vendor stand-ins of
// this process talk to: dropping an emulated device's connections, what the
// emulated devices still hold open (logins and streams), and listing the
// emulated devices in the device list under their world's group names.
#pragma once

#include <string>
#include <vector>

// The script's verb table lists these verbs with their arguments.
bool IsEmulatorVerb(const std::string& verb);
// Runs an emulator verb; false with why set when it cannot run.
bool CallEmulatorVerb(const std::string& verb, const std::vector<long long>& args, std::string& why);
