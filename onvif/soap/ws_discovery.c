#include "ws_discovery.h"

#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

/* The largest UDP payload over IPv4; a datagram always fits whole. */
#define DATAGRAM_MAX 65536

/* Only what a Probe and its answers use, so that dn:NetworkVideoTransmitter
 * names the ONVIF type. */
static const struct Namespace discovery_namespaces[] = {
  {"SOAP-ENV", "http://www.w3.org/2003/05/soap-envelope",
   "http://schemas.xmlsoap.org/soap/envelope/", NULL},
  {"SOAP-ENC", "http://www.w3.org/2003/05/soap-encoding",
   "http://schemas.xmlsoap.org/soap/encoding/", NULL},
  {"xsi", "http://www.w3.org/2001/XMLSchema-instance", "http://www.w3.org/*/XMLSchema-instance",
   NULL},
  {"xsd", "http://www.w3.org/2001/XMLSchema", "http://www.w3.org/*/XMLSchema", NULL},
  {"wsa", "http://schemas.xmlsoap.org/ws/2004/08/addressing", NULL, NULL},
  {"dn", "http://www.onvif.org/ver10/network/wsdl", NULL, NULL},
  {"wsdd", "http://schemas.xmlsoap.org/ws/2005/04/discovery", NULL, NULL},
  {NULL, NULL, NULL, NULL}};

struct onvifc_discovery {
  struct soap *soap;
  int fd;
  char *buffer;       /* the probe going out, then each datagram coming in */
  size_t length;      /* bytes held */
  size_t offset;      /* bytes already handed to gSOAP */
  int overflow;       /* the probe did not fit a datagram */
};

/* Output of the serialiser: appended to the datagram being built. */
static int collect(struct soap *soap, const char *data, size_t size)
{
  onvifc_discovery *d = soap->user;
  if (size > DATAGRAM_MAX - d->length) {
    d->overflow = 1;
    return SOAP_EOM;
  }
  memcpy(d->buffer + d->length, data, size);
  d->length += size;
  return SOAP_OK;
}

/* Input of the parser: the one datagram received, then the end. */
static size_t feed(struct soap *soap, char *out, size_t size)
{
  onvifc_discovery *d = soap->user;
  size_t n = d->length - d->offset;
  if (n > size)
    n = size;
  memcpy(out, d->buffer + d->offset, n);
  d->offset += n;
  return n;
}

onvifc_discovery *onvifc_discovery_open(void)
{
  onvifc_discovery *d = calloc(1, sizeof *d);
  if (!d)
    return NULL;
  d->fd = -1;
  d->buffer = malloc(DATAGRAM_MAX);
  d->soap = soap_new();
  if (d->buffer && d->soap)
    d->fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (d->fd < 0) {
    onvifc_discovery_close(d);
    return NULL;
  }
  soap_set_namespaces(d->soap, discovery_namespaces);
  d->soap->recv_timeout = ONVIFC_DISCOVERY_QUIET_SECONDS;
  d->soap->socket_flags = MSG_NOSIGNAL;
  d->soap->user = d;
  d->soap->fsend = collect;
  d->soap->frecv = feed;
  return d;
}

void onvifc_discovery_close(onvifc_discovery *d)
{
  if (!d)
    return;
  if (d->soap) {
    d->soap->header = NULL;
    onvifc_free_soap(d->soap);
  }
  if (d->fd >= 0)
    close(d->fd);
  free(d->buffer);
  free(d);
}

struct soap *onvifc_discovery_soap(onvifc_discovery *d)
{
  return d->soap;
}

static unsigned int pseudo_random(void)
{
  unsigned int value;
  if (getrandom(&value, sizeof value, GRND_NONBLOCK) != (ssize_t)sizeof value)
    value = (unsigned int)time(NULL) ^ ((unsigned int)getpid() << 16);
  return value;
}

/* Serialises the Probe into the buffer, as gSOAP's one-way send would put it
 * on the wire, without letting gSOAP open a socket of its own. */
static int build_probe(onvifc_discovery *d)
{
  static char to[] = "urn:schemas-xmlsoap-org:ws:2005:04:discovery";
  static char action[] = "http://schemas.xmlsoap.org/ws/2005/04/discovery/Probe";
  static char types[] = "dn:NetworkVideoTransmitter";
  static char empty[] = "";
  struct soap *soap = d->soap;
  struct SOAP_ENV__Header *header = onvifc_soap_zalloc(soap, sizeof *header);
  struct wsdd__ScopesType *scopes = onvifc_soap_zalloc(soap, sizeof *scopes);
  struct wsdd__ProbeType *probe = onvifc_soap_zalloc(soap, sizeof *probe);
  struct __wsdd__Probe message;
  char *message_id = onvifc_soap_zalloc(soap, 64);
  if (!header || !scopes || !probe || !message_id)
    return SOAP_EOM;
  snprintf(message_id, 64, "urn:uuid:%08x-5566-7788-99aa-2a3f00125c87", pseudo_random());
  header->wsa__MessageID = message_id;
  header->wsa__To = to;
  header->wsa__Action = action;
  scopes->__item = empty;
  probe->Types = types;
  probe->Scopes = scopes;
  message.wsdd__Probe = probe;

  d->length = 0;
  d->overflow = 0;
  soap->header = header;
  soap_set_version(soap, 2);
  soap->encodingStyle = NULL;
  soap_serializeheader(soap);
  soap_serialize___wsdd__Probe(soap, &message);
  if (soap_begin_send(soap) || soap_envelope_begin_out(soap) || soap_putheader(soap) ||
      soap_body_begin_out(soap) || soap_put___wsdd__Probe(soap, &message, "-wsdd:Probe", "") ||
      soap_body_end_out(soap) || soap_envelope_end_out(soap) || soap_end_send(soap)) {
    soap->header = NULL;
    return soap->error ? soap->error : SOAP_EOM;
  }
  soap->header = NULL;
  return d->overflow ? SOAP_EOM : SOAP_OK;
}

int onvifc_discovery_probe(onvifc_discovery *d)
{
  struct sockaddr_in group;
  int code;
  soap_begin(d->soap);
  code = build_probe(d);
  if (code != SOAP_OK)
    return code;
  memset(&group, 0, sizeof group);
  group.sin_family = AF_INET;
  group.sin_port = htons(ONVIFC_DISCOVERY_PORT);
  inet_pton(AF_INET, ONVIFC_DISCOVERY_GROUP, &group.sin_addr);
  if (sendto(d->fd, d->buffer, d->length, MSG_NOSIGNAL, (struct sockaddr *)&group,
             sizeof group) != (ssize_t)d->length)
    return d->soap->error = SOAP_UDP_ERROR;
  return SOAP_OK;
}

/* Waits for one datagram and takes it whole. SOAP_OK, -1 after the quiet
 * time, or SOAP_UDP_ERROR. */
static int take_datagram(onvifc_discovery *d, char sender[16])
{
  struct pollfd wait_for = {d->fd, POLLIN, 0};
  struct sockaddr_in from;
  socklen_t from_size = sizeof from;
  ssize_t n;
  int ready;
  do
    ready = poll(&wait_for, 1, ONVIFC_DISCOVERY_QUIET_SECONDS * 1000);
  while (ready < 0 && errno == EINTR);
  if (ready == 0)
    return SOAP_EOF;
  if (ready < 0)
    return SOAP_UDP_ERROR;
  n = recvfrom(d->fd, d->buffer, DATAGRAM_MAX, 0, (struct sockaddr *)&from, &from_size);
  if (n < 0)
    return SOAP_UDP_ERROR;
  d->length = (size_t)n;
  d->offset = 0;
  if (!inet_ntop(AF_INET, &from.sin_addr, sender, 16))
    sender[0] = '\0';
  return SOAP_OK;
}

int onvifc_discovery_receive(onvifc_discovery *d, onvifc_probe_answer *answer)
{
  struct __wsdd__ProbeMatches matches;
  int code;
  memset(answer, 0, sizeof *answer);
  /* What the previous answer left goes before the next one is read. */
  d->soap->header = NULL;
  soap_destroy(d->soap);
  soap_end(d->soap);
  code = take_datagram(d, answer->sender);
  if (code != SOAP_OK)
    return d->soap->error = code;
  code = soap_recv___wsdd__ProbeMatches(d->soap, &matches);
  /* The end of a cut-off datagram is no quiet network: the search goes on. */
  if (code == SOAP_EOF)
    return d->soap->error = SOAP_SYNTAX_ERROR;
  if (code != SOAP_OK)
    return code;
  if (d->soap->header)
    answer->message_id = d->soap->header->wsa__MessageID;
  if (matches.wsdd__ProbeMatches) {
    answer->match_count = matches.wsdd__ProbeMatches->__sizeProbeMatch;
    answer->matches = matches.wsdd__ProbeMatches->ProbeMatch;
    if (answer->match_count < 0 || !answer->matches)
      answer->match_count = 0;
  }
  return SOAP_OK;
}

#undef DATAGRAM_MAX
