/*
 * Turns login parameters into a record on the device list and takes it off again at logout. Texts
 * are checked and services looked up before the record exists, so a device that does not answer
 * leaves nothing to undo. Once the record is linked, the authentication probe must come before the
 * device information is read, because that request uses the mode and digest state the probe
 * stores. A failure that ends the login after this point passes through one helper that removes
 * the record.
 */
#include "onvif_login.h"

#include <string.h>

#include "onvif_device.h"
#include "onvif_global.h"
#include "onvif_trace.h"
#include "rtsp_session_list.h"

namespace {

// Null passes because it is replaced later: a user name or password becomes empty, an address a
// single space.
bool fits_field(const char *text)
{
    return !text || strlen(text) < ONVIFC_TEXT_FIELD;
}

const char *media_address(const st_devNode *node)
{
    return (node->service_flags & (1 << ONVIFC_SERVICE_MEDIA))
               ? node->service_address[ONVIFC_SERVICE_MEDIA]
               : node->device_address;
}

// Removes a record whose login failed after it was created.
int32_t drop_login(st_devNode *node, int32_t result)
{
    // The id is copied first, since after the release another thread's logout may already have
    // freed the record.
    const int32_t id = node->login_id;
    onvifc_release_node(node);
    onvifc_delete_node(onvifc_global()->dev_list, id);
    return result;
}

} // namespace

// Works on its own reference, separate from the one the login holds. The record's mode and digest
// state change only when the probe succeeds.
int32_t onvifc_GetDevEncrypt(int32_t login_id, const char *tag)
{
    st_devNode *node = onvifc_GetDevbyID(onvifc_global()->dev_list, login_id, tag);
    if (!node)
        return ONVIF_SDK_ERR_FAILED;
    int mode = ONVIFC_AUTH_UNKNOWN;
    onvifc_digest_state digest;
    const int result = onvifc_probe_auth(node->device_address, media_address(node), node->user,
                                         node->password, &mode, &digest);
    if (result == ONVIFC_OK) {
        // The old digest state is freed before it is overwritten. The assignment hands what the
        // local one holds to the record, so the local is not freed here.
        onvifc_digest_free(&node->digest);
        node->digest = digest;
        node->auth_mode = mode;
    }
    onvifc_release_node(node);
    return result;
}

int32_t onvifc_login(const char *address, int32_t port, const char *user, const char *password,
                     int32_t reserved, int32_t devType, int32_t transport)
{
    onvifc_state *s = onvifc_global();
    if (!s->dev_list || !fits_field(address) || !fits_field(user) || !fits_field(password))
        return ONVIF_SDK_ERR_FAILED;
    const char *host = address ? address : " ";
    onvifc_service_addresses services;
    char device_address[ONVIFC_SERVICE_ADDRESS_SIZE];
    if (!onvifc_preset_addresses(host, port, &services, device_address))
        return ONVIF_SDK_ERR_FAILED;
    // Only a network error ends the login. After any other outcome it goes on with what services
    // then holds, having been filled with the presets just above.
    if (onvifc_find_services(host, port, user ? user : "", password ? password : "", &services) ==
        ONVIFC_ERR_NETWORK)
        return ONVIF_SDK_ERR_NETWORK;

    // The initialiser only borrows these pointers, some of them to locals; onvifc_insert_node
    // copies the texts and addresses before it returns.
    const onvifc_node_init init = {reserved, devType, transport, host,
                                   port,     &services, user,     password};
    st_devNode *node = onvifc_insert_node(s->dev_list, &init);
    if (!node)
        return ONVIF_SDK_ERR_FAILED;
    onvifc_trace("onvifc login: devType %d, user [%s]\n", devType, node->user);

    const int32_t probe = onvifc_GetDevEncrypt(node->login_id, __func__);
    if (probe != ONVIFC_OK)
        return drop_login(node, probe);

    const int code = onvifc_get_device_information(node->device_address, node->auth_mode,
                                                   node->user, node->password, &node->digest,
                                                   &node->info);
    // Running out of memory drops the login. Any other error is only traced, and the login stands
    // without complete device information.
    if (code == SOAP_EOM)
        return drop_login(node, ONVIF_SDK_ERR_FAILED);
    if (code != SOAP_OK)
        onvifc_trace("soap error: %d; [func: %s; LINE: %d;]\n", code, __func__, __LINE__);

    // Read while the reference is still held; after the release the record may be gone.
    const int32_t id = node->login_id;
    onvifc_trace("============>>>>Login id is %d!\n", id);
    onvifc_release_node(node);
    return id;
}

int32_t onvifc_logout(int32_t login_id)
{
    // The session list's lock is taken and given back inside, before ours.
    rtsp_stop_first_session_of_login(login_id);
    // An unknown id removes nothing, and the result is the same. A call still using the record
    // keeps it alive until its own release.
    onvifc_delete_node(onvifc_global()->dev_list, login_id);
    return ONVIF_SDK_OK;
}
