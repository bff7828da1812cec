// Checks of the addresses the operator types for a device, made before the
// core is asked: a dotted address that is not one names no host, and the core
// would store it and try to log in to it for ever.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Four dotted decimal groups of 0..255, as a number; nullopt otherwise.
std::optional<uint32_t> parseIPv4(const QString& text);

// A dotted IPv4 address or a host name of letter, digit and hyphen labels
// (a label neither starts nor ends with a hyphen; 63 characters at most).
bool isDeviceAddress(const QString& text);
