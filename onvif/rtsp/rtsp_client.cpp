/*
 * Opens, stops and queries RTSP sessions by play handle, as a thin layer over the shared session
 * list. Opening makes sure the list and receive thread run, derives address and port from the URL,
 * then hands the options and credentials to the session code. The state queries look the handle up
 * under the list lock.
 */
#include "rtsp_client.h"

#include "rtsp_session_list.h"
#include "rtsp_uri.h"

#include <mutex>
#include <string.h>
#include <string>

namespace {

const int k_failure = -10009;

/* The host part of an rtsp:// URL, so that the rewrite keeps the URL as it
 * is and yields its address and port. */
std::string host_of(const char *url)
{
    const char *p = strstr(url, "rtsp://");
    if (!p)
        return {};
    p += 7;
    const size_t len = strcspn(p, ":/?");
    return std::string(p, len);
}

} // namespace

int rtsp_client_start(void)
{
    return rtsp_init();
}

int32_t rtsp_client_open(const char *url, const char *user_name, const char *password,
                         ONVIF_SDK_RealDataCallback callback, intptr_t user,
                         const RtspClientOptions *options)
{
    const RtspClientOptions defaults;
    const RtspClientOptions &o = options ? *options : defaults;
    if (!url || rtsp_client_start() != 1)
        return k_failure;
    char rewritten[RTSP_URL_MAX];
    uint32_t address = 0;
    uint16_t port = 0;
    if (rtsp_rewrite_uri(rewritten, &address, &port, host_of(url).c_str(), url) != 1)
        return k_failure;
    RtspStreamSetup setup;
    setup.callback = callback;
    setup.user = user;
    setup.rate_limit = o.rate_limit;
    setup.width = o.width;
    setup.height = o.height;
    setup.no_keep_alive = o.no_keep_alive;
    setup.user_name = user_name;
    setup.password = password;
    const uint32_t handle =
        rtsp_open_session(o.login_id, rewritten, address, port, o.channel, o.stream, 0, &setup);
    // Handle 0 means that no session was opened.
    return handle ? static_cast<int32_t>(handle) : k_failure;
}

int rtsp_client_stop(int32_t play_handle)
{
    // Keeps a failed open's -10009 from being cast to a large unsigned handle.
    if (play_handle < 0)
        return -1;
    return rtsp_stop_session(static_cast<uint32_t>(play_handle));
}

int rtsp_client_is_open(int32_t play_handle)
{
    // Held until the fields have been read, because the receive thread frees ended sessions.
    std::lock_guard<std::mutex> guard(rtsp_list_lock());
    const RtspSession *s = rtsp_find_session_by_handle(static_cast<uint32_t>(play_handle));
    return s && !s->list_ended && s->ctx->login_id != -1 ? 1 : 0;
}

int rtsp_client_is_playing(int32_t play_handle)
{
    std::lock_guard<std::mutex> guard(rtsp_list_lock());
    const RtspSession *s = rtsp_find_session_by_handle(static_cast<uint32_t>(play_handle));
    return s && !s->list_ended && s->list_playing ? 1 : 0;
}

int rtsp_client_session_count(void)
{
    return rtsp_session_count();
}
