// An AppMessage with the modules it travels between; only the router and the
// worker modules see this form.
#pragma once

#include "frame/AppMessage.h"

struct ModuleMessage {
  AppMessage App;       // the message itself, as the app side sees it
  int32_t Source;       // ModuleId of the sender
  int32_t Destination;  // ModuleId that is to handle it
};
