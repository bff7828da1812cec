// The computer's own network address, as the automatic address change of
// unreachable devices needs it: the first interface that is up and its first
// IPv4 entry. Tests install an answer of their own.
#pragma once

#include <QString>

struct LocalInterfaceAddress {
  QString address;  // dotted IPv4
  QString mask;     // dotted IPv4
};

class ILocalInterfaces {
public:
  virtual ~ILocalInterfaces() = default;
  // False when no interface that is up has an IPv4 entry.
  virtual bool FirstUpIPv4(LocalInterfaceAddress& out) = 0;
};

// The installed answer, by default the system's interfaces.
bool firstUpInterfaceAddress(LocalInterfaceAddress& out);
// Puts interfaces in place of the system's until called again with null; the
// caller keeps ownership.
void InstallLocalInterfaces(ILocalInterfaces* interfaces);
