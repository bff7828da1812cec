/* The maker's resolution codes and the picture sizes they stand for. Two
 * flags of a device record refine code 0 and the other 576- and 288-line
 * codes: bit 0 for the 480- and 240-line forms, bit 1 for 720 wide. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ONVIFC_RESOLUTION_CODES 26
#define ONVIFC_RESOLUTION_480_LINES 0x01
#define ONVIFC_RESOLUTION_720_WIDE 0x02

/* The size of a code under the flags. 1, or -10009 for a code not in the
 * table. */
int32_t onvifc_code_to_size(int32_t code, uint8_t flags, int32_t *width, int32_t *height);

/* The code of a size, or -10009 when the table has no such size (1280 x 360,
 * 1920 x 1088, say). A 480-line size sets bit 0 in *flags, 720 x 576 and
 * 720 x 480 set bit 1; no bit is ever cleared. flags may be null. */
int32_t onvifc_size_to_code(int32_t width, int32_t height, uint8_t *flags);

#ifdef __cplusplus
}
#endif
