// The dispatcher thread: the one entry of the app side into the core, and the
// thread that hands replies to waiting handles and turns notifications into events.
#pragma once

#include <QThread>

#include <atomic>

#include "frame/AppMessage.h"
#include "frame/ModuleMessage.h"

class CAppThread : public QThread {
public:
  CAppThread();
  ~CAppThread() override;

  // Gives a request its Id and keeps it pending, then hands the message to the
  // router; never waits for a module. Returns 0.
  int PostMessage(AppMessage& message);
  // The router's receiver of messages addressed to the app side.
  static int OnLogicMessage(const ModuleMessage& message, intptr_t user);
  void StopAndWait();

  // Dispatches one message as the dispatcher thread does; public so that the
  // tables can be driven without the thread.
  void Dispatch(const AppMessage& message);

protected:
  void run() override;

private:
  // Ends the configuration module's loop ahead of the others, so that its
  // handle can answer what the module left undone.
  static void StopConfigureModule();
  void DispatchResponse(const AppMessage& response);
  void DispatchNotification(const AppMessage& note);

  std::atomic<bool> m_stop{false};  // set by StopAndWait, read by the loop
};
