#include "onvif_config.h"

#include <string.h>

#include <mutex>

#include "onvif_channels.h"
#include "onvif_device.h"
#include "onvif_device_request.h"
#include "onvif_global.h"
#include "onvif_notify_server.h"
#include "onvif_resolution.h"
#include "rtsp_session_list.h"

namespace {

// ---- fixed records, read and written by byte offset ----

void put32(void *buffer, size_t offset, int32_t value)
{
    memcpy(static_cast<char *>(buffer) + offset, &value, sizeof value);
}

int32_t get32(const void *buffer, size_t offset)
{
    int32_t value;
    memcpy(&value, static_cast<const char *>(buffer) + offset, sizeof value);
    return value;
}

void set_field_bit(void *buffer, int field, int bit)
{
    put32(buffer, 4u * field, get32(buffer, 4u * field) | (1 << bit));
}

// ---- the login, checked ----

// The record of a login with a model and the asked channel in it, holding a
// reference, and the model's first channel; null after a trace otherwise.
st_devNode *checked_node(int32_t login_id, int32_t channel, const void *buffer,
                         onvifc_channel *first, const char *tag)
{
    st_devNode *node = onvifc_GetDevbyID(onvifc_global()->dev_list, login_id, tag);
    if (!node)
        return nullptr;
    const int32_t count = onvifc_channel_count(node);
    if (!buffer || channel < 0 || channel >= count ||
        onvifc_copy_channel(node, 0, first) != ONVIF_SDK_OK) {
        onvifc_trace("%s: login %d has no channel %d (of %d) or no buffer\n", tag, login_id,
                     channel, count);
        onvifc_release_node(node);
        return nullptr;
    }
    return node;
}

struct NodeRef {
    st_devNode *node;
    ~NodeRef() { onvifc_release_node(node); }
};

bool has_tokens(const onvifc_stream_entry &s)
{
    return s.has_encoder && s.encoder.token[0] && s.token[0];
}

const char *media_url(st_devNode *node)
{
    return onvifc_service_url(node, ONVIFC_SERVICE_MEDIA);
}

// ---- requests ----

struct Range {
    bool present = false;
    int32_t min = 0;
    int32_t max = 0;
};

Range range_of(const tt__IntRange *r)
{
    Range out;
    if (r) {
        out.present = true;
        out.min = r->Min;
        out.max = r->Max;
    }
    return out;
}

// The H.264 part of a stream's encoder options. Plain arrays: a standard
// container would add its instantiations to the library's exported names.
const int kMaxSizes = 64;
struct H264Options {
    int32_t size_count = 0;
    int32_t width[kMaxSizes];
    int32_t height[kMaxSizes];
    Range gov, interval, fps;
    bool extended = false;
};

struct CodeList {
    int32_t count = 0;
    int32_t code[ONVIFC_RESOLUTION_CODES];
};

void take_options(const tt__H264Options *h, H264Options *out)
{
    for (int i = 0; i < h->__sizeResolutionsAvailable && h->ResolutionsAvailable &&
                    out->size_count < kMaxSizes;
         i++) {
        out->width[out->size_count] = h->ResolutionsAvailable[i].Width;
        out->height[out->size_count++] = h->ResolutionsAvailable[i].Height;
    }
    out->gov = range_of(h->GovLengthRange);
    out->interval = range_of(h->EncodingIntervalRange);
    out->fps = range_of(h->FrameRateRange);
    for (int i = 0; i < h->__sizeH264ProfilesSupported && h->H264ProfilesSupported; i++)
        if (onvifc_h264_profile_from_text(h->H264ProfilesSupported[i]) == ONVIFC_H264_EXTENDED)
            out->extended = true;
}

bool fetch_options(st_devNode *node, onvifc_stream_entry &s, H264Options *out)
{
    struct soap *soap = onvifc_device_soap(node);
    if (!soap)
        return false;
    _trt__GetVideoEncoderConfigurationOptions request{};
    _trt__GetVideoEncoderConfigurationOptionsResponse response{};
    request.ConfigurationToken = s.encoder.token;
    request.ProfileToken = s.token;
    const int code = soap_call___trt__GetVideoEncoderConfigurationOptions(
        soap, media_url(node), nullptr, &request, &response);
    const bool ok = code == SOAP_OK && response.Options && response.Options->H264;
    if (ok)
        take_options(response.Options->H264, out);
    else
        onvifc_trace_fault(soap, "", __func__, __LINE__);
    onvifc_free_soap(soap);
    return ok;
}

// Devices that give no GOP-length range but an encoding-interval range, or the
// interval range 2 to 12 beside a GOP range, keep the GOP in the interval.
bool gop_in_interval(const H264Options &o)
{
    if (!o.interval.present)
        return false;
    return !o.gov.present || (o.interval.min == 2 && o.interval.max == 12);
}

bool stream_gop_in_interval(st_devNode *node, onvifc_stream_entry &s)
{
    H264Options options;
    return fetch_options(node, s, &options) && gop_in_interval(options);
}

// GetVideoEncoderConfiguration in soap, which keeps the answer.
tt__VideoEncoderConfiguration *fetch_encoder(struct soap *soap, st_devNode *node,
                                             onvifc_stream_entry &s)
{
    _trt__GetVideoEncoderConfiguration request{};
    auto *response = static_cast<_trt__GetVideoEncoderConfigurationResponse *>(
        onvifc_soap_zalloc(soap, sizeof(_trt__GetVideoEncoderConfigurationResponse)));
    if (!response)
        return nullptr;
    request.ConfigurationToken = s.encoder.token;
    if (soap_call___trt__GetVideoEncoderConfiguration(soap, media_url(node), nullptr, &request,
                                                      response) != SOAP_OK) {
        onvifc_trace_fault(soap, "", __func__, __LINE__);
        return nullptr;
    }
    tt__VideoEncoderConfiguration *c = response->Configuration;
    return c && c->Resolution ? c : nullptr;
}

int32_t audio_source_count(st_devNode *node)
{
    struct soap *soap = onvifc_device_soap(node);
    if (!soap)
        return 0;
    _trt__GetAudioSources request{};
    _trt__GetAudioSourcesResponse response{};
    int32_t count = 0;
    if (soap_call___trt__GetAudioSources(soap, media_url(node), nullptr, &request, &response) ==
        SOAP_OK)
        count = response.__sizeAudioSources > 0 ? response.__sizeAudioSources : 0;
    else
        onvifc_trace_fault(soap, "", __func__, __LINE__);
    onvifc_free_soap(soap);
    return count;
}

// ---- abilities ----

int32_t general_ability(st_devNode *node, void *buffer)
{
    put32(buffer, 0, onvifc_channel_count(node));
    put32(buffer, 12, node->devType == ONVIFC_DEV_TYPE_CAMERA ? audio_source_count(node) : 0);
    return ONVIF_SDK_OK;
}

void add_stream_codes(st_devNode *node, int stream, const H264Options &options, int32_t channel,
                      CodeList *main_codes, void *buffer)
{
    for (int i = 0; i < options.size_count; i++) {
        const int32_t code =
            onvifc_size_to_code(options.width[i], options.height[i], &node->resolution_flags);
        if (code < 0) {
            onvifc_trace("\r\n [w = %d;h = %d]  Resolution  not support ====>file:%s;  "
                         "function:%s;  line:%d\n",
                         options.width[i], options.height[i], __FILE__, __func__, __LINE__);
            continue;
        }
        if (stream == 0) {
            set_field_bit(buffer, 37 + channel, code);
            if (main_codes->count < ONVIFC_RESOLUTION_CODES)
                main_codes->code[main_codes->count++] = code;
            continue;
        }
        for (int m = 0; m < main_codes->count; m++)
            set_field_bit(buffer, 69 + 32 * channel + main_codes->code[m], code);
    }
}

int32_t encoding_ability(st_devNode *node, onvifc_channel &first, int32_t channel, void *buffer)
{
    // Fields 37 + c and 69 + 32 c + m only have room for channels 0 to 31.
    if (channel >= ONVIFC_ABILITY_CHANNELS)
        return ONVIF_SDK_ERR_FAILED;
    CodeList main_codes;
    int32_t mask = 0;
    for (int s = 0; s < first.stream_count && s < 2; s++) {
        if (!has_tokens(first.streams[s])) {
            onvifc_trace("%s: stream %d has no encoder or profile token\n", __func__, s);
            continue;
        }
        H264Options options;
        if (!fetch_options(node, first.streams[s], &options))
            continue;
        add_stream_codes(node, s, options, channel, &main_codes, buffer);
        if (options.extended)
            mask |= 0x100;
    }
    put32(buffer, 4 * 1093, mask | 0x80);
    put32(buffer, 4 * 1, 49152);
    return ONVIF_SDK_OK;
}

// ---- encoder blocks ----

int32_t read_stream(st_devNode *node, onvifc_channel &first, int s, void *block)
{
    // A mask says what this read filled, so an earlier read leaves no bit.
    node->encoder_mask[s] = 0;
    onvifc_stream_entry &entry = first.streams[s];
    if (!has_tokens(entry))
        return -1;
    const bool interval = stream_gop_in_interval(node, entry);
    struct soap *soap = onvifc_device_soap(node);
    tt__VideoEncoderConfiguration *c = soap ? fetch_encoder(soap, node, entry) : nullptr;
    const int32_t code =
        c ? onvifc_size_to_code(c->Resolution->Width, c->Resolution->Height,
                                &node->resolution_flags)
          : -1;
    if (code < 0) {
        onvifc_free_soap(soap);
        return -1;
    }
    onvifc_set_current_size(node, s, c->Resolution->Width, c->Resolution->Height);
    uint8_t mask = ONVIFC_MASK_QUALITY | ONVIFC_MASK_RESOLUTION | ONVIFC_MASK_COMPRESSION;
    put32(block, ONVIFC_ENC_QUALITY, static_cast<int32_t>(c->Quality));
    if (interval ? c->RateControl != nullptr : c->H264 != nullptr) {
        put32(block, ONVIFC_ENC_GOP,
              interval ? c->RateControl->EncodingInterval : c->H264->GovLength);
        mask |= ONVIFC_MASK_GOP;
    }
    put32(block, ONVIFC_ENC_RESOLUTION, code);
    put32(block, ONVIFC_ENC_COMPRESSION,
          onvifc_encoding_from_text(c->Encoding) == ONVIFC_ENCODING_H265
              ? ONVIFC_COMPRESSION_H265
              : ONVIFC_COMPRESSION_H264);
    if (c->RateControl && c->RateControl->BitrateLimit != 0) {
        put32(block, ONVIFC_ENC_BITRATE, c->RateControl->BitrateLimit);
        mask |= ONVIFC_MASK_BITRATE;
    }
    if (c->RateControl && c->RateControl->FrameRateLimit != 0) {
        put32(block, ONVIFC_ENC_FPS, c->RateControl->FrameRateLimit);
        mask |= ONVIFC_MASK_FPS;
    }
    node->encoder_mask[s] = mask;
    onvifc_free_soap(soap);
    return 1;
}

// Changes the fields of c that the stream's mask names; false when the
// block's resolution code has no size.
bool apply_block(st_devNode *node, int s, bool interval, const void *block,
                 tt__VideoEncoderConfiguration *c)
{
    const uint8_t mask = node->encoder_mask[s];
    if (mask & ONVIFC_MASK_RESOLUTION) {
        int32_t w, h;
        if (onvifc_code_to_size(get32(block, ONVIFC_ENC_RESOLUTION), node->resolution_flags, &w,
                                &h) != ONVIF_SDK_OK)
            return false;
        c->Resolution->Width = w;
        c->Resolution->Height = h;
    }
    tt__VideoRateControl *rate = c->RateControl;
    if ((mask & ONVIFC_MASK_BITRATE) && rate && rate->BitrateLimit != 0)
        rate->BitrateLimit = get32(block, ONVIFC_ENC_BITRATE);
    if ((mask & ONVIFC_MASK_FPS) && rate && rate->FrameRateLimit != 0)
        rate->FrameRateLimit = get32(block, ONVIFC_ENC_FPS);
    if (mask & ONVIFC_MASK_QUALITY)
        c->Quality = static_cast<float>(get32(block, ONVIFC_ENC_QUALITY));
    if ((mask & ONVIFC_MASK_GOP) && interval && rate)
        rate->EncodingInterval = get32(block, ONVIFC_ENC_GOP);
    else if ((mask & ONVIFC_MASK_GOP) && !interval && c->H264)
        c->H264->GovLength = get32(block, ONVIFC_ENC_GOP);
    static char h264[] = "H264", h265[] = "H265";
    c->Encoding = get32(block, ONVIFC_ENC_COMPRESSION) == ONVIFC_COMPRESSION_H265 ? h265 : h264;
    return true;
}

int32_t send_encoder(st_devNode *node, int s, tt__VideoEncoderConfiguration *c)
{
    struct soap *soap = onvifc_device_soap(node);
    if (!soap)
        return -1;
    _trt__SetVideoEncoderConfiguration request{};
    _trt__SetVideoEncoderConfigurationResponse response{};
    request.Configuration = c;
    request.ForcePersistence = xsd__boolean__true_;
    int32_t result = 1;
    if (soap_call___trt__SetVideoEncoderConfiguration(soap, media_url(node), nullptr, &request,
                                                      &response) != SOAP_OK) {
        const char *code, *text;
        onvifc_fault_texts(soap, &code, &text);
        onvifc_trace("onvif_client Set [stream: %d;] encode Failed; soap error: %d, %s, %s; "
                     "[func:%s; LINE: %d;]\r\n",
                     s, soap->error, code, text, __func__, __LINE__);
        result = -1;
    }
    onvifc_free_soap(soap);
    return result;
}

int32_t write_stream(st_devNode *node, onvifc_channel &first, int s, const void *block)
{
    onvifc_stream_entry &entry = first.streams[s];
    if (!has_tokens(entry))
        return -1;
    const bool interval = stream_gop_in_interval(node, entry);
    struct soap *soap = onvifc_device_soap(node);
    tt__VideoEncoderConfiguration *c = soap ? fetch_encoder(soap, node, entry) : nullptr;
    int32_t result = -1;
    if (c && onvifc_size_to_code(c->Resolution->Width, c->Resolution->Height, nullptr) >= 0 &&
        apply_block(node, s, interval, block, c)) {
        result = send_encoder(node, s, c);
        if (result == 1)
            onvifc_set_current_size(node, s, c->Resolution->Width, c->Resolution->Height);
    }
    onvifc_free_soap(soap);
    return result;
}

void update_live_resolution(st_devNode *node)
{
    static const char *const failed[2] = {"\r\n ---------> update main resolution failed\r\n",
                                          "\r\n ---------> update sub  resolution failed\r\n"};
    for (int s = 0; s < 2; s++) {
        int32_t w = 0, h = 0;
        onvifc_get_current_size(node, s, &w, &h);
        if (w > 0 && h > 0 && rtsp_set_stream_size(node->login_id, s, h, w) != 1)
            onvifc_trace("%s", failed[s]);
    }
}

// The stream read or written first: the one started last.
int first_stream(st_devNode *node, const onvifc_channel &first)
{
    os_mutex_lock(&node->channel_lock);
    const int32_t last = node->last_stream;
    os_mutex_unlock(&node->channel_lock);
    return last == 2 && first.stream_count == 2 ? 1 : 0;
}

// Another login to the same device address, or 0.
int32_t another_login_at(const st_devNode *node)
{
    int32_t ids[2];
    const int found = onvifc_logins_at_address(node->address, ids, 2);
    for (int i = 0; i < found && i < 2; i++)
        if (ids[i] != node->login_id)
            return ids[i];
    return 0;
}

void put_live_bytes(int32_t login_id, void *block)
{
    std::lock_guard<std::mutex> held(rtsp_list_lock());
    static_cast<uint8_t *>(block)[ONVIFC_ENC_LIVE] = rtsp_has_session(login_id) ? 1 : 0;
    static_cast<uint8_t *>(block)[ONVIFC_ENC_AUDIO] = rtsp_session_has_audio(login_id) ? 1 : 0;
}

void *stream_block(void *buffer, int s)
{
    return static_cast<char *>(buffer) + ONVIFC_ENC_BLOCK_SIZE * s;
}

int32_t read_encoder(st_devNode *node, onvifc_channel &first, void *buffer)
{
    if (node->devType != ONVIFC_DEV_TYPE_CAMERA)
        return ONVIF_SDK_ERR_FAILED;
    for (int s = 0; s < 2; s++)
        for (size_t offset : {ONVIFC_ENC_COMPRESSION, ONVIFC_ENC_RESOLUTION, ONVIFC_ENC_QUALITY,
                              ONVIFC_ENC_FPS, ONVIFC_ENC_BITRATE, ONVIFC_ENC_GOP})
            put32(stream_block(buffer, s), offset, -1);
    const int one = first_stream(node, first), two = 1 - one;
    const int32_t r1 = read_stream(node, first, one, stream_block(buffer, one));
    const int32_t r2 =
        first.stream_count == 2 ? read_stream(node, first, two, stream_block(buffer, two)) : -1;
    if (r1 != 1 && r2 != 1)
        return ONVIF_SDK_ERR_FAILED;
    put_live_bytes(node->login_id, stream_block(buffer, one));
    const int32_t other = r2 == 1 ? another_login_at(node) : 0;
    if (other > 0)
        put_live_bytes(other, stream_block(buffer, two));
    update_live_resolution(node);
    return ONVIF_SDK_OK;
}

int32_t write_encoder(st_devNode *node, onvifc_channel &first, const void *buffer)
{
    if (node->devType != ONVIFC_DEV_TYPE_CAMERA)
        return ONVIF_SDK_ERR_FAILED;
    const int one = first_stream(node, first), two = 1 - one;
    void *blocks = const_cast<void *>(buffer);
    const int32_t r1 = write_stream(node, first, one, stream_block(blocks, one));
    const int32_t r2 =
        first.stream_count == 2 ? write_stream(node, first, two, stream_block(blocks, two)) : -1;
    if (r1 != 1 || r2 != 1)
        return ONVIF_SDK_ERR_FAILED;
    update_live_resolution(node);
    return ONVIF_SDK_OK;
}

// ---- colour ----

struct Imaging {
    struct soap *options_soap = nullptr;
    struct soap *settings_soap = nullptr;
    char token[ONVIFC_TOKEN_SIZE] = "";
    tt__ImagingOptions20 *options = nullptr;
    tt__ImagingSettings20 *settings = nullptr;
    ~Imaging()
    {
        onvifc_free_soap(options_soap);
        onvifc_free_soap(settings_soap);
    }
};

bool first_source(st_devNode *node, char token[ONVIFC_TOKEN_SIZE])
{
    const onvifc_request_auth auth = onvifc_auth_of(node);
    onvifc_source_list sources{};
    const bool ok = onvifc_fetch_video_sources(media_url(node), &auth, &sources) == SOAP_OK &&
                    sources.count > 0;
    if (ok)
        memcpy(token, sources.tokens[0], ONVIFC_TOKEN_SIZE);
    onvifc_source_list_free(&sources);
    return ok;
}

// The three requests of a colour read or write: the first video source, its
// imaging options and its current settings.
bool fetch_imaging(st_devNode *node, Imaging *im)
{
    const char *address = node->service_address[ONVIFC_SERVICE_IMAGING];
    if (node->devType != ONVIFC_DEV_TYPE_CAMERA || !address[0] || !first_source(node, im->token))
        return false;
    im->options_soap = onvifc_device_soap(node);
    im->settings_soap = onvifc_device_soap(node);
    if (!im->options_soap || !im->settings_soap)
        return false;
    _timg__GetOptions options_request{im->token};
    auto *options = static_cast<_timg__GetOptionsResponse *>(
        onvifc_soap_zalloc(im->options_soap, sizeof(_timg__GetOptionsResponse)));
    _timg__GetImagingSettings settings_request{im->token};
    auto *settings = static_cast<_timg__GetImagingSettingsResponse *>(
        onvifc_soap_zalloc(im->settings_soap, sizeof(_timg__GetImagingSettingsResponse)));
    if (!options || !settings)
        return false;
    if (soap_call___timg__GetOptions(im->options_soap, address, nullptr, &options_request,
                                     options) != SOAP_OK) {
        onvifc_trace_fault(im->options_soap, "", __func__, __LINE__);
        return false;
    }
    if (soap_call___timg__GetImagingSettings(im->settings_soap, address, nullptr,
                                             &settings_request, settings) != SOAP_OK) {
        onvifc_trace_fault(im->settings_soap, "", __func__, __LINE__);
        return false;
    }
    im->options = options->ImagingOptions;
    im->settings = settings->ImagingSettings;
    return im->options && im->settings;
}

bool usable(const float *value, const tt__FloatRange *range)
{
    return value && range && range->Max > range->Min;
}

struct ColourValue {
    size_t offset;
    float *tt__ImagingSettings20::*value;
    tt__FloatRange *tt__ImagingOptions20::*range;
    float top;
};
const ColourValue kColour[4] = {
    {ONVIFC_COLOUR_BRIGHTNESS, &tt__ImagingSettings20::Brightness,
     &tt__ImagingOptions20::Brightness, 100.0f},
    {ONVIFC_COLOUR_SATURATION, &tt__ImagingSettings20::ColorSaturation,
     &tt__ImagingOptions20::ColorSaturation, 100.0f},
    {ONVIFC_COLOUR_CONTRAST, &tt__ImagingSettings20::Contrast, &tt__ImagingOptions20::Contrast,
     100.0f},
    {ONVIFC_COLOUR_SHARPNESS, &tt__ImagingSettings20::Sharpness,
     &tt__ImagingOptions20::Sharpness, 15.0f},
};

int32_t read_colour(st_devNode *node, void *buffer)
{
    Imaging im;
    if (!fetch_imaging(node, &im)) {
        onvifc_trace("%s: the imaging settings of login %d cannot be read\n", __func__,
                     node->login_id);
        return ONVIF_SDK_ERR_FAILED;
    }
    memset(buffer, 0, 72);
    for (const ColourValue &c : kColour) {
        const float *value = im.settings->*c.value;
        const tt__FloatRange *range = im.options->*c.range;
        if (!usable(value, range))
            continue;
        const double scaled =
            (static_cast<double>(*value) - range->Min) * c.top / (range->Max - range->Min);
        put32(buffer, c.offset, static_cast<int32_t>(scaled));
        put32(buffer, ONVIFC_COLOUR_ENABLE, 1);
    }
    put32(buffer, 48, 24);
    put32(buffer, 72, 0);
    return ONVIF_SDK_OK;
}

int32_t write_colour(st_devNode *node, const void *buffer)
{
    Imaging im;
    if (!fetch_imaging(node, &im)) {
        onvifc_trace("%s: the imaging settings of login %d cannot be read\n", __func__,
                     node->login_id);
        return ONVIF_SDK_ERR_FAILED;
    }
    for (const ColourValue &c : kColour) {
        float *value = im.settings->*c.value;
        const tt__FloatRange *range = im.options->*c.range;
        if (usable(value, range))
            *value = range->Min + static_cast<float>(get32(buffer, c.offset)) *
                                      (range->Max - range->Min) / c.top;
    }
    onvifc_trace("\n_____ set_color_param: [Brightness:%d; ColorSaturation:%d; Contrast:%d; "
                 "Sharpness:%d;] ____\n",
                 get32(buffer, ONVIFC_COLOUR_BRIGHTNESS), get32(buffer, ONVIFC_COLOUR_SATURATION),
                 get32(buffer, ONVIFC_COLOUR_CONTRAST), get32(buffer, ONVIFC_COLOUR_SHARPNESS));
    struct soap *soap = onvifc_device_soap(node);
    if (!soap)
        return ONVIF_SDK_ERR_FAILED;
    enum xsd__boolean no = xsd__boolean__false_;
    _timg__SetImagingSettings request{im.token, im.settings, &no};
    _timg__SetImagingSettingsResponse response{};
    const int code = soap_call___timg__SetImagingSettings(
        soap, node->service_address[ONVIFC_SERVICE_IMAGING], nullptr, &request, &response);
    if (code != SOAP_OK)
        onvifc_trace_fault(soap, "", __func__, __LINE__);
    onvifc_free_soap(soap);
    return code == SOAP_OK ? ONVIF_SDK_OK : ONVIF_SDK_ERR_FAILED;
}

// ---- general block and I-frame range ----

int32_t general_config(st_devNode *node, onvifc_channel &first, void *buffer)
{
    if (first.stream_count < 1 || !has_tokens(first.streams[0]))
        return ONVIF_SDK_ERR_FAILED;
    H264Options options;
    const bool fast = fetch_options(node, first.streams[0], &options) && options.fps.present &&
                      options.fps.max >= 26;
    put32(buffer, 164, fast ? 1 : 0);
    return ONVIF_SDK_OK;
}

} // namespace

extern "C" {

int32_t onvifc_get_dev_ability(int32_t login_id, int32_t command, int32_t channel, void *buffer,
                               int32_t size)
{
    onvifc_channel first;
    NodeRef ref{checked_node(login_id, channel, buffer, &first, __func__)};
    if (!ref.node)
        return ONVIF_SDK_ERR_FAILED;
    if (command == ONVIFC_ABILITY_GENERAL)
        return size == ONVIFC_ABILITY_GENERAL_SIZE ? general_ability(ref.node, buffer)
                                                   : ONVIF_SDK_ERR_FAILED;
    if (command == ONVIFC_ABILITY_ENCODING)
        return size == ONVIFC_ABILITY_ENCODING_SIZE
                   ? encoding_ability(ref.node, first, channel, buffer)
                   : ONVIF_SDK_ERR_FAILED;
    return ONVIF_SDK_OK;
}

int32_t onvifc_get_dev_config(int32_t login_id, int32_t command, int32_t channel, void *buffer,
                              int32_t size)
{
    onvifc_channel first;
    NodeRef ref{checked_node(login_id, channel, buffer, &first, __func__)};
    if (!ref.node)
        return ONVIF_SDK_ERR_FAILED;
    if (command == ONVIFC_CONFIG_GENERAL)
        return size == ONVIFC_CONFIG_GENERAL_SIZE ? general_config(ref.node, first, buffer)
                                                  : ONVIF_SDK_ERR_FAILED;
    if (command == ONVIFC_CONFIG_ENCODER)
        return size == ONVIFC_CONFIG_ENCODER_SIZE ? read_encoder(ref.node, first, buffer)
                                                  : ONVIF_SDK_ERR_FAILED;
    if (command == ONVIFC_CONFIG_COLOUR)
        return size == ONVIFC_CONFIG_COLOUR_SIZE ? read_colour(ref.node, buffer)
                                                 : ONVIF_SDK_ERR_FAILED;
    return ONVIF_SDK_OK;
}

int32_t onvifc_set_dev_config(int32_t login_id, int32_t command, int32_t channel,
                              const void *buffer, int32_t size)
{
    onvifc_channel first;
    NodeRef ref{checked_node(login_id, channel, buffer, &first, __func__)};
    if (!ref.node)
        return ONVIF_SDK_ERR_FAILED;
    if (command == ONVIFC_CONFIG_ENCODER)
        return size == ONVIFC_CONFIG_ENCODER_SIZE ? write_encoder(ref.node, first, buffer)
                                                  : ONVIF_SDK_ERR_FAILED;
    if (command == ONVIFC_CONFIG_COLOUR)
        return size == ONVIFC_CONFIG_COLOUR_SIZE ? write_colour(ref.node, buffer)
                                                 : ONVIF_SDK_ERR_FAILED;
    return ONVIF_SDK_OK;
}

int32_t onvifc_get_iframe_range(int32_t login_id, int32_t channel, void *buffer, int32_t size)
{
    onvifc_channel first;
    NodeRef ref{checked_node(login_id, channel, buffer, &first, __func__)};
    if (!ref.node || size != ONVIFC_IFRAME_RANGE_SIZE || ref.node->devType != ONVIFC_DEV_TYPE_CAMERA)
        return ONVIF_SDK_ERR_FAILED;
    for (int s = 0; s < first.stream_count && s < 2; s++) {
        H264Options options;
        if (!has_tokens(first.streams[s]) || !fetch_options(ref.node, first.streams[s], &options)) {
            onvifc_trace("%s: no H.264 options for stream %d\n", __func__, s);
            continue;
        }
        const Range &r = gop_in_interval(options) ? options.interval : options.gov;
        if (!r.present)
            continue;
        put32(buffer, 8u * s, r.min);
        put32(buffer, 8u * s + 4, r.max);
    }
    return ONVIF_SDK_OK;
}

} // extern "C"
