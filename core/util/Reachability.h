// Whether a device answers at an address, asked before a login attempt is
// spent on it. Callers go through pingHost; tests install a check of their own.
#pragma once

#include <cstdint>

class IReachability {
public:
  virtual ~IReachability() = default;
  // True when the host answered within the time-out; port: the device's
  // port, tried with a TCP connect when no ICMP socket may be opened (0: none).
  virtual bool PingHost(const char* host, int timeoutMs, uint16_t port) = 0;
};

// The installed check, by default the system's ICMP echo (CIcmpPinger).
// False for a null host.
bool pingHost(const char* host, int timeoutMs, uint16_t port = 0);

// Puts check in place of the system's until it is called again with null;
// the caller keeps ownership and must uninstall before destroying it.
void InstallReachability(IReachability* check);
