#include "HarnessScript.h"
#include "ProjectVerbs.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "EventPrinter.h"
#include "TarskClient.h"
#include "TarskRecords.h"

namespace {

struct VerbInfo {
  const char* verb;
  size_t arguments;
  const char* usage;
  // One letter per argument, "s" text and "i" integer; null: all integers.
  const char* kinds = nullptr;
};

// How long waitevent waits at most.
const int kEventWaitMs = 60000;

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
    {"login", 4, "login <user> <password> <type> <server>", "ssis"},
    {"waitevent", 3, "waitevent <class> <code> <count>", "iii"},
    {"loginuser", 0, "loginuser", ""},
    {"addgroup", 1, "addgroup <name>", "s"},
    {"groups", 0, "groups", ""},
    {"adddevice", 7, "adddevice <address> <port> <user> <password> <vendor> <name> <group>", "sissisi"},
    {"removedevice", 1, "removedevice <id>", "i"},
    {"devices", 0, "devices", ""},
    {"adduser", 3, "adduser <name> <password> <right>", "ssi"},
    {"edituser", 4, "edituser <name> <new name> <new password> <right>", "sssi"},
    {"removeuser", 1, "removeuser <name>", "s"},
    {"users", 0, "users", ""},
    {"addtour", 7, "addtour <name> <stay time> <window mode> <window> <device> <channel> <stream>", "siiiiii"},
    {"edittour", 8, "edittour <index> <name> <stay time> <window mode> <window> <device> <channel> <stream>",
     "isiiiiii"},
    {"removetour", 1, "removetour <index>", "i"},
    {"tours", 0, "tours", ""},
    {"createview", 3, "createview <name> <first window> <window count>", "sii"},
    {"removeview", 1, "removeview <id>", "i"},
    {"views", 0, "views", ""},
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

const int kGroupRoom = 64;

void PrintGroups()
{
  std::vector<Tarsk_DeviceGroupInfo> groups(kGroupRoom);
  int32_t count = kGroupRoom;
  const int32_t result = Tarsk_Client_GetGroupList(groups.data(), &count);
  PrintResult("groups", result);
  for (int32_t i = 0; i < count && i < kGroupRoom; ++i)
    CEventPrinter::PrintLine("group %d %.64s", groups[i].ID, groups[i].Name);
}

void PrintDevices()
{
  std::vector<Tarsk_DeviceInfo> devices;
  Tarsk_DeviceInfo device;
  for (int32_t more = Tarsk_Client_GetFirstDevice(&device, 0); more == 1; more = Tarsk_Client_GetNextDevice(&device, 0))
    devices.push_back(device);
  PrintResult("devices", static_cast<int32_t>(devices.size()));
  for (const Tarsk_DeviceInfo& d : devices)
    CEventPrinter::PrintLine("device %d group %d logintype %d %.64s", d.ID, d.GroupID, d.LoginType, d.Name);
}

void PrintUsers()
{
  std::vector<Tarsk_UserInfo> users;
  Tarsk_UserInfo user;
  for (int32_t more = Tarsk_Client_GetFirstUser(&user); more == 1; more = Tarsk_Client_GetNextUser(&user))
    users.push_back(user);
  PrintResult("users", static_cast<int32_t>(users.size()));
  for (const Tarsk_UserInfo& u : users)
    CEventPrinter::PrintLine("user %d type %d %.64s", u.ID, u.Type, u.Name);
}

}  // namespace

bool CHarnessScript::RunTextLine(const char* kinds, const std::vector<std::string>& words, std::string& why)
{
  std::vector<const char*> texts;
  std::vector<long long> args;
  for (size_t i = 1; i < words.size(); ++i) {
    long long value = 0;
    const bool isText = kinds[i - 1] == 's';
    if (!isText && !ParseInteger(words[i], value)) {
      why = "not an integer: '" + words[i] + "'";
      return false;
    }
    texts.push_back(isText && words[i] != "-" ? words[i].c_str() : nullptr);
    args.push_back(value);
  }
  return CallWithTexts(words[0], texts, args, why);
}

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
  if (info->kinds)
    return RunTextLine(info->kinds, words, why);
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

bool CHarnessScript::CallWithTexts(const std::string& verb, const std::vector<const char*>& texts,
                                   const std::vector<long long>& args, std::string& why)
{
  const auto arg = [&args](size_t i) { return static_cast<int32_t>(args[i]); };
  if (IsProjectVerb(verb))
    return CallProjectVerb(verb, texts, args, why);
  if (verb == "login") {
    PrintResult(verb, Tarsk_Client_UserLogin(texts[0], texts[1], arg(2), texts[3]));
  } else if (verb == "waitevent") {
    if (arg(2) < 1) {
      why = "waitevent needs a count of 1 or more";
      return false;
    }
    PrintResult(verb, CEventPrinter::WaitForEvents(arg(0), arg(1), arg(2), kEventWaitMs) ? 1 : 0);
  } else if (verb == "loginuser") {
    Tarsk_UserInfo user;
    const int32_t result = Tarsk_Client_GetLoginedUser(&user);
    CEventPrinter::PrintLine("%s -> %d %s source %d", verb.c_str(), result, user.Name, user.Source);
  } else if (verb == "addgroup") {
    PrintResult(verb, Tarsk_Client_AddGroup(texts[0]));
  } else if (verb == "groups") {
    PrintGroups();
  } else if (verb == "adddevice") {
    PrintResult(verb, Tarsk_Client_AddDeviceByIP(texts[0], arg(1), texts[2], texts[3], arg(4), texts[5], arg(6)));
  } else if (verb == "removedevice") {
    PrintResult(verb, Tarsk_Client_RemoveDevice(arg(0)));
  } else if (verb == "devices") {
    PrintDevices();
  } else if (verb == "adduser") {
    PrintResult(verb, Tarsk_Client_AddUser(texts[0], texts[1], arg(2)));
  } else if (verb == "edituser") {
    PrintResult(verb, Tarsk_Client_EditUser(texts[0], texts[1], texts[2], arg(3)));
  } else if (verb == "removeuser") {
    PrintResult(verb, Tarsk_Client_RemoveUser(texts[0]));
  } else if (verb == "users") {
    PrintUsers();
  }
  return true;
}
