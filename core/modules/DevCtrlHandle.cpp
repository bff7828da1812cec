/*
 * Turns device commands into zeroed request messages posted to the dispatcher, and maps the
 * results that come back to event codes for the client's callback. Nothing waits in between: a
 * command returns before its outcome is known, and the two directions are linked only by the
 * device id in the message.
 */
#include "modules/DevCtrlHandle.h"

#include <QMutex>

#include <cstring>

#include "TarskEvents.h"
#include "frame/AppThread.h"
#include "frame/ClientContext.h"
#include "frame/ClientLibrary.h"

namespace {
// These numbers must equal the ones CDevControlMdl declares for the same requests.
enum : int32_t {
  kStartTalk = 352,
  kStopTalk = 353,
  kReboot = 355,
  kSyncTime = 356,
};

enum : int32_t {
  kNoteRebooted = 22,
  kNoteTimeSynced = 23,
  kNoteControlResult = 24,
};

// The exports may ask for the handle first from several threads at once.
QMutex g_devCtrlHandleMutex;
}  // namespace

CDevCtrlHandle* CDevCtrlHandle::s_instance = nullptr;

CDevCtrlHandle* CDevCtrlHandle::GetInstance()
{
  QMutexLocker lock(&g_devCtrlHandleMutex);
  if (!s_instance)
    s_instance = new CDevCtrlHandle;
  return s_instance;
}

void CDevCtrlHandle::Release()
{
  // The pointer is cleared under the same lock, so a later GetInstance makes a new handle;
  // pointers fetched earlier are dangling from here on.
  QMutexLocker lock(&g_devCtrlHandleMutex);
  delete s_instance;
  s_instance = nullptr;
}

void CDevCtrlHandle::PostRequest(int32_t type, int32_t device, int32_t param0)
{
  AppMessage m;
  std::memset(&m, 0, sizeof m);
  m.Type = type;
  m.Kind = MessageKind_Request;
  m.DeviceId = device;
  m.Param0 = param0;
  // Without a dispatcher the request is dropped, and the caller gets no sign of it.
  if (CAppThread* dispatcher = CClientLibrary::AppThread())
    dispatcher->PostMessage(m);
}

void CDevCtrlHandle::StartTalk(int32_t device)
{
  PostRequest(kStartTalk, device, kTalkAudioKind);
}

void CDevCtrlHandle::StopTalk(int32_t device)
{
  PostRequest(kStopTalk, device, 0);
}

void CDevCtrlHandle::RebootDevice(int32_t device)
{
  PostRequest(kReboot, device, 0);
}

void CDevCtrlHandle::SycDeviceTime(int32_t device)
{
  PostRequest(kSyncTime, device, 0);
}

void CDevCtrlHandle::OnControlNotify(const AppMessage& note)
{
  int32_t code;
  switch (note.Type) {
  case kNoteRebooted:
    code = TARSK_EVENT_DEVICE_REBOOT_RESULT;
    break;
  case kNoteTimeSynced:
    code = TARSK_EVENT_DEVICE_TIME_SYNC_RESULT;
    break;
  case kNoteControlResult:
    code = TARSK_EVENT_DEVICE_CONTROL_RESULT;
    break;
  default:
    return;
  }
  CClientContext::GetInstance()->CallCallback(TARSK_EVENT_CLASS_DEVICE, code, note.DeviceId, 0, note.Result, 0, 0,
                                              0);
}
