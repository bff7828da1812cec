/* The device record of a login (st_devNode) and the device list's lookup,
 * insertion and removal. A record is reference-counted: the list holds one
 * reference and every lookup another, so a logout while another call still
 * uses the login only unlinks the record; the last release frees it. */
#pragma once

#include <stdint.h>

#include "onvif_global.h"
#include "onvif_soap.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ONVIFC_TEXT_FIELD 32       /* address, user name, password, local address */
#define ONVIFC_DEV_TYPE_CAMERA 2   /* devType of a camera */

typedef struct st_devNode {
    onvifc_dev_link link;          /* first, so a link is its record */
    int32_t login_id;
    int32_t reserved;              /* fifth argument of the login; kept, unused */
    int32_t transport;             /* handed to every RTSP session of the login */
    uint8_t alarm_flags;           /* bit 0 while a subscription is active */
    int32_t auth_mode;             /* onvifc_auth_mode; 0 before the probe */
    int32_t devType;               /* 2 camera, anything else recorder */
    int32_t channelnum;            /* channels of the channel model */
    int32_t service_flags;         /* bit per service the device gave */
    char local_address[ONVIFC_TEXT_FIELD];
    char address[ONVIFC_TEXT_FIELD];
    char port[8];
    char service_address[ONVIFC_SERVICE_COUNT][ONVIFC_SERVICE_ADDRESS_SIZE];
    char device_address[ONVIFC_SERVICE_ADDRESS_SIZE]; /* fixed, never replaced */
    char pullpoint_address[128];
    char subscription_address[128]; /* where the Unsubscribe of our subscription goes */
    char user[ONVIFC_TEXT_FIELD];
    char password[ONVIFC_TEXT_FIELD];
    onvifc_device_information info;
    onvifc_digest_state digest;    /* mode 2: the saved digest exchange */
    void *channels;                /* channel model (onvifc_channel[channelnum]), owned */
    os_mutex_t channel_lock;       /* guards channelnum, channels and the current sizes;
                                      see onvif_channels.h */
    int32_t current_width[2];      /* announced stream sizes, 0 main and 1 sub */
    int32_t current_height[2];
    int32_t last_stream;           /* stream + 1 of the latest live start, 0 none */
    uint8_t encoder_mask[2];
    uint8_t resolution_flags;
    int32_t refs;                  /* list's reference + one per user; under dev_lock */
} st_devNode;

/* What a new record starts with; texts are checked to fit by the caller. */
typedef struct onvifc_node_init {
    int32_t reserved;
    int32_t devType;
    int32_t transport;
    const char *address;
    int32_t port;
    const onvifc_service_addresses *services;
    const char *user;
    const char *password;
} onvifc_node_init;

/* Creates a record with the next login id (which then grows), links it at the
 * tail and returns it with a reference for the caller; null when allocation
 * fails or a text does not fit its field. */
st_devNode *onvifc_insert_node(onvifc_dev_link *list, const onvifc_node_init *init);

/* The record of a login id with a reference for the caller, or null; the tag
 * only goes into the trace. */
st_devNode *onvifc_GetDevbyID(onvifc_dev_link *list, int32_t login_id, const char *tag);

/* Gives back a reference of onvifc_GetDevbyID or onvifc_insert_node. */
void onvifc_release_node(st_devNode *node);

/* Unlinks the record of a login id; it is freed, with its digest state and its
 * channel table, once no caller holds it any more. */
void onvifc_delete_node(onvifc_dev_link *list, int32_t login_id);

/* Where a request of a service goes: the address the device gave for it, or
 * the fixed device address when the device gave none (its flag is clear). */
const char *onvifc_service_url(const st_devNode *node, int service);

/* The preset service addresses and the fixed device address of a login
 * address and port. 0 when they do not fit their fields. */
int onvifc_preset_addresses(const char *address, int32_t port, onvifc_service_addresses *out,
                            char device_address[ONVIFC_SERVICE_ADDRESS_SIZE]);

#ifdef __cplusplus
}
#endif
