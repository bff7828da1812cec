/*
 * Routes messages between the app side and five worker modules, each with its own loop, and owns
 * those modules and the record scheduler. PostFromApp picks a destination from the message type
 * and queues the message; OnForward then posts it to that module, hands it to the app receiver, or
 * treats it as the router's own. Device notices for the router are turned into work for the
 * modules. The constructor also gives the data hub plain function links into the modules, which
 * the destructor withdraws before deleting them.
 */
#include "frame/LogicMdl.h"

#include <cstring>

#include "modules/ConfigureMdl.h"
#include "modules/DevControlMdl.h"
#include "modules/LoginDeviceMdl.h"
#include "modules/MonitorHandle.h"
#include "modules/MonitorMdl.h"
#include "modules/PlayBackMdl.h"
#include "modules/PlaybackHandle.h"
#include "modules/RecordMdl.h"
#include "store/DataHub.h"

namespace {
// Read only while a router is being constructed, so a factory has to be set before the first
// GetLogicMdl and stay alive until the constructor is done. A null maker in it selects the
// standard module.
const LogicModuleFactory* g_factory = nullptr;

template <typename T>
T* MakeModule(T* (*maker)(CProcessBase*), CProcessBase* owner)
{
  return maker ? maker(owner) : new T(owner);
}

// Types a device-disconnect notification is fanned out as.
constexpr int32_t kTypeDeviceDisconnected = 101;
constexpr int32_t kTypeMonitorCloseDevice = 175;
constexpr int32_t kTypeDevControlCloseDevice = 354;
// Not part of the fan-out: this notice carries a connection number in Param6, and OnNotify passes
// it to the login module.
constexpr int32_t kTypeDeviceLinkLost = 701;

// The number must be the CLoginDeviceMdl pointer that the constructor registered with the hub; the
// links below cast it back unchecked.
CLoginDeviceMdl* LoginModule(intptr_t user)
{
  return reinterpret_cast<CLoginDeviceMdl*>(user);
}
void LinkQueueLogin(int32_t id, intptr_t user) { LoginModule(user)->QueueLogin(id); }
void LinkQueueLogout(int32_t id, intptr_t user) { LoginModule(user)->QueueLogout(id); }
void LinkRelogin(int32_t id, intptr_t user) { LoginModule(user)->Relogin(id); }
void LinkStartLoginWorker(intptr_t user) { LoginModule(user)->StartLoginWorker(); }
void LinkEndDeviceLogins(intptr_t user) { LoginModule(user)->EndUserLogins(); }
void LinkResumeDeviceLogins(intptr_t user) { LoginModule(user)->ResumeLogins(); }
void LinkStopDevice(int32_t id, intptr_t) { CMonitorHandle::GetInstance()->StopDevice(id); }
void LinkEndUserSessions(intptr_t router) { reinterpret_cast<CLogicMdl*>(router)->EndUserSessions(); }
// The windows first, so that nothing on the app side asks for the closed
// streams again.
void LinkEndLiveViews(intptr_t monitor)
{
  CMonitorHandle::GetInstance()->ForgetLiveWindows();
  reinterpret_cast<CMonitorMdl*>(monitor)->CloseAllSessions();
}
}  // namespace

CLogicMdl::CLogicMdl() : CProcessBase(this, true)
{
  setObjectName(QStringLiteral("CLogicMdl"));
  const LogicModuleFactory none{};
  const LogicModuleFactory& f = g_factory ? *g_factory : none;
  m_monitor = MakeModule(f.monitor, this);
  m_loginDevice = MakeModule(f.loginDevice, this);
  m_configure = MakeModule(f.configure, this);
  m_devControl = MakeModule(f.devControl, this);
  m_playBack = MakeModule(f.playBack, this);
  m_record = new CRecordMdl(this);
  // The links are set last because they carry the addresses of modules made above.
  CDataHub::GetInstance()->SetDeviceLinks({&LinkQueueLogin, &LinkQueueLogout, &LinkRelogin, &LinkStopDevice,
                                           reinterpret_cast<intptr_t>(m_loginDevice), &LinkStartLoginWorker,
                                           &LinkEndLiveViews, reinterpret_cast<intptr_t>(m_monitor),
                                           &LinkEndDeviceLogins, &LinkResumeDeviceLogins, &LinkEndUserSessions,
                                           reinterpret_cast<intptr_t>(this)});
}

void CLogicMdl::EndUserSessions()
{
  // The handle's windows go first, so that an answer of a session still on
  // its way finds no playback to move on to its next file.
  CPlaybackHandle::ForgetPlaybacks();
  // Live views and logins are not ended here; the hub reaches them through the separate links
  // LinkEndLiveViews and LinkEndDeviceLogins.
  m_playBack->EndUserSessions();
  m_devControl->EndUserSessions();
  m_configure->EndUserSessions();
}

CLogicMdl::~CLogicMdl()
{
  // The router's loop ends first, so it forwards nothing to a module that is about to be deleted.
  // The hub's links are emptied next, before the objects they point to go away.
  Stop(-1);
  WaitUntilEnded();
  CDataHub::GetInstance()->SetDeviceLinks(DataHubDeviceLinks{});
  // The scheduler's workers are stopped through its flag; it has no message loop.
  m_record->StopWorkers();
  StopModules();
  delete m_monitor;
  delete m_loginDevice;
  delete m_configure;
  delete m_devControl;
  delete m_playBack;
  delete m_record;
}

void CLogicMdl::StopModules()
{
  CProcessBase* const modules[] = {m_monitor, m_loginDevice, m_configure, m_devControl, m_playBack};
  // All modules are told to stop before the first wait, so they wind down side by side and none
  // still runs when the deletes begin. The configuration module may already have been stopped by
  // CAppThread, so a second stop has to be harmless.
  for (CProcessBase* module : modules)
    module->Stop(-1);
  for (CProcessBase* module : modules)
    module->WaitUntilEnded();
}

void CLogicMdl::StartModules()
{
  // The router starts last, so its loop forwards nothing before the modules have been started.
  m_monitor->Start(QThread::InheritPriority);
  m_loginDevice->Start(QThread::InheritPriority);
  m_configure->Start(QThread::InheritPriority);
  m_devControl->Start(QThread::InheritPriority);
  m_playBack->Start(QThread::InheritPriority);
  Start(QThread::InheritPriority);
}

void CLogicMdl::SetAppCallback(LogicAppReceiver receiver, intptr_t user)
{
  QMutexLocker lock(&m_receiverMutex);
  m_appReceiver = receiver;
  m_appUser = user;
}

int32_t CLogicMdl::RouteDestination(int32_t type)
{
  // The ranges leave gaps that fall to the router itself: 199 goes to the monitor module and 202
  // to the login module, but 200 and 201 to ModuleId_Logic, as do 101 and 701.
  if (type >= 152 && type <= 199)
    return ModuleId_Monitor;
  if (type >= 202 && type <= 249)
    return ModuleId_LoginDevice;
  if (type >= 252 && type <= 349)
    return ModuleId_Configure;
  if (type >= 352 && type <= 399)
    return ModuleId_DevControl;
  if (type >= 402 && type <= 499)
    return ModuleId_PlayBack;
  return ModuleId_Logic;
}

int CLogicMdl::PostFromApp(const AppMessage& message)
{
  ModuleMessage wrapped;
  // Clearing by bytes requires ModuleMessage to stay a plain struct without constructors or owning
  // members.
  std::memset(&wrapped, 0, sizeof wrapped);
  wrapped.App = message;
  wrapped.Source = ModuleId_App;
  wrapped.Destination = RouteDestination(message.Type);
  return Post(wrapped);
}

CProcessBase* CLogicMdl::Module(int32_t moduleId) const
{
  switch (moduleId) {
  case ModuleId_Monitor:
    return m_monitor;
  case ModuleId_DevControl:
    return m_devControl;
  case ModuleId_PlayBack:
    return m_playBack;
  case ModuleId_Configure:
    return m_configure;
  case ModuleId_LoginDevice:
    return m_loginDevice;
  default:
    return nullptr;
  }
}

void CLogicMdl::SetModuleFactory(const LogicModuleFactory* factory)
{
  g_factory = factory;
}

int CLogicMdl::OnForward(const ModuleMessage& message)
{
  // Module gives null for the app side and for the router's own id, which is what lets those two
  // cases reach the code below.
  if (CProcessBase* module = Module(message.Destination)) {
    module->Post(message);
    return 0;
  }
  if (message.Destination == ModuleId_App) {
    // The receiver runs under the mutex, so another thread's SetAppCallback returns only when a
    // call in progress has ended. The receiver should therefore be quick; CAppThread's only puts
    // the message into the box.
    QMutexLocker lock(&m_receiverMutex);
    if (m_appReceiver)
      m_appReceiver(message, m_appUser);
    return 0;
  }
  HandleOwn(message);
  return 0;
}

void CLogicMdl::HandleOwn(const ModuleMessage& message)
{
  switch (message.App.Kind) {
  case MessageKind_Request:
    OnRequest(message);  // the router answers no request
    break;
  case MessageKind_Response: {
    ModuleMessage request;
    // A response whose Id matches no request sent by the router is dropped.
    if (FindSentRequest(message.App.Id, request) == 0)
      OnResponse(message, request);
    break;
  }
  case MessageKind_Notification:
    OnNotify(message);
    break;
  default:
    break;
  }
}

int CLogicMdl::OnRequest(const ModuleMessage&)
{
  return 0;
}

int CLogicMdl::OnResponse(const ModuleMessage&, const ModuleMessage&)
{
  return 0;
}

int CLogicMdl::OnNotify(const ModuleMessage& message)
{
  switch (message.App.Type) {
  case kTypeDeviceDisconnected:
    // A disconnect of device 5 becomes type 175 for the monitor module and type 354 for device
    // control, both with DeviceId 5.
    PostNotification(kTypeMonitorCloseDevice, message.App.DeviceId, ModuleId_Monitor);
    PostNotification(kTypeDevControlCloseDevice, message.App.DeviceId, ModuleId_DevControl);
    break;
  case kTypeDeviceLinkLost:
    // The Jovision connector serves no vendor of the device list, so its
    // connection numbers name none of the list's logins: a device of
    // another vendor that happens to hold the same number is not lost.
    m_loginDevice->OnDeviceLost(CLoginDeviceMdl::kNoVendor, static_cast<int32_t>(message.App.Param6));
    break;
  default:
    break;
  }
  return 0;
}

void CLogicMdl::PostNotification(int32_t type, int32_t deviceId, int32_t destination)
{
  ModuleMessage note;
  std::memset(&note, 0, sizeof note);
  note.App.Type = type;
  note.App.Kind = MessageKind_Notification;
  note.App.DeviceId = deviceId;
  note.Source = ModuleId_Logic;
  note.Destination = destination;
  // The destination must be one of the five ids that Module knows, since its result is used
  // without a null check.
  Module(destination)->Post(note);
}
