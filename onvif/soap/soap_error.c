/*
 * Formats the trace line of a failed exchange; the code comes from the caller, not the context,
 * and null fault texts print empty.
 */
#include "soap_error.h"

#include "onvif_trace.h"

void onvifc_trace_soap_error(struct soap *soap, int code, const char *func, int line,
                             const char *end)
{
  const char *fault = soap->fault ? *soap_faultcode(soap) : NULL;
  const char *text = soap->fault ? *soap_faultstring(soap) : NULL;
  onvifc_trace("soap error: %d, %s, %s; [func: %s; LINE: %d;]%s", code, fault ? fault : "",
               text ? text : "", func, line, end);
}
