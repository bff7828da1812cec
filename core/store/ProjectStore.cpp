/*
 * Keeps projects in an SQLite file and a copy of them in a map ordered by key. FollowFolder
 * chooses the file and empties the map, and LoadProjects then fills it. Append, edit and remove
 * hold the file lock throughout, write the rows in one transaction and touch the map only once
 * that has succeeded, so readers, which take just the project lock, do not wait for the SQL. One
 * flag, tourForm, decides for each record which form, columns and statements apply.
 */
#include "store/ProjectStore.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstring>
#include <limits>

#include "store/SqliteStore.h"
#include "util/TextHelpers.h"

namespace {

// Column positions of the rows read by "SELECT *".
const int kProjectKeyColumn = 1;
const int kProjectNameColumn = 2;
const int kTourStayColumn = 3;
const int kTourModeColumn = 4;
// Column 3 is the stay time in the tour form but the window mode in the view form, which has no
// stay time.
const int kViewModeColumn = 3;
const int kVideoWindowColumn = 2;
const int kVideoDeviceColumn = 3;
const int kVideoChannelColumn = 4;
const int kVideoStreamColumn = 5;
const int kVideoValidColumn = 6;
// Least width of a usable row: the last index read, 6, plus 1.
const int kVideoColumns = 7;

// A project's name as bound: an empty name must stay an empty text, since a
// null one would break the NOT NULL of the Name column.
QString boundName(const char (&name)[sizeof Tarsk_TourProject::Name])
{
  const QString text = fixedText(name);
  return text.isNull() ? QStringLiteral("") : text;
}

}  // namespace

CProjectStore::CProjectStore(const ProjectTables& tables) : m_tables(tables) {}

CProjectStore::~CProjectStore() = default;

// Returns a reference into the form in use, so callers write the key through it as well as read
// it.
int32_t& CProjectStore::Key(Tarsk_ProjectInfo& record) const
{
  return m_tables.tourForm ? record.Tour.Index : record.View.ID;
}

CProjectStore::NameField& CProjectStore::Name(Tarsk_ProjectInfo& record) const
{
  return m_tables.tourForm ? record.Tour.Name : record.View.Name;
}

const CProjectStore::NameField& CProjectStore::Name(const Tarsk_ProjectInfo& record) const
{
  return m_tables.tourForm ? record.Tour.Name : record.View.Name;
}

Tarsk_ProjectWindow* CProjectStore::Windows(Tarsk_ProjectInfo& record) const
{
  return m_tables.tourForm ? record.Tour.Windows : record.View.Windows;
}

const Tarsk_ProjectWindow* CProjectStore::Windows(const Tarsk_ProjectInfo& record) const
{
  return m_tables.tourForm ? record.Tour.Windows : record.View.Windows;
}

void CProjectStore::FollowFolder(const QString& baseFolder)
{
  QMutexLocker fileLock(&m_fileMutex);
  // The same folder is left alone only if its store exists or it is empty and needs none;
  // otherwise the projects held and the shared walk would be lost for nothing.
  if (baseFolder == m_folder && (m_store || baseFolder.isEmpty()))
    return;
  m_folder = baseFolder;
  m_store.reset();
  if (!baseFolder.isEmpty()) {
    m_store = std::make_shared<CSqliteStore>(
        baseFolder + QLatin1Char('/') + QLatin1String(m_tables.fileName), QLatin1String(m_tables.logName),
        QStringList{QLatin1String(m_tables.createProjects), QLatin1String(m_tables.createVideo)});
    m_store->Open();
  }
  // The map stays empty from here until LoadProjects is called for the new folder.
  QMutexLocker projectLock(&m_projectMutex);
  m_projects.clear();
  m_walkStarted = false;
}

QString CProjectStore::DatabasePath()
{
  QMutexLocker fileLock(&m_fileMutex);
  return m_store ? m_store->FilePath() : QString();
}

bool CProjectStore::LoadProjects()
{
  QMutexLocker fileLock(&m_fileMutex);
  if (!m_store)
    return false;
  // Filled outside the project lock and swapped in only when complete, so a failed read leaves the
  // held projects as they are and readers never see half a load.
  QMap<int32_t, Tarsk_ProjectInfo> projects;
  if (!ReadProjects(*m_store, projects))
    return false;
  QMutexLocker projectLock(&m_projectMutex);
  m_projects.swap(projects);
  // The shared walk must begin again with GetFirstProject, since its last key belongs to the
  // replaced projects.
  m_walkStarted = false;
  return true;
}

bool CProjectStore::ReadProjects(CSqliteStore& store, QMap<int32_t, Tarsk_ProjectInfo>& projects) const
{
  const SqlOutcome rows = store.Run(QStringLiteral("SELECT * FROM Projects"));
  if (!rows.ok)
    return false;
  // The highest column read plus 1: 5 for the tour form, 4 for the view form. Shorter rows are
  // skipped, as at() must not go past their end.
  const int columns = (m_tables.tourForm ? kTourModeColumn : kViewModeColumn) + 1;
  for (const QVariantList& row : rows.rows) {
    if (row.size() < columns)
      continue;
    const int32_t key = row.at(kProjectKeyColumn).toInt();
    // A second row of a key leaves the first one's project as it is.
    if (projects.contains(key))
      continue;
    Tarsk_ProjectInfo record;
    // Zeroes the whole record first, so a window without a row in ProjectVideo reads as all zero.
    std::memset(&record, 0, sizeof record);
    Key(record) = key;
    setFixedText(Name(record), row.at(kProjectNameColumn).toString());
    if (m_tables.tourForm) {
      record.Tour.StayTime = row.at(kTourStayColumn).toInt();
      record.Tour.WindowMode = row.at(kTourModeColumn).toInt();
    } else {
      record.View.WindowMode = row.at(kViewModeColumn).toInt();
    }
    // One failed window query fails the whole load; a project is not taken in with its windows
    // missing.
    if (!ReadWindows(store, record))
      return false;
    projects.insert(key, record);
  }
  return true;
}

bool CProjectStore::ReadWindows(CSqliteStore& store, Tarsk_ProjectInfo& record) const
{
  // The order matters when a window has several rows: each overwrites the one before, so the row
  // with the highest ID wins.
  const SqlOutcome rows =
      store.Run(QStringLiteral("SELECT * FROM ProjectVideo WHERE %1 = ? ORDER BY ID").arg(QLatin1String(m_tables.videoKey)),
                {Key(record)});
  Tarsk_ProjectWindow* windows = Windows(record);
  for (const QVariantList& row : rows.rows) {
    if (row.size() < kVideoColumns)
      continue;
    const int window = row.at(kVideoWindowColumn).toInt();
    // The number comes from the file and is used as an array index, so anything outside the window
    // array is skipped.
    if (window < 0 || window >= TARSK_PROJECT_WINDOWS)
      continue;
    Tarsk_ProjectWindow& entry = windows[window];
    entry.DeviceId = row.at(kVideoDeviceColumn).toInt();
    entry.Channel = row.at(kVideoChannelColumn).toInt();
    entry.Stream = row.at(kVideoStreamColumn).toInt();
    entry.Valid = row.at(kVideoValidColumn).toInt() != 0 ? 1 : 0;
  }
  // On false the record may be partly filled; ReadProjects then drops it with the rest of its map.
  return rows.ok;
}

int CProjectStore::ProjectCount()
{
  QMutexLocker projectLock(&m_projectMutex);
  return static_cast<int>(m_projects.size());
}

bool CProjectStore::GetProject(int32_t key, Tarsk_ProjectInfo& out)
{
  QMutexLocker projectLock(&m_projectMutex);
  const auto held = m_projects.constFind(key);
  if (held == m_projects.cend())
    return false;
  out = held.value();
  return true;
}

bool CProjectStore::GetProjectAfter(int32_t key, Tarsk_ProjectInfo& out)
{
  QMutexLocker projectLock(&m_projectMutex);
  // The key itself need not be held: with keys 1, 3 and 7, both 3 and 5 lead to 7. A walk
  // therefore goes on even after the project it stood on was removed.
  const auto next = m_projects.upperBound(key);
  if (next == m_projects.end())
    return false;
  out = next.value();
  return true;
}

bool CProjectStore::GetFirstProject(Tarsk_ProjectInfo& out)
{
  QMutexLocker projectLock(&m_projectMutex);
  // With no projects the walk does not count as started, so GetNextProject fails too.
  m_walkStarted = !m_projects.isEmpty();
  if (!m_walkStarted)
    return false;
  m_walkKey = m_projects.firstKey();
  out = m_projects.first();
  return true;
}

bool CProjectStore::GetNextProject(Tarsk_ProjectInfo& out)
{
  QMutexLocker projectLock(&m_projectMutex);
  // GetProjectAfter takes the project lock a second time, which works because that mutex is
  // recursive. At the end m_walkKey stays put, so a project appended later under a higher key is
  // still found by the next call.
  if (!m_walkStarted || !GetProjectAfter(m_walkKey, out))
    return false;
  m_walkKey = Key(out);
  return true;
}

bool CProjectStore::FindProjectByName(const char* name, Tarsk_ProjectInfo& out)
{
  if (!name)
    return false;
  const size_t length = std::strlen(name);
  QMutexLocker projectLock(&m_projectMutex);
  for (const Tarsk_ProjectInfo& held : std::as_const(m_projects)) {
    const NameField& heldName = Name(held);
    // The field is measured within its own size, so a name that fills it without a zero still
    // compares. Comparing lengths first keeps memcmp inside both names and stops "Hall" from
    // matching "Hall 2".
    if (qstrnlen(heldName, sizeof heldName) == length && std::memcmp(heldName, name, length) == 0) {
      out = held;
      return true;
    }
  }
  return false;
}

int32_t CProjectStore::NextKey(CSqliteStore& store)
{
  // The file counts as well: before the start-up has loaded it, the held
  // projects are not all there are, and a key of the file must not be given again.
  const SqlOutcome stored =
      store.Run(QStringLiteral("SELECT MAX(%1) FROM Projects").arg(QLatin1String(m_tables.projectKey)));
  if (!stored.ok)
    return -1;
  // An empty table yields a null maximum, which reads as 0 and makes the first key 1.
  int64_t largest = stored.rows.value(0).value(0).toLongLong();
  {
    QMutexLocker projectLock(&m_projectMutex);
    if (!m_projects.isEmpty())
      largest = std::max<int64_t>(largest, m_projects.lastKey());
  }
  // Refused before the addition below, which would otherwise not fit an int32_t.
  if (largest >= std::numeric_limits<int32_t>::max())
    return -1;
  // With 5 as the largest key in the file and 7 in memory the result is 8; if there are only
  // negative keys it is 1.
  return static_cast<int32_t>(std::max<int64_t>(largest, 0) + 1);
}

int32_t CProjectStore::AppendProject(Tarsk_ProjectInfo& record)
{
  QMutexLocker fileLock(&m_fileMutex);
  if (!m_store)
    return -1;
  CSqliteStore& store = *m_store;
  int32_t key = -1;
  const bool written = store.RunTransaction([&] {
    // The key is worked out under the file lock and inside the transaction that uses it, so no
    // other append of this store can pick the same one.
    key = NextKey(store);
    if (key < 1)
      return false;
    // Set before the rows are written, so the caller's record can carry the tried key even when
    // the append fails; the return value decides.
    Key(record) = key;
    return WriteNew(store, key, record);
  });
  if (!written)
    return -1;
  // Only a stored project enters the map. The file lock is still held, which keeps the order of
  // file lock first, project lock second.
  QMutexLocker projectLock(&m_projectMutex);
  m_projects.insert(key, record);
  return key;
}

bool CProjectStore::WriteNew(CSqliteStore& store, int32_t key, const Tarsk_ProjectInfo& record) const
{
  const QLatin1String videoKey(m_tables.videoKey);
  // Rows that an older writer left behind under this key would join the new project.
  if (!store.Run(QStringLiteral("DELETE FROM ProjectVideo WHERE %1=?").arg(videoKey), {key}).ok)
    return false;
  const QString insertWindow =
      QStringLiteral("INSERT INTO ProjectVideo (%1,WndNo,DeviceID,Channel,Stream,isValid) VALUES (?,?,?,?,?,?)")
          .arg(videoKey);
  const Tarsk_ProjectWindow* windows = Windows(record);
  // Writes a row for every window, unused ones too, because WriteChanged later updates these rows
  // and inserts none.
  for (int window = 0; window < TARSK_PROJECT_WINDOWS; ++window) {
    const Tarsk_ProjectWindow& entry = windows[window];
    if (!store.Run(insertWindow, {key, window, entry.DeviceId, entry.Channel, entry.Stream, entry.Valid ? 1 : 0}).ok)
      return false;
  }
  const QLatin1String projectKey(m_tables.projectKey);
  if (m_tables.tourForm)
    return store
        .Run(QStringLiteral("INSERT INTO Projects (%1,Name,StayTime,WindowMode,isValid) VALUES (?,?,?,?,1)").arg(projectKey),
             {key, boundName(Name(record)), record.Tour.StayTime, record.Tour.WindowMode})
        .ok;
  return store
      .Run(QStringLiteral("INSERT INTO Projects (%1,Name,WindowMode,isValid) VALUES (?,?,?,1)").arg(projectKey),
           {key, boundName(Name(record)), record.View.WindowMode})
      .ok;
}

bool CProjectStore::EditProject(int32_t key, const Tarsk_ProjectInfo& record)
{
  QMutexLocker fileLock(&m_fileMutex);
  // Serves only to check that the key is held; its contents are not used.
  Tarsk_ProjectInfo held;
  if (!m_store || !GetProject(key, held))
    return false;
  CSqliteStore& store = *m_store;
  if (!store.RunTransaction([&] { return WriteChanged(store, key, record); }))
    return false;
  // The caller's record may carry another key. The copy gets the right one, since GetNextProject
  // takes its position from the key inside the record, not from the map.
  Tarsk_ProjectInfo changed = record;
  Key(changed) = key;
  QMutexLocker projectLock(&m_projectMutex);
  m_projects.insert(key, changed);
  return true;
}

bool CProjectStore::WriteChanged(CSqliteStore& store, int32_t key, const Tarsk_ProjectInfo& record) const
{
  // Relies on the one row per window that WriteNew inserted: an UPDATE that matches no row changes
  // nothing and is no SQL error.
  const QString updateWindow =
      QStringLiteral("UPDATE ProjectVideo SET DeviceID=?,Channel=?,Stream=?,isValid=? WHERE %1=? AND WndNo=?")
          .arg(QLatin1String(m_tables.videoKey));
  const Tarsk_ProjectWindow* windows = Windows(record);
  for (int window = 0; window < TARSK_PROJECT_WINDOWS; ++window) {
    const Tarsk_ProjectWindow& entry = windows[window];
    if (!store.Run(updateWindow, {entry.DeviceId, entry.Channel, entry.Stream, entry.Valid ? 1 : 0, key, window}).ok)
      return false;
  }
  const QLatin1String projectKey(m_tables.projectKey);
  if (m_tables.tourForm)
    return store
        .Run(QStringLiteral("UPDATE Projects SET Name=?,StayTime=?,WindowMode=?,isValid=1 WHERE %1=?").arg(projectKey),
             {boundName(Name(record)), record.Tour.StayTime, record.Tour.WindowMode, key})
        .ok;
  return store
      .Run(QStringLiteral("UPDATE Projects SET Name=?,WindowMode=?,isValid=1 WHERE %1=?").arg(projectKey),
           {boundName(Name(record)), record.View.WindowMode, key})
      .ok;
}

bool CProjectStore::RemoveProject(int32_t key)
{
  QMutexLocker fileLock(&m_fileMutex);
  if (!m_store)
    return false;
  CSqliteStore& store = *m_store;
  // Runs before the map is looked at, so rows of a key that is in the file but not held are
  // deleted as well.
  if (!store.RunTransaction([&] { return DeleteRows(store, key); }))
    return false;
  QMutexLocker projectLock(&m_projectMutex);
  Tarsk_ProjectInfo removed;
  if (!GetProject(key, removed))
    return true;
  // The callback sees a copy: a removal from inside it cannot free what it reads.
  ProjectRemoving(removed);
  // Comes after the callback, so a lookup from inside it still finds the project; the recursive
  // lock lets the same thread make that call.
  m_projects.remove(key);
  return true;
}

// The second delete runs only if the first succeeded, and a false from either makes the
// surrounding transaction fail.
bool CProjectStore::DeleteRows(CSqliteStore& store, int32_t key) const
{
  return store.Run(QStringLiteral("DELETE From Projects WHERE %1=?").arg(QLatin1String(m_tables.projectKey)), {key})
             .ok &&
         store.Run(QStringLiteral("DELETE From ProjectVideo WHERE %1=?").arg(QLatin1String(m_tables.videoKey)), {key})
             .ok;
}

// Does nothing by default; a derived store overrides it to act on a removal.
void CProjectStore::ProjectRemoving(const Tarsk_ProjectInfo&) {}
