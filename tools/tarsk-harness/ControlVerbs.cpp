/*
 * Maps the control verbs to library calls and prints what each returns. CallControlVerb handles
 * the two verbs without an argument first, then reads one 32-bit integer: the first window for
 * starttour, a device id for the others. The device verbs share one call shape, so a table of
 * function pointers serves them.
 */
#include "ControlVerbs.h"

#include <cstdint>

#include "EventPrinter.h"
#include "TarskClient.h"
#include "VerbHelpers.h"

namespace {

struct DeviceVerb {
  const char* verb;
  int32_t (*call)(int32_t deviceId);
};

// A new row is recognised and called without further code here, but the script's verb table needs
// the verb too.
const DeviceVerb kDeviceVerbs[] = {
    {"talk", &Tarsk_Client_StartTalk},
    {"stoptalk", &Tarsk_Client_StopTalk},
    {"reboot", &Tarsk_Client_RebootDevice},
    {"synctime", &Tarsk_Client_SycDeviceTime},
};

// Only for recognising the names; each also needs its own branch in CallControlVerb.
const char* const kTourVerbs[] = {"starttour", "stoptour", "istouring"};

using TarskHarness::PrintResult;

bool IntegerArgument(const std::vector<long long>& args, int32_t& out, std::string& why)
{
  // Tested before the cast, so that 2147483648 is refused instead of changing its value.
  if (args.size() != 1 || args[0] < INT32_MIN || args[0] > INT32_MAX) {
    why = "needs one 32-bit integer";
    return false;
  }
  out = static_cast<int32_t>(args[0]);
  return true;
}

}  // namespace

bool IsControlVerb(const std::string& verb)
{
  for (const DeviceVerb& entry : kDeviceVerbs)
    if (verb == entry.verb)
      return true;
  for (const char* name : kTourVerbs)
    if (verb == name)
      return true;
  return false;
}

bool CallControlVerb(const std::string& verb, const std::vector<long long>& args, std::string& why)
{
  if (verb == "stoptour") {
    PrintResult(verb, Tarsk_Client_StopTour());
    return true;
  }
  if (verb == "istouring") {
    PrintResult(verb, Tarsk_Client_IsTouring());
    return true;
  }
  int32_t value = 0;
  if (!IntegerArgument(args, value, why))
    return false;
  if (verb == "starttour") {
    PrintResult(verb, Tarsk_Client_StartTour(value));
    return true;
  }
  for (const DeviceVerb& entry : kDeviceVerbs) {
    if (verb == entry.verb) {
      PrintResult(verb, entry.call(value));
      return true;
    }
  }
  why = "unknown verb '" + verb + "'";
  return false;
}
