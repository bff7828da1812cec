/*
 * Decides whether a text can serve as a device address, either as a dotted IPv4 address or as a
 * host name. The IPv4 form is tried first; what fails it but has only digits and dots is refused
 * before the host name rules are applied label by label.
 */
#include "DeviceAddress.h"

#include <QStringList>

std::optional<uint32_t> parseIPv4(const QString& text)
{
  const QStringList groups = text.split(QLatin1Char('.'));
  if (groups.size() != 4)
    return std::nullopt;
  uint32_t value = 0;
  for (const QString& group : groups) {
    // At most three digits, so toUInt cannot overflow; "010" is read as decimal 10.
    if (group.isEmpty() || group.size() > 3)
      return std::nullopt;
    for (const QChar c : group)
      if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        return std::nullopt;
    const uint part = group.toUInt();
    if (part > 255)
      return std::nullopt;
    value = (value << 8) | part;
  }
  return value;
}

namespace {

bool isHostLabel(const QString& label)
{
  if (label.isEmpty() || label.size() > 63)
    return false;
  if (label.startsWith(QLatin1Char('-')) || label.endsWith(QLatin1Char('-')))
    return false;
  for (const QChar c : label) {
    const bool letterOrDigit = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                               (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                               (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    if (!letterOrDigit && c != QLatin1Char('-'))
      return false;
  }
  return true;
}

bool looksNumeric(const QString& text)
{
  for (const QChar c : text)
    if (c != QLatin1Char('.') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
      return false;
  return true;
}

}  // namespace

bool isDeviceAddress(const QString& text)
{
  if (parseIPv4(text))
    return true;
  // Digits and dots alone are a mistyped address ("192.168.1.", "300.1.1.1"),
  // not a host name.
  if (text.isEmpty() || looksNumeric(text))
    return false;
  const QStringList labels = text.split(QLatin1Char('.'));
  for (const QString& label : labels)
    if (!isHostLabel(label))
      return false;
  return true;
}
