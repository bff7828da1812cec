// The harness's live-view verbs: previews, manual recording and captures of
// windows and channels, and reopening the windows that a lost connection
// closed (the events 2/3 seen so far) once the device is logged in again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The script's verb table lists these verbs with their arguments.
bool IsLiveVerb(const std::string& verb);
// Runs a live verb; texts[i] is null for "-" and for integer positions.
bool CallLiveVerb(const std::string& verb, const std::vector<const char*>& texts,
                  const std::vector<long long>& args, std::string& why);
// Called with every event; remembers the windows closed by a disconnect.
void NoteLiveEvent(int32_t eventClass, int32_t code, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v6);
