/*
 * Carries out talk, reboot and clock requests on control sessions, one per device, which are made
 * on first use and owned by m_sessions. Requests are always replied to, while notifications can
 * only stop a talk and get no reply. The mutex guards the map alone: a session is used after the
 * lock is released, so it relies on deletion taking place on the module's thread.
 */
#include "modules/DevControlMdl.h"

#include <cstring>

#include "TarskEvents.h"
#include "frame/ClientContext.h"
#include "frame/ModuleCall.h"
#include "modules/DeviceControlSession.h"
#include "store/DeviceInfoManager.h"

namespace {
void Raise(int32_t code, intptr_t device, intptr_t result)
{
  CClientContext::GetInstance()->CallCallback(TARSK_EVENT_CLASS_DEVICE, code, device, 0, result, 0, 0, 0);
}

bool DeviceHeld(int32_t id)
{
  Tarsk_DeviceInfo record;
  return CDeviceInfoManager::GetInstance()->CopyDevice(id, record);
}
}  // namespace

CDevControlMdl::CDevControlMdl(CProcessBase* owner) : CProcessBase(owner, false)
{
  setObjectName(QStringLiteral("CDevControlMdl"));
}

CDevControlMdl::~CDevControlMdl()
{
  DeleteSessions();
}

void CDevControlMdl::DeleteSessions()
{
  QMap<QByteArray, DeviceControlSession*> sessions;
  {
    // The map is emptied under the lock but the sessions are deleted outside it, so ending a talk
    // does not hold up SessionCount or Session.
    QMutexLocker lock(&m_sessionMutex);
    sessions.swap(m_sessions);
  }
  // Each session ends its talk as it goes.
  qDeleteAll(sessions);
}

void CDevControlMdl::EndUserSessions()
{
  // Run on the module's thread, so no request is using a session while it is deleted. The
  // remembered talk device is reset only afterwards.
  CModuleCall::Run(this, ModuleId_DevControl, [this] { DeleteSessions(); });
  // The talk the live-view handle remembers was one of them.
  CClientContext::GetInstance()->TalkDevice().store(0);
}

int CDevControlMdl::SessionCount()
{
  QMutexLocker lock(&m_sessionMutex);
  return static_cast<int>(m_sessions.size());
}

DeviceControlSession* CDevControlMdl::Session(int32_t deviceId)
{
  const QByteArray key = DeviceControlSession::KeyOf(deviceId);
  QMutexLocker lock(&m_sessionMutex);
  // A reference to the map's slot: a new key starts as null and is filled in place. The caller
  // must not delete the returned session.
  DeviceControlSession*& session = m_sessions[key];
  if (!session)
    session = new DeviceControlSession(deviceId);
  return session;
}

void CDevControlMdl::Reply(const ModuleMessage& request, int32_t result)
{
  ModuleMessage reply;
  std::memset(&reply, 0, sizeof reply);
  MakeReply(request, reply, result);
  if (Owner())
    Owner()->Post(reply);
}

void CDevControlMdl::NotifyApp(int32_t type, int32_t deviceId, int32_t result)
{
  ModuleMessage note;
  std::memset(&note, 0, sizeof note);
  note.App.Type = type;
  note.App.Kind = MessageKind_Notification;
  note.App.DeviceId = deviceId;
  note.App.Result = result;
  note.Source = ModuleId_DevControl;
  note.Destination = ModuleId_App;
  if (Owner())
    Owner()->Post(note);
}

int CDevControlMdl::OnRequest(const ModuleMessage& message)
{
  const int32_t device = message.App.DeviceId;
  int32_t result = -1;
  switch (message.App.Type) {
  case kStartTalk:
    result = HandleStartTalk(message);
    break;
  case kStopTalk:
    result = HandleStopTalk(message, true);
    break;
  case kReboot:
    if (DeviceControlSession* session = Session(device)) {
      result = session->Reboot();
      NotifyApp(kNoteRebooted, device, result);
    }
    break;
  case kSyncTime:
    if (DeviceControlSession* session = Session(device)) {
      result = session->SyncTime();
      NotifyApp(kNoteTimeSynced, device, result);
    }
    break;
  default:
    break;
  }
  // One reply serves all branches; an unknown type is answered with -1. The return value is 0
  // because the outcome has already been sent.
  Reply(message, result);
  return 0;
}

int32_t CDevControlMdl::HandleStartTalk(const ModuleMessage& message)
{
  const int32_t device = message.App.DeviceId;
  DeviceControlSession* session = Session(device);
  if (!session)
    return -1;
  // Talk needs a stored device record; reboot and clock requests go to the session without this
  // check.
  if (!DeviceHeld(device))
    return -1;
  // Has to come before StartTalk for the new talk to begin with the requested kind.
  session->SetAudioKind(message.App.Param0);
  if (!session->StartTalk())
    return kTalkStartFailed;
  Raise(TARSK_EVENT_DEVICE_TALK_STARTED, device, 0);
  return 0;
}

// Returns 1 when a talk was stopped and 0 when StopTalk reports false, in which case no event is
// raised either.
int32_t CDevControlMdl::HandleStopTalk(const ModuleMessage& message, bool raiseEvent)
{
  const int32_t device = message.App.DeviceId;
  DeviceControlSession* session = Session(device);
  if (!session)
    return -1;
  if (!session->StopTalk())
    return 0;
  if (raiseEvent)
    Raise(TARSK_EVENT_DEVICE_TALK_STOPPED, device, 1);
  return 1;
}

int CDevControlMdl::OnNotify(const ModuleMessage& message)
{
  switch (message.App.Type) {
  case kStopTalk:
    HandleStopTalk(message, true);
    break;
  // Stops the talk in the same way but raises no event.
  case kStopTalkQuietly:
    HandleStopTalk(message, false);
    break;
  default:
    break;
  }
  return 0;
}

int CDevControlMdl::OnResponse(const ModuleMessage&, const ModuleMessage&)
{
  return 0;
}
