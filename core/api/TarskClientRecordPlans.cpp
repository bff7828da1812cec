/*
 * Sets and reads the recording plans and the recording settings held by the plan store. Plans pass
 * through in the caller's own type, while settings are converted both ways between the exported
 * record, with local 8-bit texts, and the store's type, with Qt strings.
 */
#include "TarskClient.h"

#include "TarskRecords.h"
#include "store/DataHub.h"
#include "store/RecordPlanStore.h"

namespace {

CoreRecordSettings fromRecord(const Tarsk_RecordSettings& record)
{
  CoreRecordSettings settings;
  settings.isCover = record.IsCover != 0;
  settings.leaveSpace = record.LeaveSpace;
  settings.packageTime = record.PackageTime;
  // The explicit size carries each text over by length, and the order of the disks is kept.
  for (const std::string& disk : record.Disks)
    settings.disks.append(QString::fromLocal8Bit(disk.data(), static_cast<qsizetype>(disk.size())));
  return settings;
}

void toRecord(const CoreRecordSettings& settings, Tarsk_RecordSettings& record)
{
  record.IsCover = settings.isCover ? 1 : 0;
  record.LeaveSpace = settings.leaveSpace;
  record.PackageTime = settings.packageTime;
  // The caller may reuse a record from an earlier read; without this the disks would be added to
  // the old ones.
  record.Disks.clear();
  for (const QString& disk : settings.disks)
    record.Disks.push_back(disk.toLocal8Bit().toStdString());
}

}  // namespace

int32_t TARSK_CALL Tarsk_Client_SetRecordPlan(const Tarsk_RecordPlan* plan)
{
  if (!plan)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  return CRecordPlanStore::GetInstance()->SetPlan(*plan);
}

int32_t TARSK_CALL Tarsk_Client_GetRecordPlan(int32_t window, Tarsk_RecordPlan* plan)
{
  if (!plan)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  return CRecordPlanStore::GetInstance()->GetPlan(window, *plan);
}

int32_t TARSK_CALL Tarsk_Client_SetRecordSettings(const Tarsk_RecordSettings* settings)
{
  if (!settings)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  // No outcome is taken from the store, so success means that the settings were handed over.
  CRecordPlanStore::GetInstance()->StoreRecordSettings(fromRecord(*settings), CDataHub::GetInstance()->BaseFolder());
  return TARSK_CLIENT_SUCCESS;
}

int32_t TARSK_CALL Tarsk_Client_GetRecordSettings(Tarsk_RecordSettings* settings)
{
  if (!settings)
    return 0;
  toRecord(CRecordPlanStore::GetInstance()->RecordSettings(), *settings);
  return TARSK_CLIENT_SUCCESS;
}
