/* What the PTZ, imaging, encoder and event requests share: a context with a
 * login's authentication applied, and the texts of a fault for the trace
 * (reachable from C++, where the runtime's fault accessors are not). */
#pragma once

#include "media_service.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A new context with the login's authentication applied, or null. */
struct soap *onvifc_request_soap(const onvifc_request_auth *auth);

/* The fault code and text of the context's last error; "" when it has none. */
void onvifc_fault_texts(struct soap *soap, const char **code, const char **text);

#ifdef __cplusplus
}
#endif
