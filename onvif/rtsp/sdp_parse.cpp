/*
 * Fills a session from the reply that describes its stream: base URL, track controls, transports
 * and channels, encoding name and parameter sets. rtsp_read_description drives the rest; it finds
 * the media lines, lets their order decide the channels, and cuts out each track's section for the
 * track's own values. Parameter sets are instead searched in the whole body and stored back to
 * back, each behind a start code. Only a missing video track fails the description; unusable sets
 * are traced and dropped.
 */
#include "sdp_parse.h"

#include "base64.h"
#include "onvif_trace.h"
#include "rtsp_text.h"

#include <string.h>

namespace {

// The interleaved numbers must agree with the channels that assign_tracks stores: 0 for the low
// pair, 2 for the high one.
const char k_transport_low[] = "RTP/AVP/TCP;unicast;interleaved=0-1";
const char k_transport_high[] = "RTP/AVP/TCP;unicast;interleaved=2-3";
const size_t k_pset_text_max = 512;

/* The section of the track whose "m=" line starts at pos. */
std::string_view section_at(std::string_view body, size_t pos)
{
    // The search starts behind pos so that it cannot find the track's own line; the section keeps
    // its final newline. The last track runs to the end of the body.
    const size_t next = body.find("\nm=", pos + 1);
    return body.substr(pos, next == rtsp_npos ? rtsp_npos : next + 1 - pos);
}

/* Position of the media line "m=<kind>" of the body, which begins a line. */
size_t find_media(std::string_view body, std::string_view kind)
{
    const std::string line = "m=" + std::string(kind);
    for (size_t at = body.find(line); at != rtsp_npos; at = body.find(line, at + 1)) {
        // The text may also occur inside another line, so a match counts only at the start of one.
        if (at == 0 || body[at - 1] == '\n')
            return at;
    }
    return rtsp_npos;
}

std::string read_content_base(std::string_view head)
{
    std::string_view base;
    if (!rtsp_header_value(head, "Content-Base", 0, &base))
        return {};
    if (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    return std::string(base);
}

void read_encoding(std::string_view section, char *out)
{
    // Terminated first, so that the early returns leave an empty name and not the one from a
    // previous description.
    out[0] = '\0';
    static const char name[] = "a=rtpmap:";
    const size_t at = section.find(name);
    if (at == rtsp_npos)
        return;
    size_t p = at + sizeof name - 1;
    uint64_t pt = 0;
    // The payload type is read only to get past it: "a=rtpmap:96 H264/90000" yields "H264".
    p = rtsp_read_number(section, p, 255, &pt);
    if (p == rtsp_npos)
        return;
    while (p < section.size() && section[p] == ' ')
        ++p;
    const std::string_view name_text = rtsp_trim(rtsp_until(section, p, "/\r\n"));
    const size_t n = name_text.size() < RTSP_ENCODING_NAME_LEN - 1 ? name_text.size()
                                                                     : RTSP_ENCODING_NAME_LEN - 1;
    memcpy(out, name_text.data(), n);
    out[n] = '\0';
}

/* Decodes one set behind a start code into block at *used; false when it is
 * not valid Base64 or does not fit whole. */
bool store_set(std::string_view text, uint8_t *block, size_t block_size, uint32_t *used,
               uint32_t *len_out)
{
    // The room for the start code is checked here because the subtraction passed to the decoder is
    // unsigned and would wrap.
    if (text.empty() || text.size() > k_pset_text_max || *used + 4 > block_size)
        return false;
    uint8_t *at = block + *used;
    size_t n = 0;
    if (base64_decode(text.data(), text.size(), at + 4, block_size - *used - 4, &n) != 0 ||
        n == 0)
        return false;
    // The stored length counts these four bytes: a set of 20 decoded bytes gives 24, and the next
    // set starts 24 bytes further on. On failure *used does not move.
    at[0] = 0;
    at[1] = 0;
    at[2] = 0;
    at[3] = 1;
    *len_out = static_cast<uint32_t>(n + 4);
    *used += *len_out;
    return true;
}

// found tells a missing parameter from one with an empty value, which both return an empty view.
std::string_view param_value(std::string_view body, std::string_view name, bool *found)
{
    const size_t at = body.find(name);
    *found = at != rtsp_npos;
    if (!*found)
        return {};
    return rtsp_until(body, at + name.size(), ";\r\n");
}

void read_h264_sets(RtspSession *s, std::string_view body)
{
    static const char name[] = "sprop-parameter-sets=";
    const size_t at = body.find(name);
    if (at == rtsp_npos)
        return;
    const std::string_view value = rtsp_until(body, at + sizeof name - 1, ";\r\n ");
    const size_t comma = value.find(',');
    if (comma == rtsp_npos)
        return;
    const std::string_view sps = value.substr(0, comma);
    // Text behind a second comma is ignored; just the first two sets are kept.
    const std::string_view pps = rtsp_until(value, comma + 1, ",");
    RtspH264Sets &h = s->h264;
    uint32_t used = 0;
    if (!store_set(sps, h.data, sizeof h.data, &used, &h.sps_len) ||
        !store_set(pps, h.data, sizeof h.data, &used, &h.pps_len)) {
        onvifc_trace("rtsp: H.264 parameter sets unusable or too long, not kept\n");
        // The first set may have been stored before the second failed, so both lengths are
        // cleared; present is still false from the reset in rtsp_read_description.
        h.sps_len = h.pps_len = 0;
        return;
    }
    h.present = true;
}

bool positive_param(std::string_view body, std::string_view name, bool *found)
{
    const std::string_view v = param_value(body, name, found);
    uint64_t n = 0;
    return *found && rtsp_read_number(v, 0, 1u << 16, &n) != rtsp_npos && n > 0;
}

void read_h265_sets(RtspSession *s, std::string_view body)
{
    bool found = false;
    // The second parameter is consulted only when the first is absent: a "sprop-max-don-diff=0"
    // settles the order as false even if the other one is positive.
    bool order = positive_param(body, "sprop-max-don-diff=", &found);
    if (!found)
        order = positive_param(body, "sprop-depack-buf-nalus=", &found);
    s->ctx->decoding_order = order;

    RtspH265Sets &h = s->h265;
    const char *names[] = {"sprop-vps=", "sprop-sps=", "sprop-pps=", "sprop-sei="};
    // Both arrays share one index, and their order is also the order of the sets in the block. An
    // absent set keeps length 0 and takes no room, so a set's offset is the sum of the lengths
    // before it.
    uint32_t *lens[] = {&h.vps_len, &h.sps_len, &h.pps_len, &h.sei_len};
    uint32_t used = 0;
    for (size_t i = 0; i < 4; ++i) {
        const std::string_view v = param_value(body, names[i], &found);
        if (!found)
            continue;
        // A parameter that is present but empty fails here too, and then the sets already stored
        // are given up with it.
        if (!store_set(v, h.data, sizeof h.data, &used, lens[i])) {
            onvifc_trace("rtsp: H.265 %.*s unusable or too long, no sets kept\n",
                         static_cast<int>(strlen(names[i]) - 1), names[i]);
            h.vps_len = h.sps_len = h.pps_len = h.sei_len = 0;
            h.present = false;
            return;
        }
        h.present = true;
    }
}

// transport_first always belongs to video and transport_second to audio; the track listed first in
// the body gets the low pair. With audio at 80 and video at 200, video takes channel 2 and audio
// 0. Without audio its channel is -1.
void assign_tracks(RtspSession *s, size_t video, size_t audio)
{
    s->audio_follows = audio != rtsp_npos;
    if (!s->audio_follows || video < audio) {
        s->transport_first = k_transport_low;
        s->transport_second = s->audio_follows ? k_transport_high : "";
        s->video_channel = 0;
        s->audio_channel = s->audio_follows ? 2 : -1;
    } else {
        s->transport_first = k_transport_high;
        s->transport_second = k_transport_low;
        s->video_channel = 2;
        s->audio_channel = 0;
    }
}

} // namespace

std::string sdp_parse_control(std::string_view section)
{
    static const char name[] = "a=control:";
    const size_t at = section.find(name);
    if (at == rtsp_npos)
        return "T";
    const std::string_view value = rtsp_trim(rtsp_until(section, at + sizeof name - 1, "\r\n"));
    // Tested before "track", since a full URL may contain that word as well and would lose its
    // front part.
    const size_t url = value.find("rtsp://");
    if (url != rtsp_npos)
        return "R" + std::string(value.substr(url));
    // Text before "track" is cut off: "x/track1" gives "Ttrack1". A value without the word is kept
    // whole, so "*" gives "T*".
    const size_t track = value.find("track");
    return "T" + std::string(value.substr(track == rtsp_npos ? 0 : track));
}

int rtsp_read_description(RtspSession *s, std::string_view head, std::string_view body)
{
    s->content_base = read_content_base(head);
    // A dialogue walked again after a 401 reads a fresh description.
    s->h264 = RtspH264Sets{};
    s->h265 = RtspH265Sets{};
    // Only the H.265 path sets this flag, so an H.264 description would otherwise inherit the old
    // value.
    s->ctx->decoding_order = false;
    const size_t video = find_media(body, "video");
    if (video == rtsp_npos) {
        onvifc_trace("rtsp: description without a video track\n");
        return -1;
    }
    const size_t audio = find_media(body, "audio");
    assign_tracks(s, video, audio);
    const std::string_view video_section = section_at(body, video);
    s->video_control = sdp_parse_control(video_section);
    s->audio_control = audio == rtsp_npos ? "" : sdp_parse_control(section_at(body, audio));
    // Reading from the video section keeps an audio track listed first from supplying the encoding
    // name.
    read_encoding(video_section, s->ctx->encoding);
    onvifc_trace("rtsp: video encoding %s on channel %d\n", s->ctx->encoding, s->video_channel);
    if (body.find("a=fmtp:") == rtsp_npos)
        return 0;
    // The parameter name decides, not the encoding read above. Any other description with a format
    // line takes the H.265 path, which stores nothing when its names are absent.
    if (body.find("sprop-parameter-sets=") != rtsp_npos)
        read_h264_sets(s, body);
    else
        read_h265_sets(s, body);
    return 0;
}
