/*
 * Sends a reachability question to the installed check or, without one, to a shared system pinger
 * built at first need.
 */
#include "util/Reachability.h"

#include "util/IcmpPinger.h"

#include <atomic>

namespace {

std::atomic<IReachability*> g_installedReachability{nullptr};

IReachability& systemCheck()
{
  static CIcmpPinger pinger;
  return pinger;
}

}  // namespace

bool pingHost(const char* host, int timeoutMs, uint16_t port)
{
  if (!host)
    return false;
  // Loaded once, so the pointer tested is the one called.
  IReachability* installed = g_installedReachability.load();
  return (installed ? *installed : systemCheck()).PingHost(host, timeoutMs, port);
}

void InstallReachability(IReachability* check)
{
  g_installedReachability.store(check);
}
