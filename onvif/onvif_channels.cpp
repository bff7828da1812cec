/*
 * Builds the channel model of a login from its device's media answers and hands out copies of it.
 * A load fetches the profiles, and for a recorder the video sources, assembles a complete new
 * model without the lock, then swaps it into the record. Readers lock the record, check their
 * indices against the current model and copy out, so no pointer into the model leaves this code.
 * The announced stream sizes share the same lock but are separate from the model, so a rebuild
 * leaves them as they were.
 */
#include "onvif_channels.h"

#include <stdlib.h>
#include <string.h>

#include "onvif_global.h"
#include "onvif_login.h"
#include "onvif_trace.h"

namespace {

// Holds the record's channel lock for a scope, so the early returns in the readers release it too.
// Copying is deleted because a second destructor would unlock again.
struct ChannelLock {
    explicit ChannelLock(st_devNode *node) : node_(node) { os_mutex_lock(&node_->channel_lock); }
    ~ChannelLock() { os_mutex_unlock(&node_->channel_lock); }
    ChannelLock(const ChannelLock &) = delete;
    ChannelLock &operator=(const ChannelLock &) = delete;

private:
    st_devNode *node_;
};

// A new model of count channels, zeroed; null when memory runs out.
onvifc_channel *new_model(int32_t count)
{
    onvifc_channel *channels =
        static_cast<onvifc_channel *>(calloc(static_cast<size_t>(count), sizeof(onvifc_channel)));
    if (!channels)
        onvifc_trace("\r\n Malloc failed[func:%s; line:%d;]... \r\n", __func__, __LINE__);
    // The loop condition also tests the pointer, so a failed allocation skips the numbering and
    // null is returned.
    for (int32_t i = 0; channels && i < count; i++)
        channels[i].index = i;
    return channels;
}

// Takes ownership of channels. Pointer and count change together, otherwise a reader could check
// an index against the wrong length.
void swap_in(st_devNode *node, onvifc_channel *channels, int32_t count)
{
    void *old;
    {
        ChannelLock lock(node);
        old = node->channels;
        node->channels = channels;
        node->channelnum = count;
    }
    // Freed after unlocking to keep the lock short; readers copy under the lock, so none still
    // points into the old model.
    free(old);
}

void fill_stream(onvifc_stream_entry *entry, const onvifc_profile &profile)
{
    *entry = profile;
    // The analytics token is dropped from each copied profile; camera_model puts one back on its
    // first stream.
    entry->analytics_token[0] = '\0';
}

// One channel with the chosen main (and sub) profile of a camera.
onvifc_channel *camera_model(const onvifc_profile_list &profiles)
{
    const onvifc_state *s = onvifc_global();
    onvifc_profile_pick main, sub;
    // The local maximum width and height limit the choice of the main stream. A sub index of -1
    // gives a channel with one stream.
    if (onvifc_profiles_parse_for_ipc(profiles.items, profiles.count, s->local_max_width,
                                      s->local_max_height, &main, &sub) != 1)
        return nullptr;
    onvifc_channel *channels = new_model(1);
    if (!channels)
        return nullptr;
    onvifc_channel &c = channels[0];
    c.stream_count = sub.index >= 0 ? 2 : 1;
    fill_stream(&c.streams[0], profiles.items[main.index]);
    if (sub.index >= 0)
        fill_stream(&c.streams[1], profiles.items[sub.index]);
    // The camera's analytics: the first chosen profile, main before sub, that has one.
    const char *analytics = profiles.items[main.index].analytics_token;
    // Reads the fetched profiles, not the stream entries, whose tokens fill_stream has just
    // emptied. If main has no token and sub has one, stream 0 carries sub's.
    if (!analytics[0] && sub.index >= 0)
        analytics = profiles.items[sub.index].analytics_token;
    memcpy(c.streams[0].analytics_token, analytics, strlen(analytics) + 1);
    onvifc_trace("\r\n h1 %d w1 %d\n", main.height, main.width);
    onvifc_trace("\r\n h2 %d w2 %d\n", sub.height, sub.width);
    onvifc_trace("\r\n sizeofprofiles = %d\n", c.stream_count);
    return channels;
}

// One channel per video source with the main and sub profile of that source.
onvifc_channel *recorder_model(const onvifc_source_list &sources,
                               const onvifc_profile_list &profiles)
{
    onvifc_channel *channels = new_model(sources.count);
    for (int32_t i = 0; channels && i < sources.count; i++) {
        onvifc_channel &c = channels[i];
        memcpy(c.source_token, sources.tokens[i], sizeof c.source_token);
        int32_t main = -1, sub = -1;
        onvifc_profiles_parse_for_source(profiles.items, profiles.count, c.source_token, &main,
                                         &sub);
        // A source with only a sub profile plays it as main too: main -1 and sub 3 put item 3 in
        // both streams.
        if (main < 0 && sub >= 0)
            main = sub;
        // The channel stays in place with stream_count 0, so channel numbers keep matching the
        // order of the sources.
        if (main < 0)
            continue;
        fill_stream(&c.streams[0], profiles.items[main]);
        c.stream_count = 1;
        if (sub >= 0) {
            fill_stream(&c.streams[1], profiles.items[sub]);
            c.stream_count = 2;
        }
    }
    return channels;
}

int32_t load_camera(st_devNode *node, const char *media, const onvifc_request_auth &auth)
{
    onvifc_profile_list profiles;
    if (onvifc_fetch_profiles(media, &auth, &profiles) != SOAP_OK)
        return ONVIF_SDK_ERR_FAILED;
    onvifc_channel *channels = camera_model(profiles);
    // The model holds its own copies of the chosen profiles, so the list can go before the swap.
    onvifc_profile_list_free(&profiles);
    if (!channels)
        return ONVIF_SDK_ERR_FAILED;
    swap_in(node, channels, 1);
    return ONVIF_SDK_OK;
}

int32_t load_recorder(st_devNode *node, const char *media, const onvifc_request_auth &auth)
{
    onvifc_source_list sources;
    // An answer without sources counts as a failure, which keeps the previous model instead of
    // replacing it with an empty one.
    if (onvifc_fetch_video_sources(media, &auth, &sources) != SOAP_OK || sources.count == 0) {
        onvifc_source_list_free(&sources);
        return ONVIF_SDK_ERR_FAILED;
    }
    onvifc_trace("\r\n st_devNode->channelnum %d\n", sources.count);
    onvifc_profile_list profiles;
    onvifc_channel *channels = nullptr;
    // A failed request leaves channels null, so both outcomes pass through the same cleanup below.
    if (onvifc_fetch_profiles(media, &auth, &profiles) == SOAP_OK)
        channels = recorder_model(sources, profiles);
    onvifc_profile_list_free(&profiles);
    // Saved first, because the swap still needs the count after the source list is freed.
    const int32_t count = sources.count;
    onvifc_source_list_free(&sources);
    if (!channels)
        return ONVIF_SDK_ERR_FAILED;
    swap_in(node, channels, count);
    return ONVIF_SDK_OK;
}

bool valid_stream(int32_t stream)
{
    // Stream numbers index two-element arrays, so anything but 0 and 1 must be turned away before
    // use.
    return stream == 0 || stream == 1;
}

} // namespace

extern "C" {

int32_t onvifc_load_profiles(int32_t login_id, const char *tag)
{
    st_devNode *node = onvifc_GetDevbyID(onvifc_global()->dev_list, login_id, tag);
    if (!node)
        return ONVIF_SDK_ERR_FAILED;
    // The digest pointer leads into the record itself, so the node is released only after the
    // requests are done.
    const onvifc_request_auth auth = {node->auth_mode, node->device_address, node->user,
                                      node->password, &node->digest};
    const char *media = onvifc_service_url(node, ONVIFC_SERVICE_MEDIA);
    // Device type 2 is loaded as a camera; every other value takes the recorder path.
    const int32_t result = node->devType == 2 ? load_camera(node, media, auth)
                                              : load_recorder(node, media, auth);
    onvifc_release_node(node);
    return result;
}

int32_t onvifc_channel_count(st_devNode *node)
{
    ChannelLock lock(node);
    // The number may be outdated as soon as the lock is dropped, so the copy functions check the
    // channel again themselves.
    return node->channelnum;
}

int32_t onvifc_copy_channel(st_devNode *node, int32_t channel, onvifc_channel *out)
{
    ChannelLock lock(node);
    if (channel < 0 || channel >= node->channelnum || !node->channels)
        return ONVIF_SDK_ERR_FAILED;
    *out = static_cast<const onvifc_channel *>(node->channels)[channel];
    return ONVIF_SDK_OK;
}

int32_t onvifc_copy_stream(st_devNode *node, int32_t channel, int32_t stream,
                           onvifc_stream_entry *out)
{
    ChannelLock lock(node);
    if (channel < 0 || channel >= node->channelnum || !node->channels || !valid_stream(stream))
        return ONVIF_SDK_ERR_FAILED;
    const onvifc_channel &c = static_cast<const onvifc_channel *>(node->channels)[channel];
    // Channels can have fewer than two streams: asking for stream 1 where stream_count is 1 fails
    // and leaves out untouched.
    if (stream >= c.stream_count)
        return ONVIF_SDK_ERR_FAILED;
    *out = c.streams[stream];
    return ONVIF_SDK_OK;
}

int32_t onvifc_set_current_size(st_devNode *node, int32_t stream, int32_t width, int32_t height)
{
    if (!valid_stream(stream))
        return ONVIF_SDK_ERR_FAILED;
    ChannelLock lock(node);
    // Width and height are written under one lock, so the getter cannot return the width of one
    // size with the height of another.
    node->current_width[stream] = width;
    node->current_height[stream] = height;
    return ONVIF_SDK_OK;
}

int32_t onvifc_get_current_size(st_devNode *node, int32_t stream, int32_t *width,
                                int32_t *height)
{
    if (!valid_stream(stream))
        return ONVIF_SDK_ERR_FAILED;
    ChannelLock lock(node);
    *width = node->current_width[stream];
    *height = node->current_height[stream];
    return ONVIF_SDK_OK;
}

} // extern "C"
