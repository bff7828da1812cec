#include "frame/ModuleCall.h"

#include <QMap>
#include <QMutex>
#include <QWaitCondition>

#include <cstring>
#include <memory>

#include "frame/ModuleMessage.h"
#include "frame/ProcessBase.h"

namespace {

// A call on its way. The message carries only its number: a caller that gave
// up on a thread that ended takes the call back from the table, so the
// message never points at a call that is gone.
struct PendingCall {
  std::function<void()> work;
  QMutex mutex;           // guards done
  QWaitCondition ran;     // woken when done is set
  bool done = false;
};

// How often a waiting caller looks whether the threads still run.
constexpr int kRunningCheckMs = 200;

QMutex g_callsMutex;  // guards the two below; taken alone
QMap<int32_t, std::shared_ptr<PendingCall>> g_calls;
int32_t g_lastCall = 0;

int32_t Enter(const std::shared_ptr<PendingCall>& call)
{
  QMutexLocker lock(&g_callsMutex);
  do
    g_lastCall = g_lastCall == INT32_MAX ? 1 : g_lastCall + 1;
  while (g_calls.contains(g_lastCall));
  g_calls.insert(g_lastCall, call);
  return g_lastCall;
}

std::shared_ptr<PendingCall> Withdraw(int32_t id)
{
  QMutexLocker lock(&g_callsMutex);
  return g_calls.take(id);
}

// What a call's message carries besides its number, so that no other
// notification of the same type is taken for one.
intptr_t Marker()
{
  return reinterpret_cast<intptr_t>(&g_calls);
}

bool Runs(const CProcessBase* thread)
{
  return thread && thread->isRunning() && !thread->StopFlag();
}

}  // namespace

void CModuleCall::Run(CProcessBase* module, ModuleId moduleId, const std::function<void()>& work)
{
  CProcessBase* router = module ? module->Owner() : nullptr;
  if (!module || QThread::currentThread() == module || !Runs(module) || !Runs(router)) {
    work();
    return;
  }
  auto call = std::make_shared<PendingCall>();
  call->work = work;
  const int32_t id = Enter(call);
  ModuleMessage message;
  std::memset(&message, 0, sizeof message);
  message.App.Type = kType;
  message.App.Kind = MessageKind_Notification;
  message.App.Param0 = id;
  message.App.Param6 = Marker();
  message.Source = ModuleId_Logic;
  message.Destination = moduleId;
  router->Post(message);
  QMutexLocker lock(&call->mutex);
  while (!call->done) {
    if (call->ran.wait(&call->mutex, kRunningCheckMs) || (Runs(module) && Runs(router)))
      continue;
    // A thread ended before the call reached the module: it runs here,
    // unless the module took it meanwhile and runs it now.
    if (Withdraw(id)) {
      lock.unlock();
      work();
      return;
    }
  }
}

bool CModuleCall::Take(const ModuleMessage& message)
{
  if (message.App.Type != kType || message.App.Kind != MessageKind_Notification || message.App.Param6 != Marker())
    return false;
  const std::shared_ptr<PendingCall> call = Withdraw(message.App.Param0);
  if (!call)
    return true;
  call->work();
  QMutexLocker lock(&call->mutex);
  call->done = true;
  call->ran.wakeAll();
  return true;
}
