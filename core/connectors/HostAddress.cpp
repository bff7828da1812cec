/*
 * Turns a device address into dotted IPv4 text: one that is already dotted passes through, any
 * other goes to the system resolver, which can block the calling thread.
 */
#include "connectors/HostAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

bool CHostAddress::Dotted(const QByteArray& address, QByteArray* dotted)
{
  in_addr parsed{};
  if (inet_pton(AF_INET, address.constData(), &parsed) == 1) {
    *dotted = address;
    return true;
  }
  if (address.isEmpty())
    return false;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(address.constData(), nullptr, &hints, &found) != 0 || found == nullptr)
    return false;
  char text[INET_ADDRSTRLEN] = {};
  const auto* socketAddress = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  const bool converted = inet_ntop(AF_INET, &socketAddress->sin_addr, text, sizeof text) != nullptr;
  // The text is a copy, so the list can go before the result is tested.
  freeaddrinfo(found);
  if (converted)
    *dotted = QByteArray(text);
  return converted;
}

bool CHostAddress::DottedField(const char* field, size_t bound, QByteArray* dotted)
{
  // A field filled to its bound has no terminator; the QByteArray adds the one that Dotted needs.
  return Dotted(QByteArray(field, static_cast<int>(qstrnlen(field, bound))), dotted);
}
