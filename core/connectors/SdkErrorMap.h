// Turns a vendor SDK's error number into a result code of the library.
#pragma once

#include <cstdint>

// Result code for an SDK error of the vendor (DeviceVendor). Vendor 0: codes
// 0 and above give 1, unknown codes 0 after a line on the standard output.
// Vendor 3: Dahua's codes with the top bit set; unknown ones give 0. Every
// other vendor gives 0.
int32_t MapSdkError(int32_t code, int32_t vendor);
