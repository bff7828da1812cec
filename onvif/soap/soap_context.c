#include "onvif_soap.h"

#include <string.h>
#include <sys/socket.h>

/* The one namespace table of the bindings, for stdsoap2's default. */
#include "Device.nsmap"

struct soap *onvifc_new_soap(void)
{
  struct soap *soap = soap_new();
  if (!soap)
    return NULL;
  soap_set_namespaces(soap, namespaces);
  if (soap_register_plugin(soap, http_da) != SOAP_OK) {
    soap_free(soap);
    return NULL;
  }
  soap->authrealm = NULL;
  soap->recv_timeout = 3;
  soap->send_timeout = 3;
  soap->connect_timeout = 1;
  /* A device that closes its end must not kill the caller's process. */
  soap->socket_flags = MSG_NOSIGNAL;
  return soap;
}

void onvifc_free_soap(struct soap *soap)
{
  if (!soap)
    return;
  soap_destroy(soap);
  soap_end(soap);
  soap_free(soap);
}

void *onvifc_soap_zalloc(struct soap *soap, size_t size)
{
  void *p = soap_malloc(soap, size);
  if (p)
    memset(p, 0, size);
  return p;
}

int onvifc_soap_unreachable(int code)
{
  return code == -1 || code == SOAP_TCP_ERROR;
}
