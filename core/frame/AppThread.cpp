#include "frame/AppThread.h"

#include <QDebug>
#include <QList>

#include "TarskEvents.h"
#include "connectors/ConnectorFactory.h"
#include "frame/ClientContext.h"
#include "frame/LogicMdl.h"
#include "frame/ProcessBase.h"
#include "media/DecodeChannelManager.h"
#include "modules/AlarmHandle.h"
#include "modules/ConfigRecordCopies.h"
#include "modules/ConfigureHandle.h"
#include "modules/DevCtrlHandle.h"
#include "modules/LoginDeviceMdl.h"
#include "modules/MonitorHandle.h"
#include "modules/PlaybackHandle.h"
#include "modules/RecordMdl.h"
#include "store/DataHub.h"

namespace {
intptr_t DataPointer(const AppMessage& m)
{
  return reinterpret_cast<intptr_t>(m.Data);
}

// The login module's notice that a device's channel counts changed.
constexpr int32_t kNoteDeviceChanged = 8;

// The connectors whose SDKs are cleaned up at shutdown and started anew by
// the next start; the Hikvision connector lives as long as the process.
const int32_t kReleasedVendors[] = {DeviceVendorZent, DeviceVendorOnvif, DeviceVendorDahua};
}  // namespace

CAppThread::CAppThread()
{
  setObjectName(QStringLiteral("CAppThread"));
  GetConnector(0, DeviceVendorZent);
  CDecodeChannelManager::GetInstance()->Init(CDecodeChannelManager::kWindowChannels);
  CClientContext* context = CClientContext::GetInstance();
  context->GetLogicMdl()->SetAppCallback(&CAppThread::OnLogicMessage, reinterpret_cast<intptr_t>(this));
  m_stop = false;
  start(QThread::InheritPriority);
}

CAppThread::~CAppThread()
{
  StopAndWait();
  // The record scheduler's workers post through the live-view handle, which
  // goes next; they end before it.
  CClientContext::GetInstance()->GetLogicMdl()->RecordScheduler()->StopWorkers();
  // Nothing of the alarm queue may reach a context that is being destroyed.
  CAlarmHandle::Release();
  CMonitorHandle::Release();
  // Reads and bit-rate queries that never got their answer get a failure
  // now, once nothing can write into their buffers any more.
  StopConfigureModule();
  CConfigureHandle::GetInstance()->AnswerWaiting();
  CConfigureHandle::Release();
  CPlaybackHandle::Release();
  // The router stops and deletes every module, which closes their sessions.
  CClientContext::Release();
  // Saves that never reached the stopped module leave their record copies.
  CConfigRecordCopies::ReleaseAll();
  // No module runs any more, so no login can begin while the logins close.
  CLoginDeviceMdl::LogoutAll();
  CDataHub::Release();
  for (int32_t vendor : kReleasedVendors)
    ReleaseConnector(vendor);
}

int CAppThread::PostMessage(AppMessage& message)
{
  CClientContext* context = CClientContext::GetInstance();
  if (message.Kind == MessageKind_Request)
    context->AddPendingRequest(message);
  return context->GetLogicMdl()->PostFromApp(message);
}

int CAppThread::OnLogicMessage(const ModuleMessage& message, intptr_t user)
{
  if (user)
    CClientContext::GetInstance()->PushAppMessage(message.App);
  return 0;
}

void CAppThread::StopConfigureModule()
{
  CProcessBase* module = CClientContext::GetInstance()->GetLogicMdl()->Module(ModuleId_Configure);
  if (module == nullptr)
    return;
  module->Stop(-1);
  module->WaitUntilEnded();
}

void CAppThread::StopAndWait()
{
  m_stop = true;
  CClientContext::GetInstance()->WakeAppSide();
  wait();
}

void CAppThread::run()
{
  CClientContext* context = CClientContext::GetInstance();
  // A backlog is taken from the box in one go and dispatched one message at
  // a time; what is left when the stop flag is set is discarded.
  QList<AppMessage> taken;
  while (!m_stop.load()) {
    if (taken.isEmpty()) {
      // A push and the stop both wake the wait.
      context->TakeAppMessages(taken, CProcessBase::SleepPolling() ? CProcessBase::kIdleWaitMs : -1);
      continue;
    }
    const AppMessage message = taken.takeFirst();
    Dispatch(message);
  }
}

void CAppThread::Dispatch(const AppMessage& message)
{
  switch (message.Kind) {
  case MessageKind_Response:
    DispatchResponse(message);
    break;
  case MessageKind_Notification:
    DispatchNotification(message);
    CClientContext::GetInstance()->CallDispatchTap(message, nullptr);
    break;
  default:
    break;
  }
}

void CAppThread::DispatchResponse(const AppMessage& response)
{
  CClientContext* context = CClientContext::GetInstance();
  AppMessage request;
  if (context->TakePendingRequest(response.Id, request) != 0)
    return;
  switch (request.Type) {
  case 152: case 153: case 154: case 157: case 158: case 163: case 167: case 202: case 280: case 352:
  case 353:
    CMonitorHandle::GetInstance()->OnResponse(request, response);
    break;
  case 273: case 274: case 275: case 276: case 277: case 278: case 279:
    CConfigureHandle::GetInstance()->OnConfigResponse(response, request);
    break;
  case 402: case 403: case 404: case 406: case 407: case 415:
    CPlaybackHandle::GetInstance()->OnResponse(request, response);
    break;
  default:
    break;
  }
  context->CallDispatchTap(response, &request);
}

void CAppThread::DispatchNotification(const AppMessage& n)
{
  CClientContext* context = CClientContext::GetInstance();
  switch (n.Type) {
  case 1:
  case 3:
  case 4:
  case 6:
  case 10:
    CMonitorHandle::GetInstance()->OnNotify(n);
    break;
  case 7:
    CPlaybackHandle::GetInstance()->OnNotify(n);
    break;
  case CAlarmHandle::kTypeDeviceAlarm:
    CAlarmHandle::GetInstance()->PushMessage(n);
    break;
  case 16: case 17: case 18: case 19: case 20: case 21:
    CConfigureHandle::GetInstance()->OnConfigNotify(n);
    break;
  case kNoteDeviceChanged:
    // The login module changed the device's channel counts in the held record.
    CDataHub::GetInstance()->SaveDevice(n.DeviceId);
    break;
  case 5:
    context->CallCallback(TARSK_EVENT_CLASS_ALARM, n.Param1,
                          n.DeviceId, n.Param0, n.Param6, n.Param7, 0, 0);
    break;
  case 25:
    context->CallCallback(TARSK_EVENT_CLASS_WINDOW, TARSK_EVENT_WINDOW_PTZ_STARTED,
                          n.DeviceId, n.Param0, n.Param1, n.Param7, 0, 0);
    break;
  case 26:
    context->CallCallback(TARSK_EVENT_CLASS_WINDOW, TARSK_EVENT_WINDOW_SOUND_SWITCHED,
                          n.DeviceId, n.Param0, n.Param1, n.Param7, 0, 0);
    break;
  case 27:
    context->CallCallback(TARSK_EVENT_CLASS_WINDOW, TARSK_EVENT_WINDOW_COLOR_SET,
                          n.DeviceId, n.Param0, n.Param1, 0, 0, 0);
    break;
  case 28:
    context->CallCallback(TARSK_EVENT_CLASS_CONFIG, TARSK_EVENT_CONFIG_UPGRADE_PROGRESS,
                          n.DeviceId, n.Param0, n.Param1, n.Param2, n.Param3, n.Param6);
    // A device of a batch that finished or failed starts the next one.
    CConfigureHandle::GetInstance()->OnUpgradeProgress(n);
    if (n.DeviceId == -1)
      qDebug() << "LOT_Notify_UpdateDeviceUpgradeProgress   lDeviceID = -1";
    break;
  case 271:
    context->CallCallback(TARSK_EVENT_CLASS_DEVICE, TARSK_EVENT_DEVICE_LOG_RECORD,
                          n.DeviceId, 0, n.Param0, DataPointer(n), 0, 0);
    break;
  case 272:
    context->CallCallback(TARSK_EVENT_CLASS_DEVICE, TARSK_EVENT_DEVICE_LOG_PAGING,
                          n.DeviceId, n.Param0, n.Param1, DataPointer(n), 0, 0);
    break;
  case 22:
  case 23:
  case 24:
    CDevCtrlHandle::GetInstance()->OnControlNotify(n);
    break;
  case 402:
    if (n.Result < 0)
      context->CallCallback(TARSK_EVENT_CLASS_DEVICE, TARSK_EVENT_DEVICE_RECORD_FOUND,
                            n.DeviceId, n.Param6, n.Result, 0, 0, 0);
    else
      context->CallCallback(TARSK_EVENT_CLASS_DEVICE, TARSK_EVENT_DEVICE_RECORD_FOUND,
                            n.DeviceId, 0, n.Param0, DataPointer(n), 0, 0);
    break;
  default:
    // 9, 13, 14, 15 and the rest cause nothing.
    break;
  }
}
