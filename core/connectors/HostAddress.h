// The dotted IPv4 form of a device address as the vendor SDKs want it.
#pragma once

#include <QByteArray>

class CHostAddress {
public:
  // A dotted address as it is; a host name resolved to its first IPv4
  // address. False when the name cannot be resolved.
  static bool Dotted(const QByteArray& address, QByteArray* dotted);
  // Dotted() of a fixed text field of at most bound bytes.
  static bool DottedField(const char* field, size_t bound, QByteArray* dotted);
};
