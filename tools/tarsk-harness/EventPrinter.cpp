#include "EventPrinter.h"
#include "LiveVerbs.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

std::mutex g_outputMutex;  // one line at a time on stdout; taken alone
std::atomic<int> g_events{0};
std::mutex g_seenMutex;  // guards g_seen; taken alone
std::condition_variable g_seenChanged;
std::map<std::pair<int32_t, int32_t>, int> g_seen;  // events by class and code

constexpr int32_t kTextClass = 7;
constexpr int32_t kTextCode = 0;
constexpr size_t kTextBound = 256;

}  // namespace

int32_t TARSK_CALL CEventPrinter::OnEvent(int32_t eventClass, int32_t code, intptr_t v1, intptr_t v2,
                                          intptr_t v3, intptr_t v4, intptr_t v5, intptr_t v6, intptr_t)
{
  // Values that carry pointers print as their numbers; only the text event's
  // text is shown as well, because it is valid only during this call.
  const char* text = eventClass == kTextClass && code == kTextCode ? reinterpret_cast<const char*>(v4) : nullptr;
  PrintLine("event %d %d %lld %lld %lld %lld %lld %lld%s%.*s%s", eventClass, code, static_cast<long long>(v1),
            static_cast<long long>(v2), static_cast<long long>(v3), static_cast<long long>(v4),
            static_cast<long long>(v5), static_cast<long long>(v6), text ? " \"" : "",
            text ? static_cast<int>(strnlen(text, kTextBound)) : 0, text ? text : "", text ? "\"" : "");
  NoteLiveEvent(eventClass, code, v1, v2, v3, v6);
  ++g_events;
  {
    std::lock_guard<std::mutex> lock(g_seenMutex);
    ++g_seen[{eventClass, code}];
  }
  g_seenChanged.notify_all();
  return 0;
}

void CEventPrinter::PrintLine(const char* format, ...)
{
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof(line), format, args);
  va_end(args);
  std::lock_guard<std::mutex> lock(g_outputMutex);
  std::fputs(line, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

int CEventPrinter::EventCount()
{
  return g_events.load();
}

bool CEventPrinter::WaitForEvents(int32_t eventClass, int32_t code, int count, int waitMs)
{
  std::unique_lock<std::mutex> lock(g_seenMutex);
  return g_seenChanged.wait_for(lock, std::chrono::milliseconds(waitMs),
                                [&] { return g_seen[{eventClass, code}] >= count; });
}
