// Values and small helpers that several connectors share: the device record's
// login and device types, and fixed text fields of the vendors' records read
// as bounded texts.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace TarskConnectors {

constexpr int32_t kRecorderDeviceType = 0;  // the device record's type of a recorder
constexpr int32_t kCameraDeviceType = 2;    // the device record's type of a camera
constexpr int32_t kCloudLoginType = 2;      // the device record's login through the vendor's cloud

// A fixed text field: up to its first zero, and never past the field (a text
// that fills its field has no zero).
template <size_t N>
QByteArray fieldText(const char (&field)[N])
{
  return QByteArray(field, static_cast<int>(qstrnlen(field, N)));
}

}  // namespace TarskConnectors
