// A reachability check that answers for the device emulator's loopback
// addresses (those beginning 127.0.0.2) and for nothing else.
#pragma once

#include <QByteArray>

#include "util/Reachability.h"

class CEmulatorReachability : public IReachability {
public:
  bool PingHost(const char* host, int, uint16_t) override
  {
    return host && QByteArray(host).startsWith("127.0.0.2");
  }
};
