/*
 * Lets a script act on the emulated devices: drop connections, count what is open, or add the
 * devices to the device list. The verbs are recognised in either build, so a harness without
 * TARSK_HARNESS_DEVEMU answers them with a reason instead of treating them as unknown.
 * CallEmulatorVerb prints the results itself and returns false only with why set.
 */
#include "EmulatorVerbs.h"

#include "EventPrinter.h"

#include <vector>

#include "TarskClient.h"
#include "TarskRecords.h"

#if TARSK_HARNESS_DEVEMU
#include "DevEmuWorld.h"
#include "VerbHelpers.h"
#endif

namespace {

#if TARSK_HARNESS_DEVEMU
using TarskHarness::GroupNamed;
// Differs from each value that VendorValue gives for a vendor it knows, so it can mark a device
// that must not be added.
const int32_t kNoVendor = -1;

// The vendor value the device list takes for an emulated device's vendor.
int32_t VendorValue(const QString& vendor)
{
  if (vendor == QLatin1String("maker"))
    return 0;
  if (vendor == QLatin1String("hikvision"))
    return 2;
  if (vendor == QLatin1String("dahua"))
    return 3;
  return kNoVendor;
}

// Lists every emulated device (by address, with its first user) in the group
// its world names; prints one line per device and the number added.
void AddEmulatedDevices(CDevEmuWorld& world)
{
  int added = 0;
  for (const SDevEmuDeviceConfig& d : world.Devices()) {
    const int32_t vendor = VendorValue(d.vendor);
    const int32_t group = GroupNamed(d.group.toLocal8Bit().toStdString());
    // The named byte arrays keep the converted text alive for the call below. A device without
    // users is added with an empty name and password.
    const QByteArray user = d.users.empty() ? QByteArray() : d.users.front().name.toLocal8Bit();
    const QByteArray password = d.users.empty() ? QByteArray() : d.users.front().password.toLocal8Bit();
    // An unknown vendor or a missing group skips the library call. The device still gets its line,
    // with -1 as its id.
    const int32_t id = vendor == kNoVendor || group < 0
                           ? -1
                           : Tarsk_Client_AddDeviceByIP(d.address.toLatin1().constData(), d.port, user.constData(),
                                                        password.constData(), vendor,
                                                        d.name.toLocal8Bit().constData(), group);
    CEventPrinter::PrintLine("addemulated %d -> %d group %d %s", d.id, id, group, d.name.toLocal8Bit().constData());
    // The comparison adds 1 or 0, so only devices with a positive id are counted.
    added += id > 0;
  }
  CEventPrinter::PrintLine("addemulated -> %d", added);
}
#endif

}  // namespace

bool IsEmulatorVerb(const std::string& verb)
{
  return verb == "dropdevice" || verb == "emulated" || verb == "addemulated";
}

bool CallEmulatorVerb(const std::string& verb, const std::vector<long long>& args, std::string& why)
{
#if TARSK_HARNESS_DEVEMU
  CDevEmuWorld& world = CDevEmuWorld::Instance();
  if (verb == "dropdevice") {
    // args[0] is there because the script's verb table demands one argument for dropdevice.
    CEventPrinter::PrintLine("dropdevice -> %d", world.DropDevice(static_cast<int>(args[0])) ? 1 : 0);
    return true;
  }
  if (verb == "addemulated") {
    AddEmulatedDevices(world);
    return true;
  }
  if (verb == "emulated") {
    // The sizes are cast because %d expects an int.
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
