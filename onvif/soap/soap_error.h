/* The console line of a failed SOAP exchange: its code and the fault's code
 * and text, with the operation and the source line. */
#pragma once

#include "onvif_soap.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Prints "soap error: %d, %s, %s; [func: %s; LINE: %d;]" and then end. */
void onvifc_trace_soap_error(struct soap *soap, int code, const char *func, int line,
                             const char *end);

#ifdef __cplusplus
}
#endif
