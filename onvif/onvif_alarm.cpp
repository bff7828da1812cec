/*
 * Manages a device's event subscription through SOAP calls and records the outcome in the device
 * record. Attach works out which local address the device can reach, offers it as the consumer and
 * keeps the returned reference; detach uses that reference to unsubscribe. A live start tries
 * attach first and falls back to a pull point. Bit 0 of alarm_flags is the shared sign of a live
 * subscription, and one mutex guards it with the stored addresses. Network calls run outside that
 * mutex, with values copied in or out around them.
 */
#include "onvif_alarm.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>

#include "onvif_channels.h"
#include "onvif_device_request.h"
#include "onvif_global.h"

namespace {

// Guards the alarm flags, the local address and the subscription and
// pull-point addresses of every record; nothing is called while it is held.
std::mutex g_alarm_state;

// Durations in XML Schema form: 315360000 seconds are 3650 days, and the pull point below asks for
// 600 seconds, ten minutes.
char g_termination[] = "PT315360000S";
char g_pull_termination[] = "PT600S";

bool subscribed(const st_devNode *node)
{
    std::lock_guard<std::mutex> held(g_alarm_state);
    return node->alarm_flags & 1;
}

bool copy_fitting(char *to, size_t size, const char *from)
{
    // Refuses an oversized string instead of cutting it, as a shortened address would lead
    // elsewhere. A 128-byte target takes up to 127 characters plus the terminator.
    if (!from || strlen(from) >= size)
        return false;
    memcpy(to, from, strlen(from) + 1);
    return true;
}

// Sends one Subscribe to the given address and returns the SOAP code. The buffer behind reference
// must hold 128 bytes; it is written only when the device accepts.
int subscribe_at(st_devNode *node, const char *address, char *consumer, char *reference,
                 const char *prefix)
{
    struct soap *soap = onvifc_device_soap(node);
    if (!soap)
        return SOAP_EOM;
    _wsnt__Subscribe request{};
    _wsnt__SubscribeResponse response{};
    request.ConsumerReference.Address = consumer;
    request.InitialTerminationTime = g_termination;
    const int code = soap_call___tev__Subscribe(soap, address, nullptr, &request, &response);
    if (code != SOAP_OK)
        onvifc_trace_fault(soap, prefix, __func__, __LINE__);
    else if (!copy_fitting(reference, 128, response.SubscriptionReference.Address))
        reference[0] = '\0';
    // The response strings belong to the soap context, so the reference has to be copied out
    // before this point.
    onvifc_free_soap(soap);
    return code;
}

} // namespace

extern "C" {

int onvifc_local_address_towards(const char *address, const char *port, char out[32])
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(atoi(port)));
    // Accepts dotted IPv4 text only; a host name ends here with 0, as no lookup is made.
    if (inet_pton(AF_INET, address, &to.sin_addr) != 1)
        return 0;
    // A datagram socket's connect only picks the route and the source
    // address; nothing is sent.
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    sockaddr_in local{};
    socklen_t length = sizeof local;
    // The order matters: connect makes the kernel choose the source address, which getsockname can
    // then read.
    const bool ok = connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) == 0 &&
                    getsockname(fd, reinterpret_cast<sockaddr *>(&local), &length) == 0 &&
                    inet_ntop(AF_INET, &local.sin_addr, out, 32) != nullptr;
    close(fd);
    return ok ? 1 : 0;
}

int32_t onvifc_alarm_attach(int32_t login_id)
{
    st_devNode *node = onvifc_GetDevbyID(onvifc_global()->dev_list, login_id, __func__);
    if (!node || onvifc_channel_count(node) < 1) {
        onvifc_release_node(node);
        return ONVIF_SDK_ERR_FAILED;
    }
    // One subscription per login: a live start on a subscribed login adds none.
    if (subscribed(node)) {
        onvifc_release_node(node);
        return ONVIF_SDK_OK;
    }
    char local[32] = "";
    if (!onvifc_local_address_towards(node->address, node->port, local))
        onvifc_trace("onvifc: no local address towards %s\n", node->address);
    // Room for the longest local address the buffer above can hold.
    char consumer[sizeof ONVIFC_NOTIFY_ADDRESS_FORMAT + sizeof local];
    snprintf(consumer, sizeof consumer, ONVIFC_NOTIFY_ADDRESS_FORMAT, local);
    char reference[128] = "";
    int code = subscribe_at(node, onvifc_service_url(node, ONVIFC_SERVICE_EVENTS), consumer,
                            reference, "1");
    // The second attempt goes to the device address, and its code replaces the first. A failed
    // first attempt leaves reference empty, so nothing stale is carried over.
    if (code != SOAP_OK)
        code = subscribe_at(node, node->device_address, consumer, reference, "2");
    if (code == SOAP_OK) {
        // The flag and both addresses change under one lock, so a reader holding it never finds
        // the flag set with an older reference.
        std::lock_guard<std::mutex> held(g_alarm_state);
        node->alarm_flags |= 1;
        memcpy(node->local_address, local, sizeof node->local_address);
        memcpy(node->subscription_address, reference, sizeof node->subscription_address);
    }
    if (code == SOAP_OK)
        onvifc_trace("Attach alarm device %s %d\r\n", node->address, login_id);
    onvifc_release_node(node);
    return code == SOAP_OK ? ONVIF_SDK_OK : -1;
}

// Unlike attach, this asks the event service alone, with no second address to try.
int32_t onvifc_CreatePullPointSubscription(st_devNode *node)
{
    if (onvifc_channel_count(node) < 1)
        return -1;
    struct soap *soap = onvifc_device_soap(node);
    if (!soap)
        return -1;
    _tev__CreatePullPointSubscription request{};
    _tev__CreatePullPointSubscriptionResponse response{};
    request.InitialTerminationTime = g_pull_termination;
    const int code = soap_call___tev__CreatePullPointSubscription(
        soap, onvifc_service_url(node, ONVIFC_SERVICE_EVENTS), nullptr, &request, &response);
    int32_t result = -1;
    if (code != SOAP_OK) {
        onvifc_trace_fault(soap, "", __func__, __LINE__);
    } else {
        std::lock_guard<std::mutex> held(g_alarm_state);
        // An accepted request still yields -1 when the returned address is missing or too long,
        // because the pull point could not be reached later.
        if (copy_fitting(node->pullpoint_address, sizeof node->pullpoint_address,
                         response.SubscriptionReference.Address))
            result = ONVIF_SDK_OK;
    }
    onvifc_free_soap(soap);
    return result;
}

int32_t onvifc_alarm_detach(int32_t login_id)
{
    st_devNode *node = onvifc_GetDevbyID(onvifc_global()->dev_list, login_id, __func__);
    if (!node || onvifc_channel_count(node) < 1) {
        onvifc_release_node(node);
        return ONVIF_SDK_ERR_FAILED;
    }
    char reference[128];
    {
        std::lock_guard<std::mutex> held(g_alarm_state);
        // Works on a private copy, so the lock is not held during the Unsubscribe round trip.
        memcpy(reference, node->subscription_address, sizeof reference);
    }
    // The subscription manager is where the device said; a device that gave
    // no reference is asked at its event service.
    const bool have = subscribed(node);
    const char *address =
        reference[0] ? reference : onvifc_service_url(node, ONVIFC_SERVICE_EVENTS);
    // Without a subscription no request is sent; the null soap skips the block and -1 is returned
    // after the node is released.
    struct soap *soap = have ? onvifc_device_soap(node) : nullptr;
    int32_t result = -1;
    if (soap) {
        _wsnt__Unsubscribe request{};
        _wsnt__UnsubscribeResponse response{};
        if (soap_call___tev__Unsubscribe(soap, address, nullptr, &request, &response) ==
            SOAP_OK) {
            std::lock_guard<std::mutex> held(g_alarm_state);
            // Clears bit 0 and leaves the other flags alone. This happens only once the device
            // agrees, so after a refusal the flag and reference remain and detach can be called
            // again.
            node->alarm_flags &= static_cast<uint8_t>(~1u);
            node->subscription_address[0] = '\0';
            result = ONVIF_SDK_OK;
        } else {
            onvifc_trace_fault(soap, "", __func__, __LINE__);
        }
        onvifc_free_soap(soap);
    }
    if (result == ONVIF_SDK_OK)
        onvifc_trace("Detach alarm device %s %d\r\n", node->address, login_id);
    onvifc_release_node(node);
    return result;
}

void onvifc_events_on_live_start(st_devNode *node)
{
    onvifc_alarm_attach(node->login_id);
    // The flag decides rather than attach's result, so a login that was already subscribed also
    // stops here.
    if (subscribed(node))
        return;
    if (onvifc_CreatePullPointSubscription(node) == ONVIF_SDK_OK)
        onvifc_trace("Device %d support pullmessage  motion alarm;[ip: %s;] \n", node->login_id,
                     node->address);
}

} // extern "C"
