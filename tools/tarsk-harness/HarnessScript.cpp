#include "HarnessScript.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "EventPrinter.h"
#include "TarskClient.h"

namespace {

struct VerbInfo {
  const char* verb;
  size_t arguments;
  const char* usage;
};

const VerbInfo kVerbs[] = {
    {"init", 0, "init [user value]"},
    {"uninit", 0, "uninit"},
    {"sleep", 1, "sleep <ms>"},
    {"vendorcap", 0, "vendorcap"},
    {"platformcap", 0, "platformcap"},
    {"createwindow", 3, "createwindow <window> <handle> <kind>"},
    {"iswindowplaying", 1, "iswindowplaying <window>"},
    {"wndchannel", 1, "wndchannel <window>"},
    {"issounding", 1, "issounding <window>"},
};

const VerbInfo* FindVerb(const std::string& verb)
{
  for (const VerbInfo& info : kVerbs) {
    if (verb == info.verb)
      return &info;
  }
  return nullptr;
}

bool ParseInteger(const std::string& word, long long& value)
{
  errno = 0;
  char* end = nullptr;
  value = std::strtoll(word.c_str(), &end, 0);
  return errno == 0 && end && *end == '\0' && end != word.c_str();
}

std::vector<std::string> SplitWords(const std::string& line)
{
  std::vector<std::string> words;
  std::istringstream stream(line.substr(0, line.find('#')));
  std::string word;
  while (stream >> word)
    words.push_back(word);
  return words;
}

void PrintResult(const std::string& verb, int32_t result)
{
  CEventPrinter::PrintLine("%s -> %d", verb.c_str(), result);
}

}  // namespace

int CHarnessScript::Run(std::istream& input)
{
  int failures = 0;
  int lineNumber = 0;
  std::string line;
  while (std::getline(input, line)) {
    ++lineNumber;
    const std::vector<std::string> words = SplitWords(line);
    if (words.empty())
      continue;
    std::string why;
    if (!RunLine(words, why)) {
      CEventPrinter::PrintLine("error: line %d: %s", lineNumber, why.c_str());
      ++failures;
    }
  }
  return failures;
}

bool CHarnessScript::RunLine(const std::vector<std::string>& words, std::string& why)
{
  const std::string& verb = words[0];
  const VerbInfo* info = FindVerb(verb);
  if (!info) {
    why = "unknown verb '" + verb + "'";
    return false;
  }
  const size_t given = words.size() - 1;
  // init takes its user value optionally.
  const bool optionalOne = verb == "init" && given == 1;
  if (given != info->arguments && !optionalOne) {
    why = std::string("usage: ") + info->usage;
    return false;
  }
  std::vector<long long> args;
  for (size_t i = 1; i < words.size(); ++i) {
    long long value = 0;
    if (!ParseInteger(words[i], value)) {
      why = "not an integer: '" + words[i] + "'";
      return false;
    }
    args.push_back(value);
  }
  return Call(verb, args, why);
}

bool CHarnessScript::Call(const std::string& verb, const std::vector<long long>& args, std::string& why)
{
  if (verb == "init") {
    const intptr_t user = args.empty() ? 0 : static_cast<intptr_t>(args[0]);
    PrintResult(verb, Tarsk_Client_Init(0, &CEventPrinter::OnEvent, user));
  } else if (verb == "uninit") {
    PrintResult(verb, Tarsk_Client_UnInit());
  } else if (verb == "sleep") {
    if (args[0] < 0) {
      why = "sleep needs a time of 0 ms or more";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(args[0]));
    PrintResult(verb, 0);
  } else if (verb == "vendorcap") {
    PrintResult(verb, Tarsk_Client_GetVendorCap());
  } else if (verb == "platformcap") {
    PrintResult(verb, Tarsk_Client_GetPlatformCap());
  } else if (verb == "createwindow") {
    PrintResult(verb, Tarsk_Client_CreatePlayWindow(static_cast<int32_t>(args[0]),
                                                    static_cast<uintptr_t>(args[1]),
                                                    static_cast<int32_t>(args[2])));
  } else if (verb == "iswindowplaying") {
    PrintResult(verb, Tarsk_Client_IsWindowPlaying(static_cast<int32_t>(args[0])));
  } else if (verb == "issounding") {
    PrintResult(verb, Tarsk_Client_isSounding(static_cast<int32_t>(args[0])));
  } else if (verb == "wndchannel") {
    int32_t deviceId = 0;
    int32_t channel = 0;
    const int32_t result = Tarsk_Client_GetWndChannelInfo(static_cast<int32_t>(args[0]), &deviceId, &channel);
    CEventPrinter::PrintLine("%s -> %d device %d channel %d", verb.c_str(), result, deviceId, channel);
  }
  return true;
}
