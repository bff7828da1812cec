/* The GUI side may be plain C: both public headers must compile as C11 and
 * give the same sizes there. */
#include "TarskEvents.h"
#include "TarskRecords.h"

_Static_assert(sizeof(Tarsk_DeviceInfo) == 420, "device record in C");
_Static_assert(sizeof(Tarsk_ProjectInfo) == 1100, "project record in C");
_Static_assert(TARSK_EVENT_WINDOW_STARTUP_DONE == 21, "event codes in C");

int tarskRecordsSizeFromC(void)
{
  Tarsk_DeviceInfo device;
  initDeviceInfo(&device);
  return (int)sizeof(device) + device.Port - 34567;
}
