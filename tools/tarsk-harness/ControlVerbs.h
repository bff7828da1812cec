// The harness's verbs for the tour runner and device control: start, stop
// and ask about the tour; talk, reboot and clock of a device. Each prints
// its call's result; the results of the device work arrive as events.
#pragma once

#include <string>
#include <vector>

// The script's verb table lists these verbs with their arguments.
bool IsControlVerb(const std::string& verb);
// Runs a control verb with its integer arguments; false, with why, for
// arguments it cannot use.
bool CallControlVerb(const std::string& verb, const std::vector<long long>& args, std::string& why);
