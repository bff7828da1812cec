#include "onvif_resolution.h"

#include "quillon.h"

namespace {

struct Size {
    int32_t width, height;
};

const Size kSizes[ONVIFC_RESOLUTION_CODES] = {
    {704, 576},   {704, 288},   {352, 576},   {352, 288},   {176, 144},   {640, 480},
    {320, 240},   {480, 480},   {160, 128},   {240, 192},   {960, 576},   {1280, 720},
    {1280, 960},  {1600, 1200}, {1920, 1080}, {1920, 1200}, {1872, 1408}, {2048, 1536},
    {3744, 1408}, {960, 1080},  {2592, 1520}, {3072, 2048}, {3264, 2448}, {4000, 3000},
    {4096, 2160}, {640, 720},
};

// The codes whose PAL line count has an NTSC form (576 to 480, 288 to 240,
// 144 to 120).
bool has_ntsc_form(int32_t code)
{
    return code <= 4 || code == 10;
}

int32_t ntsc_height(int32_t height)
{
    return height * 5 / 6;
}

} // namespace

extern "C" {

int32_t onvifc_code_to_size(int32_t code, uint8_t flags, int32_t *width, int32_t *height)
{
    if (code < 0 || code >= ONVIFC_RESOLUTION_CODES)
        return ONVIF_SDK_ERR_FAILED;
    Size s = kSizes[code];
    if (code == 0 && (flags & ONVIFC_RESOLUTION_720_WIDE))
        s.width = 720;
    if (has_ntsc_form(code) && (flags & ONVIFC_RESOLUTION_480_LINES))
        s.height = ntsc_height(s.height);
    *width = s.width;
    *height = s.height;
    return ONVIF_SDK_OK;
}

int32_t onvifc_size_to_code(int32_t width, int32_t height, uint8_t *flags)
{
    // Sizes are matched whole: a size that only shares a code's pixel count
    // (1280 x 360 with 640 x 720) is none of the table's.
    for (int32_t code = 0; code < ONVIFC_RESOLUTION_CODES; code++) {
        const Size s = kSizes[code];
        const bool wide = code == 0 && width == 720;
        if (width != s.width && !wide)
            continue;
        uint8_t bits = wide ? ONVIFC_RESOLUTION_720_WIDE : 0;
        if (has_ntsc_form(code) && height == ntsc_height(s.height))
            bits |= ONVIFC_RESOLUTION_480_LINES;
        else if (height != s.height)
            continue;
        if (flags)
            *flags |= bits;
        return code;
    }
    return ONVIF_SDK_ERR_FAILED;
}

} // extern "C"
