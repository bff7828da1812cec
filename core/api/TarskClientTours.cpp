/*
 * Manages the tour projects and runs the tour. The project calls go to the data hub, while
 * starting, stopping and asking about the tour go to the monitor singleton. A walk through the
 * projects opens with the first-project call and goes on with the next-project call, which takes
 * no index.
 */
#include "TarskClient.h"

#include "ExportHelpers.h"
#include "TarskRecords.h"
#include "modules/MonitorHandle.h"
#include "store/DataHub.h"

namespace {

using TarskExports::hub;

using TarskExports::walked;

}  // namespace

int32_t TARSK_CALL Tarsk_Client_GetTourProjectsCount(void)
{
  return hub()->GetTourProjectCount();
}

int32_t TARSK_CALL Tarsk_Client_GetFirstTourProject(Tarsk_ProjectInfo* project)
{
  if (!project)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  // Both walking calls pass the hub's answer through the same helper, so a caller can test either
  // result alike.
  return walked(hub()->GetFirstTourProject(*project));
}

int32_t TARSK_CALL Tarsk_Client_GetNextTourProject(Tarsk_ProjectInfo* project)
{
  if (!project)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  return walked(hub()->GetNextTourProject(*project));
}

int32_t TARSK_CALL Tarsk_Client_GetTourProject(int32_t index, Tarsk_ProjectInfo* project)
{
  if (!project)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  // Callers should compare with 1: a null project gives an error code that is not 0 either.
  return hub()->GetTourProject(index, *project) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_AppendTourProject(Tarsk_ProjectInfo* project)
{
  if (!project)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  // The hub gets the caller's own record as writable, unlike in the edit call, so its contents may
  // differ afterwards.
  return hub()->AppendTourProject(*project) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_EditTourProject(int32_t index, const Tarsk_ProjectInfo* project)
{
  if (!project)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  return hub()->EditTourProject(index, *project) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_RemoveTourProject(int32_t index)
{
  return hub()->RemoveTourProject(index) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_StartTour(int32_t firstWindow)
{
  return CMonitorHandle::GetInstance()->StartTour(firstWindow) ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_StopTour(void)
{
  return CMonitorHandle::GetInstance()->StopTour() ? 1 : 0;
}

int32_t TARSK_CALL Tarsk_Client_IsTouring(void)
{
  return CMonitorHandle::GetInstance()->IsTouring() ? 1 : 0;
}
