/*
 * Creates, walks, fetches and removes view projects in the data hub. A walk opens with the
 * first-project call and goes on with the next-project call, which takes no id.
 */
#include "TarskClient.h"

#include "ExportHelpers.h"
#include "TarskRecords.h"
#include "store/DataHub.h"

namespace {

using TarskExports::hub;

using TarskExports::walked;

}  // namespace

int32_t TARSK_CALL Tarsk_Client_CreateViewProject(const char* name, int32_t first, int32_t count)
{
  // The hub's number is returned unchanged, whereas fetching and removing reduce its answer to 1
  // or 0.
  return hub()->CreateViewProject(name, first, count);
}

int32_t TARSK_CALL Tarsk_Client_GetFirstViewProject(Tarsk_ProjectInfo* project)
{
  if (!project)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  return walked(hub()->GetFirstViewProject(*project));
}

int32_t TARSK_CALL Tarsk_Client_GetNextViewProject(Tarsk_ProjectInfo* project)
{
  if (!project)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  return walked(hub()->GetNextViewProject(*project));
}

int32_t TARSK_CALL Tarsk_Client_GetViewProject(int32_t id, Tarsk_ProjectInfo* project)
{
  if (!project)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  // A 0 comes from the hub, while a null project has its own error code, so test for 1.
  return hub()->GetViewProject(id, *project) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_RemoveViewProject(int32_t id)
{
  return hub()->RemoveViewProject(id) ? 1 : 0;
}
