/*
 * Starts and stops live streams. A start checks the request, reloads the login's profiles, picks
 * the stream entry, asks the device for its URI and opens an RTSP session, whose handle becomes
 * the result. Each step needs the one before it, and a failure ends the start with an error code.
 * The device node is held from lookup to the end, because the helpers read the address, user and
 * password from it. A stop needs only the play handle.
 */
#include "onvif_realplay.h"

#include <string.h>

#include "onvif_alarm.h"
#include "onvif_channels.h"
#include "onvif_global.h"
#include "onvif_trace.h"
#include "rtsp_session_list.h"
#include "rtsp_uri.h"

namespace {

// Cameras that drop a session on a keep-alive OPTIONS get none.
int keep_alive_mark(const char *manufacturer)
{
    // The match is case-sensitive and finds the name anywhere in the manufacturer text. The first
    // hit decides.
    if (strstr(manufacturer, "HIKVISION"))
        return 1;
    if (strstr(manufacturer, "Jassun"))
        return 2;
    if (strstr(manufacturer, "Samsung"))
        return 1;
    return 0;
}

// Checks what can be judged without the device. The upper channel limit is tested in find_stream,
// once the profiles are loaded.
bool valid_request(int32_t channel, int32_t stream)
{
    if (channel < 0) {
        onvifc_trace("Req Chan %d error!\r\n", channel);
        return false;
    }
    if (stream != 0 && stream != 1) {
        onvifc_trace("Req stream %d error!\r\n", stream);
        return false;
    }
    return true;
}

// The entry of the stream asked for, from the freshly built model.
bool find_stream(st_devNode *node, int32_t channel, int32_t stream, onvifc_stream_entry *entry)
{
    const int32_t count = onvifc_channel_count(node);
    // The trace shows the channel counted from 1: with 4 channels, index 4 is refused and printed
    // as 5.
    if (channel >= count) {
        onvifc_trace("Parameter channel %d error , it shoud be less than the max channelnum %d of "
                     "the device!\r\n",
                     channel + 1, count);
        return false;
    }
    return onvifc_copy_stream(node, channel, stream, entry) == ONVIF_SDK_OK;
}

bool ask_stream_uri(st_devNode *node, const char *profile_token, char uri[ONVIFC_STREAM_URI_SIZE])
{
    // The struct points at the digest state inside the node, so the node must stay held during the
    // fetch.
    const onvifc_request_auth auth = {node->auth_mode, node->device_address, node->user,
                                      node->password, &node->digest};
    if (onvifc_fetch_stream_uri(onvifc_service_url(node, ONVIFC_SERVICE_MEDIA), &auth,
                                profile_token, uri) != SOAP_OK)
        return false;
    char shown[ONVIFC_TRACE_URI_MAX];
    // The URI is traced through onvifc_uri_for_trace, not directly; the caller still gets the
    // unchanged text.
    onvifc_trace("\r\n trt__GetStreamUriResponse.MediaUri->Uri is [%s]\n",
                 onvifc_uri_for_trace(uri, shown, sizeof shown));
    return true;
}

uint32_t open_session(st_devNode *node, const char *uri, int32_t channel, int32_t stream,
                      const onvifc_stream_entry &entry, ONVIF_SDK_RealDataCallback callback,
                      intptr_t user)
{
    char url[RTSP_URL_MAX];
    uint32_t address = 0;
    uint16_t port = 0;
    // The rewrite takes the host from the login address, not from the device's URI, and yields the
    // url, address and port that the session is opened with.
    if (rtsp_rewrite_uri(url, &address, &port, node->address, uri) != 1)
        return 0;
    RtspStreamSetup setup;
    setup.callback = callback;
    setup.user = user;
    // Without a rate in the encoder settings, the limit falls back to the largest rate instead of
    // an unset field.
    setup.rate_limit = entry.encoder.has_rate ? entry.encoder.frame_rate_limit : RTP_RATE_MAX;
    setup.width = entry.encoder.width;
    setup.height = entry.encoder.height;
    setup.no_keep_alive = keep_alive_mark(node->info.manufacturer);
    setup.user_name = node->user;
    setup.password = node->password;
    // The session counts channels from 1 but streams from 0, so channel 0, stream 1 is passed on
    // as 1 and 1. A return of 0 means that no session was opened.
    return rtsp_open_session(node->login_id, url, address, port, channel + 1, stream,
                             node->transport, &setup);
}

int32_t start_on_node(st_devNode *node, int32_t channel, int32_t stream,
                      ONVIF_SDK_RealDataCallback callback, intptr_t user)
{
    onvifc_stream_entry entry;
    if (!find_stream(node, channel, stream, &entry))
        return ONVIF_SDK_ERR_FAILED;
    char uri[ONVIFC_STREAM_URI_SIZE];
    if (!ask_stream_uri(node, entry.token, uri))
        return ONVIF_SDK_ERR_FAILED;
    const uint32_t handle = open_session(node, uri, channel, stream, entry, callback, user);
    if (handle == 0)
        return ONVIF_SDK_ERR_FAILED;
    // The stream is noted only after the session has opened, so a failed start leaves the earlier
    // value. It is stored counted from 1: 1 for stream 0, 2 for stream 1. The lock covers just
    // this write, not the network calls before it.
    os_mutex_lock(&node->channel_lock);
    node->last_stream = stream + 1;
    os_mutex_unlock(&node->channel_lock);
    return static_cast<int32_t>(handle);
}

} // namespace

extern "C" {

int32_t onvifc_start_real_play(int32_t login_id, ONVIF_SDK_RealPlayParam param,
                               ONVIF_SDK_RealDataCallback callback, intptr_t user)
{
    onvifc_trace("\n ______ ONVIF_SDK_StartRealPlay loginID = %d; channel = %d; stream = %d "
                 "_________\n",
                 login_id, param.channel, param.stream);
    st_devNode *node = onvifc_GetDevbyID(onvifc_global()->dev_list, login_id, __func__);
    if (!node)
        return ONVIF_SDK_ERR_FAILED;
    int32_t result = ONVIF_SDK_ERR_FAILED;
    // An invalid request skips this block and keeps the failure code, so the profiles are not
    // reloaded for it.
    if (valid_request(param.channel, param.stream)) {
        result = onvifc_load_profiles(login_id, __func__);
        if (result == ONVIF_SDK_OK)
            result = start_on_node(node, param.channel, param.stream, callback, user);
    }
    // Events are subscribed once the stream plays; how that goes does not
    // change the start's result.
    if (result >= 10000)
        onvifc_events_on_live_start(node);
    // Play handles begin at 10000, which sets them apart from the status codes that share this
    // return value.
    if (result >= 10000)
        onvifc_trace("\r\nDevice %d start  play handle %d successful ...\n", login_id, result);
    onvifc_release_node(node);
    return result;
}

int32_t onvifc_stop_real_play(int32_t play_handle)
{
    // The sign is tested before the cast, since -1 would otherwise become 4294967295. A failed
    // start's code, such as -10009, is therefore turned away without a session lookup.
    if (play_handle < 0 || rtsp_stop_session(static_cast<uint32_t>(play_handle)) != 1) {
        onvifc_trace("Play handle %d is not exist!...\r\n", play_handle);
        return -1;
    }
    onvifc_trace("Device del by Manager\r\n");
    return ONVIF_SDK_OK;
}

} // extern "C"
