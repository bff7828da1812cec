/*
 * Keeps the sessions in one map; each method holds the mutex just for its own access, and the
 * session given to Find changes only when the id is known.
 */
#include "TuneboxSessions.h"

#include <map>
#include <mutex>

namespace {

std::mutex g_mutex;                                     // guards g_sessions; taken alone
std::map<uint32_t, CTuneboxSessions::SSession> g_sessions;  // device id -> session

}  // namespace

void CTuneboxSessions::Init(uint32_t deviceId, const SSession& session) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // A second Init for the same id replaces the earlier session.
    g_sessions[deviceId] = session;
}

bool CTuneboxSessions::UnInit(uint32_t deviceId) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_sessions.erase(deviceId) > 0;
}

bool CTuneboxSessions::Find(uint32_t deviceId, SSession& session) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto found = g_sessions.find(deviceId);
    if (found == g_sessions.end()) return false;
    session = found->second;
    return true;
}
