/* Event subscription of a login: Subscribe with this computer's notification
 * server as the consumer, a pull point when that is refused, and Unsubscribe
 * at the subscription the device gave. */
#pragma once

#include <stdint.h>

#include "onvif_device.h"

#ifdef __cplusplus
extern "C" {
#endif

/* "http://%s:8180/onvif_notify_server/" */
#define ONVIFC_NOTIFY_ADDRESS_FORMAT "http://%s:8180/onvif_notify_server/"

/* Subscribes the login's device once: at the event service address, else at
 * the fixed device address. The consumer host is the local address of a
 * connection to the device; the subscription reference is kept for the
 * Unsubscribe. 1 (also when already subscribed), -1 when both refused or no
 * context, -10009 for an unknown login or one without channel model. */
int32_t onvifc_alarm_attach(int32_t login_id);

/* CreatePullPointSubscription; the reference is kept as the pull-point
 * address. 1, or -1. */
int32_t onvifc_CreatePullPointSubscription(st_devNode *node);

/* Unsubscribe at the kept subscription reference. 1, -1 (refused, or no
 * subscription), -10009 for an unknown login or one without channel model. */
int32_t onvifc_alarm_detach(int32_t login_id);

/* What a live start does for events: subscribe, or create a pull point when
 * the login is not subscribed afterwards. The start's result stays as it is. */
void onvifc_events_on_live_start(st_devNode *node);

/* The local IPv4 address this computer uses towards address:port, in out
 * (32 bytes). 1, or 0 when there is no route. */
int onvifc_local_address_towards(const char *address, const char *port, char out[32]);

#ifdef __cplusplus
}
#endif
