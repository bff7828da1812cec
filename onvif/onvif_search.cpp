/*
 * Finds devices on the network by sending one WS-Discovery probe and turning the answers into
 * search records, either in the caller's array or one at a time through a callback. The array
 * search runs wholly on the caller's thread. The callback search starts a second thread that
 * publishes entries into a mutex-guarded list, while the caller's loop waits on a condition
 * variable, copies each entry out and calls back. Both read the port from XAddrs and the MAC from
 * the MessageID; the callback search falls back to the Scopes name when there is no MAC.
 */
#include "onvif_search.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <condition_variable>
#include <mutex>

#include "onvif_trace.h"
#include "os_layer.h"
#include "soap_error.h"
#include "ws_discovery.h"

namespace {

constexpr int32_t kDefaultPort = 80;
constexpr size_t kMaxPortDigits = 6;
constexpr size_t kSchemeLength = 7;      // "http://"
// "uuid:" takes 5 characters and the groups of 8, 4, 4 and 4 with their hyphens take 24, so the
// last group starts at 29; its 12 characters end at 41, the minimum length below.
constexpr size_t kUuidLastGroup = 29;    // from "uuid:" to the last group of a UUID
constexpr size_t kMinMessageIdLength = 41;
constexpr int kSingleSearchEntries = 255;
constexpr int32_t kDeviceFound = 1;

int32_t port_after_colon(const char *digits)
{
    // The scan stops after a seventh digit, which is enough to tell that the run is too long, so
    // the value below is at most 999999 and fits an int32_t. For "8080/x" n is 4 and port grows 8,
    // 80, 808, 8080.
    size_t n = 0;
    while (n <= kMaxPortDigits && isdigit(static_cast<unsigned char>(digits[n])))
        n++;
    if (n == 0 || n > kMaxPortDigits)
        return kDefaultPort;
    int32_t port = 0;
    for (size_t i = 0; i < n; i++)
        port = port * 10 + (digits[i] - '0');
    return port;
}

// Address, port and MAC of one match as they go into a record.
void fill_record(ONVIF_SDK_SearchRecord *record, const char *address, int32_t port)
{
    snprintf(record->address, sizeof record->address, "%s", address);
    snprintf(record->address_again, sizeof record->address_again, "%s", address);
    record->port = port;
    record->reserved716 = 0;
}

// ---- the single-device search: a search thread and the caller's loop ----

struct SingleEntry {
    char address[32];
    char name[33];                 // up to 32 characters of the Scopes name
    char mac[ONVIFC_MAC_TEXT];
    bool has_mac;
    int32_t port;
};

// Shared by the caller and its search thread; lives on the caller's stack,
// which the caller leaves only after the thread has been joined.
struct SingleSearch {
    std::mutex lock;
    std::condition_variable changed;
    int count = 0;                 // entries published
    bool done = false;
    SingleEntry entries[kSingleSearchEntries];
};

// Publishes the entries of one answer at once, the answer's MAC already on
// its last entry, so the caller never sees an entry that is still changing.
// False once the result area is full and the search is to end.
bool publish_answer(SingleSearch *search, const onvifc_probe_answer &answer)
{
    // Entries are built here without the lock, so the caller can take earlier ones meanwhile. room
    // stays right after the unlock because only the search thread raises count.
    SingleEntry pending[kSingleSearchEntries];
    std::unique_lock<std::mutex> hold(search->lock);
    const int room = kSingleSearchEntries - search->count;
    hold.unlock();
    int n = 0;
    for (int i = 0; i < answer.match_count && n < room; i++) {
        const wsdd__ProbeMatchType &match = answer.matches[i];
        SingleEntry &e = pending[n++];
        // Also clears has_mac, which is assigned below for the last entry alone.
        memset(&e, 0, sizeof e);
        snprintf(e.address, sizeof e.address, "%s", answer.sender);
        e.port = onvifc_xaddrs_port(match.XAddrs, answer.sender);
        onvifc_name_from_scopes(match.Scopes ? match.Scopes->__item : nullptr, e.name,
                                sizeof e.name);
    }
    if (n > 0)
        pending[n - 1].has_mac = onvifc_mac_from_message_id(answer.message_id,
                                                            pending[n - 1].mac) != 0;
    hold.lock();
    memcpy(&search->entries[search->count], pending, sizeof(SingleEntry) * n);
    search->count += n;
    const bool full = search->count >= kSingleSearchEntries;
    search->done = search->done || full;
    search->changed.notify_all();
    return !full;
}

// The caller's wait ends only on a new entry or on done, so an exit of the search thread that
// skipped this call could leave the caller blocked for good.
void finish(SingleSearch *search)
{
    std::lock_guard<std::mutex> hold(search->lock);
    search->done = true;
    search->changed.notify_all();
}

uint32_t onvifc_search(void *arg)
{
    SingleSearch *search = static_cast<SingleSearch *>(arg);
    onvifc_discovery *discovery = onvifc_discovery_open();
    if (!discovery || onvifc_discovery_probe(discovery) != SOAP_OK) {
        onvifc_discovery_close(discovery);
        finish(search);
        return 0;
    }
    for (;;) {
        onvifc_probe_answer answer;
        const int code = onvifc_discovery_receive(discovery, &answer);
        if (code == SOAP_EOF || code == SOAP_UDP_ERROR) {
            onvifc_trace_soap_error(onvifc_discovery_soap(discovery), code, "onvifc_search", __LINE__,
                                    "\n");
            break;
        }
        if (code == SOAP_OK && !publish_answer(search, answer))
            break;
    }
    onvifc_discovery_close(discovery);
    finish(search);
    return 0;
}

void fill_single_record(ONVIF_SDK_SearchRecord *record, const SingleEntry &e)
{
    fill_record(record, e.address, e.port);
    // The field is reused from device to device: nothing of the last one stays.
    memset(record->mac, 0, sizeof record->mac);
    // The mac field carries either the 12 MAC characters or the device name cut to the field's
    // size; neither copy adds a terminator.
    if (e.has_mac)
        memcpy(record->mac, e.mac, ONVIFC_MAC_TEXT);
    else
        memcpy(record->mac, e.name, strnlen(e.name, sizeof record->mac));
}

} // namespace

int32_t onvifc_xaddrs_port(const char *xaddrs, const char *address)
{
    if (!xaddrs)
        return kDefaultPort;
    if (address && *address) {
        const char *at = strstr(xaddrs, address);
        if (at) {
            at += strlen(address);
            return *at == ':' ? port_after_colon(at + 1) : kDefaultPort;
        }
    }
    if (strlen(xaddrs) < kSchemeLength)
        return kDefaultPort;
    const char *colon = strchr(xaddrs + kSchemeLength, ':');
    return colon ? port_after_colon(colon + 1) : kDefaultPort;
}

int onvifc_mac_from_message_id(const char *message_id, char mac[ONVIFC_MAC_TEXT])
{
    if (!message_id || strlen(message_id) < kMinMessageIdLength)
        return 0;
    const char *uuid = strstr(message_id, "uuid:");
    // 29 + 12 = 41 characters must remain from "uuid:" on, or the copy would read past the end.
    // The total length does not ensure this when a prefix such as "urn:" comes first.
    if (!uuid || strlen(uuid) < kUuidLastGroup + ONVIFC_MAC_TEXT)
        return 0;
    memcpy(mac, uuid + kUuidLastGroup, ONVIFC_MAC_TEXT);
    return 1;
}

void onvifc_name_from_scopes(const char *scopes, char *name, size_t size)
{
    if (size == 0)
        return;
    name[0] = '\0';
    const char *start = scopes ? strstr(scopes, "name/") : nullptr;
    if (!start)
        return;
    start += strlen("name/");
    size_t n = 0;
    // One byte is kept for the terminator: the 33-byte name of a SingleEntry takes at most 32
    // characters.
    while (start[n] && start[n] != ' ' && n + 1 < size)
        n++;
    memcpy(name, start, n);
    name[n] = '\0';
}

// New records go after those already counted in *found. Once the array is full the loop still
// receives until the discovery ends, but stores nothing more.
int32_t onvifc_search_device(ONVIF_SDK_SearchRecord *records, int32_t capacity, int32_t *found)
{
    if (!records || !found || capacity <= 0) {
        onvifc_trace("\r\n Ptr is NULL bufCount %d...\n", capacity);
        return -1;
    }
    // The caller presets the count; one below zero must not index before the array.
    if (*found < 0)
        *found = 0;
    onvifc_discovery *discovery = onvifc_discovery_open();
    if (!discovery)
        return -1;
    int code = onvifc_discovery_probe(discovery);
    while (code == SOAP_OK) {
        onvifc_probe_answer answer;
        code = onvifc_discovery_receive(discovery, &answer);
        if (code == SOAP_EOF || code == SOAP_UDP_ERROR)
            break;
        // A datagram that is no discovery answer is passed over.
        if (code != SOAP_OK) {
            // continue tests the loop condition again, so without this reset one stray datagram
            // would end the search.
            code = SOAP_OK;
            continue;
        }
        char mac[ONVIFC_MAC_TEXT];
        // The MessageID belongs to the whole answer, so here all matches stored from it get the
        // same MAC, while publish_answer gives it to the last one alone. Without a MAC the
        // record's mac field is left as the caller had it.
        const bool has_mac = onvifc_mac_from_message_id(answer.message_id, mac) != 0;
        for (int i = 0; i < answer.match_count && *found < capacity; i++) {
            const int32_t port = onvifc_xaddrs_port(answer.matches[i].XAddrs, answer.sender);
            ONVIF_SDK_SearchRecord *record = &records[(*found)++];
            onvifc_trace("\r\n Find %d devices...buff [%s]:[%d]\n", *found, answer.sender, port);
            fill_record(record, answer.sender, port);
            if (has_mac)
                memcpy(record->mac, mac, ONVIFC_MAC_TEXT);
        }
    }
    onvifc_trace_soap_error(onvifc_discovery_soap(discovery), code, __func__, __LINE__, "\n");
    onvifc_discovery_close(discovery);
    return code;
}

int32_t onvifc_search_single_device(ONVIF_SDK_SearchCallback callback, intptr_t user)
{
    SingleSearch search;
    os_thread_id_t id = 0;
    os_handle_t thread = nullptr;
    if (os_thread_create(onvifc_search, &search, 0, 0, &id, &thread,
                         OS_THREAD_PRIORITY_DEFAULT) != 0)
        return ONVIF_SDK_OK;
    ONVIF_SDK_SearchRecord record;
    memset(&record, 0, sizeof record);
    for (int delivered = 0; delivered < kSingleSearchEntries; delivered++) {
        {
            std::unique_lock<std::mutex> hold(search.lock);
            // done does not cut off entries published before it, because count is tested after the
            // wait. With 3 published and done set, delivered 0, 1 and 2 still go out and 3 breaks
            // the loop.
            search.changed.wait(hold, [&] { return search.count > delivered || search.done; });
            if (search.count <= delivered)
                break;
            fill_single_record(&record, search.entries[delivered]);
        }
        // Called with the lock released, so a slow callback does not hold up the search thread.
        // The record is reused for the next device; a callback that needs it later must copy it.
        if (callback)
            callback(&record, kDeviceFound, user);
    }
    os_thread_join_handle(thread, nullptr);
    return ONVIF_SDK_OK;
}
