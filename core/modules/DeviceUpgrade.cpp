/*
 * Carries a firmware upgrade from request to final notification, on an SDK login separate from the
 * device's normal one. Start logs in, records the login in m_ownLogins and only then starts the
 * upgrade, because reports can arrive on the SDK's thread before the start call returns. Reports
 * pass through OnProgress to Progress, which translates them with ReadProgress, drops those of an
 * unknown or finished login and notifies the app side. An ending report or an expired deadline
 * posts a request back to the module, whose thread then logs out. The over flag lets either the
 * report or the time-out end an upgrade, not both.
 */
#include "modules/DeviceUpgrade.h"

#include <QDebug>

#include <cstring>

#include "TarskRecords.h"
#include "connectors/KorrinLibrary.h"
#include "frame/ProcessBase.h"
#include "store/CoreSettings.h"
#include "store/DataHub.h"

namespace {

constexpr int32_t kSdkDone = 1;
constexpr int32_t kSdkRunning = 2;
constexpr int32_t kSdkFailed = 3;

// The ended flag follows from the state alone, so a note that fails or finishes an upgrade also
// leads Progress to mark the login over and post its end.
CDeviceUpgrade::SProgressNote Note(int32_t progress, int32_t state, int32_t error)
{
  CDeviceUpgrade::SProgressNote note;
  note.send = true;
  note.progress = progress;
  note.state = state;
  note.error = error;
  note.ended = state == CDeviceUpgrade::StateFailed || state == CDeviceUpgrade::StateDone;
  return note;
}

// Used when the total size is 0: the sent size then carries an error code instead of an amount,
// and it goes out as the note's error.
CDeviceUpgrade::SProgressNote FailedWithCode(int32_t code)
{
  CDeviceUpgrade::SProgressNote note = Note(0, CDeviceUpgrade::StateFailed, code);
  note.closeHeld = true;
  return note;
}

// Negative sizes are markers, not amounts, so they are sorted out before the division. The sent
// markers are tested first and win over whatever the total says.
CDeviceUpgrade::SProgressNote ReadRunning(int32_t total, int32_t sent)
{
  if (sent == -1)
    return Note(100, CDeviceUpgrade::StateSending, 0);
  if (sent == -2)
    return Note(0, CDeviceUpgrade::StateFailed, 0);
  if (total == -1)
    return Note(sent, CDeviceUpgrade::StateSentOfOpen, 0);
  if (total == -2)
    return Note(sent, CDeviceUpgrade::StateSentOfUnknown, 0);
  if (total == 0)
    return FailedWithCode(sent);
  if (total > 0) {
    // Firmware images pass 21 MB, where sent x 100 no longer fits 32 bits.
    const int64_t percent = static_cast<int64_t>(sent) * 100 / total;
    // With 22,000,000 sent of 30,000,000, the product is 2,200,000,000 and the result 73. The
    // division rounds down, so 100 appears only once sent has reached the total.
    return Note(static_cast<int32_t>(percent), CDeviceUpgrade::StatePercent, 0);
  }
  // A total below -2 gives a note that is not sent. The report still counts as a sign of life,
  // since TakeReport moves the deadline for it.
  return CDeviceUpgrade::SProgressNote();
}

}  // namespace

CDeviceUpgrade::CDeviceUpgrade(CProcessBase* module) : m_module(module) {}

CDeviceUpgrade::~CDeviceUpgrade()
{
  // The map is emptied under the lock but worked through after it, which keeps SDK calls outside
  // m_loginMutex. From the swap on, TakeReport finds no login and turns late reports away.
  QMap<int32_t, SOwnLogin> open;
  {
    QMutexLocker lock(&m_loginMutex);
    open.swap(m_ownLogins);
  }
  if (open.isEmpty())
    return;
  const KorrinApi sdk = CKorrinLibrary::GetInstance()->Table();
  for (const SOwnLogin& own : open) {
    // The upgrade is closed before the login it runs on is ended. A handle of 0 means the start
    // had not yet returned one.
    if (own.upgrade > 0 && sdk.CloseUpgrade)
      sdk.CloseUpgrade(own.upgrade);
    if (sdk.Logout)
      sdk.Logout(own.login);
  }
}

CDeviceUpgrade::SProgressNote CDeviceUpgrade::ReadProgress(int32_t sdkState, int32_t totalSize, int32_t sentSize)
{
  switch (sdkState) {
  case kSdkDone:
    return Note(100, StateDone, 0);
  case kSdkFailed:
    // This failure carries no code and leaves the held upgrade alone; the other two failures below
    // ask for it to be closed.
    if (sentSize == -2)
      return Note(0, StateFailed, 0);
    if (totalSize == 0)
      return FailedWithCode(sentSize);
    {
      SProgressNote note = Note(0, StateFailed, 0);
      note.closeHeld = true;
      return note;
    }
  case kSdkRunning:
    return ReadRunning(totalSize, sentSize);
  // Also reached with state 0, which Progress passes when the library has no GetUpgradeState.
  default:
    return SProgressNote();
  }
}

int CDeviceUpgrade::HandleRequest(const ModuleMessage& request)
{
  // The source tells the two uses of message 268 apart: the module's own posts carry
  // ModuleId_Configure and ask for an end, while a request from elsewhere starts an upgrade.
  if (request.Source != ModuleId_Configure)
    Start(request);
  else if (request.App.Param0 == StepEndStalled)
    EndStalled();
  else
    EndOwnLogin(request);
  return 0;
}

void CDeviceUpgrade::Start(const ModuleMessage& request)
{
  const int32_t mode = request.App.Param1;
  const int32_t deviceId = request.App.DeviceId;
  m_mode = mode;
  Tarsk_DeviceInfo* device = CDataHub::GetInstance()->GetDevice(deviceId);
  if (device == nullptr) {
    // The request's own mode, so that a batch moves on past a device that is gone.
    Send(deviceId, mode, 0, StateFailed, 0, kNoUpgrade);
    return;
  }
  const KorrinApi sdk = CKorrinLibrary::GetInstance()->Table();
  // Without a normal login on the device no upgrade login is tried. The error -1 here stands in
  // for an SDK code, as no SDK call was made.
  if (device->LoginHandle <= 0 || sdk.LoginEx == nullptr) {
    Send(deviceId, mode, 0, StateFailed, -1, kNoUpgrade);
    return;
  }
  KorrinDeviceInfo info;
  std::memset(&info, 0, sizeof info);
  int32_t error = 0;
  const int32_t login = sdk.LoginEx(device->Address, device->Port & 0xFFFF, device->UserName, device->Password,
                                    &info, 1, &error);
  if (login == 0) {
    Send(deviceId, mode, 0, StateFailed, -1, kNoUpgrade);
    return;
  }
  // Must be set before the start: Progress finds the device by this handle and drops a report when
  // no device carries it.
  device->UpgradeLoginHandle = login;
  // Also needed before the start, because TakeReport refuses reports of a login that is not in the
  // map.
  AddOwnLogin(login, deviceId, mode);
  // The path was cut to the message's room by the sender; an unterminated
  // text is never handed on.
  const char* path = qstrnlen(request.App.Data, kAppMessageDataSize) < kAppMessageDataSize ? request.App.Data
                                                                                            : nullptr;
  const int32_t upgrade = path ? StartOnSdk(sdk, login, path) : 0;
  // Covers a path without a terminator, an unknown mode and a missing SDK function as well as a
  // refused start, since StartOnSdk or the line above yields 0 for them.
  if (upgrade <= 0) {
    // The error is fetched before LogoutOwn makes a further SDK call, so that it belongs to the
    // failed start.
    const int32_t code = sdk.GetLastError ? sdk.GetLastError() : -1;
    LogoutOwn(sdk, deviceId, login);
    Send(deviceId, mode, 0, StateFailed, code, kNoUpgrade);
    return;
  }
  Watch(login, upgrade);
  // If the upgrade has already ended, its login is still in m_announced: the posted end waits for
  // this same thread. The start is therefore not sent a second time.
  AnnounceStart(login, deviceId, mode);
}

void CDeviceUpgrade::AnnounceStart(int32_t login, int32_t deviceId, int32_t mode)
{
  QMutexLocker lock(&m_announceMutex);
  if (m_announced.contains(login))
    return;
  m_announced.insert(login);
  // Posted with the lock held. A thread that finds the login in m_announced thus knows the start
  // is already posted, and its own report comes after it.
  Send(deviceId, mode, 0, StateStarted, -1, kNoUpgrade);
}

void CDeviceUpgrade::AddOwnLogin(int32_t login, int32_t deviceId, int32_t mode)
{
  SOwnLogin own;
  own.login = login;
  own.deviceId = deviceId;
  own.mode = mode;
  QMutexLocker lock(&m_loginMutex);
  m_ownLogins.insert(login, own);
}

void CDeviceUpgrade::Watch(int32_t login, int32_t upgrade)
{
  // Read at each start, so that a changed setting needs no restart.
  const std::chrono::milliseconds timeout(int64_t{CCoreSettings(QString()).UpgradeTimeoutSeconds()} * 1000);
  CUpgradeWatchdog::TimePoint deadline;
  {
    QMutexLocker lock(&m_loginMutex);
    auto own = m_ownLogins.find(login);
    if (own == m_ownLogins.end())
      return;
    own->upgrade = upgrade;
    // An upgrade can end before its start returns; nothing is left to wait for.
    if (own->over)
      return;
    own->watched = true;
    own->timeout = timeout;
    // The steady clock keeps a change of the system time from ending an upgrade early or late.
    own->deadline = std::chrono::steady_clock::now() + timeout;
    deadline = own->deadline;
  }
  m_watchdog.ArmAt(deadline);
}

bool CDeviceUpgrade::TakeReport(int32_t login, bool ends)
{
  QMutexLocker lock(&m_loginMutex);
  auto own = m_ownLogins.find(login);
  if (own == m_ownLogins.end() || own->over)
    return false;
  // A report that comes before Watch has run leaves the deadline alone, because the timeout is
  // still 0 and the deadline would be due at once.
  if (ends)
    own->over = true;
  else if (own->watched)
    own->deadline = std::chrono::steady_clock::now() + own->timeout;
  return true;
}

int32_t CDeviceUpgrade::StartOnSdk(const KorrinApi& sdk, int32_t login, const char* path)
{
  // The object itself is handed over as the user pointer and comes back in OnProgress, so it has
  // to outlive the upgrade. An unknown mode starts nothing.
  switch (m_mode.load()) {
  case ModeFile:
  case ModeBatchFile:
    return sdk.StartUpgrade ? sdk.StartUpgrade(login, path, 0, &CDeviceUpgrade::OnProgress, this) : 0;
  case ModeOnline:
    return sdk.StartOnlineUpgrade ? sdk.StartOnlineUpgrade(login, path, 0, &CDeviceUpgrade::OnProgress, this) : 0;
  default:
    return 0;
  }
}

void KORRIN_CALL CDeviceUpgrade::OnProgress(int32_t login, int32_t upgrade, int32_t totalSize, int32_t sentSize,
                                            void* user)
{
  if (user == nullptr || login <= 0)
    return;
  static_cast<CDeviceUpgrade*>(user)->Progress(login, upgrade, totalSize, sentSize);
}

void CDeviceUpgrade::Progress(int32_t login, int32_t upgrade, int32_t totalSize, int32_t sentSize)
{
  const Tarsk_DeviceInfo* device = CDataHub::GetInstance()->GetDeviceByUpgradeHandle(login);
  if (device == nullptr)
    return;
  const int32_t deviceId = device->ID;
  const KorrinApi sdk = CKorrinLibrary::GetInstance()->Table();
  // The report brings only sizes; whether they mean running, done or failed has to be asked for
  // separately.
  const int32_t sdkState = sdk.GetUpgradeState ? sdk.GetUpgradeState(upgrade) : 0;
  qDebug().noquote() << QString::asprintf("Upgrade  nStatus:%d   lUpgradechannel:%d  nTotalSize:%d  nSendSize:%d",
                                          sdkState, upgrade, totalSize, sentSize);
  const SProgressNote note = ReadProgress(sdkState, totalSize, sentSize);
  // A report after the time-out ended the upgrade would move a batch on twice.
  if (!TakeReport(login, note.send && note.ended) || !note.send)
    return;
  const int32_t mode = m_mode.load();
  bool closed = false;
  // A finished upgrade is closed right here, and PostEnd then gets 0 in place of the handle so
  // that EndOwnLogin does not close it again.
  if (note.state == StateDone) {
    m_upgradeHandle = upgrade;
    if (upgrade > 0 && sdk.CloseUpgrade)
      sdk.CloseUpgrade(upgrade);
    m_upgradeHandle = 0;
    closed = true;
  } else if (note.state == StatePercent) {
    // Only an idle 0 is replaced by -1, so a real handle is not overwritten. The value returns to
    // 0 once everything has been sent.
    int32_t idle = 0;
    m_upgradeHandle.compare_exchange_strong(idle, -1);
    if (sentSize >= totalSize)
      m_upgradeHandle = 0;
  }
  // Covers a first report that overtakes Start; for later reports it does nothing.
  AnnounceStart(login, deviceId, mode);
  Send(deviceId, mode, note.progress, note.state, note.error, upgrade);
  if (note.closeHeld)
    CloseHeld(sdk);
  if (note.closeHeld && totalSize == 0)
    qDebug().noquote() << QString::asprintf("Upgrade Failed :%d", sentSize);
  if (note.ended)
    PostEnd(deviceId, login, closed ? 0 : upgrade);
}

void CDeviceUpgrade::CloseHeld(const KorrinApi& sdk)
{
  // Only a positive value is a handle that can be closed; 0 means none and -1 is the mark set
  // during percentage reports.
  const int32_t held = m_upgradeHandle.load();
  if (held <= 0)
    return;
  if (sdk.CloseUpgrade)
    sdk.CloseUpgrade(held);
  m_upgradeHandle = 0;
}

void CDeviceUpgrade::PostEnd(int32_t deviceId, int32_t login, int32_t upgrade)
{
  // Ending a login from inside the SDK's own progress call is not safe, so
  // the module's thread does it.
  ModuleMessage end;
  // Zeroing leaves Param0 at StepEndLogin, which is how HandleRequest chooses EndOwnLogin for this
  // message.
  std::memset(&end, 0, sizeof end);
  end.App.Type = kTypeUpgrade;
  end.App.Kind = MessageKind_Request;
  end.App.DeviceId = deviceId;
  end.App.Param6 = login;
  end.App.Param7 = upgrade;
  end.Source = ModuleId_Configure;
  end.Destination = ModuleId_Configure;
  m_module->Post(end);
}

void CDeviceUpgrade::PostEndStalled()
{
  // The watchdog's thread only wakes the module: the SDK calls and the
  // reports of a stalled upgrade go where those of every other end go.
  ModuleMessage check;
  std::memset(&check, 0, sizeof check);
  check.App.Type = kTypeUpgrade;
  check.App.Kind = MessageKind_Request;
  check.App.Param0 = StepEndStalled;
  check.Source = ModuleId_Configure;
  check.Destination = ModuleId_Configure;
  m_module->Post(check);
}

void CDeviceUpgrade::EndStalled()
{
  // Can be empty when a report moved the deadline after the watchdog had posted its wake-up. The
  // logins returned are already marked over, so a late report cannot send a second end.
  const QList<SOwnLogin> stalled = TakeStalled();
  if (stalled.isEmpty())
    return;
  const KorrinApi sdk = CKorrinLibrary::GetInstance()->Table();
  for (const SOwnLogin& own : stalled) {
    qDebug().noquote() << QString::asprintf("Upgrade stalled: device %d, upgrade %d, no report for %lld s",
                                            own.deviceId, own.upgrade,
                                            static_cast<long long>(own.timeout.count() / 1000));
    if (own.upgrade > 0 && sdk.CloseUpgrade)
      sdk.CloseUpgrade(own.upgrade);
    // The login is gone before the failure is reported, so that a batch's
    // next device and the caller see the device free again.
    LogoutOwn(sdk, own.deviceId, own.login);
    // Uses the mode stored with this login, since m_mode may by now belong to a later start.
    Send(own.deviceId, own.mode, 0, StateFailed, kStalledError, own.upgrade);
  }
}

QList<CDeviceUpgrade::SOwnLogin> CDeviceUpgrade::TakeStalled()
{
  // One reading of the clock serves all entries. With deadlines at 100, 130 and 160 and now at
  // 120, the first is stalled and the watchdog is armed for 130.
  const auto now = std::chrono::steady_clock::now();
  QList<SOwnLogin> stalled;
  bool othersWatched = false;
  CUpgradeWatchdog::TimePoint earliest;
  {
    QMutexLocker lock(&m_loginMutex);
    for (SOwnLogin& own : m_ownLogins) {
      if (!own.watched || own.over)
        continue;
      if (own.deadline <= now) {
        own.over = true;
        // A copy is taken so that the caller can work without the lock; the entry itself stays in
        // the map until LogoutOwn removes it.
        stalled.append(own);
      } else if (!othersWatched || own.deadline < earliest) {
        othersWatched = true;
        earliest = own.deadline;
      }
    }
  }
  if (othersWatched)
    m_watchdog.ArmAt(earliest);
  return stalled;
}

void CDeviceUpgrade::EndOwnLogin(const ModuleMessage& request)
{
  const int32_t login = static_cast<int32_t>(request.App.Param6);
  const int32_t upgrade = static_cast<int32_t>(request.App.Param7);
  {
    QMutexLocker lock(&m_loginMutex);
    // A login that has already been ended is left alone, which keeps it from being logged out
    // twice.
    if (!m_ownLogins.contains(login))
      return;
  }
  const KorrinApi sdk = CKorrinLibrary::GetInstance()->Table();
  // A failed upgrade is never closed by the progress report itself.
  if (upgrade > 0 && sdk.CloseUpgrade)
    sdk.CloseUpgrade(upgrade);
  LogoutOwn(sdk, request.App.DeviceId, login);
}

// Forgets the login in both containers before the SDK ends it. Were it left in m_announced, a
// later login with the same number would never have its start sent.
void CDeviceUpgrade::LogoutOwn(const KorrinApi& sdk, int32_t deviceId, int32_t login)
{
  {
    QMutexLocker lock(&m_loginMutex);
    m_ownLogins.remove(login);
  }
  {
    QMutexLocker lock(&m_announceMutex);
    m_announced.remove(login);
  }
  if (sdk.Logout)
    sdk.Logout(login);
  Tarsk_DeviceInfo* device = CDataHub::GetInstance()->GetDevice(deviceId);
  // Cleared only if it still holds this login, so that the handle of a newer upgrade on the same
  // device survives.
  if (device != nullptr && device->UpgradeLoginHandle == login)
    device->UpgradeLoginHandle = 0;
}

// The batch reads Param0 (mode) and Param2 (state) of this note to decide whether to move on, so
// their places must match OnUpgradeProgress.
void CDeviceUpgrade::Send(int32_t deviceId, int32_t mode, int32_t progress, int32_t state, int32_t error,
                          int32_t upgrade)
{
  ModuleMessage note;
  std::memset(&note, 0, sizeof note);
  note.App.Type = kTypeProgress;
  note.App.Kind = MessageKind_Notification;
  note.App.DeviceId = deviceId;
  note.App.Param0 = mode;
  note.App.Param1 = progress;
  note.App.Param2 = state;
  note.App.Param3 = error;
  note.App.Param6 = upgrade;
  note.Source = ModuleId_Logic;
  note.Destination = ModuleId_App;
  m_module->PostWithId(note);
}
