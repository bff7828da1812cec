/* Device procedures of a login: reboot, and the clock set with or without
 * the time zone; the work behind ONVIF_SDK_DevProc. */
#pragma once

#include <stdint.h>

#include "quillon.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Operations of ONVIF_SDK_DevProc. */
#define ONVIFC_PROC_REBOOT 0
#define ONVIFC_PROC_SET_TIME 3
#define ONVIFC_PROC_SET_TIME_TOO 4
#define ONVIFC_PROC_SET_TIME_AND_ZONE 5

/* Operation 0 reboots (1 whether or not the device answered; -10009 when no
 * context can be made); 3, 4 and 5 set the clock from time, 5 with the time
 * zone of time->zone_minutes (1, or -1 on a SOAP error or a null time); any
 * other operation does nothing and returns 1. -10009 for an unknown login. */
int32_t onvifc_dev_proc(int32_t login_id, int32_t operation, const ONVIF_SDK_TimeParam *time);

#ifdef __cplusplus
}
#endif
