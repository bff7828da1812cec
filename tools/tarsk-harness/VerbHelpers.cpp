/*
 * Looks a group up by name in the client's list and adds it when no entry matches.
 */
#include "VerbHelpers.h"

#include <cstring>
#include <vector>

#include "TarskClient.h"
#include "TarskRecords.h"

namespace TarskHarness {

int32_t GroupNamed(const std::string& name)
{
  if (name.empty())
    return 0;
  std::vector<Tarsk_DeviceGroupInfo> groups(kGroupRoom);
  int32_t count = kGroupRoom;
  if (Tarsk_Client_GetGroupList(groups.data(), &count) >= 0) {
    // The second bound keeps the loop inside the buffer should count come back larger.
    for (int32_t i = 0; i < count && i < kGroupRoom; ++i)
      if (std::string(groups[i].Name, strnlen(groups[i].Name, sizeof groups[i].Name)) == name)
        return groups[i].ID;
  }
  return Tarsk_Client_AddGroup(name.c_str());
}

}  // namespace TarskHarness
