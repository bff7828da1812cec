// Work that has to run on a worker module's own thread, between two of its
// messages. The modules' handlers use their sessions outside any lock, so
// another thread may end those sessions only there. The call travels through
// the router like a message of the app side, so it comes after every request
// posted before it, and the caller waits until it has run.
#pragma once

#include <cstdint>
#include <functional>

#include "frame/ModuleId.h"

class CProcessBase;
struct ModuleMessage;

class CModuleCall {
public:
  // The type of the notification that carries a call.
  static constexpr int32_t kType = 601;

  // Runs work on the thread of module (which the router knows as moduleId)
  // and returns once it has run. On the module's own thread, or when the
  // module's or the router's thread does not run, work runs on the caller's
  // thread at once.
  static void Run(CProcessBase* module, ModuleId moduleId, const std::function<void()>& work);
  // For the module's loop: runs the call that message carries and answers
  // true; false for any other message, also one of the same type that a
  // call did not make.
  static bool Take(const ModuleMessage& message);
};
