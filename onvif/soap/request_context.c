/*
 * Prepares authenticated gSOAP contexts, freeing one whose authentication fails, and reads fault
 * texts with null replaced by "".
 */
#include "request_context.h"

struct soap *onvifc_request_soap(const onvifc_request_auth *auth)
{
  struct soap *soap = onvifc_new_soap();
  if (!soap)
    return NULL;
  if (onvifc_apply_auth(soap, auth->mode, auth->device_address, auth->user, auth->password,
                        auth->digest) != SOAP_OK) {
    onvifc_free_soap(soap);
    return NULL;
  }
  return soap;
}

/* The texts belong to the context, so use them before it is freed. */
void onvifc_fault_texts(struct soap *soap, const char **code, const char **text)
{
  const char *c = soap->fault ? *soap_faultcode(soap) : NULL;
  const char *t = soap->fault ? *soap_faultstring(soap) : NULL;
  *code = c ? c : "";
  *text = t ? t : "";
}
