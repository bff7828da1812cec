/*
 * Translates a vendor's error number by a linear search through that vendor's table of pairs.
 * MapSdkError picks the vendor's function, which first sorts out success by the vendor's own
 * convention and only then calls lookUp. A result of 0 means the code or the vendor is not known,
 * so callers must keep it apart from success, which is 1.
 */
#include "connectors/SdkErrorMap.h"

#include "connectors/ConnectorRecords.h"

#include <cstdio>

namespace {

// One pair of a table; sdkCode is compared in the form the vendor's function hands to lookUp,
// which for Dahua is the number after its top bit was removed.
struct ErrorRow {
  int32_t sdkCode;
  int32_t result;
};

// The maker's SDK numbers its errors below zero.
constexpr ErrorRow kZentErrors[] = {
    {-10000, TARSK_CLIENT_ERROR_NOT_SUPPORTED},
    {-10001, TARSK_CLIENT_ERROR_DEVICE_LIB_11},
    {-10002, TARSK_CLIENT_ERROR_INVALID_PARAM},
    {-10005, TARSK_CLIENT_ERROR_TIMEOUT},
    {-10007, TARSK_CLIENT_ERROR_DEVICE_NOTEXIST},
    {-11000, TARSK_CLIENT_ERROR_NOT_SUPPORTED},
    {-11001, TARSK_CLIENT_ERROR_NOT_SUPPORTED},
    {-11200, TARSK_CLIENT_ERROR_DEVICE_LIB_10},
    {-11202, TARSK_CLIENT_ERROR_DEVICE_LIB_10},
    {-11201, TARSK_CLIENT_ERROR_DEVICE_LIB_21},
    {-11300, TARSK_CLIENT_ERROR_NO_RIGHT},
    {-11301, TARSK_CLIENT_ERROR_PASSWORD},
    {-11314, TARSK_CLIENT_ERROR_PASSWORD},
    {-11315, TARSK_CLIENT_ERROR_PASSWORD},
    {-11302, TARSK_CLIENT_ERROR_USER_NOTEXIST},
    {-11303, TARSK_CLIENT_ERROR_USER_LOCKED},
    {-11304, TARSK_CLIENT_ERROR_USER_BLACKLISTED},
    {-11307, TARSK_CLIENT_ERROR_DEVICE_OFFLINE},
    {-11400, TARSK_CLIENT_ERROR_DEVICE_FULL_OR_REBOOT},
    {-11401, TARSK_CLIENT_ERROR_DEVICE_FULL_OR_REBOOT},
    {-11404, TARSK_CLIENT_ERROR_DEVICE_LIB_40},
    {-11405, TARSK_CLIENT_ERROR_DEVICE_LIB_41},
    {-11613, TARSK_CLIENT_ERROR_TIMEOUT},
    {-11700, TARSK_CLIENT_ERROR_DEVICE_LIB_42},
};

// Dahua's numbers without their top bit.
constexpr ErrorRow kDahuaErrors[] = {
    {1, TARSK_CLIENT_SUCCESS},
    {3, TARSK_CLIENT_ERROR_NOT_SUPPORTED},
    {79, TARSK_CLIENT_ERROR_NOT_SUPPORTED},
    {4, TARSK_CLIENT_ERROR_INVALID_PARAM},
    {7, TARSK_CLIENT_ERROR_INVALID_PARAM},
    {5, TARSK_CLIENT_ERROR_DEVICE_LIB_10},
    {8, TARSK_CLIENT_ERROR_DEVICE_LIB_11},
    {29, TARSK_CLIENT_ERROR_DEVICE_LIB_11},
    {25, TARSK_CLIENT_ERROR_NO_RIGHT},
    {148, TARSK_CLIENT_ERROR_NO_RIGHT},
    {379, TARSK_CLIENT_ERROR_NO_RIGHT},
    {100, TARSK_CLIENT_ERROR_PASSWORD},
    {150, TARSK_CLIENT_ERROR_PASSWORD},
    {151, TARSK_CLIENT_ERROR_PASSWORD},
    {101, TARSK_CLIENT_ERROR_USER_NOTEXIST},
    {147, TARSK_CLIENT_ERROR_USER_NOTEXIST},
    {104, TARSK_CLIENT_ERROR_USER_LOCKED},
    {105, TARSK_CLIENT_ERROR_USER_BLACKLISTED},
    {107, TARSK_CLIENT_ERROR_DEVICE_OFFLINE},
    {108, TARSK_CLIENT_ERROR_DEVICE_OFFLINE},
};

// Marks a Dahua error: 0x80000064 without this bit is 100, which the table turns into
// TARSK_CLIENT_ERROR_PASSWORD.
constexpr uint32_t kDahuaErrorBit = 0x80000000u;

// The array's length is deduced, so rows can be added without keeping a count. On a miss *result
// is left as it was.
template <size_t N>
bool lookUp(const ErrorRow (&rows)[N], int32_t sdkCode, int32_t* result)
{
  for (const ErrorRow& row : rows) {
    if (row.sdkCode == sdkCode) {
      *result = row.result;
      return true;
    }
  }
  return false;
}

int32_t mapZentError(int32_t code)
{
  if (code >= 0)
    return TARSK_CLIENT_SUCCESS;
  int32_t result = 0;
  if (lookUp(kZentErrors, code, &result))
    return result;
  std::printf("sdk untreased error = %d\n", code);
  return 0;
}

int32_t mapDahuaError(int32_t code)
{
  if (code == 0)
    return TARSK_CLIENT_SUCCESS;
  // The bit work is done unsigned, because the error codes are negative as int32_t.
  const uint32_t bits = static_cast<uint32_t>(code);
  // A nonzero code without the bit is not looked up: plain 100 gives 0, not the password error.
  if ((bits & kDahuaErrorBit) == 0)
    return 0;
  int32_t result = 0;
  if (lookUp(kDahuaErrors, static_cast<int32_t>(bits & ~kDahuaErrorBit), &result))
    return result;
  return 0;
}

}  // namespace

int32_t MapSdkError(int32_t code, int32_t vendor)
{
  switch (vendor) {
  case DeviceVendorZent:
    return mapZentError(code);
  case DeviceVendorDahua:
    return mapDahuaError(code);
  default:
    return 0;
  }
}
