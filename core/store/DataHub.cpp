/*
 * Holds the state of the logged-in user and joins the stores with the device side. Device, group,
 * tour and view calls mostly pass straight to their stores, while login states, play states, name
 * blocks and similar data live here in maps with separate mutexes. The device side is reached
 * through the functions in DataHubDeviceLinks, which are copied under m_userMutex and called after
 * it is released, so they may call back into the hub. A change of user first ends the old user's
 * work, then switches the folder, then lets logins resume. Removing a logged-in device blocks in
 * AwaitLogout until LogoutEnded reports the end.
 */
#include "store/DataHub.h"

#include <QDeadlineTimer>

#include <cstring>

#include "TarskEvents.h"
#include "frame/ClientContext.h"
#include "frame/ClientLibrary.h"
#include "store/DataHubStartup.h"
#include "store/AlarmManager.h"
#include "store/AlarmSettingsStore.h"
#include "store/CorePaths.h"
#include "store/DeviceInfoManager.h"
#include "store/PtzCache.h"
#include "store/RecordPlanStore.h"
#include "store/SearchedDeviceCache.h"
#include "store/TourInfoManager.h"
#include "store/ViewProjectInfoManager.h"
#include "store/StorageManager.h"
#include "util/Reachability.h"
#include "util/TextHelpers.h"
#include "util/WriteLogThread.h"

namespace {

// Time given to pingHost while AddDevice decides between queueing a login and a logout; the caller
// of AddDevice waits through it.
const int kAddPingWaitMs = 100;

void logLine(const QString& line)
{
  CWriteLogThread::GetInstance()->Enqueue(line);
}

CDeviceInfoManager* devices()
{
  return CDeviceInfoManager::GetInstance();
}

CTourInfoManager* tours()
{
  return CTourInfoManager::GetInstance();
}

CViewProjectInfoManager* views()
{
  return CViewProjectInfoManager::GetInstance();
}

// Live window numbers a view may be made from lie below this.
const int32_t kViewWindowLimit = 500;

}  // namespace

CDataHub* CDataHub::s_instance = nullptr;

CDataHub* CDataHub::GetInstance()
{
  if (!s_instance)
    s_instance = new CDataHub;
  return s_instance;
}

// Pointers handed out by GetInstance are invalid after this. As s_instance is null again, the next
// GetInstance builds a new hub with empty state maps.
void CDataHub::Release()
{
  delete s_instance;
  s_instance = nullptr;
}

CDataHub::CDataHub() : m_startUp(std::make_unique<CDataHubStartup>())
{
  CWriteLogThread::GetInstance();
}

CDataHub::~CDataHub()
{
  // A start-up still running reaches the hub; it ends before the hub goes.
  m_startUp.reset();
  // The record folder a caller set is written only now.
  CCorePaths::GetInstance()->SaveLoaded();
}

void CDataHub::RestartStartUp()
{
  m_startUp->Restart();
}

bool CDataHub::WaitStartUp(int waitMs)
{
  return m_startUp->Wait(waitMs);
}

int CDataHub::LoadAlarmLinks()
{
  // The folder is copied out before m_alarmLinkMutex is taken, so this mutex and m_userMutex are
  // not held together here.
  const QByteArray path = (BaseFolder() + QStringLiteral("/alarmlink.xml")).toUtf8();
  QMutexLocker lock(&m_alarmLinkMutex);
  m_alarmLinks.Load(path.constData());
  return 0;
}

int CDataHub::LoadBackupFiles()
{
  // One copy of the folder serves both files, so they come from the same user even when the login
  // changes between the two loads.
  const QString folder = BaseFolder();
  m_backupSettings.Load((folder + QStringLiteral("/backup.xml")).toUtf8().constData());
  m_backupPeriods.Load((folder + QStringLiteral("/backupPeriod.xml")).toUtf8().constData());
  return 0;
}

bool CDataHub::WaitStartUpLoaded(int waitMs)
{
  return m_startUp->WaitLoaded(waitMs);
}

void CDataHub::SetDeviceLinks(const DataHubDeviceLinks& links)
{
  QMutexLocker lock(&m_userMutex);
  m_links = links;
}

void CDataHub::SetLoginUser(const Tarsk_UserInfo& user, const QString& baseFolder)
{
  // A load of the previous user's lists that went on during the switch would
  // fill the stores of either user with the other's entries and start logins
  // of devices on their way out.
  m_startUp->WaitLoaded(-1);
  // Taken once for the whole switch, so the functions that end the old logins and the one that
  // resumes logins belong to the same set even if SetDeviceLinks runs meanwhile.
  const DataHubDeviceLinks links = DeviceLinks();
  const QString previousFolder = BaseFolder();
  // The base folder, not the user record, tells users apart. A login with the same folder leaves
  // streams, sessions and device states alone, but still replaces m_loginUser and calls the stores
  // below.
  const bool otherUser = baseFolder != previousFolder;
  // Before the first login the stores hold what the caller set up for no
  // user in particular; from then on they hold a user's.
  const bool hadUser = !previousFolder.isEmpty();
  if (otherUser)
    EndPreviousUser(links, hadUser);
  {
    // User and folder change under one lock. This comes after EndPreviousUser, so functions called
    // there still get the previous user from the hub, and before the stores are pointed at the new
    // folder.
    QMutexLocker lock(&m_userMutex);
    m_loginUser = user;
    m_baseFolder = baseFolder;
  }
  // Local or cloud follows where the account lives, not whether it is the administrator.
  devices()->FollowUser(baseFolder, user.Source);
  CTourInfoManager::GetInstance()->FollowFolder(baseFolder);
  CViewProjectInfoManager::GetInstance()->FollowFolder(baseFolder);
  // The record files and alarm settings belong to the user as well.
  CStorageManager::GetInstance()->FollowFolder(baseFolder);
  CAlarmManager::GetInstance()->FollowFolder(baseFolder);
  // LoadAlarmLinks and LoadBackupFiles build their paths from BaseFolder(), so they give the new
  // user's files only because m_baseFolder was switched above.
  if (otherUser) {
    // A folder set before the start-up's load goes to the new user's file.
    if (hadUser)
      CCorePaths::GetInstance()->FollowFolder(baseFolder);
    else
      CCorePaths::GetInstance()->Load(baseFolder);
    // The alarm handle reads the links on every alarm, the backup page the
    // backup files: they are the new user's from here on.
    LoadAlarmLinks();
    LoadBackupFiles();
  }
  // The store holds the new user's list from here on (empty until the
  // start-up loads it), so an attempt can no longer reach a previous record.
  if (otherUser && links.resumeDeviceLogins)
    links.resumeDeviceLogins(links.user);
}

// Each link may be unset and is then skipped. The order runs from the users of a login to the
// login itself: streams, then sessions, then the device logins, and only then the states kept
// under the device ids. On the first login hadUser is false and the caller's own presets in the
// stores stay.
void CDataHub::EndPreviousUser(const DataHubDeviceLinks& links, bool hadUser)
{
  // The streams were opened on the previous user's device records, which the
  // device store drops, and they call into the live-view module until
  // stopped: they end first, before anything of the user changes.
  if (links.endLiveViews)
    links.endLiveViews(links.liveUser);
  // Playbacks, downloads, talks and configuration sessions run over the
  // device logins that close next, and the windows and callbacks they report
  // to belong to the previous user's pages.
  if (links.endUserSessions)
    links.endUserSessions(links.sessionsUser);
  // The logins live in the device records that the store drops, so they are
  // closed on the devices now; the new user's devices have ids of their own
  // list, and a state left under such an id would pass the device for logged
  // in without a login.
  if (links.endDeviceLogins)
    links.endDeviceLogins(links.user);
  ForgetDeviceStates();
  if (hadUser)
    ForgetUserStores();
}

void CDataHub::ForgetUserStores()
{
  CPtzCache::GetInstance()->ForgetAll();
  CSearchedDeviceCache::GetInstance()->ForgetAll();
  CRecordPlanStore::GetInstance()->ForgetAll();
  CAlarmSettingsStore::GetInstance()->ForgetAll();
}

// Returns a copy so that the caller can invoke the functions with m_userMutex free; one that asks
// the hub for the user or folder would otherwise block on it.
DataHubDeviceLinks CDataHub::DeviceLinks() const
{
  QMutexLocker lock(&m_userMutex);
  return m_links;
}

Tarsk_UserInfo CDataHub::LoginUser() const
{
  QMutexLocker lock(&m_userMutex);
  return m_loginUser;
}

QString CDataHub::BaseFolder() const
{
  QMutexLocker lock(&m_userMutex);
  return m_baseFolder;
}

int32_t CDataHub::GetUserPower(int32_t bit) const
{
  const int32_t right = LoginUser().Right;
  // Brings any bit number into 0 to 31, negative ones included: 33 becomes 1, and -1 becomes 31.
  // With Right = 5, bits 0 and 2 give 1 and bit 1 gives 0. The cast to unsigned below keeps the
  // shift free of sign extension.
  const int shift = ((bit % 32) + 32) % 32;
  qDebug("type = %d right = %d", bit, right);
  return (static_cast<uint32_t>(right) >> shift) & 1u;
}

Tarsk_DeviceInfo* CDataHub::GetDevice(int32_t id) { return devices()->GetDevice(id); }
Tarsk_DeviceInfo* CDataHub::GetDeviceByName(const QString& name) { return devices()->FindDeviceByName(name); }
Tarsk_DeviceInfo* CDataHub::GetDeviceByKey(const QString& key) { return devices()->FindDeviceByCloudKey(key); }
Tarsk_DeviceInfo* CDataHub::GetDeviceByLoginHandle(int32_t vendor, int32_t handle)
{
  return devices()->FindDeviceByLoginHandle(vendor, handle);
}
Tarsk_DeviceInfo* CDataHub::GetDeviceByUpgradeHandle(int32_t handle) { return devices()->FindDeviceByUpgradeHandle(handle); }
Tarsk_DeviceInfo* CDataHub::FindDevice(int position) { return devices()->GetDeviceAt(position); }
// The GetNext calls take no position, so the place of the walk is kept by the store, not by the
// caller. Code that removes devices while walking uses a list of ids instead, as RemoveAllDevices
// does.
Tarsk_DeviceInfo* CDataHub::GetFirstDevice() { return devices()->GetFirstDevice(); }
Tarsk_DeviceInfo* CDataHub::GetNextDevice() { return devices()->GetNextDevice(); }
int CDataHub::GetDeviceCount() { return devices()->DeviceCount(); }
Tarsk_DeviceGroupInfo* CDataHub::GetGroup(int32_t id) { return devices()->GetGroup(id); }
Tarsk_DeviceGroupInfo* CDataHub::GetFirstGroup() { return devices()->GetFirstGroup(); }
Tarsk_DeviceGroupInfo* CDataHub::GetNextGroup() { return devices()->GetNextGroup(); }
bool CDataHub::RemoveGroup(int32_t id) { return devices()->RemoveGroup(id); }
bool CDataHub::LoadDevices() { return devices()->LoadDevices(); }
bool CDataHub::LoadGroups() { return devices()->LoadGroups(); }
int CDataHub::ExportDevices(const QString& folder) { return devices()->ExportDevices(folder); }
int CDataHub::ImportDevices(const QString& folder) { return devices()->ImportDevices(folder); }

bool CDataHub::GetTourProject(int32_t index, Tarsk_ProjectInfo& out) { return tours()->GetProject(index, out); }
bool CDataHub::GetFirstTourProject(Tarsk_ProjectInfo& out) { return tours()->GetFirstProject(out); }
bool CDataHub::GetNextTourProject(Tarsk_ProjectInfo& out) { return tours()->GetNextProject(out); }
// The store reports success as a number above 0, which is reduced to a bool here;
// AppendViewProject hands the store's number through unchanged.
bool CDataHub::AppendTourProject(Tarsk_ProjectInfo& project) { return tours()->AppendProject(project) > 0; }
bool CDataHub::EditTourProject(int32_t index, const Tarsk_ProjectInfo& project)
{
  return tours()->EditProject(index, project);
}
bool CDataHub::RemoveTourProject(int32_t index) { return tours()->RemoveProject(index); }
int CDataHub::GetTourProjectCount() { return tours()->ProjectCount(); }
bool CDataHub::ReloadTourProjects() { return tours()->LoadProjects(); }
bool CDataHub::GetViewProject(int32_t id, Tarsk_ProjectInfo& out) { return views()->GetProject(id, out); }
bool CDataHub::FindViewProjectByName(const char* name, Tarsk_ProjectInfo& out)
{
  return views()->FindProjectByName(name, out);
}
bool CDataHub::GetFirstViewProject(Tarsk_ProjectInfo& out) { return views()->GetFirstProject(out); }
bool CDataHub::GetNextViewProject(Tarsk_ProjectInfo& out) { return views()->GetNextProject(out); }
int32_t CDataHub::AppendViewProject(Tarsk_ProjectInfo& project) { return views()->AppendProject(project); }
bool CDataHub::EditViewProject(int32_t id, const Tarsk_ProjectInfo& project) { return views()->EditProject(id, project); }
bool CDataHub::RemoveViewProject(int32_t id) { return views()->RemoveProject(id); }
int CDataHub::GetViewProjectCount() { return views()->ProjectCount(); }
bool CDataHub::ReloadViewProjects() { return views()->LoadProjects(); }

// Builds a view from count live windows starting at first and stores it under name. The checks run
// in order: parameters, name already taken, no open window; nothing is stored unless all of them
// pass.
int32_t CDataHub::CreateViewProject(const char* name, int32_t first, int32_t count)
{
  // The sum is made in 64 bits so that large arguments cannot overflow past the check. For first =
  // 490, a count of 9 passes (499) and 10 is refused (500). A count of 0 passes here and ends as
  // TARSK_CLIENT_ERROR_WINDOW_IDLE, unless the name is taken.
  if (!name || first < 0 || count < 0 || int64_t{first} + count >= kViewWindowLimit || count > TARSK_PROJECT_WINDOWS)
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  Tarsk_ProjectInfo project;
  // Entries of windows that the loop skips stay zero, so their Valid is 0.
  std::memset(&project, 0, sizeof project);
  setFixedText(project.View.Name, QString::fromLocal8Bit(name));
  Tarsk_ProjectInfo named;
  // The lookup uses the name as the record's field holds it, not the caller's text. The QByteArray
  // adds a terminating zero, so a field filled to its last byte can still be passed as a C string.
  if (views()->FindProjectByName(QByteArray(project.View.Name, sizeof project.View.Name).constData(), named))
    return TARSK_CLIENT_ERROR_VIEW_NAMEHASEXIST;
  project.View.WindowMode = count;
  bool anyOpen = false;
  CClientContext* context = CClientContext::GetInstance();
  for (int32_t i = 0; i < count; ++i) {
    // Entry i belongs to window first + i, so a closed window leaves a gap and does not shift the
    // later ones. With first = 4, an open window 6 fills entry 2 even if 4 and 5 are closed.
    const CPlayWndInfo* window = context->GetLiveWindow(first + i);
    if (!window || window->GetOpen() != 1)
      continue;
    Tarsk_ProjectWindow& entry = project.View.Windows[i];
    entry.Valid = 1;
    entry.DeviceId = window->GetDeviceId();
    entry.Channel = window->GetChannel();
    entry.Stream = window->GetStream();
    anyOpen = true;
  }
  if (!anyOpen)
    return TARSK_CLIENT_ERROR_WINDOW_IDLE;
  return views()->AppendNamedProject(project);
}

// A name already in use gives -1 and also sets the caller's ID to -1; a refusal by the store gives
// -1 without touching ID here. On success the ID found in the record after the store's call is
// returned.
int32_t CDataHub::AddGroup(Tarsk_DeviceGroupInfo& group)
{
  if (devices()->FindGroupByName(fixedText(group.Name))) {
    group.ID = -1;
    return -1;
  }
  if (devices()->AddGroup(group) != 1)
    return -1;
  return group.ID;
}

void CDataHub::SaveDevice(int32_t id)
{
  // Reads the record by id and passes the copy to the store's update; an id without record is
  // ignored.
  Tarsk_DeviceInfo record;
  if (devices()->CopyDevice(id, record))
    devices()->UpdateDevice(record);
}

// Returns the new device's id, an error code for a taken name or an unknown group, or 0 when the
// store refuses the record. Only the taken name sets record.ID to -1 here.
int32_t CDataHub::AddDevice(Tarsk_DeviceInfo& record, int32_t /*ignored*/)
{
  if (devices()->FindDeviceByName(fixedText(record.Name))) {
    logLine(QStringLiteral("Add device failed: TARSK_CLIENT_ERROR_DEVICE_NAMEHASEXIST"));
    record.ID = -1;
    return TARSK_CLIENT_ERROR_DEVICE_NAMEHASEXIST;
  }
  if (!devices()->GetGroup(record.GroupID)) {
    logLine(QStringLiteral("Add device failed: TARSK_CLIENT_ERROR_GROUP_NOTEXIST"));
    return TARSK_CLIENT_ERROR_GROUP_NOTEXIST;
  }
  if (devices()->AddDevice(record) != 1)
    return 0;
  // Address is a fixed array that may be filled without a terminating zero; the length is bounded
  // by the array, and the QByteArray supplies the zero for pingHost.
  const QByteArray address(record.Address, static_cast<int>(qstrnlen(record.Address, sizeof(record.Address))));
  const bool reachable = pingHost(address.constData(), kAddPingWaitMs, static_cast<uint16_t>(record.Port));
  DataHubDeviceLinks links;
  {
    QMutexLocker lock(&m_userMutex);
    links = m_links;
  }
  logLine(QStringLiteral("Add device succeed, ping result = %1").arg(reachable ? "true" : "false"));
  // The device stays added whatever the ping says; the result only chooses which of the two
  // requests is queued.
  if (reachable && links.queueLogin)
    links.queueLogin(record.ID, links.user);
  if (!reachable && links.queueLogout)
    links.queueLogout(record.ID, links.user);
  ReserveLiveWindow(record.ID);
  return record.ID;
}

// Gives the device the first live window whose play state, pending flag, device id and reconnect
// flag are all 0, set to channel 0 and stream 1. The values set here make the window fail that
// test for the next device. When no window is free, the device simply gets none.
void CDataHub::ReserveLiveWindow(int32_t id)
{
  CClientContext* context = CClientContext::GetInstance();
  for (int number = 0; number < kLiveWindowCount; ++number) {
    CPlayWndInfo* window = context->GetLiveWindow(number);
    if (!window || window->GetPlayState() != 0 || window->GetPending() != 0 || window->GetDeviceId() != 0 ||
        window->GetReconnect() != 0)
      continue;
    window->SetPending(1);
    window->SetReconnect(1);
    window->SetDeviceId(id);
    window->SetChannel(0);
    window->SetStream(1);
    return;
  }
}

int32_t CDataHub::EditDevice(int32_t id, const Tarsk_DeviceInfo& record)
{
  // A record that keeps its own name finds itself, so only a match with another id is refused.
  // Results: -1 name taken, -2 unknown id, -3 refused by the store, 0 done.
  const Tarsk_DeviceInfo* named = devices()->FindDeviceByName(fixedText(record.Name));
  if (named && named->ID != id)
    return -1;
  // The old values are copied before the update, because the comparison further down needs them
  // after the store has already changed.
  Tarsk_DeviceInfo old;
  if (!devices()->CopyDevice(id, old))
    return -2;
  Tarsk_DeviceInfo updated = record;
  updated.ID = id;
  if (devices()->UpdateDevice(updated) != 1)
    return -3;
  // Only fields used to reach or log in to the device count. A new device name or group leaves the
  // running login alone, while a changed port asks for a new one. The request follows the update,
  // so the new values are already stored when it is made.
  const bool loginChanged = fixedText(old.UserName) != fixedText(record.UserName) ||
                            fixedText(old.Password) != fixedText(record.Password) ||
                            fixedText(old.Address) != fixedText(record.Address) ||
                            fixedText(old.CloudID) != fixedText(record.CloudID) ||
                            old.LoginType != record.LoginType || old.Port != record.Port;
  if (loginChanged) {
    DataHubDeviceLinks links;
    {
      QMutexLocker lock(&m_userMutex);
      links = m_links;
    }
    if (links.relogin)
      links.relogin(id, links.user);
  }
  // Sent for every successful edit, with or without a new login.
  RaiseEvent(TARSK_EVENT_CLASS_DEVICE, TARSK_EVENT_DEVICE_CHANGED, id, 0, 1);
  return 0;
}

void CDataHub::RaiseEvent(int32_t eventClass, int32_t code, intptr_t v1, intptr_t v2, intptr_t v3)
{
  CClientContext::GetInstance()->CallCallback(eventClass, code, v1, v2, v3, 0, 0, 0);
}

// Asks the device side to end the login of id and blocks until LogoutEnded reports it or waitMs
// runs out; a negative waitMs waits without limit. Returns whether the end was reported. Callers
// waiting for the same id share one Removal. It must not run on the thread that has to deliver the
// logout.
bool CDataHub::AwaitLogout(int32_t id, int waitMs, int32_t& result)
{
  DataHubDeviceLinks links;
  {
    QMutexLocker lock(&m_userMutex);
    links = m_links;
  }
  std::shared_ptr<Removal> removal;
  {
    QMutexLocker lock(&m_removalMutex);
    // The entry is registered before stopDevice is called, so a logout that ends at once still
    // finds it and sets done. The reference into the map is good only under the lock; the
    // shared_ptr copy keeps the entry alive afterwards.
    std::shared_ptr<Removal>& slot = m_removals[id];
    if (!slot)
      slot = std::make_shared<Removal>();
    removal = slot;
    ++removal->waiters;
  }
  // Called with m_removalMutex free, since LogoutEnded locks it and may run on this very thread,
  // as in the branch below.
  if (links.stopDevice)
    links.stopDevice(id, links.user);
  else
    LogoutEnded(id, 0);  // nothing on the device side keeps it logged in
  // A fixed end time, so wake-ups for other devices do not lengthen the wait. LogoutEnded wakes
  // all waiters, and each checks the done flag of its own entry again.
  QDeadlineTimer deadline(waitMs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(waitMs));
  QMutexLocker lock(&m_removalMutex);
  while (!removal->done)
    if (!m_logoutEnded.wait(&m_removalMutex, deadline))
      break;
  const bool ended = removal->done;
  result = removal->result;
  // The last waiter clears the entry. With two waiters the first to leave brings the count to 1
  // and leaves it for the other. The comparison keeps a different entry under the same id from
  // being removed.
  if (--removal->waiters == 0 && m_removals.value(id) == removal)
    m_removals.remove(id);
  return ended;
}

void CDataHub::LogoutEnded(int32_t id, int32_t result)
{
  QMutexLocker lock(&m_removalMutex);
  m_logoutResult = result;
  // A logout nobody waits for has no entry; its result is then kept only in m_logoutResult.
  auto it = m_removals.find(id);
  if (it == m_removals.end())
    return;
  it.value()->done = true;
  it.value()->result = result;
  m_logoutEnded.wakeAll();
}

int32_t CDataHub::RemoveDevice(int32_t id)
{
  // Waiting on a library thread would block the logout it waits for.
  if (CClientLibrary::OnLibraryThread())
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  Tarsk_DeviceInfo record;
  if (!devices()->CopyDevice(id, record))
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  // Without a login handle there is no logout to wait for, so the device goes at once. Otherwise
  // it is purged only when the logout reports 0 or more; a negative result is returned and the
  // device stays in the store.
  if (record.LoginHandle == 0) {
    PurgeDevice(id);
    return 0;
  }
  int32_t result = -1;
  AwaitLogout(id, -1, result);
  if (result >= 0)
    PurgeDevice(id);
  return result;
}

bool CDataHub::RemoveDeviceById(const QString& key)
{
  if (CClientLibrary::OnLibraryThread())
    return false;
  const Tarsk_DeviceInfo* found = devices()->FindDeviceByCloudKey(key);
  if (!found)
    return false;
  // Only the id is taken from the found record; the login handle is read from a copy.
  const int32_t id = found->ID;
  Tarsk_DeviceInfo record;
  if (!devices()->CopyDevice(id, record))
    return false;
  bool removed = true;
  if (record.LoginHandle != 0) {
    int32_t result = -1;
    // Unlike RemoveDevice this wait is limited. When the time runs out the device stays in the
    // store and the call returns false.
    removed = AwaitLogout(id, kRemoveByKeyWaitMs, result);
  }
  if (removed)
    PurgeDevice(id);
  return removed;
}

// Logs out and purges the devices one after another, waiting for each logout without limit. A
// device that is gone by its turn is skipped, and one whose logout reports a negative result
// stays; the call returns true in these cases too.
bool CDataHub::RemoveAllDevices()
{
  if (CClientLibrary::OnLibraryThread())
    return false;
  // A snapshot: removals change the store while this walks it.
  for (int32_t id : devices()->DeviceIds()) {
    Tarsk_DeviceInfo record;
    if (!devices()->CopyDevice(id, record))
      continue;
    if (record.LoginHandle != 0) {
      int32_t result = -1;
      AwaitLogout(id, -1, result);
      if (result < 0)
        continue;
    }
    PurgeDevice(id);
  }
  return true;
}

// Takes the device out of the store first, then drops states kept under its id. The mutexes are
// taken one after another and not nested, so no lock order arises between them.
void CDataHub::PurgeDevice(int32_t id)
{
  devices()->RemoveDevice(id);
  RemoveDeviceLoginState(id);
  {
    QMutexLocker lock(&m_deviceBlockMutex);
    m_deviceBlocks.remove(id);
  }
  {
    QMutexLocker lock(&m_channelNameMutex);
    m_channelNames.remove(id);
  }
  QMutexLocker lock(&m_playStateMutex);
  // erase already returns the following entry, so the loop head has no step of its own; advancing
  // again would skip a key.
  for (auto it = m_playStates.begin(); it != m_playStates.end();)
    it = KeyBelongsTo(it.key(), id) ? m_playStates.erase(it) : std::next(it);
}

// Empties the maps for all devices at once, each under its own mutex. A reader on another thread
// may therefore see some maps already empty and others still filled.
void CDataHub::ForgetDeviceStates()
{
  {
    QMutexLocker lock(&m_loginStateMutex);
    m_loginStates.clear();
  }
  {
    QMutexLocker lock(&m_deviceBlockMutex);
    m_deviceBlocks.clear();
  }
  {
    QMutexLocker lock(&m_channelNameMutex);
    m_channelNames.clear();
  }
  {
    QMutexLocker lock(&m_screenDivisionMutex);
    m_screenDivisions.clear();
  }
  {
    QMutexLocker lock(&m_playStateMutex);
    m_playStates.clear();
  }
  QMutexLocker lock(&m_recordStateMutex);
  m_recordStates.clear();
}

// Compares the whole text before the first colon, not a prefix: "12:3" belongs to device 12 but
// not to device 1. A key without a colon, or starting with one, belongs to no device.
bool CDataHub::KeyBelongsTo(const QByteArray& key, int32_t id)
{
  const int colon = key.indexOf(':');
  return colon > 0 && key.left(colon) == QByteArray::number(id);
}

int32_t CDataHub::GetDeviceLoginState(int32_t id)
{
  QMutexLocker lock(&m_loginStateMutex);
  // A device without an entry reads as 0, the same as one stored with state 0.
  return m_loginStates.value(id, 0);
}

void CDataHub::SetDeviceLoginState(int32_t id, int32_t state)
{
  QMutexLocker lock(&m_loginStateMutex);
  m_loginStates.insert(id, state);
}

void CDataHub::RemoveDeviceLoginState(int32_t id)
{
  QMutexLocker lock(&m_loginStateMutex);
  m_loginStates.remove(id);
}

// Returns false for a key without entry and leaves out as it was, so a caller can tell that case
// from a stored pair of zeros.
bool CDataHub::GetChannelPlayState(const QByteArray& key, QPair<int32_t, int32_t>& out)
{
  QMutexLocker lock(&m_playStateMutex);
  auto it = m_playStates.constFind(key);
  if (it == m_playStates.cend())
    return false;
  out = it.value();
  return true;
}

void CDataHub::SetChannelPlayState(const QByteArray& key, int32_t state, int32_t value)
{
  QMutexLocker lock(&m_playStateMutex);
  m_playStates.insert(key, qMakePair(state, value));
}

void CDataHub::SetDeviceChannelStates(int32_t id, int32_t state, int32_t value)
{
  QMutexLocker lock(&m_playStateMutex);
  // Changes only channels that already have an entry and adds none. With "7:0" and "7:1" stored,
  // id 7 changes both, while a channel 2 stays unknown.
  for (auto it = m_playStates.begin(); it != m_playStates.end(); ++it)
    if (KeyBelongsTo(it.key(), id))
      it.value() = qMakePair(state, value);
}

int32_t CDataHub::GetChannelRecordState(const QByteArray& key)
{
  QMutexLocker lock(&m_recordStateMutex);
  return m_recordStates.value(key, 0);
}

int32_t CDataHub::SetChannelRecordState(const QByteArray& key, uint8_t flag)
{
  QMutexLocker lock(&m_recordStateMutex);
  m_recordStates.insert(key, flag);
  return 0;
}

int32_t CDataHub::SetChannelNames(int32_t id, const QByteArray& block)
{
  QMutexLocker lock(&m_channelNameMutex);
  // Stores exactly kChannelNameBlockSize bytes: left cuts a longer block, leftJustified fills a
  // shorter one with zero bytes but would not cut by itself. GetChannelNames therefore hands out
  // blocks of one size.
  m_channelNames.insert(id, block.left(kChannelNameBlockSize).leftJustified(kChannelNameBlockSize, '\0'));
  return 0;
}

int32_t CDataHub::GetChannelNames(int32_t id, QByteArray& out)
{
  QMutexLocker lock(&m_channelNameMutex);
  auto it = m_channelNames.constFind(id);
  if (it == m_channelNames.cend())
    return -1;
  out = it.value();
  return 0;
}

int32_t CDataHub::SetDeviceBlock(int32_t id, const QByteArray& block)
{
  QMutexLocker lock(&m_deviceBlockMutex);
  // Brought to kDeviceBlockSize in the same way, so that a block read back has full length even if
  // the caller gave a short or empty one.
  m_deviceBlocks.insert(id, block.left(kDeviceBlockSize).leftJustified(kDeviceBlockSize, '\0'));
  return 0;
}

int32_t CDataHub::GetDeviceBlock(int32_t id, QByteArray& out)
{
  QMutexLocker lock(&m_deviceBlockMutex);
  auto it = m_deviceBlocks.constFind(id);
  if (it == m_deviceBlocks.cend())
    return -1;
  out = it.value();
  return 0;
}

void CDataHub::SetScreenDivision(int32_t id, int32_t division)
{
  QMutexLocker lock(&m_screenDivisionMutex);
  m_screenDivisions.insert(id, division);
}

int32_t CDataHub::GetScreenDivision(int32_t id)
{
  // A stored division counts only while the login state is 2; in any other state the answer is 0,
  // and the stored value stays for later. The state's mutex is already released when
  // m_screenDivisionMutex is taken.
  if (GetDeviceLoginState(id) != 2)
    return 0;
  QMutexLocker lock(&m_screenDivisionMutex);
  return m_screenDivisions.value(id, 0);
}
