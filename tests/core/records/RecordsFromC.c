/* The GUI side may be plain C: the public headers must compile as C11 and
 * give the same sizes there. */
#include "TarskConfigTypes.h"
#include "TarskEvents.h"
#include "TarskRecords.h"

_Static_assert(sizeof(Tarsk_DeviceInfo) == 420, "device record in C");
_Static_assert(sizeof(Tarsk_ProjectInfo) == 1100, "project record in C");
_Static_assert(TARSK_EVENT_WINDOW_STARTUP_DONE == 21, "event codes in C");
_Static_assert(CFG_TYPE_NET_MORLITH == 27 && CFG_TYPE_VENDOR_SET == 93, "configuration types in C");

int tarskRecordsSizeFromC(void)
{
  Tarsk_DeviceInfo device;
  initDeviceInfo(&device);
  return (int)sizeof(device) + device.Port - 34567;
}
