// The harness's verbs for tour and view projects: a tour with one window
// entry is added or edited, views are made from the live windows, and both
// lists are printed one project a line.
#pragma once

#include <string>
#include <vector>

// The script's verb table lists these verbs with their arguments.
bool IsProjectVerb(const std::string& verb);
// Runs a project verb; texts[i] is null for "-" and for integer positions.
// False, with why, for arguments it cannot use.
bool CallProjectVerb(const std::string& verb, const std::vector<const char*>& texts,
                     const std::vector<long long>& args, std::string& why);
