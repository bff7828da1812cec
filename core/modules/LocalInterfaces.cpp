/*
 * Answers with the address and mask of the first interface that is up, or passes the question to a
 * replacement installed through an atomic pointer.
 */
#include "modules/LocalInterfaces.h"

#include <QHostAddress>
#include <QNetworkInterface>

#include <atomic>

namespace {

class CSystemInterfaces : public ILocalInterfaces {
public:
  bool FirstUpIPv4(LocalInterfaceAddress& out) override
  {
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
      if (!(iface.flags() & QNetworkInterface::IsUp))
        continue;
      for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
        const QHostAddress ip = entry.ip();
        // IPv6 entries are passed over, so an interface that lists IPv6 first still gives its IPv4
        // address.
        if (ip.isNull() || ip.protocol() != QAbstractSocket::IPv4Protocol)
          continue;
        out.address = ip.toString();
        out.mask = entry.netmask().toString();
        return true;
      }
      // Only the first interface that is up is asked.
      return false;
    }
    return false;
  }
};

CSystemInterfaces g_system;
std::atomic<ILocalInterfaces*> g_installed{nullptr};

}  // namespace

bool firstUpInterfaceAddress(LocalInterfaceAddress& out)
{
  // Read once, so that a change on another thread cannot turn the pointer null between the test
  // and the call.
  ILocalInterfaces* installed = g_installed.load();
  return (installed ? installed : &g_system)->FirstUpIPv4(out);
}

void InstallLocalInterfaces(ILocalInterfaces* interfaces)
{
  g_installed.store(interfaces);
}
