/*
 * Maps the live-view verbs onto client calls and keeps a map of windows lost with their
 * connection. NoteLiveEvent fills the map from events; the reopen verb empties it and starts a
 * preview for each entry. CallLiveVerb reads args and texts by fixed position without checking
 * their sizes, so the caller must already have matched them to the verb.
 */
#include "LiveVerbs.h"

#include <map>
#include <mutex>

#include "EventPrinter.h"
#include "TarskClient.h"
#include "VerbHelpers.h"

namespace {

struct ClosedWindow {
  int32_t device;
  int32_t channel;
  int32_t stream;
};

std::mutex g_closedMutex;                  // guards g_closed; taken alone
std::map<int32_t, ClosedWindow> g_closed;  // windows closed by a disconnect, by number

using TarskHarness::PrintResult;

int32_t ReopenClosedWindows()
{
  // The entries are swapped out first so that no client call runs under the mutex. NoteLiveEvent
  // takes the same mutex, and an event raised on this thread during a call would otherwise
  // deadlock.
  std::map<int32_t, ClosedWindow> closed;
  {
    std::lock_guard<std::mutex> lock(g_closedMutex);
    closed.swap(g_closed);
  }
  for (const auto& entry : closed)
    Tarsk_Client_StartPreview(entry.second.device, entry.first, entry.second.channel, entry.second.stream);
  // Counts the windows tried, not the previews that started; a second reopen with no new event
  // between gives 0.
  return static_cast<int32_t>(closed.size());
}

}  // namespace

bool IsLiveVerb(const std::string& verb)
{
  static const char* const kVerbs[] = {"preview", "stoppreview", "record", "stoprecord",
                                       "capture", "capturewnd", "reopen"};
  for (const char* known : kVerbs)
    if (verb == known)
      return true;
  return false;
}

bool CallLiveVerb(const std::string& verb, const std::vector<const char*>& texts,
                  const std::vector<long long>& args, std::string& why)
{
  const auto arg = [&args](size_t i) { return static_cast<int32_t>(args[i]); };
  if (verb == "preview") {
    PrintResult(verb, Tarsk_Client_StartPreview(arg(0), arg(1), arg(2), arg(3)));
  } else if (verb == "stoppreview") {
    PrintResult(verb, Tarsk_Client_StopPreviewByWnd(arg(0)));
  } else if (verb == "record") {
    PrintResult(verb, Tarsk_Client_StartManualRecord(arg(0), 0, texts[1]));
  } else if (verb == "stoprecord") {
    PrintResult(verb, Tarsk_Client_StopManualRecord(arg(0)));
  } else if (verb == "capture") {
    PrintResult(verb, Tarsk_Client_CaptureByChannel(arg(0), arg(1), 0, texts[2]));
  } else if (verb == "capturewnd") {
    PrintResult(verb, Tarsk_Client_CaptureByWnd(arg(0), 0, texts[1]));
  } else if (verb == "reopen") {
    PrintResult(verb, ReopenClosedWindows());
  } else {
    why = "unknown live verb";
    return false;
  }
  return true;
}

void NoteLiveEvent(int32_t eventClass, int32_t code, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v6)
{
  // 2/3: a window closed because its device's connection was lost.
  if (eventClass != 2 || code != 3)
    return;
  std::lock_guard<std::mutex> lock(g_closedMutex);
  // A repeated loss of one window replaces its entry, so it is reopened once, with the latest
  // device, channel and stream.
  g_closed[static_cast<int32_t>(v3)] = {static_cast<int32_t>(v1), static_cast<int32_t>(v2),
                                        static_cast<int32_t>(v6)};
}
