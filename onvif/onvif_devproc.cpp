/*
 * Carries out reboot and clock requests on the device behind a login. The entry function holds a
 * reference to the record for the whole call, picks the work by operation number and releases the
 * record at a single exit. Each request makes its own SOAP context, puts the login's
 * authentication on it, sends, and frees the context again. Setting the zone first asks the device
 * for its current time, because the answer decides whether a zone is sent at all.
 */
#include "onvif_devproc.h"

#include <string.h>

#include "device_procedures.h"
#include "onvif_device.h"
#include "onvif_global.h"
#include "onvif_time_zone.h"
#include "onvif_trace.h"
#include "soap_error.h"

namespace {

// Differs from ONVIF_SDK_ERR_FAILED, so a caller can tell a failed clock set from an unknown
// login.
constexpr int32_t kTimeSetFailed = -1;
constexpr size_t kTzTextLimit = 32;   // a zone text must be shorter to be sent

// The digest state goes in by pointer, so the request works on the login's own saved exchange and
// not on a copy.
int apply_auth(struct soap *soap, st_devNode *node)
{
    return onvifc_apply_auth(soap, node->auth_mode, node->device_address, node->user,
                             node->password, &node->digest);
}

int32_t onvifc_reboot_front(st_devNode *node)
{
    struct soap *soap = onvifc_new_soap();
    if (!soap)
        return ONVIF_SDK_ERR_FAILED;
    const char *address = (node->service_flags & (1 << ONVIFC_SERVICE_DEVICE))
                              ? node->service_address[ONVIFC_SERVICE_DEVICE]
                              : node->device_address;
    const char *message = nullptr;
    // A failed authentication or request only skips the trace; the result stays the same. The
    // message is traced before the context is freed, since text held in the context's memory would
    // go with it.
    if (apply_auth(soap, node) == SOAP_OK &&
        onvifc_system_reboot(soap, address, &message) == SOAP_OK && message)
        onvifc_trace("____________ tds__SystemRebootResponse: %s; [func: %s; line: %d] "
                     "____________\n",
                     message, __func__, __LINE__);
    onvifc_free_soap(soap);
    return ONVIF_SDK_OK;
}

// The zone text to send with operation 5, or null when none is to be sent.
const char *zone_for(const st_devNode *node, int32_t minutes_west)
{
    onvifc_device_time now;
    onvifc_getpeer_time(node->device_address, &now);
    // An empty zone in the device's own time is taken as no support for zones, and the clock is
    // then set without one.
    if (!now.tz[0]) {
        onvifc_trace("____ [ip:%s;]front  not support time zone; _____ [file:%s; %s; line:%d]\n",
                     node->address, __FILE__, __func__, __LINE__);
        return nullptr;
    }
    onvifc_trace("\n_________[ip:%s;] get_time_zone::%s; [func = %s; line = %d] _______\n",
                 node->address, now.tz, __func__, __LINE__);
    // The text depends on the manufacturer stored in the record as well as on the offset. With no
    // match, or a text of 32 characters or more, the zone is dropped but the time is still sent.
    const char *tz = onvifc_find_tz_string(node->info.manufacturer, minutes_west);
    if (!tz || strlen(tz) >= kTzTextLimit)
        return nullptr;
    onvifc_trace("\n_______ set_time_zone::%s; %d; [func = %s; line = %d] _______\n", tz,
                 minutes_west, __func__, __LINE__);
    return tz;
}

int32_t onvifc_timesyn(st_devNode *node, int32_t operation, const ONVIF_SDK_TimeParam *time)
{
    struct soap *soap = onvifc_new_soap();
    if (!soap)
        return kTimeSetFailed;
    const onvifc_clock utc = {time->year, time->month,  time->day,
                              time->hour, time->minute, time->second};
    const char *tz = operation == ONVIFC_PROC_SET_TIME_AND_ZONE
                         ? zone_for(node, time->zone_minutes)
                         : nullptr;
    onvifc_trace("Date:%d-%d-%d Time %d:%d:%d\r\n", utc.year, utc.month, utc.day, utc.hour,
                 utc.minute, utc.second);
    // One code carries both failures: if authentication fails the request is not sent, and that
    // code reaches the trace and the result below. The trace reads the context, so it comes before
    // the free.
    int code = apply_auth(soap, node);
    if (code == SOAP_OK)
        code = onvifc_set_system_date_time(soap, node->device_address, &utc, tz);
    if (code != SOAP_OK)
        onvifc_trace_soap_error(soap, code, __func__, __LINE__, "\r\n");
    onvifc_free_soap(soap);
    return code == SOAP_OK ? ONVIF_SDK_OK : kTimeSetFailed;
}

bool sets_time(int32_t operation)
{
    return operation == ONVIFC_PROC_SET_TIME || operation == ONVIFC_PROC_SET_TIME_TOO ||
           operation == ONVIFC_PROC_SET_TIME_AND_ZONE;
}

} // namespace

int32_t onvifc_dev_proc(int32_t login_id, int32_t operation, const ONVIF_SDK_TimeParam *time)
{
    // The reference keeps the record alive through slow network calls without holding dev_lock,
    // even if the login is logged out meanwhile.
    st_devNode *node = onvifc_GetDevbyID(onvifc_global()->dev_list, login_id, __func__);
    if (!node)
        return ONVIF_SDK_ERR_FAILED;
    // Stays as the result for operations that match neither branch. A null time matters only to
    // the clock operations, so a reboot may pass one.
    int32_t result = ONVIF_SDK_OK;
    if (operation == ONVIFC_PROC_REBOOT)
        result = onvifc_reboot_front(node);
    else if (sets_time(operation))
        result = time ? onvifc_timesyn(node, operation, time) : kTimeSetFailed;
    onvifc_release_node(node);
    return result;
}
