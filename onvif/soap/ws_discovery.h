/* WS-Discovery (2005/04) search over SOAP-over-UDP: one Probe for ONVIF
 * network video transmitters multicast to 239.255.255.250:3702, then the
 * answers one datagram at a time. Each datagram is read whole from the socket
 * and handed to gSOAP as one complete message, so a malformed or cut-off
 * datagram fails alone and cannot run on into the answers behind it. */
#pragma once

#include "onvif_soap.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ONVIFC_DISCOVERY_GROUP "239.255.255.250"
#define ONVIFC_DISCOVERY_PORT 3702
#define ONVIFC_DISCOVERY_QUIET_SECONDS 2   /* the search ends after this long without a datagram */

/* A discovery context: the gSOAP context with the discovery namespace table
 * and the UDP socket the probe goes out on and the answers come in on. */
typedef struct onvifc_discovery onvifc_discovery;

/* Null when the context or the socket cannot be made. */
onvifc_discovery *onvifc_discovery_open(void);
void onvifc_discovery_close(onvifc_discovery *discovery);

/* Sends the Probe (MessageID "urn:uuid:%08x-5566-7788-99aa-2a3f00125c87" with
 * a pseudo-random number, Types dn:NetworkVideoTransmitter, one empty Scopes
 * item). SOAP_OK or the SOAP code of the failure. */
int onvifc_discovery_probe(onvifc_discovery *discovery);

/* One datagram's answer, valid until the next receive or the close. */
typedef struct onvifc_probe_answer {
  char sender[16];                               /* dotted IPv4 of the datagram's sender */
  const char *message_id;                        /* the answer's MessageID, or null */
  int match_count;
  const struct wsdd__ProbeMatchType *matches;    /* match_count entries */
} onvifc_probe_answer;

/* Waits up to the quiet time for the next datagram and parses it alone.
 * SOAP_OK with *answer set (match_count 0 for a message without
 * ProbeMatches), -1 when nothing arrived in time, another SOAP code for a
 * datagram that is not a SOAP message or a socket failure. */
int onvifc_discovery_receive(onvifc_discovery *discovery, onvifc_probe_answer *answer);

/* The gSOAP context, for its fault texts in the trace. */
struct soap *onvifc_discovery_soap(onvifc_discovery *discovery);

#ifdef __cplusplus
}
#endif
