/*
 * Keeps the login records on a circular list and frees each one when its last reference goes. A
 * record is filled in completely before it is linked, so a lookup never finds a half-made one.
 * Login ids, links and reference counts change only under dev_lock, while the freeing itself
 * happens after the lock is given back. The address helpers work on plain text fields and take no
 * lock.
 */
#include "onvif_device.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "onvif_trace.h"

namespace {

// snprintf returns the length it wanted to write, so for a 32-byte field 31 characters give true
// and 32 give false with the text cut. A null source counts as empty.
bool copy_text(char *to, size_t size, const char *from)
{
    const int n = snprintf(to, size, "%s", from ? from : "");
    return n >= 0 && static_cast<size_t>(n) < size;
}

// Needs a record that is off the list, or was never on it, and whose channel_lock has been
// initialised. On a failed insertion channels is still null from calloc, which free accepts.
void free_node(st_devNode *node)
{
    onvifc_digest_free(&node->digest);
    free(node->channels);
    os_mutex_destroy(&node->channel_lock);
    // The credentials leave no copy behind in freed memory.
    memset(node->password, 0, sizeof node->password);
    free(node);
}

// Holds dev_lock to the end of the enclosing scope, early returns included. A scope that holds it
// must end before onvifc_release_node is called, as that takes the same lock.
struct DevListLock {
    DevListLock() { os_mutex_lock(&onvifc_global()->dev_lock); }
    ~DevListLock() { os_mutex_unlock(&onvifc_global()->dev_lock); }
};

// The caller holds dev_lock. The walk starts after the sentinel and stops on returning to it, so
// an empty list gives null at once.
st_devNode *find_locked(onvifc_dev_link *list, int32_t login_id)
{
    for (onvifc_dev_link *l = list->next; l != list; l = l->next) {
        st_devNode *node = reinterpret_cast<st_devNode *>(l);
        if (node->login_id == login_id)
            return node;
    }
    return nullptr;
}

} // namespace

int onvifc_preset_addresses(const char *address, int32_t port, onvifc_service_addresses *out,
                            char device_address[ONVIFC_SERVICE_ADDRESS_SIZE])
{
    static const char *const paths[ONVIFC_SERVICE_COUNT] = {
        "/onvif/device_service", "/onvif/Media",   "/onvif/PTZ",
        "/onvif/event_service",  "/onvif/Imaging", "/onvif/Analytics"};
    // Clearing also zeroes the flags, so these presets are not marked as addresses the device
    // gave.
    memset(out, 0, sizeof *out);
    for (int i = 0; i < ONVIFC_SERVICE_COUNT; i++) {
        const int n = snprintf(out->address[i], sizeof out->address[i], "http://%s:%d%s", address,
                               port, paths[i]);
        if (n < 0 || static_cast<size_t>(n) >= sizeof out->address[i])
            return 0;
    }
    memcpy(device_address, out->address[ONVIFC_SERVICE_DEVICE], ONVIFC_SERVICE_ADDRESS_SIZE);
    return 1;
}

const char *onvifc_service_url(const st_devNode *node, int service)
{
    // The range test comes first because a negative or oversized shift count is undefined. Service
    // 2, for example, then tests bit value 4.
    if (service < 0 || service >= ONVIFC_SERVICE_COUNT || !(node->service_flags & (1 << service)))
        return node->device_address;
    return node->service_address[service];
}

st_devNode *onvifc_insert_node(onvifc_dev_link *list, const onvifc_node_init *init)
{
    st_devNode *node = static_cast<st_devNode *>(calloc(1, sizeof(st_devNode)));
    if (!node) {
        onvifc_trace("\r\n Malloc failed[func:%s; line:%d;]... \r\n", __func__, __LINE__);
        return nullptr;
    }
    // The mutex must exist before any path that ends in free_node, which destroys it; until then
    // plain free is enough.
    if (os_mutex_init(&node->channel_lock, nullptr) != 0) {
        free(node);
        return nullptr;
    }
    const bool fits = copy_text(node->address, sizeof node->address,
                                init->address ? init->address : " ") &&
                      copy_text(node->user, sizeof node->user, init->user) &&
                      copy_text(node->password, sizeof node->password, init->password) &&
                      snprintf(node->port, sizeof node->port, "%d", init->port) > 0;
    if (!fits) {
        free_node(node);
        return nullptr;
    }
    node->reserved = init->reserved;
    node->devType = init->devType;
    node->transport = init->transport;
    node->service_flags = init->services->flags;
    memcpy(node->service_address, init->services->address, sizeof node->service_address);
    snprintf(node->device_address, sizeof node->device_address, "http://%s:%d/onvif/device_service",
             node->address, init->port);
    node->refs = 2; // the list's and the caller's

    DevListLock lock;
    onvifc_state *s = onvifc_global();
    node->login_id = s->next_login_id++;
    // The sentinel's prev is the tail. On an empty list that is the sentinel itself, so the same
    // four assignments make both its links point at the new record.
    node->link.prev = list->prev;
    node->link.next = list;
    list->prev->next = &node->link;
    list->prev = &node->link;
    return node;
}

st_devNode *onvifc_GetDevbyID(onvifc_dev_link *list, int32_t login_id, const char *tag)
{
    if (!list)
        return nullptr;
    DevListLock lock;
    st_devNode *node = find_locked(list, login_id);
    if (!node) {
        onvifc_trace("onvifc_GetDevbyID: no login %d [%s]\n", login_id, tag ? tag : "");
        return nullptr;
    }
    // Counted under the same lock as the lookup; otherwise a delete in between could free the
    // record before the caller owns a reference.
    node->refs++;
    return node;
}

void onvifc_release_node(st_devNode *node)
{
    if (!node)
        return;
    // The list's reference is given back only after unlinking, so a count of zero means no lookup
    // can reach the record and it can be freed without the lock. After an insertion the count is
    // 2, the caller's release makes it 1, and the delete makes it 0.
    bool last;
    {
        DevListLock lock;
        last = --node->refs == 0;
    }
    if (last)
        free_node(node);
}

void onvifc_delete_node(onvifc_dev_link *list, int32_t login_id)
{
    if (!list)
        return;
    st_devNode *node;
    {
        // Finding and unlinking form one step under the lock, so of two deletes of the same id
        // only one finds the record and the list's reference is given back once.
        DevListLock lock;
        node = find_locked(list, login_id);
        if (!node)
            return;
        node->link.prev->next = node->link.next;
        node->link.next->prev = node->link.prev;
        node->link.prev = node->link.next = nullptr;
    }
    onvifc_release_node(node); // the list's reference
}
