/*
 * Keeps an index of recorded files in one SQL table and the record plans of the windows in
 * another, both in the database file of the followed folder. FollowFolder has to name a folder
 * first; until then Store() gives null and no statement is run. The record-file operations hold
 * m_mutex around their statement, while the plan operations do without it. Selected rows become
 * entries in EntriesOf or plans in PlanOfRow, both of which read columns by position. A recycling
 * pass takes its disks from CRecordPlanStore, picks the oldest rows, deletes files and then drops
 * the rows.
 */
#include "store/StorageManager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

#include "store/RecordPlanStore.h"
#include "store/SqliteStore.h"

namespace {

// The column order must agree with RecordColumn, because rows come from SELECT * and are read by
// position. AUTOINCREMENT makes IDs rise without reuse, which is why OldestRows can take the
// lowest ID as the oldest insertion.
const char* const kCreateRecords =
    "CREATE TABLE %1 (ID INTEGER PRIMARY KEY AUTOINCREMENT,Wnd INTEGER NOT NULL,DevID INTEGER NOT NULL, Channel "
    "INTEGER NOT NULL, Date INTEGER NOT NULL,StartTime INTEGER NOT NULL, EndTime INTEGER NOT NULL, Type INTEGER "
    "NOT NULL, FileSize INTEGER NOT NULL, FileDriver VARCHAR(256) NOT NULL,FilePath VARCHAR(256) NOT "
    "NULL,Provider INTEGER NOT NULL)";
// PlanOfRow reads these thirteen columns as positions 0 to 12, so their order matters. Wnd is the
// primary key: a window has at most one plan, and a second InsertPlan for it fails.
const char* const kCreatePlan =
    "CREATE TABLE Plan (Wnd INTEGER PRIMARY KEY AUTOINCREMENT,Enable INTEGER NOT NULL,DaysOfWeek INTEGER NOT "
    "NULL, Begin INTEGER NOT NULL, End INTEGER NOT NULL, bDaysWeek INTEGER NOT NULL, bMon INTEGER NOT NULL, "
    "bTue INTEGER NOT NULL, bWedn INTEGER NOT NULL, bThur INTEGER NOT NULL, bFri INTEGER NOT NULL, bSat "
    "INTEGER NOT NULL, bSun INTEGER NOT NULL)";
const char kRecordTable[] = "ManualRecord";
const int32_t kTypeListedWhenMissing = 2;

// Column positions of ManualRecord.
enum RecordColumn {
  // Positions count from 0, the ID. The gaps are columns that are stored but not read back: Date
  // at 4 and FileDriver at 9.
  kColWnd = 1,
  kColDevID = 2,
  kColChannel = 3,
  kColStartTime = 5,
  kColEndTime = 6,
  kColType = 7,
  kColFileSize = 8,
  kColFilePath = 10,
  kColProvider = 11,
  // The number of columns, not a position; shorter rows are skipped before an index could run past
  // their end.
  kRecordColumns = 12
};

// A device id is stored as its unsigned 32-bit value.
qlonglong storedDeviceId(int32_t deviceId)
{
  // The step through uint32_t keeps the sign from spreading: -1 is stored as 4294967295, not as
  // -1. Searches must bind ids through here too, or negative ids would match no row.
  return static_cast<qlonglong>(static_cast<uint32_t>(deviceId));
}

// Packs the local day into one decimal number: 5 March 2024 gives 20240000 + 300 + 5 = 20240305.
// The day depends on the time zone the machine is set to.
int calendarDate(int32_t startTime)
{
  const QDate date = QDateTime::fromSecsSinceEpoch(startTime).toLocalTime().date();
  return date.year() * 10000 + date.month() * 100 + date.day();
}

// "/a/b" and "/a/b/" alike end in one separator, so that "/a/bc" is not under "/a/b".
QString folderPrefix(const QString& folder)
{
  // The root "/" is kept as it is, since "//" would not be the start of a path such as "/a".
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The twelve values in the order that both InsertPlan and UpdatePlan list their columns. The
// window number is left out because the first binds it at the front and the second at the end.
QVariantList planValues(const Tarsk_RecordPlan& plan)
{
  return {plan.Enable, plan.DaysOfWeek, plan.Begin, plan.End, plan.bDaysWeek, plan.bMon, plan.bTue,
          plan.bWedn, plan.bThur, plan.bFri, plan.bSat, plan.bSun};
}

uint8_t flagOf(const QVariant& value)
{
  return value.toLongLong() != 0 ? 1 : 0;
}

}  // namespace

CStorageManager* CStorageManager::s_instance = nullptr;

CStorageManager* CStorageManager::GetInstance()
{
  if (!s_instance)
    s_instance = new CStorageManager;
  return s_instance;
}

// Pointers taken from GetInstance before this call dangle afterwards. A later GetInstance makes a
// new manager, which has no database until FollowFolder is called again.
void CStorageManager::Release()
{
  delete s_instance;
  s_instance = nullptr;
}

CStorageManager::~CStorageManager() = default;

CStorageManager::CStorageManager()
    : m_database(QStringLiteral("storage.db"), QStringLiteral("storage"),
                 QStringList{QString::fromLatin1(kCreateRecords).arg(QLatin1String(kRecordTable)),
                             QString::fromLatin1(kCreatePlan)})
{
}

void CStorageManager::FollowFolder(const QString& baseFolder)
{
  m_database.Follow(baseFolder);
}

QString CStorageManager::DatabasePath() const
{
  return m_database.FilePath();
}

std::shared_ptr<CSqliteStore> CStorageManager::Store() const
{
  return m_database.Store();
}

// Compares cleaned path text without resolving links, so "/rec/x/../a" counts as "/rec/a". The
// first matching disk wins and is returned exactly as configured, not cleaned, because OldestRows
// later compares FileDriver with the configured text for equality.
QString CStorageManager::DriveOf(const QString& path, const QStringList& disks)
{
  const QString file = QDir::cleanPath(QDir(path).absolutePath());
  for (const QString& disk : disks) {
    // QDir takes an empty path as the working directory, so an empty disk would claim the files
    // below it.
    if (disk.isEmpty())
      continue;
    const QString folder = QDir::cleanPath(QDir(disk).absolutePath());
    if (file.startsWith(folderPrefix(folder)))
      return disk;
  }
  return QString();
}

bool CStorageManager::AddRecordFile(const LocalRecordEntry& entry)
{
  const QString path = localRecordPath(entry);
  if (path.isEmpty())
    return false;
  // An empty drive must stay a text: the column takes no NULL.
  QString drive = DriveOf(path, CRecordPlanStore::GetInstance()->Disks());
  if (drive.isNull())
    drive = QString::fromLatin1("", 0);
  auto store = Store();
  if (!store)
    return false;
  QMutexLocker lock(&m_mutex);
  const SqlOutcome insert = store->Run(
      QStringLiteral("INSERT INTO ManualRecord (Wnd,DevID,Channel,Date,StartTime,EndTime,Type,FileSize,"
                     "FileDriver,FilePath,Provider) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
      {entry.Window, storedDeviceId(entry.DeviceId), entry.Channel, calendarDate(entry.StartTime),
       entry.StartTime, entry.EndTime, entry.Type, entry.FileSize, drive, path, entry.Provider});
  if (!insert.ok)
    qDebug("storage: record file not stored: %s", qPrintable(insert.errorText));
  return insert.ok;
}

// The result can be shorter than the rows given. Callers that pass keepMissing false have each
// file looked up on disk; the recycling list passes true to see rows whose file is gone as well.
QList<LocalRecordEntry> CStorageManager::EntriesOf(const QList<QVariantList>& rows, bool keepMissing)
{
  QList<LocalRecordEntry> entries;
  for (const QVariantList& row : rows) {
    if (row.size() < kRecordColumns)
      continue;
    LocalRecordEntry entry = emptyLocalRecordEntry();
    const QString path = row.at(kColFilePath).toString();
    // A path too long for the entry is not handed out cut: it would name another file.
    if (!setLocalRecordPath(entry, path))
      continue;
    entry.Window = static_cast<uint8_t>(row.at(kColWnd).toInt());
    // Undoes storedDeviceId: 4294967295 is read as 64 bits and narrowed back to -1.
    entry.DeviceId = static_cast<int32_t>(row.at(kColDevID).toLongLong());
    entry.Channel = static_cast<uint8_t>(row.at(kColChannel).toInt());
    entry.StartTime = static_cast<int32_t>(row.at(kColStartTime).toLongLong());
    entry.EndTime = static_cast<int32_t>(row.at(kColEndTime).toLongLong());
    entry.Type = static_cast<uint8_t>(row.at(kColType).toInt());
    entry.FileSize = row.at(kColFileSize).toInt();
    entry.Provider = row.at(kColProvider).toInt();
    if (keepMissing || entry.Type == kTypeListedWhenMissing || QFileInfo::exists(path))
      entries.append(entry);
  }
  return entries;
}

int CStorageManager::QueryRecordsByChannel(int32_t deviceId, int32_t channel, int64_t from, int64_t to,
                                           QList<LocalRecordEntry>& out, int32_t type)
{
  out.clear();
  auto store = Store();
  if (!store)
    return 0;
  // Two spans overlap when each starts no later than the other ends. For 100..200, a record
  // 50..100 matches, since 50<=200 and 100>=100, while 201..300 does not. The end of the search is
  // therefore bound before its start.
  QString sql = QStringLiteral(
      "SELECT * FROM ManualRecord WHERE DevID=? AND Channel=? AND StartTime<=? AND EndTime>=?");
  QVariantList values{storedDeviceId(deviceId), channel, qlonglong(to), qlonglong(from)};
  if (type != 0) {
    sql += QStringLiteral(" AND Type=?");
    values.append(type);
  }
  QMutexLocker lock(&m_mutex);
  const SqlOutcome select = store->Run(sql, values);
  if (select.ok)
    out = EntriesOf(select.rows, false);
  return out.size();
}

// On entry count is the room in records. With five found and a count of 3, three are written,
// count stays 3 and 5 is returned, which tells the caller that more room is needed.
int CStorageManager::QueryLocalRecords(int32_t deviceId, int32_t channel, int64_t from, int64_t to, int32_t type,
                                       Tarsk_RecordInfo* records, int32_t& count)
{
  QList<LocalRecordEntry> found;
  const int total = QueryRecordsByChannel(deviceId, channel, from, to, found, type);
  int32_t written = 0;
  for (const LocalRecordEntry& entry : std::as_const(found)) {
    if (written >= count)
      break;
    toLocalRecordInfo(entry, records[written]);
    ++written;
  }
  // With nothing found count keeps the caller's value, so the returned total has to be looked at
  // first.
  if (total > 0)
    count = written;
  return total;
}

int CStorageManager::QueryRecordsByWindow(int32_t window, int64_t from, int64_t to, QList<LocalRecordEntry>& out)
{
  out.clear();
  auto store = Store();
  if (!store)
    return 0;
  QMutexLocker lock(&m_mutex);
  // The same overlap test as in QueryRecordsByChannel, with no filter on the type.
  const SqlOutcome select =
      store->Run(QStringLiteral("SELECT * FROM ManualRecord WHERE Wnd==? AND StartTime<=? AND EndTime>=?"),
                 {window, qlonglong(to), qlonglong(from)});
  if (select.ok)
    out = EntriesOf(select.rows, false);
  return out.size();
}

bool CStorageManager::QueryRecordFiles(int32_t deviceId, int32_t channel, int32_t second, int64_t& start,
                                       int64_t& end)
{
  auto store = Store();
  if (!store)
    return false;
  QMutexLocker lock(&m_mutex);
  // The start must match exactly: a record 100..160 is found for second 100 but not for 130. A
  // record that ends in the second it starts is not found. On false, start and end are left
  // untouched.
  const SqlOutcome select = store->Run(
      QStringLiteral("SELECT StartTime,EndTime FROM ManualRecord WHERE DevID == ? AND Channel == ? AND "
                     "StartTime == ? AND EndTime > ?"),
      {storedDeviceId(deviceId), channel, second, second});
  if (!select.ok || select.rows.isEmpty() || select.rows.first().size() < 2)
    return false;
  start = static_cast<int32_t>(select.rows.first().at(0).toLongLong());
  end = static_cast<int32_t>(select.rows.first().at(1).toLongLong());
  return true;
}

// Two drives give "WHERE FileDriver=? OR FileDriver=? order by ID limit 0,10", with the drive
// texts bound in the same order. No drives means no WHERE clause, so rows of every drive qualify.
QList<QVariantList> CStorageManager::OldestRows(const QStringList& drives)
{
  auto store = Store();
  if (!store)
    return {};
  QStringList alternatives;
  QVariantList values;
  for (const QString& drive : drives) {
    alternatives.append(QStringLiteral("FileDriver=?"));
    values.append(drive);
  }
  QString sql = QStringLiteral("SELECT * FROM ManualRecord");
  if (!alternatives.isEmpty())
    sql += QStringLiteral(" WHERE ") + alternatives.join(QStringLiteral(" OR "));
  sql += QStringLiteral(" order by ID limit 0,%1").arg(kRecycleBatch);
  QMutexLocker lock(&m_mutex);
  return store->Run(sql, values).rows;
}

int CStorageManager::ListOldestRecordFiles(QList<LocalRecordEntry>& out, const QStringList& drives)
{
  out = EntriesOf(OldestRows(drives), true);
  return out.size();
}

bool CStorageManager::DeleteRecordByPath(const QString& path)
{
  auto store = Store();
  if (!store)
    return true;
  // The mutex is not recursive, so callers must not hold it here.
  QMutexLocker lock(&m_mutex);
  store->Run(QStringLiteral("DELETE FROM ManualRecord WHERE FilePath=?"), {path});
  return true;
}

// Works on canonical paths, unlike DriveOf: a link "/rec/a" that leads to "/home/a" is not under
// "/rec" and its target stays. False with underDisk set means that the removal failed; false
// without it means that the path is not a regular file under a disk.
bool CStorageManager::RemoveIfUnderDisk(const QString& path, const QStringList& disks, bool& underDisk)
{
  underDisk = false;
  const QFileInfo file(path);
  const QString canonical = file.canonicalFilePath();
  if (canonical.isEmpty() || !file.isFile())
    return false;
  for (const QString& disk : disks) {
    // A disk folder that does not exist has an empty canonical path. It must be skipped, because
    // folderPrefix would turn it into "/", which starts every absolute path.
    const QString folder = disk.isEmpty() ? QString() : QFileInfo(disk).canonicalFilePath();
    if (!folder.isEmpty() && canonical.startsWith(folderPrefix(folder))) {
      underDisk = true;
      return QFile::remove(canonical);
    }
  }
  return false;
}

void CStorageManager::RecycleRecordFiles()
{
  // Nothing lies under a record disk when none is configured.
  const QStringList disks = CRecordPlanStore::GetInstance()->Disks();
  if (disks.isEmpty())
    return;
  // Rows are taken whatever their path's length: a row too long for an entry
  // must not stay the oldest for ever.
  const QList<QVariantList> rows = OldestRows(disks);
  // OldestRows has released m_mutex by now and DeleteRecordByPath takes it for each row, so
  // searches can run while files are being removed.
  for (const QVariantList& row : rows) {
    if (row.size() < kRecordColumns)
      continue;
    const QString path = row.at(kColFilePath).toString();
    // A row whose file is gone is dropped, or it would take up a place in every later batch of
    // ten.
    if (!QFileInfo::exists(path)) {
      DeleteRecordByPath(path);
      continue;
    }
    bool underDisk = false;
    const bool removed = RemoveIfUnderDisk(path, disks, underDisk);
    // Removed, or never ours to remove; a file that resisted is tried again next pass.
    if (removed || !underDisk)
      DeleteRecordByPath(path);
  }
}

bool CStorageManager::InsertPlan(const Tarsk_RecordPlan& plan)
{
  auto store = Store();
  if (!store)
    return false;
  QVariantList values{plan.WindowNumber};
  // This append joins the twelve values on one by one, which makes thirteen with the window
  // number, one for each placeholder.
  values.append(planValues(plan));
  return store
      ->Run(QStringLiteral("INSERT INTO Plan (Wnd,Enable,DaysOfWeek,Begin,End,bDaysWeek,bMon,bTue,bWedn,bThur,"
                           "bFri,bSat,bSun)VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            values)
      .ok;
}

// An UPDATE that matches no row still succeeds, so true does not prove that the window had a plan.
bool CStorageManager::UpdatePlan(const Tarsk_RecordPlan& plan)
{
  auto store = Store();
  if (!store)
    return false;
  QVariantList values = planValues(plan);
  values.append(plan.WindowNumber);
  return store
      ->Run(QStringLiteral("UPDATE Plan SET Enable=?,DaysOfWeek=?,Begin=?,End=?,bDaysWeek=?,bMon=?,bTue=?,"
                           "bWedn=?,bThur=?,bFri=?,bSat=?,bSun=? WHERE Wnd=?"),
            values)
      .ok;
}

// Needs at least thirteen columns, which both callers check. Fields not read here, such as
// DaysOfWeek at position 2, keep what initRecordPlan sets.
Tarsk_RecordPlan CStorageManager::PlanOfRow(const QVariantList& row)
{
  Tarsk_RecordPlan plan;
  initRecordPlan(&plan);
  plan.WindowNumber = row.at(0).toInt();
  plan.Enable = flagOf(row.at(1));
  plan.Begin = row.at(3).toInt();
  plan.End = row.at(4).toInt();
  plan.bDaysWeek = flagOf(row.at(5));
  // Lists the days in column order from position 6: d = 2 fills bWedn from column 8.
  uint8_t* days[7] = {&plan.bMon, &plan.bTue, &plan.bWedn, &plan.bThur, &plan.bFri, &plan.bSat, &plan.bSun};
  for (int d = 0; d < 7; ++d)
    *days[d] = flagOf(row.at(6 + d));
  return plan;
}

bool CStorageManager::LoadPlans()
{
  auto store = Store();
  if (!store)
    return false;
  CRecordPlanStore* planStore = CRecordPlanStore::GetInstance();
  // A plan set between the select and the replacement would be lost.
  QMutexLocker table(planStore->PlanTableMutex());
  const SqlOutcome select = store->Run(QStringLiteral("SELECT * FROM Plan"));
  if (!select.ok)
    return false;
  QList<Tarsk_RecordPlan> plans;
  for (const QVariantList& row : select.rows) {
    if (row.size() >= 13)
      plans.append(PlanOfRow(row));
  }
  // An empty table is a valid answer and hands over an empty list; a failed select has returned
  // before this.
  planStore->ReplacePlans(plans);
  return true;
}

// True means only that the select ran. Without a row for the window, plan keeps what the caller
// put in it.
bool CStorageManager::QueryPlan(int32_t window, Tarsk_RecordPlan& plan)
{
  auto store = Store();
  if (!store)
    return false;
  const SqlOutcome select = store->Run(QStringLiteral("SELECT * FROM Plan WHERE Wnd=?"), {window});
  if (select.ok && !select.rows.isEmpty() && select.rows.first().size() >= 13)
    plan = PlanOfRow(select.rows.first());
  return select.ok;
}
