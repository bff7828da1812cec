/*
 * Runs a script line by line and counts the lines that could not be run. SplitWords cuts a line
 * into words, and RunLine finds the verb in kVerbs and checks the number of arguments. A row
 * without kinds goes on to Call with integers; a row with kinds goes through RunTextLine to
 * CallWithTexts. The handlers print the library's results themselves, so a library call that
 * returns an error is printed but does not count as a failed line.
 */
#include "HarnessScript.h"
#include "ControlVerbs.h"
#include "EmulatorVerbs.h"
#include "LiveVerbs.h"
#include "ProjectVerbs.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include "EventPrinter.h"
#include "TarskClient.h"
#include "TarskRecords.h"
#include "VerbHelpers.h"

namespace {

// One row describes one verb. RunLine checks the argument count before a handler runs, which is
// why the handlers index args and texts without checking sizes.
struct VerbInfo {
  const char* verb;
  size_t arguments;
  const char* usage;
  // One letter per argument, "s" text and "i" integer; null: all integers.
  const char* kinds = nullptr;
};

// How long waitevent waits at most.
const int kEventWaitMs = 60000;

// A verb needs a row here and a branch in the function its kinds lead to; without a branch the
// line would do nothing and still pass. When kinds is given, it must have one letter per argument,
// because RunTextLine reads a letter for each word.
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
    {"adddevice", 7, "adddevice <address> <port> <user> <password> <vendor> <name> <group id or name>", "sississ"},
    {"removedevice", 1, "removedevice <id>", "i"},
    {"devices", 0, "devices", ""},
    {"adduser", 3, "adduser <name> <password> <right>", "ssi"},
    {"edituser", 4, "edituser <name> <new name> <new password> <right>", "sssi"},
    {"removeuser", 1, "removeuser <name>", "s"},
    {"users", 0, "users", ""},
    {"setrecordplan", 6, "setrecordplan <window> <enable> <begin> <end> <every day> <day flags Mon..Sun, e.g. 0000001>",
     "iiiiis"},
    {"recordplan", 1, "recordplan <window>", "i"},
    {"setrecordsettings", 4, "setrecordsettings <cover> <leave space> <package time> <disks a,b or ->", "iiis"},
    {"recordsettings", 0, "recordsettings", ""},
    {"localrecords", 5, "localrecords <device> <channel> <begin> <end> <type>", "iiiii"},
    {"setalarm", 6, "setalarm <window> <type 0..6> <enable> <sound> <maxwnd> <sound file or ->", "iiiiis"},
    {"alarm", 1, "alarm <window>", "i"},
    {"exportdevices", 1, "exportdevices <folder>", "s"},
    {"importdevices", 1, "importdevices <folder>", "s"},
    {"preview", 4, "preview <device> <window> <channel> <stream>", "iiii"},
    {"stoppreview", 1, "stoppreview <window>", "i"},
    {"record", 2, "record <window or -1> <directory or ->", "is"},
    {"stoprecord", 1, "stoprecord <window or -1>", "i"},
    {"capture", 3, "capture <device> <channel> <path or ->", "iis"},
    {"capturewnd", 2, "capturewnd <window> <path or ->", "is"},
    {"reopen", 0, "reopen (the windows closed by a lost connection)", ""},
    {"dropdevice", 1, "dropdevice <emulated device id> (closes its connections)"},
    {"emulated", 0, "emulated (the emulated devices' open logins and streams)"},
    {"addemulated", 0, "addemulated (lists every emulated device in the device list, in its world's group)"},
    {"addtour", 7, "addtour <name> <stay time> <window mode> <window> <device> <channel> <stream>", "siiiiii"},
    {"edittour", 8, "edittour <index> <name> <stay time> <window mode> <window> <device> <channel> <stream>",
     "isiiiiii"},
    {"removetour", 1, "removetour <index>", "i"},
    {"tours", 0, "tours", ""},
    {"createview", 3, "createview <name> <first window> <window count>", "sii"},
    {"removeview", 1, "removeview <id>", "i"},
    {"views", 0, "views", ""},
    {"starttour", 1, "starttour <first window>"},
    {"stoptour", 0, "stoptour"},
    {"istouring", 0, "istouring"},
    {"talk", 1, "talk <device>"},
    {"stoptalk", 1, "stoptalk <device>"},
    {"reboot", 1, "reboot <device>"},
    {"synctime", 1, "synctime <device>"},
};

// Null for an unknown verb. The pointer refers to the constant table, so it stays valid.
const VerbInfo* FindVerb(const std::string& verb)
{
  for (const VerbInfo& info : kVerbs) {
    if (verb == info.verb)
      return &info;
  }
  return nullptr;
}

// Accepts a word only when the whole of it is a number that fits a long long.
bool ParseInteger(const std::string& word, long long& value)
{
  // strtoll reports overflow through errno but never clears it, so an old error would make a good
  // number fail.
  errno = 0;
  char* end = nullptr;
  // Base 0 follows the C prefixes: 0x10 is 16, and 010 is 8, not 10.
  value = std::strtoll(word.c_str(), &end, 0);
  // The test for the end of the word refuses 12ab, and the test against its start refuses an empty
  // word.
  return errno == 0 && end && *end == '\0' && end != word.c_str();
}

// Words apart by blanks; a word in double quotes keeps its blanks (the
// quotes go); '#' outside quotes starts a comment.
std::vector<std::string> SplitWords(const std::string& line)
{
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (const char c : line) {
    // Closing the quotes does not end the word: a"b c"d is the single word ab cd.
    if (quoted) {
      if (c == '"')
        quoted = false;
      else
        word += c;
      continue;
    }
    if (c == '#')
      break;
    // The cast matters for bytes above 127, which may be negative as char and are then outside
    // what isspace accepts.
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (inWord)
        words.push_back(word);
      word.clear();
      inWord = false;
      continue;
    }
    // Set before the character is examined, so that an empty pair of quotes still counts as a
    // word, an empty one.
    inWord = true;
    if (c == '"')
      quoted = true;
    else
      word += c;
  }
  // The last word has no blank behind it. A quote left open also ends here, with the line.
  if (inWord)
    words.push_back(word);
  return words;
}

using TarskHarness::PrintResult;

using TarskHarness::kGroupRoom;

void PrintGroups()
{
  std::vector<Tarsk_DeviceGroupInfo> groups(kGroupRoom);
  // Tells the call how many entries fit. The loop below is bounded by both this count and the
  // room, so it cannot run past the vector.
  int32_t count = kGroupRoom;
  const int32_t result = Tarsk_Client_GetGroupList(groups.data(), &count);
  PrintResult("groups", result);
  for (int32_t i = 0; i < count && i < kGroupRoom; ++i)
    CEventPrinter::PrintLine("group %d %.64s", groups[i].ID, groups[i].Name);
}

void PrintDevices()
{
  // Collected first, because the line with the number of devices is printed before the devices
  // themselves.
  std::vector<Tarsk_DeviceInfo> devices;
  Tarsk_DeviceInfo device;
  // The walk goes on only while the library returns 1; any other value, an error included, ends
  // the list.
  for (int32_t more = Tarsk_Client_GetFirstDevice(&device, 0); more == 1; more = Tarsk_Client_GetNextDevice(&device, 0))
    devices.push_back(device);
  PrintResult("devices", static_cast<int32_t>(devices.size()));
  for (const Tarsk_DeviceInfo& d : devices)
    CEventPrinter::PrintLine("device %d group %d logintype %d %.64s", d.ID, d.GroupID, d.LoginType, d.Name);
}

void PrintUsers()
{
  // Same order as in PrintDevices: walk to the end, print the number, then one line per user.
  std::vector<Tarsk_UserInfo> users;
  Tarsk_UserInfo user;
  for (int32_t more = Tarsk_Client_GetFirstUser(&user); more == 1; more = Tarsk_Client_GetNextUser(&user))
    users.push_back(user);
  PrintResult("users", static_cast<int32_t>(users.size()));
  for (const Tarsk_UserInfo& u : users)
    CEventPrinter::PrintLine("user %d type %d %.64s", u.ID, u.Type, u.Name);
}

// At most this many records are fetched and printed by one localrecords line.
const int kLocalRecordRoom = 64;
const int kDaysOfWeek = 7;

// args holds the window, enable, begin, end and every-day values. The day flags come as text
// because an integer would lose their leading zeros: 0000001 would be just 1.
bool SetRecordPlan(const std::vector<long long>& args, const char* days, std::string& why)
{
  // days is null when the script gives a dash. A strspn of 7 on a text of length 7 means that it
  // has no character but 0 and 1.
  if (!days || std::strlen(days) != kDaysOfWeek || std::strspn(days, "01") != kDaysOfWeek) {
    why = "day flags are seven 0 or 1 digits, Monday first";
    return false;
  }
  Tarsk_RecordPlan plan;
  initRecordPlan(&plan);
  plan.WindowNumber = static_cast<int32_t>(args[0]);
  plan.Enable = args[1] ? 1 : 0;
  plan.Begin = static_cast<int32_t>(args[2]);
  plan.End = static_cast<int32_t>(args[3]);
  plan.bDaysWeek = args[4] ? 1 : 0;
  // Lists the day fields in the order of the digits, so that one loop can set them: 0000001 sets
  // bSun to 1 and the other six to 0.
  uint8_t* flags[kDaysOfWeek] = {&plan.bMon, &plan.bTue, &plan.bWedn, &plan.bThur, &plan.bFri, &plan.bSat, &plan.bSun};
  for (int d = 0; d < kDaysOfWeek; ++d)
    *flags[d] = days[d] == '1' ? 1 : 0;
  PrintResult("setrecordplan", Tarsk_Client_SetRecordPlan(&plan));
  return true;
}

void PrintRecordPlan(int32_t window)
{
  Tarsk_RecordPlan plan;
  // The fields are printed whatever the call returns, so they are set up before it.
  initRecordPlan(&plan);
  const int32_t result = Tarsk_Client_GetRecordPlan(window, &plan);
  const uint8_t flags[kDaysOfWeek] = {plan.bMon, plan.bTue, plan.bWedn, plan.bThur, plan.bFri, plan.bSat, plan.bSun};
  // One byte longer than the week; the zero left in it ends the string for %s.
  char days[kDaysOfWeek + 1] = {};
  for (int d = 0; d < kDaysOfWeek; ++d)
    days[d] = flags[d] ? '1' : '0';
  CEventPrinter::PrintLine("recordplan -> %d window %d enable %d begin %d end %d everyday %d days %s", result,
                           plan.WindowNumber, plan.Enable, plan.Begin, plan.End, plan.bDaysWeek, days);
}

void SetRecordSettings(const std::vector<long long>& args, const char* disks)
{
  Tarsk_RecordSettings settings;
  settings.IsCover = args[0] ? 1 : 0;
  settings.LeaveSpace = static_cast<int32_t>(args[1]);
  settings.PackageTime = static_cast<int32_t>(args[2]);
  // A dash arrives as null and gives an empty stream, hence no disks. The text a,b gives two
  // entries, a and b.
  std::istringstream list(disks ? disks : "");
  std::string disk;
  while (std::getline(list, disk, ','))
    settings.Disks.push_back(disk);
  PrintResult("setrecordsettings", Tarsk_Client_SetRecordSettings(&settings));
}

void PrintRecordSettings()
{
  Tarsk_RecordSettings settings;
  const int32_t result = Tarsk_Client_GetRecordSettings(&settings);
  std::string disks;
  // The comma goes in front of every disk but the first. With the dash for an empty list, the
  // output has the form that setrecordsettings takes.
  for (const std::string& disk : settings.Disks)
    disks += (disks.empty() ? "" : ",") + disk;
  CEventPrinter::PrintLine("recordsettings -> %d cover %d leavespace %d packagetime %d disks %s", result,
                           settings.IsCover, settings.LeaveSpace, settings.PackageTime,
                           disks.empty() ? "-" : disks.c_str());
}

void PrintLocalRecords(const std::vector<long long>& args)
{
  std::vector<Tarsk_RecordInfo> records(kLocalRecordRoom);
  int32_t count = kLocalRecordRoom;
  // Begin and end are passed on without a cast, while the other arguments are narrowed to 32 bits.
  const int32_t result = Tarsk_Client_QureyLocalRecordByChannel(static_cast<int32_t>(args[0]),
                                                                static_cast<int32_t>(args[1]), args[2], args[3],
                                                                static_cast<int32_t>(args[4]), records.data(), &count);
  PrintResult("localrecords", result);
  // result is tested first because count starts at 64: after a query that found nothing or failed,
  // it might still say 64, and empty entries would be printed as records.
  for (int32_t i = 0; result > 0 && i < count && i < kLocalRecordRoom; ++i) {
    const Tarsk_RecordInfo& r = records[i];
    CEventPrinter::PrintLine("record device %d channel %d window %d type %d %lld..%lld %.112s", r.DeviceId, r.Channel,
                             r.WindowNumber, r.RecordType, static_cast<long long>(r.BeginTime),
                             static_cast<long long>(r.EndTime), r.FileName);
  }
}

// Changes one alarm type by reading the window's settings, replacing the entry and writing the
// whole set back.
bool SetAlarm(const std::vector<long long>& args, const char* soundFile, std::string& why)
{
  const long long type = args[1];
  // Tested as long long, before type is used as an index into Types.
  if (type < 0 || type >= TARSK_ALARM_TYPES) {
    why = "alarm types are 0 to 6";
    return false;
  }
  const int32_t window = static_cast<int32_t>(args[0]);
  Tarsk_AlarmSettings settings;
  // Gives settings defined contents even if the read below writes nothing.
  initAlarmSettings(&settings, 0, 0);
  // The channel's other types keep what they have.
  Tarsk_Client_GetAlarmSettings(window, &settings);
  Tarsk_AlarmTypeSettings& entry = settings.Types[type];
  entry.Enable = args[2] ? 1 : 0;
  entry.Sound = args[3] ? 1 : 0;
  entry.MaxWnd = args[4] ? 1 : 0;
  // Clearing the field and copying at most its size minus one keeps the name terminated; a longer
  // name is cut. A dash gives null, and the name stays empty.
  std::memset(entry.SoundFile, 0, sizeof(entry.SoundFile));
  if (soundFile)
    std::strncpy(entry.SoundFile, soundFile, sizeof(entry.SoundFile) - 1);
  PrintResult("setalarm", Tarsk_Client_SetAlarmSettings(window, &settings));
  return true;
}

void PrintAlarm(int32_t window)
{
  Tarsk_AlarmSettings settings;
  initAlarmSettings(&settings, 0, 0);
  const int32_t result = Tarsk_Client_GetAlarmSettings(window, &settings);
  CEventPrinter::PrintLine("alarm -> %d device %d channel %d", result, settings.DeviceId, settings.Channel);
  // The types are listed only when the result is 1; otherwise the summary line stands alone.
  for (int k = 0; result == 1 && k < TARSK_ALARM_TYPES; ++k) {
    const Tarsk_AlarmTypeSettings& e = settings.Types[k];
    CEventPrinter::PrintLine("alarmtype %d enable %d sound %d maxwnd %d %.256s", e.Type, e.Enable, e.Sound, e.MaxWnd,
                             e.SoundFile[0] ? e.SoundFile : "-");
  }
}

}  // namespace

// Sorts the words after the verb into two lists with the same indexes, so that a handler can use
// the argument positions of the usage text for both. For adddevice with host 80, texts[0] is host
// and args[0] is 0, while texts[1] is null and args[1] is 80.
bool CHarnessScript::RunTextLine(const char* kinds, const std::vector<std::string>& words, std::string& why)
{
  // These point into words, so they are valid only as long as the caller's list is, which covers
  // the call below.
  std::vector<const char*> texts;
  std::vector<long long> args;
  for (size_t i = 1; i < words.size(); ++i) {
    long long value = 0;
    // words[0] is the verb, so word i belongs to letter i - 1.
    const bool isText = kinds[i - 1] == 's';
    if (!isText && !ParseInteger(words[i], value)) {
      why = "not an integer: '" + words[i] + "'";
      return false;
    }
    // A dash in a text position becomes null, which stands for a value not given. An integer
    // position holds null as well.
    texts.push_back(isText && words[i] != "-" ? words[i].c_str() : nullptr);
    args.push_back(value);
  }
  return CallWithTexts(words[0], texts, args, why);
}

// A line that fails is reported and counted, but the script goes on with the next one. The return
// value is the number of such lines.
int CHarnessScript::Run(std::istream& input)
{
  int failures = 0;
  int lineNumber = 0;
  std::string line;
  while (std::getline(input, line)) {
    // Counted before blank lines are skipped, so the number in an error matches the line of the
    // script.
    ++lineNumber;
    const std::vector<std::string> words = SplitWords(line);
    // No words are left from a blank line or one that holds only a comment.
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
  // Too many arguments are refused as well as too few, and the usage text becomes the reason.
  if (given != info->arguments && !optionalOne) {
    why = std::string("usage: ") + info->usage;
    return false;
  }
  // An empty kinds is not null: verbs such as groups and users take no arguments but still go this
  // way, because their branches are in CallWithTexts.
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

// Runs the verbs whose table row has no kinds. Emulator and control verbs are passed on to their
// own files, and their false and why go back unchanged; of the branches here, only sleep can
// refuse its argument.
bool CHarnessScript::Call(const std::string& verb, const std::vector<long long>& args, std::string& why)
{
  if (verb == "init") {
    // init is the one verb whose argument may be missing, so args is checked here before it is
    // indexed.
    const intptr_t user = args.empty() ? 0 : static_cast<intptr_t>(args[0]);
    PrintResult(verb, Tarsk_Client_Init(0, &CEventPrinter::OnEvent, user));
  } else if (verb == "uninit") {
    PrintResult(verb, Tarsk_Client_UnInit());
  } else if (verb == "sleep") {
    if (args[0] < 0) {
      why = "sleep needs a time of 0 ms or more";
      return false;
    }
    // Blocks only the script; events on the library's threads are still printed meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(args[0]));
    PrintResult(verb, 0);
  } else if (IsEmulatorVerb(verb)) {
    return CallEmulatorVerb(verb, args, why);
  } else if (IsControlVerb(verb)) {
    return CallControlVerb(verb, args, why);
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
    // Set to 0 because both are printed whatever the call returns.
    int32_t deviceId = 0;
    int32_t channel = 0;
    const int32_t result = Tarsk_Client_GetWndChannelInfo(static_cast<int32_t>(args[0]), &deviceId, &channel);
    CEventPrinter::PrintLine("%s -> %d device %d channel %d", verb.c_str(), result, deviceId, channel);
  }
  return true;
}

// Runs the verbs whose table row has kinds. Project and live verbs are handed over first; the rest
// are matched below, with texts and args indexed by argument position.
bool CHarnessScript::CallWithTexts(const std::string& verb, const std::vector<const char*>& texts,
                                   const std::vector<long long>& args, std::string& why)
{
  const auto arg = [&args](size_t i) { return static_cast<int32_t>(args[i]); };
  if (IsProjectVerb(verb))
    return CallProjectVerb(verb, texts, args, why);
  if (IsLiveVerb(verb))
    return CallLiveVerb(verb, texts, args, why);
  if (verb == "login") {
    PrintResult(verb, Tarsk_Client_UserLogin(texts[0], texts[1], arg(2), texts[3]));
  } else if (verb == "waitevent") {
    // A count below 1 would be met at once without any event. The counts are running totals, so a
    // second wait for the same event has to ask for a higher number than the first.
    if (arg(2) < 1) {
      why = "waitevent needs a count of 1 or more";
      return false;
    }
    // Running out of time prints 0 and does not make the line fail.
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
    // The group by its id, or by its name (added when missing).
    long long groupId = 0;
    // Stays 0 when the script gives a dash. The word 3 is taken as an id, while a word that is not
    // a number goes to GroupNamed.
    int32_t group = 0;
    if (texts[6])
      group = ParseInteger(texts[6], groupId) ? static_cast<int32_t>(groupId) : TarskHarness::GroupNamed(texts[6]);
    // Catches a failed lookup as well as a negative id typed in the script. texts[6] cannot be
    // null here, because group would then still be 0.
    if (group < 0) {
      why = std::string("no group '") + texts[6] + "'";
      return false;
    }
    PrintResult(verb, Tarsk_Client_AddDeviceByIP(texts[0], arg(1), texts[2], texts[3], arg(4), texts[5], group));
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
  } else if (verb == "setrecordplan") {
    return SetRecordPlan(args, texts[5], why);
  } else if (verb == "recordplan") {
    PrintRecordPlan(arg(0));
  } else if (verb == "setrecordsettings") {
    SetRecordSettings(args, texts[3]);
  } else if (verb == "recordsettings") {
    PrintRecordSettings();
  } else if (verb == "localrecords") {
    PrintLocalRecords(args);
  } else if (verb == "setalarm") {
    return SetAlarm(args, texts[5], why);
  } else if (verb == "alarm") {
    PrintAlarm(arg(0));
  } else if (verb == "exportdevices") {
    // A dash arrives as null and is passed on as an empty folder name.
    PrintResult(verb, Tarsk_Client_ExportDevicesDB(QString::fromLocal8Bit(texts[0] ? texts[0] : "")));
  } else if (verb == "importdevices") {
    PrintResult(verb, Tarsk_Client_ImportDevicesDB(QString::fromLocal8Bit(texts[0] ? texts[0] : "")));
  }
  return true;
}
