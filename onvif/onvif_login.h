/* Login with the authentication probe, and logout: the work behind
 * ONVIF_SDK_Login and ONVIF_SDK_Logout. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Finds the device's service addresses, creates its record, probes the
 * authentication mode and reads the device information. The login id, -10012
 * when the device does not answer, -11301 when no mode works, -10009 for any
 * other failure (a user name, password or address longer than its 31
 * characters among them: refused, never cut). */
int32_t onvifc_login(const char *address, int32_t port, const char *user, const char *password,
                     int32_t reserved, int32_t devType, int32_t transport);

/* Stops the login's first live session and removes its record. 1. */
int32_t onvifc_logout(int32_t login_id);

/* The authentication probe on a login's record: 1 with the mode stored,
 * -10009, or -11301. */
int32_t onvifc_GetDevEncrypt(int32_t login_id, const char *tag);

#ifdef __cplusplus
}
#endif
