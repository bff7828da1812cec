/* Device search by WS-Discovery: the work behind ONVIF_SDK_SearchDevice and
 * ONVIF_SDK_SearchSingleDevice, and the reading of an answer's port, MAC and
 * name, each bounded by the text it reads. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "quillon.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Length of the MAC text taken from a MessageID (no terminator is written). */
#define ONVIFC_MAC_TEXT 12

/* The port of a device in its XAddrs text: the digits after "<address>:",
 * 80 when the address stands there without a colon; when the address does
 * not occur, the digits after the first ":" past the scheme's 7 characters,
 * 80 without one. No digits or more than six give 80. */
int32_t onvifc_xaddrs_port(const char *xaddrs, const char *address);

/* The MAC text of a MessageID: when it is longer than 40 characters and
 * contains "uuid:", the 12 characters that begin 29 after it (the last group
 * of a standard UUID). 1 with mac filled (not terminated), 0 when the text
 * has no such characters. */
int onvifc_mac_from_message_id(const char *message_id, char mac[ONVIFC_MAC_TEXT]);

/* The device name in a Scopes text: the characters after "name/" up to the
 * next space, cut to size - 1 and terminated; "" without one. */
void onvifc_name_from_scopes(const char *scopes, char *name, size_t size);

/* Multicasts one Probe and fills records (capacity of them) with the answers
 * that arrive until the network stays quiet for 2 seconds; *found grows by
 * one per record filled. The SOAP code that ended the search: -1 normally,
 * also for null or zero arguments (then nothing is sent). */
int32_t onvifc_search_device(ONVIF_SDK_SearchRecord *records, int32_t capacity, int32_t *found);

/* The same probe on a search thread; each device is handed to callback as it
 * comes, on the caller's thread, with a 720-byte record, 1 and user. Returns
 * 1 once the search has ended and its thread is gone. */
int32_t onvifc_search_single_device(ONVIF_SDK_SearchCallback callback, intptr_t user);

#ifdef __cplusplus
}
#endif
