/* Request helpers of the PTZ, configuration and event functions: the login's
 * authentication as a request record, a context made with it, and the fault
 * trace line. */
#pragma once

#include "onvif_device.h"
#include "onvif_trace.h"
#include "request_context.h"

inline onvifc_request_auth onvifc_auth_of(st_devNode *node)
{
    return {node->auth_mode, node->device_address, node->user, node->password, &node->digest};
}

inline struct soap *onvifc_device_soap(st_devNode *node)
{
    const onvifc_request_auth auth = onvifc_auth_of(node);
    return onvifc_request_soap(&auth);
}

/* "<prefix>soap error: %d, %s, %s; [func: %s; LINE: %d;]\n" */
inline void onvifc_trace_fault(struct soap *soap, const char *prefix, const char *func, int line)
{
    const char *code, *text;
    onvifc_fault_texts(soap, &code, &text);
    onvifc_trace("%ssoap error: %d, %s, %s; [func: %s; LINE: %d;]\n", prefix, soap->error, code,
                 text, func, line);
}
