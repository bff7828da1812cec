#include "EmulatorVerbs.h"

#include "EventPrinter.h"

#if TARSK_HARNESS_DEVEMU
#include "DevEmuWorld.h"
#endif

bool IsEmulatorVerb(const std::string& verb)
{
  return verb == "dropdevice" || verb == "emulated";
}

bool CallEmulatorVerb(const std::string& verb, const std::vector<long long>& args, std::string& why)
{
#if TARSK_HARNESS_DEVEMU
  CDevEmuWorld& world = CDevEmuWorld::Instance();
  if (verb == "dropdevice") {
    CEventPrinter::PrintLine("dropdevice -> %d", world.DropDevice(static_cast<int>(args[0])) ? 1 : 0);
    return true;
  }
  if (verb == "emulated") {
    CEventPrinter::PrintLine("emulated -> logins %d streams %d", static_cast<int>(world.OpenLogins().size()),
                             static_cast<int>(world.OpenStreams().size()));
    return true;
  }
  why = "unknown emulator verb";
#else
  (void)verb;
  (void)args;
  why = "this harness was built without the device emulator";
#endif
  return false;
}
